// The options panel, the pause popup and the rating prompt, played through the headless game
// on the shipped stages: switches by their buttons, the back key by the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "engine/Graphic.h"
#include "engine/sdl/Offscreen.h"
#include "game/common/DataBase.h"
#include "game/main/RatePopUP.h"
#include "logic/PrefKeys.h"

namespace tessera::testing {
namespace {

using Json = eng::Driver::Json;

// Stage 1001 has 4 blocks (no easy mode), 1013 has 8 without turning (easy mode places one).
constexpr const char* kNoEasyMode = "1001";
constexpr const char* kEasyMode = "1013";

struct Game {
    explicit Game(const std::filesystem::path& keptSaveDir = {})
        : h(TESSERA_SOURCE_ASSETS, 540, 960, "en", keptSaveDir) {}

    void Enter(const std::string& stage) {
        h.run("stage " + stage);
        h.run("wait 3");
    }
    Json Settings() { return h.dump("game").at("settings"); }
    Json Options() { return Settings().at("options"); }
    // Taps the middle of a button as the dump reports it.
    void Tap(const Json& button) {
        ASSERT_TRUE(button.at("shown").get<bool>()) << button.dump();
        const Json& r = button.at("rect");
        h.run("tap " + std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
              std::to_string(r[1].get<float>() + r[3].get<float>() / 2));
    }
    void OpenOptions() {
        if (!Options().at("isOptionOn").get<bool>()) {
            Tap(Options().at("toggle"));
        }
        h.run("wait 0.4");
    }
    std::string Slot() {
        const Json s = h.dump("data").at("pupUpDelegate");
        return s.is_null() ? "" : s.get<std::string>();
    }
    int Pref(const std::string& key) { return h.world.prefs().get(key); }
    bool Has(const std::string& key) { return h.world.prefs().has(key); }
    // Drags the block from the tray up onto the board's middle; true when it landed.
    bool DragToBoard(std::size_t i) {
        const Json from = h.dump("game").at("gameTileSet").at(i).at("screen");
        h.run("drag " + std::to_string(from[0].get<float>()) + " " +
              std::to_string(from[1].get<float>()) + " " +
              std::to_string(from[0].get<float>() + 20) + " 330 12");
        h.run("wait 0.5");
        return !h.dump("game").at("gameTileSet").at(i).at("inTray").get<bool>();
    }

