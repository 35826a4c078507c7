/*
 * Wires the game into an engine world and exposes its state to a driver. InstallGame sets up the
 * platform, preferences, resources and services, registers the scenes and loads the first one.
 * Objects such as DataBase and GPGSMng may not exist at that point, so whatever must reach them
 * goes through frame hooks that look for the instance every frame and act when it appears.
 * InstallDriver likewise looks up the DataBase, notice and sound manager at each request, since
 * they may be absent.
 */
#include "game/Game.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "game/DemoScene.h"
#include "game/common/DataBase.h"
#include "game/common/Notice.h"
#include "game/common/SaveWatch.h"
#include "game/common/Singleton.h"
#include "game/common/SoundManager.h"
#include "game/common/Texts.h"
#include "game/driver/BigMapDriver.h"
#include "game/driver/GameDriver.h"
#include "game/driver/MainDriver.h"
#include "game/driver/ServicesDriver.h"
#include "game/driver/ShelfDriver.h"
#include "game/editor/EditorFolder.h"
#include "game/editor/EditorUi.h"
#include "game/intro/IntroScene.h"
#include "game/main/FirstStartLoading.h"
#include "game/main/MainScene.h"
#include "game/play/GamePreparation.h"
#include "game/play/GameScene.h"
#include "game/services/GPGSMng.h"
#include "game/shelf/ShelfDrops.h"
#include "game/shelf/ShelfImport.h"
#include "logic/CaptionFit.h"

