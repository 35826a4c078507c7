#include "game/services/CloudFolderClient.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Log.h"
#include "game/services/CloudFiles.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

constexpr const char* kAchievementFile = "achievements.json";
constexpr std::size_t kReadLimit = std::size_t{1} << 40;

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

std::optional<CloudFolderClient::Metadata> ParseMetadata(const std::string& text) {
    const Json j = Json::parse(text, nullptr, false);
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
    std::string why;
    if (!cloudfs::ProbeWritable(folder_, &why)) {
        if (error != nullptr) {
            *error = "the cloud folder " + folder_.string() + " is not writable: " + why;
        }
        return false;
    }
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
    return cloudfs::WriteWhole(path, bytes, error);
}

std::optional<std::string> CloudFolderClient::ReadFile(const fs::path& path,
                                                       std::string* error) const {
    cloudfs::ReadResult r = cloudfs::ReadRegularFile(path, kReadLimit);
    if (r.ok()) {
        return std::move(r.bytes);
    }
    if (r.kind != cloudfs::ReadResult::Kind::Missing) {
        const std::string line = path.string() + " " + r.why + "; it is left alone";
        if (error != nullptr) {
            *error = line;
        }
        Report(path, line);
    }
    return std::nullopt;
}

void CloudFolderClient::Report(const fs::path& path, const std::string& line) const {
    // Said once per file and run: the folder is looked at on every save.
    if (reported_.insert(path.filename().string()).second) {
        eng::log("cloud: " + line);
    }
}

std::optional<CloudFolderClient::Metadata> CloudFolderClient::MetadataOf(
    const fs::path& data) const {
    const auto text = ReadFile(data.string() + ".json");
    return text ? ParseMetadata(*text) : std::nullopt;
}

std::optional<CloudFolderClient::Metadata> CloudFolderClient::ReadMetadata(
    const std::string& name) const {
    return MetadataOf(folder_ / name);
}

void CloudFolderClient::SettleConflicts(const std::string& name) {
    std::error_code ec;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (!IsConflictCopy(entry.path().filename().string(), name)) {
            continue;
        }
        // Only a copy that is a file of its own counts: a link would bring in whatever it
        // points to.
        if (!fs::is_regular_file(entry.symlink_status(ec))) {
            Report(entry.path(),
                   entry.path().string() + " is not a regular file; it is left alone");
            continue;
        }
        copies.push_back(entry.path());
    }
    if (copies.empty()) {
        return;
    }
    const auto playedTime = [this](const fs::path& data) {
        const auto m = MetadataOf(data);
        return m ? m->playedTime : -1;
    };
    fs::path winner = folder_ / name;
    long long best = fs::exists(fs::symlink_status(winner, ec)) ? playedTime(winner) : -2;
    for (const fs::path& c : copies) {
        if (const long long t = playedTime(c); t > best) {
            best = t;
            winner = c;
        }
    }
    const fs::path keep = folder_ / "superseded";
    fs::create_directories(keep, ec);
    if (winner != folder_ / name) {
        const auto bytes = ReadFile(winner);
        const auto meta = MetadataOf(winner);
        std::string why;
        if (!bytes || !meta) {
            return;
        }
        if (fs::exists(fs::symlink_status(folder_ / name, ec))) {
            // The saved game is replaced only once it is kept.
            if (!cloudfs::MoveInto(folder_ / name, keep, name, &why)) {
                Report(keep, why);
                return;
            }
            cloudfs::MoveInto(folder_ / (name + ".json"), keep, name + ".json", nullptr);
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
        cloudfs::MoveInto(c, keep, c.filename().string(), nullptr);
        if (fs::exists(fs::symlink_status(c.string() + ".json", ec))) {
            cloudfs::MoveInto(c.string() + ".json", keep, c.filename().string() + ".json", nullptr);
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
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return std::string();
    }
    return ReadFile(path, error);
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
    const auto text = ReadFile(folder_ / kAchievementFile, error);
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
