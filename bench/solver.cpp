// Time to tile one stage: our exact-cover solver against CaDiCaL on the same instances (every
// placement a variable; each cell covered at least once and at most once). "At most once" is
// written both pairwise (the textbook form, which makes CaDiCaL spend most of its time reading
// a huge file) and as a sequential counter (compact); CaDiCaL's time is split into reading (a
// run stopped before its first decision) and search (the rest).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/WholeFile.h"
#include "solver/Tiling.h"
#ifdef TESSERA_HAVE_CADICAL_LIBRARY
#include <cadical.hpp>
#endif
#include "gen/PictureCatalog.h"
#include "gen/StageSet.h"
#include "solver/ShapeCatalog.h"

namespace {

using namespace tessera;
using namespace tessera::stagegen;
using tessera::solver::TilingInstance;
using tessera::solver::TilingRequest;

std::string ReadText(const std::string& path) {
    return eng::read_whole_file(path).value_or("");
}

// The generator's text atlas: '.' transparent, 'w' opaque white, other letters opaque.
Atlas TextAtlas(const std::string& path) {
    Atlas atlas;
    std::istringstream in(ReadText(path));
    for (std::string line; std::getline(in, line);) {
        atlas.width = static_cast<int>(line.size());
        ++atlas.height;
        for (const char c : line) {
            atlas.pixels.push_back(c == '.'   ? Rgba8{0, 0, 0, 0}
                                   : c == 'w' ? Rgba8{255, 255, 255, 255}
                                              : Rgba8{static_cast<std::uint8_t>(c), 0, 0, 255});
        }
    }
    return atlas;
}

std::optional<Atlas> PngAtlas(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Atlas atlas{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            atlas.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
        }
    }
    SDL_FreeSurface(rgba);
    return atlas;
}

// Every picture cell with a picture neighbour (lone cells become empty cells in a stage).
std::vector<Cell> Targets(const BoardCells& b) {
    auto pic = [&](int c, int r) { return b.Contains(c, r) && b.isAnswer[b.Index(c, r)] != 0; };
    std::vector<Cell> out;
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            if (pic(c, r) && (pic(c - 1, r) || pic(c + 1, r) || pic(c, r - 1) || pic(c, r + 1))) {
                out.push_back({c, r});
            }
        }
    }
    return out;
}

// Adds every `step`-th stage of a catalog (CaDiCaL takes a process start and up to a second per
// stage, so the shipped catalog's 1,400 stages are sampled).
void AddCatalog(std::vector<TilingRequest>& out, const std::string& imgInfo, const Atlas& normal,
                const Atlas& big, int step) {
    const auto pictures = ParseImgInfo(ReadText(imgInfo), nullptr);
    if (!pictures) {
        return;
    }
    std::vector<solver::TilingShape> shapes;
    for (const CatalogShape& s : ShippedShapes()) {
        if (s.shape.activeTileSet.size() <= 5) {
            shapes.push_back({s.tileNum, s.shape, -1});
        }
    }
    int seen = 0;
    auto add = [&](const Atlas& atlas, int x, int y, int size) {
        if (seen++ % step != 0) {
            return;
        }
        const auto pixels = CutPicture(atlas, x, y, size, size);
        if (!pixels) {
            return;
        }
        const BoardCells board = StampPicture(MakeBoardLayout(size), *pixels);
        TilingRequest r{Targets(board), shapes, -1, true, 10'000'000, 1};
        if (!r.targets.empty()) {
            out.push_back(std::move(r));
        }
    };
    for (const PictureEntry& p : *pictures) {
        if (!p.bigMap) {
            add(normal, p.xPos, p.yPos, p.width);
            continue;
        }
        for (int zone = 1; zone <= 25; ++zone) {
            add(big, p.xPos + p.size * ((zone - 1) % 5), p.yPos + p.size * ((zone - 1) / 5),
                p.size);
        }
    }
}

struct Instances {
    std::vector<TilingRequest> requests;
    std::vector<std::string> cnfFiles, compactFiles;

