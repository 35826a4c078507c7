/*
 * Shows a timed slideshow in place of a rewarded video while the game's clock stands still.
 * OpenRewardVideo builds the canvas and wires the screen to its panels, bar, countdown and close
 * button. update then advances on unscaled time and calls onRewarded once when the full duration
 * has passed. Close restores the time scale and the back key, destroys the whole canvas and only
 * then calls onClosed, whether or not the reward was earned.
 */
#include "game/services/RewardVideoScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ServicesArt.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/services/ServicesUi.h"

using tessera::ServicesSprite;
using tessera::SpriteObj;

void RewardVideoScreen::on_enable() {
    // A second enable while time is held would save the 0 set here as the game's scale, and
    // closing would leave the game frozen.
    if (!holdsTime_) {
        holdsTime_ = true;
        gameTimeScale_ = world().time().time_scale;
        world().set_time_scale(0);
    }
}

void RewardVideoScreen::GiveTimeBack() {
    if (holdsTime_) {
        holdsTime_ = false;
        world().set_time_scale(gameTimeScale_);
    }
}

void RewardVideoScreen::start() {
    ShowPanel(0);
    if (onStarted) {
        onStarted();
    }
}

void RewardVideoScreen::ShowPanel(std::size_t index) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (eng::Object* p = panels[i].get()) {
            p->set_active(i == index);
        }
    }
}

void RewardVideoScreen::update() {
    if (closed_) {
        return;
    }
    // Unscaled: a paused game does not stop the video.
    elapsed = std::min(duration, elapsed + world().time().unscaled_delta);
    if (!panels.empty()) {
        const float each = duration / static_cast<float>(panels.size());
        // With 3 panels over 15 s each lasts 5 s, so 7 s shows panel 1. At exactly 15 s the
        // quotient is 3, which the clamp brings back to the last panel, 2.
        ShowPanel(std::min(panels.size() - 1, static_cast<std::size_t>(elapsed / each)));
    }
    if (progressBar) {
        // Grows from its left end.
        progressBar->set_size({900 * elapsed / duration, 24});
    }
    // elapsed is capped at duration, so it reaches it exactly. The flag is set before the call and
    // keeps later frames from rewarding again.
    if (!rewarded && elapsed >= duration) {
        rewarded = true;
        if (onRewarded) {
            onRewarded();
        }
    }
    if (eng::Text* t = countdownText.get()) {
        // Rounded up, so 4.2 s left reads as 5 and the count does not show 0 before the video is
        // done.
        const int left = static_cast<int>(std::ceil(duration - elapsed));
        t->text = rewarded ? Tr("services.video.done")
                           : Tr("services.video.countdown", {std::to_string(left)});
    }
}

void RewardVideoScreen::Close() {
    // Both the button and the back key lead here; a second call must not restore time or report
    // closing again.
    if (closed_) {
        return;
    }
    closed_ = true;
    GiveTimeBack();
    tessera::GiveBackKey(belowBack);
    // The screen goes before the outcome is told, so a payout plays over the scene.
    eng::Object* root = &object();
    // The component sits on a child of the canvas, beside the panels and the bar, so destroying
    // its own object alone would leave those on screen.
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    // Moved to a local first, because the member belongs to a component that goes with the root.
    auto closed = std::move(onClosed);
    root->destroy();
    if (closed) {
        closed();
    }
}

RewardVideoScreen& OpenRewardVideo(eng::World& world) {
    eng::Object& canvas =
        tessera::OverlayScreen(world, "RewardVideo", eng::Color::rgb8(0x1b, 0x15, 0x2b));
    auto& screen = canvas.add_child("RewardVideoScreen").add_component<RewardVideoScreen>();
    tessera::ui::Label(canvas, "Badge", Tr("services.video.ad"), {-360, 860}, 40,
                       eng::Color::rgb8(0xff, 0xd3, 0x4d), {300, 70});
    for (int i = 0; i < art::kVideoPanelCount; ++i) {
        eng::Object& panel = canvas.add_child("Tip" + std::to_string(i));
        panel.set_size({1000, 1400});
        SpriteObj(panel, "Picture", {0, 180}, {900, 900},
                  ServicesSprite(world, "services/videoPanel" + std::to_string(i), 600, 600,
                                 [i] { return art::DrawVideoPanel(i, 600, 600); }));
        // Indexed by panel number, so the three texts must cover every panel that kVideoPanelCount
        // asks for.
        const std::string tips[] = {Tr("services.video.tip0"), Tr("services.video.tip1"),
                                    Tr("services.video.tip2")};
        tessera::ui::Label(panel, "Tip", tips[i], {0, -420}, 56, eng::Color::white(), {940, 260});
        // Panels start hidden; the screen's start reveals the first one.
        panel.set_active(false);
        screen.panels.push_back(&panel);
    }
    eng::Object& bar =
        tessera::ui::Panel(canvas, "ProgressBack", {0, -700}, {900, 24}, eng::Color{1, 1, 1, 0.2f});
    eng::Object& fill = tessera::ui::Panel(bar, "Progress", {-450, 0}, {900, 24},
                                           eng::Color::rgb8(0xff, 0xd3, 0x4d));
    // A pivot at the left middle, placed at -450 in a bar 900 wide, pins the fill to the left edge
    // while update changes its width.
    fill.set_pivot({0, 0.5f});
    fill.set_size({0, 24});
    screen.progressBar = &fill;
    eng::Object& count =
        tessera::ui::Label(canvas, "Countdown", "", {0, -790}, 46, eng::Color::white(), {900, 80});
    screen.countdownText = count.get_component<eng::Text>();
    RewardVideoScreen* s = &screen;
    eng::Object& close = SpriteObj(canvas, "CloseButton", {430, 860}, {130, 130},
                                   ServicesSprite(world, "services/closeButton", 160, 160,
                                                  [] { return art::DrawCloseButton(160); }));
    close.get_component<eng::Image>()->raycast_target = true;
    close.add_component<eng::Button>().on_click.push_back([s] { s->Close(); });
    screen.closeButton = &close;
    // Paired with GiveBackKey in Close, which needs the same belowBack.
    tessera::TakeBackKey(screen.belowBack, popupOnDelegate::Of("RewardVideoScreen.Close", &screen,
                                                               &RewardVideoScreen::Close));
    return screen;
}
