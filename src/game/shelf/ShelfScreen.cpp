/*
 * Shows the player's own pictures page by page and runs what can be done with them: play, copy a
 * code, delete, add from a file or a pasted code. OpenShelfScreen builds the objects once; after
 * that ShowPage fills the fixed slots with the shelf entries of the current page, so a slot stands
 * for another picture after a page turn. Deleting and choosing a file take two steps, with
 * `pendingDelete` and `choosing` holding the state in between. Close gives back the back key and
 * destroys the whole canvas.
 */
#include "game/shelf/ShelfScreen.h"

#include <algorithm>

#include "engine/EventSystem.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/Notice.h"
#include "game/common/SoundManager.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/services/ServicesUi.h"
#include "game/shelf/ShelfImport.h"

using eng::Color;
using eng::Object;

namespace {

const Color kInk = Color::rgb8(0x3a, 0x2c, 0x55);
const Color kSoft = Color::rgb8(0x8a, 0x80, 0xa0);
const Color kAccent = Color::rgb8(0x7b, 0x5c, 0xd6);
const Color kDanger = Color::rgb8(0xd0, 0x4f, 0x63);
const Color kChosen = Color::rgb8(0xf0, 0x9a, 0x3c);

constexpr float kSlotDx = 320, kSlotTop = 450, kSlotDy = 330;

void Click() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

// Climbs to the object without a parent, which is the canvas that Close has to destroy.
Object& RootOf(Object& o) {
    Object* r = &o;
    while (r->parent() != nullptr) {
        r = r->parent();
    }
    return *r;
}

// The picture of a shelf stage: in colour once cleared, its silhouette before.
eng::SpritePtr Thumbnail(const DataBase& db, const std::string& key, bool cleared) {
    const MapData* map = db.shelf.FindMap(key);
    const eng::TexturePtr& atlas = cleared ? db.shelf.Atlas() : db.shelf.Silhouettes();
    if (map == nullptr || !atlas) {
        return nullptr;
    }
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = atlas;
    // The map counts yPos from the top of the atlas and the rect from the bottom: with an atlas
    // 1000 high, a picture 200 high at yPos 100 starts at 700.
    sprite->rect = eng::Rect{static_cast<float>(map->xPos),
                             static_cast<float>(atlas->height() - map->yPos - map->height),
                             static_cast<float>(map->width), static_cast<float>(map->height)};
    sprite->name = "shelf " + key;
    return sprite;
}

// A code in groups of five, so that it wraps and reads aloud; a pasted code may keep them.
std::string Grouped(const std::string& code) {
    // "ABCDEFGHIJKL" becomes "ABCDE FGHIJ KL"; the last group may be shorter and an empty code
    // stays empty.
    std::string out;
    for (std::size_t i = 0; i < code.size(); i += 5) {
        out += (out.empty() ? "" : " ") + code.substr(i, 5);
    }
    return out;
}

}  // namespace

int ShelfScreen::PageCount() const {
    const DataBase* db = DataBase::GetInstance();
    const int count = db != nullptr ? static_cast<int>(db->shelf.shelf().entries().size()) : 0;
    // Rounds up: were a page to hold 6, 7 pictures would give 12 / 6 = 2 pages. An empty shelf
    // still has one page, so the clamp in ShowPage has a valid range.
    return std::max(1, (count + columns * rowsPerPage - 1) / (columns * rowsPerPage));
}

