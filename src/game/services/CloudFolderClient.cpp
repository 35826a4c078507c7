/*
 * Keeps saved games and achievements as plain files in one folder that other programs may change
 * between calls. Save is the longest path: it takes the folder's turn, opens the saved game (which
 * settles conflict copies), asks the caller for new bytes and commits them if the file is still
 * the one it read. The lock and the hold count belong to the client and are shared by nested
 * holds, so an outer step can call inner ones that also ask for the turn. Authenticate has to
 * succeed before saved games can be opened or saved and before progress can be reported.
 */
#include "game/services/CloudFolderClient.h"

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WholeFile.h"
#include "game/services/CloudFiles.h"
#include "game/services/GPGSMyIDs.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

constexpr const char* kAchievementFile = "achievements.json";
constexpr const char* kSupersededFolder = "superseded";
constexpr const char* kLockFile = ".tessera-cloud.lock";
// How long a copy waits for another one's write to end; writes take milliseconds.
constexpr auto kLockWait = std::chrono::seconds(2);
// What the folder's files may hold: far more than the game writes, far less than would hold
// the game up (a saved game of all the game's pictures is some 20 KB).
constexpr std::size_t kSavedGameLimit = 1u << 20;
// A metadata file over 64 KiB counts as no metadata; the saved game beside it can still be read,
// with its played time unknown.
constexpr std::size_t kMetadataLimit = 64u << 10;
// Past 1 MiB the file is refused, and ReportProgress then moves it aside and starts a new one.
constexpr std::size_t kAchievementLimit = 1u << 20;

// A copy a sync tool made of `name` when two machines changed it: Syncthing's
// "NAME.sync-conflict-...", Nextcloud's and Dropbox's "NAME (... conflicted copy ...)".
bool IsConflictCopy(const std::string& file, const std::string& name) {
    // Strictly longer, so the saved game is no copy of itself: for "GameDB",
    // "GameDB.sync-conflict-1" goes on and "GameDB" stops here.
    if (file.size() <= name.size() || file.compare(0, name.size(), name) != 0) {
        return false;
    }
    // A copy's metadata is no record of its own; MetadataOf and KeepAside find it from the copy's
    // name. The size test keeps the subtraction from wrapping.
    if (file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0) {
        return false;
    }
    // Only the part after the name is searched, so a saved game with "conflict" in its own name
    // does not turn every longer name into a copy.
    const std::string rest = file.substr(name.size());
    return rest.find("conflict") != std::string::npos;
}

// The played time is required and must be a JSON integer (12.5 or "12" gives none); a missing or
// mistyped description just stays empty. Text that failed to parse is no object, so it ends here
// as none too.
std::optional<CloudFolderClient::Metadata> ParseMetadata(const Json& j) {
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

// Names the name's metadata carries, so that a reader can tell a pair that a kill between the
// two renames of a commit cut apart: the record's length and checksum (FNV-1a, 64 bits).
std::string Checksum(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed,
        // and two machines could get different sums for the same file. The unsigned product wraps
        // modulo 2^64, as FNV-1a needs.
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // Filled from the last digit backwards and always 16 long, so leading zeros stay: 0x1f gives
    // "000000000000001f".
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) {
        text[static_cast<std::size_t>(i)] = kHex[h & 0xf];
    }
    return text;
}

// Whether the metadata belongs to these bytes; metadata from before the check says nothing and
// is taken as it is.
bool BelongsTo(const Json& meta, const std::string& bytes) {
    const auto length = meta.find("recordLength");
    const auto sum = meta.find("recordChecksum");
    if (length == meta.end() && sum == meta.end()) {
        return true;
    }
    // One key without the other is a mismatch. Each type test stands before its get, which would
    // throw on a wrong type, and the sum is worked out only once the lengths agree.
    return length != meta.end() && length->is_number_unsigned() &&
           length->get<std::uint64_t>() == bytes.size() && sum != meta.end() && sum->is_string() &&
           sum->get<std::string>() == Checksum(bytes);
}

// The temporary names of the writers before every writer had names of its own.
const std::vector<std::string>& OldTemporaryNames() {
    static const std::vector<std::string> names = {"..signin-probe.tmp", ".GameDB.tmp",
                                                   ".GameDB.json.tmp", ".achievements.json.tmp"};
    return names;
}

