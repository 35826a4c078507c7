// The browser's side of the engine's platform calls in the web build: a new tab for an address,
// the save folders copied to the browser's storage, the lock a tab holds on the game. The page's
// script (src/app/web/pre.js) does the work.
#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

namespace eng::web {

void open_url(const std::string& url);
// Starts copying the save and cloud folders to IndexedDB; a copy asked for during another runs
// after it.
void keep_written_files();

enum class LockState { None, Held, Taken };
// The Web Lock on the game, taken by the page before the game started.
LockState save_lock_state();

}  // namespace eng::web

#endif
