/*
 * Draws a table of keys and controller buttons over the current screen, and opens and closes it.
 * update opens it on the Help control; late_update closes it on a later frame, after the frame's
 * other work has seen the overlay still up. Show builds the overlay anew, while Hide only switches
 * it off, so a closed overlay stays in the world until the next Show replaces it.
 */
#include "game/common/KeysHelp.h"

#include <string>

#include "art/UiArt.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "game/common/Controls.h"
#include "game/common/GameArt.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"

namespace {

// A row of the table: what it does, its keys, the controller's buttons.
struct Row {
    // A text key, looked up through Tr when the table is built; the two columns after it are shown
    // as written in every language.
    const char* text;
    const char* keys;
    const char* pad;
};

constexpr Row kRows[] = {
    {"keys.choose", "Tab / Shift+Tab", "LB / RB"},
    {"keys.move", "\u2190 \u2191 \u2192 \u2193", "D-pad"},
    {"keys.turn", "R / Shift+R", "X / Y"},
    {"keys.land", "Enter, Space", "A"},
    {"keys.home", "Backspace, Delete", "B"},
    {"keys.undo", "Ctrl+Z / Ctrl+Shift+Z", ""},
    {"keys.buttons", "\u2190 \u2191 \u2192 \u2193, Enter", "D-pad, A"},
    {"keys.pages", "\u2190 \u2192, PgUp / PgDn", "D-pad"},
    {"keys.back", "Escape", "B, Start"},
};

const eng::Color kInk{0.3f, 0.22f, 0.32f, 1};
const eng::Color kKeyInk{0.62f, 0.22f, 0.42f, 1};

// A cell of the table, its text from its left edge at `left`.
void Cell(eng::Object& parent, const std::string& text, float left, float y, float width,
          eng::Color color, eng::Text::Align align, bool bold = false) {
    // Label is placed by its centre, hence the half width: left -470 with width 400 puts the
    // centre at -270 and the right edge at -70, just short of the keys column at -60.
    eng::Object& o =
        tessera::ui::Label(parent, "Text", text, {left + width / 2, y}, 32, color, {width, 70});
    auto& t = *o.get_component<eng::Text>();
    t.align = align;
    t.bold = bold;
}

}  // namespace

void KeysHelp::Build() {
    eng::Object& canvas = object().add_child("HelpCanvas");
    canvas.set_size({eng::View::canvas_width, eng::View::canvas_height});
    canvas.set_local_scale(eng::View::world_per_ui);
    eng::Object& root = canvas.add_child("KeysHelp");
    root.set_size({1080, 1920});
    auto& dim = root.add_component<eng::Image>();
    dim.color = {0, 0, 0, 0.6f};
    dim.fills_screen = true;
    const float rowHeight = 78;
    // The card grows with the table: nine rows give 260 + 9 * 78 = 962. The rows then run from y
    // 301 down to -323, between the title at 401 and the closing line at -421.
    const float height = 260 + rowHeight * static_cast<float>(std::size(kRows));
    eng::Object& card =
        tessera::ui::Panel(root, "Card", {0, 0}, {1040, height}, eng::Color::white());
    auto& cardImg = *card.get_component<eng::Image>();
    cardImg.kind = eng::Image::Kind::Sliced;
    cardImg.sprite = world().resources().painted("keys help card", [] {
        // The sprite comes back read-only, so the cast is needed to set the borders, which keep
        // the card's corners unstretched when it is sliced.
        auto sprite = std::const_pointer_cast<eng::Sprite>(
            tessera::ArtImageSprite(art::RenderPanel(art::Chapter::Candy), 1, "keys help card"));
        sprite->border_left = sprite->border_right = sprite->border_top = sprite->border_bottom =
            art::kPanelBorder;
        return eng::SpritePtr(sprite);
    });
    tessera::ui::Label(card, "Title", Tr("keys.title"), {0, height / 2 - 80}, 56, kInk, {900, 90})
        .get_component<eng::Text>()
        ->bold = true;
    float y = height / 2 - 180;
    for (const Row& row : kRows) {
        Cell(card, Tr(row.text), -470, y, 400, kInk, eng::Text::Align::Left);
        Cell(card, row.keys, -60, y, 370, kKeyInk, eng::Text::Align::Left, true);
        Cell(card, row.pad, 318, y, 160, kKeyInk, eng::Text::Align::Left, true);
        y -= rowHeight;
    }
    tessera::ui::Label(card, "Close", Tr("keys.close"), {0, -height / 2 + 60}, 30,
                       {0.55f, 0.5f, 0.55f, 1}, {900, 60});
    // The root, not the canvas: Hide switches off the root alone, and Show reaches the canvas as
    // its parent to destroy both.
    overlay = &root;
}

void KeysHelp::Show() {
    if (overlay) {
        // Built again: the language may have changed since.
        overlay->parent()->destroy_immediate();
        overlay.reset();
    }
    Build();
    shownFrame_ = static_cast<long>(world().time().frame);
}

void KeysHelp::Hide() {
    if (overlay) {
        overlay->set_active(false);
    }
}

void KeysHelp::update() {
    if (!Shown() && tessera::Pressed(world().events(), tessera::Control::Help)) {
        Show();
    }
}

void KeysHelp::late_update() {
    // After the frame's other work: the overlay kept the key that closes it from the screen
    // below (it lies over every button and the tray).
    const eng::EventSystem& ev = world().events();
    if (!Shown()) {
        return;
    }
    // The press that opened the overlay in update still counts as pressed in the same frame's
    // late_update and would close it at once.
    if (static_cast<long>(world().time().frame) == shownFrame_) {
        return;
    }
    // Any key, any button or a press closes it, and does nothing else.
    const bool any = ev.primary_down_this_frame() || ev.key_down_this_frame(eng::Key::Back) ||
                     tessera::Pressed(ev, tessera::Control::Help);
    bool other = false;
    for (const tessera::Control c :
         {tessera::Control::Next, tessera::Control::Previous, tessera::Control::Left,
          tessera::Control::Right, tessera::Control::Up, tessera::Control::Down,
          tessera::Control::Confirm, tessera::Control::SendHome, tessera::Control::TurnClockwise,
          tessera::Control::TurnBack, tessera::Control::Undo, tessera::Control::Redo,
          tessera::Control::PageUp, tessera::Control::PageDown}) {
        other = other || tessera::Pressed(ev, c);
    }
    if (any || other) {
        Hide();
    }
}
