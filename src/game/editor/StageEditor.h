// The stage editor's operations on the game scene (only with --edit): the chapter, picture, zone,
// tray-scale and turning entries, recording a solution, counting solutions and saving the stage.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "game/common/Singleton.h"

class GameManager;
class BlockTray;

class StageEditor : public Singleton<StageEditor> {
  public:
    using ObjRef = eng::Ref<eng::Object>;

    // The entries, made by BuildEditorUi; each is read when the author ends it.
    ObjRef chapterChangeField, mapChangeField, bigMapChangeField, storageSizeChangeField;

    // Works on `gm`'s board and stage and on `tray` from now on, and follows the picture changes.
    void Attach(GameManager& gm, BlockTray& tray);
    // Where the messages are shown; the last message is what `text` already says.
    void SetMessageText(ObjRef text);

    void ChapterChange();
    void BigMapChange();
    void StorageSizeChange();
    void SetUseSpin(bool value);
    void SaveStage();
    // The mapChangeField's entry: choose that picture, then MapChange.
    void MapFieldChange();
    // Checks the blocks on the board against the completion rule and records them as the
    // solution, then sends them to fresh tray places.
    void RecordSolution();
    // Counts the solutions of the blocks as they wait in the tray.
    void CheckSolutions();
    void ShowEditorMessage(std::string message);

    // What the driver's dump reports.
    const std::string& EmptyData() const { return emptyData; }
    const std::string& SolutionCount() const { return solutionCount; }
    long long SolutionCountValue() const { return solutionCountValue; }
    const std::string& EditorMessage() const { return editorMessage; }

  private:
    // A picture is being loaded: the recorded empty cells were the last one's, and the zone entry
    // shows only for a big map.
    void PictureChanged();

    eng::Ref<GameManager> game_;
    eng::Ref<BlockTray> tray_;
    std::string emptyData;              // the empty cells of the recorded solution
    std::string textXml;                // the stage catalog text last written
    std::string editorMessage;          // the last message shown to the author
    std::string solutionCount;          // what the last solver check found
    long long solutionCountValue = -1;  // its number (limit + 1 for more); −1 when unknown
    ObjRef editorMessageText;           // where the message is shown
};
