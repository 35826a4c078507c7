// The stage editor's operations on the game scene: the chapter, picture, zone, tray-scale and
// turning entries, recording a solution, counting solutions and saving the stage.
#include "game/editor/StageEditor.h"

#include <charconv>
#include <filesystem>

#include "engine/Log.h"
#include "engine/WholeFile.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/Texts.h"
#include "game/editor/EditorLayout.h"
#include "game/play/BlockTray.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "game/play/TileMove.h"
#include "logic/CatalogEdit.h"
#include "logic/SafeWrite.h"
#include "logic/SolutionCapture.h"
#include "logic/StageRules.h"
#include "logic/TextNumbers.h"
#include "port/Chars.h"
#include "solver/SolutionCount.h"
#include "solver/TrayLayout.h"

namespace {

namespace fs = std::filesystem;

// A missing field or component reads as empty text, so callers handle it just like an entry left
// blank.
std::string FieldText(const StageEditor::ObjRef& field) {
    const eng::InputField* input = field ? field->get_component<eng::InputField>() : nullptr;
    return input != nullptr ? input->text : std::string();
}

// Copies the size and cells of all catalog shapes into the form the solver takes. It is built anew
// for each count, so a shape added since the last one is included.
std::vector<tessera::stagegen::CatalogShape> CatalogShapes(const DataBase& db) {
    std::vector<tessera::stagegen::CatalogShape> shapes;
    for (const auto& [num, t] : db.tileData) {
        shapes.push_back({num, {t.tileWidth, t.tileHeight, t.activeTileSet}});
    }
    return shapes;
}

// The order of the tests matters. An error outranks any number, and a search that gave up is told
// apart before the exact counts: zero found after giving up does not read as "none", since a
// solution may still exist.
std::string CountText(const tessera::stagegen::SolutionCount& c) {
    const int limit = tessera::EditorLayout::solutionLimit;
    if (!c.error.empty()) {
        return c.error;
    }
    if (c.more) {
        return Tr("editor.count.more", {std::to_string(limit)});
    }
    if (c.gaveUp) {
        return Tr("editor.count.gaveup", {std::to_string(c.count)});
    }
    if (c.count == 0) {
        return Tr("editor.count.none");
    }
    if (c.count == 1) {
        return Tr("editor.count.one");
    }
    return Tr("editor.count.many", {std::to_string(c.count)});
}

}  // namespace

// Must run before the operations below can do anything, as they return early without a game
// manager or tray. It also takes over onGetMapData, replacing whatever handler was there; the
// handler tests its reference, so it is harmless once the editor is gone.
void StageEditor::Attach(GameManager& gm, BlockTray& tray) {
    game_ = &gm;
    tray_ = &tray;
    eng::Ref<StageEditor> self(this);
    gm.onGetMapData = [self] {
        if (StageEditor* e = self.get()) {
            e->PictureChanged();
        }
    };
}

void StageEditor::PictureChanged() {
    // The recorded empty cells belong to the picture that was on the board, so they must not be
    // saved with the next one.
    emptyData.clear();
    const DataBase* db = DataBase::GetInstance();
    const MapData* map = db != nullptr && game_ ? db->mapData.find(game_->curMapCode) : nullptr;
    // The zone entry is on show only for a big map. A code without map data leaves it as it was.
    if (map != nullptr && bigMapChangeField) {
        bigMapChangeField->set_active(map->bigMap);
    }
}

void StageEditor::SetMessageText(ObjRef text) {
    editorMessageText = std::move(text);
    const eng::Text* shown =
        editorMessageText ? editorMessageText->get_component<eng::Text>() : nullptr;
    // Starts the stored message from what the label already shows, so the dump and the screen
    // agree before the first ShowEditorMessage.
    editorMessage = shown != nullptr ? shown->text : std::string();
}

// The message is stored even when there is no label to show it, so the dump can still report it.
void StageEditor::ShowEditorMessage(std::string message) {
    editorMessage = std::move(message);
    if (eng::Object* o = editorMessageText.get()) {
        if (auto* text = o->get_component<eng::Text>()) {
            text->text = editorMessage;
        }
    }
}

