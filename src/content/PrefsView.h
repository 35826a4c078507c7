// The preference store as the progress logic sees it: whole numbers under text keys. The
// engine's store is adapted to it by the game; tests and tools use MemoryPrefs.
#pragma once

#include <string>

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
    // Writes the store to the device.
    virtual void save() = 0;
};
