// A preference store held in memory, for tests, fuzzing and tools; it counts its saves.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "content/PrefsView.h"

// Holds its values in a public map, which can be filled through the constructor and inspected
// directly. save() only raises saveCount, and clear() leaves that count alone.
class MemoryPrefs : public PrefsView {
  public:
    MemoryPrefs() = default;
    explicit MemoryPrefs(std::map<std::string, int> values) : values(std::move(values)) {}

    bool has(const std::string& key) const override { return values.count(key) != 0; }
    int get(const std::string& key) const override {
        // Looks up with find because a read must not add the key, or has() would report it as
        // stored.
        const auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    void set(const std::string& key, int value) override { values[key] = value; }
    void remove(const std::string& key) override { values.erase(key); }
    void clear() override { values.clear(); }
    void save() override { ++saveCount; }

    std::map<std::string, int> values;
    int saveCount = 0;
};
