#include "app/Desktop.h"
#include "app/FrameLog.h"
#include "app/HeapCount.h"
#include "app/StartClock.h"
#include "app/ZenityChooser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Driver.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/WholeFile.h"
#include "engine/World.h"
#include "engine/sdl/ImageFiles.h"
#include "engine/sdl/Input.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/Renderer.h"

namespace {

namespace fs = std::filesystem;

struct Geometry {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 540, h = 960;
};

fs::path geometry_file() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".config";
    return base / "tessera" / "window.json";
}

Geometry load_geometry() {
    Geometry g;
    const auto text = eng::read_whole_file(geometry_file());
    if (!text) {
        return g;
    }
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.value("w", 0) >= 200 && j.value("h", 0) >= 200) {
        g.w = j.value("w", g.w);
        g.h = j.value("h", g.h);
        g.x = j.value("x", g.x);
        g.y = j.value("y", g.y);
    }
    return g;
}

void save_geometry(SDL_Window* window) {
    if ((SDL_GetWindowFlags(window) &
         (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    Geometry g;
    SDL_GetWindowPosition(window, &g.x, &g.y);
    SDL_GetWindowSize(window, &g.w, &g.h);
    std::error_code ec;
    fs::create_directories(geometry_file().parent_path(), ec);
    const fs::path tmp = geometry_file().string() + ".tmp";
    {
        std::ofstream out(tmp);
        out << nlohmann::json{{"x", g.x}, {"y", g.y}, {"w", g.w}, {"h", g.h}}.dump() << "\n";
    }
    fs::rename(tmp, geometry_file(), ec);
}

// Window points to drawable pixels (they differ on HiDPI screens).
eng::Vec2 to_pixels(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {x * pw / ww, y * ph / wh};
}

// Hooks for window tests and bug reports, set from the environment:
// TESSERA_WINDOW_SHOT=PATH saves the window's drawing as a PNG after TESSERA_SHOT_FRAMES frames
// (default 30); TESSERA_QUIT_AFTER=SECONDS ends the program after that much running time.
struct Automation {
    std::string shot_path;
    long shot_frame = 30;  // the shot is of the first frame drawn from this one on
    bool shot_taken = false;
    double quit_after = -1;
    long frame = 0;
    double elapsed = 0;
};

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end != '\0' || n < 0) {
        std::fprintf(stderr, "tessera: ignoring %s=%s (not a whole number)\n", name, v);
        return fallback;
    }
    return n;
}

Automation automation_from_env() {
    Automation a;
    if (const char* shot = std::getenv("TESSERA_WINDOW_SHOT")) {
        a.shot_path = shot;
    }
    a.shot_frame = std::max(1L, env_number("TESSERA_SHOT_FRAMES", a.shot_frame));
    a.quit_after = static_cast<double>(env_number("TESSERA_QUIT_AFTER", -1));
    return a;
}

// Counts a frame, drawn or not, for the hooks' frame and time limits.
void count_frame(Automation& a, float dt, bool& running) {
    ++a.frame;
    a.elapsed += dt;
    if (a.quit_after >= 0 && a.elapsed >= a.quit_after) {
        running = false;
    }
}

// A window left alone rests after this long without input: decorations that never stop (the
// main screen's flakes) stand still and whatever else still moves is drawn a few times a second;
// the next input brings the full rate back at once.
constexpr double kRestAfterSeconds = 15;
constexpr double kRestingFrameSeconds = 1;

bool is_input(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

// Milliseconds since the program started.
double since_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     ProgramStart())
        .count();
}

// The moments of a start, in ms from the program's start.
struct StartTimes {
    double window = 0, scene = 0, renderer = 0, drawn = 0;
};