    GameHarness h;
};

// Each switch of the options panel flips its mode key and derives its volume key, the sound
// controller follows at once, and the stored choice is what the next run of the game starts
// with, on the main screen and in the panel.
TEST(OptionsPanel, EachSwitchTogglesItsSoundAndKeysAndSurvivesARestart) {
    const struct {
        const char* button;
        const char* look;
        const char* modeKey;
        const char* volumeKey;
        const char* volume;
        const char* mainButton;
    } cases[] = {
        {"music", "musicLook", PrefKey::BgmMode, PrefKey::BgmVolume, "bgmVolume", "music"},
        {"sound", "soundLook", PrefKey::SoundMode, PrefKey::EftVolume, "eftVolume", "effects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("tessera-options-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        {
            Game g(dir);
            g.Enter(kNoEasyMode);
            EXPECT_EQ(g.Options().at(c.look), "on");
            g.OpenOptions();
            g.Tap(g.Options().at(c.button));
            g.h.run("frames 2");
            EXPECT_EQ(g.Pref(c.modeKey), 1);
            EXPECT_EQ(g.Pref(c.volumeKey), 0);
            EXPECT_EQ(g.Options().at(c.look), "off");
            EXPECT_EQ(g.h.dump("sound").at(c.volume), 0.f);
        }
        {
            Game g(dir);  // the next start of the game
            EXPECT_EQ(g.h.dump("sound").at(c.volume), 0.f);
            g.h.run("wait 3");
            const Json row = g.h.dump("story").at("optionButtons");
            const eng::Object* main = g.h.world.find_object(
                c.mainButton == std::string("music") ? "MusicOnOffBtn" : "SoundOnOffBtn");
            ASSERT_NE(main, nullptr);
            g.Tap(row.at(c.mainButton));  // on again, from the main screen
            g.h.run("frames 2");
            EXPECT_EQ(g.Pref(c.modeKey), 0);
            EXPECT_EQ(g.Pref(c.volumeKey), 1);
            EXPECT_EQ(g.h.dump("sound").at(c.volume), 1.f);
            g.Enter(kNoEasyMode);
            EXPECT_EQ(g.Options().at(c.look), "on");
        }
        std::filesystem::remove_all(dir);
    }
}

// A stored "BgmMode" of any value but 0 means off; the main screen's switch then turns it on.
TEST(OptionsPanel, AStoredBgmModeOfFiveReadsAsOff) {
    Game g;
    g.h.run("pref set BgmMode 5");
    g.h.run("load Main");
    g.h.run("wait 3");
    EXPECT_EQ(g.Pref(PrefKey::BgmVolume), 0);
    EXPECT_EQ(g.h.dump("sound").at("bgmVolume"), 0.f);
    g.Tap(g.h.dump("story").at("optionButtons").at("music"));
    g.h.run("frames 2");
    EXPECT_EQ(g.Pref(PrefKey::BgmMode), 0);
    EXPECT_EQ(g.Pref(PrefKey::BgmVolume), 1);
}

// The first stage that offers easy mode opens the panel by itself, with easy mode off, and
// points at the switch half a second later; dismissing the pointer closes the panel, and the
// introduction never runs again.
TEST(EasyModeIntroduction, RunsOnceOnTheFirstStageThatOffersEasyMode) {
    Game g;
    g.h.ForgetGuidance();
    g.Enter(kNoEasyMode);
    EXPECT_FALSE(g.Has(PrefKey::EasyModeTuto)) << "not offered in a 4-block stage";
    EXPECT_FALSE(g.Options().at("isOptionOn"));

    g.h.run("stage " + std::string(kEasyMode));
    g.h.run("frames 4");
    EXPECT_TRUE(g.Options().at("isOptionOn"));
    EXPECT_EQ(g.Pref(PrefKey::EasyModeTuto), 1);
    EXPECT_EQ(g.Pref(PrefKey::EasyMode), 1);
    EXPECT_EQ(g.Options().at("easyModeLook"), "off");
    EXPECT_FALSE(g.Options().at("easyModePointer"));
    g.h.run("wait 0.6");
    EXPECT_TRUE(g.Options().at("easyModePointer"));

    g.h.run("wait 3");
    g.h.run("tap 270 700");  // on the dimmed part, away from the switch
    g.h.run("wait 0.5");
    EXPECT_FALSE(g.Options().at("easyModePointer"));
    EXPECT_FALSE(g.Options().at("isOptionOn"));

    g.Enter(kEasyMode);
    g.h.run("wait 1");
    EXPECT_FALSE(g.Options().at("isOptionOn"));
    EXPECT_FALSE(g.Options().at("easyModePointer"));
}

// Switching easy mode on sends the player's blocks home, lets the cat place its block and
// closes the panel; switching it off leaves the board as it is and the panel open.
TEST(EasyModeSwitch, OnReturnsTheBlocksAndPlacesTheEasyBlocksOffLeavesTheBoard) {
    Game g;
    g.h.run("pref set EasyMode 1");
    g.Enter(kEasyMode);
    ASSERT_TRUE(g.DragToBoard(3));
    g.OpenOptions();
    g.Tap(g.Options().at("easyMode"));
    g.h.run("frames 2");
    EXPECT_EQ(g.Pref(PrefKey::EasyMode), 0);
    EXPECT_FALSE(g.Options().at("isOptionOn"));
    EXPECT_TRUE(g.h.dump("game").at("gameTileSet").at(3).at("inTray"));
    g.h.run("wait 3");
    Json blocks = g.h.dump("game").at("gameTileSet");
    EXPECT_FALSE(blocks.at(0).at("inTray"));
    EXPECT_TRUE(blocks.at(0).at("locked"));
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_TRUE(blocks.at(i).at("inTray")) << i;
    }

    ASSERT_TRUE(g.DragToBoard(2));
    g.OpenOptions();
    g.Tap(g.Options().at("easyMode"));
    g.h.run("wait 1");
    EXPECT_EQ(g.Pref(PrefKey::EasyMode), 1);
    EXPECT_TRUE(g.Options().at("isOptionOn"));
    EXPECT_EQ(g.Options().at("easyModeLook"), "off");
    blocks = g.h.dump("game").at("gameTileSet");
    EXPECT_TRUE(blocks.at(0).at("locked"));
    EXPECT_FALSE(blocks.at(2).at("inTray"));
}

// Where easy mode is not offered its switch explains it instead and changes nothing.
TEST(EasyModeSwitch, WhereItIsNotOfferedShowsTheTipPanelAndClosesTheOptions) {
    Game g;
    g.Enter(kNoEasyMode);
    g.OpenOptions();
    EXPECT_EQ(g.Options().at("easyModeLook"), "disabled");
    g.Tap(g.Options().at("easyMode"));
    g.h.run("wait 0.5");
    EXPECT_TRUE(g.Options().at("tipPanel"));
    EXPECT_FALSE(g.Options().at("isOptionOn"));
    EXPECT_FALSE(g.Has(PrefKey::EasyMode));
}

// Fault: where easy mode is not offered its switch was drawn as the switch turned off, a greyed
// paw struck through, so it read as "off". It has a look of its own, far from the off look.
TEST(EasyModeSwitch, WhereItIsNotOfferedItLooksUnavailableNotOff) {
    const auto drawnSwitch = [](const char* stage) {
        Game g;
        g.h.run("pref set EasyMode 1");  // switched off, where it is offered
        g.Enter(stage);
        g.OpenOptions();
        const Json button = g.Options().at("easyMode");
        eng::sdl::Offscreen offscreen(540, 960);
        EXPECT_TRUE(offscreen.ok());
        return std::pair{eng::Texture(*offscreen.capture(g.h.world)), button.at("rect")};
    };
    const auto [unavailable, rect] = drawnSwitch(kNoEasyMode);
    const auto [off, offRect] = drawnSwitch(kEasyMode);
    ASSERT_EQ(rect, offRect);
    // Over the round switch, the share of pixels that look clearly different.
    const float cx = rect[0].get<float>() + rect[2].get<float>() / 2;
    const float cy = rect[1].get<float>() + rect[3].get<float>() / 2;
    const float radius = rect[2].get<float>() / 2;
    int inside = 0, different = 0;
    for (int y = static_cast<int>(cy - radius); y < cy + radius; ++y) {
        for (int x = static_cast<int>(cx - radius); x < cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) {
                continue;
            }
            const eng::Rgba8 a = unavailable.get_pixel(x, 959 - y), b = off.get_pixel(x, 959 - y);
            ++inside;
            different += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90;
        }
    }
    EXPECT_GT(different, inside / 3) << different << " of " << inside;
}

// Fault: the options toggle and the walking reward offer lay over the tip panel, so a tap on
// them went through it: the options fanned out over the tip, or a video started.
TEST(EasyModeSwitch, TheTipPanelTakesTheTapsOnTheToggleAndTheOffer) {
    Game g;
    g.Enter(kNoEasyMode);
    g.OpenOptions();
    g.Tap(g.Options().at("easyMode"));
    g.h.run("wait 0.5");
    ASSERT_TRUE(g.Options().at("tipPanel"));
    g.Tap(g.Options().at("toggle"));
    g.h.run("wait 0.5");
    EXPECT_FALSE(g.Options().at("isOptionOn"));
    EXPECT_TRUE(g.Options().at("tipPanel"));

    g.h.run("offer");
    g.h.run("wait 1");
    const Json offer = g.h.dump("services").at("offer");
    ASSERT_EQ(offer.at("state"), "walking");
    g.Tap({{"shown", true}, {"rect", offer.at("button")}});
    g.h.run("wait 0.5");
    EXPECT_TRUE(g.h.dump("services").at("ads").at("video").is_null());
    EXPECT_TRUE(g.Options().at("tipPanel"));
}

// The back key: the pause popup opens, closes and opens again; the tip panel, while it shows,
// takes the key first and hands it back to the pause popup when it has closed.
TEST(BackKey, OpensAndClosesThePausePopupAndTheTipPanelInTurn) {
    Game g;
    g.Enter(kNoEasyMode);
    const auto pauseShown = [&] { return g.Settings().at("pause").at("shown").get<bool>(); };
    EXPECT_EQ(g.Slot(), "GameManager.ShowPausePopup");
    g.h.run("key back");
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(g.Slot(), "PausePopup.ExitPopup");
    g.h.run("key back");
    g.h.run("wait 0.4");
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(g.Slot(), "GameManager.ShowPausePopup");
    g.h.run("key back");
    g.h.run("wait 0.4");
    EXPECT_TRUE(pauseShown());
    g.Tap(g.Settings().at("pause").at("buttons").at("PauseResumeButton"));
    g.h.run("wait 0.4");
    EXPECT_FALSE(pauseShown());

    g.OpenOptions();
    g.Tap(g.Options().at("easyMode"));  // not offered here: the tip panel
    g.h.run("wait 0.6");
    EXPECT_EQ(g.Slot(), "TipPanel.ClosePanel");
    g.h.run("key back");
    g.h.run("wait 0.4");
    EXPECT_FALSE(g.Options().at("tipPanel"));
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(g.Slot(), "GameManager.ShowPausePopup");
    g.h.run("key back");
    EXPECT_TRUE(pauseShown());
}

// Fault: the back key opened the pause popup over the open options fan or the easy-mode
// pointer. The first press closes them, the next one opens the pause popup.
TEST(BackKey, ClosesTheOpenOptionsAndThePointerBeforeItOpensThePausePopup) {
    const struct {
        const char* what;
        bool pointer;  // the easy-mode introduction opens the fan and points at the switch
    } cases[] = {{"options opened by the toggle", false}, {"easy-mode pointer", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        const auto pauseShown = [&] { return g.Settings().at("pause").at("shown").get<bool>(); };
        if (c.pointer) {
            g.h.ForgetGuidance();
            g.Enter(kEasyMode);
            ASSERT_TRUE(g.Options().at("easyModePointer"));
        } else {
            g.Enter(kNoEasyMode);
            g.OpenOptions();
        }
        ASSERT_TRUE(g.Options().at("isOptionOn"));
        g.h.run("key back");
        g.h.run("wait 0.4");
        EXPECT_FALSE(pauseShown());
        EXPECT_FALSE(g.Options().at("isOptionOn"));
        EXPECT_FALSE(g.Options().at("easyModePointer"));
        EXPECT_FALSE(g.Options().at("music").at("shown"));
        g.h.run("key back");
        g.h.run("wait 0.4");
        EXPECT_TRUE(pauseShown());
        EXPECT_FALSE(g.Options().at("isOptionOn"));
        g.h.run("key back");
        g.h.run("wait 0.4");
        EXPECT_FALSE(pauseShown());
        // Opened again by its toggle, the fan takes the key again.
        g.OpenOptions();
        g.h.run("key back");
        g.h.run("wait 0.4");
        EXPECT_FALSE(pauseShown());
        EXPECT_FALSE(g.Options().at("isOptionOn"));
    }
}

// The pause popup's way home leaves the stage.
TEST(PausePopup, HomeLeavesTheStage) {
    Game g;
    g.Enter(kNoEasyMode);
    g.h.run("key back");
    g.h.run("wait 0.4");
    g.Tap(g.Settings().at("pause").at("buttons").at("PauseHomeButton"));
    g.h.run("frames 3");
    EXPECT_EQ(g.h.run("scene").at("scene"), "Main");
}

// The main screen's option buttons slide out from the middle and fade in, except when the
// player comes back from a stage to its list.
TEST(MainOptionButtons, TheEntrancePlaysUnlessComingBackToTheList) {
    Game g;
    g.h.run("load Main");
    g.h.run("frames 1");
    const auto music = [&] { return g.h.world.find_object("SoundOnOffBtn"); };
    ASSERT_NE(music(), nullptr);
    EXPECT_NEAR(music()->anchored_position().x, 0, 5) << "starts from the middle";
    EXPECT_EQ(music()->get_component<eng::Image>()->color.a, 0.f);
    g.h.run("wait 2.2");
    const float laidOut = music()->anchored_position().x;
    EXPECT_NE(laidOut, 0.f);
    EXPECT_EQ(music()->get_component<eng::Image>()->color.a, 1.f);

    g.Enter(kNoEasyMode);
    g.h.run("key back");
    g.h.run("wait 0.4");
    g.Tap(g.Settings().at("pause").at("buttons").at("PauseListButton"));
    g.h.run("frames 3");
    ASSERT_EQ(g.h.run("scene").at("scene"), "Main");
    g.h.run("frames 2");
    EXPECT_TRUE(g.h.dump("main").at("list").at("open"));
    EXPECT_EQ(music()->anchored_position().x, laidOut);
    EXPECT_EQ(music()->get_component<eng::Image>()->color.a, 1.f);
}

// The prompt shows once in the game's life; "later" stores 0 and it still never returns;
// "rate" opens the game's page, only when it is an https address.
TEST(RatePopup, ShowsOnceAndRateOpensTheGamePage) {
    const struct {
        const char* button;
        int stored;
        bool opens;
    } cases[] = {{"nextTime", 0, false}, {"rate", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Game g;
        g.h.run("wait 1");
        EXPECT_TRUE(g.h.run("rate").at("shown"));
        EXPECT_EQ(g.Pref(PrefKey::RatePopupOn), 1);
        EXPECT_EQ(g.Slot(), "RatePopUP.NextTimeBtn");
        g.h.run("wait 1.1");
        g.Tap(g.h.dump("story").at("ratePopup").at(c.button));
        g.h.run("wait 0.7");
        EXPECT_FALSE(g.h.dump("story").at("ratePopup").at("shown"));
        EXPECT_EQ(g.Pref(PrefKey::RatePopupOn), c.stored);
        EXPECT_EQ(g.Slot(), "");
        const auto& urls = g.h.world.platform().opened_urls;
        EXPECT_EQ(urls.size(), c.opens ? 1u : 0u);
        if (c.opens && !urls.empty()) {
            EXPECT_TRUE(IsStorePageAddress(urls.front())) << urls.front();
        }
        EXPECT_FALSE(g.h.run("rate").at("shown"));
        EXPECT_FALSE(g.h.dump("story").at("ratePopup").at("shown"));
    }
}

// Only an https address is handed to the platform's opener.
TEST(RatePopup, OpensOnlyHttpsAddresses) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://tessera.example.org/", true},
                 {"http://tessera.example.org/", false},
                 {"file:///etc/passwd", false},
                 {"https://", false},
                 {"", false},
                 {"javascript:alert(1)", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsStorePageAddress(c.url), c.ok) << c.url;
    }
}

}  // namespace
}  // namespace tessera::testing
