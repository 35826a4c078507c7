/*
 * Builds small picture elements from the mask and fill helpers plus some trigonometry. Stars and
 * regular shapes become corner lists for fill_polygon, the gear is a mask of its own, and trees
 * and clouds are stacks of rectangles and discs. The swirl and the windows choose between two
 * letters per pixel, so they write to the canvas directly.
 */
#include "bigmap/Motifs.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace bigmap {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

}  // namespace

void fill_star(Canvas& canvas, double cx, double cy, double r_outer, double r_inner, char letter) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? r_outer : r_inner;
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. Since y
        // grows downwards, starting at minus a quarter turn puts the first outer corner at the
        // top.
        const double angle = -std::numbers::pi / 2.0 + i * kTau / 10.0;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    fill_polygon(canvas, points, letter);
}

// With turn 0 the first corner lies to the right of the centre; 0.75 moves it to the top. Fewer
// than three corners draw nothing, because the polygon mask rejects them.
void fill_regular(Canvas& canvas, double cx, double cy, double r, int corners, double turn,
                  char letter) {
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = kTau * (turn + static_cast<double>(i) / corners);
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    fill_polygon(canvas, points, letter);
}

void fill_swirl(Canvas& canvas, double cx, double cy, double r, double arms, char a, char b) {
    const Mask inside = in_disc(cx, cy, r);
    for (int y = 0; y < canvas.size(); ++y) {
        for (int x = 0; x < canvas.size(); ++x) {
            if (!inside(x, y)) {
                continue;
            }
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double turn = std::atan2(dy, dx) / kTau;
            // The angle gives `arms` colour pairs per turn and the distance shifts them by 1.6
            // pairs from centre to rim, which bends them. `arms` should be whole: the angle jumps
            // by a full turn on the left side, and a fraction would show a seam there.
            const double spiral = turn * arms + std::sqrt(dx * dx + dy * dy) / r * 1.6;
            canvas.set(x, y, spiral - std::floor(spiral) < 0.5 ? a : b);
        }
    }
}

void fill_gear(Canvas& canvas, double cx, double cy, double r_body, double r_teeth, int teeth,
               double hole, char letter) {
    const auto in_gear = [=](int x, int y) {
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < hole) {
            return false;
        }
        if (d <= r_body) {
            return true;
        }
        if (d > r_teeth) {
            return false;
        }
        // Between body and tooth radius each 1/teeth of a turn is half tooth, half gap.
        // Subtracting the floor keeps the share in 0..1 for negative angles too.
        const double turn = std::atan2(dy, dx) / kTau * teeth;
        return turn - std::floor(turn) < 0.5;
    };
    fill_where(canvas, in_gear, letter);
}

void pine_tree(Canvas& canvas, int x, int base, int height, char leaves, char trunk) {
    const int trunk_height = std::max(1, height / 5);
    fill_rect(canvas, x, base - trunk_height + 1, x, base, trunk);
    const int top = base - height + 1;
    const int crown = base - trunk_height;
    for (int y = top; y <= crown; ++y) {
        // The half width grows by one every second row. Height 10 gives 2 trunk rows and 8 leaf
        // rows with half widths 0, 1, 1, 2, 2, 3, 3, 4.
        const int half = (y - top + 1) / 2;
        fill_rect(canvas, x - half, y, x + half, y, leaves);
    }
}

void cloud(Canvas& canvas, double cx, double y, double width, char letter) {
    const double r = width / 4.0;
    fill_disc(canvas, cx - width / 4.0, y - r * 0.8, r, letter);
    fill_disc(canvas, cx + width / 4.0, y - r * 0.8, r * 0.9, letter);
    fill_disc(canvas, cx, y - r * 1.3, r * 1.2, letter);
    fill_rect(canvas, static_cast<int>(cx - width / 2.0 + 1), static_cast<int>(y - r * 0.8),
              static_cast<int>(cx + width / 2.0 - 1), static_cast<int>(y) - 1, letter);
}

// Both steps must be positive or the loops never end. Each window takes one random draw, so
// changing the grid also shifts the results of later users of the same generator.
void window_grid(Canvas& canvas, Rng& rng, int x0, int y0, int x1, int y1, int step_x, int step_y,
                 double lit, char on, char off) {
    for (int y = y0; y <= y1; y += step_y) {
        for (int x = x0; x <= x1; x += step_x) {
            canvas.set(x, y, rng.chance(lit) ? on : off);
        }
    }
}

}  // namespace bigmap