// TESSERA_TIMING=1 reports on standard error when the first frame reached the screen, counted
// from the program's start, and when the steps before it ended; the start-up benchmark script
// reads it.
void report_first_frame(long presented, const StartTimes& t) {
    if (presented != 1) {
        return;
    }
    if (const char* v = std::getenv("TESSERA_TIMING"); v == nullptr || std::string(v) != "1") {
        return;
    }
    std::fprintf(stderr,
                 "tessera: first frame shown after %.1f ms (window %.1f, first scene %.1f, "
                 "renderer %.1f, drawn %.1f)\n",
                 since_start(), t.window, t.scene, t.renderer, t.drawn);
}

// Runs after a frame is drawn and before it is shown, while the back buffer holds it.
void after_draw(Automation& a, SDL_Renderer* sdl, float dt, bool& running) {
    count_frame(a, dt, running);
    if (!a.shot_path.empty() && !a.shot_taken && a.frame >= a.shot_frame) {
        a.shot_taken = true;
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        std::string error;
        if (const auto picture = eng::sdl::read_pixels(sdl, pw, ph); !picture) {
            error = std::string("cannot read the window: ") + SDL_GetError();
        } else {
            // Whoever waits for the file never sees half of it: it is renamed into place whole.
            eng::sdl::save_png(*picture, a.shot_path, &error);
        }
        if (!error.empty()) {
            std::fprintf(stderr, "tessera: %s\n", error.c_str());
        }
    }
}

