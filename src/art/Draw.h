// Anti-aliased drawing by signed distance: fills, strokes, soft drop shadows (blurred distance),
// inner shadows, bevel light and gradients. All positions are in pixels of the target image.
#pragma once

#include <functional>

#include "art/Color.h"
#include "art/Geometry.h"
#include "art/Image.h"

namespace art {

// Signed distance in pixels, negative inside.
using Field = std::function<float(Vec)>;
// Colour at a point.
using Paint = std::function<Color(Vec)>;

Paint Solid(Color c);
// From `top` at y0 to `bottom` at y1, clamped beyond.
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);
// From `inner` at `centre` to `outer` at `radius` and beyond.
Paint RadialGradient(Vec centre, float radius, Color inner, Color outer);

// The band of `halfWidth` either side of the field's edge.
Field Stroke(Field shape, float halfWidth);
Field Shifted(Field shape, Vec offset);

void Fill(Image& image, const Field& shape, const Paint& paint);
void Fill(Image& image, const Field& shape, Color c);
// The same pixels as Fill and DropShadow for a shape given by a distance (circles, boxes,
// capsules, polygons, their unions and strokes: fields that change by at most about a pixel per
// pixel), found faster by skipping the tiles that lie clearly outside or inside it. Not for
// fields that jump (a pattern that is "far" outside a disc, say).
void FillDistance(Image& image, const Field& distance, Color c);
void DropShadowOfDistance(Image& image, const Field& distance, Vec offset, float blur, Color c);
// A soft shadow of the shape moved by `offset`, its edge blurred over `blur` pixels each way.
void DropShadow(Image& image, const Field& shape, Vec offset, float blur, Color c);
// Light on the edges that face `towardsLight`, shade on the others, fading inwards over `width`.
void Bevel(Image& image, const Field& shape, float width, Vec towardsLight, Color light,
           Color dark);

// The usual light of the kit: from the top left.
constexpr Vec kTowardsLight{-0.6f, -0.8f};

}  // namespace art
