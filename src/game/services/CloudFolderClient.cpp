#include "game/services/CloudFolderClient.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/WholeFile.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

constexpr const char* kAchievementFile = "achievements.json";

// A copy a sync tool made of `name` when two machines changed it: Syncthing's
// "NAME.sync-conflict-...", Nextcloud's and Dropbox's "NAME (... conflicted copy ...)".
bool IsConflictCopy(const std::string& file, const std::string& name) {
    if (file.size() <= name.size() || file.compare(0, name.size(), name) != 0) {
        return false;
    }
    if (file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0) {
        return false;
    }
    const std::string rest = file.substr(name.size());
    return rest.find("conflict") != std::string::npos;
}

std::optional<CloudFolderClient::Metadata> ParseMetadata(const fs::path& path) {
    const auto text = eng::read_whole_file(path);
    if (!text) {
        return std::nullopt;
    }
    const Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("playedTime") || !j["playedTime"].is_number_integer()) {
        return std::nullopt;
    }
    CloudFolderClient::Metadata m;
    m.playedTime = j["playedTime"].get<long long>();
    if (j.contains("description") && j["description"].is_string()) {
        m.description = j["description"].get<std::string>();
    }
    return m;
}

}  // namespace

CloudFolderClient::CloudFolderClient(fs::path folder) : folder_(std::move(folder)) {}

bool CloudFolderClient::Authenticate(std::string* error) {
    authenticated_ = false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_)) {
        if (error != nullptr) {
            *error = "the cloud folder " + folder_.string() + " cannot be made" +
                     (ec ? ": " + ec.message() : std::string());
        }
        return false;
    }
    const fs::path probe = folder_ / ".signin-probe";
    std::string why;
    if (!WriteFileAtomic(probe, "ok", &why)) {
        if (error != nullptr) {
            *error = "the cloud folder " + folder_.string() + " is not writable: " + why;
        }
        return false;
    }
    fs::remove(probe, ec);
    authenticated_ = true;
    return true;
}

std::string CloudFolderClient::SystemUserName() {
    if (const passwd* pw = ::getpwuid(::getuid())) {
        std::string gecos = pw->pw_gecos != nullptr ? pw->pw_gecos : "";
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty()) {
            return gecos;
        }
        if (pw->pw_name != nullptr && *pw->pw_name != '\0') {
            return pw->pw_name;
        }
    }
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

bool CloudFolderClient::WriteFileAtomic(const fs::path& path, const std::string& bytes,
                                        std::string* error) {
    const fs::path tmp = path.parent_path() / ("." + path.filename().string() + ".tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = std::string(what) + " " + tmp.string() + ": " + std::strerror(errno);
        }
        return false;
    };
    if (fd < 0) {
        return fail("cannot create");
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush");
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot rename");
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<CloudFolderClient::Metadata> CloudFolderClient::ReadMetadata(
    const std::string& name) const {
    return ParseMetadata(folder_ / (name + ".json"));
}

void CloudFolderClient::SettleConflicts(const std::string& name) {
    std::error_code ec;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.is_regular_file() && IsConflictCopy(entry.path().filename().string(), name)) {
            copies.push_back(entry.path());
        }
    }
    if (copies.empty()) {
        return;
    }
    const auto playedTime = [](const fs::path& data) {
        const auto m = ParseMetadata(data.string() + ".json");
        return m ? m->playedTime : -1;
    };
    fs::path winner = folder_ / name;
    long long best = fs::exists(winner) ? playedTime(winner) : -2;
    for (const fs::path& c : copies) {
        if (const long long t = playedTime(c); t > best) {
            best = t;
            winner = c;
        }
    }
    const fs::path keep = folder_ / "superseded";
    fs::create_directories(keep, ec);
    if (winner != folder_ / name) {
        const auto bytes = eng::read_whole_file(winner);
        const auto meta = ParseMetadata(winner.string() + ".json");
        std::string why;
        if (!bytes || !meta) {
            return;
        }
        if (fs::exists(folder_ / name)) {
            fs::rename(folder_ / name, keep / name, ec);
            fs::rename(folder_ / (name + ".json"), keep / (name + ".json"), ec);
        }
        if (!Commit(name, *bytes, *meta, &why)) {
            return;
        }
        // Its content now lives on as the saved game itself.
        fs::remove(winner, ec);
        fs::remove(winner.string() + ".json", ec);
    }
    for (const fs::path& c : copies) {
        if (c == winner) {
            continue;
        }
        fs::rename(c, keep / c.filename(), ec);
        if (fs::exists(c.string() + ".json")) {
            fs::rename(c.string() + ".json", keep / (c.filename().string() + ".json"), ec);
        }
    }
}

std::optional<std::string> CloudFolderClient::OpenAndRead(const std::string& name,
                                                          std::string* error) {
    if (!authenticated_) {
        if (error != nullptr) {
            *error = "not signed in";
        }
        return std::nullopt;
    }
    SettleConflicts(name);
    const fs::path path = folder_ / name;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return std::string();
    }
    auto bytes = eng::read_whole_file(path);
    if (!bytes && error != nullptr) {
        *error = "cannot read " + path.string();
    }
    return bytes;
}

bool CloudFolderClient::Commit(const std::string& name, const std::string& bytes,
                               const Metadata& meta, std::string* error) {
    if (!WriteFileAtomic(folder_ / name, bytes, error)) {
        return false;
    }
    const Json j = {{"playedTime", meta.playedTime}, {"description", meta.description}};
    return WriteFileAtomic(folder_ / (name + ".json"), j.dump(2) + "\n", error);
}

std::map<std::string, CloudFolderClient::Achievement> CloudFolderClient::Achievements(
    std::string* error) const {
    std::map<std::string, Achievement> out;
    const auto text = eng::read_whole_file(folder_ / kAchievementFile);
    if (!text) {
        return out;
    }
    const Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        if (error != nullptr) {
            *error = (folder_ / kAchievementFile).string() + " is not a JSON object";
        }
        return out;
    }
    for (const auto& [id, v] : j.items()) {
        if (!v.is_object() || !v.contains("progress") || !v["progress"].is_number_integer()) {
            continue;
        }
        Achievement a;
        a.progress = std::clamp(v["progress"].get<int>(), 0, 100);
        if (v.contains("unlockedAt") && v["unlockedAt"].is_string()) {
            a.unlockedAt = v["unlockedAt"].get<std::string>();
        }
        out[id] = a;
    }
    return out;
}

bool CloudFolderClient::ReportProgress(const std::string& id, int progress, const std::string& when,
                                       std::string* error) {
    if (!authenticated_) {
        if (error != nullptr) {
            *error = "not signed in";
        }
        return false;
    }
    std::string why;
    auto all = Achievements(&why);
    if (!why.empty()) {
        // Kept aside rather than overwritten: nothing the player earned is thrown away.
        std::error_code ec;
        fs::rename(folder_ / kAchievementFile, folder_ / "achievements.json.unreadable", ec);
    }
    Achievement& a = all[id];
    if (progress > a.progress) {
        a.progress = std::clamp(progress, 0, 100);
        if (a.progress == 100 && a.unlockedAt.empty()) {
            a.unlockedAt = when;
        }
    }
    Json j = Json::object();
    for (const auto& [key, v] : all) {
        j[key] = {{"progress", v.progress}, {"unlockedAt", v.unlockedAt}};
    }
    return WriteFileAtomic(folder_ / kAchievementFile, j.dump(2) + "\n", error);
}
