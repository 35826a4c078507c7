/*
 * Keeps one card and reuses it for each notice. The first Show builds a canvas that outlives scene
 * changes and puts the Notice component on it; later calls find that component, swap the text and
 * restart the countdown. When the time runs out or the card is tapped, Hide only deactivates the
 * card, so the next Show can bring it back.
 */
#include "game/common/Notice.h"

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "engine/World.h"

namespace {

constexpr eng::Vec2 kCardSize{960, 210};
constexpr float kBorder = 6;
constexpr float kCardY = -790;   // at the bottom, below the tray's blocks and clear of the top bar
constexpr float kFontSize = 40;  // three lines of it fit the card

eng::Object& BuildCard(eng::Object& canvas, Notice& notice) {
    eng::Object& card = canvas.add_child("Notice");
    card.set_anchored_position({0, kCardY});
    card.set_size({kCardSize.x + 2 * kBorder, kCardSize.y + 2 * kBorder});
    // The card itself is the border: at 972 x 222 it shows 6 units on each side of the 960 x 210
    // face drawn over it.
    card.add_component<eng::Image>().color = eng::Color::rgb8(0xff, 0xe2, 0x8a);
    Notice* n = &notice;
    card.add_component<eng::Button>().on_click.push_back([n] { n->Hide(); });
    eng::Object& face = card.add_child("Face");
    face.set_size(kCardSize);
    face.add_component<eng::Image>().color = eng::Color::rgb8(0x1c, 0x16, 0x2b);
    // Show finds this child by its name to change the text, so the two names must match.
    eng::Object& label = card.add_child("Text");
    label.set_size({kCardSize.x - 60, kCardSize.y - 24});
    auto& text = label.add_component<eng::Text>();
    text.font_size = kFontSize;
    // Markup signs in a message or a name are shown as they are, not taken for formatting.
    text.rich = false;
    text.color = eng::Color::rgb8(0xff, 0xe2, 0x8a);
    return card;
}

}  // namespace

Notice* Notice::Find(eng::World& world) {
    return world.find_first<Notice>();
}

Notice& Notice::Show(eng::World& world, const std::string& text, float seconds) {
    Notice* notice = Find(world);
    if (notice == nullptr) {
        eng::Object& canvas = eng::make_canvas(world, "NoticeCanvas");
        world.dont_destroy_on_load(canvas);
        notice = &canvas.add_component<Notice>();
        notice->panel = &BuildCard(canvas, *notice);
    }
    notice->text = text;
    notice->secondsLeft = seconds;
    if (eng::Object* card = notice->panel.get()) {
        card->find("Text")->get_component<eng::Text>()->text = text;
        card->set_active(true);
    }
    return *notice;
}

bool Notice::Showing() const {
    const eng::Object* card = panel.get();
    return card != nullptr && card->active_self();
}

void Notice::Hide() {
    secondsLeft = 0;
    if (eng::Object* card = panel.get()) {
        card->set_active(false);
    }
}

void Notice::update() {
    if (!Showing()) {
        return;
    }
    // Real time: a paused game still takes the notice away.
    secondsLeft -= world().time().unscaled_delta;
    if (secondsLeft <= 0) {
        Hide();
    }
}
