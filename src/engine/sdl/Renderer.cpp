// Draws the world with SDL: sprites, texts broken into lines, effects, particles and masks.
#include "engine/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphic.h"
#include "engine/Particles.h"
#include "engine/World.h"

namespace eng::sdl {

namespace {

// Channels outside 0 to 1 are clamped before scaling, and the added half rounds to the nearest
// step: 0.5 becomes 127.5 + 0.5 = 128.
SDL_Color to_sdl(Color c) {
    const auto u8 = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// Rich text as runs of one colour; tags are <color=#rrggbb[aa]>, </color>, <b>, </b>, <size=..>.
struct Run {
    std::string text;
    Color color;
    bool newline = false;
    // Layouts are cached without the text's colour, so draw_text needs to know which pieces keep
    // the colour stored here and which take the current one.
    bool own_color = false;  // inside a colour tag; otherwise the text's colour
};

// The leading # is optional. Any other length than six or eight digits returns the fallback, and
// six digits leave alpha at 255: "#ff8000" gives 255, 128, 0, 255.
Color parse_hex(std::string_view hex, Color fallback) {
    if (!hex.empty() && hex[0] == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6 && hex.size() != 8) {
        return fallback;
    }
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        v[i] = static_cast<unsigned>(std::stoul(std::string(hex.substr(i * 2, 2)), nullptr, 16));
    }
    return Color::rgb8(v[0], v[1], v[2], v[3]);
}

// Walks the string once with a stack of colours whose bottom entry is the base, so nested colour
// tags return to the enclosing colour when closed. A '<' without a '>' and an unknown tag stay in
// the text as written. "a<color=#ff0000>b</color>\nc" yields a in the base colour, b in red with
// own_color set, a newline run, then c in the base colour.
std::vector<Run> parse_rich(const std::string& s, Color base) {
    std::vector<Run> runs;
    std::vector<Color> stack{base};
    std::string cur;
    // Ends the current run with the colour on top of the stack, so it has to be called before the
    // stack changes; otherwise the text already gathered would take the new colour.
    const auto flush = [&] {
        if (!cur.empty()) {
            runs.push_back({cur, stack.back(), false, stack.size() > 1});
            cur.clear();
        }
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const auto end = s.find('>', i);
            if (end != std::string::npos) {
                const std::string tag = s.substr(i + 1, end - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    flush();
                    // A malformed length falls back to the enclosing colour. It is pushed all the
                    // same, so that the closing tag has an entry to pop.
                    stack.push_back(parse_hex(tag.substr(6), stack.back()));
                    i = end;
                    continue;
                }
                if (tag == "/color") {
                    flush();
                    // A closing tag too many is swallowed but leaves the base colour in place;
                    // stack.back() needs at least that one entry.
                    if (stack.size() > 1)
                        stack.pop_back();
                    i = end;
                    continue;
                }
                // These tags are dropped without any effect on the look, and without a flush, so
                // the text on either side stays in one run.
                if (tag == "b" || tag == "/b" || tag.rfind("size=", 0) == 0 || tag == "/size") {
                    i = end;
                    continue;
                }
            }
        }
        if (s[i] == '\n') {
            flush();
            // A line break is a run of its own with no text; lay_out counts these runs to number
            // the lines.
            runs.push_back({"", stack.back(), true, stack.size() > 1});
            continue;
        }
        cur.push_back(s[i]);
    }
    flush();
    return runs;
}

bool has_tags(const std::string& s) {
    return s.find('<') != std::string::npos;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : r_(renderer) {
    // Blending is the resting state of the renderer: code that turns it off for one fill has to
    // turn it back on afterwards.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // When the query fails the renderer counts as not being the software one, and quad then draws
    // through RenderGeometry.
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The SDL renderer has to outlive this object: SDL_DestroyRenderer frees the renderer's textures
// itself, and destroying them here after that would touch freed memory.
Renderer::~Renderer() {
    for (auto& [k, t] : textures_) {
        SDL_DestroyTexture(t.texture);
    }
    for (auto& [k, layout] : texts_) {
        for (const TextPiece& p : layout.pieces) {
            SDL_DestroyTexture(p.texture);
        }
    }
}

// Says whether a costly upload or text layout may still be done now. Outside the dry pass, or with
// no budget set, the answer is yes. Within a budget the first request of a pass is granted even
// past the deadline, so every pass that has something to prepare gets at least one thing done; a
// later one past the deadline is refused and marks the pass as pending.
bool Renderer::may_prepare() {
    if (!dry_ || budget_ms_ <= 0) {
        return true;
    }
    if (prepared_any_ && SDL_GetPerformanceCounter() > deadline_) {
        pending_ = true;
        return false;
    }
    prepared_any_ = true;
    return true;
}

// Returns the uploaded copy of a picture for one variant, uploading again when the picture's
// version has moved on. Each variant has its own cache entry, so the normal, white and grey copies
// of one picture live side by side. Null means the picture is not ready, the pass has no time left
// or SDL could not create the texture.
SDL_Texture* Renderer::texture(const std::shared_ptr<Texture>& shared, int variant) {
    const Texture& t = *shared;
    CachedTexture& c = textures_[{t.id(), variant}];
    if (c.texture != nullptr && c.version == t.version()) {
        return c.texture;
    }
    // The window never waits for a picture on the painting threads, nor uploads more than its
    // pass has time for: the frame is shown once they are there. The web build has no painting
    // threads: there a picture is painted here, with its upload, within the same budget.
#ifndef __EMSCRIPTEN__
    if (dry_ && budget_ms_ > 0 && !(variant == White ? t.alpha_ready() : t.pixels_ready())) {
        // Asks for the painting and gives up for this pass. With pending_ set, fingerprint will
        // not let the next drawing skip covered calls.
        t.paint_ahead();
        pending_ = true;
        return nullptr;
    }
#endif
    if (!may_prepare()) {
        return nullptr;
    }
    if (c.texture == nullptr) {
        c.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      t.width(), t.height());
        if (c.texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        // The cache does not keep the picture alive; once the last owner lets go,
        // drop_dead_textures sees this reference expired and frees the upload.
        c.owner = shared;
    }
    SDL_SetTextureScaleMode(c.texture, t.filter() == Texture::Filter::Nearest
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
    // Grey and white copies keep the picture's alpha, so each tells whether it is opaque.
    const auto opaque = [](const std::vector<Rgba8>& px) {
        return std::all_of(px.begin(), px.end(), [](const Rgba8& p) { return p.a == 255; });
    };
    if (variant == Normal) {
        const std::vector<Rgba8>& pixels = t.pixels_top_down();
        // quad looks this flag up to decide whether the picture hides all that lies beneath it, so
        // it is refreshed with each upload.
        opaque_[c.texture] = opaque(pixels);
        SDL_UpdateTexture(c.texture, nullptr, pixels.data(), t.width() * 4);
    } else if (variant == White) {
        // From the alpha alone, which stays when the pixels are dropped.
        const std::vector<std::uint8_t> alpha = t.alpha_top_down();
        std::vector<Rgba8> px(alpha.size());
        std::transform(alpha.begin(), alpha.end(), px.begin(), [](std::uint8_t a) {
            return Rgba8{255, 255, 255, a};
        });
        opaque_[c.texture] = opaque(px);
        SDL_UpdateTexture(c.texture, nullptr, px.data(), t.width() * 4);
    } else {
        std::vector<Rgba8> px = t.pixels_top_down();
        // Undoes the numbering of draw_image: step 3 is stored as GreyFirst + 2 and gives (2 + 1)
        // / 10 = 0.3 of the way to grey.
        const float amount = (variant - GreyFirst + 1) / 10.f;
        for (auto& p : px) {
            // Weighted brightness, towards which each channel moves by the amount. Pure red at 0.5
            // has a brightness of about 76, so red falls from 255 to 166 while green and blue rise
            // from 0 to 38.
            const float lum = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
            const auto mix = [&](std::uint8_t v) {
                return static_cast<std::uint8_t>(v + (lum - v) * amount + 0.5f);
            };
            p = {mix(p.r), mix(p.g), mix(p.b), p.a};
        }
        opaque_[c.texture] = opaque(px);
        SDL_UpdateTexture(c.texture, nullptr, px.data(), t.width() * 4);
    }
    c.version = t.version();
    // A picture that can be painted again need not hold its pixels once uploaded. Each upload
    // restarts the wait that drop_uploaded_pixels measures.
    if (t.repaintable()) {
        uploaded_[t.id()] = {frame_, shared};
    }
    // quad mixes in the texture's address, which stays the same when new content is uploaded into
    // it. Without this the digest would miss a repainted picture. A later pass that hits the cache
    // does not mix these values, so its digest differs once more although the picture is the same.
    if (dry_) {
        mix_value(t.id());
        mix_value(c.version);
    }
    return c.texture;
}

void Renderer::drop_dead_textures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            // SDL may hand the same address to another texture later, for example a text's, which
            // must not inherit the flag that it is opaque.
            opaque_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::drop_uploaded_pixels() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        // The age is counted in passes since the last upload, not since the last use. frame_ also
        // goes up for dry passes, so 240 is fewer than 240 pictures shown when each drawing has a
        // fingerprint before it.
        if (frame_ - it->second.frame <= 240) {
            ++it;
            continue;
        }
        if (const auto t = it->second.texture.lock()) {
            t->drop_pixels();
        }
        it = uploaded_.erase(it);
    }
}

// Keeps clip_ equal to what SDL has been told, so that an unchanged clip costs no call. The dry
// pass mixes each request, repeated or not, and moves clip_ along without touching SDL, because
// count and holds_screen read clip_.
void Renderer::apply_clip(const Clip& c) {
    if (dry_) {
        mix_value(c.on);
        mix_value(c.rect);
        clip_ = c;
        return;
    }
    if (c.on == clip_.on && (!c.on || SDL_RectEquals(&c.rect, &clip_.rect))) {
        return;
    }
    clip_ = c;
    SDL_RenderSetClipRect(r_, c.on ? &c.rect : nullptr);
}

// Numbers the drawing calls and tells whether this one must be carried out. The dry pass remembers
// the last call that covers the screen, and the real pass skips those before it: with covering
// calls 3 and 7 out of 0 to 9, calls 0 to 6 are skipped and 7 to 9 drawn. This holds only while
// both passes make their calls in the same order, so a call has to be numbered before any test
// that may drop it.
bool Renderer::next_call(bool covers_screen) {
    const long call = call_++;
    if (dry_) {
        cover_ = covers_screen ? call : cover_;
        return true;
    }
    return !cover_known_ || call >= cover_;
}

// Corners run from the local origin along x, then up y, as quad builds them. A turned rectangle is
// refused, a quarter turn included, and so is anything drawn under a clip, since part of the
// screen would stay visible.
bool Renderer::holds_screen(const Vec2 (&s)[4]) const {
    const Vec2 ex = s[1] - s[0], ey = s[3] - s[0];
    if (clip_.on || std::abs(ex.y) > 1e-3f || std::abs(ey.x) > 1e-3f) {
        return false;
    }
    const float x0 = std::min(s[0].x, s[1].x), x1 = std::max(s[0].x, s[1].x);
    const float y0 = std::min(s[0].y, s[3].y), y1 = std::max(s[0].y, s[3].y);
    // Within a hundredth of a pixel, for the rounding of the canvas's scale.
    constexpr float e = 1e-2f;
    return x0 <= e && y0 <= e && x1 >= static_cast<float>(view_->screen_width) - e &&
           y1 >= static_cast<float>(view_->screen_height) - e;
}

// The box is the screen's, cut down to the clip.
bool Renderer::count(const Vec2* corners, int n) {
    float x0 = 0, y0 = 0;
    float x1 = static_cast<float>(view_->screen_width),
          y1 = static_cast<float>(view_->screen_height);
    if (clip_.on) {
        x0 = std::max(x0, static_cast<float>(clip_.rect.x));
        y0 = std::max(y0, static_cast<float>(clip_.rect.y));
        x1 = std::min(x1, static_cast<float>(clip_.rect.x + clip_.rect.w));
        y1 = std::min(y1, static_cast<float>(clip_.rect.y + clip_.rect.h));
    }
    // The corners' bounding box stands in for the shape, so a turned quad is counted larger than
    // the area it fills.
    float bx0 = corners[0].x, by0 = corners[0].y, bx1 = bx0, by1 = by0;
    for (int i = 1; i < n; ++i) {
        bx0 = std::min(bx0, corners[i].x), by0 = std::min(by0, corners[i].y);
        bx1 = std::max(bx1, corners[i].x), by1 = std::max(by1, corners[i].y);
    }
    // The visible overlap: a 100 by 100 quad whose left edge is at -20 has 80 by 100 left and adds
    // 8000 pixels. A negative or zero side means that nothing shows, and quad then skips the
    // drawing.
    const float w = std::min(x1, bx1) - std::max(x0, bx0);
    const float h = std::min(y1, by1) - std::max(y0, by0);
    if (w <= 0 || h <= 0) {
        return false;
    }
    ++work_.calls;
    work_.pixels += static_cast<double>(w) * h;
    return true;
}

// FNV-1a over the bytes of every drawing call's arguments.
void Renderer::mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        digest_ = (digest_ ^ bytes[i]) * 1099511628211ull;
    }
}

