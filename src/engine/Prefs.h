// The preference store: whole numbers under text keys, saved crash-safe to the user's data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
  public:
    // Why the last save did not reach the disk.
    enum class Fault {
        None,
        DiskFull,  // no space left (or over quota)
        ReadOnly,  // the folder or the file system refuses writing
        InTheWay,  // something that is not our file sits where the file goes and cannot be moved
        Other,
    };

    // Reads `dir`/prefs.json; an empty dir means the user's data folder
    // ($XDG_DATA_HOME/tessera, else ~/.local/share/tessera). A file that cannot be used as it is
    // (damaged, from a newer game, far too big, a folder) is moved aside under a new name first.
    explicit Prefs(std::filesystem::path dir = {});
    // A store that is never written to disk.
    static Prefs in_memory();

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int get(const std::string& key, int fallback = 0) const;
    // False, storing nothing, for a key that could not be written to the file (empty, or not
    // valid UTF-8); the refusal is logged.
    bool set(const std::string& key, int value);
    void remove(const std::string& key);
    void clear();
    // Writes the store if it changed: a temporary file of its own, flushed, then renamed over the
    // old one. False when it could not (logged with the system's reason, see fault()); the
    // values stay in memory and the old file stays whole.
    bool save();
    // The end-of-frame save: writes only when something changed since the last attempt, so a
    // failing disk is tried again at the next change, not at every frame.
    void save_changes();

    // The copy an unusable file was kept as: its file name ("prefs.json.corrupt-1") and why
    // ("corrupt": damaged or far too big, "aside": not a file, "newer": from a newer game).
    struct KeptAside {
        std::string name;
        std::string tag;
    };
    // The last file this store moved aside, none before; the player is told of it.
    const std::optional<KeptAside>& kept_aside() const { return kept_aside_; }

    Fault fault() const { return fault_; }
    // The system's words for the fault ("No space left on device"), empty without one.
    const std::string& fault_reason() const { return fault_reason_; }
    bool unsaved() const { return dirty_; }

    const std::map<std::string, int>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    static std::filesystem::path default_dir();
    // Files bigger than this are not preference files; they are moved aside unread.
    static constexpr std::uintmax_t max_file_size = 16u << 20;
    static constexpr int format_version = 1;

  private:
    struct InMemory {};
    explicit Prefs(InMemory) {}
    void load();
    void read_values(const std::string& text);
    // Renames what lies at the file's place to the first free `prefs.json.TAG-N`. False, with
    // the fault set, when it could not be moved; the file is then never written over.
    bool keep_aside(const std::string& why, const char* tag);
    void remove_dead_temporaries() const;
    bool write_file();
    void fail(const std::string& step, int error);
    void touch();

    std::filesystem::path file_;
    std::map<std::string, int> values_;  // sorted, so that saved files diff nicely
    bool dirty_ = false;
    bool retry_ = true;     // false after a failed save, until the next change
    bool blocked_ = false;  // an unusable file could not be moved aside: never written over
    std::string blocked_why_, blocked_tag_;
    Fault fault_ = Fault::None;
    std::string fault_reason_;
    std::optional<KeptAside> kept_aside_;
    unsigned temp_counter_ = 0;
};

}  // namespace eng
