/*
 * Builds a fixed showcase screen: background, title, one greeting per language, a row of coloured
 * blocks and a button. Panel and Label each add a child to the given parent, place it and attach
 * one drawing component, then return the child so that more can be hung on it, as the button's
 * caption is.
 */
#include "scenes/DemoScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "engine/World.h"

namespace tessera {

namespace {

eng::Object& Panel(eng::Object& parent, const char* name, eng::Vec2 pos, eng::Vec2 size,
                   eng::Color color) {
    eng::Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    o.set_size(size);
    o.add_component<eng::Image>().color = color;
    return o;
}

eng::Object& Label(eng::Object& parent, const char* name, const std::string& text, eng::Vec2 pos,
                   float size, eng::Color color = eng::Color::white()) {
    eng::Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    // The box is taller than the letters to leave room around a line: font size 110 gets a height
    // of 176.
    o.set_size({1000, size * 1.6f});
    auto& t = o.add_component<eng::Text>();
    t.text = text;
    t.font_size = size;
    t.color = color;
    return o;
}

}  // namespace

void BuildDemoScene(eng::World& world) {
    eng::Object& canvas = eng::make_canvas(world);
    Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x2a, 0x22, 0x3d));
    Label(canvas, "Title", "Tessera", {0, 780}, 110, eng::Color::rgb8(0xff, 0xe2, 0x8a));

    const char* hello[] = {"Cover the picture", "Couvre l'image",  "Cubre la imagen",
                           "Bedecke das Bild",  "Закрой картинку", "그림을 채워요",
                           "絵をうめよう"};
    // The count must match the entries of `hello`. Rows step down by 80 from 560, so the seventh
    // sits at 80.
    for (int i = 0; i < 7; ++i) {
        Label(canvas, "Language", hello[i], {0, 560.f - i * 80.f}, 52);
    }

    const eng::Color candy[] = {
        eng::Color::rgb8(0xf2, 0x6b, 0x8a), eng::Color::rgb8(0x7f, 0xd6, 0xb5),
        eng::Color::rgb8(0xff, 0xd1, 0x66), eng::Color::rgb8(0xb4, 0x9c, 0xf0)};
    for (int i = 0; i < 4; ++i) {
        // Centres at -330, -110, 110 and 330 keep the row symmetric about x 0, with gaps of 40
        // between blocks 180 wide.
        Panel(canvas, "Block", {-330.f + i * 220.f, -120}, {180, 180}, candy[i]);
    }

    eng::Object& button =
        Panel(canvas, "Button", {0, -520}, {520, 150}, eng::Color::rgb8(0xf2, 0x6b, 0x8a));
    button.add_component<eng::Button>();
    // The parent is the button, not the canvas, so the caption's position is relative to the
    // button and follows it.
    Label(button, "Caption", "Play", {0, 0}, 64);
}

}  // namespace tessera
