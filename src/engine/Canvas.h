// The UI canvas: a root object of 1080 x 1920 UI units scaled into world units (see View).
#pragma once

#include <string>

#include "engine/View.h"
#include "engine/World.h"

namespace eng {

// A new root that lays out its children in UI units on the reference canvas.
inline Object& make_canvas(World& world, std::string name = "Canvas") {
    Object& canvas = world.create(std::move(name));
    canvas.set_size({View::canvas_width, View::canvas_height});
    canvas.set_local_scale(View::world_per_ui);
    return canvas;
}

}  // namespace eng
