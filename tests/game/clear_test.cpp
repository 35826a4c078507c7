// The end of a stage played through the headless game: what a clear records, the clear popup,
// the picture sweep and the next, list and home ways on; and the sound manager's music rules.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/Offscreen.h"
#include "game/GameHarness.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SoundSwitches.h"
#include "game/common/SpriteData.h"
#include "game/play/GameManager.h"
#include "logic/BoardGeometry.h"
#include "logic/PrefKeys.h"
#include "support/StagePlayer.h"

namespace {

using Json = eng::Driver::Json;
using tessera::stagecheck::Entry;
using tessera::stagecheck::PlayStage;
using tessera::testing::GameHarness;

// Sends a tap to the centre of the named object's rectangle, given as left, top, width and height.
// A name that matches no object or several fails here, but the assertion leaves only this helper:
// the calling test carries on without the tap.
void Tap(GameHarness& h, const std::string& name) {
    const Json found = h.run("find " + name)["objects"];
    ASSERT_EQ(found.size(), 1u) << name;
    const Json r = found[0]["rect"];
    const float x = r[0].get<float>() + r[2].get<float>() / 2;
    const float y = r[1].get<float>() + r[3].get<float>() / 2;
    h.run("tap " + std::to_string(x) + " " + std::to_string(y));
}

// Returns a copy, so a result kept by a test is a snapshot that later writes to the preferences
// cannot change.
std::map<std::string, int> Prefs(GameHarness& h) {
    return h.world.prefs().all();
}

// Sounds the effects player started since the last look.
std::vector<std::string> Effects(GameHarness& h) {
    return h.dump("sound")["effects"].get<std::vector<std::string>>();
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(ClearSequence, SolvedStageIsRecordedShownAndNextLoadsTheFollowingStageInPlace) {
    GameHarness h;
    h.run("stage 1001");
    h.run("wait 1.5");
    // The result is dropped on purpose: this look uses up the sounds of entering the stage, so the
    // next one reports what played from the solving moves on.
    Effects(h);
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");

    // Recorded at once, before any of the show.
    EXPECT_EQ(h.world.prefs().get("1001"), 1);
    EXPECT_EQ(h.world.prefs().get("Ch1NormalScrollPos"), 0);
    // Presence is checked apart from the value, because it is the key being there that shows a
    // page was written, even when that page is 0.
    EXPECT_TRUE(h.world.prefs().has("Ch1NormalScrollPos"));
    EXPECT_TRUE(DataBase::GetInstance()->stageClr);
    Json clear = h.dump("game")["clear"];
    // The popup is already up at the solving move while its buttons are still held back; the wait
    // below lets the show run until they appear.
    EXPECT_TRUE(clear["popupShown"]);
    EXPECT_FALSE(clear["buttonsShown"]);

    h.run("wait 6");
    clear = h.dump("game")["clear"];
    EXPECT_EQ(clear["caption"], "Kite");
    EXPECT_TRUE(clear["buttonsShown"]);
    // One look covers the whole show, and it empties the list, so both sounds are searched for in
    // the same saved result.
    const auto sounds = Effects(h);
    EXPECT_TRUE(Has(sounds, "game_GlassDistroy"));
    EXPECT_TRUE(Has(sounds, "game_Clear"));

    Tap(h, "ClearNextButton");
    h.run("wait 1.5");
    const Json g = h.dump("game");
    // Next stays in the Game scene and swaps the stage inside it, so what follows checks that
    // nothing of the solved board is left: popup gone, new blocks all back in the tray, touch open
    // again.
    EXPECT_EQ(h.run("scene")["scene"], "Game");
    EXPECT_EQ(g["curMapCode"], "1002");
    EXPECT_FALSE(g["clear"]["popupShown"]);
    EXPECT_EQ(g["gameTileSet"].size(), 4u);
    for (const Json& b : g["gameTileSet"]) {
        EXPECT_TRUE(b["inTray"]);
    }
    EXPECT_FALSE(g["noTouchPanelObj"]);
    // The middle field is the zone, which is 0 for a normal picture; the big-map tests below
    // expect 3 and 4 there.
    EXPECT_EQ(DataBase::GetInstance()->stageChoice, (StageRef{"1002", 0, 0}));
    EXPECT_FALSE(DataBase::GetInstance()->stageClr);
    EXPECT_TRUE(Has(Effects(h), "eft_Btn_Click"));
}

// Freezes the sweep part way and compares tile colours with the picture's. After 2.1 s the sweep
// has run for 1.1 s: column 0 finished at 1.0 s, column 1 finishes at 1.2 s, and the last column
// of the picture later still.
TEST(ClearSequence, PictureSweepsIntoItsColoursColumnByColumn) {
    GameHarness h;
    h.run("stage 1001");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
    // The sweep starts 1 s after the solving move; column c takes 1 s from 0.2 s × c.
    h.run("wait 2.1");
    const GameManager& gm = *GameManager::GetInstance();
    // The layout is worked out again from the game's own picture size and tile limit, so that a
    // board cell can be traced back to the picture pixel it shows.
    const tessera::BoardLayout layout = tessera::MakeBoardLayout(gm.imgSize, gm.maxTileNum);
    const eng::SpritePtr clearSprite = SpriteData::GetInstance()->ClearTileSprite;
    int doneLeft = 0, pendingRight = 0;
    for (int r = 0; r < gm.tileInfoSet.rows; ++r) {
        for (int c = 0; c < gm.tileInfoSet.cols; ++c) {
            const auto pixel = tessera::CellToPicture(layout, {c, r});
            // Cells that are not part of the answer, and cells that map to no picture pixel, have
            // no target colour to compare.
            if (gm.tileInfoSet.isAnswer[gm.tileInfoSet.Index(c, r)] == 0 || !pixel) {
                continue;
            }
            // The tile grid takes row then column, while Index and the cell given to CellToPicture
            // take column then row. Swapping them would compare a tile with another cell's colour.
            const auto* img = gm.tileObjSet.at(r, c)->get_component<eng::Image>();
            EXPECT_EQ(img->sprite, clearSprite) << c << "," << r;
            const eng::Color want = gm.ColorAt(pixel->px, pixel->py);
            const eng::Color is = img->color;
            // The three channel differences are added up, so rounding left by the fade still
            // counts as done; alpha is not compared.
            const bool done =
                std::abs(is.r - want.r) + std::abs(is.g - want.g) + std::abs(is.b - want.b) < 1e-3f;
            if (pixel->px == 0) {
                EXPECT_TRUE(done) << "left column " << c << "," << r;
                ++doneLeft;
            }
            // Unfinished tiles on the right are counted instead of each being required, since a
            // tile whose target is close to its starting colour can look done early.
            if (pixel->px == gm.width - 1 && !done) {
                ++pendingRight;
            }
        }
    }
    // Guards against an empty pass: without a tile found in the left column, the checks inside the
    // loop would have proved nothing.
    EXPECT_GT(doneLeft, 0);
    EXPECT_GT(pendingRight, 0);
}

TEST(ClearSequence, ReplayOfAClearedStageWritesNothingNew) {
    GameHarness h;
    h.run("stage 1001");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
    h.run("wait 1");
    DataBase::GetInstance()->stageClr = false;  // as the stage list leaves it
    // Taken after the first clear and before the replay, so comparing the whole map catches a
    // changed value as well as a new or missing key.
    const auto before = Prefs(h);

    h.run("stage 1001");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
    h.run("wait 1");
    EXPECT_TRUE(h.dump("game")["clear"]["popupShown"]);
    EXPECT_EQ(Prefs(h), before);
    // The flag was lowered before the replay and must stay down: solving an already recorded stage
    // does not count as a new clear.
    EXPECT_FALSE(DataBase::GetInstance()->stageClr);
}

// The chapter in the stage command counts from 0 and the one in the key from 1, so chapter 2
// writes the Ch3 key.
TEST(ClearSequence, ListPageIsStoredForTheChapterBeingPlayed) {
    const struct {
        int chapter;
        const char* key;
    } cases[] = {{0, "Ch1NormalScrollPos"}, {2, "Ch3NormalScrollPos"}};
    for (const auto& c : cases) {
        GameHarness h;
        h.run("stage 1002 0 " + std::to_string(c.chapter));
        // Starts from page 4, so that reading 0 after the clear proves the key was overwritten and
        // not merely left alone.
        h.run("pref set " + std::string(c.key) + " 4");
        h.run("wait 1.5");
        ASSERT_EQ(PlayStage(h.driver, h.assets, "1002", Entry::Shown), "");
        EXPECT_EQ(h.world.prefs().get(c.key), 0) << c.key;
        // Counts page keys of any chapter. Exactly one means the clear did not also store a page
        // for a chapter that was not being played.
        int pageKeys = 0;
        for (const auto& [k, v] : Prefs(h)) {
            pageKeys += k.ends_with("NormalScrollPos") ? 1 : 0;
        }
        EXPECT_EQ(pageKeys, 1) << c.key;
    }
}

// Next compares the pages now complete with the number remembered from before. With 0 remembered,
// the page finished by this clear is new and the list opens; with 1 remembered it is old news and
// the following stage loads.
TEST(ClearSequence, NextGoesToTheListWhenThisClearCompletedAPage) {
    // Stages 1002..1012 cleared already: clearing 1001 completes the first page of chapter 1.
    const struct {
        int rememberedPages;
        const char* scene;
    } cases[] = {{0, "Main"}, {1, "Game"}};
    for (const auto& c : cases) {
        GameHarness h;
        for (int n = 1002; n <= 1012; ++n) {
            h.run("pref set " + std::to_string(n) + " 1");
        }
        h.run("stage 1001");
        // Set once the stage has been entered and before it is solved, so the clear is judged
        // against this number and not one worked out on entry.
        DataBase::GetInstance()->prevNormalStageClearNum = {c.rememberedPages, 0, 0, 0};
        h.run("wait 1.5");
        ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
        h.run("wait 6");
        Tap(h, "ClearNextButton");
        h.run("wait 0.5");
        EXPECT_EQ(h.run("scene")["scene"], c.scene) << c.rememberedPages;
    }
}

// A zone is recorded under map code, underscore and zone number, here 10001_2, whereas the stage
// player takes 10001|2. Clearing one zone must not mark the whole map as cleared or store a list
// page.
TEST(ClearSequence, BigMapZoneShowsTheZoneCountAndNextLoadsTheNextOpenZone) {
    GameHarness h;
    h.run("pref set 10001_1 1");
    h.run("stage 10001 2");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "10001|2", Entry::Shown), "");
    EXPECT_EQ(h.world.prefs().get("10001_2"), 1);
    EXPECT_FALSE(h.world.prefs().has("10001"));
    EXPECT_FALSE(h.world.prefs().has("Ch1NormalScrollPos"));
    h.run("wait 6");
    // 25 zones less the three listed as done from the start; zones 1 and 2 cleared.
    EXPECT_EQ(h.dump("game")["clear"]["caption"], "2 / 22");

