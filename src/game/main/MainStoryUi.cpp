/*
 * Builds four parts of the main screen as trees of widgets: the story's last page, the two-step
 * tutorial, the row of option buttons and the rating prompt. Each builder adds its objects,
 * attaches the component that runs them, and fills that component's references, so later behaviour
 * happens in those components and in the click handlers. The panels are handed over inactive, and
 * whoever holds the returned reference decides when to show them. Chapters count from zero here
 * while the art folders count from one, so chapter 0 loads from "ch1".
 */
#include "game/main/MainStoryUi.h"

#include <sstream>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/ChapterTints.h"
#include "game/common/GameArt.h"
#include "game/common/SoundManager.h"
#include "game/common/SoundSwitches.h"
#include "game/common/StorySprites.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/main/MainOptionBtnSet.h"
#include "game/main/Page6Animation.h"
#include "game/main/RatePopUP.h"
#include "game/main/TutorialManager.h"

namespace tessera {

namespace {

using art::OptionIcon;
using art::StoryPicture;
using eng::Color;
using eng::Object;
using eng::Vec2;

Object& ImageObj(Object& parent, const std::string& name, Vec2 pos, Vec2 size,
                 eng::SpritePtr sprite, bool touchable = false) {
    return ui::Picture(parent, name, pos, size, std::move(sprite), eng::Color::white(), touchable);
}

// The child is named "Text" whatever its words are, and BuildTutorial finds the captions of its
// steps by that name.
Object& Caption(Object& parent, const std::string& text, Vec2 pos, float fontSize, Color colour,
                Vec2 size, bool bold) {
    Object& o = ui::Label(parent, "Text", text, pos, fontSize, colour, size);
    auto& t = *o.get_component<eng::Text>();
    t.bold = bold;
    return o;
}

// Takes its normal and pressed pictures from the chapter's art folder. No click handler is given
// to the button, so the caller or a component must add one.
Object& PillButton(eng::World& world, Object& parent, const std::string& name,
                   const std::string& caption, Vec2 pos, Vec2 size, int chapter) {
    const std::string dir = "ch" + std::to_string(chapter + 1);
    Object& b = ui::Button(parent, name, caption, pos, size, Color::white(), nullptr);
    b.get_component<eng::Image>()->sprite = LoadArtSprite(world, dir + "/buttonPill");
    auto& button = *b.get_component<eng::Button>();
    button.transition = eng::Button::Transition::SpriteSwap;
    button.pressed_sprite = LoadArtSprite(world, dir + "/buttonPill_pressed");
    if (Object* label = b.find("Caption")) {
        label->get_component<eng::Text>()->bold = true;
    }
    return b;
}

// A step of the tutorial: a dimmed screen twice the canvas, so that it covers the screen
// wherever its cut-out is moved, with a bobbing hand and a line of words.
Object& TutorialStep(Object& parent, const std::string& name, Vec2 centre, Vec2 hole,
                     const std::string& words, float wordsY) {
    // The cut-out is passed as half extents around the overlay's middle: a 316 by 262 hole becomes
    // 158 and 131, with a quarter of the shorter side, 65.5, as the last argument. Since the hole
    // sits in the middle, moving the overlay moves the hole.
    const Vec2 size{2 * eng::View::canvas_width, 2 * eng::View::canvas_height};
    Object& step = parent.add_child(name);
    step.set_anchored_position(centre);
    step.set_size(size);
    auto& dim = step.add_component<eng::Image>();
    dim.sprite = CutOutDimSprite(parent.world(), size, {0, 0}, {hole.x / 2, hole.y / 2},
                                 std::min(hole.x, hole.y) / 4);
    // The overlay starts fully transparent. Its image is handed to TutorialManager in
    // tutorialBgImgSet, and the step itself is switched off at the end of this function.
    dim.color = {1, 1, 1, 0};
    // The hand hangs below the hole's lower edge. For a hole 262 high it starts at y -171 and bobs
    // up to -141, a travel of 30 units that repeats without end.
    Object& hand = ImageObj(step, "Hand", {hole.x * 0.25f, -hole.y / 2 - 40}, {150, 150},
                            PointingHandSprite(parent.world()));
    // The pivot lies near the top of the picture, so the positions above and in the tween place
    // the hand's upper end, not its middle.
    hand.set_pivot({0.42f, 0.97f});
    eng::tween_anchor_pos_y(hand, -hole.y / 2 - 10, 0.6f)
        .set_ease(eng::Ease::InOutSine)
        .set_loops(-1, eng::LoopType::Yoyo);
    // The caption is a child of the overlay, so subtracting centre.x brings it back to the middle
    // of the canvas: an overlay at x 200 gets its words at x -200. The height is not corrected, so
    // wordsY counts from the middle of the hole.
    Caption(step, words, {-centre.x, wordsY}, 52, Color::white(), {960, 160}, true)
        .get_component<eng::Text>()
        ->outline = {0.2f, 0.1f, 0.2f, 0.85f};
    step.set_active(false);
    return step;
}

}  // namespace

// Returns the first line that is neither blank nor a "#" comment, and an empty string when the
// setting can't be loaded or holds no such line. Spaces are not trimmed, so a line that starts
// with a space before "#" would be returned as the address.
std::string StorePageSetting(eng::World& world) {
    const std::optional<std::string> text = world.resources().load_text("Settings/storePage");
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // Files with Windows line ends leave a carriage return on each line. It has to go before
        // the emptiness test, or a blank line would pass as the setting.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '#')
            return line;
    }
    return {};
}

