/*
 * Builds canvas objects by adding a child to the given parent, placing it and attaching its
 * graphic. Button is put together from the other builders: a Panel is its face and a Label under
 * it is its caption.
 */
#include "game/common/Ui.h"

namespace tessera::ui {

eng::Object& Panel(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                   eng::Color color) {
    eng::Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    o.set_size(size);
    o.add_component<eng::Image>().color = color;
    return o;
}

eng::Object& Picture(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                     eng::SpritePtr sprite, eng::Color color, bool touchable) {
    eng::Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    o.set_size(size);
    auto& img = o.add_component<eng::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycast_target = touchable;
    return o;
}

eng::Object& Label(eng::Object& parent, const std::string& name, const std::string& text,
                   eng::Vec2 pos, float fontSize, eng::Color color, eng::Vec2 size) {
    eng::Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    // A width of 0 or less, as in the default size, gives a box 1000 wide and 1.6 font sizes high:
    // font size 40 gives 1000 x 64.
    o.set_size(size.x > 0 ? size : eng::Vec2{1000, fontSize * 1.6f});
    auto& t = o.add_component<eng::Text>();
    t.text = text;
    t.font_size = fontSize;
    t.color = color;
    return o;
}

eng::Object& Button(eng::Object& parent, const std::string& name, const std::string& caption,
                    eng::Vec2 pos, eng::Vec2 size, eng::Color color,
                    std::function<void()> onClick) {
    eng::Object& o = Panel(parent, name, pos, size, color);
    auto& b = o.add_component<eng::Button>();
    // An empty function is not queued, since calling one throws std::bad_function_call.
    if (onClick) {
        b.on_click.push_back(std::move(onClick));
    }
    Label(o, "Caption", caption, {0, 0}, size.y * 0.42f, eng::Color::white(), {size.x, size.y});
    return o;
}

}  // namespace tessera::ui
