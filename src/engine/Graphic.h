// Drawable UI elements: the common base, images, texts and alpha groups.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace eng {

// Something drawn in the object's rectangle, with a colour and a hit-test switch.
class Graphic : public Component {
  public:
    Color color = Color::white();
    // Multiplied into the colour by transitions (a pressed button darkens), kept apart from it.
    Color tint = Color::white();
    bool raycast_target = true;

    Color shown_color() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    // Whether a point in the object's local space hits this graphic.
    virtual bool hit(Vec2 local_point) const;
};

class Image : public Behaviour<Image, Graphic> {
  public:
    enum class Kind { Simple, Sliced };

    SpritePtr sprite;
    MaterialPtr material;
    Kind kind = Kind::Simple;
    bool preserve_aspect = false;
    // Touches count only where the sprite's alpha is at least this (0: the whole rectangle).
    float alpha_hit_threshold = 0;
    // A backdrop of plain colour (a scene's background, a popup's dimming) is drawn over the
    // whole screen, the letterbox bars of a taller or wider screen included.
    bool fills_screen = false;

    void set_native_size();
    bool hit(Vec2 local_point) const override;
};

class Text : public Behaviour<Text, Graphic> {
  public:
    enum class Align {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    Text() { raycast_target = false; }

    std::string text;
    float font_size = 40;  // UI units
    Align align = Align::Center;
    bool bold = false;
    bool rich = true;  // <color=#rrggbb>..</color>, <b>..</b>, <size=N>..</size>
    bool wrap = true;
    float line_spacing = 1;
    Color outline = Color::clear();
};

// An invisible graphic that takes touches inside a rectangle of the object's own space (which
// may differ from its layout rectangle).
class HitArea : public Behaviour<HitArea, Graphic> {
  public:
    Rect area;
    bool hit(Vec2 p) const override { return area.contains(p); }
};

// Multiplies the alpha of everything below it and can let touches pass through.
class CanvasGroup : public Behaviour<CanvasGroup> {
  public:
    float alpha = 1;
    bool blocks_raycasts = true;
    bool interactable = true;
};

// Clips the drawing and the touches of its children to its rectangle.
class RectMask : public Behaviour<RectMask> {};

}  // namespace eng
