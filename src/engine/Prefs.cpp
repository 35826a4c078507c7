#include "engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int format_version = 1;

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path Prefs::default_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base =
        xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
    return base / "tessera";
}

Prefs::Prefs(fs::path dir) : file_((dir.empty() ? default_dir() : dir) / "prefs.json") {
    load();
}

Prefs Prefs::in_memory() {
    return Prefs(InMemory{});
}

int Prefs::get(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::set(const std::string& key, int value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (added || it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void Prefs::remove(const std::string& key) {
    dirty_ = values_.erase(key) > 0 || dirty_;
}

void Prefs::clear() {
    dirty_ = dirty_ || !values_.empty();
    values_.clear();
}

void Prefs::keep_aside(const std::string& why) {
    fs::path aside;
    for (int n = 1; n < 1000; ++n) {
        aside = file_.string() + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside)) {
            break;
        }
    }
    std::error_code ec;
    fs::copy_file(file_, aside, ec);
    log("preferences: " + file_.string() + " " + why + "; kept it as " + aside.filename().string() +
        " and went on with what could be read");
    dirty_ = true;  // the next save writes a clean file
}

void Prefs::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;  // no file yet: an empty store
    }
    std::stringstream buf;
    buf << in.rdbuf();
    const auto doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") ||
        !doc["values"].is_object()) {
        keep_aside("is not a readable preference file");
        return;
    }
    int bad = 0;
    for (const auto& [key, value] : doc["values"].items()) {
        const bool whole = value.is_number_integer() &&
                           value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!whole || key.empty()) {
            ++bad;
            continue;
        }
        values_[key] = static_cast<int>(value.get<std::int64_t>());
    }
    if (bad > 0) {
        keep_aside("has " + std::to_string(bad) + " entries that are not whole numbers");
    }
}

bool Prefs::save() {
    if (file_.empty() || !dirty_) {
        return true;
    }
    nlohmann::json doc = {{"format", format_version}, {"values", nlohmann::json::object()}};
    for (const auto& [k, v] : values_) {
        doc["values"][k] = v;
    }
    const std::string text = doc.dump(1) + "\n";
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    const fs::path tmp = file_.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("preferences: cannot write " + tmp.string());
        return false;
    }
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    // The rename is atomic: readers see the old file or the new one, never a mix.
    if (!written || ::rename(tmp.c_str(), file_.c_str()) != 0) {
        log("preferences: cannot save " + file_.string());
        ::unlink(tmp.c_str());
        return false;
    }
    if (const int dfd = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
