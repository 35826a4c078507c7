/*
 * Hands three calls from the engine over to the browser page through small JavaScript bodies, and
 * compiles to nothing when the target is not Emscripten.
 */
#include "engine/WebCalls.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tessera_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, tessera_keep_files, (), {
    if (Module.tesseraKeepFiles) Module.tesseraKeepFiles();
});

// A field that is unset or zero on Module gives 0, which save_lock_state turns into None.
EM_JS(int, tessera_lock_state, (), {
    return Module.tesseraLockState || 0;
});
// clang-format on

}  // namespace

namespace eng::web {

void open_url(const std::string& url) {
    tessera_open_url(url.c_str());
}

void keep_written_files() {
    tessera_keep_files();
}

LockState save_lock_state() {
    switch (tessera_lock_state()) {
        case 1:
            return LockState::Held;
        case 2:
            return LockState::Taken;
        default:
            return LockState::None;
    }
}

}  // namespace eng::web

#endif
