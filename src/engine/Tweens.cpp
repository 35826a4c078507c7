/*
 * Turns a request to animate a property into a tween run by the world's TweenManager. A shortcut
 * wraps the property in lambdas that read and write it, passes them on with an end value, an
 * amount or a strength, and returns the resulting handle. The lambdas keep a raw pointer, so the
 * handle is also given the animated object or component as its target, together with that target's
 * life token. kill_tweens later names the tweens by the same target address, which is why a new
 * shortcut has to set its target in the same way.
 */
#include "engine/Tweens.h"

namespace eng {

namespace {

// Plain tweens of an object towards an end value go through here, which keeps the target and the
// life token in one place. Callers name T themselves, because it cannot be deduced from a lambda
// passed as a std::function.
template <class T>
TweenHandle value(Object& o, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
    return o.world()
        .tweens()
        .to<T>(std::move(get), std::move(set), end, duration)
        .set_target(&o, o.life_token());
}

// The target is the component here, not the object it sits on. Killing the tweens of that object
// therefore passes a different address from the one recorded for a colour or fade tween.
template <class T>
TweenHandle value(Component& c, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
    return c.world()
        .tweens()
        .to<T>(std::move(get), std::move(set), end, duration)
        .set_target(&c, c.life_token());
}

}  // namespace

TweenHandle tween_anchor_pos(Object& o, Vec2 end, float duration) {
    Object* p = &o;
    return value<Vec2>(
        o, [p] { return p->anchored_position(); }, [p](Vec2 v) { p->set_anchored_position(v); },
        end, duration);
}

// The setter reads the current y at each step instead of keeping the one from the start, so a
// tween of y can run alongside. At (3, 7), a step to 5 writes (5, 7); if y has become 8 by the
// next step, that 8 is kept.
TweenHandle tween_anchor_pos_x(Object& o, float end, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p] { return p->anchored_position().x; },
        [p](float v) {
            p->set_anchored_position({v, p->anchored_position().y});
        },
        end, duration);
}

TweenHandle tween_anchor_pos_y(Object& o, float end, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p] { return p->anchored_position().y; },
        [p](float v) {
            p->set_anchored_position({p->anchored_position().x, v});
        },
        end, duration);
}

TweenHandle tween_move(Object& o, Vec2 end, float duration) {
    Object* p = &o;
    return value<Vec2>(
        o, [p] { return p->world_position(); }, [p](Vec2 v) { p->set_world_position(v); }, end,
        duration);
}

// Works in world space. The world y is read back just before each write, so a move along y made by
// other code in between is kept.
TweenHandle tween_move_x(Object& o, float end, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p] { return p->world_position().x; },
        [p](float v) {
            p->set_world_position({v, p->world_position().y});
        },
        end, duration);
}

TweenHandle tween_move_y(Object& o, float end, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p] { return p->world_position().y; },
        [p](float v) {
            p->set_world_position({p->world_position().x, v});
        },
        end, duration);
}

// One factor is spread over all three axes, z included: an end of 2 becomes {2, 2, 2}.
TweenHandle tween_scale(Object& o, float end, float duration) {
    return tween_scale(o, Vec3{end, end, end}, duration);
}

TweenHandle tween_scale(Object& o, Vec3 end, float duration) {
    Object* p = &o;
    return value<Vec3>(
        o, [p] { return p->local_scale(); }, [p](Vec3 v) { p->set_local_scale(v); }, end, duration);
}

// Changes one component of a fresh copy of the scale, so y and z keep whatever values they have at
// that step.
TweenHandle tween_scale_x(Object& o, float end, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p] { return p->local_scale().x; },
        [p](float v) {
            Vec3 s = p->local_scale();
            s.x = v;
            p->set_local_scale(s);
        },
        end, duration);
}

TweenHandle tween_scale_y(Object& o, float end, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p] { return p->local_scale().y; },
        [p](float v) {
            Vec3 s = p->local_scale();
            s.y = v;
            p->set_local_scale(s);
        },
        end, duration);
}

// An angle can reach its end in more than one way, so this goes through the manager's rotate with
// a mode instead of value(). The target then has to be set by hand.
TweenHandle tween_rotate(Object& o, float end, float duration, RotateMode mode) {
    Object* p = &o;
    return o.world()
        .tweens()
        .rotate([p] { return p->local_rotation(); }, [p](float v) { p->set_local_rotation(v); },
                end, duration, mode)
        .set_target(&o, o.life_token());
}

TweenHandle tween_size(Object& o, Vec2 end, float duration) {
    Object* p = &o;
    return value<Vec2>(
        o, [p] { return p->size(); }, [p](Vec2 v) { p->set_size(v); }, end, duration);
}

