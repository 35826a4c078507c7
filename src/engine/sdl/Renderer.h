// Draws the world's object tree with an SDL_Renderer: sprites, nine-slices, texts, the grey and
// glow effects, particles, alpha groups and rectangle masks. The window and the headless
// screenshots share it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Affine.h"
#include "engine/Math.h"
#include "engine/sdl/Fonts.h"

namespace eng {
class World;
class Object;
class Texture;
class Image;
class Text;
class ParticleBurst;
struct View;
}  // namespace eng

namespace eng::sdl {

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const World& world);
    // A digest of what draw would put on the screen, computed without drawing: the same value
    // twice means the frame would look the same, and an idle window need not present it.
    std::uint64_t fingerprint(const World& world);
    // The window's budget for a fingerprint pass: it rasterises texts and uploads pictures for
    // at most this long (and at least one), and leaves a picture still being painted alone. Zero,
    // the default, makes everything at once, as a screenshot needs.
    void set_prepare_budget(double ms) { budget_ms_ = ms; }
    // After fingerprint: false while texts or pictures of the frame are not ready to draw.
    bool ready() const { return !pending_; }
    // What the last draw asked of the renderer: its drawing calls and the screen pixels they
    // cover (overlaps counted each time), to find where a frame's fill goes.
    struct Work {
        long calls = 0;
        double pixels = 0;
    };
    Work last_work() const { return work_; }
    Fonts& fonts() { return fonts_; }
    // The lines a text is drawn in, after its own line ends and the wrap to its width.
    std::vector<std::string> drawn_lines(const Text& t, const World& world);
    Color background = {0.09f, 0.08f, 0.14f, 1};
    Color letterbox = {0.04f, 0.035f, 0.06f, 1};

  private:
    enum Variant : int { Normal = 0, GreyFirst = 1, GreyLast = 10, White = 11 };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> owner;  // the copy goes when its texture does
    };
    // A text laid out and rasterised once: each run of one colour on its line, a white texture
    // tinted when drawn (by the text's colour unless the run has a colour of its own).
    struct TextPiece {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int line = 0;
        Color color;
        bool own_color = false;
    };
    struct TextLayout {
        std::vector<TextPiece> pieces;
        std::vector<int> widths, heights;  // of each line, in pixels
        int line_skip = 0;
        std::uint64_t used = 0;
    };
    // What a text's layout is made from.
    struct TextKey {
        std::string text;
        int px = 0, wrap = 0;
        bool bold = false, rich = false;
    };
    // Orders keys and looks them up by a text's own string, without copying it.
    struct TextOrder {
        using is_transparent = void;
        struct View {
            std::string_view text;
            int px, wrap;
            bool bold, rich;
        };
        static auto tied(const TextKey& k) {
            return std::make_tuple(k.px, k.wrap, k.bold, k.rich, std::string_view(k.text));
        }
        static auto tied(const View& v) {
            return std::make_tuple(v.px, v.wrap, v.bold, v.rich, v.text);
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return tied(a) < tied(b);
        }
    };
    struct WrappedText {
        std::vector<std::string> lines;
        std::uint64_t used = 0;
    };
    struct TextScale {
        float sx, sy;  // pixels per local unit
        int px;        // the font's size in pixels
        int wrap;      // the width to wrap at in pixels, 0 for none
    };
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
    };

    void draw_object(const Object& o, float alpha, Clip clip);
    void draw_image(const Image& img, const Affine& m, float alpha);
    void draw_text(const Text& t, const Affine& m, float alpha);
    void draw_particles(const ParticleBurst& p, const Affine& m, float alpha);
    void quad(SDL_Texture* tex, const Affine& m, Rect local, Rect uv, Color c,
              float rotation_deg = 0);
    void snap_one_to_one(SDL_Texture* tex, Vec2 (&screen)[4], Rect uv);
    bool copy_quad(SDL_Texture* tex, const Vec2 (&screen)[4], Rect uv, SDL_Color col);
    SDL_Texture* texture(const std::shared_ptr<Texture>& t, int variant);
    // Destroys the copies of textures that no longer exist.
    void drop_dead_textures();
    // Lets the pictures uploaded a while ago drop their own pixels: the copy here is the one
    // drawn. The wait leaves a grey fade or a flash the pixels it makes its variants from.
    void drop_uploaded_pixels();
    std::optional<TextScale> text_scale(const Text& t) const;
    // A line of a text broken to the wrap width by the world's line breaker (kept a while).
    const std::vector<std::string>& wrapped(const Text& t, const std::string& line, int px,
                                            int wrap);
    // The text's layout, made now unless the window's pass has no time left for it (then null).
    const TextLayout* layout(const Text& t, const TextScale& scale);
    TextLayout lay_out(const Text& t, const TextScale& scale);
    TextPiece rasterise(const std::string& text, int px, bool bold);
    // Whether the pass may make one more text or upload one more picture now.
    bool may_prepare();
    void apply_clip(const Clip& c);
    // Counts a drawing call over the screen box of its corners, inside the clip; false when
    // nothing of it is inside, and the call need not be made.
    bool count(const Vec2* corners, int n);
    // Numbers the drawing call about to be made and says whether to make it: the dry pass notes
    // the last call that hides the whole screen, and the drawing then skips the calls under it.
    bool next_call(bool covers_screen);
    // Whether an upright box of these screen corners holds the whole screen, unclipped.
    bool holds_screen(const Vec2 (&screen)[4]) const;

    void mix(const void* data, std::size_t size);
    template <class T>
    void mix_value(const T& value) {
        mix(&value, sizeof value);
    }

    SDL_Renderer* r_;
    bool dry_ = false;          // fingerprint's pass: everything but the drawing calls
    std::uint64_t digest_ = 0;  // of the dry pass so far
    bool software_ = false;
    const View* view_ = nullptr;
    Fonts fonts_;
    std::map<std::pair<std::uint64_t, int>, CachedTexture> textures_;
    struct Uploaded {
        std::uint64_t frame = 0;  // of its last upload
        std::weak_ptr<const Texture> texture;
    };
    std::map<std::uint64_t, Uploaded> uploaded_;  // by texture id
    std::map<TextKey, TextLayout, TextOrder> texts_;
    std::map<std::string, WrappedText> wrapped_;
    std::uint64_t frame_ = 0;
    double budget_ms_ = 0;
    bool pending_ = false;
    bool prepared_any_ = false;   // in this fingerprint pass
    std::uint64_t deadline_ = 0;  // of this fingerprint pass, in SDL's performance counts
    Work work_;
    Clip clip_;                            // the clip in force while drawing
    std::map<SDL_Texture*, bool> opaque_;  // a picture's copy with no see-through pixel
    long call_ = 0;                        // the drawing calls of this pass so far
    long cover_ = -1;                      // the dry pass's last call hiding the whole screen
    bool cover_known_ = false;             // the dry pass just run saw the whole frame
};

}  // namespace eng::sdl