// `planetPos` may be null or have no picture yet. Without an object the planet goes to the middle,
// and without a picture it is 620 by 620 with the chapter's own art. The position copied here is
// that of the moment of building; Page6Animation::start aligns the planet again by world position.
Page6Animation& BuildIntroPanel(eng::World& world, Object& canvas, Object* planetPos,
                                TutorialManager* tutorial, int chapter) {
    Object& panel = canvas.add_child("IntroPanel");
    panel.set_active(false);  // the main screen shows it when the story returns
    panel.set_size({1080, 1920});
    auto& group = panel.add_component<eng::CanvasGroup>();
    // The story is over by the time this screen is built: its pictures go, and this panel takes
    // the two it shows only while it shows.
    ReleaseStorySprites(world);
    // For images built with a null sprite: the component notes which story picture belongs there,
    // so that the big pictures are not held while the panel is hidden. It returns the object's
    // address so that the call can wrap the building of an image.
    const auto late = [](Object& o, StoryPicture picture) {
        auto& l = o.add_component<LateStoryPicture>();
        l.picture = picture;
        l.dropWhenHidden = true;
        return &o;
    };
    late(ImageObj(panel, "Night", {0, 0}, {1080, 1920}, nullptr, true), StoryPicture::StarrySky);
    const std::string dir = "ch" + std::to_string(chapter + 1);
    // The size is taken from the main screen's planet only together with its sprite, so that the
    // two planets match when this page fades away.
    const eng::Image* shown = planetPos ? planetPos->get_component<eng::Image>() : nullptr;
    const Vec2 planetSize = shown != nullptr && shown->sprite ? planetPos->size() : Vec2{620, 620};
    Object& planet = ImageObj(
        panel, "Planet", planetPos ? planetPos->anchored_position() : Vec2{}, planetSize,
        shown != nullptr && shown->sprite ? shown->sprite : LoadArtSprite(world, dir + "/planet"));
    // The three ships grow from 70 to 150 units wide and step down towards the planet. Shown one
    // after another by Page6Animation, they look like one ship coming nearer.
    Object& first = *late(ImageObj(panel, "FirstSpaceShip", {-330, 700}, {70, 95}, nullptr),
                          StoryPicture::Ship);
    first.set_local_rotation(-35);
    Object& second = *late(ImageObj(panel, "SecondSpaceShip", {-180, 560}, {110, 150}, nullptr),
                           StoryPicture::Ship);
    second.set_local_rotation(-30);
    Object& third = *late(ImageObj(panel, "ThirdSpaceShip", {-60, 470}, {150, 205}, nullptr),
                          StoryPicture::Ship);
    third.set_local_rotation(-20);
    Caption(panel, Tr("story.p6.arrive"), {0, -235}, 50, Color{1, 0.95f, 0.8f, 1}, {900, 200},
            true);
    // The ships are passed as images because the page fades them by colour. The third is also
    // passed as an object, since it is the one that flies.
    auto& page = panel.add_component<Page6Animation>();
    page.myGroup = &group;
    page.planetRect = &planet;
    page.planetPosRect = planetPos;
    page.firstSpaceShipImg = first.get_component<eng::Image>();
    page.secondSpaceShipImg = second.get_component<eng::Image>();
    page.thirdSpaceShipImg = third.get_component<eng::Image>();
    page.thirdSpaceShipRect = &third;
    page.tutorialManager = tutorial;
    return page;
}