// Redraws the whole screen and not just the slots: page number, empty notice, difficulty colours
// and code. An out-of-range page is clamped, so one that vanished after a delete falls back to the
// last that exists.
void ShelfScreen::ShowPage(int p) {
    page = std::clamp(p, 0, PageCount() - 1);
    const DataBase* db = DataBase::GetInstance();
    // Without a database this is an empty shelf. The conditional makes a temporary copy, which the
    // reference keeps alive to the end of the method.
    const auto& entries =
        db != nullptr ? db->shelf.shelf().entries() : std::vector<tessera::ShelfEntry>{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        // With 6 slots, slot 2 of page 1 shows entry 8. This agrees with PageCount because
        // BuildSlots makes columns * rowsPerPage slots.
        const std::size_t at = static_cast<std::size_t>(page) * slots.size() + i;
        slot.key = at < entries.size() ? entries[at].key : std::string();
        if (slot.root) {
            slot.root->set_active(!slot.key.empty());
        }
        if (slot.key.empty() || db == nullptr) {
            continue;
        }
        // A stage counts as cleared as soon as the prefs hold something under its key, whatever
        // the value.
        const bool cleared = world().prefs().has(slot.key);
        if (slot.picture) {
            slot.picture->sprite = Thumbnail(*db, slot.key, cleared);
        }
        if (slot.name) {
            const MapData* map = db->shelf.FindMap(slot.key);
            slot.name->text = map != nullptr ? map->name : slot.key;
            slot.name->color = cleared ? kInk : kSoft;
        }
    }
    if (pageText) {
        pageText->text = std::to_string(page + 1) + " / " + std::to_string(PageCount());
    }
    if (emptyText) {
        emptyText->object().set_active(entries.empty());
    }
    const int chosen = static_cast<int>(tessera::ChosenDifficulty(world()));
    for (std::size_t i = 0; i < difficultyButtons.size(); ++i) {
        if (Object* b = difficultyButtons[i].get()) {
            if (auto* img = b->get_component<eng::Image>()) {
                img->color = static_cast<int>(i) == chosen ? kChosen : kSoft;
            }
        }
    }
    if (codeText) {
        codeText->text = Grouped(shownCode);
    }
}

void ShelfScreen::PlayPicture(const std::string& key) {
    if (key.empty() || !play) {
        return;
    }
    Click();
    // `play` is copied because Close destroys the screen that owns it, and the screen closes first
    // so that the back key is given back before the stage is entered.
    const auto enter = play;
    Close();
    enter(key);
}

void ShelfScreen::CopyCode(const std::string& key) {
    Click();
    std::string error;
    const std::string code = tessera::ShareCodeOf(key, error);
    if (code.empty()) {
        ShowLine(error, true);
        return;
    }
    world().platform().clipboard.set(code);
    shownCode = code;
    Refresh();
    ShowLine(Tr("mine.copied"));
}

// Deletes nothing yet: remembers the key for ConfirmDelete, which both buttons of the panel call.
void ShelfScreen::AskDelete(const std::string& key) {
    Click();
    pendingDelete = key;
    if (confirmPanel) {
        confirmPanel->set_active(true);
    }
}

void ShelfScreen::ConfirmDelete(bool yes) {
    Click();
    if (confirmPanel) {
        confirmPanel->set_active(false);
    }
    // Taken out whatever the answer, so a later yes without a new question finds no key and does
    // nothing.
    const std::string key = std::exchange(pendingDelete, {});
    DataBase* db = DataBase::GetInstance();
    if (!yes || key.empty() || db == nullptr) {
        return;
    }
    if (const std::string failed = db->shelf.Remove(key); !failed.empty()) {
        ShowLine(failed, true);
        return;
    }
    // The key may be given again; its progress goes with the picture.
    world().prefs().remove(key);
    Refresh();
}

void ShelfScreen::ChooseFile() {
    Click();
    const auto& chooser = world().platform().file_chooser;
    if (choosing) {
        return;
    }
    if (!chooser || !chooser->open(Tr("mine.title"))) {
        ShowLine(Tr("mine.noChooser"), true);
        return;
    }
    // Set after open has succeeded, so update polls just a dialog that was opened.
    choosing = true;
}

void ShelfScreen::PasteCode() {
    const tessera::ShelfOutcome added =
        tessera::OpenShareCode(world(), world().platform().clipboard.get());
    if (!added) {
        ShowLine(Tr("mine.refused", {added.line}), true);
        return;
    }
    // Not checked for null: adding succeeded, and Added refuses without a database.
    const DataBase* db = DataBase::GetInstance();
    const auto& entries = db->shelf.shelf().entries();
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const tessera::ShelfEntry& e) { return e.key == added.key; });
    // Turns to the page of the new picture: with 6 a page, entry 8 is on page 1.
    ShowPage(static_cast<int>(at - entries.begin()) / (columns * rowsPerPage));
    const MapData* map = db->shelf.FindMap(added.key);
    ShowLine(Tr("mine.added", {map != nullptr ? map->name : added.key}));
}

void ShelfScreen::SetDifficulty(int difficulty) {
    Click();
    // The choice goes to the prefs, where the next import reads it; the index must lie in 0 to 2.
    tessera::ChooseDifficulty(world(), static_cast<tessera::stagegen::Difficulty>(difficulty));
    Refresh();
}

