// Textures with readable pixels, textures made at run time, and sprites cut from them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
    Color to_color() const { return Color::rgb8(r, g, b, a); }
};

class PaintJob;

class Texture {
  public:
    enum class Filter { Smooth, Nearest };
    // Makes the pixels of a texture, rows from the top, or none with `error` set; it must not
    // touch the game's state, as it may run on a painting thread.
    using Painter = std::function<std::vector<Rgba8>(std::string* error)>;

    Texture(int width, int height, Filter filter = Filter::Smooth);
    Texture(int width, int height, std::vector<Rgba8> pixels_top_down,
            Filter filter = Filter::Smooth);
    // A texture of a known size painted when its pixels are first needed, or earlier on a
    // painting thread once `paint_ahead` asks for it.
    Texture(int width, int height, Painter painter, Filter filter = Filter::Smooth);
    ~Texture();
    // A copy has the pixels: the original is painted first if it was not yet.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    // Hands the painting to the engine's painting threads; a no-op once painted.
    void paint_ahead() const;
    // Whether the pixels are there (a texture given its pixels always is).
    bool painted() const;
    // Whether they can be had without waiting or painting: there, or painted on a thread.
    bool pixels_ready() const;
    // Lets go of the pixels of a picture its painter can paint again, keeping only their alpha
    // for hit tests: the next read paints them anew. A back end calls it once it holds its own
    // copy; a texture without a painter, or whose pixels were edited, keeps them.
    void drop_pixels() const;
    bool repaintable() const { return painter_ != nullptr; }
    // Whether the alpha can be had without waiting or painting.
    bool alpha_ready() const { return !alpha_.empty() || pixels_ready(); }
    // Each pixel's alpha, rows from the top.
    std::vector<std::uint8_t> alpha_top_down() const;

    int width() const { return width_; }
    int height() const { return height_; }
    Filter filter() const { return filter_; }
    void set_filter(Filter f) { filter_ = f, ++version_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // Pixel reads and writes count rows from the bottom of the texture.
    Rgba8 get_pixel(int x, int y) const;
    // The alpha alone, read without painting again once the pixels were dropped.
    std::uint8_t get_alpha(int x, int y) const;
    void set_pixel(int x, int y, Rgba8 c);
    // Rows stored from the top, as image files and the screen have them.
    const std::vector<Rgba8>& pixels_top_down() const {
        if (job_) {
            take_painting();
        }
        return pixels_;
    }
    std::vector<Rgba8>& edit_pixels_top_down() {
        if (job_) {
            take_painting();
        }
        painter_.reset();
        return ++version_, pixels_;
    }
    // Bumped on every change so that back ends can refresh their copies.
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }

  private:
    // Takes the painter's pixels, painting them here unless a painting thread has them.
    void take_painting() const;

    int width_, height_;
    Filter filter_;
    mutable std::vector<Rgba8> pixels_;
    mutable std::shared_ptr<PaintJob> job_;
    // What paints the pixels again after drop_pixels; none once they were edited.
    std::shared_ptr<const Painter> painter_;
    mutable std::vector<std::uint8_t> alpha_;  // top down, kept while the pixels are dropped
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    std::string name_;
};

// A rectangle of a texture with a pivot; rect in texture pixels, origin at the bottom left.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixels_per_unit = 1;  // texture pixels per UI unit at native size
    // Nine-slice borders in texture pixels (left, bottom, right, top); zero means none.
    float border_left = 0, border_bottom = 0, border_right = 0, border_top = 0;
    std::string name;

    Vec2 native_size() const { return {rect.w / pixels_per_unit, rect.h / pixels_per_unit}; }
    bool sliced() const { return border_left + border_bottom + border_right + border_top > 0; }
    // Alpha at a point given in 0..1 of the sprite's rectangle (u from left, v from bottom).
    float alpha_at(float u, float v) const;

    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture,
                                         float pixels_per_unit = 1);
};

using SpritePtr = std::shared_ptr<const Sprite>;
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
