/*
 * Keeps the preference values in a map and moves them to and from one JSON file. Loading happens
 * once, in the constructor; a file that cannot be used is renamed out of the way, and the store
 * goes on with the values it could read. Changes mark the store dirty through `touch`, and `save`
 * clears the mark only after the new file is in place. While an unusable file cannot be moved,
 * `blocked_` makes each save try the move again before it writes, because the final rename would
 * replace whatever lies there.
 */
#include "engine/Prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WholeFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string error_text(int error) {
    return std::system_category().message(error);
}

Prefs::Fault fault_of(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return Prefs::Fault::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return Prefs::Fault::ReadOnly;
        case EISDIR:
        case ENOTDIR:
        case ENOTEMPTY:
        case EEXIST:
            return Prefs::Fault::InTheWay;
        default:
            return Prefs::Fault::Other;
    }
}

// Writes everything or returns the error number.
int write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // One call may write only part of the text, so the loop goes on from where it stopped; a
        // call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no error number, and repeating it could loop forever, so
            // it is reported as a full disk.
            return n < 0 ? errno : ENOSPC;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Renames without ever replacing what is at `to`.
int rename_no_replace(const fs::path& from, const fs::path& to) {
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two mean that the flag or the call is not supported, so the check below takes over.
    // Other errors are final, EEXIST among them, which `keep_aside` answers with the next number.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    // A file system without the flag, or the web's: check first (the folder's lock keeps others
    // out).
    std::error_code ec;
    // Looks at the link itself, so even a link that leads nowhere counts as taken.
    if (fs::exists(fs::symlink_status(to, ec))) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A key as a log line can show it: bytes that are not UTF-8 become U+FFFD.
std::string shown_key(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Whether the file's writer takes the key: not empty, and valid UTF-8.
bool writable_key(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    // A strict dump throws on bytes that are not UTF-8. `write_file` dumps the same way, so a
    // single bad key let in here would make every later save fail.
    try {
        (void)nlohmann::json(key).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

fs::path Prefs::default_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset; without HOME the path starts at the
    // current folder.
    const fs::path base =
        xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
    return base / "tessera";
}

Prefs::Prefs(fs::path dir) : file_((dir.empty() ? default_dir() : dir) / "prefs.json") {
    load();
    remove_dead_temporaries();
}

Prefs Prefs::in_memory() {
    // `file_` stays empty, which `save` takes as nothing to write.
    return Prefs(InMemory{});
}

int Prefs::get(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::touch() {
    dirty_ = true;
    retry_ = true;
}

bool Prefs::set(const std::string& key, int value) {
    if (!writable_key(key)) {
        log("preferences: refused the key " + shown_key(key) +
            (key.empty() ? ": it is empty" : ": it is not valid UTF-8"));
        return false;
    }
    // An existing entry is left as it is by `try_emplace`, so its old value can be compared:
    // setting 5 over 5 does not make the store dirty, while a new key does, even with the value 0.
    auto [it, added] = values_.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        touch();
    }
    return true;
}

void Prefs::remove(const std::string& key) {
    if (values_.erase(key) > 0) {
        touch();
    }
}

void Prefs::clear() {
    if (!values_.empty()) {
        touch();
    }
    values_.clear();
}

bool Prefs::keep_aside(const std::string& why, const char* tag) {
    const std::string name = file_.filename().string();
    // The first free number: checked against what exists, so the names never run out and
    // nothing already kept aside is replaced.
    int error = 0;
    fs::path aside;
    for (unsigned long n = 1; n < std::numeric_limits<unsigned long>::max(); ++n) {
        aside = file_.string() + "." + tag + "-" + std::to_string(n);
        error = rename_no_replace(file_, aside);
        // Only a taken name leads to the next number: with "prefs.json.corrupt-1" present, the
        // file becomes "prefs.json.corrupt-2". Another error would not go away with another name.
        if (error != EEXIST && error != ENOTEMPTY) {
            break;
        }
    }
    if (error != 0) {
        // The reason and the tag are remembered so that `save` can repeat this same move later.
        blocked_ = true;
        blocked_why_ = why;
        blocked_tag_ = tag;
        fault_ = Fault::InTheWay;
        fault_reason_ = error_text(error);
        log("preferences: " + file_.string() + " " + why + "; it could not be moved aside (" +
            fault_reason_ + "), so it is left as it is and progress is not saved");
        return false;
    }
    blocked_ = false;
    kept_aside_ = KeptAside{aside.filename().string(), tag};
    log("preferences: " + file_.string() + " " + why + "; kept it as " + aside.filename().string() +
        " and went on with what could be read");
    dirty_ = true;  // the next save writes a clean file
    return true;
}

void Prefs::load() {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) {
        // ENOENT is the normal first start and leaves no fault.
        if (errno != ENOENT) {
            // Not even known whether a file is there: never write over it.
            blocked_ = true;
            blocked_why_ = "cannot be looked at (" + error_text(errno) + ")";
            blocked_tag_ = "unreadable";
            fault_ = fault_of(errno);
            fault_reason_ = error_text(errno);
            log("preferences: " + file_.string() + " " + blocked_why_ + "; progress is not saved");
        }
        return;  // no file yet: an empty store
    }
    // Tested before reading, since opening something like a pipe could block.
    if (!S_ISREG(st.st_mode)) {
        keep_aside(S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a file", "aside");
        return;
    }
    // The limit is 16 MB, and a file of exactly that size is still read. The shift by 20 turns
    // bytes into whole megabytes for the message.
    if (static_cast<std::uintmax_t>(st.st_size) > max_file_size) {
        keep_aside("is " + std::to_string(st.st_size >> 20) +
                       " MB, far more than a preference file holds, and was not read",
                   "corrupt");
        return;
    }
    std::string why;
    const auto text = read_whole_file(file_, &why);
    if (!text) {
        keep_aside("cannot be read (" + why + ")", "corrupt");
        return;
    }
    read_values(*text);
}

void Prefs::read_values(const std::string& text) {
    // With `false` as the last argument a syntax error gives a discarded value instead of an
    // exception.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") ||
        !doc["values"].is_object()) {
        keep_aside("is not a readable preference file", "corrupt");
        return;
    }
    int bad = 0;
    for (const auto& [key, value] : doc["values"].items()) {
        // A value must fit an `int`: 2147483647 is kept, while 2147483648, 3.0 and true are
        // counted as bad. The range is checked in 64 bits, before the narrowing below.
        const bool whole = value.is_number_integer() &&
                           value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!whole || key.empty()) {
            ++bad;
            // One bad entry does not cost the others; the original file is kept aside at the end.
            continue;
        }
        values_[key] = static_cast<int>(value.get<std::int64_t>());
    }
    const auto format = doc.find("format");
    // A file without a format number is accepted as it is.
    if (format != doc.end() && format->is_number_integer() &&
        format->get<std::int64_t>() > format_version) {
        // Its values are read as far as they fit, but the file itself is kept for the newer game.
        keep_aside("was written by a newer game (format " +
                       std::to_string(format->get<std::int64_t>()) + ", this game writes " +
                       std::to_string(format_version) + ")",
                   "newer");
        // Leaving here matters: the file has already been moved, so a second `keep_aside` for bad
        // entries would find nothing to rename and block saving.
        return;
    }
    if (bad > 0) {
        keep_aside("has " + std::to_string(bad) + " entries that are not whole numbers", "corrupt");
    }
}

// Temporary files of saves that a crash or a kill cut short; a live writer's are left alone.
void Prefs::remove_dead_temporaries() const {
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !it->is_regular_file(ec)) {
            continue;
        }
        // The name goes on with the writer's process number, as in "prefs.json.tmp-4242-1";
        // `strtol` stops at the dash and gives 4242.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves it
        // gone; a refusal for lack of permission means that it lives. Zero and negative numbers
        // would address process groups, so they are ruled out first.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// Leaves `dirty_` set: the values still count as unsaved, and `save_changes` waits for the next
// `touch`.
void Prefs::fail(const std::string& step, int error) {
    fault_ = fault_of(error);
    fault_reason_ = error_text(error);
    log("preferences: cannot save " + file_.string() + ": " + fault_reason_ + " (" + step +
        "); the file on disk is unchanged and saving is tried again at the next change");
}

bool Prefs::save() {
    if (file_.empty() || !dirty_) {
        return true;
    }
    retry_ = false;  // until the next change, unless this save succeeds
    // The move must succeed before `write_file` runs.
    if (blocked_ && !keep_aside(blocked_why_, blocked_tag_.c_str())) {
        return false;
    }
    if (!write_file()) {
        return false;
    }
    keep_written_files();
    dirty_ = false;
    retry_ = true;
    // A good save ends the fault, but `kept_aside_` stays, so the player can still be told.
    fault_ = Fault::None;
    fault_reason_.clear();
    return true;
}

void Prefs::save_changes() {
    // A direct call to `save` skips the `retry_` test and tries at once.
    if (dirty_ && retry_) {
        save();
    }
}

bool Prefs::write_file() {
    std::string text;
    try {
        nlohmann::json doc = {{"format", format_version}, {"values", nlohmann::json::object()}};
        for (const auto& [k, v] : values_) {
            doc["values"][k] = v;
        }
        // Built completely in memory first, so a failure here has not touched the disk.
        text = doc.dump(1) + "\n";
    } catch (const std::exception& e) {
        fault_ = Fault::Other;
        fault_reason_ = e.what();
        log("preferences: cannot save " + file_.string() + ": " + e.what());
        return false;
    }
    std::error_code ec;
    // A folder that already exists is not an error.
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        fail("creating the folder", ec.value());
        return false;
    }
    // A name of its own: another writer on the same folder never truncates this one's file.
    fs::path tmp;
    int fd = -1;
    for (int tries = 0; tries < 100 && fd < 0; ++tries) {
        tmp = file_.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
              std::to_string(++temp_counter_);
        // O_EXCL refuses a name that exists, even a leftover from an earlier process with the same
        // number; the counter then gives the next name, up to 100 times.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        fail("creating " + tmp.filename().string(), errno);
        return false;
    }
    int error = write_all(fd, text);
    const char* step = "writing";
    // The data must be on the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
        step = "flushing";
    }
    // Closes even after a failure, and keeps the first error rather than a later one.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        step = "closing";
    }
    // The rename is atomic: readers see the old file or the new one, never a mix.
    if (error == 0 && ::rename(tmp.c_str(), file_.c_str()) != 0) {
        error = errno;
        step = "renaming";
    }
    // The error number was copied above, so removing the temporary file cannot change what is
    // reported.
    if (error != 0) {
        ::unlink(tmp.c_str());
        fail(std::string(step) + " " + tmp.filename().string(), error);
        return false;
    }
    // Flushing the folder makes the rename itself last through a power cut. Its result is not
    // checked, because the new file is already in place.
    if (const int dfd = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng
