#include "app/WindowFrame.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/HeapCount.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "engine/sdl/MixerAudio.h"

namespace {

// A window left alone rests after this long without input: decorations that never stop (the
// main screen's flakes) stand still and whatever else still moves is drawn once a second; the
// next input brings the full rate back at once.
constexpr double kRestAfterSeconds = 15;
constexpr double kRestingFrameSeconds = 1;
// A new screen's texts and pictures are made a few milliseconds a frame while the last frame
// stays on the screen, so that the new one shows whole and no frame is long; after this many
// frames it is drawn however long that takes.
constexpr long kMostHeld = 30;
// What a frame may spend making texts and uploading pictures, of its 16 ms.
constexpr int kPrepareBudgetMs = 4;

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

double ms_between(std::chrono::steady_clock::time_point a,
                  std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

std::unique_ptr<WindowFrame> WindowFrame::open(eng::World& world, int w, int h, int x, int y,
                                               FrameLog& log, std::string& error) {
    auto mixer = eng::sdl::MixerAudio::load_library();  // meanwhile the window opens
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL batches drawing calls only for a renderer it chose itself; one named by
    // SDL_RENDER_DRIVER (a player's choice, the benchmarks) batches them as well.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(
        "Tessera", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<WindowFrame> frame(new WindowFrame(world, window, log));
    frame->times_.window = since_start();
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
    frame->times_.scene = since_start();
    // The software renderer draws into the window's own pixels, which SDL would otherwise show
    // through an OpenGL texture: a GL driver loaded for that alone (about 100 MB with Mesa).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver != nullptr && std::string_view(driver) == "software") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    frame->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (frame->sdl_ == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        frame->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (frame->sdl_ == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    frame->times_.renderer = since_start();
    frame->renderer_ = std::make_unique<eng::sdl::Renderer>(frame->sdl_);
    // No frame is on the screen yet to keep while the first one is made: it is made whole at
    // once, its pictures painted here where no painting thread has begun them.
    frame->renderer_->set_prepare_budget(0);
    if (!frame->renderer_->fonts().available()) {
        std::fprintf(stderr, "tessera: %s\n", frame->renderer_->fonts().error().c_str());
    }
    frame->last_ = SDL_GetPerformanceCounter();
    return frame;
}

WindowFrame::WindowFrame(eng::World& world, SDL_Window* window, FrameLog& log)
    : world_(world),
      window_(window),
      log_(log),
      hooks_(WindowHooks::from_env()),
      freq_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

WindowFrame::~WindowFrame() {
    renderer_.reset();
    world_.set_audio(nullptr);
    if (sdl_ != nullptr) {
        SDL_DestroyRenderer(sdl_);
    }
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WindowFrame::resting() const {
    return since_input_ > kRestAfterSeconds;
}

double WindowFrame::frame_budget() const {
    if (resting()) {
        return kRestingFrameSeconds;
    }
    return still_frames_ > 60 && !full_rate_ ? 1.0 / 10 : 1.0 / 60;
}

float WindowFrame::elapsed() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt =
        static_cast<float>(std::min((now - last_) / freq_, resting() ? kRestingFrameSeconds : 0.1));
    last_ = now;
    return dt;
}

bool WindowFrame::frame(float dt) {
    using clock = std::chrono::steady_clock;
    const long allocations = heap_allocations();
    begin_ = clock::now();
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
    p.events = ms_between(begin_, polled);
    p.tick = ms_between(polled, ticked);
    p.draw = ms_between(ticked, drawn ? presenting_ : done);
    p.present = drawn ? ms_between(presenting_, done) : 0;
    p.allocations = heap_allocations() - allocations;
    p.drawn = drawn;
    if (drawn) {
        const eng::sdl::Renderer::Work work = renderer_->last_work();
        const double screen = std::max(1, world_.view().screen_width) *
                              static_cast<double>(std::max(1, world_.view().screen_height));
        p.calls = work.calls;
        p.screens = work.pixels / screen;
    }
    log_.add(p);
    return running_;
}

// Window points to drawable pixels (they differ on HiDPI screens).
eng::Vec2 WindowFrame::to_pixels(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    return {x * pw / ww, y * ph / wh};
}

void WindowFrame::take_events() {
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

void WindowFrame::take(const SDL_Event& e) {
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
                ev.pointer_down(0, to_pixels(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                ev.pointer_up(0, to_pixels(e.button.x, e.button.y));
            }
            if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID) {
                ev.secondary_click(to_pixels(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                ev.pointer_move(0, to_pixels(e.motion.x, e.motion.y));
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

// Draws and shows the frame; false when it would look like the one on the screen, or while its
// texts and pictures are still being made.
bool WindowFrame::draw(float dt) {
    const int pw = world_.view().screen_width, ph = world_.view().screen_height;
    // A frame that would look like the one on the screen is not drawn again: an idle window
    // costs the game's own frame, not the drawing. A shot still gets its frame.
    const std::uint64_t look = renderer_->fingerprint(world_);
    if (!renderer_->ready() && held_ < kMostHeld) {
        ++held_;
        hooks_.count_frame(dt, running_);
        return false;
    }
    held_ = 0;
    if (look == shown_ && pw == shown_w_ && ph == shown_h_ && !hooks_.shot_due() && !exposed_) {
        hooks_.count_frame(dt, running_);
        ++still_frames_;
        return false;
    }
    renderer_->draw(world_);
    times_.drawn = presented_ == 0 ? since_start() : times_.drawn;
    hooks_.after_draw(sdl_, dt, running_);
    presenting_ = std::chrono::steady_clock::now();
    SDL_RenderPresent(sdl_);
    shown_ = look, shown_w_ = pw, shown_h_ = ph, exposed_ = false;
    still_frames_ = 0;
    ++presented_;
    renderer_->set_prepare_budget(kPrepareBudgetMs);
    report_first_frame(presented_, times_);
    return true;
}
