// The web build's program: the game in the page's canvas, one frame per browser frame. The
// page's script (src/app/web/pre.js) reaches the driver, the back key and a share code in the
// page's address (#stage=CODE) through the calls exported here.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "app/StartClock.h"
#include "app/WindowFrame.h"
#include "engine/Driver.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveLock.h"
#include "engine/World.h"
#include "game/Game.h"

namespace {

// The shipped assets, as the bundle's data file lays them out.
constexpr const char* kAssets = "/assets";

// The whole game, on the heap: main returns to the browser while the frames go on.
struct WebGame {
    eng::World world;
    std::optional<eng::Driver> driver;
    FrameLog log{""};  // off: the page times the frames itself
    std::unique_ptr<WindowFrame> window;
    std::string answer;  // the last command's answer, read by the page before the next
};

// clang-format off
EM_JS(void, tessera_started, (void* game), {
    Module.tesseraGame = game;
    if (Module.onTesseraStarted) Module.onTesseraStarted();
});

EM_JS(void, tessera_frame_done, (double ms), {
    if (Module.onTesseraFrame) Module.onTesseraFrame(ms);
});

// The share code of the address the page was opened with (#stage=CODE), taken out of the address
// so that a reload does not bring it again; its length in bytes, 0 when there is none.
EM_JS(int, tessera_address_code, (char* out, int size), {
    var code = Module.tesseraTakeAddressCode ? Module.tesseraTakeAddressCode() : "";
    if (!code) return 0;
    stringToUTF8(code, out, size);
    return lengthBytesUTF8(code);
});

EM_JS(void, tessera_refused, (const char* text), {
    if (Module.onTesseraRefused) Module.onTesseraRefused(UTF8ToString(text));
});
// clang-format on

void run_frame(void* arg) {
    auto* game = static_cast<WebGame*>(arg);
    const double start = emscripten_get_now();
    const bool going = game->window->frame(game->window->elapsed());
    tessera_frame_done(emscripten_get_now() - start);
    if (!going) {
        emscripten_cancel_main_loop();
        tessera::ShutdownGame(game->world);
        const std::unique_ptr<WebGame> ended(game);
    }
}

}  // namespace

// Runs one driver command ("dump main", "pref set KEY VALUE", ...) and returns its JSON answer,
// valid until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessera_command(void* game, const char* line) {
    auto* g = static_cast<WebGame*>(game);
    g->answer = g->driver->run(line).dump();
    return g->answer.c_str();
}

// The bytes of the heap in use, for the browser test's memory figure.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t tessera_heap_used() {
    return mallinfo().uordblks;
}

// A share code put into the address while the game runs: its stage comes to My pictures and
// opens, or a notice says why it cannot.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_open(void* game, const char* code) {
    tessera::OpenSharedStage(static_cast<WebGame*>(game)->world, code);
}

// The browser's back button, as the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_back(void* game) {
    static_cast<WebGame*>(game)->world.events().key_down(eng::Key::Back);
}

int main() {
    ProgramStart();
    // Held for the page's life: a second tab on the game stops here and says so.
    const eng::SaveLock lock(eng::Prefs::default_dir());
    if (lock.state() == eng::SaveLock::State::Taken) {
        const eng::Resources resources(kAssets, "");
        tessera_refused(
            startup_text(resources, "", "saving.already_running", {"this browser's storage"})
                .c_str());
        return 2;
    }
    auto game = std::make_unique<WebGame>();
    Options options;
    // Longer than any code: a longer one is cut, and still refused as too long.
    std::string code(4096, '\0');
    code.resize(static_cast<std::size_t>(
        std::min(tessera_address_code(code.data(), static_cast<int>(code.size())),
                 static_cast<int>(code.size()) - 1)));
    options.openCode = code;
    std::string error;
    if (!tessera::InstallGame(game->world, game_setup(options, kAssets), error)) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        return 1;
    }
    game->driver.emplace(game->world);
    tessera::InstallDriver(*game->driver, game->world);
    game->window = WindowFrame::open(game->world, 360, 640, 0, 0, game->log, error);
    if (!game->window) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        return 1;
    }
    tessera_started(game.get());
    emscripten_set_main_loop_arg(run_frame, game.release(), 0, false);
    return 0;
}

#endif