// Text that is not a whole number changes nothing, and the entry soon shows the old chapter again.
// A number outside 0 to 3 is taken as chapter 0, so entering 7 loads chapter 0.
void StageEditor::ChapterChange() {
    GameManager* gm = game_.get();
    const std::optional<int> n = ParseWholeNumber(FieldText(chapterChangeField));
    if (gm == nullptr || !n) {
        return;
    }
    gm->curChapterNum = *n >= 0 && *n <= 3 ? *n : 0;
    // The DataBase has its own copy of the chapter, set before the map data is fetched so that the
    // two agree from then on.
    if (DataBase* db = DataBase::GetInstance()) {
        db->curChapter = gm->curChapterNum;
    }
    gm->GetMapData();
    gm->TileSetting();
}

// Looks the code up before changing anything. An unknown code leaves the current picture in place
// with a message, and EditorFieldSync puts the old code back into the entry.
void StageEditor::MapFieldChange() {
    GameManager* gm = game_.get();
    const BlockTray* blockTray = tray_.get();
    if (gm == nullptr || blockTray == nullptr) {
        return;
    }
    const std::string code(TrimBlanks(FieldText(mapChangeField)));
    DataBase* db = DataBase::GetInstance();
    const MapData* map = db != nullptr ? db->mapData.find(code) : nullptr;
    if (map == nullptr) {
        ShowEditorMessage(Tr("editor.msg.nomap", {code}));
        return;
    }
    gm->curMapCode = code;
    // A big map needs a zone from 1 to 25, but the number may still be 0, for instance after the
    // zone entry was left blank. It is put right before MapChange uses it; a zone already in range
    // is kept.
    if (map->bigMap && (gm->bigMapZoneNum < 1 || gm->bigMapZoneNum > 25)) {
        gm->bigMapZoneNum = 1;
    }
    gm->MapChange();
    // Judged after MapChange, from what it left behind: stage data together with at least one
    // block means a stage was loaded, anything else a picture without one.
    ShowEditorMessage(gm->stageData && blockTray->gameTileSet.size() > 0
                          ? Tr("editor.msg.loaded", {code})
                          : Tr("editor.msg.newstage", {code}));
}

// Three outcomes: text that is no number sets the zone to 0 and leaves the board alone, a number
// outside 1 to 25 is refused and the old zone kept, and a good one is stored and the board built
// again.
void StageEditor::BigMapChange() {
    GameManager* gm = game_.get();
    DataBase* db = DataBase::GetInstance();
    if (gm == nullptr || db == nullptr) {
        return;
    }
    // The zone is also the choice's, which the list opens on when the author goes back there.
    const std::optional<int> n = ParseWholeNumber(FieldText(bigMapChangeField));
    if (!n) {
        gm->bigMapZoneNum = db->stageChoice.zone = 0;
        return;
    }
    // A zone outside the map would cut the picture from beside it.
    if (*n < 1 || *n > 25) {
        ShowEditorMessage(Tr("editor.msg.zone"));
        return;
    }
    gm->bigMapZoneNum = db->stageChoice.zone = *n;
    gm->GetMapData();
    gm->TileSetting();
}

// Sets the scale for blocks in the tray. Blank text, or a number with something after it such as
// "0.8x", is dropped without a message; a number outside the range is refused with one. 1.5 is
// still accepted and 1.6 is not, and the test is put as a negation so that a NaN would be refused
// too.
void StageEditor::StorageSizeChange() {
    BlockTray* blockTray = tray_.get();
    if (blockTray == nullptr) {
        return;
    }
    const std::string text(TrimBlanks(FieldText(storageSizeChangeField)));
    float value = 0;
    const auto [end, ec] = port::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return;
    }
    // A block scaled to nothing, or far past the tray, cannot be handled.
    if (!(value > 0 && value <= 1.5f)) {
        ShowEditorMessage(Tr("editor.msg.scale"));
        return;
    }
    // Blocks already in the tray are not laid out again here; the next RecordSolution takes this
    // value as its starting scale.
    blockTray->blockStorageSize = value;
}

