// The preference store: whole numbers under text keys, saved crash-safe to the user's data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace eng {

class Prefs {
  public:
    // Reads `dir`/prefs.json; an empty dir means the user's data folder
    // ($XDG_DATA_HOME/tessera, else ~/.local/share/tessera).
    explicit Prefs(std::filesystem::path dir = {});
    // A store that is never written to disk.
    static Prefs in_memory();

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int get(const std::string& key, int fallback = 0) const;
    void set(const std::string& key, int value);
    void remove(const std::string& key);
    void clear();
    // Writes the store if it changed: a temporary file, flushed, then renamed over the old one.
    bool save();

    const std::map<std::string, int>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    static std::filesystem::path default_dir();

  private:
    struct InMemory {};
    explicit Prefs(InMemory) {}
    void load();
    void keep_aside(const std::string& why);

    std::filesystem::path file_;
    std::map<std::string, int> values_;  // sorted, so that saved files diff nicely
    bool dirty_ = false;
};

}  // namespace eng
