// The game-services client of the desktop: the player's cloud is a folder (one a sync tool may
// keep in step between machines). Saved games are files beside their metadata, written whole or
// not at all; achievements are kept in the same folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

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
    bool Authenticate(std::string* error);
    bool IsAuthenticated() const { return authenticated_; }
    void SignOut() { authenticated_ = false; }
    // The user's name from the system (full name when set, else the login).
    static std::string SystemUserName();

    // Opens a saved game: conflict copies a sync tool left beside it are settled first, keeping
    // the one with the longest played time (the others are moved into "superseded/"). Gives the
    // bytes, empty for a saved game never written; none (with `error`) when the folder fails.
    std::optional<std::string> OpenAndRead(const std::string& name, std::string* error);
    std::optional<Metadata> ReadMetadata(const std::string& name) const;
    // Writes the bytes and then the metadata, each through a temporary file that is flushed and
    // renamed over the old one, so a reader never sees half a file.
    bool Commit(const std::string& name, const std::string& bytes, const Metadata& meta,
                std::string* error);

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
    void SettleConflicts(const std::string& name);
    // The bytes of a regular file in the folder; none when it is missing or is not one (a
    // link, a folder: said once in the log and in `error`).
    std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                        std::string* error = nullptr) const;
    std::optional<Metadata> MetadataOf(const std::filesystem::path& data) const;
    void Report(const std::filesystem::path& path, const std::string& line) const;

    std::filesystem::path folder_;
    bool authenticated_ = false;
    mutable std::set<std::string> reported_;  // files whose trouble the log has told
};