// Step 1's words stand above its hole and step 2's below. With the 262 high hole of step 2 they
// are at y -131 - 260 = -391 from the overlay's middle, and travel with it.
TutorialManager& BuildTutorial(eng::World&, Object& canvas, Vec2 step1Centre, Vec2 step1Size,
                               Vec2 step2Size) {
    Object& root = canvas.add_child("TutorialManager");
    root.set_size({1080, 1920});
    auto& tutorial = root.add_component<TutorialManager>();
    Object& step1 = TutorialStep(root, "TutorialStep1", step1Centre, step1Size,
                                 Tr("tutorial.step1"), step1Size.y / 2 + 170);
    Object& step2 = TutorialStep(root, "TutorialStep2", {0, 0}, step2Size, Tr("tutorial.step2"),
                                 -step2Size.y / 2 - 260);
    // A stand-by target at the default position. The handler set in WireMainStory points
    // tutorial2StartPos at a stage button before step 2 starts, if the chapter has stages.
    Object& start2 = root.add_child("Tutorial2StartPos");
    // The three lists run in parallel: the same index means the same step's overlay, dimming image
    // and caption, so a new step must be added to each in the same place.
    tutorial.tutorialObjSet = {&step1, &step2};
    tutorial.tutorialBgImgSet = {step1.get_component<eng::Image>(),
                                 step2.get_component<eng::Image>()};
    tutorial.tutorial2StartPos = &start2;
    tutorial.captionSet = {step1.find("Text"), step2.find("Text")};
    root.set_active(false);
    return tutorial;
}

