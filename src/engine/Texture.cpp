/*
 * Stores a texture's pixels, or a job that will paint them, and answers pixel and alpha reads for
 * both. While `job_` is set the pixels are still owed, and reads that need them go through
 * `take_painting` first. Dropping the pixels puts a new job in place and keeps the alpha, so hit
 * tests through `Sprite::alpha_at` need no repainting. Edits let go of the painter, which makes
 * the stored pixels the sole source from then on.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <string>

#include "engine/Log.h"
#include "engine/PaintThreads.h"

namespace eng {

namespace {
// Ids start at 1, and the atomic counter keeps them distinct when textures are made on several
// threads.
std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int width, int height, Filter filter)
    : width_(width),
      height_(height),
      filter_(filter),
      pixels_(static_cast<std::size_t>(width) * height),
      id_(next_texture_id()) {}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels_top_down, Filter filter)
    : width_(width),
      height_(height),
      filter_(filter),
      pixels_(std::move(pixels_top_down)),
      id_(next_texture_id()) {
    assert(pixels_.size() == static_cast<std::size_t>(width) * height);
}

Texture::Texture(int width, int height, Painter painter, Filter filter)
    : width_(width),
      height_(height),
      filter_(filter),
      painter_(std::make_shared<const Painter>(std::move(painter))),
      id_(next_texture_id()) {
    // The job shares the painter with `painter_`, which stays behind so that `drop_pixels` can
    // build another job from it.
    job_ = std::make_shared<PaintJob>(painter_);
}

Texture::~Texture() = default;

// The id and version are copied along with the pixels. `job_` and `alpha_` stay empty, as the copy
// has its pixels from the start.
Texture::Texture(const Texture& other)
    : width_(other.width_),
      height_(other.height_),
      filter_(other.filter_),
      pixels_(other.pixels_top_down()),
      painter_(other.painter_),
      version_(other.version_),
      id_(other.id_),
      name_(other.name_) {}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        width_ = other.width_, height_ = other.height_, filter_ = other.filter_;
        pixels_ = other.pixels_top_down();
        // An old job left here would replace the copied pixels at the next read, and an old
        // `alpha_` would be preferred by `get_alpha`.
        job_.reset();
        painter_ = other.painter_;
        alpha_.clear();
        version_ = other.version_, id_ = other.id_, name_ = other.name_;
    }
    return *this;
}

void Texture::paint_ahead() const {
    if (job_) {
        paint_on_threads(job_);
    }
}

bool Texture::painted() const {
    return job_ == nullptr;
}

bool Texture::pixels_ready() const {
    return job_ == nullptr || job_->done();
}

void Texture::drop_pixels() const {
    // A set `job_` means the pixels were dropped already or not painted yet, so there is nothing
    // to let go of.
    if (!painter_ || job_ || pixels_.empty()) {
        return;
    }
    alpha_.resize(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), alpha_.begin(), [](Rgba8 p) { return p.a; });
    // The swap gives the memory back; `clear` would keep the capacity.
    std::vector<Rgba8>().swap(pixels_);
    job_ = std::make_shared<PaintJob>(painter_);
}

// Const, because reads call it; the members it changes are mutable. The job is reset last, as its
// error is still read for the log.
void Texture::take_painting() const {
    pixels_ = job_->take();
    std::vector<std::uint8_t>().swap(alpha_);
    const std::size_t expected = static_cast<std::size_t>(width_) * height_;
    if (pixels_.size() != expected) {
        // Shown clear rather than not at all: the picture's place on the screen stays.
        log(job_->error().empty()
                ? "texture " + name_ + ": painted " + std::to_string(pixels_.size()) +
                      " pixels for " + std::to_string(width_) + " x " + std::to_string(height_)
                : job_->error());
        pixels_.assign(expected, Rgba8{});
    }
    job_.reset();
}

Rgba8 Texture::get_pixel(int x, int y) const {
    if (job_) {
        take_painting();
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows are stored from the top, so y is flipped: in an 8 x 4 texture (2, 0) is index 3 * 8 + 2
    // = 26. The clamps above need a size of at least 1 x 1.
    return pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x];
}

std::uint8_t Texture::get_alpha(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = static_cast<std::size_t>(height_ - 1 - y) * width_ + x;
    if (job_ && alpha_.empty()) {
        // Painted for this read alone, what stays is the alpha; painted ahead, the pixels stay
        // for the back end they were painted for.
        const bool ahead = job_->done();
        // `take_painting` resets `job_`, so `done` has to be asked before it.
        take_painting();
        if (!ahead) {
            drop_pixels();
        }
    }
    // `alpha_` has content just while the pixels are dropped, so its being empty means `pixels_`
    // can be indexed.
    return alpha_.empty() ? pixels_[at].a : alpha_[at];
}

std::vector<std::uint8_t> Texture::alpha_top_down() const {
    if (!alpha_.empty()) {
        return alpha_;
    }
    // Unlike `get_alpha`, this leaves freshly painted pixels in place.
    const auto& pixels = pixels_top_down();
    std::vector<std::uint8_t> alpha(pixels.size());
    std::transform(pixels.begin(), pixels.end(), alpha.begin(), [](Rgba8 p) { return p.a; });
    return alpha;
}

void Texture::set_pixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // The painting is taken before the edit, or it would later overwrite it. The painter goes too,
    // since it would paint the picture without the edit.
    if (job_) {
        take_painting();
    }
    painter_.reset();
    pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x] = c;
    ++version_;
}

float Sprite::alpha_at(float u, float v) const {
    if (!texture) {
        return 1;
    }
    // Staying below 1 keeps the far edge inside the rectangle: with a width of 64, u = 1 gives
    // 63.99 and so column 63, not 64.
    const int x = static_cast<int>(rect.x + std::clamp(u, 0.f, 0.9999f) * rect.w);
    const int y = static_cast<int>(rect.y + std::clamp(v, 0.f, 0.9999f) * rect.h);
    return texture->get_alpha(x, y) / 255.f;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, float pixels_per_unit) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->name = texture->name();
    // Moved last, because the size and name are read from `texture` above.
    s->texture = std::move(texture);
    s->pixels_per_unit = pixels_per_unit;
    return s;
}

}  // namespace eng
