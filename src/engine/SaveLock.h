// The lock a running program holds on a folder it writes: the game's save folder, or the catalog
// folder the stage editor or tessera-stagegen edits, so that a second copy started on the same
// folder stops instead of writing over the first one's work.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class SaveLock {
  public:
    enum class State {
        Held,      // this process holds the folder
        Taken,     // another running process holds it
        Unlocked,  // the lock file cannot be made (a read-only folder): nothing to guard
    };
    // What carries the lock: the save folder's own lock file, or the folder itself, for a
    // catalog folder that gets no file of ours beside the catalogs.
    enum class Target { SaveFile, Folder };

    // Locks `dir`/prefs.lock, creating the folder when needed, or `dir` itself, which must be
    // there. The lock ends with the process (or with this object), however the process ends.
    explicit SaveLock(const std::filesystem::path& dir, Target target = Target::SaveFile);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    // Why the folder could not be locked, for the log.
    const std::string& reason() const { return reason_; }

  private:
#ifndef __EMSCRIPTEN__
    int fd_ = -1;  // the web build's lock is the page's
#endif
    State state_ = State::Unlocked;
    std::string reason_;
};

}  // namespace eng