// The game's own achievements in the file's object: whatever else it holds is neither read
// nor shown.
std::map<std::string, CloudFolderClient::Achievement> KnownAchievements(const Json& j) {
    // Walks the game's ids, not the file's keys. An id whose entry is missing or malformed is left
    // out of the map rather than given as zero.
    std::map<std::string, CloudFolderClient::Achievement> out;
    for (const char* id : GPGSMyIDs::all) {
        const auto it = j.find(id);
        if (it == j.end() || !it->is_object() || !it->contains("progress") ||
            !(*it)["progress"].is_number_integer()) {
            continue;
        }
        CloudFolderClient::Achievement a;
        // Clamped while still a long long: 5000000000 becomes 100, where narrowing to int first
        // could give any value. -3 becomes 0.
        a.progress = static_cast<int>(std::clamp((*it)["progress"].get<long long>(), 0LL, 100LL));
        if (it->contains("unlockedAt") && (*it)["unlockedAt"].is_string()) {
            a.unlockedAt = (*it)["unlockedAt"].get<std::string>();
        }
        out[id] = a;
    }
    return out;
}

}  // namespace

CloudFolderClient::CloudFolderClient(fs::path folder) : folder_(std::move(folder)) {}

// The flag drops first and rises only after both checks, so a failed call also ends an earlier
// sign-in.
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
    // Set before the cleanup, which is optional: if another copy keeps the folder busy, the
    // leftovers stay for a later sign-in and this one still succeeds.
    authenticated_ = true;
    // Files of writers that were stopped halfway: never to reach the peers.
    if (const Hold hold = HoldFolder(nullptr)) {
        if (const int removed = cloudfs::RemoveDeadTemporaries(folder_, OldTemporaryNames())) {
            eng::log("cloud: removed " + std::to_string(removed) + " temporary file" +
                     (removed == 1 ? "" : "s") + " that stopped writers left in " +
                     folder_.string());
        }
    }
    return true;
}

