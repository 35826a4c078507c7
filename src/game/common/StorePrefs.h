// The engine's preference store as the progress logic sees it.
#pragma once

#include "engine/Prefs.h"
#include "logic/PrefsView.h"
#include "logic/ProgressRecord.h"

// The record reader keeps what it stores within the store file's limit.
static_assert(ProgressRecord::storeFileLimit == eng::Prefs::max_file_size);

class StorePrefs : public PrefsView {
  public:
    explicit StorePrefs(eng::Prefs& prefs) : prefs_(prefs) {}
    bool has(const std::string& key) const override { return prefs_.has(key); }
    int get(const std::string& key) const override { return prefs_.get(key); }
    void set(const std::string& key, int value) override { prefs_.set(key, value); }
    void remove(const std::string& key) override { prefs_.remove(key); }
    void clear() override { prefs_.clear(); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> all;
        for (const auto& [key, value] : prefs_.all()) {
            all.push_back(key);
        }
        return all;
    }
    bool save() override { return prefs_.save(); }

  private:
    eng::Prefs& prefs_;
};