// Only the flag changes. A count made earlier stays as it is until the next check, record or save
// counts again.
void StageEditor::SetUseSpin(bool value) {
    if (BlockTray* blockTray = tray_.get()) {
        blockTray->useSpin = value;
    }
}

// Turns the blocks on the board into a stage. It first gathers the placed blocks and the empty
// cells, has the solution checked and finds room in the tray; each of these can refuse with a
// message and leaves the game's state untouched. Only then does it store the result, make new tray
// slots, send the blocks back and count the solutions.
void StageEditor::RecordSolution() {
    GameManager* gm = game_.get();
    BlockTray* blockTray = tray_.get();
    DataBase* db = DataBase::GetInstance();
    if (gm == nullptr || blockTray == nullptr || db == nullptr || gm->tileInfoSet.cols == 0) {
        return;
    }
    if (blockTray->gameTileSet.empty()) {
        ShowEditorMessage(Tr("editor.msg.noblocks"));
        return;
    }
    // Both lists are filled in the order of gameTileSet, one footprint for each placed block, and
    // the tray places computed later follow that order.
    std::vector<StageData::BlockData> placed;
    std::vector<tessera::stagegen::TrayBox> boxes;
    int notPlaced = 0;
    for (const ObjRef& ref : blockTray->gameTileSet) {
        eng::Object* block = ref.get();
        TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        if (move == nullptr) {
            continue;
        }
        // A block counts as placed only when it is in play and covers at least one cell. The loop
        // goes on after a miss, so the message can give the full number of blocks still to be
        // placed.
        if (!move->IsGameOn() || !move->curTilePosSet || move->curTilePosSet->empty()) {
            ++notPlaced;
            continue;
        }
        const eng::Vec2 at = block->anchored_position();
        placed.push_back(
            {move->tileData.tileNum, move->tileData.colorNum, at.x, at.y, move->RotateNum()});
        // A shape that is not in the catalog yields no footprint. The two lists then differ in
        // length, and the recording is refused further down.
        const TileData* shape = db->tileData.find(move->tileData.tileNum);
        if (shape != nullptr) {
            boxes.push_back(tessera::stagegen::BlockFootprint(
                {shape->tileWidth, shape->tileHeight, shape->activeTileSet}, move->RotateNum(),
                gm->tileSize));
        }
    }
    if (notPlaced > 0) {
        ShowEditorMessage(Tr("editor.msg.notplaced", {std::to_string(notPlaced)}));
        return;
    }
    // Collects the cells under the empty-cell pieces that lie on the board; one without a position
    // there adds nothing.
    std::vector<tessera::Cell> empties;
    for (const ObjRef& ref : blockTray->emptyTileSet) {
        const EmptyTileMove* move = ref ? ref->get_component<EmptyTileMove>() : nullptr;
        if (move != nullptr && move->curTilePosSet) {
            empties.insert(empties.end(), move->curTilePosSet->begin(), move->curTilePosSet->end());
        }
    }
    const tessera::editor::SolutionCapture capture =
        tessera::editor::CaptureSolution(gm->tileInfoSet.View(), placed, empties);
    if (!capture.solved) {
        std::string why;
        // Adds one kind of problem to the message and skips a kind with no cells. With cells both
        // uncovered and outside, the result is the two texts joined by "; ".
        const auto add = [&why](const char* key, const std::vector<tessera::Cell>& cells) {
            if (!cells.empty()) {
                why += (why.empty() ? "" : "; ") + Tr(key, {tessera::editor::CellList(cells)});
            }
        };
        add("editor.msg.uncovered", capture.uncovered);
        add("editor.msg.doubled", capture.doubled);
        add("editor.msg.outside", capture.outside);
        ShowEditorMessage(Tr("editor.msg.unsolved", {why}));
        return;
    }
    namespace L = tessera::EditorLayout;
    // The tray area is given as left, right, bottom, top. The scale passed in is the one in force,
    // or 0.85 if that is not above zero; the scale that comes back is the one stored below.
    const auto tray = tessera::stagegen::LayoutTray(
        boxes, {L::trayLeft, L::trayRight, L::trayBottom, L::trayTop}, L::trayGap,
        blockTray->blockStorageSize > 0 ? blockTray->blockStorageSize : 0.85f);
    if (!tray || boxes.size() != placed.size()) {
        ShowEditorMessage(Tr("editor.msg.trayfull"));
        return;
    }
    // From here on the game is changed, as the last test that can refuse has been passed.
    gm->hintData = capture.hintData;
    emptyData = capture.emptyData;
    blockTray->blockStorageSize = tray->storageSize;
    if (blockTray->spinObj) {
        blockTray->spinObj->set_active(false);
    }
    // Fresh tray places: each block waits at the angle it has in the solution.
    for (ObjRef& marker : blockTray->blockStartPosSet) {
        // Taken out of the game manager's list while the marker still exists, because the
        // comparison needs its pointer; after that the marker itself is destroyed.
        std::erase_if(gm->sideLineTileSet,
                      [&](const ObjRef& o) { return o.get() == marker.get(); });
        if (marker) {
            marker->destroy_immediate();
        }
    }
    // Emptied so that the slots made below are numbered from 0 again.
    blockTray->blockStartPosSet = {};
    for (std::size_t i = 0; i < blockTray->gameTileSet.size(); ++i) {
        eng::Object& block = *blockTray->gameTileSet[i];
        TileMove& move = *block.get_component<TileMove>();
        // Ties block i to slot i. CheckSolutions and SaveStage later use blockNum to find the
        // block's slot, so the numbers and the order of the slots must stay in step.
        move.blockNum = static_cast<int>(i);
        blockTray->CreateShadowBlock(move.tileData.tileNum, block);
        // The slot CreateShadowBlock has just added is the last one in the list, so it must be
        // placed before the next block adds its own.
        blockTray->blockStartPosSet.back()->set_anchored_position(
            {tray->pivots[i].x, tray->pivots[i].y});
    }
    // Called only when each block has its new slot to go to.
    blockTray->ReturnBlocksToTray(0);
    // This shows its own message, which the next line replaces with one that holds both the number
    // of blocks and the count's text.
    CheckSolutions();
    ShowEditorMessage(Tr("editor.msg.recorded", {std::to_string(placed.size()), solutionCount}));
}

