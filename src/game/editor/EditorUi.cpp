// The stage editor's controls laid over the game scene, and the stage editor that they drive.
#include "game/editor/EditorUi.h"

#include <filesystem>
#include <string>

#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/editor/EditorLayout.h"
#include "game/editor/StageEditor.h"
#include "game/editor/TileCreateBtn.h"
#include "game/editor/TileMaker.h"
#include "game/editor/TileSelectView.h"
#include "game/play/BlockTray.h"
#include "game/play/GameLayout.h"
#include "game/play/GameManager.h"
#include "logic/CatalogEdit.h"

namespace tessera {

namespace {

// Typing into an entry replaces what it held, as a focused entry with its text selected does.
// It also takes the press itself, so that a panel's own press handler above does not keep the
// entry from its click.
class ReplaceOnFocus : public eng::Behaviour<ReplaceOnFocus>, public eng::PointerDownHandler {
  public:
    void on_pointer_down(eng::PointerEvent&) override {}

  protected:
    // Clears the entry only on the update where the focus arrives. Clearing whenever it is focused
    // would wipe out each character as it is typed.
    void update() override {
        auto* input = object().get_component<eng::InputField>();
        const bool focused = input != nullptr && input->focused();
        if (focused && !wasFocused_) {
            input->set_text({});
        }
        wasFocused_ = focused;
    }

  private:
    // The focus as the previous update saw it; comparing it with the present one finds the moment
    // of change.
    bool wasFocused_ = false;
};

// The entries show the values in force whenever the author is not typing into them, so an
// entry that was refused or corrected shows what holds.
class EditorFieldSync : public eng::Behaviour<EditorFieldSync> {
  protected:
    // Runs on each update and carries values one way, from the game to the controls. What the
    // author enters travels the other way, through the on_end_edit handlers and the toggle's
    // listener.
    void update() override {
        const GameManager* gm = GameManager::GetInstance();
        const BlockTray* tray = BlockTray::GetInstance();
        const StageEditor* stageEditor = StageEditor::GetInstance();
        const DataBase* db = DataBase::GetInstance();
        if (gm == nullptr || tray == nullptr || stageEditor == nullptr || db == nullptr) {
            return;
        }
        Show(stageEditor->chapterChangeField, std::to_string(gm->curChapterNum));
        Show(stageEditor->mapChangeField, gm->curMapCode);
        Show(stageEditor->bigMapChangeField, std::to_string(gm->bigMapZoneNum));
        Show(stageEditor->storageSizeChangeField, editor::DecimalText(tray->blockStorageSize));
        // Touched only when it differs from the tray's value, so a toggle already in step is left
        // alone.
        if (toggle) {
            if (eng::Toggle* t = toggle.get(); t->is_on != tray->useSpin) {
                t->set_is_on(tray->useSpin, false);
            }
        }
    }

  public:
    // Set by BuildEditorUi right after this component is added. The four entries need no such
    // field, as they are reached through the StageEditor.
    eng::Ref<eng::Toggle> toggle;

