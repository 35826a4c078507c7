// Shapes with their bounds, filled only inside those bounds: large pictures made of many small
// shapes (the story panels) paint in a fraction of the time a whole-image fill takes.
#pragma once

#include <vector>

#include "art/Draw.h"

namespace art {

struct Shape {
    Field field;
    Vec min, max;  // the bounds of the shape, in pixels
};

Shape CircleShape(Vec centre, float radius);
Shape EllipseShape(Vec centre, Vec radii);
Shape BoxShape(Vec centre, Vec half, float radius);
Shape CapsuleShape(Vec a, Vec b, float halfWidth);
Shape PolygonShape(std::vector<Vec> corners);
Shape StarShape(Vec centre, int points, float outer, float inner);
// The shape grown outwards by `by` pixels (shrunk when negative).
Shape Grown(const Shape& s, float by);
Shape Combined(const Shape& a, const Shape& b);

void FillShape(Image& img, const Shape& s, Color c);
void FillShape(Image& img, const Shape& s, const Paint& paint);
void StrokeShape(Image& img, const Shape& s, float halfWidth, Color c);
// Cartoon inking: a dark rim of `width`, then the fill.
void InkShape(Image& img, const Shape& s, Color fill, Color rim, float width);

}  // namespace art
