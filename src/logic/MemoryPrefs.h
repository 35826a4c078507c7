// A preference store held in memory, for tests, fuzzing and tools; it counts its saves, and
// `saveFails` makes them fail as a full disk would.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "logic/PrefsView.h"

class MemoryPrefs : public PrefsView {
  public:
    MemoryPrefs() = default;
    explicit MemoryPrefs(std::map<std::string, int> values) : values(std::move(values)) {}

    bool has(const std::string& key) const override { return values.count(key) != 0; }
    int get(const std::string& key) const override {
        const auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    void set(const std::string& key, int value) override { values[key] = value; }
    void remove(const std::string& key) override { values.erase(key); }
    void clear() override { values.clear(); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> all;
        for (const auto& [key, value] : values) {
            all.push_back(key);
        }
        return all;
    }
    bool save() override {
        ++saveCount;
        return !saveFails;
    }

    std::map<std::string, int> values;
    int saveCount = 0;
    bool saveFails = false;
};
