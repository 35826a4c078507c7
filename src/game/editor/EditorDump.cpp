// The driver's "editor" dump topic and its "type" command.
#include "game/editor/EditorDump.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/EventSystem.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/editor/StageEditor.h"
#include "game/editor/TileCreateBtn.h"
#include "game/editor/TileMaker.h"
#include "game/editor/TileSelectView.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// The first control of that name, shown or not: whether it is shown, where, and its text.
Json Control(const eng::Driver& driver, const eng::World& world, const char* name) {
    // More than one object may carry the name, and the first one found stands for it. When none
    // does, the null pointer goes on to shown_and_rect, so the control still gets an entry in the
    // dump.
    const auto found = world.find_objects(name);
    const eng::Object* o = found.empty() ? nullptr : found.front();
    Json c = driver.shown_and_rect(o);
    // Only entries get a "text" key, so a reader of the dump must expect it to be absent for
    // buttons and panels.
    if (const auto* input = o != nullptr ? o->get_component<eng::InputField>() : nullptr) {
        c["text"] = input->text;
    }
    return c;
}

}  // namespace

// Works on the live singletons at the moment of the call and keeps nothing between calls. The game
// manager, the tray and the stage editor must all exist, or the whole answer is null; a missing
// DataBase only leaves editFolder empty.
Json DumpEditor(eng::World& world, const eng::Driver& driver) {
    const GameManager* gm = GameManager::GetInstance();
    const BlockTray* tray = BlockTray::GetInstance();
    const StageEditor* stageEditor = StageEditor::GetInstance();
    const DataBase* db = DataBase::GetInstance();
    if (gm == nullptr || tray == nullptr || stageEditor == nullptr) {
        return nullptr;
    }
    Json controls = Json::object();
    // These names must match the ones BuildEditorUi gives its objects. The shape maker's own
    // entries and buttons are listed apart, under "tileMaker".
    for (const char* name : {"ChapterField", "MapField", "ZoneField", "ScaleField", "SpinToggle",
                             "RecordButton", "CheckButton", "SaveButton", "EmptyCellButton",
                             "ColorDropDown", "TileMakerButton", "TileSelectView"}) {
        controls[name] = Control(driver, world, name);
    }
    // Adds to the object the loop above already made for this name, so it has to come after that
    // loop.
    if (const auto* toggle = world.find_component<eng::Toggle>("SpinToggle")) {
        controls["SpinToggle"]["isOn"] = toggle->is_on;
    }
    Json picker = nullptr;
    if (const TileSelectView* view = world.find_component<TileSelectView>("TileSelectView")) {
        Json buttons = Json::array();
        // A button that is gone, or that lacks its TileCreateBtn, is written as null rather than
        // left out, so an index in the dump stays the index in tileViewObjSet.
        for (const auto& ref : view->tileViewObjSet) {
            const eng::Object* b = ref.get();
            const TileCreateBtn* create =
                b != nullptr ? b->get_component<TileCreateBtn>() : nullptr;
            if (create == nullptr) {
                buttons.push_back(nullptr);
                continue;
            }
            // "anchored" is the button's own anchored position, while "rect" is where it lies on
            // the screen, which is the one to tap.
            const eng::Vec2 at = b->anchored_position();
            buttons.push_back({{"tileNum", create->tileNum},
                               {"colorNum", create->colorNum},
                               {"shown", b->active_in_hierarchy()},
                               {"anchored", {at.x, at.y}},
                               {"size", {b->size().x, b->size().y}},
                               {"rect", driver.screen_rect(*b)}});
        }
        picker = {{"contentWidth", view->contentView ? view->contentView->size().x : 0.f},
                  {"color", view->selectColorDropDown ? view->selectColorDropDown->value : 0},
                  {"buttons", buttons}};
    }
    Json maker = nullptr;
    if (const TileMaker* m = world.find_component<TileMaker>("TileMaker")) {
        Json cells = Json::array();
        // The maker has a width and height from the moment it is built, so the cell list is tested
        // for being empty before it is indexed.
        for (int r = 0; r < m->tileHeight && !m->myTileObjSet.empty(); ++r) {
            for (int c = 0; c < m->tileWidth; ++c) {
                // Cells lie row by row: with a width of 3, column 2 of row 1 is index 1 * 3 + 2 =
                // 5.
                const auto& cell = m->myTileObjSet[static_cast<std::size_t>(r) * m->tileWidth + c];
                cells.push_back({{"col", c},
                                 {"row", r},
                                 {"isFill", cell.isFill},
                                 {"rect", driver.rect_or_null(cell.myObj.get())}});
            }
        }
        Json makerControls = Json::object();
        for (const char* name :
             {"WidthField", "HeightField", "SaveShapeButton", "CloseMakerButton"}) {
            makerControls[name] = Control(driver, world, name);
        }
        maker = {{"shown", m->object().active_in_hierarchy()},
                 {"tileWidth", m->tileWidth},
                 {"tileHeight", m->tileHeight},
                 {"cells", cells},
                 {"controls", makerControls}};
    }
    // "solutionCount" is the sentence the author reads and "solutionCountValue" the number behind
    // it, which is -1 when the count failed or gave up before finding one.
    return {{"editFolder", db != nullptr ? db->editFolder : std::string()},
            {"curMapCode", gm->curMapCode},
            {"curChapterNum", gm->curChapterNum},
            {"bigMapZoneNum", gm->bigMapZoneNum},
            {"blockStorageSize", tray->blockStorageSize},
            {"useSpin", tray->useSpin},
            {"hintData", gm->hintData},
            {"emptyData", stageEditor->EmptyData()},
            {"solutionCount", stageEditor->SolutionCount()},
            {"solutionCountValue", stageEditor->SolutionCountValue()},
            {"message", stageEditor->EditorMessage()},
            {"controls", controls},
            {"picker", picker},
            {"tileMaker", maker}};
}

// The command keeps references to the world and the driver, so both must outlive it.
void InstallEditorDriver(eng::Driver& driver, eng::World& world) {
    // Types into the focused entry and ends it with Enter, as a keyboard would.
    driver.add_command("type", [&world, &driver](const std::vector<std::string>& a, Json&) {
        if (a.size() != 1) {
            throw std::invalid_argument("usage: type TEXT");
        }
        // Without a focused entry the text would have no receiver, so the command fails loudly
        // instead of passing as done.
        if (!world.events().focus) {
            throw std::runtime_error("no entry has the keyboard focus: tap one first");
        }
        world.events().text_input(a[0]);
        // One frame runs between the text and Enter, and one more after it, so each step has been
        // through an update before the next one and before the command returns.
        driver.frames(1);
        world.events().key_down(eng::Key::Enter);
        driver.frames(1);
    });
}

}  // namespace tessera
