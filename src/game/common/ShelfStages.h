// The stages of "My pictures" as the game plays them: the shelf file of the save folder read
// into pictures, stages and one small atlas, and every change written back whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "logic/MapData.h"
#include "logic/OrderedMap.h"
#include "logic/ShareCode.h"
#include "logic/Shelf.h"
#include "logic/StageData.h"

class ShelfStages {
  public:
    // Reads `file` (a missing file is an empty shelf). A file that does not read is set aside
    // beside it as "FILE.bad-N", so that the next write loses nothing; the line says so.
    void Load(const std::filesystem::path& file);

    // Adds a stage under a key of its own (its old key when the shelf has its code); empty, or
    // one line when it could not be written (then the shelf is as it was).
    std::string Add(const tessera::SharedStage& stage, std::string& key);
    std::string AddCode(const std::string& code, std::string& key);
    std::string Remove(const std::string& key);
    // Takes in another copy of the shelf's text (the cloud's); the line of what failed.
    std::string Merge(const std::string& text);

    const tessera::Shelf& shelf() const { return shelf_; }
    std::string Text() const { return shelf_.Text(); }
    const MapData* FindMap(const std::string& key) const { return maps_.find(key); }
    const StageData* FindStage(const std::string& key) const { return stages_.find(key); }
    const tessera::SharedStage* FindShared(const std::string& key) const {
        return shared_.find(key);
    }
    // The pictures side by side, each in a 10-pixel column from the left, rows from the top.
    const eng::TexturePtr& Atlas() const { return atlas_; }
    // The same places with each picture's cells in one grey: what an uncleared picture shows.
    const eng::TexturePtr& Silhouettes() const { return silhouettes_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    tessera::Shelf shelf_;
    OrderedMap<std::string, tessera::SharedStage> shared_;
    OrderedMap<std::string, MapData> maps_;
    OrderedMap<std::string, StageData> stages_;
    eng::TexturePtr atlas_;
    eng::TexturePtr silhouettes_;

    // Builds the pictures, stages and atlas from the shelf; a code that no longer reads is
    // skipped with a log line and kept in the file.
    void Rebuild();
    std::string Write(const tessera::Shelf& next);
};
