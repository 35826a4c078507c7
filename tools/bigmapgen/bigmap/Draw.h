// Drawing helpers the scenes are painted with. Continuous shapes use pixel coordinates in which
// pixel (x, y) covers [x, x+1) x [y, y+1) and is inside a shape when its centre is.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "bigmap/Canvas.h"
#include "bigmap/Rng.h"

namespace bigmap {

struct Point {
    double x = 0;
    double y = 0;
};

using Mask = std::function<bool(int x, int y)>;
// A value per pixel, read as 0..1 by the gradients.
using Field = std::function<double(int x, int y)>;

Mask everywhere();
Mask in_rect(int x0, int y0, int x1, int y1);
Mask in_disc(double cx, double cy, double r);
Mask in_ellipse(double cx, double cy, double rx, double ry);
Mask in_polygon(std::vector<Point> points);
// Reads the canvas live: while filling through this mask, pixels already changed count too.
Mask is_letter(const Canvas& canvas, std::string_view letters);
Mask both(Mask a, Mask b);
Mask either(Mask a, Mask b);
Mask except(Mask a, Mask b);

void fill(Canvas& canvas, char letter);
// Inclusive pixel corners, in any order.
void fill_rect(Canvas& canvas, int x0, int y0, int x1, int y1, char letter);
void fill_disc(Canvas& canvas, double cx, double cy, double r, char letter);
void fill_ellipse(Canvas& canvas, double cx, double cy, double rx, double ry, char letter);
void fill_ring(Canvas& canvas, double cx, double cy, double r_in, double r_out, char letter);
void fill_polygon(Canvas& canvas, std::vector<Point> points, char letter);
void fill_where(Canvas& canvas, const Mask& where, char letter);
void clear_where(Canvas& canvas, const Mask& where);
// Pixel line between two pixels, both ends drawn.
void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, char letter);
// Every pixel whose centre lies within width/2 of the segment.
void draw_stroke(Canvas& canvas, Point a, Point b, double width, char letter);
void recolour(Canvas& canvas, std::string_view from, char to, const Mask& where = everywhere());
// Pixels of `inner` letters that touch (side by side) a pixel of any other letter or the canvas
// edge become `line`.
void outline(Canvas& canvas, std::string_view inner, char line, bool edge_counts = false);

// Clears everything outside a square with corners rounded to `radius` pixels, inset by `inset`.
void clip_rounded(Canvas& canvas, double radius, int inset = 0);

// Ordered dithering: true on a `level` share of pixels (0..1) in a stable, even pattern.
bool dither_on(int x, int y, double level);
// Dithered blend through `letters` as `t` goes from 0 to 1, only where the mask holds.
void gradient(Canvas& canvas, const Mask& where, const Field& t, std::string_view letters);
// Rows y0..y1 across the whole width, from the first letter at the top to the last.
void vertical_gradient(Canvas& canvas, int y0, int y1, std::string_view letters);

// Sets `count` single pixels at random places whose letter is one of `on`.
void scatter(Canvas& canvas, Rng& rng, int count, std::string_view on, char letter);
// A small plus-shaped twinkle centred on a pixel.
void twinkle(Canvas& canvas, int x, int y, char letter);

}  // namespace bigmap
