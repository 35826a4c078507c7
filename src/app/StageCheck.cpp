#include "app/StageCheck.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/Resources.h"
#include "logic/StageCatalog.h"
#include "logic/StageCatalogIndex.h"

namespace {

// A stage as --stage names it: the map key and the zone (0 for a normal picture).
struct StageName {
    std::string key;
    int zone = 0;
};

StageName from_catalog_key(const std::string& catalogKey) {
    const auto bar = catalogKey.find('|');
    if (bar == std::string::npos) {
        return {catalogKey, 0};
    }
    return {catalogKey.substr(0, bar), std::atoi(catalogKey.c_str() + bar + 1)};
}

std::string shown(const StageName& s) {
    return s.zone == 0 ? s.key : s.key + " " + std::to_string(s.zone);
}

std::optional<long> number(const std::string& text) {
    long n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return n;
}

std::size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How far a catalog stage lies from the asked one: numeric keys by their numbers (map key, then
// zone), other keys by their spelling.
std::pair<long, long> distance(const StageName& asked, const StageName& stage) {
    const auto a = number(asked.key), s = number(stage.key);
    const long zone = std::labs(static_cast<long>(asked.zone) - stage.zone);
    if (a && s) {
        return {std::labs(*a - *s), zone};
    }
    return {static_cast<long>(edit_distance(asked.key, stage.key)), zone};
}

}  // namespace

std::string check_stage(const eng::Resources& resources, const std::string& key, int zone) {
    const auto text = resources.load_text(std::string(kStageCatalogResource));
    if (!text) {
        return {};
    }
    // The index reads the keys only: the stage itself is read once, by the game.
    const auto catalog = StageCatalogIndex::Read(*text);
    if (!catalog) {
        return {};
    }
    const StageCatalogIndex& index = catalog.value();
    // A normal picture has no zones; the game ignores a zone given with one.
    if (const auto n = number(key); n && *n < 10000) {
        zone = 0;
    }
    const StageName asked{key, zone};
    const std::string catalogKey = zone > 0 ? key + "|" + std::to_string(zone) : key;
    if (index.contains(catalogKey)) {
        return {};
    }
    std::vector<StageName> stages;
    for (std::size_t i = 0; i < index.size(); ++i) {
        stages.push_back(from_catalog_key(index.key_at(i)));
    }
    constexpr std::size_t kNamed = 3;
    const std::size_t named = std::min(kNamed, stages.size());
    // Stable: of stages equally near, the catalog's first come first.
    std::stable_sort(stages.begin(), stages.end(), [&](const StageName& x, const StageName& y) {
        return distance(asked, x) < distance(asked, y);
    });
    std::string nearest;
    for (std::size_t i = 0; i < named; ++i) {
        nearest += (i == 0 ? "" : ", ") + shown(stages[i]);
    }
    return "--stage " + shown(asked) + ": no such stage in the stage catalog" +
           (nearest.empty() ? std::string() : " (nearest: " + nearest + ")");
}
