// The builders of the game scene's options panel, pause popup and new-player hints, and the
// pictures they paint.
#include "game/play/GameOptionsUi.h"

#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/GameArt.h"
#include "game/common/StorySprites.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/play/EasyModeTutorial.h"
#include "game/play/GameLayout.h"
#include "game/play/GamePopups.h"
#include "game/play/NewPlayerHints.h"
#include "game/play/OptionManager.h"
#include "game/play/PausePopup.h"
#include "game/play/StageClear.h"
#include "game/play/StageHelp.h"

namespace tessera {

namespace {

using art::OptionIcon;
using eng::Color;
using eng::Object;
using eng::Vec2;

// The toggle sits in the top bar between the reset and home buttons; the switches fan out
// downwards from under it.
constexpr Vec2 kToggleCentre{232, GameLayout::coinCentre.y};
constexpr int kToggleSize = 110;
constexpr int kSwitchSize = 120;
// Offsets from the toggle's centre, 135 units apart. With switches 120 high this leaves gaps of 15
// between them, and 145 - 55 - 60 = 30 between the toggle and the first one. A change to either
// size has to be weighed against these numbers.
constexpr Vec2 kMusicOpen{0, -145}, kSoundOpen{0, -280}, kEasyOpen{0, -415};
const Color kEasyTint{1, 0.66f, 0.3f, 1};
const Color kHatch{0.45f, 0.42f, 0.5f, 1};

// Every picture of these parts, made by one function each, so that the builder and the work
// ahead ask for exactly the same ones.
eng::SpritePtr ToggleSprite(eng::World& world, int chapter, bool open) {
    return OptionButtonSprite(world, kToggleSize, GameLayout::buttonTint[chapter],
                              open ? OptionIcon::Close : OptionIcon::Gear, false);
}
eng::SpritePtr SwitchSprite(eng::World& world, int chapter, OptionIcon icon, bool off) {
    return OptionButtonSprite(world, kSwitchSize, GameLayout::buttonTint[chapter], icon, off);
}
// Where easy mode is not offered its switch looks unavailable, not merely off.
eng::SpritePtr EasySwitchSprite(eng::World& world, bool off, bool available) {
    // Availability is decided first, so the value of off has no effect on an unavailable switch.
    if (!available) {
        return UnavailableOptionButtonSprite(world, kSwitchSize, OptionIcon::EasyMode);
    }
    return OptionButtonSprite(world, kSwitchSize, kEasyTint, OptionIcon::EasyMode, off);
}
eng::SpritePtr PointerDimSprite(eng::World& world) {
    // The sheet is twice the 1080 x 1920 canvas each way, so it still covers the canvas when
    // centred on a switch well away from the middle. The cut-out follows the switch size: 120 *
    // 0.6 = 72.
    return CutOutDimSprite(world, {2160, 3840}, {0, 0}, {kSwitchSize * 0.6f, kSwitchSize * 0.6f},
                           kSwitchSize * 0.6f);
}
eng::SpritePtr PauseCardSprite(eng::World& world) {
    return CardSprite(world, 760, 960, 20);
}
eng::SpritePtr TipCardSprite(eng::World& world) {
    return CardSprite(world, 820, 780, 20);
}

Object& ImageObj(Object& parent, const std::string& name, Vec2 pos, Vec2 size,
                 eng::SpritePtr sprite, bool touchable = false) {
    return ui::Picture(parent, name, pos, size, std::move(sprite), eng::Color::white(), touchable);
}

Object& SwitchButton(Object& parent, const std::string& name, Vec2 open,
                     std::function<void()> onClick) {
    // Made without a sprite, since the picture depends on the switch's state; BuildOptionsUi hands
    // the on and off pictures to OptionManager. It must be touchable for the button to receive
    // clicks.
    Object& b = ImageObj(parent, name, open, {kSwitchSize, kSwitchSize}, nullptr, true);
    b.add_component<eng::Button>().on_click.push_back(std::move(onClick));
    return b;
}

Object& Caption(Object& parent, const std::string& text, Vec2 pos, float fontSize, Color colour,
                Vec2 size, bool bold = false) {
    Object& o = ui::Label(parent, "Text", text, pos, fontSize, colour, size);
    o.get_component<eng::Text>()->bold = bold;
    return o;
}

// A pill button of the art kit with a caption.
Object& PillButton(eng::World& world, Object& parent, const std::string& name,
                   const std::string& caption, Vec2 pos, int chapter,
                   std::function<void()> onClick) {
    // Chapters count from 0 but the art folders from 1: chapter 0 loads ch1/buttonPill, chapter 3
    // loads ch4/buttonPill.
    const std::string dir = "ch" + std::to_string(chapter + 1);
    Object& b =
        ui::Button(parent, name, caption, pos, {460, 130}, Color::white(), std::move(onClick));
    b.get_component<eng::Image>()->sprite = LoadArtSprite(world, dir + "/buttonPill");
    auto& button = *b.get_component<eng::Button>();
    // The pressed look is a second picture, so both sprites have to come from the same chapter
    // folder.
    button.transition = eng::Button::Transition::SpriteSwap;
    button.pressed_sprite = LoadArtSprite(world, dir + "/buttonPill_pressed");
    // The caption is looked up by the child name "Caption"; if there is no such child the button
    // keeps working and only the restyling is skipped.
    if (Object* label = b.find("Caption")) {
        auto* text = label->get_component<eng::Text>();
        text->bold = true;
        text->font_size = 50;
    }
    return b;
}

void BuildEasyModePointer(Object& canvas, OptionManager& options, Object& target) {
    // The easy switch's open place in canvas units: (232 + 0, 860 - 415) = (232, 445). It has to
    // match the place of the target object, which is built from the same kEasyOpen offset.
    const Vec2 at = kToggleCentre + kEasyOpen;
    Object& pointer = canvas.add_child("EasyModePointer");
    pointer.set_active(false);  // shown by the introduction
    pointer.set_size({2160, 3840});
    auto& dim = pointer.add_component<eng::Image>();
    dim.sprite = PointerDimSprite(canvas.world());
    // Starts fully transparent; the image is handed to the tutorial as myImg, so its visibility is
    // the tutorial's to raise.
    dim.color = {1, 1, 1, 0};
    auto& dismiss = pointer.add_component<eng::Button>();
    // The whole dim is the button, and a press must not tint or swap it. A click hides the
    // pointer.
    dismiss.transition = eng::Button::Transition::None;
    const eng::Ref<Object> self(&pointer);
    dismiss.on_click.push_back([self] {
        if (self)
            self->set_active(false);
    });
    ImageObj(pointer, "Hand", {-10, -150}, {150, 150}, PointingHandSprite(canvas.world()));
    // The words stay on screen wherever the switch is: centred on the canvas.
    Caption(pointer, Tr("options.easy.intro"), {-at.x, -330}, 46, Color::white(), {900, 200}, true)
        .get_component<eng::Text>()
        ->outline = {0.2f, 0.1f, 0.2f, 0.8f};
    auto& tutorial = pointer.add_component<EasyModeTutorial>();
    tutorial.myRect = &pointer;
    tutorial.myImg = &dim;
    tutorial.targetRect = &target;
    // The callback keeps a checked reference instead of a plain pointer, so a call after the panel
    // is gone does nothing.
    const eng::Ref<OptionManager> o(&options);
    tutorial.optionManager = [o] {
        if (OptionManager* m = o.get())
            m->MenuOptionOff();
    };
    options.EasyModeTutorialObj = &pointer;
}

}  // namespace

void BuildOptionsUi(eng::World& world, Object& canvas, GamePopups& popups, const StageHelp& help,
                    int chapter) {
    Object& panel = canvas.add_child("OptionPanel");
    panel.set_anchored_position(kToggleCentre);
    auto& options = panel.add_component<OptionManager>();
    popups.optionManager = &options;
    const eng::Ref<OptionManager> o(&options);
    // Turns an OptionManager setting method into a click handler: it plays the click sound, then
    // calls the method with true. The method is captured by value, so one helper serves all three
    // switches, and the reference is checked on each click.
    const auto call = [o](void (OptionManager::*method)(bool)) {
        return [o, method] {
            if (OptionManager* m = o.get()) {
                m->BtnClickSoundPlay();
                (m->*method)(true);
            }
        };
    };
    Object& music =
        SwitchButton(panel, "MusicSwitch", kMusicOpen, call(&OptionManager::BgmModeSetting));
    Object& sound =
        SwitchButton(panel, "SoundSwitch", kSoundOpen, call(&OptionManager::SoundModeSetting));
    Object& easy =
        SwitchButton(panel, "EasyModeSwitch", kEasyOpen, call(&OptionManager::EasyModeSetting));
    // A bare marker at the open place of the easy switch. The pointer gets this as its targetRect
    // rather than the switch, so its aim does not depend on where the switch itself is at that
    // moment.
    Object& target = panel.add_child("EasyModeSwitchTarget");
    target.set_anchored_position(kEasyOpen);
    Object& toggle =
        ImageObj(panel, "OptionToggle", {0, 0}, {kToggleSize, kToggleSize}, nullptr, true);
    toggle.add_component<eng::Button>().on_click.push_back([o] {
        if (OptionManager* m = o.get()) {
            m->BtnClickSoundPlay();
            m->OptionOnOff();
        }
    });

    options.bgmBtnRect = &music;
    options.soundBtnRect = &sound;
    options.easyModeBtnRect = &easy;
    options.bgmOptionImage = music.get_component<eng::Image>();
    options.soundOptionImage = sound.get_component<eng::Image>();
    options.easyModeOptionImage = easy.get_component<eng::Image>();
    options.optionOnOffImage = toggle.get_component<eng::Image>();
    options.optionOffSprite = ToggleSprite(world, chapter, false);
    options.optionOnSprite = ToggleSprite(world, chapter, true);
    // The panel begins with the toggle's gear picture. The three switches still have no picture at
    // this point; their images and sprites are only handed over here.
    options.optionOnOffImage->sprite = options.optionOffSprite;
    options.bgmOnSprite = SwitchSprite(world, chapter, OptionIcon::Music, false);
    options.bgmOffSprite = SwitchSprite(world, chapter, OptionIcon::Music, true);
    options.soundOnSprite = SwitchSprite(world, chapter, OptionIcon::Sound, false);
    options.soundOffSprite = SwitchSprite(world, chapter, OptionIcon::Sound, true);
    // The arguments are off, then available. The three calls give the on, off and unavailable
    // pictures; in the last one the first argument makes no difference.
    options.easyModeOnSprite = EasySwitchSprite(world, false, true);
    options.easyModeOffSprite = EasySwitchSprite(world, true, true);
    options.easyModeDisableSprite = EasySwitchSprite(world, true, false);
    options.tipPanel = help.tipPanelObj;
    // Needs both the OptionManager and the target made above. It adds the pointer to the canvas,
    // not the panel, as the panel's next sibling.
    BuildEasyModePointer(canvas, options, target);
}

void BuildGamePopups(eng::World& world, Object& canvas, GamePopups& popups, Object* goalLayer,
                     StageClear& clear, int chapter) {
    // The chapter indexes the four-entry colour tables directly here and in the calls below, so
    // callers must pass 0 to 3.
    const Color ink = GameLayout::ink[chapter];
    const Color cardInk{0.36f, 0.27f, 0.34f, 1};
    // --- pause ----------------------------------------------------------------------------
    Object& pause = canvas.add_child("PausePopup");
    pause.set_active(false);  // its activation is the popup's entrance
    pause.set_size({1080, 1920});
    auto& pauseDim = pause.add_component<eng::Image>();
    pauseDim.color = {0.1f, 0.05f, 0.12f, 0.55f};
    pauseDim.fills_screen = true;  // over the side bars of a wide screen too
    Object& body = ImageObj(pause, "Body", {0, 40}, {800, 1000}, PauseCardSprite(world));
    Caption(body, Tr("pause.title"), {0, 370}, 76, Color{0.85f, 0.35f, 0.47f, 1}, {700, 110}, true);
    ImageObj(body, "NappingCat", {0, 170}, {260, 260}, NappingCatSprite(world));
    auto& popup = pause.add_component<PausePopup>();
    // The popup component sits on the full-screen object, while popupObj is only the card in its
    // middle, which holds the title, the cat and the three buttons.
    popup.popupObj = &body;
    const eng::Ref<PausePopup> p(&popup);
    const eng::Ref<StageClear> g(&clear);
    // Resume goes to the popup itself, whereas the two buttons that leave the stage go to
    // StageClear. Both are held as checked references, so a click after either is gone does
    // nothing.
    PillButton(world, body, "PauseResumeButton", Tr("pause.resume"), {0, -40}, chapter, [p] {
        if (PausePopup* pp = p.get())
            pp->ExitPopup();
    });
    PillButton(world, body, "PauseListButton", Tr("pause.list"), {0, -200}, chapter, [g] {
        if (StageClear* m = g.get())
            m->GoListEvent();
    });
    PillButton(world, body, "PauseHomeButton", Tr("pause.home"), {0, -360}, chapter, [g] {
        if (StageClear* m = g.get())
            m->GoHomeEvent();
    });
    popups.pausePopupObj = &pause;

    // --- new-player hints -------------------------------------------------------------------
    Object& hintsObj = canvas.add_child("NewPlayerHints");
    auto& hints = hintsObj.add_component<NewPlayerHints>();
    Object& hand = ImageObj(canvas, "FirstDragHand", {0, 0}, {150, 150}, PointingHandSprite(world));
    // Moves the picture's reference point from its middle to near one edge: 0.42 * 150 = 63 and
    // 0.97 * 150 = 145.5 units from its corner. Positions given to the hand refer to that point,
    // so a new picture needs this pair measured again.
    hand.set_pivot({0.42f, 0.97f});
    hand.set_active(false);
    // Under the pause popup, which may open while the hand still shows the first drag.
    hand.set_sibling_index(pause.sibling_index());
    hints.handObj = &hand;
    // Without a goal layer the hints are built all the same, but goalMark is left unset.
    if (goalLayer != nullptr) {
        hints.goalMark = &goalLayer->add_child("FirstDragGoal");
    }
    Object& tip = canvas.add_child("NewPlayerTip");
    tip.set_active(false);
    tip.set_size({1080, 1920});
    auto& tipDim = tip.add_component<eng::Image>();
    tipDim.color = {0, 0, 0, 0.55f};
    tipDim.fills_screen = true;
    Object& card = ImageObj(tip, "Card", {0, 60}, {860, 820}, TipCardSprite(world));
    // Title, text and picture are created empty because one card serves more than one tip.
    // NewPlayerHints receives their components below, along with the turning and empty-cell
    // pictures to show in it.
    Object& title =
        Caption(card, "", {0, 300}, 64, Color{0.85f, 0.35f, 0.47f, 1}, {740, 100}, true);
    Object& picture = ImageObj(card, "Picture", {0, 90}, {240, 240}, nullptr);
    Object& text = Caption(card, "", {0, -160}, 44, cardInk, {720, 260});
    Caption(card, Tr("tips.tap"), {0, -330}, 34, ink, {720, 60});
    hints.tipObj = &tip;
    hints.tipCard = &card;
    hints.tipTitle = title.get_component<eng::Text>();
    hints.tipText = text.get_component<eng::Text>();
    hints.tipPicture = picture.get_component<eng::Image>();
    // Both tip pictures are made now and kept by the hints, since either may be wanted on the same
    // card. Their tints are the ones the paint steps use, so a change here has to be made there
    // too.
    hints.turnPicture = TurnTipSprite(world, GameLayout::buttonTint[chapter]);
    hints.emptyPicture = EmptyCellTipSprite(world, GameLayout::cellTint[chapter], kHatch);
}

// Returns 13 steps that call the same picture functions as the builders, with the same arguments,
// and drop the returned sprites. Nothing is painted until a step is run, so the caller can spread
// the work out. A picture added to a builder needs a step here as well, or it will not be prepared
// ahead.
std::vector<std::function<void()>> OptionsUiPaintSteps(eng::World& world, int chapter) {
    // Any chapter outside 0 to 3 falls back to 0, as the steps index four-entry tables: -1 and 4
    // both paint chapter 0.
    const int c = chapter >= 0 && chapter < 4 ? chapter : 0;
    // The steps hold this pointer, so the world must outlive the returned list.
    eng::World* w = &world;
    std::vector<std::function<void()>> steps;
    for (const bool open : {false, true}) {
        // The loop variable is captured by value, because the step runs after the loop has ended.
        steps.push_back([w, c, open] { ToggleSprite(*w, c, open); });
    }
    for (const OptionIcon icon : {OptionIcon::Music, OptionIcon::Sound}) {
        for (const bool off : {false, true}) {
            steps.push_back([w, c, icon, off] { SwitchSprite(*w, c, icon, off); });
        }
    }
    // All three easy-switch pictures share one step. They use a fixed tint or none, so the chapter
    // is not captured.
    steps.push_back([w] {
        EasySwitchSprite(*w, false, true);
        EasySwitchSprite(*w, true, true);
        EasySwitchSprite(*w, true, false);
    });
    steps.push_back([w] { PointerDimSprite(*w); });
    steps.push_back([w] { PointingHandSprite(*w); });
    steps.push_back([w] { PauseCardSprite(*w); });
    steps.push_back([w] { NappingCatSprite(*w); });
    steps.push_back([w] { TipCardSprite(*w); });
    steps.push_back([w, c] {
        TurnTipSprite(*w, GameLayout::buttonTint[c]);
        EmptyCellTipSprite(*w, GameLayout::cellTint[c], kHatch);
    });
    return steps;
}

}  // namespace tessera