double ms_between(std::chrono::steady_clock::time_point a,
                  std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// One window's main loop: each pass takes the input, ticks the world, and draws and shows the
// frame unless it looks like the one on the screen; then it waits for the next frame's turn.
class MainLoop {
  public:
    MainLoop(eng::World& world, SDL_Window* window, SDL_Renderer* sdl, eng::sdl::Renderer& renderer,
             StartTimes& times, FrameLog& log)
        : world_(world),
          window_(window),
          sdl_(sdl),
          renderer_(renderer),
          times_(times),
          log_(log),
          automation_(automation_from_env()) {}

    bool running() const { return running_; }
    // A script's frames all come at 60 a second, still or not: its waits count frames.
    void keep_full_rate() { full_rate_ = true; }

    // Runs one pass of dt seconds and waits out the rest of its frame.
    void pass(float dt) {
        using clock = std::chrono::steady_clock;
        const long allocations = heap_allocations();
        const auto begin = clock::now();
        take_events();
        const auto polled = clock::now();
        since_input_ = full_rate_ ? 0 : since_input_ + dt;
        world_.tweens().set_resting(resting());
        world_.tick(dt);
        if (world_.quit_requested()) {
            running_ = false;
        }
        const auto ticked = clock::now();
        const bool drawn = draw(dt);
        const auto done = clock::now();
        FrameLog::Pass p;
        p.events = ms_between(begin, polled);
        p.tick = ms_between(polled, ticked);
        p.draw = ms_between(ticked, drawn ? presenting_ : done);
        p.present = drawn ? ms_between(presenting_, done) : 0;
        p.allocations = heap_allocations() - allocations;
        p.drawn = drawn;
        log_.add(p);
        pace(begin);
    }

    // The real clock's time since the last call, at most 0.1 s (a resting window's frame).
    float elapsed() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(
            std::min((now - last_) / freq_, resting() ? kRestingFrameSeconds : 0.1));
        last_ = now;
        return dt;
    }

  private:
    bool resting() const { return since_input_ > kRestAfterSeconds; }

    void take_events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            still_frames_ = 0;
            since_input_ = is_input(e) ? 0 : since_input_;
            take(e);
        }
        if (world_.events().focus && !SDL_IsTextInputActive()) {
            SDL_StartTextInput();
        } else if (!world_.events().focus && SDL_IsTextInputActive()) {
            SDL_StopTextInput();
        }
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(sdl_, &pw, &ph);
        world_.view().screen_width = pw;
        world_.view().screen_height = ph;
    }

    void take(const SDL_Event& e) {
        auto& ev = world_.events();
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                exposed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    ev.pointer_down(0, to_pixels(window_, sdl_, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    ev.pointer_up(0, to_pixels(window_, sdl_, e.button.x, e.button.y));
                }
                if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID) {
                    ev.secondary_click(to_pixels(window_, sdl_, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    ev.pointer_move(0, to_pixels(window_, sdl_, e.motion.x, e.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int pw = 1, ph = 1;
                SDL_GetRendererOutputSize(sdl_, &pw, &ph);
                const eng::Vec2 p{e.tfinger.x * pw, e.tfinger.y * ph};
                const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                if (e.type == SDL_FINGERDOWN)
                    ev.pointer_down(id, p);
                if (e.type == SDL_FINGERMOTION)
                    ev.pointer_move(id, p);
                if (e.type == SDL_FINGERUP)
                    ev.pointer_up(id, p);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11) {
                    const bool full =
                        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else {
                    eng::sdl::send_input(ev, controllers_, e);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
                eng::sdl::send_input(ev, controllers_, e);
                break;
            case SDL_DROPFILE:
                if (e.drop.file != nullptr) {
                    world_.platform().dropped_files.push_back(e.drop.file);
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_TEXTINPUT:
                ev.text_input(e.text.text);
                break;
            default:
                break;
        }
    }

    // Draws and shows the frame; false when it would look like the one on the screen, or while
    // its texts and pictures are still being made.
    bool draw(float dt) {
        const int pw = world_.view().screen_width, ph = world_.view().screen_height;
        // A frame that would look like the one on the screen is not drawn again: an idle
        // window costs the game's own frame, not the drawing. A shot still gets its frame.
        const std::uint64_t look = renderer_.fingerprint(world_);
        // A new screen's texts and pictures are made a few milliseconds a pass while the last
        // frame stays on the screen, so that the new one shows whole and no pass is long; after
        // a while it is drawn however long that takes.
        constexpr long kMostHeld = 30;
        if (!renderer_.ready() && held_ < kMostHeld) {
            ++held_;
            count_frame(automation_, dt, running_);
            return false;
        }
        held_ = 0;
        const bool shot_due = !automation_.shot_path.empty() && !automation_.shot_taken &&
                              automation_.frame + 1 >= automation_.shot_frame;
        if (look == shown_ && pw == shown_w_ && ph == shown_h_ && !shot_due && !exposed_) {
            count_frame(automation_, dt, running_);
            ++still_frames_;
            return false;
        }
        renderer_.draw(world_);
        times_.drawn = presented_ == 0 ? since_start() : times_.drawn;
        after_draw(automation_, sdl_, dt, running_);
        presenting_ = std::chrono::steady_clock::now();
        SDL_RenderPresent(sdl_);
        shown_ = look, shown_w_ = pw, shown_h_ = ph, exposed_ = false;
        still_frames_ = 0;
        ++presented_;
        report_first_frame(presented_, times_);
        return true;
    }

    // About 60 frames a second without vertical sync; a window that has looked the same for a
    // second ticks ten times a second until something moves, a resting one once a second.
    // Input ends the wait at once.
    void pace(std::chrono::steady_clock::time_point begin) const {
        const double budget = resting()                           ? kRestingFrameSeconds
                              : still_frames_ > 60 && !full_rate_ ? 1.0 / 10
                                                                  : 1.0 / 60;
        const double spent = ms_between(begin, std::chrono::steady_clock::now()) / 1000;
        if (spent < budget) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>((budget - spent) * 1000));
        }
    }

    eng::World& world_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    eng::sdl::Renderer& renderer_;
    StartTimes& times_;
    FrameLog& log_;
    Automation automation_;
    eng::sdl::Controllers controllers_;
    Uint64 last_ = SDL_GetPerformanceCounter();
    const double freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running_ = true;
    bool full_rate_ = false;
    std::uint64_t shown_ = 0;
    int shown_w_ = 0, shown_h_ = 0;
    long presented_ = 0;
    bool exposed_ = true;     // the window's contents were lost (shown, resized, uncovered)
    long still_frames_ = 0;   // frames in a row that looked like the one shown
    long held_ = 0;           // passes in a row that waited for texts or pictures
    double since_input_ = 0;  // seconds without the player's input
    std::chrono::steady_clock::time_point presenting_;
};

// Plays a driver script in the window: each of the driver's frames is a pass of the main loop,
// drawn and shown; "mark LABEL" labels the frame log's passes from there on. Answers go to
// standard output as the headless driver's do. False when a command failed.
bool play_script(MainLoop& loop, eng::Driver& driver, FrameLog& log, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "tessera: cannot read the script %s\n", path.c_str());
        return false;
    }
    loop.keep_full_rate();
    driver.frame = [&loop](float dt) {
        if (loop.running()) {
            loop.pass(dt);
        }
    };
    driver.add_command("mark", [&log](const std::vector<std::string>& a, nlohmann::json&) {
        log.mark(a.empty() ? std::string("-") : a[0]);
    });
    bool ok = true;
    std::string line;
    while (loop.running() && !driver.quit_requested() && std::getline(in, line)) {
        const auto answer = driver.run(line);
        ok = ok && answer.value("ok", false);
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
    }
    driver.frame = nullptr;
    return ok;
}

}  // namespace