// Counts the solutions for the blocks as the player would get them: their shapes, their starting
// angles and whether they may be turned. The result is kept as text and as a number, and SaveStage
// relies on the number.
void StageEditor::CheckSolutions() {
    const GameManager* gm = game_.get();
    const BlockTray* blockTray = tray_.get();
    const DataBase* db = DataBase::GetInstance();
    if (gm == nullptr || blockTray == nullptr || db == nullptr || gm->tileInfoSet.cols == 0) {
        return;
    }
    const std::vector<ObjRef>& slots = blockTray->blockStartPosSet;
    std::vector<tessera::stagegen::CountedBlock> blocks;
    for (const ObjRef& ref : blockTray->gameTileSet) {
        const TileMove* move = ref ? ref->get_component<TileMove>() : nullptr;
        if (move == nullptr) {
            continue;
        }
        // A block waits at its slot's angle, which is the one it starts with.
        int angle = move->RotateNum();
        // A blockNum outside the slots, or a slot that is gone, leaves the block's own present
        // angle in use.
        if (move->blockNum >= 0 && move->blockNum < static_cast<int>(slots.size()) &&
            slots[move->blockNum]) {
            angle =
                tessera::NormalizeAngle(static_cast<int>(slots[move->blockNum]->local_rotation()));
        }
        blocks.push_back({move->tileData.tileNum, angle});
    }
    const auto count =
        tessera::stagegen::CountSolutions(gm->tileInfoSet.View(), blocks, CatalogShapes(*db),
                                          blockTray->useSpin, tessera::EditorLayout::solutionLimit);
    solutionCount = CountText(count);
    // Zero is kept for a finished search that found nothing. An error, or a search that gave up
    // with nothing found, gives -1 for "not known", while one that gave up after finding 3 gives
    // 3.
    solutionCountValue = count.error.empty() && !(count.count == 0 && count.gaveUp)
                             ? static_cast<long long>(count.count)
                             : -1;
    ShowEditorMessage(solutionCount);
}

