// How the UI canvas and the world map onto the screen.
//
// The UI is laid out on a reference canvas of 1080 x 1920 UI units. One UI unit is
// world_per_ui world units, so the canvas is 10 world units high: the camera shows those
// 10 units of height, and the canvas is fitted into the window and letterboxed. Distances
// given in world units (a 0.85 pick radius, a 0.6 lift) therefore mean 0.85 x 192 UI units.
#pragma once

#include "engine/Math.h"

namespace eng {

struct View {
    static constexpr float canvas_width = 1080;
    static constexpr float canvas_height = 1920;
    static constexpr float world_height = 10;
    static constexpr float world_per_ui = world_height / canvas_height;

    int screen_width = 1080;  // pixels of the drawable area
    int screen_height = 1920;

    // Screen pixels per UI unit, fitting the whole canvas into the screen.
    float ui_scale() const {
        const float sx = screen_width / canvas_width;
        const float sy = screen_height / canvas_height;
        return sx < sy ? sx : sy;
    }
    float pixels_per_world() const { return ui_scale() / world_per_ui; }

    // Screen pixels have their origin at the top left, y downwards; the world's origin is the
    // centre of the screen, y upwards.
    Vec2 world_to_screen(Vec2 w) const {
        const float k = pixels_per_world();
        return {screen_width * 0.5f + w.x * k, screen_height * 0.5f - w.y * k};
    }
    Vec2 screen_to_world(Vec2 s) const {
        const float k = pixels_per_world();
        return {(s.x - screen_width * 0.5f) / k, (screen_height * 0.5f - s.y) / k};
    }
    // The canvas rectangle in screen pixels (x, y of its top-left corner, width, height).
    Rect canvas_on_screen() const {
        const float k = ui_scale();
        const float w = canvas_width * k, h = canvas_height * k;
        return {(screen_width - w) * 0.5f, (screen_height - h) * 0.5f, w, h};
    }
};

}  // namespace eng