int run_desktop(eng::World& world, const Options& options, eng::Driver* driver) {
    auto mixer = eng::sdl::MixerAudio::load_library();  // meanwhile the window opens
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "tessera: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    const Geometry g = load_geometry();
    SDL_Window* window =
        SDL_CreateWindow("Tessera", g.x, g.y, g.w, g.h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        std::fprintf(stderr, "tessera: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    StartTimes times;
    times.window = since_start();
    std::string audio_error;
    if (auto audio = eng::sdl::MixerAudio::open(std::move(mixer), &audio_error)) {
        world.set_audio(std::move(audio));
    } else {
        std::fprintf(stderr, "tessera: playing without sound (%s)\n", audio_error.c_str());
    }
    // The first scene is built before the renderer is made: making it takes a while (a graphics
    // driver to load), and meanwhile the painting threads paint and decode the scene's pictures.
    SDL_GetWindowSizeInPixels(window, &world.view().screen_width, &world.view().screen_height);
    world.tick(eng::Time::fixed_step);
    times.scene = since_start();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (sdl == nullptr) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl == nullptr) {
        std::fprintf(stderr, "tessera: cannot draw into the window: %s\n", SDL_GetError());
        world.set_audio(nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    times.renderer = since_start();
    int code = 0;
    {
        eng::sdl::Renderer renderer(sdl);
        // What a pass may spend making texts and uploading pictures, of its 16 ms.
        renderer.set_prepare_budget(4);
        if (!renderer.fonts().available()) {
            std::fprintf(stderr, "tessera: %s\n", renderer.fonts().error().c_str());
        }
        FrameLog log(options.frame_log);
        if (!log.error().empty()) {
            std::fprintf(stderr, "tessera: %s\n", log.error().c_str());
        }
        // The system clipboard and the desktop's file dialog.
        world.platform().clipboard.set_text = [](const std::string& text) {
            SDL_SetClipboardText(text.c_str());
        };
        world.platform().clipboard.get_text = [] {
            char* text = SDL_GetClipboardText();
            std::string out = text != nullptr ? text : "";
            SDL_free(text);
            return out;
        };
        world.platform().file_chooser = std::make_shared<ZenityChooser>();
        MainLoop loop(world, window, sdl, renderer, times, log);
        if (driver != nullptr && !options.script.empty()) {
            code = play_script(loop, *driver, log, options.script) ? 0 : 1;
        } else {
            while (loop.running()) {
                loop.pass(loop.elapsed());
            }
        }
        save_geometry(window);
    }
    world.set_audio(nullptr);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
