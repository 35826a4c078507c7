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
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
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
    std::optional<TextScale> text_scale(const Text& t) const;
    // A line of a text broken to the wrap width by the world's line breaker (kept a while).
    const std::vector<std::string>& wrapped(const Text& t, const std::string& line, int px,
                                            int wrap);
    CachedText& text_texture(const std::string& key, const std::string& text, int px, bool bold,
                             Color outline);
    void apply_clip(const Clip& c);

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
    std::map<std::string, CachedText> texts_;
    std::map<std::string, WrappedText> wrapped_;
    std::uint64_t frame_ = 0;
};

}  // namespace eng::sdl
