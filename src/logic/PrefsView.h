// The preference store as the progress logic sees it: whole numbers under text keys. The
// engine's store is adapted to it by the game; tests and tools use MemoryPrefs.
#pragma once

#include <string>
#include <vector>

class PrefsView {
  public:
    virtual ~PrefsView() = default;

    virtual bool has(const std::string& key) const = 0;
    // 0 when the key is missing.
    virtual int get(const std::string& key) const = 0;
    virtual void set(const std::string& key, int value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Deletes every key.
    virtual void clear() = 0;
    // Every stored key, in the store's order.
    virtual std::vector<std::string> keys() const = 0;
    // Writes the store to the device; false when it could not (the values stay in memory).
    virtual bool save() = 0;
};
