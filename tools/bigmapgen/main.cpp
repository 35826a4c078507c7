// tessera-bigmapgen: draws the 48 big maps and writes their picture sources and previews.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bigmap/PicWriter.h"
#include "bigmap/Scenes.h"
#include "bigmap/ZoneCheck.h"
#include "preview/Preview.h"

namespace {

struct Options {
    std::filesystem::path out;
    std::filesystem::path preview;
    std::vector<int> only;
    bool keep_going = false;
    bool ok = true;
};

void print_usage() {
    std::fprintf(stderr,
                 "usage: tessera-bigmapgen [--out PICTURE_DIR] [--preview DIR] [--only KEY]...\n"
                 "  --out      writes <dir>/ch<N>/<key>.pic for every map that passes the checks\n"
                 "  --preview  writes enlarged PNGs with zone borders, and one sheet per chapter\n"
                 "  --only     limits the run to the given map keys\n"
                 "  --keep-going  writes the sources even when a map has problems (for drafts)\n");
}

// Walks argv once and, on a bad argument, clears ok and carries on, so several mistakes are
// reported in one run. main prints the usage text and exits with 2 when ok is false.
Options parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last without its value fails this test and drops to the final else,
        // hence the "unknown or incomplete" wording there.
        const bool has_value = i + 1 < argc;
        if (arg == "--out" && has_value) {
            options.out = argv[++i];
        } else if (arg == "--preview" && has_value) {
            options.preview = argv[++i];
        } else if (arg == "--keep-going") {
            options.keep_going = true;
        } else if (arg == "--only" && has_value) {
            char* end = nullptr;
            const long key = std::strtol(argv[++i], &end, 10);
            // strtol leaves end at the start when it finds no digits and at the first leftover
            // character otherwise, so both "abc" and "10002x" are refused.
            if (end == argv[i] || *end != '\0') {
                std::fprintf(stderr, "error: --only wants a map key, not '%s'\n", argv[i]);
                options.ok = false;
            }
            options.only.push_back(static_cast<int>(key));
        } else {
            std::fprintf(stderr, "error: unknown or incomplete option '%s'\n", argv[i]);
            options.ok = false;
        }
    }
    // With neither directory given, the run would have nothing to write, so it counts as a usage
    // error.
    if (options.out.empty() && options.preview.empty()) {
        options.ok = false;
    }
    return options;
}

// An empty list means no limit, so a run without --only takes each map.
bool wanted(const Options& options, int key) {
    if (options.only.empty()) {
        return true;
    }
    for (const int k : options.only) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

bool write_text(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    // The error code is dropped because a missing directory makes the open below fail, and the
    // returned stream state shows that.
    std::filesystem::create_directories(file.parent_path(), error);
    // Binary mode keeps line ends as pic_text made them; the source test compares the files byte
    // for byte.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

void print_summary(const bigmap::BigMap& map) {
    // 0 stands for "no zone seen yet": counts 12, 7, 9 give 12, then 7, then 7. A map with no
    // playable zones prints 0.
    int smallest = 0;
    for (const int zone : bigmap::playable_zones(map)) {
        const int cells = bigmap::zone_stats(map, zone).cells;
        smallest = smallest == 0 ? cells : std::min(smallest, cells);
    }
    std::printf("%d  %dx%d  zone %d  %zu zones to play (fewest cells %d)  %zu colours  %s\n",
                map.key, map.canvas.size(), map.canvas.size(), map.zone,
                bigmap::playable_zones(map).size(), smallest, bigmap::used_letters(map).size(),
                map.names.en.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse_options(argc, argv);
    if (!options.ok) {
        print_usage();
        return 2;
    }
    std::vector<bigmap::BigMap> maps;
    // The maps come back in a temporary that the loop keeps alive, so the wanted ones can be moved
    // out instead of copied.
    for (bigmap::BigMap& map : bigmap::draw_all_maps()) {
        if (wanted(options, map.key)) {
            maps.push_back(std::move(map));
        }
    }
    // Problems are counted rather than ending the run, so a single run lists them for each chosen
    // map. Failed preview writes add to the same count.
    int failures = 0;
    for (const bigmap::BigMap& map : maps) {
        print_summary(map);
        for (const std::string& problem : bigmap::find_problems(map)) {
            std::fprintf(stderr, "error: %s\n", problem.c_str());
            ++failures;
        }
    }
    // Previews come before the failure gate below, so a map with problems can still be looked at.
    if (!options.preview.empty()) {
        // Indexed directly by chapter number; the loop below reads slots 1 to 4. The pointers
        // refer to elements of maps, which must not grow or shrink while they are in use.
        std::vector<const bigmap::BigMap*> sheet[5];
        for (const bigmap::BigMap& map : maps) {
            const auto file = options.preview / (std::to_string(map.key) + ".png");
            // The scale aims at about 560 pixels a side: a 25-pixel map gets 22 (550 pixels), a
            // 45-pixel one 12 (540). Maps over 70 pixels stay at 8.
            const std::string error =
                bigmap::save_preview(map, file, std::max(8, 560 / map.canvas.size()), true);
            if (!error.empty()) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                ++failures;
            }
            sheet[bigmap::chapter_of(map.key)].push_back(&map);
        }
        for (int chapter = 1; chapter <= 4; ++chapter) {
            if (sheet[chapter].empty()) {
                continue;
            }
            const auto file = options.preview / ("sheet-ch" + std::to_string(chapter) + ".png");
            const std::string error = bigmap::save_sheet(sheet[chapter], file, 6, 4);
            if (!error.empty()) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                ++failures;
            }
        }
    }
    // One failure holds back the sources of the whole selection, not just those of the faulty map.
    // --keep-going lifts this gate, but the exit code at the end is still 1.
    if (failures > 0 && !options.keep_going) {
        std::fprintf(stderr, "error: %d problem(s); no picture sources written\n", failures);
        return 1;
    }
    if (!options.out.empty()) {
        for (const bigmap::BigMap& map : maps) {
            const auto file = bigmap::pic_path(options.out, map);
            if (!write_text(file, bigmap::pic_text(map))) {
                std::fprintf(stderr, "error: cannot write %s\n", file.string().c_str());
                return 1;
            }
        }
        std::printf("wrote %zu picture sources under %s\n", maps.size(),
                    options.out.string().c_str());
    }
    return failures > 0 ? 1 : 0;
}