// Runs draw without drawing and returns a digest of the calls it would make, so two equal digests
// stand for the same picture, short of a hash collision. Pictures are uploaded and texts laid out
// during this pass, within the budget. The world must not change between this and the drawing that
// follows, or the call numbers kept in cover_ would no longer match.
std::uint64_t Renderer::fingerprint(const World& world) {
    dry_ = true;
    pending_ = false;
    prepared_any_ = false;
    // Measured in ticks of the performance counter, the same clock that may_prepare compares with.
    deadline_ = SDL_GetPerformanceCounter() +
                static_cast<std::uint64_t>(budget_ms_ / 1000 * SDL_GetPerformanceFrequency());
    // Each pass starts from the same value; otherwise digests of two passes could not be compared.
    digest_ = 14695981039346656037ull;
    // Below every call number, so that nothing is skipped when no call covers the screen.
    cover_ = -1;
    draw(world);
    dry_ = false;
    // The drawing that follows makes the same calls only when nothing was left to prepare.
    cover_known_ = !pending_;
    return digest_;
}

// Serves both passes with the same walk over the world. The dry one stops after hashing; the real
// one clears the target, paints the canvas, draws the objects and from time to time sweeps the
// caches.
void Renderer::draw(const World& world) {
    // Counts dry and real passes alike; the caches measure their age with it.
    ++frame_;
    view_ = &world.view();
    // Both passes have to number their calls from zero for cover_ to mean the same call in each.
    call_ = 0;
    clip_ = {};
    if (dry_) {
        // The canvas and the two colours are painted outside the numbered calls, so they are mixed
        // in here; otherwise a changed background would leave the digest as it was.
        const Rect canvas = view_->canvas_on_screen();
        mix_value(canvas);
        mix_value(background);
        mix_value(letterbox);
        world.for_each_draw_root([this](const Object& root) { draw_object(root, 1, {}); });
        return;
    }
    work_ = {};
    // clip_ has just been reset, and apply_clip makes no SDL call when the request equals clip_. A
    // clip left on the SDL side would therefore stay in force unnoticed.
    SDL_RenderSetClipRect(r_, nullptr);
    const SDL_Color lb = to_sdl(letterbox);
    SDL_SetRenderDrawColor(r_, lb.r, lb.g, lb.b, 255);
    SDL_RenderClear(r_);
    const Rect canvas = view_->canvas_on_screen();
    const SDL_Color bg = to_sdl(background);
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    const SDL_Rect area{
        static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)),
        static_cast<int>(std::lround(canvas.w)), static_cast<int>(std::lround(canvas.h))};
    // The canvas's colour is not drawn under a picture or colour that hides the whole screen.
    if (!cover_known_ || cover_ < 0) {
        // The canvas replaces the letterbox colour outright. Blending is switched back on
        // afterwards because the rest of the drawing counts on it.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r_, &area);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    world.for_each_draw_root([this](const Object& root) { draw_object(root, 1, {}); });
    apply_clip({});
    cover_known_ = false;  // a drawing without its dry pass (a screenshot) skips nothing
    // Drop text textures and line breaks not drawn for a while.
    if (frame_ % 120 == 0) {
        // Sweeping comes after the drawing, when no call of this pass still uses the textures or
        // layouts that are freed.
        drop_dead_textures();
        drop_uploaded_pixels();
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.used > 240) {
                for (const TextPiece& p : it->second.pieces) {
                    SDL_DestroyTexture(p.texture);
                }
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(wrapped_, [this](const auto& w) { return frame_ - w.second.used > 240; });
    }
}