namespace tessera {

namespace {

// A stage of the shelf played at once, as its button on the shelf would.
void PlayShelfStage(eng::World& world, const std::string& key) {
    // If EnterStage reports that it did not enter, the choice is stored here and the Game scene is
    // loaded directly. The 0 and -1 are the zone and the chapter.
    if (!EnterStage(world, key, 0, -1)) {
        ChooseStage(key, 0, -1);
        world.scenes().load("Game");
    }
}

// Files dropped on the window, in whatever scene, and a code given with --open once the
// catalogs are read.
void InstallShelfHooks(eng::World& world, const std::string& openCode) {
    // Held through a shared pointer because the hook's own captures are const, yet it has to empty
    // the code after using it.
    auto pending = std::make_shared<std::string>(openCode);
    world.add_frame_hook(
        [&world, pending](float, float) {
            // The shelf is read when the data controller starts, after the catalogs.
            const DataBase* db = DataBase::GetInstance();
            // Until all three conditions hold, the code stays pending and dropped files are not
            // taken either, so both wait for a later frame.
            if (db == nullptr || db->shelf.File().empty() || world.scenes().current().empty()) {
                return;
            }
            if (!pending->empty()) {
                // Emptied before it is opened, so a refused code is tried once and not again on
                // every frame.
                const std::string code = std::exchange(*pending, {});
                OpenSharedStage(world, code);
            }
            TakeDroppedFiles(world,
                             [&world](const std::string& key) { PlayShelfStage(world, key); });
        },
        true);
}

}  // namespace

// Adds the shared stage to the shelf, then plays it by the key the shelf gave it. A refusal goes
// both to the log and to an on-screen notice, and the scene stays as it is.
bool OpenSharedStage(eng::World& world, const std::string& code) {
    const ShelfOutcome added = OpenShareCode(world, code);
    if (!added) {
        eng::log("--open: " + added.line);
        Notice::Show(world, Tr("mine.refused", {added.line}));
        return false;
    }
    PlayShelfStage(world, added.key);
    return true;
}

// Returns false when the assets folder, edit folder, ads mode or first scene is unusable. Steps
// done before the failure are not undone, so the world is then only partly set up and no scene has
// been asked for.
bool InstallGame(eng::World& world, const Setup& setup, std::string& error) {
    SingletonWorld::world = &world;
    // Random numbers and tweens get the same seed, so one setup value governs both.
    world.random().seed(setup.seed);
    world.tweens().seed(setup.seed);
    eng::Platform& platform = world.platform();
    platform.headless = setup.headless;
    platform.language = setup.lang.empty() ? eng::Platform::language_from_environment()
                                           : eng::language_from_code(setup.lang);
    eng::set_log_echo(setup.echoLog);
    if (!std::filesystem::is_directory(setup.assets)) {
        error = "the assets folder " + setup.assets + " does not exist";
        return false;
    }
    world.set_prefs(std::make_unique<eng::Prefs>(setup.save_dir));
    WatchSaving(world);
    std::string overlay = setup.overlay;
    if (setup.edit) {
        // The edit folder is prepared from the overlay, the save folder (or the default one when
        // none is given) and the assets. The folder returned then takes the overlay's place.
        const auto folder =
            PrepareEditFolder(setup.overlay,
                              setup.save_dir.empty() ? eng::Prefs::default_dir()
                                                     : std::filesystem::path(setup.save_dir),
                              setup.assets, error);
        if (!folder) {
            return false;
        }
        overlay = folder->string();
        auto applied = std::make_shared<bool>(false);
        world.add_frame_hook(
            [applied, overlay](float, float) {
                // No DataBase exists while the game is being installed, so the hook waits for one
                // and writes the folder a single time, guarded by the shared flag.
                DataBase* db = DataBase::GetInstance();
                if (!*applied && db != nullptr) {
                    *applied = true;
                    db->editFolder = overlay;
                }
            },
            true);
    }
    // Must follow the editing block above, which may have replaced the overlay with the edit
    // folder.
    auto resources = std::make_unique<eng::Resources>(setup.assets, overlay);
    resources->texture_loader = setup.textureLoader;
    world.set_resources(std::move(resources));
    world.set_text_measure(setup.textMeasure);
    // Texts break into lines as their languages allow: never before a closing mark, in
    // Japanese between characters, preferably at the end of a phrase.
    world.set_line_breaker([](std::string_view text) {
        std::vector<eng::LineBreak> breaks;
        for (const std::size_t at : LineBreaks(text, false)) {
            breaks.push_back({at, IsPhraseBreak(text, at)});
        }
        return breaks;
    });

    // The services' settings reach the controller before its first frame, when the start-up
    // routine initialises it.
    ServicesConfig services;
    services.cloudDir = setup.cloud_dir;
    // An unknown mode name stops the installation rather than falling back to a default.
    if (const auto ads = AdsModeFromName(setup.ads)) {
        services.ads = *ads;
    } else {
        error = "--ads needs ok, fail or none";
        return false;
    }
    world.add_frame_hook(
        [services](float, float) {
            GPGSMng* gpgs = GPGSMng::GetInstance();
            // The flag lives in the controller, not in the hook, so a controller created later
            // with the flag unset gets the settings as well.
            if (gpgs != nullptr && !gpgs->configured) {
                gpgs->config = services;
                gpgs->configured = true;
            }
        },
        true);

    world.scenes().add("Main", BuildMainScene);
    world.scenes().add("Intro", BuildIntroScene);
    // The stage editor's tools lie over every game scene of an editing run.
    const GameSceneTools tools = setup.edit ? GameSceneTools(BuildEditorUi) : GameSceneTools();
    world.scenes().add(
        "Game", [tools](eng::World& w) { BuildGameScene(w, tools); }, PrepareGameScene);
    world.scenes().add("Demo", BuildDemoScene);
    // This holds only without a stage: a stage given in the setup replaces the scene choice with
    // Main below.
    std::string first = setup.scene.empty() ? "Main" : setup.scene;
    if (!setup.stage.empty()) {
        // As the stage list would: the main screen comes up and starts, the choice goes into its
        // DataBase, and the game scene is entered with it (it builds for the chosen chapter).
        // On a fresh install the stage has the first start's values, granted before the main
        // screen starts (it is not to begin the first start it is left for); the first start's
        // panel comes on the next visit of the main screen.
        first = "Main";
        auto applied = std::make_shared<bool>(false);
        // Empty until the grant has been asked for, then its answer. The hook may run for many
        // frames before the stage is entered, and this keeps the grant to one call and its first
        // answer.
        auto fresh = std::make_shared<std::optional<bool>>();
        // A copy, because the hook runs after this function has returned and the caller's setup
        // may be gone.
        const Setup s = setup;
        world.add_frame_hook(
            [&world, applied, fresh, s](float, float) {
                DataBase* db = DataBase::GetInstance();
                if (*applied || db == nullptr) {
                    return;
                }
                if (!fresh->has_value()) {
                    *fresh = GrantFirstStartValues(world.prefs());
                }
                // A false result leaves the flag unset, so the next frame tries again. An
                // exception sets it, so a bad stage is logged once and not retried.
                try {
                    *applied = EnterStage(world, s.stage, s.stage_zone, s.stage_chapter);
                } catch (const std::exception& e) {
                    *applied = true;
                    eng::log(std::string("--stage: ") + e.what());
                    if (**fresh) {
                        world.scenes().load("Main");  // for the first start it skipped
                    }
                }
                // Also reached after an exception: on a fresh install with a failing stage, Main
                // is loaded again and the panel is marked as due.
                if (*applied && **fresh) {
                    db->firstStartPanelDue = true;
                }
            },
            true);
    }
    InstallShelfHooks(world, setup.openCode);
    // Checked after the four scenes are registered, so a mistyped scene name ends in an error and
    // not in a load.
    if (!world.scenes().has(first)) {
        error = "no scene named " + first;
        return false;
    }
    world.scenes().load(first);
    return true;
}

void InstallDriver(eng::Driver& driver, eng::World& world) {
    using Json = eng::Driver::Json;
    driver.add_dump_topic("data", [](const std::vector<std::string>&) {
        const DataBase* db = DataBase::GetInstance();
        if (db == nullptr) {
            throw std::runtime_error("no DataBase in the loaded scenes");
        }
        // The stage number is read from the start of the key: "12" gives 12, while a key that does
        // not begin with a number gives 0.
        return Json{
            {"curChapter", db->curChapter},
            {"curStage", db->stageChoice.mapKey},
            {"curStageNum", std::atoi(db->stageChoice.mapKey.c_str())},
            {"bigMapZoneNum", db->stageChoice.zone},
            {"returnMain", db->returnMain},
            {"playIntro", db->playIntro},
            {"stageClr", db->stageClr},
            {"testMode", db->testMode},
            {"gameSkipMode", db->gameSkipMode},
            {"rewardAdObjShowTime", db->rewardAdObjShowTime},
            {"curRewardAdObjShowTime", db->curRewardAdObjShowTime},
            {"prevNormalStageClearNum", db->prevNormalStageClearNum},
            {"prevBigMapStageClearNum", db->prevBigMapStageClearNum},
            {"pupUpDelegate", db->pupUpDelegate ? Json(db->pupUpDelegate.name) : Json(nullptr)},
            {"catalogs",
             {{"mapData", db->mapData.size()},
              {"tileData", db->tileData.size()},
              {"stageData", db->stageData.size()}}},
            {"stageCatalogReads", db->stageCatalogReads}};
    });
    InstallGameDriver(driver, world);
    driver.add_dump_topic("notice", [&world, &driver](const std::vector<std::string>&) {
        Notice* notice = Notice::Find(world);
        // Text and rectangle are null and the time is 0 unless a notice is showing, so the panel
        // is not touched for a hidden one. The save fault is reported either way.
        const bool showing = notice != nullptr && notice->Showing();
        // The card's rectangle: a tap on it dismisses the notice.
        return Json{{"showing", showing},
                    {"text", showing ? Json(notice->text) : Json(nullptr)},
                    {"secondsLeft", showing ? notice->secondsLeft : 0.f},
                    {"rect", showing ? Json(driver.screen_rect(*notice->panel)) : Json(nullptr)},
                    {"saveFault", world.prefs().fault_reason()}};
    });
    InstallMainDriver(driver, world);
    InstallBigMapDriver(driver, world);
    InstallServicesDriver(driver, world);
    InstallShelfDriver(driver, world);
    driver.add_dump_topic("sound", [&world](const std::vector<std::string>&) {
        const SoundManager* sound = SoundManager::GetInstance();
        Json effects = Json::array();
        // Effects are recorded only by the silent audio; with another output the list stays empty.
        // Reading clears the record, so each dump holds the effects since the previous one, and
        // music events are dropped with them.
        if (auto* silent = dynamic_cast<eng::SilentAudio*>(&world.audio())) {
            for (const auto& e : silent->events) {
                if (!e.music) {
                    effects.push_back(e.clip);
                }
            }
            silent->events.clear();
        }
        Json music = nullptr;
        // Music stays null unless the manager, its output and a clip are all present.
        if (sound != nullptr && sound->bgmOutput && sound->bgmOutput->clip) {
            music = sound->bgmOutput->clip->name;
        }
        return Json{{"music", music},
                    {"effects", effects},
                    {"bgmVolume", sound != nullptr ? sound->bgmVolume : 0.f},
                    {"eftVolume", sound != nullptr ? sound->eftVolume : 0.f}};
    });
}

void ShutdownGame(eng::World& world) {
    world.prefs().save();
}

}  // namespace tessera