    Tap(h, "ClearNextButton");
    h.run("wait 1.5");
    const Json g = h.dump("game");
    EXPECT_EQ(g["curMapCode"], "10001");
    // The map code is the same for all zones of a map, so it is this choice that shows the move
    // from zone 2 to zone 3.
    EXPECT_EQ(DataBase::GetInstance()->stageChoice, (StageRef{"10001", 3, 0}));
    EXPECT_EQ(g["gameTileSet"].size(), 3u);
    EXPECT_FALSE(g["clear"]["popupShown"]);
}

TEST(ClearSequence, NextWithoutAPlayableZoneLeftGoesToTheList) {
    // Zone 4 is the next open one but has no blocks: the list, with the zone already chosen.
    GameHarness h;
    // With zones 1 and 2 recorded and zone 3 about to be solved, the search for the next open zone
    // arrives at 4.
    h.run("pref set 10001_1 1");
    h.run("pref set 10001_2 1");
    h.run("stage 10001 3");
    h.run("wait 1.5");
    ASSERT_EQ(PlayStage(h.driver, h.assets, "10001|3", Entry::Shown), "");
    h.run("wait 6");
    Tap(h, "ClearNextButton");
    h.run("wait 0.5");
    EXPECT_EQ(h.run("scene")["scene"], "Main");
    EXPECT_EQ(DataBase::GetInstance()->stageChoice, (StageRef{"10001", 4, 0}));
}