// `chapter` indexes the tint table without a check, so the caller must pass a valid chapter;
// WireMainStory limits it to 0 to 3. When `achievementButton` is given, `achievements` goes unused
// and that button keeps the handlers it already has.
MainOptionBtnSet& BuildMainOptionRow(eng::World& world, Object& row, int chapter,
                                     std::function<void()> replay,
                                     std::function<void()> achievements,
                                     Object* achievementButton) {
    const Color tint = ChapterTints::button[chapter];
    constexpr int size = 130;
    // Three buttons between the screen's own achievements button, or four of its own.
    const float step = 180;
    // With the screen's own button the three stand at -180, 0 and 180. Otherwise the four stand at
    // -270, -90, 90 and 270, centred on the row either way.
    const float first = achievementButton != nullptr ? -step : -1.5f * step;
    auto& set = row.add_component<MainOptionBtnSet>();
    const auto button = [&](const char* name, float x, eng::SpritePtr sprite) -> Object& {
        Object& b = ImageObj(row, name, {x, 0}, {size, size}, std::move(sprite), true);
        b.add_component<eng::Button>();
        return b;
    };
    Object& replayBtn = button("ReplayButton", first,
                               OptionButtonSprite(world, size, tint, OptionIcon::Replay, false));
    replayBtn.get_component<eng::Button>()->on_click.push_back(std::move(replay));
    // The two switches start without a picture and receive both an on and an off version, because
    // which one applies depends on the stored setting and not on this builder.
    Object& music = button("MusicOnOffBtn", first + step, nullptr);
    auto& musicSwitch = music.add_component<MusicOnOffBtn>();
    musicSwitch.myImg = music.get_component<eng::Image>();
    musicSwitch.onSpr = OptionButtonSprite(world, size, tint, OptionIcon::Music, false);
    musicSwitch.offSpr = OptionButtonSprite(world, size, tint, OptionIcon::Music, true);
    Object& sound = button("SoundOnOffBtn", first + 2 * step, nullptr);
    auto& soundSwitch = sound.add_component<SoundOnOffBtn>();
    soundSwitch.myImg = sound.get_component<eng::Image>();
    soundSwitch.onSpr = OptionButtonSprite(world, size, tint, OptionIcon::Sound, false);
    soundSwitch.offSpr = OptionButtonSprite(world, size, tint, OptionIcon::Sound, true);
    // The handlers keep references that are tested on each click, not bare pointers to the
    // components.
    const eng::Ref<MusicOnOffBtn> m(&musicSwitch);
    const eng::Ref<SoundOnOffBtn> s(&soundSwitch);
    const auto click = [] {
        if (SoundManager* sm = SoundManager::GetInstance())
            sm->btnClick();
    };
    music.get_component<eng::Button>()->on_click.push_back([m, click] {
        click();
        if (MusicOnOffBtn* b = m.get())
            b->BgmModeSetting(true);
    });
    // The switch is made before the click sound, the other way round from the music button, so
    // btnClick runs under the new effects setting.
    sound.get_component<eng::Button>()->on_click.push_back([s, click] {
        if (SoundOnOffBtn* b = s.get())
            b->SoundModeSetting(true);
        click();
    });
    // The parameter is reused for the new button, so that the set below gets an achievements
    // button in both cases.
    if (achievementButton == nullptr) {
        achievementButton =
            &button("AchievementButton", first + 3 * step,
                    OptionButtonSprite(world, size, tint, OptionIcon::Trophy, false));
        achievementButton->get_component<eng::Button>()->on_click.push_back(
            std::move(achievements));
    }
    set.replayBtn = &replayBtn;
    set.bgmSoundOnOffBtn = &music;
    set.eftSoundOnOffBtn = &sound;
    set.achivementBtn = achievementButton;
    return set;
}

Object& BuildRatePopup(eng::World& world, Object& canvas, int chapter,
                       const std::string& storePage) {
    Object& root = canvas.add_child("RatePopup");
    root.set_active(false);  // its activation is the prompt's entrance
    root.set_size({1080, 1920});
    auto& dim = root.add_component<eng::Image>();
    dim.color = {0.1f, 0.05f, 0.12f, 0.55f};
    dim.fills_screen = true;
    // The card's 820 by 860 with 20 more on each side makes the 860 by 900 of the object, so these
    // numbers must change together.
    Object& body = ImageObj(root, "Body", {0, 60}, {860, 900}, CardSprite(world, 820, 860, 20));
    ImageObj(body, "Stars", {0, 270}, {520, 150}, RatingStarsSprite(world));
    Caption(body, Tr("rate.title"), {0, 120}, 66, Color{0.85f, 0.35f, 0.47f, 1}, {740, 100}, true);
    Caption(body, Tr("rate.text"), {0, -30}, 44, Color{0.36f, 0.27f, 0.34f, 1}, {700, 200}, false);
    Object& rate =
        PillButton(world, body, "RateButton", Tr("rate.rate"), {0, -200}, {480, 140}, chapter);
    // The second button takes the next chapter's look to stand apart from the first: chapter 1
    // uses 2, while chapter 3 or a number out of range uses 0.
    Object& later = PillButton(world, body, "NextTimeButton", Tr("rate.later"), {0, -350},
                               {400, 110}, chapter >= 0 && chapter < 3 ? chapter + 1 : 0);
    // Neither button has a click handler yet. The prompt component gets both of them along with
    // the store address.
    auto& prompt = root.add_component<RatePopUP>();
    prompt.rateObj = &root;
    prompt.myTransform = &body;
    prompt.rateBtn = &rate;
    prompt.nextTimeBtn = &later;
    prompt.storePageUrl = storePage;
    return root;
}

}  // namespace tessera
