/*
 * Turns a picture file, decoded pixels or a share code into a stage on the shelf, and a stage back
 * into its code. A file goes from ImportPictureFile to ImportPicture, and both that path and
 * OpenShareCode end in Added, where the database's shelf gives the key. Refusals travel back as
 * the line of a ShelfOutcome.
 */
#include "game/shelf/ShelfImport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/PngHeader.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "logic/PrefKeys.h"
#include "logic/Shelf.h"
#include "logic/StageRules.h"
#include "solver/ShapeCatalog.h"

namespace tessera {

namespace {

ShelfOutcome Refused(std::string line) {
    return {false, {}, std::move(line)};
}

// Add returns an empty string on success and the reason otherwise; `key` is filled by it.
ShelfOutcome Added(const SharedStage& stage) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return Refused("the game is not ready");
    }
    std::string key;
    if (std::string failed = db->shelf.Add(stage, key); !failed.empty()) {
        return Refused(std::move(failed));
    }
    return {true, key, {}};
}

}  // namespace

stagegen::Difficulty ChosenDifficulty(eng::World& world) {
    const int v = world.prefs().get(PrefKey::MineDifficulty, 1);
    // A stored value outside 0 to 2 counts as 1, the same as no value: 7 gives 1.
    return static_cast<stagegen::Difficulty>(v < 0 || v > 2 ? 1 : v);
}

void ChooseDifficulty(eng::World& world, stagegen::Difficulty difficulty) {
    world.prefs().set(PrefKey::MineDifficulty, static_cast<int>(difficulty));
}

ShelfOutcome ImportPicture(eng::World& world, const stagegen::Picture& picture) {
    auto made =
        stagegen::StageOfPicture(picture, ChosenDifficulty(world), stagegen::ShippedShapes());
    if (!made) {
        return Refused(made.error());
    }
    return Added(made.value());
}

ShelfOutcome ImportPictureFile(eng::World& world, const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::error_code ec;
    // With an error code, a missing file ends in a refusal and not an exception.
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        return Refused(name + " cannot be read");
    }
    if (std::string refused = stagegen::PictureFileRefusal(name, bytes); !refused.empty()) {
        return Refused(std::move(refused));
    }
    // Reads the sides from the header, which keeps a small file with huge sides from being
    // unpacked.
    const auto size = eng::read_png_header_size(path);
    if (!size) {
        return Refused(name + " is not a PNG picture");
    }
    if (std::string refused = stagegen::PictureSideRefusal(name, size->width, size->height);
        !refused.empty()) {
        return Refused(std::move(refused));
    }
    // A world without a texture loader refuses the file as well.
    const auto& load = world.resources().texture_loader;
    std::string error;
    const std::shared_ptr<eng::Texture> texture = load ? load(path, &error) : nullptr;
    if (!texture) {
        return Refused(name + " cannot be read as a picture");
    }
    stagegen::Picture picture{texture->width(), texture->height(), {}};
    for (const eng::Rgba8 p : texture->pixels_top_down()) {
        picture.pixels.push_back({p.r, p.g, p.b, p.a});
    }
    return ImportPicture(world, picture);
}

ShelfOutcome OpenShareCode(eng::World&, const std::string& code) {
    const auto read = ReadShareCode(code);
    if (!read) {
        return Refused(read.error());
    }
    return Added(read.value());
}

std::string ShareCodeOf(const std::string& stageKey, std::string& error) {
    const DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        error = "the game is not ready";
        return {};
    }
    // "10001|3" splits into the map key 10001 and the number 3; "1001" has no bar, so substr takes
    // all of it and the number is 0.
    const std::size_t bar = stageKey.find('|');
    const StageRef ref{stageKey.substr(0, bar),
                       bar == std::string::npos ? 0 : std::atoi(stageKey.c_str() + bar + 1), 0};
    // The shelf is asked first, since its entries keep their code; for other stages the code is
    // worked out from the stage.
    if (const ShelfEntry* own = db->shelf.shelf().find(ref.mapKey)) {
        return own->code;
    }
    const auto shared = db->SharedStageOf(ref);
    std::string code = shared ? ShareCode(*shared) : std::string();
    if (code.empty()) {
        error = "no stage " + stageKey + " to share";
    }
    return code;
}

}  // namespace tessera