// Both buttons load the same Main scene, so the scene name cannot tell them apart; whether the
// stage list is open there does.
TEST(ClearSequence, HomeLeavesForThePlanetsAndListForTheStageList) {
    const struct {
        const char* button;
        bool returnMain;
    } cases[] = {{"ClearHomeButton", false}, {"ClearListButton", true}};
    for (const auto& c : cases) {
        GameHarness h;
        h.run("stage 1001");
        h.run("wait 1.5");
        ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
        h.run("wait 6");
        Tap(h, c.button);
        h.run("wait 0.5");
        EXPECT_EQ(h.run("scene")["scene"], "Main") << c.button;
        // The main screen has started by the frame it is first shown: the list it reopens is
        // what `returnMain` asked for.
        EXPECT_EQ(h.dump("main")["list"]["open"], c.returnMain) << c.button;
    }
}

// The middle of a button as the driver reports it, in screen pixels.
eng::Vec2 Middle(const Json& rect) {
    return {rect[0].get<float>() + rect[2].get<float>() / 2,
            rect[1].get<float>() + rect[3].get<float>() / 2};
}

void TapAt(GameHarness& h, eng::Vec2 p) {
    h.run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// Screen points count y from the top and texture rows from the bottom, hence the flip: in a
// 960-pixel-high capture, y 0 is row 959.
eng::Rgba8 PixelAt(const eng::Texture& shot, eng::Vec2 p) {
    return shot.get_pixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
}

// The plain sum of the channels, from 0 to 765, is enough here because it is only used to compare
// one point before and after dimming.
int Brightness(eng::Rgba8 c) {
    return c.r + c.g + c.b;
}

// The clear popup dims the whole stage under it: the options toggle, its fanned-out buttons
// and the walking reward offer are drawn under the dimming and take no touch while it shows.
TEST(ClearPopup, OptionsAndTheWalkingOfferLieDimmedAndInertUnderIt) {
    GameHarness h;
    eng::sdl::Offscreen offscreen(540, 960);
    ASSERT_TRUE(offscreen.ok());
    h.run("stage 1001");
    h.run("wait 1.5");
    ASSERT_TRUE(h.run("offer")["shown"]);
    // A function and not a stored value, so each use dumps the game again and sees the present
    // state.
    const auto options = [&h] { return h.dump("game")["settings"]["options"]; };
    TapAt(h, Middle(options()["toggle"]["rect"]));
    h.run("wait 0.4");
    ASSERT_TRUE(options()["isOptionOn"]);
    // Measured after the fan has opened, since the music button has to be at its resting place.
    // The same two points are sampled and tapped again under the popup.
    const eng::Vec2 toggle = Middle(options()["toggle"]["rect"]);
    const eng::Vec2 music = Middle(options()["music"]["rect"]);
    const auto offer = [&h] { return h.dump("services")["offer"]; };
    const eng::Texture before = *offscreen.capture(h.world);  // a copy: the capture is reused
    const eng::Vec2 catBefore = Middle(offer()["button"]);

    ASSERT_EQ(PlayStage(h.driver, h.assets, "1001", Entry::Shown), "");
    h.run("wait 6");
    ASSERT_TRUE(h.dump("game")["clear"]["buttonsShown"]);
    // The offer has to be still walking at this point; had it left, the tap on it further down
    // would hit nothing and prove nothing.
    ASSERT_EQ(offer()["state"], "walking");
    const eng::Texture during = *offscreen.capture(h.world);
    const eng::Vec2 catDuring = Middle(offer()["button"]);
    // The offer walks on: the same point of the figure, where it is now.
    for (const auto& [what, at, was] :
         {std::tuple{"toggle", toggle, toggle}, std::tuple{"music", music, music},
          std::tuple{"offer", catDuring, catBefore}}) {
        // Dimmed means under 60% of the earlier brightness: a point that summed to 600 must now be
        // below 360.
        const eng::Rgba8 lit = PixelAt(before, was), dim = PixelAt(during, at);
        EXPECT_LT(Brightness(dim), Brightness(lit) * 6 / 10) << what;
    }

    // Read before the taps, so that a music button that reacted would show a different look
    // afterwards.
    const std::string musicLook = options()["musicLook"];
    TapAt(h, music);
    TapAt(h, toggle);
    TapAt(h, catDuring);
    // As long as the fan was given to open earlier, so a tap that got through would have had time
    // to show.
    h.run("wait 0.4");
    EXPECT_EQ(options()["musicLook"], musicLook);
    EXPECT_TRUE(options()["isOptionOn"]);
    // No video is running, so the tap on the walking figure did not accept its offer.
    EXPECT_TRUE(h.dump("services")["ads"]["video"].is_null());
    EXPECT_TRUE(h.dump("game")["clear"]["popupShown"]);
}

TEST(Sound, MusicOfTheCurrentClipIsNotRestarted) {
    GameHarness h;
    h.run("stage 1001");
    h.run("wait 0.5");
    // The cast is to a reference, so it throws if the harness runs with another audio backend. The
    // silent one keeps a list of events that the test can count.
    auto& audio = dynamic_cast<eng::SilentAudio&>(h.world.audio());
    SoundManager& sound = *SoundManager::GetInstance();
    const auto musicStarts = [&audio] {
        return std::count_if(audio.events.begin(), audio.events.end(),
                             [](const auto& e) { return e.music; });
    };
    // Drops the start of the game music on entering the stage. The counts below run from here and
    // add up, so the 1 after the second call is that call's own start.
    audio.events.clear();
    sound.playBGM(sound.bgm_Game);
    EXPECT_EQ(musicStarts(), 0);
    sound.playBGM(sound.bgm_Main);
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(h.dump("sound")["music"], "bgm_Main");
}

// A mode outside 0/1 counts as off, and is stored back as the 1 it is read as.
TEST(Sound, AnyNonZeroMusicModeCountsAsOff) {
    // Without a press the stored mode is only applied: 5 becomes 1 and the volume 0. A press flips
    // what the mode is read as, so 5 turns to 0 with volume 1, and 0 turns to 1 with volume 0.
    const struct {
        int stored;
        bool press;
        int modeAfter;
        float volume;
    } cases[] = {{0, false, 0, 1}, {5, false, 1, 0}, {5, true, 0, 1}, {0, true, 1, 0}};
    for (const auto& c : cases) {
        GameHarness h;
        // Stored before the switch is created, so the odd value is already there whenever the
        // component first reads it.
        h.run("pref set BgmMode " + std::to_string(c.stored));
        eng::Object& obj = h.world.create("MusicSwitch");
        MusicOnOffBtn& button = obj.add_component<MusicOnOffBtn>();
        button.BgmModeSetting(c.press);
        EXPECT_EQ(h.world.prefs().get(PrefKey::BgmMode), c.modeAfter) << c.stored << c.press;
        EXPECT_EQ(h.world.prefs().get(PrefKey::BgmVolume), static_cast<int>(c.volume));
        // The volume is kept in two places, the preferences as a whole number and the running
        // sound manager as a float, and both must agree with the mode.
        EXPECT_EQ(SoundManager::GetInstance()->bgmVolume, c.volume);
    }
}

}  // namespace
