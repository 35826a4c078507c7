/*
 * Shows a short text card over the game for a set time. The first Show builds a canvas that
 * survives scene loads, with the Notice on it and the card beneath; later calls find that Notice
 * and replace its text and time. update() counts the time down and Hide() switches off the card
 * alone, so the component on the canvas can show it again.
 */
#include "core/Notice.h"

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "engine/World.h"

namespace {

constexpr eng::Vec2 kCardSize{940, 190};
constexpr float kCardY = 760;  // above the middle, clear of the tray and the bottom buttons
constexpr float kFontSize = 44;

eng::Object& BuildCard(eng::Object& canvas, Notice& notice) {
    eng::Object& card = canvas.add_child("Notice");
    card.set_anchored_position({0, kCardY});
    card.set_size(kCardSize);
    card.add_component<eng::Image>().color = eng::Color{0.1f, 0.08f, 0.16f, 0.92f};
    Notice* n = &notice;
    card.add_component<eng::Button>().on_click.push_back([n] { n->Hide(); });
    eng::Object& label = card.add_child("Text");
    label.set_size({kCardSize.x - 60, kCardSize.y - 30});
    auto& text = label.add_component<eng::Text>();
    text.font_size = kFontSize;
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
    // Restarts the countdown instead of adding to it: a Show of 3 seconds with 2 still left lasts
    // 3, not 5.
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
    // A time of zero or less ends at the next update that finds the card showing.
    if (secondsLeft <= 0) {
        Hide();
    }
}