// Draws the object's own components in their order, then its children on top, each with its
// subtree. Alpha multiplies on the way down: a group at 0.5 inside another at 0.5 leaves 0.25. An
// inactive or practically invisible object takes its whole subtree with it, since a child cannot
// be more opaque than its parent allows.
void Renderer::draw_object(const Object& o, float alpha, Clip clip) {
    if (!o.active_self() || !o.alive()) {
        return;
    }
    if (const auto* g = o.get_component<CanvasGroup>(); g != nullptr && g->enabled()) {
        alpha *= g->alpha;
    }
    if (alpha <= 0.001f) {
        return;
    }
    const Affine m = o.world_matrix();
    const Clip outer = clip;  // restored for the siblings drawn after this object
    for (const auto& c : o.components()) {
        if (!c->enabled()) {
            continue;
        }
        if (const auto* img = dynamic_cast<const Image*>(c.get())) {
            draw_image(*img, m, alpha);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            draw_text(*text, m, alpha);
        } else if (const auto* p = dynamic_cast<const ParticleBurst*>(c.get())) {
            draw_particles(*p, m, alpha);
        }
    }
    // The mask is worked out after the object's own components are drawn, so it cuts the children
    // and not the object that carries it.
    if (o.get_component<RectMask>() != nullptr) {
        const Rect lr = o.local_rect();
        // Inverted limits, so that the first corner replaces all four. A turned mask clips to the
        // upright box around its corners, because SDL's clip is an upright rectangle.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2 corner : {Vec2{lr.x, lr.y}, Vec2{lr.x + lr.w, lr.y},
                                  Vec2{lr.x, lr.y + lr.h}, Vec2{lr.x + lr.w, lr.y + lr.h}}) {
            const Vec2 s = view_->world_to_screen(m.apply(corner));
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
            y1 = std::max(y1, s.y);
        }
        SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
        if (clip.on) {
            SDL_Rect both;
            // A nested mask can only narrow the outer one. Where the two do not meet, the clip
            // stays on with an empty rectangle, and count then turns away each quad below;
            // switching it off would show everything.
            if (!SDL_IntersectRect(&clip.rect, &r, &both)) {
                both = {0, 0, 0, 0};
            }
            r = both;
        }
        clip = {true, r};
    }
    apply_clip(clip);
    for (const auto& child : o.children()) {
        draw_object(*child, alpha, clip);
    }
    apply_clip(outer);
}

