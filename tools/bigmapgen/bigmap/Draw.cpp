/*
 * Paints letters onto a square canvas by asking a yes-or-no mask about pixels. The in_* functions
 * build masks from shapes, and both, either and except combine them into new ones that own their
 * parts. Most fill helpers only build a mask and hand it to fill_where, which visits the pixels
 * row by row and writes the letter where the mask holds. Lines, outlines, gradients and scattered
 * dots need more than one yes or no per pixel, so they run their own loops. Later calls paint over
 * earlier ones, so the call order decides what stays visible.
 */
#include "bigmap/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace bigmap {

namespace {

double centre(int v) {
    return v + 0.5;
}

// Even-odd test: counts the polygon edges crossed by a ray going right from (px, py), and an odd
// count means inside. Where a polygon overlaps itself, doubly covered areas therefore come out as
// holes.
bool polygon_contains(const std::vector<Point>& points, double px, double py) {
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // One end counts as above only when strictly greater, so a corner lying exactly on the ray
        // is not counted twice by its two edges. Horizontal edges fail this test too, which keeps
        // b.y - a.y below from being zero.
        if ((a.y > py) != (b.y > py)) {
            const double cross_x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (px < cross_x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Projects the point onto the line through a and b, clamps the position t to the segment, and
// measures the distance to that nearest spot. The clamp is what gives strokes round ends.
double segment_distance(Point a, Point b, double px, double py) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    // When a and b coincide there is no direction to project on; t stays 0 and the result is the
    // distance to a, so such a stroke becomes a dot.
    if (length2 > 0.0) {
        t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0);
    }
    const double qx = a.x + t * dx - px;
    const double qy = a.y + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

Mask everywhere() {
    return [](int, int) { return true; };
}

// Compares whole pixel indices, not centres, and includes both corners: in_rect(5, 0, 2, 0) covers
// the four pixels x = 2..5 of row 0.
Mask in_rect(int x0, int y0, int x1, int y1) {
    const int left = std::min(x0, x1);
    const int right = std::max(x0, x1);
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    return [=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

Mask in_disc(double cx, double cy, double r) {
    return [=](int x, int y) {
        const double dx = centre(x) - cx;
        const double dy = centre(y) - cy;
        return dx * dx + dy * dy <= r * r;
    };
}

Mask in_ellipse(double cx, double cy, double rx, double ry) {
    return [=](int x, int y) {
        // Dividing by the radii turns the ellipse into a unit circle, so both radii must be
        // non-zero.
        const double dx = (centre(x) - cx) / rx;
        const double dy = (centre(y) - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Mask in_polygon(std::vector<Point> points) {
    return [points = std::move(points)](int x, int y) {
        return points.size() >= 3 && polygon_contains(points, centre(x), centre(y));
    };
}

Mask both(Mask a, Mask b) {
    return [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) && b(x, y); };
}

Mask either(Mask a, Mask b) {
    return [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) || b(x, y); };
}

Mask except(Mask a, Mask b) {
    return [a = std::move(a), b = std::move(b)](int x, int y) { return a(x, y) && !b(x, y); };
}

void fill_where(Canvas& canvas, const Mask& where, char letter) {
    for (int y = 0; y < canvas.size(); ++y) {
        for (int x = 0; x < canvas.size(); ++x) {
            if (where(x, y)) {
                canvas.set(x, y, letter);
            }
        }
    }
}

void clear_where(Canvas& canvas, const Mask& where) {
    fill_where(canvas, where, kClear);
}

void fill(Canvas& canvas, char letter) {
    fill_where(canvas, everywhere(), letter);
}

void fill_rect(Canvas& canvas, int x0, int y0, int x1, int y1, char letter) {
    fill_where(canvas, in_rect(x0, y0, x1, y1), letter);
}

void fill_disc(Canvas& canvas, double cx, double cy, double r, char letter) {
    fill_where(canvas, in_disc(cx, cy, r), letter);
}

void fill_ellipse(Canvas& canvas, double cx, double cy, double rx, double ry, char letter) {
    fill_where(canvas, in_ellipse(cx, cy, rx, ry), letter);
}

void fill_ring(Canvas& canvas, double cx, double cy, double r_in, double r_out, char letter) {
    // A centre exactly r_in away belongs to the inner disc and is therefore left out of the ring.
    fill_where(canvas, except(in_disc(cx, cy, r_out), in_disc(cx, cy, r_in)), letter);
}

void fill_polygon(Canvas& canvas, std::vector<Point> points, char letter) {
    fill_where(canvas, in_polygon(std::move(points)), letter);
}

Mask is_letter(const Canvas& canvas, std::string_view letters) {
    // The letters are copied but the canvas is held by reference, so the canvas must outlive the
    // mask.
    return [&canvas, set = std::string(letters)](int x, int y) {
        return set.find(canvas.at(x, y)) != std::string::npos;
    };
}

// Bresenham's integer line: dy is kept negative, and one error term decides whether x, y or both
// advance. From (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0), (2, 1),
// (3, 1).
void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, char letter) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        canvas.set(x0, y0, letter);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests must use the same doubled error, taken before either step changes it;
        // otherwise diagonal steps would go wrong.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void draw_stroke(Canvas& canvas, Point a, Point b, double width, char letter) {
    fill_where(
        canvas,
        [=](int x, int y) { return segment_distance(a, b, centre(x), centre(y)) <= width / 2.0; },
        letter);
}

void recolour(Canvas& canvas, std::string_view from, char to, const Mask& where) {
    for (int y = 0; y < canvas.size(); ++y) {
        for (int x = 0; x < canvas.size(); ++x) {
            if (from.find(canvas.at(x, y)) != std::string_view::npos && where(x, y)) {
                canvas.set(x, y, to);
            }
        }
    }
}

void outline(Canvas& canvas, std::string_view inner, char line, bool edge_counts) {
    // Neighbours are judged on this copy. Reading the live canvas would let fresh line pixels
    // count as foreign letters and spread the outline inwards.
    const Canvas before = canvas;
    const auto is_inner = [&](int x, int y) {
        if (!before.contains(x, y)) {
            // Without edge_counts the area beyond the canvas counts as inner, so a shape running
            // off the picture gets no line along the border.
            return !edge_counts;
        }
        return inner.find(before.at(x, y)) != std::string_view::npos;
    };
    for (int y = 0; y < canvas.size(); ++y) {
        for (int x = 0; x < canvas.size(); ++x) {
            if (!is_inner(x, y)) {
                continue;
            }
            if (!is_inner(x - 1, y) || !is_inner(x + 1, y) || !is_inner(x, y - 1) ||
                !is_inner(x, y + 1)) {
                canvas.set(x, y, line);
            }
        }
    }
}

void clip_rounded(Canvas& canvas, double radius, int inset) {
    const double lo = inset + radius;
    const double hi = canvas.size() - inset - radius;
    clear_where(canvas, [=](int x, int y) {
        const double px = centre(x);
        const double py = centre(y);
        if (px < inset || py < inset || px > canvas.size() - inset || py > canvas.size() - inset) {
            return true;
        }
        // Distance past the nearest corner centre on each axis, or 0 between lo and hi, so only
        // corner areas are rounded. With size 20, radius 4 and no inset, lo is 4: pixel (0, 0)
        // gives 3.5² + 3.5² = 24.5 > 16 and is cleared, while (1, 1) gives 12.5 and stays.
        const double dx = px < lo ? lo - px : (px > hi ? px - hi : 0.0);
        const double dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0);
        return dx * dx + dy * dy > radius * radius;
    });
}

bool dither_on(int x, int y, double level) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Thresholds run from 0.5/16 to 15.5/16, so level 0 lights nothing and level 1 everything.
    // Level 0.5 lights 8 pixels of each 4 x 4 tile.
    const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
    return level > threshold;
}

void gradient(Canvas& canvas, const Mask& where, const Field& t, std::string_view letters) {
    if (letters.empty()) {
        return;
    }
    const double steps = static_cast<double>(letters.size() - 1);
    for (int y = 0; y < canvas.size(); ++y) {
        for (int x = 0; x < canvas.size(); ++x) {
            if (!where(x, y)) {
                continue;
            }
            // The whole part of p picks a pair of neighbouring letters and the fraction is the
            // dither level between them. With three letters and t = 0.7, p is 1.4: band 1, with
            // the third letter on 6 of 16 pixels.
            const double p = std::clamp(t(x, y), 0.0, 1.0) * steps;
            const auto band = static_cast<std::size_t>(std::floor(p));
            // Reached at t = 1, or with a single letter; there is no band + 1 to blend into.
            if (band >= letters.size() - 1) {
                canvas.set(x, y, letters.back());
                continue;
            }
            const bool upper = dither_on(x, y, p - static_cast<double>(band));
            canvas.set(x, y, letters[upper ? band + 1 : band]);
        }
    }
}

void vertical_gradient(Canvas& canvas, int y0, int y1, std::string_view letters) {
    // At least 1, so a single row does not divide by zero and simply gets the first letter.
    const double span = std::max(1, y1 - y0);
    gradient(
        canvas, in_rect(0, y0, canvas.size() - 1, y1), [=](int, int y) { return (y - y0) / span; },
        letters);
}

void scatter(Canvas& canvas, Rng& rng, int count, std::string_view on, char letter) {
    const int size = canvas.size();
    int placed = 0;
    // The limit of 50 tries per wanted pixel ends the loop when few or no pixels match, so fewer
    // than `count` may be placed.
    for (int tries = 0; placed < count && tries < count * 50; ++tries) {
        const int x = rng.range(0, size - 1);
        const int y = rng.range(0, size - 1);
        if (on.find(canvas.at(x, y)) != std::string_view::npos) {
            canvas.set(x, y, letter);
            ++placed;
        }
    }
}

void twinkle(Canvas& canvas, int x, int y, char letter) {
    canvas.set(x, y, letter);
    canvas.set(x - 1, y, letter);
    canvas.set(x + 1, y, letter);
    canvas.set(x, y - 1, letter);
    canvas.set(x, y + 1, letter);
}

}  // namespace bigmap