// Writes the current stage into the stage catalog of the editor's folder. It needs a folder, map
// data, a recorded solution and all blocks back in the tray. The solutions are then counted again,
// the stage's entry is replaced in the catalog's text, and the whole file is written.
void StageEditor::SaveStage() {
    GameManager* gm = game_.get();
    const BlockTray* blockTray = tray_.get();
    DataBase* db = DataBase::GetInstance();
    if (gm == nullptr || blockTray == nullptr || db == nullptr || db->editFolder.empty() ||
        !gm->mapData) {
        return;
    }
    // The hint is set by a recording, so without one there is no solution to store with the stage.
    if (blockTray->gameTileSet.empty() || gm->hintData.empty()) {
        ShowEditorMessage(Tr("editor.msg.norecord"));
        return;
    }
    // One block that is not in the tray, or no longer exists, stops the save, because the
    // positions stored are tray positions.
    for (const ObjRef& ref : blockTray->gameTileSet) {
        if (!ref || ref->parent() != blockTray->readyTileUIObj.get()) {
            ShowEditorMessage(Tr("editor.msg.notray"));
            return;
        }
    }
    gm->key = WholeOrZero(gm->curMapCode);
    const fs::path path = fs::path(db->editFolder) / "Resources" / "Xml" / "stageInfo.xml";
    // The file in the editor's folder comes first, so that earlier saves are kept; only when there
    // is no such file does the text come from the game's resources.
    const std::optional<std::string> text = fs::exists(path)
                                                ? eng::read_whole_file(path)
                                                : world().resources().load_text("Xml/stageInfo");
    textXml = text.value_or("");
    const std::string stageKey =
        tessera::StageKey(gm->curMapCode, gm->mapData->bigMap, gm->bigMapZoneNum);

    const std::vector<ObjRef>& slots = blockTray->blockStartPosSet;
    std::vector<StageData::BlockData> blocks;
    for (const ObjRef& ref : blockTray->gameTileSet) {
        const TileMove& move = *ref->get_component<TileMove>();
        // Its home, where it comes to rest even while it is still on its way there.
        eng::Vec2 at = ref->anchored_position();
        // The slot's position is preferred, and the block's own is used only when blockNum leads
        // to no slot. The angle comes from the block in either case.
        if (move.blockNum >= 0 && move.blockNum < static_cast<int>(slots.size()) &&
            slots[move.blockNum]) {
            at = slots[move.blockNum]->anchored_position();
        }
        blocks.push_back(
            {move.tileData.tileNum, move.tileData.colorNum, at.x, at.y, move.RotateNum()});
    }
    // Counted anew because the turning toggle may have changed since the recording. Only a proven
    // zero stops the save: a result of -1, where the count is not known, still lets the stage be
    // written, and the final message says how the count ended.
    CheckSolutions();
    if (solutionCountValue == 0) {
        ShowEditorMessage(Tr("editor.msg.savefail", {solutionCount}));
        return;
    }
    const tessera::editor::StageEntry entry{
        stageKey,           static_cast<int>(blocks.size()),     blockTray->blockStorageSize,
        blockTray->useSpin, tessera::editor::BlocksText(blocks), gm->hintData,
        emptyData};
    // Works on the text alone, so an error here leaves the file as it was.
    const auto edited = tessera::editor::ReplaceStage(textXml, entry);
    if (!edited) {
        ShowEditorMessage(Tr("editor.msg.savefail", {edited.error()}));
        return;
    }
    // The new text goes through StageCatalogProblem as part of the write. An empty string means
    // success; any other is the reason shown to the author.
    if (const std::string error = tessera::editor::WriteFileWhole(
            path, edited.value(), tessera::editor::StageCatalogProblem);
        !error.empty()) {
        ShowEditorMessage(Tr("editor.msg.savefail", {error}));
        return;
    }
    // Takes the new text only after the write succeeded; after a failure it still holds the text
    // read above.
    textXml = edited.value();
    eng::log("editor: stage " + stageKey + " written to " + path.string());
    ShowEditorMessage(Tr("editor.msg.saved", {stageKey, solutionCount}));
}