// SDL 2.26's software renderer samples RenderGeometry textures at u * (w - 1), which drops the
// last row and column of texels; its copy path is exact. A textured quad that is an upright,
// turned or mirrored rectangle on the screen (no skew) goes through RenderCopyEx there instead.
bool Renderer::copy_quad(SDL_Texture* tex, const Vec2 (&s)[4], Rect uv, SDL_Color col) {
    // The result tells quad whether the work is done: true also when the rectangle is too thin to
    // show, false when the shape or the source needs RenderGeometry.
    const Vec2 ex = s[1] - s[0], ey = s[3] - s[0];  // the local x and y edges on the screen
    const float w = ex.length(), h = ey.length();
    // The dot product of the edges is compared with the product of their lengths, so the tolerance
    // is an angle, about 0.06 degrees off a right angle, whatever the size.
    if (w < 1e-3f || h < 1e-3f || std::abs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * h) {
        return false;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Turns v, counted from the bottom, into texture rows counted from the top: with v 0.25 and
    // height 0.5 in a texture 64 high, the source starts at row (1 - 0.75) * 64 = 16 and is 32
    // rows high.
    const float sx = uv.x * tw, sy = (1 - uv.y - uv.h) * th, sw = uv.w * tw, sh = uv.h * th;
    const auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    // The copy takes its source in whole texels; rounding a fractional one would show the wrong
    // part of the picture.
    if (!whole(sx) || !whole(sy) || !whole(sw) || !whole(sh) || sw < 1 || sh < 1) {
        return false;
    }
    const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                       static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
    const Vec2 centre = (s[0] + s[2]) * 0.5f;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // An upright or quarter-turned copy goes onto whole pixels, edge by edge: the software
    // renderer cuts a fractional rectangle down on its own, and the pieces of a sliced panel or
    // of a picture's frame then part by a pixel at their seams. A quarter turn about the centre
    // swaps the sides, so its rectangle is the snapped one turned back.
    const bool upright = std::abs(ex.y) < 1e-3f && std::abs(ey.x) < 1e-3f;
    const bool quarter = std::abs(ex.x) < 1e-3f && std::abs(ey.y) < 1e-3f;
    if (upright || quarter) {
        // Ties go one way, so that two pieces meeting at half a pixel share their seam.
        const auto snap = [](float v) { return std::round(v - 1e-3f); };
        const float bw = upright ? w : h, bh = upright ? h : w;  // on the screen
        const float x0 = snap(centre.x - bw / 2), y0 = snap(centre.y - bh / 2);
        const float x1 = snap(centre.x + bw / 2), y1 = snap(centre.y + bh / 2);
        // Nothing is left after snapping. Returning true keeps quad from drawing the sliver
        // through RenderGeometry.
        if (x1 - x0 < 1 || y1 - y0 < 1) {
            return true;
        }
        float dw = upright ? x1 - x0 : y1 - y0;
        const float dh = upright ? y1 - y0 : x1 - x0;
        // Turned, the copy keeps whole pixels only when its sides are both odd or both even:
        // a long side one short of that takes a pixel more at its far end.
        if (quarter && static_cast<int>(dw - dh) % 2 != 0) {
            // For a box 10 wide and 21 high on the screen, dw is 21 and dh 10. Turned back about
            // its centre the copy would start at x0 + 5 - 10.5, half a pixel off; with dw 22 it
            // starts at x0 + 5 - 11, on a whole pixel.
            dw += 1;
        }
        const float cx = x0 + (upright ? dw : dh) / 2, cy = y0 + (upright ? dh : dw) / 2;
        dst = {cx - dw / 2, cy - dh / 2, dw, dh};
    }
    // The screen's y points down, so this angle grows clockwise, which is the direction SDL turns
    // a copy.
    const double angle = std::atan2(ex.y, ex.x) * 180 / 3.14159265358979323846;
    // The texture's top is along +y in local space: on the screen it must be opposite to
    // where a copy's rows go, or the picture is mirrored.
    const bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyExF(r_, tex, &src, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    // The colour and alpha factors stay with the texture, which other objects share through the
    // cache, so they go back to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

// A texture shown upright at its own size (a text) is moved onto whole pixels, so that neither
// renderer blurs or splits its pixels.
void Renderer::snap_one_to_one(SDL_Texture* tex, Vec2 (&s)[4], Rect uv) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const Vec2 ex = s[1] - s[0], ey = s[3] - s[0];
    const bool upright = std::abs(ex.y) < 1e-3f && std::abs(ey.x) < 1e-3f;
    // The y edge is negated because local y goes up while screen rows go down. A mirrored quad
    // fails these comparisons and is left alone, as is one that is scaled.
    if (!upright || std::abs(ex.x - uv.w * tw) > 1e-2f || std::abs(-ey.y - uv.h * th) > 1e-2f) {
        return;
    }
    const Vec2 top_left{std::min(s[0].x, s[1].x), std::min(s[0].y, s[3].y)};
    // All four corners move by the same amount, so the size is kept: a top left at (10.3, 20.6)
    // shifts everything by (-0.3, +0.4).
    const Vec2 shift{std::round(top_left.x) - top_left.x, std::round(top_left.y) - top_left.y};
    for (Vec2& p : s) {
        p += shift;
    }
}

// Images, text pieces and particles all come through here. The corners are placed on the screen,
// the call is numbered, and then it is either hashed or drawn. A null texture gives a quad in the
// plain colour.
void Renderer::quad(SDL_Texture* tex, const Affine& m, Rect l, Rect uv, Color c, float) {
    const SDL_Color col = to_sdl(c);
    const Vec2 corners[4] = {
        {l.x, l.y}, {l.x + l.w, l.y}, {l.x + l.w, l.y + l.h}, {l.x, l.y + l.h}};
    // uv given with v from the bottom; SDL's tex_coord has y from the top.
    const SDL_FPoint tc[4] = {{uv.x, 1 - uv.y},
                              {uv.x + uv.w, 1 - uv.y},
                              {uv.x + uv.w, 1 - uv.y - uv.h},
                              {uv.x, 1 - uv.y - uv.h}};
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        screen[i] = view_->world_to_screen(m.apply(corners[i]));
    }
    if (tex != nullptr) {
        // Done before the cover test and the hashing, so that both passes judge and compare the
        // corners that are really drawn.
        snap_one_to_one(tex, screen, uv);
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (tex != nullptr) {
        // The mode is read from the texture because draw_image switches it to adding for a glow.
        // An added layer lets what is below shine through, so it must not count as covering, and
        // the digest has to tell the two apart.
        SDL_GetTextureBlendMode(tex, &blend);
    }
    // Text textures are not entered in opaque_, so a text does not count as covering.
    const auto known = tex != nullptr ? opaque_.find(tex) : opaque_.end();
    const bool covers = known != opaque_.end() && known->second && col.a == 255 &&
                        blend == SDL_BLENDMODE_BLEND && holds_screen(screen);
    // Asked before the off-screen test below: the dry pass does not make that test, and a call
    // dropped earlier would shift the numbers of those after it.
    if (!next_call(covers)) {
        return;
    }
    if (dry_) {
        mix_value(tex);
        mix_value(blend);
        mix_value(screen);
        mix_value(tc);
        mix_value(col);
        return;
    }
    if (!count(screen, 4)) {
        return;
    }
    // An opaque picture over the whole screen replaces what is under it: no blending to do.
    if (covers) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    }
    // The exact copy is tried just for textures on the software renderer; when it declines, the
    // same corners go out as two triangles.
    if (tex == nullptr || !software_ || !copy_quad(tex, screen, uv, col)) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = {{screen[i].x, screen[i].y}, col, tc[i]};
        }
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, tex, v, 4, indices, 6);
    }
    if (covers) {
        // Put back to blending because the cached texture serves later calls too, where it may be
        // tinted half transparent.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
}