void ShelfScreen::ShowLine(const std::string& text, bool refusal) {
    if (lineText) {
        lineText->text = text;
        lineText->color = refusal ? kDanger : kAccent;
    }
}

// Drives the two inputs that no button delivers: the paste key and the answer of the file dialog,
// which is polled until it comes.
void ShelfScreen::update() {
    if (world().events().key_down_this_frame(eng::Key::Paste)) {
        PasteCode();
    }
    if (!choosing) {
        return;
    }
    const auto& chooser = world().platform().file_chooser;
    // No value means the dialog is still open, an empty path that no file was chosen. A chooser
    // that is gone counts as an empty path, so the waiting ends.
    const std::optional<std::string> chosen = chooser ? chooser->poll() : std::string();
    if (!chosen) {
        return;
    }
    choosing = false;
    if (chosen->empty()) {
        return;
    }
    const tessera::ShelfOutcome added = tessera::ImportPictureFile(world(), *chosen);
    if (!added) {
        ShowLine(Tr("mine.refused", {added.line}), true);
        return;
    }
    PlayPicture(added.key);
}

void ShelfScreen::Close() {
    // Must come first: `belowBack` goes with the canvas.
    tessera::GiveBackKey(belowBack);
    RootOf(object()).destroy();
}

// Points a cloned screen at its own copies. A reference left out here would go on naming the
// original's object, so a new one must be added.
void ShelfScreen::remap_refs(const eng::CloneMap& map) {
    for (Slot& s : slots) {
        map.remap(s.root), map.remap(s.picture), map.remap(s.playButton), map.remap(s.copyButton),
            map.remap(s.deleteButton), map.remap(s.name);
    }
    for (auto& b : difficultyButtons) {
        map.remap(b);
    }
    map.remap(pageText), map.remap(codeText), map.remap(emptyText), map.remap(lineText);
    map.remap(addButton), map.remap(closeButton), map.remap(prevButton), map.remap(nextButton),
        map.remap(confirmPanel);
}

