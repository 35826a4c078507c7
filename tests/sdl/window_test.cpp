// The real program in a real X window (a private Xvfb): what its window shows, and that the
// headless driver's screenshot draws the same picture.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ChildProcess.h"
#include "GameProgram.h"
#include "Pictures.h"
#include "ScratchDir.h"
#include "Xvfb.h"
#include "engine/sdl/ImageFiles.h"

namespace {

using namespace tessera_test;
using namespace std::chrono_literals;

struct WindowShot {
    std::string skip;           // why window tests cannot run on this machine
    std::string failure;        // what went wrong while taking the shot
    int width = 0, height = 0;  // the window's size as the X server reports it
    std::shared_ptr<eng::Texture> picture;
};

int shell_value(const std::string& shell_lines, const std::string& key) {
    std::istringstream in(shell_lines);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return std::atoi(line.c_str() + key.size() + 1);
        }
    }
    return -1;
}

// Starts the game under its own X server, finds its window with xdotool, waits for the drawing
// the program saves of its own window, then ends the program as a desktop would (SIGTERM).
WindowShot take_window_shot() {
    WindowShot shot;
    if (find_program("Xvfb").empty()) {
        shot.skip = "Xvfb is not installed (Debian package xvfb); window tests need a display";
        return shot;
    }
    if (find_program("xdotool").empty()) {
        shot.failure = "xdotool is not installed (Debian package xdotool)";
        return shot;
    }
    std::string error;
    auto x = Xvfb::start(error);
    if (!x) {
        shot.failure = error;
        return shot;
    }
    const ScratchDir dir;
    const std::string png = dir.file("window.png");
    // A window of a tablet's shape (3:4), so that bars lie left and right of the canvas.
    std::filesystem::create_directories(dir.file("config/tessera"));
    std::ofstream(dir.file("config/tessera/window.json")) << R"({"w": 720, "h": 960})"
                                                          << "\n";
    Launch game;
    game.args = {game_program(),   "--scene",     "Demo",           "--save-dir",
                 dir.file("save"), "--cloud-dir", dir.file("cloud")};
    game.env = {{"DISPLAY", x->display()},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"SDL_VIDEODRIVER", std::nullopt},
                {"XDG_CONFIG_HOME", dir.file("config")},
                {"TESSERA_WINDOW_SHOT", png},
                {"TESSERA_SHOT_FRAMES", "20"},
                {"TESSERA_QUIT_AFTER", "120"},  // a lost program still ends
                // In a sanitizer build: D-Bus and the GL driver keep allocations until exit.
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    game.stderr_path = dir.file("game.err");
    auto running = ChildProcess::start(game, error);
    if (!running) {
        shot.failure = error;
        return shot;
    }
    const auto xdotool = [&](std::vector<std::string> args) {
        Launch l;
        l.args = std::move(args);
        l.args.insert(l.args.begin(), "xdotool");
        l.env = {{"DISPLAY", x->display()}};
        return run_program(l, 30s);
    };
    const Finished found = xdotool({"search", "--sync", "--name", "^Tessera$"});
    const std::string id = found.out.substr(0, found.out.find('\n'));
    if (found.code != 0 || id.empty()) {
        shot.failure = "no window named Tessera appeared within 30 s; the game said: " +
                       read_file(dir.file("game.err"));
        return shot;
    }
    const Finished geometry = xdotool({"getwindowgeometry", "--shell", id});
    shot.width = shell_value(geometry.out, "WIDTH");
    shot.height = shell_value(geometry.out, "HEIGHT");

    for (int i = 0; i < 3000 && !std::filesystem::exists(png); ++i) {
        if (running->wait_for(10ms)) {
            shot.failure =
                "the game ended before saving its window: " + read_file(dir.file("game.err"));
            return shot;
        }
    }
    running->signal(SIGTERM);
    const auto code = running->wait_for(10s);
    if (code != 0) {
        shot.failure = code ? "the game ended with code " + std::to_string(*code) + " on SIGTERM"
                            : std::string("the game did not end within 10 s of SIGTERM");
        return shot;
    }
    shot.picture = eng::sdl::load_texture(png, &error);
    if (!shot.picture) {
        shot.failure = error;
    }
    return shot;
}

class DesktopWindow : public testing::Test {
  protected:
    static void SetUpTestSuite() { shot_ = take_window_shot(); }
    static void TearDownTestSuite() { shot_.reset(); }

    void SetUp() override {
        if (!shot_->skip.empty()) {
            GTEST_SKIP() << shot_->skip;
        }
        ASSERT_EQ(shot_->failure, "");
        ASSERT_TRUE(shot_->picture);
    }
    static const WindowShot& shot() { return *shot_; }

    static std::optional<WindowShot> shot_;
};