// Picks the texture variant for the material, fits the rectangle to the sprite, then draws it as
// one quad or nine, with extra layers for a glow or a flash.
void Renderer::draw_image(const Image& img, const Affine& m, float alpha) {
    Color c = img.shown_color();
    c.a *= alpha;
    if (c.a <= 0.001f) {
        return;
    }
    if (img.fills_screen && !img.sprite) {
        const SDL_Color col = to_sdl(c);
        // With a clip on, the fill reaches just the clipped part of the screen, so it may not
        // stand for a full cover.
        const bool opaque = col.a == 255 && !clip_.on;
        if (dry_) {
            // The dry pass calls this for its numbering and to record the cover; its answer is
            // true there in any case.
            next_call(opaque);
            mix_value(col);
            return;
        }
        if (!next_call(opaque)) {
            return;
        }
        // An opaque colour replaces what is under it: no blending to do.
        SDL_SetRenderDrawBlendMode(r_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        const Vec2 whole[2] = {
            {0, 0},
            {static_cast<float>(view_->screen_width), static_cast<float>(view_->screen_height)}};
        // Here the call just adds to the work tally; the fill goes ahead whatever it returns.
        count(whole, 2);
        SDL_RenderFillRect(r_, nullptr);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    Rect local = img.object().local_rect();
    const Sprite* s = img.sprite.get();
    SDL_Texture* tex = nullptr;
    Rect uv{0, 0, 1, 1};
    int variant = Normal;
    float glow = 0, flash = 0;
    if (const Material* mat = img.material.get()) {
        if (mat->effect() == Material::Effect::Grey) {
            // The amount is rounded to tenths, so an animated fade makes at most ten grey copies
            // of a picture instead of one per value: 0.34 becomes step 3, and step 0 uses the
            // normal copy.
            const int step = static_cast<int>(
                std::lround(std::clamp(mat->get_float("_EffectAmount"), 0.f, 1.f) * 10));
            variant = step == 0 ? Normal : GreyFirst + step - 1;
        } else if (mat->effect() == Material::Effect::Glow) {
            glow = std::clamp(mat->get_float("_Intensity", 1) - 1, 0.f, 2.f);
            // At most half white, so a flashing piece still shows its picture.
            flash = 0.5f * std::clamp(mat->get_float("_EffectAmount"), 0.f, 1.f);
        }
    }
    if (s != nullptr && s->texture) {
        tex = texture(s->texture, variant);
        const float tw = static_cast<float>(s->texture->width()),
                    th = static_cast<float>(s->texture->height());
        // The sprite's rectangle is in texture pixels; dividing by the texture's size gives the
        // fractions that quad expects.
        uv = {s->rect.x / tw, s->rect.y / th, s->rect.w / tw, s->rect.h / th};
        if (img.preserve_aspect && s->rect.h > 0 && local.h > 0) {
            const float want = s->rect.w / s->rect.h;
            // A 200 by 100 sprite has a ratio of 2. In a box 300 by 100, with a ratio of 3, the
            // width shrinks to 200 and x moves by 50 to centre it; a box that is too tall is cut
            // in height the same way.
            if (local.w / local.h > want) {
                const float w = local.h * want;
                local.x += (local.w - w) * 0.5f, local.w = w;
            } else {
                const float h = local.w / want;
                local.y += (local.h - h) * 0.5f, local.h = h;
            }
        }
    }
    const auto draw_all = [&](SDL_Texture* t, Color col) {
        if (img.kind == Image::Kind::Sliced && s != nullptr && s->sliced() && t != nullptr) {
            // Borders are kept in texture pixels, and k turns them into local units: 16 pixels at
            // 100 per unit are 0.16 wide. The corners thus keep their size while the middle row
            // and column stretch with the rectangle.
            const float k = 1 / s->pixels_per_unit;
            const float bl = s->border_left * k, bb = s->border_bottom * k,
                        br = s->border_right * k, bt = s->border_top * k;
            const float xs[4] = {local.x, local.x + bl, local.x + local.w - br, local.x + local.w};
            const float ys[4] = {local.y, local.y + bb, local.y + local.h - bt, local.y + local.h};
            const float us[4] = {uv.x, uv.x + s->border_left / s->texture->width(),
                                 uv.x + uv.w - s->border_right / s->texture->width(), uv.x + uv.w};
            const float vs[4] = {uv.y, uv.y + s->border_bottom / s->texture->height(),
                                 uv.y + uv.h - s->border_top / s->texture->height(), uv.y + uv.h};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    quad(t, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, col);
                }
            }
        } else {
            quad(t, m, local, uv, col);
        }
    };
    draw_all(tex, c);
    if (glow > 0 && tex != nullptr) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        // Alpha stops at one, so a strong glow takes several added layers: an intensity of 2.5
        // gives a glow of 1.5, drawn once in full and once at half.
        for (float g = glow; g > 0; g -= 1) {
            Color add = c;
            add.a *= std::min(g, 1.f);
            draw_all(tex, add);
        }
        // Other images share this texture, and quad reads its mode, so the adding must end here.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    if (flash > 0 && s != nullptr && s->texture) {
        // The white copy keeps the picture's outline, so the flash lightens the shape and not its
        // whole rectangle. The image's own alpha still counts, so a faded image flashes more
        // faintly.
        Color white{1, 1, 1, c.a * flash};
        draw_all(texture(s->texture, White), white);
    }
}

