/*
 * Keeps the shelf of pictures in step with its file and with the lookup tables and two textures
 * built from it. Load comes first, because it sets the path that Write needs. Each change is made
 * on a copy of the shelf, and the copy replaces the current one only after it has been written, so
 * a failed write leaves memory as it was. A written change ends in Rebuild, which empties and
 * refills the tables, so pointers from the Find methods must not be kept across a change.
 */
#include "game/common/ShelfStages.h"

#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WholeFile.h"
#include "game/common/Texts.h"
#include "logic/SafeWrite.h"

namespace {

constexpr int kColumn = 10;  // atlas pixels per picture, one more than the largest picture

}  // namespace

void ShelfStages::Load(const std::filesystem::path& file) {
    file_ = file;
    // Emptied before reading, so that loading a second file cannot keep pictures of the first.
    shelf_ = {};
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const std::optional<std::string> text = eng::read_whole_file(file);
        auto read = text ? tessera::Shelf::Read(*text)
                         : LoadResult<tessera::Shelf>::Failure("it cannot be read");
        if (read) {
            shelf_ = std::move(read).value();
        } else {
            // Under a number of its own: an earlier damaged file stays as it was.
            std::filesystem::path aside;
            // The empty path makes the loop run at least once; it then stops at the first name not
            // taken. With ".bad-1" already there, the file becomes ".bad-2".
            for (int n = 1; aside.empty() || std::filesystem::exists(aside, ec); ++n) {
                aside = file;
                aside += ".bad-" + std::to_string(n);
            }
            std::filesystem::rename(file, aside, ec);
            eng::log("My pictures: " + file.string() + ": " + read.error() + "; set aside as " +
                     aside.filename().string());
        }
    }
    Rebuild();
}

void ShelfStages::Rebuild() {
    shared_.clear();
    maps_.clear();
    stages_.clear();
    const int count = static_cast<int>(shelf_.entries().size());
    // An empty shelf still gets one column, so the textures never have zero width. The size counts
    // all entries, so codes skipped below leave spare columns at the right.
    std::vector<eng::Rgba8> pixels(static_cast<std::size_t>(std::max(count, 1) * kColumn) *
                                   tessera::kMaxSharedSide);
    const int width = std::max(count, 1) * kColumn;
    std::vector<eng::Rgba8> grey(pixels.size());
    int column = 0;
    for (const tessera::ShelfEntry& e : shelf_.entries()) {
        auto read = tessera::ReadShareCode(e.code);
        // The column does not advance for a skipped code, so the readable pictures stay packed
        // from the left.
        if (!read) {
            eng::log("My pictures: " + e.key + ": " + read.error());
            continue;
        }
        tessera::SharedStage stage = std::move(read).value();
        const int x0 = column * kColumn;
        for (int y = 0; y < stage.height; ++y) {
            for (int x = 0; x < stage.width; ++x) {
                const tessera::Rgba8 p =
                    stage.pixels[static_cast<std::size_t>(y) * stage.width + x];
                // With three entries the row width is 30; pixel (3, 1) of the third picture lands
                // at 1 * 30 + 20 + 3 = 53.
                const std::size_t at = static_cast<std::size_t>(y) * width + x0 + x;
                pixels[at] = {p.r, p.g, p.b, p.a};
                if (tessera::IsPicturePixel(p)) {
                    grey[at] = {0x8a, 0x80, 0xa0, 255};
                }
            }
        }
        // The number in the name is the place in the atlas, not the key, so removing a picture
        // renumbers those after it.
        const std::string name = Tr("mine.name", {std::to_string(column + 1)});
        maps_.insert(e.key, MapData(false, name, name, name, stage.width, stage.height, x0, 0, 0,
                                    std::nullopt));
        StageData data = stage.stage;
        // std::stoi throws on text that is not a number, so shelf keys have to be decimal numbers
        // that fit an int.
        data.key = std::stoi(e.key);
        stages_.insert(e.key, std::move(data));
        // Moved last, because the map and stage data above are still taken from it.
        shared_.insert(e.key, std::move(stage));
        ++column;
    }
    atlas_ = std::make_shared<eng::Texture>(width, tessera::kMaxSharedSide, std::move(pixels),
                                            eng::Texture::Filter::Nearest);
    atlas_->set_name("shelf");
    silhouettes_ = std::make_shared<eng::Texture>(width, tessera::kMaxSharedSide, std::move(grey),
                                                  eng::Texture::Filter::Nearest);
    silhouettes_->set_name("shelf silhouettes");
}

std::string ShelfStages::Write(const tessera::Shelf& next) {
    if (file_.empty()) {
        return "no save folder for my pictures";
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // The check reads the written text back as a shelf and returns its error; an empty text means
    // it is good.
    const std::string failed =
        tessera::editor::WriteFileWhole(file_, next.Text(), [](std::string_view written) {
            const auto back = tessera::Shelf::Read(written);
            return back ? std::string() : back.error();
        });
    if (!failed.empty()) {
        return "my pictures not saved: " + failed;
    }
    // In the web build the shelf reaches the browser's storage only so.
    eng::keep_written_files();
    shelf_ = next;
    Rebuild();
    return {};
}

std::string ShelfStages::Add(const tessera::SharedStage& stage, std::string& key) {
    const std::string code = tessera::ShareCode(stage);
    if (code.empty()) {
        return "the stage cannot be written as a code";
    }
    return AddCode(code, key);
}

std::string ShelfStages::AddCode(const std::string& code, std::string& key) {
    const auto read = tessera::ReadShareCode(code);
    if (!read) {
        return read.error();
    }
    // The code as this game writes it: a pasted one may have had dashes or lower case.
    const std::string clean = tessera::ShareCode(read.value());
    tessera::Shelf next = shelf_;
    const std::optional<std::string> added = next.Add(clean);
    if (!added) {
        return "my pictures are full";
    }
    // Set before the write, so the caller must look at the returned line before trusting the key.
    key = *added;
    // A code already on the shelf leaves the copy equal, which spares a write and a rebuild.
    if (next == shelf_) {
        return {};
    }
    return Write(next);
}

std::string ShelfStages::Remove(const std::string& key) {
    tessera::Shelf next = shelf_;
    if (!next.Remove(key)) {
        return "no picture " + key + " on the shelf";
    }
    return Write(next);
}

std::string ShelfStages::Merge(const std::string& text) {
    const auto read = tessera::Shelf::Read(text);
    if (!read) {
        return read.error();
    }
    tessera::Shelf next = shelf_;
    // Merged into a copy; when the other text brings nothing new, the file and the textures are
    // left alone.
    next.Merge(read.value());
    if (next == shelf_) {
        return {};
    }
    return Write(next);
}