namespace tessera {

namespace {

// The caption grows with the button up to 40: a height of 56 gives 23.5, a height of 100 would
// give 42 and is cut to 40. The click sound is left to `onClick`.
Object& Button(Object& parent, const std::string& name, const std::string& caption, eng::Vec2 pos,
               eng::Vec2 size, Color color, std::function<void()> onClick) {
    Object& b = RoundPanel(parent, name, pos, size, color);
    b.add_component<eng::Button>().on_click.push_back(std::move(onClick));
    ui::Label(b, "Caption", caption, {0, 0}, std::min(size.y * 0.42f, 40.f), Color::white(), size);
    return b;
}

void BuildSlots(Object& panel, ShelfScreen& screen) {
    ShelfScreen* s = &screen;
    for (int i = 0; i < ShelfScreen::columns * ShelfScreen::rowsPerPage; ++i) {
        // Column 0 lies one step left of the middle: slot 0 is at (-320, 450).
        const eng::Vec2 at{(i % ShelfScreen::columns - 1) * kSlotDx,
                           kSlotTop - static_cast<float>(i / ShelfScreen::columns) * kSlotDy};
        Object& slot = RoundPanel(panel, "Slot" + std::to_string(i), at, {300, 310},
                                  Color::rgb8(0xee, 0xe6, 0xf8));
        // The handlers keep the index and look the key up when clicked. ShowPage changes the keys
        // with the page, and a pointer to a slot would break as the vector grows.
        const std::size_t index = static_cast<std::size_t>(i);
        Object& picture =
            ui::Picture(slot, "Picture", {0, 50}, {180, 180}, nullptr, Color::white(), true);
        picture.get_component<eng::Image>()->preserve_aspect = true;
        picture.add_component<eng::Button>().on_click.push_back(
            [s, index] { s->PlayPicture(s->slots[index].key); });
        Object& name = ui::Label(slot, "Name", "", {0, -62}, 28, kInk, {280, 40});
        Object& copy = Button(slot, "CopyButton", Tr("mine.copy"), {-70, -118}, {140, 56}, kAccent,
                              [s, index] { s->CopyCode(s->slots[index].key); });
        Object& del = Button(slot, "DeleteButton", Tr("mine.delete"), {75, -118}, {140, 56},
                             kDanger, [s, index] { s->AskDelete(s->slots[index].key); });
        screen.slots.push_back({&slot,
                                picture.get_component<eng::Image>(),
                                &picture,
                                &copy,
                                &del,
                                name.get_component<eng::Text>(),
                                {}});
    }
}

void BuildConfirm(Object& canvas, ShelfScreen& screen) {
    ShelfScreen* s = &screen;
    Object& dim = ui::Panel(canvas, "ConfirmDelete", {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.45f});
    Object& card = RoundPanel(dim, "Card", {0, 0}, {820, 420}, Color::white());
    ui::Label(card, "Question", Tr("mine.confirmDelete"), {0, 80}, 44, kInk, {740, 160});
    Button(card, "YesButton", Tr("mine.yes"), {-190, -110}, {300, 110}, kDanger,
           [s] { s->ConfirmDelete(true); });
    Button(card, "NoButton", Tr("mine.no"), {190, -110}, {300, 110}, kAccent,
           [s] { s->ConfirmDelete(false); });
    dim.set_active(false);
    screen.confirmPanel = &dim;
}

}  // namespace

ShelfScreen& OpenShelfScreen(eng::World& world, std::function<void(const std::string&)> play) {
    Object& canvas = OverlayScreen(world, "ShelfScreen", Color{0.08f, 0.05f, 0.12f, 0.75f});
    Object& panel =
        RoundPanel(canvas, "Panel", {0, 0}, {1000, 1840}, Color::rgb8(0xfb, 0xf4, 0xff));
    panel.get_component<eng::Image>()->raycast_target = true;
    auto& screen = canvas.add_component<ShelfScreen>();
    screen.play = std::move(play);
    ShelfScreen* s = &screen;
    ui::Label(panel, "Title", Tr("mine.title"), {0, 830}, 64, kInk, {900, 100})
        .get_component<eng::Text>()
        ->bold = true;
    // The order must be that of the Difficulty values, as the index is cast to one; `+ 5` skips
    // "mine.", giving names such as Difficultyeasy.
    const char* levels[] = {"mine.easy", "mine.normal", "mine.hard"};
    for (int i = 0; i < 3; ++i) {
        screen.difficultyButtons.push_back(
            &Button(panel, std::string("Difficulty") + (levels[i] + 5), Tr(levels[i]),
                    {(i - 1) * 300.f, 705}, {270, 90}, kSoft, [s, i] { s->SetDifficulty(i); }));
    }
    BuildSlots(panel, screen);
    screen.emptyText = ui::Label(panel, "Empty", Tr("mine.empty"), {0, 300}, 42, kSoft, {860, 300})
                           .get_component<eng::Text>();
    screen.codeText =
        ui::Label(panel, "Code", "", {0, -470}, 34, kInk, {900, 330}).get_component<eng::Text>();
    screen.lineText =
        ui::Label(panel, "Line", "", {0, -728}, 27, kDanger, {940, 90}).get_component<eng::Text>();
    // Needs no check at the first page, since ShowPage clamps -1 to 0; the next button relies on
    // the same.
    screen.prevButton = &Button(panel, "PrevButton", "<", {-420, -835}, {120, 100}, kAccent, [s] {
        Click();
        s->ShowPage(s->page - 1);
    });
    screen.pageText =
        ui::Label(panel, "Page", "", {-300, -835}, 36, kInk, {120, 80}).get_component<eng::Text>();
    screen.nextButton = &Button(panel, "NextButton", ">", {-180, -835}, {120, 100}, kAccent, [s] {
        Click();
        s->ShowPage(s->page + 1);
    });
    screen.addButton =
        &Button(panel, "AddButton", "+", {60, -835}, {160, 100}, kChosen, [s] { s->ChooseFile(); });
    screen.closeButton =
        &Button(panel, "CloseButton", Tr("services.close"), {320, -835}, {280, 100}, kAccent, [s] {
            Click();
            s->Close();
        });
    BuildConfirm(canvas, screen);
    TakeBackKey(screen.belowBack,
                popupOnDelegate::Of("ShelfScreen.Close", &screen, &ShelfScreen::Close));
    screen.ShowPage(0);
    return screen;
}

// Null when no shelf is open, which TakeDroppedFiles uses to choose where a refusal is shown.
ShelfScreen* FindShelfScreen(eng::World& world) {
    return world.find_first<ShelfScreen>();
}

}  // namespace tessera