// Text is drawn in white and tinted when shown, so one texture serves any colour. Without a font
// or a text, the piece comes back with no texture and no size. The caller owns the texture.
Renderer::TextPiece Renderer::rasterise(const std::string& text, int px, bool bold) {
    TextPiece piece;
    TTF_Font* font = fonts_.get(px, bold);
    if (font == nullptr || text.empty()) {
        return piece;
    }
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (surf == nullptr) {
        return piece;
    }
    piece.texture = SDL_CreateTextureFromSurface(r_, surf);
    piece.w = surf->w;
    piece.h = surf->h;
    SDL_FreeSurface(surf);
    if (piece.texture != nullptr) {
        SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
    }
    return piece;
}

// Finds the size at which the text appears on the screen, so that glyphs are rasterised at that
// size instead of being stretched. A font size of 0.5 at 60 pixels per unit gives 30 pixels. There
// is no result when either axis is scaled to zero, which spares the callers a division by zero.
std::optional<Renderer::TextScale> Renderer::text_scale(const Text& t) const {
    const Vec3 ws = t.object().world_scale();
    const float ppw = view_->pixels_per_world();
    const float sy = std::abs(ws.y) * ppw, sx = std::abs(ws.x) * ppw;
    if (sy <= 0 || sx <= 0) {
        return std::nullopt;
    }
    const int px = std::max(1, static_cast<int>(std::lround(t.font_size * sy)));
    // Zero stands for no wrapping, so a box narrower than a pixel has to count as one.
    const int wrap = t.wrap ? std::max(1, static_cast<int>(t.object().local_rect().w * sx)) : 0;
    return TextScale{sx, sy, px, wrap};
}