    Instances() {
        const std::string fixture = std::string(TESSERA_TEST_DATA) + "/stagegen/";
        AddCatalog(requests, fixture + "imgInfo.xml", TextAtlas(fixture + "normal.txt"),
                   TextAtlas(fixture + "bigmap.txt"), 1);
        IMG_Init(IMG_INIT_PNG);
        const std::pair<std::string, int> catalogs[] = {
            {std::string(TESSERA_TEST_DATA) + "/catalog", 1}, {TESSERA_SOURCE_ASSETS, 50}};
        for (const auto& [root, step] : catalogs) {
            const auto normal = PngAtlas(root + "/Resources/Atlas/normal.png");
            const auto big = PngAtlas(root + "/Resources/Atlas/bigmap.png");
            if (normal && big) {
                AddCatalog(requests, root + "/Resources/Xml/imgInfo.xml", *normal, *big, step);
            }
        }
        const auto dir = std::filesystem::temp_directory_path() / "tessera-bench-solver";
        std::filesystem::create_directories(dir);
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const std::string path = (dir / ("stage" + std::to_string(i) + ".cnf")).string();
            const TilingInstance instance(requests[i]);
            std::ofstream(path) << instance.ToDimacs();
            cnfFiles.push_back(path);
            const std::string compact = (dir / ("stage" + std::to_string(i) + "-sc.cnf")).string();
            std::ofstream(compact)
                << instance.ToDimacs(TilingInstance::AtMostOnce::SequentialCounter);
            compactFiles.push_back(compact);
        }
    }
};

const Instances& All() {
    static const Instances instances;
    return instances;
}

// Our search alone, on instances built beforehand (building is our "reading").
std::size_t SearchOurs(const std::vector<TilingInstance>& built) {
    std::size_t solved = 0;
    for (const TilingInstance& instance : built) {
        solved += instance.Solve().status == solver::SolveStatus::Solved;
    }
    return solved;
}

std::size_t SolveOurs(const Instances& in) {
    std::size_t solved = 0;
    for (const TilingRequest& r : in.requests) {
        solved += TilingInstance(r).Solve().status == solver::SolveStatus::Solved;
    }
    return solved;
}

// CaDiCaL on every file; `flags` "-d 0" stops each run before its first decision, which leaves
// reading the file (and starting the process).
std::size_t SolveCadical(const std::vector<std::string>& files, const std::string& flags = "") {
    std::size_t solved = 0;
    for (const std::string& file : files) {
        const std::string command = "cadical -q " + flags + " " + file + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        solved += WIFEXITED(status) && WEXITSTATUS(status) == 10;  // 10: satisfiable
    }
    return solved;
}

