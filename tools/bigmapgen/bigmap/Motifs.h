// Small picture elements several scenes share: stars, trees, clouds, gears, swirls and windows.
#pragma once

#include "bigmap/Canvas.h"
#include "bigmap/Draw.h"

namespace bigmap {

// A five-pointed star with its top point up.
void fill_star(Canvas& canvas, double cx, double cy, double r_outer, double r_inner, char letter);
// A regular polygon; `turn` rotates it by that share of a full turn.
void fill_regular(Canvas& canvas, double cx, double cy, double r, int corners, double turn,
                  char letter);
// Two-colour spiral in a disc, like a swirl lollipop seen from the front.
void fill_swirl(Canvas& canvas, double cx, double cy, double r, double arms, char a, char b);
// A cog: a toothed ring around a hub, with a hole of radius `hole` (0 for none).
void fill_gear(Canvas& canvas, double cx, double cy, double r_body, double r_teeth, int teeth,
               double hole, char letter);
// A triangle pine from its trunk foot (x, base) upwards.
void pine_tree(Canvas& canvas, int x, int base, int height, char leaves, char trunk);
// A puffy cloud of three discs resting on a flat bottom at y.
void cloud(Canvas& canvas, double cx, double y, double width, char letter);
// Lit and dark windows on a grid inside a rectangle; `lit` share of them lit.
void window_grid(Canvas& canvas, Rng& rng, int x0, int y0, int x1, int y1, int step_x, int step_y,
                 double lit, char on, char off);

}  // namespace bigmap
