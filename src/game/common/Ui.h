// Small builders for scene layouts: panels, labels and buttons on the canvas.
#pragma once

#include <functional>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

namespace tessera::ui {

eng::Object& Panel(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                   eng::Color color);
// An image object: a sprite in a tint at a place and size; it takes no touches unless asked.
eng::Object& Picture(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                     eng::SpritePtr sprite, eng::Color color = eng::Color::white(),
                     bool touchable = false);
eng::Object& Label(eng::Object& parent, const std::string& name, const std::string& text,
                   eng::Vec2 pos, float fontSize, eng::Color color = eng::Color::white(),
                   eng::Vec2 size = {0, 0});
// A coloured button with a caption; `onClick` runs on a click.
eng::Object& Button(eng::Object& parent, const std::string& name, const std::string& caption,
                    eng::Vec2 pos, eng::Vec2 size, eng::Color color, std::function<void()> onClick);

}  // namespace tessera::ui
