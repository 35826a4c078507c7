/*
 * Lets a driver script inspect the player's shelf and bring stages into it. The "mine" topic lists
 * the entries held by DataBase, with or without the shelf screen, and adds slots, page and buttons
 * when the screen is found. The "drop" and "open" commands go through the game's import functions
 * and report through the same Outcome form, while "share" turns a key back into a code. A refused
 * import is an ordinary reply with "added" false; a failed "share" throws.
 */
#include "game/driver/ShelfDriver.h"

#include <stdexcept>

#include "engine/Driver.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/shelf/ShelfDrops.h"
#include "game/shelf/ShelfImport.h"
#include "game/shelf/ShelfScreen.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// The key is given only on success, so a refused import can't be mistaken for a stage; the line is
// passed on in both cases.
Json Outcome(const ShelfOutcome& o) {
    return Json{{"added", o.ok}, {"key", o.ok ? Json(o.key) : Json(nullptr)}, {"line", o.line}};
}

// Builds the stage list from the stored entries and not from the visible slots, so stages on other
// pages are listed too.
Json DumpShelf(const eng::Driver& driver, eng::World& world) {
    const DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        throw std::runtime_error("no DataBase in the loaded scenes");
    }
    ShelfScreen* screen = FindShelfScreen(world);
    Json stages = Json::array();
    for (const ShelfEntry& e : db->shelf.shelf().entries()) {
        const MapData* map = db->shelf.FindMap(e.key);
        // "cleared" asks whether a preference exists under the stage's key, whatever its value. An
        // entry without a map is still listed, with a null name.
        Json stage{{"key", e.key},
                   {"code", e.code},
                   {"name", map != nullptr ? Json(map->name) : Json(nullptr)},
                   {"cleared", world.prefs().has(e.key)},
                   {"slot", nullptr}};
        if (screen != nullptr) {
            for (std::size_t i = 0; i < screen->slots.size(); ++i) {
                const ShelfScreen::Slot& slot = screen->slots[i];
                // Slots are matched to entries by key. An entry that no slot holds keeps "slot"
                // null.
                if (slot.key == e.key) {
                    stage["slot"] = Json{{"index", i},
                                         {"picture", driver.shown_rect(slot.playButton.get())},
                                         {"copy", driver.shown_rect(slot.copyButton.get())},
                                         {"delete", driver.shown_rect(slot.deleteButton.get())}};
                }
            }
        }
        stages.push_back(stage);
    }
    Json out{{"open", screen != nullptr},
             {"file", db->shelf.File().string()},
             {"difficulty", static_cast<int>(ChosenDifficulty(world))},
             {"stages", stages},
             {"openButton", driver.shown_rect(world.find_object("ShelfButton"))}};
    // With the screen closed the dump ends here, so page, line, confirming and buttons are absent
    // rather than null.
    if (screen == nullptr) {
        return out;
    }
    const auto* confirm = screen->confirmPanel.get();
    // Also guards the confirm->find calls below, which run only when this is true.
    const bool asking = confirm != nullptr && confirm->active_in_hierarchy();
    out["page"] = screen->page;
    out["pages"] = screen->PageCount();
    out["line"] = screen->lineText ? Json(screen->lineText->text) : Json(nullptr);
    out["shownCode"] = screen->shownCode;
    out["empty"] = screen->emptyText && screen->emptyText->object().active_in_hierarchy();
    out["choosing"] = screen->choosing;
    // The pending key is reported only while the question is up, so a value left from an earlier
    // question doesn't show.
    out["confirming"] = asking ? Json(screen->pendingDelete) : Json(nullptr);
    // The order of difficultyButtons is fixed as easy, normal, hard. The checked at() throws if
    // the screen has fewer than three.
    Json buttons{
        {"add", driver.shown_rect(screen->addButton.get())},
        {"close", driver.shown_rect(screen->closeButton.get())},
        {"prev", driver.shown_rect(screen->prevButton.get())},
        {"next", driver.shown_rect(screen->nextButton.get())},
        {"easy", driver.shown_rect(screen->difficultyButtons.at(0).get())},
        {"normal", driver.shown_rect(screen->difficultyButtons.at(1).get())},
        {"hard", driver.shown_rect(screen->difficultyButtons.at(2).get())},
        {"confirmYes", asking ? driver.shown_rect(confirm->find("Card/YesButton")) : Json(nullptr)},
        {"confirmNo", asking ? driver.shown_rect(confirm->find("Card/NoButton")) : Json(nullptr)}};
    out["buttons"] = buttons;
    return out;
}

}  // namespace

void InstallShelfDriver(eng::Driver& driver, eng::World& world) {
    driver.add_dump_topic("mine", [&driver, &world](const std::vector<std::string>&) {
        return DumpShelf(driver, world);
    });
    driver.add_command("drop", [&driver, &world](const std::vector<std::string>& a, Json& out) {
        if (a.size() != 1) {
            throw std::invalid_argument("usage: drop PATH");
        }
        world.platform().dropped_files.push_back(a[0]);
        // The path is queued as a real drop would be, and frames run until the game has taken it,
        // ten at most. If the first frame empties the queue, just one is run.
        for (int i = 0; i < 10 && !world.platform().dropped_files.empty(); ++i) {
            driver.frames(1);
        }
        // Merges the outcome's fields into the reply instead of nesting them.
        out.update(Outcome(LastDrop(world)));
    });
    driver.add_command("share", [](const std::vector<std::string>& a, Json& out) {
        if (a.size() != 1) {
            throw std::invalid_argument("usage: share KEY");
        }
        std::string error;
        const std::string code = ShareCodeOf(a[0], error);
        // An empty code is the sign of failure; the reason arrives through the error argument and
        // becomes the exception's message.
        if (code.empty()) {
            throw std::runtime_error(error);
        }
        out["code"] = code;
    });
    driver.add_command("open", [&driver, &world](const std::vector<std::string>& a, Json& out) {
        if (a.size() != 1) {
            throw std::invalid_argument("usage: open CODE");
        }
        out.update(Outcome(OpenShareCode(world, a[0])));
        // The import works without the screen. If the screen is open it is refreshed before the
        // frame runs, so the next dump's slots reflect the shelf after the import.
        if (ShelfScreen* screen = FindShelfScreen(world)) {
            screen->Refresh();
        }
        driver.frames(1);
    });
}

}  // namespace tessera