// Breaks one line that holds no newline and remembers the result, as measuring the words again for
// each frame would be slow. The reference points into the cache, where draw sweeps out entries
// that have gone unused.
const std::vector<std::string>& Renderer::wrapped(const Text& t, const std::string& line, int px,
                                                  int wrap) {
    // All that affects the breaks is in the key. The line comes last, so a "|" inside it cannot be
    // mistaken for a separator.
    const std::string key =
        std::to_string(px) + "|" + std::to_string(wrap) + "|" + (t.bold ? "b|" : "n|") + line;
    WrappedText& w = wrapped_[key];
    w.used = frame_;
    // A fresh entry has no lines yet, which is how it is told from a finished one.
    if (!w.lines.empty()) {
        return w.lines;
    }
    TTF_Font* font = fonts_.get(px, t.bold);
    const auto measure = [font](std::string_view text) {
        int width = 0;
        if (font == nullptr ||
            TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr) != 0) {
            return 0.f;
        }
        return static_cast<float>(width);
    };
    w.lines = wrap > 0 ? wrap_text(line, static_cast<float>(wrap), measure,
                                   t.object().world().line_breaker()(line))
                       : std::vector<std::string>{line};
    return w.lines;
}

std::vector<std::string> Renderer::drawn_lines(const Text& t, const World& world) {
    // text_scale reads view_, and this may be called before any drawing has set it.
    view_ = &world.view();
    std::vector<std::string> out;
    const std::optional<TextScale> scale = text_scale(t);
    if (!scale || t.text.empty() || !fonts_.available()) {
        return out;
    }
    for (std::size_t start = 0;;) {
        const std::size_t nl = t.text.find('\n', start);
        const std::string line =
            t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Empty lines are left out of the result: "a\n\nb" gives a and b.
        if (!line.empty()) {
            for (const std::string& part : wrapped(t, line, scale->px, scale->wrap)) {
                out.push_back(part);
            }
        }
        if (nl == std::string::npos) {
            break;
        }
        start = nl + 1;
    }
    return out;
}

// Rasterises all pieces of a text and sums up each line. Pieces are added in the order of their
// lines, which draw_text relies on. Tagged text breaks at its newlines alone; plain text is
// wrapped to the box as well.
Renderer::TextLayout Renderer::lay_out(const Text& t, const TextScale& scale) {
    const int px = scale.px;
    TextLayout out;
    int line = 0;
    const auto add = [&](const std::string& text, Color color, bool own_color) {
        TextPiece piece = rasterise(text, px, t.bold);
        piece.line = line, piece.color = color, piece.own_color = own_color;
        out.pieces.push_back(piece);
    };
    if (t.rich && has_tags(t.text)) {
        for (const Run& run : parse_rich(t.text, t.shown_color())) {
            if (run.newline) {
                ++line;
            } else {
                add(run.text, run.color, run.own_color);
            }
        }
    } else {
        // Each "\n" starts a line of its own, and so does each line the wrap makes; every
        // line is aligned on its own.
        for (std::size_t start = 0;;) {
            const std::size_t nl = t.text.find('\n', start);
            const std::string part =
                t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                const std::vector<std::string>& parts = wrapped(t, part, px, scale.wrap);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    // The first part stays on the line already begun, and each further part opens
                    // a new one.
                    line += i > 0 ? 1 : 0;
                    add(parts[i], {}, false);
                }
            }
            if (nl == std::string::npos) {
                break;
            }
            ++line;
            start = nl + 1;
        }
    }
    // Sized by the line count and not by the pieces, so an empty line keeps its place with zero
    // width: "ab\n\ncd" has three lines.
    out.widths.assign(line + 1, 0);
    out.heights.assign(line + 1, 0);
    for (const TextPiece& p : out.pieces) {
        out.widths[p.line] += p.w;
        out.heights[p.line] = std::max(out.heights[p.line], p.h);
    }
    out.line_skip = TTF_FontLineSkip(fonts_.get(px, t.bold));
    return out;
}