std::string CloudFolderClient::SystemUserName() {
    if (const passwd* pw = ::getpwuid(::getuid())) {
        std::string gecos = pw->pw_gecos != nullptr ? pw->pw_gecos : "";
        // The full name is the first comma-separated field: "Ada Player,Room 4" gives "Ada
        // Player". With no comma, find gives npos and the whole text is kept.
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
    if (!cloudfs::WriteWhole(path, bytes, error)) {
        return false;
    }
    eng::keep_written_files();
    return true;
}

std::optional<std::string> CloudFolderClient::ReadFile(const fs::path& path, std::size_t limit,
                                                       std::string* error) const {
    cloudfs::ReadResult r = cloudfs::ReadRegularFile(path, limit);
    if (r.ok()) {
        return std::move(r.bytes);
    }
    // A missing file is no trouble: nothing is logged and `error` stays untouched. AchievementFile
    // relies on that to tell "none yet" from "unusable".
    if (r.kind != cloudfs::ReadResult::Kind::Missing) {
        const std::string line = path.string() + " " + r.why + " and was not read";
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
    const fs::path& data, const std::string& bytes) const {
    const fs::path path = data.string() + ".json";
    const auto text = ReadFile(path, kMetadataLimit);
    if (!text) {
        return std::nullopt;
    }
    // With exceptions off, broken JSON gives a discarded value. That is no object, so it skips the
    // ownership test and ParseMetadata turns it into none.
    const Json j = Json::parse(*text, nullptr, false);
    if (j.is_object() && !BelongsTo(j, bytes)) {
        Report(path, path.string() + " belongs to another version of " + data.string() +
                         " (a write was cut short); its played time is taken as unknown");
        return std::nullopt;
    }
    return ParseMetadata(j);
}

std::optional<CloudFolderClient::Metadata> CloudFolderClient::ReadMetadata(
    const std::string& name) const {
    // The whole record is read just to check the metadata's length and checksum against it. The
    // record's own content is not judged here.
    const auto bytes = ReadFile(folder_ / name, kSavedGameLimit);
    return bytes ? MetadataOf(folder_ / name, *bytes) : std::nullopt;
}

std::vector<fs::path> CloudFolderClient::ConflictCopies(const std::string& name) const {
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
    // Directory order is unspecified. Sorted, the same set of copies gives the same winner on a
    // tie and the same order of records.
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::optional<CloudFolderClient::Candidate> CloudFolderClient::CandidateOf(
    const fs::path& path, const RecordCheck& check) const {
    auto bytes = ReadFile(path, kSavedGameLimit);
    if (!bytes) {
        return std::nullopt;
    }
    // An empty check accepts whatever could be read.
    if (check) {
        if (const std::string fault = check(*bytes); !fault.empty()) {
            Report(path, path.string() + " is no saved game: " + fault);
            return std::nullopt;
        }
    }
    Candidate c{path, std::move(*bytes), {}};
    // Uses c.bytes because `bytes` was moved from just above. A candidate without usable metadata
    // still takes part, with a played time of 0, so it loses to one with any positive time.
    c.meta = MetadataOf(path, c.bytes).value_or(Metadata{});
    return c;
}

bool CloudFolderClient::KeepAside(const fs::path& path) const {
    const fs::path keep = folder_ / kSupersededFolder;
    std::error_code ec;
    // The error is not looked at: an existing folder is no error, and without a folder the move
    // below fails and is reported.
    fs::create_directory(keep, ec);
    std::string why;
    const auto kept = cloudfs::MoveToFreeName(path, keep, path.filename().string(), &why);
    if (!kept) {
        Report(keep, why);
        return false;
    }
    // Its metadata goes along under the matching name.
    const fs::path meta = path.string() + ".json";
    if (fs::exists(fs::symlink_status(meta, ec))) {
        // Built from the name the record really got: a record kept as "GameDB-1" asks for
        // "GameDB-1.json". The result is ignored, since the record alone decides whether the file
        // counts as kept.
        cloudfs::MoveToFreeName(meta, keep, *kept + ".json", nullptr);
    }
    return true;
}

// Gives the records of all candidates that passed, winner first, or nothing when there was nothing
// to settle or the winner could not be installed. It moves and replaces files, so the caller takes
// the folder's turn first. Example: main with 300 s, copy A with 500 s and copy B with 100 s. A is
// installed under the main name, the old main and B go to the kept folder, and the result is A,
// main, B.
std::vector<std::string> CloudFolderClient::SettleConflicts(const std::string& name,
                                                            const RecordCheck& check) {
    const std::vector<fs::path> copies = ConflictCopies(name);
    if (copies.empty()) {
        return {};
    }
    const fs::path main = folder_ / name;
    std::vector<Candidate> valid;
    if (auto c = CandidateOf(main, check)) {
        valid.push_back(std::move(*c));
    }
    // Remembered because the count below has to tell the saved game from the copies.
    const bool mainValid = !valid.empty();
    for (const fs::path& copy : copies) {
        // CandidateOf gives none both for a copy that failed the check and for one that could not
        // be read, so with a check either kind is moved away; without one they stay where they
        // are.
        if (auto c = CandidateOf(copy, check)) {
            valid.push_back(std::move(*c));
        } else if (check) {
            // Not a saved game: out of the way, but kept.
            KeepAside(copy);
        }
    }
    // One entry that is the saved game, or no entry at all, means no copy passed.
    if (valid.size() == (mainValid ? 1u : 0u)) {
        return {};  // no copy to settle with
    }
    // The longest played time wins; the saved game itself wins a tie.
    const auto winner = std::max_element(
        valid.begin(), valid.end(), [&main](const Candidate& a, const Candidate& b) {
            // The second clause ranks the saved game above a copy with equal time, so a tie moves
            // no file of the saved game. Between tied copies, max_element keeps the first in
            // sorted order.
            return a.meta.playedTime < b.meta.playedTime ||
                   (a.meta.playedTime == b.meta.playedTime && b.path == main);
        });
    // Brings the winner to the front and keeps the others in order. The iterator no longer points
    // at the winner afterwards, so the code below goes through `won`.
    std::rotate(valid.begin(), winner, winner + 1);
    const Candidate& won = valid.front();
    if (won.path != main) {
        std::error_code ec;
        // The saved game is replaced only once it is kept.
        if (fs::exists(fs::symlink_status(main, ec)) && !KeepAside(main)) {
            return {};
        }
        std::string why;
        // The commit writes new metadata for these bytes. The winning copy is deleted only after
        // it succeeds, so on failure its content is still in the folder.
        if (!Commit(name, won.bytes, won.meta, &why)) {
            Report(main, "cannot install the winning copy " + won.path.string() + ": " + why);
            return {};
        }
        // Its content now lives on as the saved game itself.
        fs::remove(won.path, ec);
        fs::remove(won.path.string() + ".json", ec);
    }
    std::vector<std::string> records;
    for (const Candidate& c : valid) {
        // The saved game is skipped: it either won or was already moved aside above. A copy that
        // cannot be moved stays and is settled again at the next open.
        if (c.path != won.path && c.path != main) {
            KeepAside(c.path);
        }
        records.push_back(c.bytes);
    }
    return records;
}

std::optional<std::string> CloudFolderClient::OpenAndRead(const std::string& name,
                                                          std::string* error,
                                                          const RecordCheck& check,
                                                          std::vector<std::string>* settled) {
    if (!authenticated_) {
        if (error != nullptr) {
            *error = "not signed in";
        }
        return std::nullopt;
    }
    std::vector<std::string> records;
    // Settling writes, so it waits its turn; reading alone needs no turn.
    if (!ConflictCopies(name).empty()) {
        // If the folder is busy, settling is put off: the saved game is read as it stands and the
        // copies wait for a later open.
        if (const Hold hold = HoldFolder(nullptr)) {
            records = SettleConflicts(name, check);
        }
    }
    const fs::path path = folder_ / name;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is set aside
    // below instead of passing for a saved game never written.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return std::string();
    }
    // Read directly, not through ReadFile, because the kind matters: when the system refuses, the
    // file may be fine and must stay in place, while a link or an oversized file is moved aside.
    cloudfs::ReadResult r = cloudfs::ReadRegularFile(path, kSavedGameLimit);
    if (r.kind == cloudfs::ReadResult::Kind::Failed) {
        if (error != nullptr) {
            *error = path.string() + " " + r.why;
        }
        return std::nullopt;
    }
    const std::string fault = !r.ok() ? r.why : check ? check(r.bytes) : std::string();
    if (!fault.empty()) {
        // Kept, so that the next write does not destroy it, and read as no saved game.
        Report(path, path.string() + (r.ok() ? " is no saved game: " : " ") + fault +
                         "; it is kept in " + kSupersededFolder + "/");
        KeepAside(path);
        return std::string();
    }
    // The earlier returns leave `settled` as the caller passed it; Save hands in a new vector for
    // each attempt.
    if (settled != nullptr) {
        *settled = std::move(records);
    }
    return std::move(r.bytes);
}

CloudFolderClient::Hold::~Hold() {
    // A moved-from or refused hold has no owner and counts nothing. The last one to go releases
    // the lock through a plain pointer, so the client must outlive its holds.
    if (owner_ != nullptr && --owner_->holds_ == 0) {
        cloudfs::ReleaseLock(owner_->folder_ / kLockFile, owner_->lock_);
    }
}

CloudFolderClient::Hold CloudFolderClient::HoldFolder(std::string* error) {
    // A second flock through a new descriptor would wait for the first, even within one process,
    // so inner holds only count. While Save settles a conflict the count goes 1 (Save), 2
    // (OpenAndRead), 3 (CommitOver).
    if (holds_ > 0) {
        ++holds_;
        return Hold(this);
    }
    const fs::path file = folder_ / kLockFile;
    std::string why;
    switch (cloudfs::TakeLock(file, kLockWait, lock_, &why)) {
        case cloudfs::LockState::Held:
            break;
        case cloudfs::LockState::Busy:
            if (error != nullptr) {
                *error = "another copy of the game is writing to " + folder_.string();
            }
            return Hold(nullptr);
        case cloudfs::LockState::Unsupported:
            // No lock to be had (a link in its place, a file system without locks): the
            // writes stay whole all the same, and a lost race is tried again.
            Report(file, file.string() + " " + why + "; writing without the folder's lock");
            break;
    }
    // Also reached without a lock, so a true Hold means "may write", not "locked". That case is
    // what the stamp comparison in CommitOver is for.
    ++holds_;
    return Hold(this);
}

CloudFolderClient::Stamp CloudFolderClient::StampOf(const std::string& name) const {
    struct stat st {};
    Stamp s;
    // lstat describes a link itself, not its target. With no file the stamp keeps its defaults,
    // and two such stamps are equal, so a first save can be compared like any other.
    if (::lstat((folder_ / name).c_str(), &st) == 0) {
        // Writers here replace a file by renaming a new one over it, which shows as another inode;
        // size and time add to that. Seconds and nanoseconds become one number: 2 s and 5 ns give
        // 2000000005.
        s = {true, static_cast<unsigned long long>(st.st_dev),
             static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
             static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return s;
}

CloudFolderClient::Written CloudFolderClient::CommitOver(const std::string& name,
                                                         const std::string& bytes,
                                                         const Metadata& meta,
                                                         const std::optional<Stamp>& expected,
                                                         std::string* error) {
    const Hold hold = HoldFolder(error);
    if (!hold) {
        return Written::Failed;
    }
    // Commit passes no stamp and writes whatever is there; Save passes the one it took after
    // opening.
    if (expected && StampOf(name) != *expected) {
        if (error != nullptr) {
            *error = (folder_ / name).string() + " was replaced by another writer meanwhile";
        }
        return Written::LostRace;
    }
    // The record goes first. If the process stops before the metadata follows, the old metadata
    // names another checksum and MetadataOf rejects it.
    if (!WriteFileAtomic(folder_ / name, bytes, error)) {
        return Written::Failed;
    }
    const Json j = {{"playedTime", meta.playedTime},
                    {"description", meta.description},
                    {"recordLength", bytes.size()},
                    {"recordChecksum", Checksum(bytes)}};
    // The name must match the one MetadataOf builds, the record's name plus ".json". A failure
    // here comes after the record was replaced, so Failed does not mean that the old record is
    // still there.
    return WriteFileAtomic(folder_ / (name + ".json"), j.dump(2) + "\n", error) ? Written::Yes
                                                                                : Written::Failed;
}

bool CloudFolderClient::Commit(const std::string& name, const std::string& bytes,
                               const Metadata& meta, std::string* error) {
    return CommitOver(name, bytes, meta, std::nullopt, error) == Written::Yes;
}

bool CloudFolderClient::Save(const std::string& name, const RecordCheck& check,
                             const MakeBytes& make, const Metadata& meta, std::string* error) {
    // Held across both attempts, so opening and committing share one lock instead of each taking
    // its own.
    const Hold hold = HoldFolder(error);
    if (!hold) {
        return false;
    }
    for (int attempt = 0;; ++attempt) {
        std::vector<std::string> settled;
        // The opened bytes are dropped; the call is made to settle conflicts, to set a bad file
        // aside and to fill `settled`.
        if (!OpenAndRead(name, error, check, &settled)) {
            return false;
        }
        // Taken after the open, because settling may itself replace the saved game and an earlier
        // stamp would then report a lost race.
        const Stamp read = StampOf(name);
        const Written w = CommitOver(name, make(settled), meta, read, error);
        // Only a first lost race loops, so there are two attempts at most. `make` may therefore
        // run twice and must give proper bytes each time.
        if (w != Written::LostRace || attempt > 0) {
            return w == Written::Yes;
        }
    }
}

std::optional<Json> CloudFolderClient::AchievementFile(std::string* error) const {
    const fs::path path = folder_ / kAchievementFile;
    std::string why;
    const auto text = ReadFile(path, kAchievementLimit, &why);
    if (!text) {
        if (!why.empty() && error != nullptr) {
            *error = why;
        }
        // An empty `why` means the file was missing, which counts as an empty object; any other
        // refusal gives none.
        return why.empty() ? std::optional<Json>(Json::object()) : std::nullopt;
    }
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        if (error != nullptr) {
            *error = path.string() + " is not a JSON object";
        }
        return std::nullopt;
    }
    return j;
}

std::map<std::string, CloudFolderClient::Achievement> CloudFolderClient::Achievements(
    std::string* error) const {
    // The map is empty both when nothing is recorded and when the file is unusable; only `error`
    // tells the two apart.
    const auto j = AchievementFile(error);
    return j ? KnownAchievements(*j) : std::map<std::string, Achievement>{};
}

bool CloudFolderClient::ReportProgress(const std::string& id, int progress, const std::string& when,
                                       std::string* error) {
    if (!authenticated_) {
        if (error != nullptr) {
            *error = "not signed in";
        }
        return false;
    }
    // Covers the read, the change and the write, so that progress another copy records in between
    // is not overwritten.
    const Hold hold = HoldFolder(error);
    if (!hold) {
        return false;
    }
    // The error is not asked for: an unusable file is dealt with here and does not by itself fail
    // the call.
    std::optional<Json> file = AchievementFile(nullptr);
    if (!file) {
        // Kept aside under a number of its own rather than overwritten: nothing the player
        // earned is thrown away, however often the file was found unreadable.
        std::string why;
        // Always numbered, so the first one becomes "achievements.json.unreadable-1". If the move
        // fails, the call stops before the write that would replace the file.
        if (!cloudfs::MoveToFreeName(folder_ / kAchievementFile, folder_,
                                     std::string(kAchievementFile) + ".unreadable", &why, true)) {
            if (error != nullptr) {
                *error = why;
            }
            return false;
        }
        file = Json::object();
    }
    Achievement a = KnownAchievements(*file)[id];
    // Stored 60 and reported 40 stays 60; reported 150 is cut to 100 and unlocks.
    if (progress > a.progress) {
        a.progress = std::clamp(progress, 0, 100);
        // A date already there is kept: a report of 150 on a stored 100 comes through here again
        // and must not move the unlock.
        if (a.progress == 100 && a.unlockedAt.empty()) {
            a.unlockedAt = when;
        }
    }
    // Entries the game does not know (a newer game's) stay as they were.
    (*file)[id] = {{"progress", a.progress}, {"unlockedAt", a.unlockedAt}};
    // Written even when the progress did not rise. The whole object goes back, which is what
    // carries the other entries over.
    return WriteFileAtomic(folder_ / kAchievementFile, file->dump(2) + "\n", error);
}
