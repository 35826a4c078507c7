// The game-services client of the desktop: the player's cloud is a folder (one a sync tool may
// keep in step between machines). Saved games are files beside their metadata, written whole or
// not at all; achievements are kept in the same folder.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/services/CloudFiles.h"

class CloudFolderClient {
  public:
    struct Metadata {
        long long playedTime = 0;  // seconds; the copy with the longest one wins a conflict
        std::string description;
    };
    struct Achievement {
        int progress = 0;        // 0..100
        std::string unlockedAt;  // local date and time of the unlock, empty while locked
    };

    explicit CloudFolderClient(std::filesystem::path folder);
    CloudFolderClient(const CloudFolderClient&) = delete;
    CloudFolderClient& operator=(const CloudFolderClient&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    // Signed in when the folder exists (or can be made) and takes a file; `error` says why not.
    // Temporary files that stopped writers left are removed then.
    bool Authenticate(std::string* error);
    bool IsAuthenticated() const { return authenticated_; }
    void SignOut() { authenticated_ = false; }
    // The user's name from the system (full name when set, else the login).
    static std::string SystemUserName();

    // Empty when the bytes are a whole saved game, else why they are none.
    using RecordCheck = std::function<std::string(const std::string& bytes)>;

    // Opens a saved game: conflict copies a sync tool left beside it are settled first. Each
    // candidate is read and checked; of those that pass, the one with the longest played time
    // becomes the saved game, and the others are kept in "superseded/" under names of their
    // own (nothing there is ever replaced). `settled`, when conflicts were settled, gets every
    // candidate that passed, the winner first, so that the caller can take in what each
    // holds. Gives the bytes, empty for a saved game never written (or one that failed the
    // check, which is kept in "superseded/"); none (with `error`) when the folder fails.
    std::optional<std::string> OpenAndRead(const std::string& name, std::string* error,
                                           const RecordCheck& check = {},
                                           std::vector<std::string>* settled = nullptr);
    // None when missing, or when it does not belong to the saved game beside it. Read as the
    // pair stands: another copy between its two renames has them apart, so a reader that needs
    // them together reads within a HoldFolder turn.
    std::optional<Metadata> ReadMetadata(const std::string& name) const;
    // Writes the bytes and then the metadata, each through a temporary file that is flushed and
    // renamed over the old one, so a reader never sees half a file. The metadata names the
    // bytes' length and checksum: a kill between the two renames leaves a pair that a reader
    // sees does not belong together.
    bool Commit(const std::string& name, const std::string& bytes, const Metadata& meta,
                std::string* error);

    // Keeps the other copies of the game out of the folder while it lives: an flock on
    // ".tessera-cloud.lock" (where the file system has locks; elsewhere nothing is held and a
    // write that lost a race is found out and tried again). Holds nest: an inner one shares
    // the outer one's lock. False when another copy kept the folder past a short wait: then
    // nothing is written this time.
    class Hold {
      public:
        Hold(Hold&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Hold& operator=(Hold&&) = delete;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();
        explicit operator bool() const { return owner_ != nullptr; }

      private:
        friend class CloudFolderClient;
        explicit Hold(CloudFolderClient* owner) : owner_(owner) {}
        CloudFolderClient* owner_;
    };
    Hold HoldFolder(std::string* error);

    // Writes a saved game as one step that no other copy of the game interleaves with: holds
    // the folder, opens the saved game (settling conflicts as OpenAndRead does), asks `make` for
    // the bytes given the settled copies, and commits them with `meta`. A write that lost a
    // race (another copy replaced the saved game meanwhile, on a folder without locks) is tried
    // once more from the start.
    using MakeBytes = std::function<std::string(const std::vector<std::string>& settled)>;
    bool Save(const std::string& name, const RecordCheck& check, const MakeBytes& make,
              const Metadata& meta, std::string* error);

    // Achievements the client was told of, by id.
    std::map<std::string, Achievement> Achievements(std::string* error = nullptr) const;
    // Records progress (0..100) of an achievement; 100 unlocks it with `when`. Progress never
    // goes back.
    bool ReportProgress(const std::string& id, int progress, const std::string& when,
                        std::string* error);

    // Writes a file whole: temporary file, flush to the disk, rename.
    static bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                                std::string* error);

  private:
    enum class Written { Yes, LostRace, Failed };
    // Identifies the file under a name, to tell whether another writer replaced it.
    struct Stamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp StampOf(const std::string& name) const;
    Written CommitOver(const std::string& name, const std::string& bytes, const Metadata& meta,
                       const std::optional<Stamp>& expected, std::string* error);
    struct Candidate {
        std::filesystem::path path;
        std::string bytes;
        Metadata meta;
    };
    std::vector<std::filesystem::path> ConflictCopies(const std::string& name) const;
    std::optional<Candidate> CandidateOf(const std::filesystem::path& path,
                                         const RecordCheck& check) const;
    // Moves a file (and its metadata) into "superseded/" under a free name.
    bool KeepAside(const std::filesystem::path& path) const;
    std::vector<std::string> SettleConflicts(const std::string& name, const RecordCheck& check);
    // The bytes of a regular file in the folder of at most `limit` bytes; none when it is
    // missing, is not one (a link, a folder) or is bigger: said once in the log and in `error`.
    std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t limit,
                                        std::string* error = nullptr) const;
    // The achievements file's object (empty when there is none yet); none, with `error`, when
    // it cannot be used.
    std::optional<nlohmann::json> AchievementFile(std::string* error) const;
    // The metadata beside `data`, whose content is `bytes`; none when it is missing, unreadable
    // or names another content (a commit cut short between its two renames).
    std::optional<Metadata> MetadataOf(const std::filesystem::path& data,
                                       const std::string& bytes) const;
    void Report(const std::filesystem::path& path, const std::string& line) const;

    std::filesystem::path folder_;
    bool authenticated_ = false;
    mutable std::set<std::string> reported_;  // files whose trouble the log has told
    cloudfs::UniqueFd lock_;                  // the folder's lock while held
    int holds_ = 0;
};