void BM_OurSolver(benchmark::State& state) {
    const Instances& in = All();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveOurs(in));
    }
    state.counters["stages"] = static_cast<double>(in.requests.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(in.requests.size()));
}
BENCHMARK(BM_OurSolver)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaDiCaL(benchmark::State& state) {
    const Instances& in = All();
    if (std::system("cadical --version > /dev/null 2>&1") != 0) {
        state.SkipWithError("cadical is not installed");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveCadical(in.cnfFiles));
    }
    state.counters["stages"] = static_cast<double>(in.requests.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(in.requests.size()));
}
BENCHMARK(BM_CaDiCaL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// CPU seconds (user and system) spent by this process and by the processes it waited for:
// steadier than wall time on a loaded machine.
double CpuSeconds() {
    const auto seconds = [](const rusage& u) {
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return seconds(self) + seconds(children);
}

double Seconds(const std::function<void()>& run) {
    const double t0 = CpuSeconds();
    run();
    return CpuSeconds() - t0;
}

// Both solvers on every instance within each iteration, in CPU time, so the ratios see the same
// machine load: CaDiCaL's whole time on the pairwise files, and on the compact files its whole
// time, its reading time and what is left for its search.
void BM_CadicalOverOurs(benchmark::State& state) {
    const Instances& in = All();
    if (std::system("cadical --version > /dev/null 2>&1") != 0) {
        state.SkipWithError("cadical is not installed");
        return;
    }
    std::vector<TilingInstance> built;
    for (const TilingRequest& r : in.requests) {
        built.emplace_back(r);
    }
    double ours = 0, oursSearch = 0, pairwise = 0, compact = 0, reading = 0;
    std::size_t agree = 0;
    for (auto _ : state) {
        std::size_t a = 0, b = 0, c = 0;
        ours += Seconds([&] { a = SolveOurs(in); });
        oursSearch += Seconds([&] { SearchOurs(built); });
        pairwise += Seconds([&] { b = SolveCadical(in.cnfFiles); });
        compact += Seconds([&] { c = SolveCadical(in.compactFiles); });
        reading += Seconds([&] { SolveCadical(in.compactFiles, "-d 0"); });
        agree += a == b && b == c;
    }
    const double stages = static_cast<double>(state.iterations() * in.requests.size());
    state.counters["ratio_pairwise"] = pairwise / ours;
    state.counters["ratio_compact"] = compact / ours;
    state.counters["ratio_compact_search"] = std::max(compact - reading, 0.0) / oursSearch;
    state.counters["ours_per_stage_us"] = ours * 1e6 / stages;
    state.counters["ours_search_per_stage_us"] = oursSearch * 1e6 / stages;
    state.counters["cadical_compact_read_per_stage_us"] = reading * 1e6 / stages;
    state.counters["cadical_compact_search_per_stage_us"] =
        std::max(compact - reading, 0.0) * 1e6 / stages;
    state.counters["answers_agree"] = static_cast<double>(agree) / state.iterations();
}
BENCHMARK(BM_CadicalOverOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

#ifdef TESSERA_HAVE_CADICAL_LIBRARY
// CaDiCaL in this process, so that reading a file and searching are timed apart exactly (the
// command's own figures are in hundredths of a second). Ours: building an instance against
// reading, the search against the search.
void BM_CadicalLibraryReadAndSearch(benchmark::State& state) {
    const Instances& in = All();
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    double build = 0, search = 0;
    double read[2] = {0, 0}, solve[2] = {0, 0};
    std::size_t agree = 0;
    for (auto _ : state) {
        std::size_t ours = 0, theirs[2] = {0, 0};
        for (std::size_t i = 0; i < in.requests.size(); ++i) {
            const auto t0 = Clock::now();
            const TilingInstance instance(in.requests[i]);
            const auto t1 = Clock::now();
            ours += instance.Solve().status == solver::SolveStatus::Solved;
            const auto t2 = Clock::now();
            build += ms(t1 - t0), search += ms(t2 - t1);
            const std::string* files[2] = {&in.cnfFiles[i], &in.compactFiles[i]};
            for (int e = 0; e < 2; ++e) {
                CaDiCaL::Solver sat;
                int vars = 0;
                const auto r0 = Clock::now();
                if (const char* error = sat.read_dimacs(files[e]->c_str(), vars, 0)) {
                    state.SkipWithError(error);
                    return;
                }
                const auto r1 = Clock::now();
                theirs[e] += sat.solve() == 10;
                const auto r2 = Clock::now();
                read[e] += ms(r1 - r0), solve[e] += ms(r2 - r1);
            }
        }
        agree += ours == theirs[0] && ours == theirs[1];
    }
    const double stages = static_cast<double>(state.iterations() * in.requests.size());
    state.counters["ours_build_us"] = build * 1e3 / stages;
    state.counters["ours_search_us"] = search * 1e3 / stages;
    state.counters["pairwise_read_us"] = read[0] * 1e3 / stages;
    state.counters["pairwise_search_us"] = solve[0] * 1e3 / stages;
    state.counters["compact_read_us"] = read[1] * 1e3 / stages;
    state.counters["compact_search_us"] = solve[1] * 1e3 / stages;
    state.counters["search_ratio_pairwise"] = solve[0] / search;
    state.counters["search_ratio_compact"] = solve[1] / search;
    state.counters["answers_agree"] = static_cast<double>(agree) / state.iterations();
}
BENCHMARK(BM_CadicalLibraryReadAndSearch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
#endif

}  // namespace