// Finds the layout or makes it. Colour, alignment and position are not in the key, so a text that
// fades or moves keeps its textures; a new pixel size or wrap width needs a new layout. Null means
// that the pass has no time left, and draw_text then leaves the text out.
const Renderer::TextLayout* Renderer::layout(const Text& t, const TextScale& scale) {
    const bool rich = t.rich && has_tags(t.text);
    const TextOrder::View key{t.text, scale.px, scale.wrap, t.bold, rich};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (!may_prepare()) {
            return nullptr;
        }
        it = texts_.emplace(TextKey{t.text, scale.px, scale.wrap, t.bold, rich}, lay_out(t, scale))
                 .first;
    }
    // Dry passes refresh this as well, so a text that stays in the world survives the sweep even
    // while few pictures are really drawn.
    it->second.used = frame_;
    return &it->second;
}

void Renderer::draw_text(const Text& t, const Affine& m, float alpha) {
    if (t.text.empty() || !fonts_.available()) {
        return;
    }
    const std::optional<TextScale> scale = text_scale(t);
    if (!scale) {
        return;
    }
    const TextLayout* laid = layout(t, *scale);
    if (laid == nullptr) {
        return;
    }
    const float sx = scale->sx, sy = scale->sy;  // pixels per local unit
    const Rect local = t.object().local_rect();
    const std::size_t lines = laid->widths.size();
    const float line_h = static_cast<float>(laid->line_skip) * t.line_spacing;
    // A single line is placed by its true height; several lines use the font's line skip times the
    // spacing, so three lines at a skip of 20 and a spacing of 1.2 make 72 pixels.
    const float block_h =
        lines == 1 ? static_cast<float>(laid->heights[0]) : line_h * static_cast<float>(lines);
    const int a = static_cast<int>(t.align);
    // The alignments count row by row: 5 gives column 2 and row 1, right-aligned at mid height.
    const int col = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
    const float bh = block_h / sy;
    // The upper edge of the block, with local y going up. In a box from 0 to 10 with a block 4
    // high, centring gives 7, and the block spans 7 down to 3.
    float top = row == 0   ? local.y + local.h
                : row == 1 ? local.y + (local.h + bh) * 0.5f
                           : local.y + bh;
    const Color base = t.shown_color();
    std::size_t piece = 0;
    for (std::size_t li = 0; li < lines; ++li) {
        // Pixels are divided by the scale here and multiplied by it again in the object's matrix,
        // so a piece ends up at its own pixel size and snap_one_to_one can line it up.
        const float lw = static_cast<float>(laid->widths[li]) / sx;
        float x = col == 0   ? local.x
                  : col == 1 ? local.x + (local.w - lw) * 0.5f
                             : local.x + local.w - lw;
        float lh = 0;
        // piece runs on across the lines, so each piece is visited once; one out of line order
        // would stop the walk and hide those after it.
        for (; piece < laid->pieces.size() && laid->pieces[piece].line == static_cast<int>(li);
             ++piece) {
            const TextPiece& p = laid->pieces[piece];
            if (p.texture == nullptr) {
                continue;
            }
            const float w = p.w / sx, h = p.h / sy;
            // Pieces outside a colour tag take the text's colour as it is now, not as it was when
            // the layout was made.
            Color c = p.own_color ? p.color : base;
            c.a *= alpha;
            quad(p.texture, m, {x, top - h, w, h}, {0, 0, 1, 1}, c);
            x += w;
            lh = std::max(lh, h);
        }
        top -= lines == 1 ? lh : line_h / sy;
    }
}

// Particles are drawn in list order, later ones over earlier ones, each as a square in its own
// colour. Without a sprite they are plain coloured squares.
void Renderer::draw_particles(const ParticleBurst& p, const Affine& m, float alpha) {
    SDL_Texture* tex = p.sprite && p.sprite->texture ? texture(p.sprite->texture, Normal) : nullptr;
    Rect uv{0, 0, 1, 1};
    if (tex != nullptr) {
        const float tw = static_cast<float>(p.sprite->texture->width());
        const float th = static_cast<float>(p.sprite->texture->height());
        uv = {p.sprite->rect.x / tw, p.sprite->rect.y / th, p.sprite->rect.w / tw,
              p.sprite->rect.h / th};
    }
    for (const auto& q : p.particles()) {
        Color c = q.color;
        c.a *= alpha;
        // Position and turn are relative to the burst's object, so the particles move with it.
        const Affine at = m * Affine::trs(q.position, q.rotation, {1, 1});
        // The square is centred on the origin, so that a particle turns about its own middle.
        quad(tex, at, {-q.size / 2, -q.size / 2, q.size, q.size}, uv, c);
    }
}

}  // namespace eng::sdl
