// Tweens of objects, images, texts and alpha groups: the shortcuts game code uses. Each tween
// targets the object (or component) it animates and dies with it; kill_tweens stops them.
#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace eng {

// --- layout transform -------------------------------------------------------------------------
TweenHandle tween_anchor_pos(Object& o, Vec2 end, float duration);
TweenHandle tween_anchor_pos_x(Object& o, float end, float duration);
TweenHandle tween_anchor_pos_y(Object& o, float end, float duration);
TweenHandle tween_move(Object& o, Vec2 world_end, float duration);  // world position
TweenHandle tween_move_x(Object& o, float world_end, float duration);
TweenHandle tween_move_y(Object& o, float world_end, float duration);
TweenHandle tween_scale(Object& o, float end, float duration);
TweenHandle tween_scale(Object& o, Vec3 end, float duration);
TweenHandle tween_scale_x(Object& o, float end, float duration);
TweenHandle tween_scale_y(Object& o, float end, float duration);
TweenHandle tween_rotate(Object& o, float end_degrees, float duration,
                         RotateMode mode = RotateMode::Shortest);
TweenHandle tween_size(Object& o, Vec2 end, float duration);
TweenHandle punch_anchor_pos(Object& o, Vec2 amount, float duration, float vibrato = 10,
                             float elasticity = 1);
TweenHandle punch_scale(Object& o, Vec3 amount, float duration, float vibrato = 10,
                        float elasticity = 1);
TweenHandle punch_rotation(Object& o, float degrees, float duration, float vibrato = 10,
                           float elasticity = 1);
TweenHandle shake_anchor_pos(Object& o, float duration, Vec2 strength, float vibrato = 10,
                             float randomness = 90, bool fade_out = true);
TweenHandle shake_scale(Object& o, float duration, Vec3 strength, float vibrato = 10,
                        float randomness = 90, bool fade_out = true);
TweenHandle shake_rotation(Object& o, float duration, float strength, float vibrato = 10,
                           float randomness = 90, bool fade_out = true);
TweenHandle jump_anchor_pos(Object& o, Vec2 end, float height, int count, float duration);

// --- graphics and groups ----------------------------------------------------------------------
TweenHandle tween_color(Graphic& g, Color end, float duration);
TweenHandle tween_fade(Graphic& g, float alpha, float duration);
TweenHandle tween_fade(CanvasGroup& g, float alpha, float duration);
TweenHandle tween_text(Text& t, std::string text, float duration, bool rich = true);
TweenHandle tween_float(Component& owner, float& value, float end, float duration);

// Stops every tween of the object (or of the component) where it is, running no completion.
void kill_tweens(Object& o);
void kill_tweens(Component& c);

}  // namespace eng