// Takes an offset, not an end value: the amount is passed to punch together with the getter for
// the current position. value() only covers tweens towards an end, so the target is set here.
TweenHandle punch_anchor_pos(Object& o, Vec2 amount, float duration, float vibrato,
                             float elasticity) {
    Object* p = &o;
    return o.world()
        .tweens()
        .punch<Vec2>([p] { return p->anchored_position(); },
                     [p](Vec2 v) { p->set_anchored_position(v); }, amount, duration, vibrato,
                     elasticity)
        .set_target(&o, o.life_token());
}

TweenHandle punch_scale(Object& o, Vec3 amount, float duration, float vibrato, float elasticity) {
    Object* p = &o;
    return o.world()
        .tweens()
        .punch<Vec3>([p] { return p->local_scale(); }, [p](Vec3 v) { p->set_local_scale(v); },
                     amount, duration, vibrato, elasticity)
        .set_target(&o, o.life_token());
}

TweenHandle punch_rotation(Object& o, float degrees, float duration, float vibrato,
                           float elasticity) {
    Object* p = &o;
    return o.world()
        .tweens()
        .punch<float>([p] { return p->local_rotation(); },
                      [p](float v) { p->set_local_rotation(v); }, degrees, duration, vibrato,
                      elasticity)
        .set_target(&o, o.life_token());
}

// The duration comes before the strength, while the punch shortcuts take their amount first.
TweenHandle shake_anchor_pos(Object& o, float duration, Vec2 strength, float vibrato,
                             float randomness, bool fade_out) {
    Object* p = &o;
    return o.world()
        .tweens()
        .shake<Vec2>([p] { return p->anchored_position(); },
                     [p](Vec2 v) { p->set_anchored_position(v); }, duration, strength, vibrato,
                     randomness, fade_out)
        .set_target(&o, o.life_token());
}

TweenHandle shake_scale(Object& o, float duration, Vec3 strength, float vibrato, float randomness,
                        bool fade_out) {
    Object* p = &o;
    return o.world()
        .tweens()
        .shake<Vec3>([p] { return p->local_scale(); }, [p](Vec3 v) { p->set_local_scale(v); },
                     duration, strength, vibrato, randomness, fade_out)
        .set_target(&o, o.life_token());
}

// Duration and strength are both floats, so swapping them still compiles. The order is the reverse
// of punch_rotation, which takes the degrees before the duration.
TweenHandle shake_rotation(Object& o, float duration, float strength, float vibrato,
                           float randomness, bool fade_out) {
    Object* p = &o;
    return o.world()
        .tweens()
        .shake<float>([p] { return p->local_rotation(); },
                      [p](float v) { p->set_local_rotation(v); }, duration, strength, vibrato,
                      randomness, fade_out)
        .set_target(&o, o.life_token());
}

TweenHandle jump_anchor_pos(Object& o, Vec2 end, float height, int count, float duration) {
    Object* p = &o;
    return o.world()
        .tweens()
        .jump<Vec2>([p] { return p->anchored_position(); },
                    [p](Vec2 v) { p->set_anchored_position(v); }, end, height, count, duration)
        .set_target(&o, o.life_token());
}

// Writes the whole colour, alpha included. A tween_fade running on the same graphic writes the
// same alpha, so whichever of the two is applied later in a frame decides it.
TweenHandle tween_color(Graphic& g, Color end, float duration) {
    Graphic* p = &g;
    return value<Color>(
        g, [p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration);
}

// Touches alpha only, so the red, green and blue of the graphic may be changed by other code while
// it fades.
TweenHandle tween_fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return value<float>(
        g, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
}

TweenHandle tween_fade(CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return value<float>(
        g, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration);
}

// Has no getter, because the tween does not start from the text now shown: each step replaces the
// component's whole string with the one it is handed.
TweenHandle tween_text(Text& t, std::string text, float duration, bool rich) {
    Text* p = &t;
    return t.world()
        .tweens()
        .type_text([p](const std::string& s) { p->text = s; }, std::move(text), duration, rich)
        .set_target(&t, t.life_token());
}

// Keeps the address of v, while only the owner's life token ends the tween. So v must live at
// least as long as the owner, as a field of that component does; a local variable would be gone
// before the next step.
TweenHandle tween_float(Component& owner, float& v, float end, float duration) {
    float* p = &v;
    return value<float>(
        owner, [p] { return *p; }, [p](float x) { *p = x; }, end, duration);
}

// Passes the object's own address only. Tweens made on one of its components, such as a fade of
// its image, carry the component as target and need the overload below.
void kill_tweens(Object& o) {
    o.world().tweens().kill_target(&o);
}
void kill_tweens(Component& c) {
    c.world().tweens().kill_target(&c);
}

}  // namespace eng