std::optional<WindowShot> DesktopWindow::shot_;

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where the driver says the named objects are on a screen of the window's size.
std::vector<ScreenRect> find_on_screen(const std::string& name, int width, int height) {
    const ScratchDir dir;
    const auto run = run_headless(
        {"find " + name},
        {"--scene", "Demo", "--screen", std::to_string(width) + "x" + std::to_string(height)}, dir);
    std::vector<ScreenRect> rects;
    if (run.answers.size() == 1 && run.answers[0].contains("objects")) {
        for (const auto& o : run.answers[0]["objects"]) {
            const auto r = o["rect"];
            rects.push_back(
                {static_cast<int>(r[0].get<float>()), static_cast<int>(r[1].get<float>()),
                 static_cast<int>(r[2].get<float>()), static_cast<int>(r[3].get<float>())});
        }
    }
    return rects;
}

// Pixels of `a` whose colour `b` has nowhere within one pixel.
int unmatched_pixels(const eng::Texture& a, const eng::Texture& b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    found = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() &&
                            near(pixel(a, x, y), pixel(b, bx, by), tolerance);
                }
            }
            n += found ? 0 : 1;
        }
    }
    return n;
}

TEST_F(DesktopWindow, ShowsTheDemoScene) {
    const eng::Texture& picture = *shot().picture;
    // The saved drawing is the whole window: a wrong read size or a HiDPI slip shows here.
    ASSERT_EQ(picture.width(), shot().width);
    ASSERT_EQ(picture.height(), shot().height);
    EXPECT_EQ(picture.width() * 4, picture.height() * 3) << "the window kept its stored size";

    const auto title = find_on_screen("Title", picture.width(), picture.height());
    const auto blocks = find_on_screen("Block", picture.width(), picture.height());
    ASSERT_EQ(title.size(), 1u);
    ASSERT_FALSE(blocks.empty());

    struct Probe {
        const char* what;
        ScreenRect where;
        eng::Rgba8 colour;
        double min_share;  // of the rectangle's pixels that must have the colour
    };
    const Probe probes[] = {
        // Both corners lie in the bars beside the canvas: they show the scene's background.
        {"background in the top-left corner", {0, 0, 6, 6}, rgb(0x2a, 0x22, 0x3d), 1.0},
        {"background in the bottom-right corner",
         {picture.width() - 6, picture.height() - 6, 6, 6},
         rgb(0x2a, 0x22, 0x3d),
         1.0},
        {"the title's yellow letters", title[0], rgb(0xff, 0xe2, 0x8a), 0.01},
    };
    for (const Probe& p : probes) {
        const int n = count_near(picture, p.where.x, p.where.y, p.where.w, p.where.h, p.colour, 6);
        EXPECT_GE(n, p.min_share * p.where.w * p.where.h)
            << p.what << ": only " << n << " of " << p.where.w * p.where.h << " pixels at ("
            << p.where.x << ", " << p.where.y << ") are " << describe(p.colour) << "; the first is "
            << describe(pixel(picture, p.where.x, p.where.y));
    }
    // The first block is a T drawn by the art kit: about half of its box is covered by it.
    const ScreenRect b{blocks[0].x + 4, blocks[0].y + 4, blocks[0].w - 8, blocks[0].h - 8};
    const int background = count_near(picture, b.x, b.y, b.w, b.h, rgb(0x2a, 0x22, 0x3d), 6);
    EXPECT_GE(b.w * b.h - background, 0.35 * b.w * b.h) << "the first block is not drawn";
}

TEST_F(DesktopWindow, HeadlessScreenshotMatchesTheWindow) {
    const eng::Texture& window = *shot().picture;
    const ScratchDir dir;
    const std::string png = dir.file("headless.png");
    const auto run =
        run_headless({"screenshot " + png},
                     {"--scene", "Demo", "--screen",
                      std::to_string(window.width()) + "x" + std::to_string(window.height())},
                     dir);
    ASSERT_EQ(run.code, 0) << run.err;
    std::string error;
    const auto headless = eng::sdl::load_texture(png, &error);
    ASSERT_TRUE(headless) << error;
    ASSERT_EQ(headless->width(), window.width());
    ASSERT_EQ(headless->height(), window.height());

    // The window may draw through OpenGL and the driver in software: an edge at half a pixel
    // or a text at a fractional position lands one pixel apart. A pixel matches when the other
    // picture has its colour within one pixel of it; a missing or moved element leaves hundreds
    // of unmatched pixels.
    const int unmatched =
        unmatched_pixels(window, *headless, 16) + unmatched_pixels(*headless, window, 16);
    // Scaled sprites are filtered a little differently by the window's and the software renderer.
    EXPECT_LE(unmatched, window.width() * window.height() / 200)
        << unmatched << " pixels have no counterpart within one pixel in the other picture";
}

}  // namespace