  private:
    // Leaves a focused entry alone, since otherwise the value in force would overwrite the
    // author's typing on the next update. Text that already matches is not set again.
    void Show(const StageEditor::ObjRef& field, const std::string& value) {
        eng::InputField* input = field ? field->get_component<eng::InputField>() : nullptr;
        if (input != nullptr && !input->focused() && input->text != value) {
            input->set_text(value);
        }
    }
};

using eng::Color;
using eng::Object;
using eng::Vec2;
namespace L = EditorLayout;

// The colours of the text, of an entry's background, and of the bar and the shape maker's panel.
const Color kInk{0.15f, 0.15f, 0.2f, 1};
const Color kField{1, 1, 1, 1};
const Color kBar{0.96f, 0.96f, 0.98f, 1};

// The largest font size up to `most` at which the text fits on one line of `width` units.
float FittedSize(const eng::World& world, const std::string& text, float width, float most) {
    // Goes down one unit at a time and stops at 12, even if the text is still too wide there. A
    // caption that starts at 20 and first fits at 17 gets 17.
    float size = most;
    while (size > 12 && world.text_measure()(text, size, false) > width) {
        size -= 1;
    }
    return size;
}

// An entry with its caption above it; `onEnd` runs when the entry is ended with Enter.
eng::InputField& Entry(Object& parent, const std::string& name, const std::string& caption,
                       Vec2 centre, float width, std::function<void()> onEnd,
                       float labelY = L::labelY) {
    // `centre` and `labelY` are both in the parent's coordinates, while the caption is a child of
    // the field, hence the subtraction below. In the shape maker, -165 - (-205) puts it 40 units
    // above the field's centre.
    Object& field = ui::Panel(parent, name, centre, {width, L::controlHeight}, kField);
    // A child of the entry, so that it hides with it.
    ui::Label(field, "Label", caption, {0, labelY - centre.y},
              FittedSize(parent.world(), caption, width + 6, 20), kInk, {width + 10, 26});
    Object& text = ui::Label(field, "Text", "", {0, 0}, 30, kInk, {width - 8, L::controlHeight});
    auto& input = field.add_component<eng::InputField>();
    input.text_component = text.get_component<eng::Text>();
    // Eight characters at most, which bounds picture codes as well as numbers.
    input.character_limit = 8;
    // The ended text is not passed on: each handler reads the entry again for itself, so `onEnd`
    // takes no argument.
    input.on_end_edit.push_back([onEnd](const std::string&) { onEnd(); });
    field.add_component<ReplaceOnFocus>();
    return input;
}

// A common button given the game's own button picture and a caption shrunk to fit, from size 22
// down, with 16 units of width kept free. The caption is found by its child name "Caption";
// without it the text stays as ui::Button made it.
Object& EditorButton(Object& parent, const std::string& name, const std::string& caption,
                     Vec2 centre, Vec2 size, Color tint, const GameArt& art,
                     std::function<void()> onClick) {
    Object& b = ui::Button(parent, name, caption, centre, size, tint, std::move(onClick));
    b.get_component<eng::Image>()->sprite = art.button;
    if (auto* label = b.find("Caption")) {
        if (auto* t = label->get_component<eng::Text>()) {
            t->font_size = FittedSize(parent.world(), caption, size.x - 16, 22);
        }
    }
    return b;
}

// Builds the panel with its grid, entries and buttons, and leaves it hidden. The picker must be
// built already because the maker keeps a pointer to it, and the DataBase must exist because its
// edit folder gives the path of the shape catalog.
void BuildTileMaker(eng::World& world, Object& canvas, StageEditor& stageEditor,
                    TileSelectView& picker, const GameArt& art, Color tint) {
    Object& panel = ui::Panel(canvas, "TileMaker", L::makerCentre, L::makerSize, kBar);
    panel.get_component<eng::Image>()->sprite = art.panel;
    panel.get_component<eng::Image>()->kind = eng::Image::Kind::Sliced;
    ui::Label(panel, "Title", Tr("editor.maker.title"), {0, 310}, 34, kInk, {520, 50});
    Object& grid = ui::Panel(panel, "Grid", L::makerGridCentre, {400, 400}, {0.8f, 0.8f, 0.85f, 1});

    // A template that the maker is given as tileObj, not a cell on show: nothing here places it in
    // the grid.
    Object& cell = world.create_template("MakerCell");
    // The board's own cell picture, so the grid's lines show between the cells.
    auto& cellImage = cell.add_component<eng::Image>();
    cellImage.sprite = art.cell;
    cellImage.color = Color::white();

    TileMaker& maker = panel.add_component<TileMaker>();
    maker.tileObj = &cell;
    maker.bgObj = &grid;
    maker.tileSelectView = &picker;
    // A new shape starts on a grid of 3 x 3, the size the maker holds until the entries change it.
    maker.tileWidth = 3;
    maker.tileHeight = 3;
    const DataBase* db = DataBase::GetInstance();
    // The tileInfo.xml in the editor's own folder, one of the three catalogs PrepareEditFolder
    // puts there.
    maker.catalogPath =
        (std::filesystem::path(db->editFolder) / "Resources" / "Xml" / "tileInfo.xml").string();
    // The maker's messages go to the same line as the stage editor's own. The handler holds a
    // plain pointer, so the StageEditor must live for as long as the maker can report.
    StageEditor* e = &stageEditor;
    maker.report = [e](const std::string& m) { e->ShowEditorMessage(m); };
    // The entries and buttons below hold this reference instead of a plain pointer and test it on
    // each call, so a press after the maker is gone does nothing.
    eng::Ref<TileMaker> self(&maker);
    // The handler reads the text through the maker's own pointer to the entry, which is assigned
    // only when Entry returns. That is in time, because the handler runs later, when the author
    // ends the entry.
    maker.xLengthInputField = &Entry(
        panel, "WidthField", Tr("editor.maker.width"), {-120, -205}, 110,
        [self] {
            if (TileMaker* m = self.get())
                m->ChangeTileWidth(m->xLengthInputField ? m->xLengthInputField->text : "");
        },
        -165);
    maker.yLengthInputField = &Entry(
        panel, "HeightField", Tr("editor.maker.height"), {120, -205}, 110,
        [self] {
            if (TileMaker* m = self.get())
                m->ChangeTileHeight(m->yLengthInputField ? m->yLengthInputField->text : "");
        },
        -165);
    EditorButton(panel, "SaveShapeButton", Tr("editor.maker.save"), {-120, -290}, {220, 70}, tint,
                 art, [self] {
                     if (TileMaker* m = self.get())
                         m->SetTile();
                 });
    EditorButton(panel, "CloseMakerButton", Tr("editor.maker.close"), {120, -290}, {220, 70},
                 {0.55f, 0.55f, 0.6f, 1}, art, [self] {
                     if (TileMaker* m = self.get())
                         m->CloseTileMaker();
                 });
    // Hidden once all its parts are in place; the bar's "TileMakerButton" shows it again.
    panel.set_active(false);
}

}  // namespace

// Turns a built game scene into the editor. The StageEditor comes first, because the callbacks of
// nearly all later controls point to it; then the bar with the picker, the shape maker, the second
// row, and last the message line. `chapter` picks the tint from GameLayout::buttonTint, so it must
// be a valid index there.
void BuildEditorUi(eng::World& world, Object& canvas, GameManager& gm, BlockTray& tray,
                   const GameArt& art, int chapter) {
    tray.editMode = true;
    StageEditor& stageEditor = gm.object().add_component<StageEditor>();
    // Gives the StageEditor its game manager and tray before any control can call it; until then
    // its operations return without doing anything.
    stageEditor.Attach(gm, tray);
    StageEditor* e = &stageEditor;
    // Above the touch blocker, which stays up only while a stage sets itself up: a picture
    // without a stage must still take the author's blocks.
    if (gm.noTouchPanelObj) {
        gm.noTouchPanelObj->set_active(false);
    }
    const Color tint = GameLayout::buttonTint[chapter];
    // The editor's bar covers the place of these two, so they are hidden, not destroyed, and one
    // that is not on the canvas is passed over.
    for (const char* hidden : {"CoinCounter", "HomeButton"}) {
        if (Object* o = canvas.find(hidden)) {
            o->set_active(false);
        }
    }
    // EditorLayout gives canvas positions, but the bar's children are placed from the bar's
    // centre. So barCentre is taken off each of them: the picker row at y = 915 becomes 915 - 870
    // = 45.
    Object& bar = ui::Panel(canvas, "EditorBar", L::barCentre, L::barSize, kBar);

    // The picker: a strip in a viewport that scrolls sideways.
    Object& viewport = ui::Panel(
        bar, "TileSelectView", {L::pickerLeft + L::pickerWidth / 2, L::pickerRowY - L::barCentre.y},
        {L::pickerWidth, L::pickerHeight}, {0.88f, 0.88f, 0.92f, 1});
    Object& content = viewport.add_child("Content");
    // Anchored and pivoted at the lower left corner, so that the strip grows to the right from the
    // picker's left edge.
    content.set_anchor({0, 0});
    content.set_pivot({0, 0});
    // Centres a row 70 units high in the strip: (80 - 70) / 2 leaves 5 units below it and 5 above.
    content.set_anchored_position({0, (L::pickerHeight - 70) / 2});
    content.set_size({0, 0});
    auto& scroll = viewport.add_component<eng::ScrollView>();
    scroll.content = &content;
    scroll.vertical = false;
    // The pattern for the picker's buttons. It needs its TileCreateBtn, because the dump reads the
    // shape and colour numbers from that component and writes null for a button without one.
    Object& buttonTemplate = world.create_template("TileCreateBtn");
    buttonTemplate.add_component<eng::Image>();
    buttonTemplate.add_component<eng::Button>();
    buttonTemplate.add_component<TileCreateBtn>();
    TileSelectView& picker = viewport.add_component<TileSelectView>();
    picker.contentView = &content;
    picker.tileViewObj = &buttonTemplate;

    Object& colors = ui::Panel(bar, "ColorDropDown", L::colorDropCentre - L::barCentre,
                               L::colorDropSize, {1, 1, 1, 1});
    Object& colorText = ui::Label(colors, "Text", "", {0, 0}, 24, kInk, L::colorDropSize);
    auto& drop = colors.add_component<eng::Dropdown>();
    // The options are added in the order of their colour numbers, so the first in the list is
    // colour 1 and the last colour 9.
    for (int c = 1; c <= 9; ++c) {
        drop.options.push_back(Tr("editor.color", {std::to_string(c)}));
    }
    drop.caption = colorText.get_component<eng::Text>();
    picker.selectColorDropDown = &drop;
    // The drop-down's listener tests this reference, so a change of colour after the picker is
    // gone is ignored.
    eng::Ref<TileSelectView> pickerRef(&picker);
    // New buttons take the new colour at once.
    drop.on_value_changed.push_back([pickerRef](int) {
        if (TileSelectView* p = pickerRef.get())
            p->TileReset();
    });

    // A plain pointer for the button's callback: the tray must outlive the bar.
    BlockTray* t = &tray;
    // An empty cell appears on the board's centre, to be dragged onto a picture cell.
    EditorButton(bar, "EmptyCellButton", Tr("editor.empty"), L::emptyButtonCentre - L::barCentre,
                 L::emptyButtonSize, {0.55f, 0.55f, 0.6f, 1}, art,
                 [t] { t->CreateNewEmptyTile(); });

    // Comes after the picker, which the maker refers to, and before the lookup of "TileMaker" just
    // below, which would find nothing earlier.
    BuildTileMaker(world, canvas, stageEditor, picker, art, tint);
    Object* maker = canvas.find("TileMaker");
    EditorButton(bar, "TileMakerButton", Tr("editor.shapes"), L::makerButtonCentre - L::barCentre,
                 L::makerButtonSize, tint, art, [maker] {
                     if (maker != nullptr) {
                         // Showing the panel is not enough: the message panel joins the canvas
                         // later than the maker, so the maker is moved behind it in the order of
                         // siblings each time it opens.
                         maker->set_active(true);
                         maker->set_as_last_sibling();
                     }
                 });

    // The second row: entries, the turning toggle, record, check and save.
    const float y = L::controlRowY;
    // The same shift into the bar's coordinates for the second row: the entries lie at 815 - 870 =
    // -55 and their captions at 862 - 870 = -8, which is 47 units higher.
    const float by = L::barCentre.y;
    const float ly = L::labelY - by;
    // Entry returns the input component, but the StageEditor keeps the object that carries it,
    // which lets it hide an entry as well as read it.
    stageEditor.chapterChangeField = &Entry(
                                          bar, "ChapterField", Tr("editor.chapter"), {-480, y - by},
                                          100, [e] { e->ChapterChange(); }, ly)
                                          .object();
    stageEditor.mapChangeField = &Entry(
                                      bar, "MapField", Tr("editor.map"), {-365, y - by}, 110,
                                      [e] { e->MapFieldChange(); }, ly)
                                      .object();
    stageEditor.bigMapChangeField = &Entry(
                                         bar, "ZoneField", Tr("editor.zone"), {-260, y - by}, 80,
                                         [e] { e->BigMapChange(); }, ly)
                                         .object();
    stageEditor.storageSizeChangeField = &Entry(
                                              bar, "ScaleField", Tr("editor.scale"), {-160, y - by},
                                              100, [e] { e->StorageSizeChange(); }, ly)
                                              .object();
    stageEditor.bigMapChangeField->set_active(false);  // shown while a big map is loaded

    Object& spin = ui::Panel(bar, "SpinToggle", {-45, y - by}, {110, L::controlHeight}, kField);
    // The coloured plate that marks the toggle as on. It is added before the label, so that the
    // label comes after it among the children.
    Object& check = ui::Panel(spin, "Check", {0, 0}, {96, L::controlHeight - 12}, tint);
    ui::Label(spin, "Text", Tr("editor.spin"), {0, 0},
              FittedSize(world, Tr("editor.spin"), 100, 24), kInk, {104, L::controlHeight});
    auto& toggle = spin.add_component<eng::Toggle>();
    toggle.graphic = &check;
    // Takes over the tray's present setting before the listener is added, so that building the
    // control does not itself count as a change by the author.
    toggle.is_on = tray.useSpin;
    toggle.on_value_changed.push_back([e](bool on) { e->SetUseSpin(on); });
    // One component on the bar keeps the toggle and the four entries up to date.
    bar.add_component<EditorFieldSync>().toggle = &toggle;

    // Record, check and save, in the order an author uses them: SaveStage refuses a stage for
    // which nothing has been recorded.
    EditorButton(bar, "RecordButton", Tr("editor.record"), {115, y - by}, {190, L::controlHeight},
                 tint, art, [e] { e->RecordSolution(); });
    EditorButton(bar, "CheckButton", Tr("editor.check"), {275, y - by}, {110, L::controlHeight},
                 tint, art, [e] { e->CheckSolutions(); });
    EditorButton(bar, "SaveButton", Tr("editor.save"), {435, y - by}, {190, L::controlHeight},
                 {0.2f, 0.6f, 0.35f, 1}, art, [e] { e->SaveStage(); });

    Object& message =
        ui::Panel(canvas, "EditorMessage", L::messageCentre, L::messageSize, {1, 1, 1, 0.85f});
    // The panel spans the full width of the canvas, so without this it would catch presses meant
    // for what lies beneath it.
    message.get_component<eng::Image>()->raycast_target = false;
    Object& text = ui::Label(message, "Text", Tr("editor.msg.hello"), {0, 0}, 24, kInk,
                             {L::messageSize.x - 20, L::messageSize.y});
    // The label must already hold its greeting here, because SetMessageText takes the label's text
    // as the current message.
    stageEditor.SetMessageText(&text);
}

}  // namespace tessera
