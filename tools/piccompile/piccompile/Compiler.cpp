/*
 * Compiles a folder of .pic files into two atlas images and one XML catalog, in two steps that
 * share no state. Reading turns each file into a checked Picture or a Diagnostic and goes on after
 * a bad file, so the caller gets the good pictures and the errors together. Writing splits the
 * pictures by kind, lays out an atlas for each kind and builds the catalog from both. It does not
 * look at the errors, so a caller that wants all or nothing has to test PictureSet::errors between
 * the two calls.
 */
#include "piccompile/Compiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/WholeFile.h"
#include "piccompile/Atlas.h"
#include "piccompile/Catalog.h"
#include "piccompile/PicSource.h"
#include "piccompile/PngFile.h"

namespace fs = std::filesystem;

namespace pic {

namespace {

// 1 << 20 is 1,048,576 bytes, the 1 MiB that the message in read_pictures quotes; change both
// together.
constexpr std::uintmax_t kMaxSourceBytes = 1 << 20;

// A missing or unlistable folder becomes an error entry, not an exception. Files found before a
// listing error are still returned, so they are compiled and checked as well.
std::vector<fs::path> source_files(const fs::path& dir, std::vector<Diagnostic>& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back({dir.string(), 0, "no such picture source folder"});
        return files;
    }
    // The error_code forms are used throughout because a range-based for would throw when a
    // subfolder cannot be opened. A failed increment ends the loop, and the test after it reports
    // the reason.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".pic") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        errors.push_back({dir.string(), 0, "cannot list folder: " + ec.message()});
    }
    // Directory iteration has no defined order. Sorting makes the error order repeatable and
    // decides which of two files with the same key counts as its owner.
    std::sort(files.begin(), files.end());
    return files;
}

// The temporary name stays in the target's own folder, so the later rename does not have to cross
// file systems.
fs::path temp_path(const fs::path& target) {
    return target.string() + ".tmp";
}

// The stream is closed before it is tested, because buffered bytes may fail to reach the disk only
// at that point.
std::optional<std::string> write_temp(const fs::path& target, const std::string& bytes) {
    std::ofstream out(temp_path(target), std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        return temp_path(target).string() + ": cannot write";
    }
    return std::nullopt;
}

// Can be called at any stage of writing: removing a temporary file that was not created, or was
// already renamed, does nothing.
void remove_temps(const std::vector<fs::path>& targets) {
    for (const fs::path& target : targets) {
        std::error_code ignored;
        fs::remove(temp_path(target), ignored);
    }
}

// The group keeps pointers into `pictures`, so that vector must outlive the group and must not be
// resized meanwhile. The atlas is built from the same filtered list, which keeps places[i] matched
// to pictures[i].
AtlasGroup group_of(const std::vector<Picture>& pictures, PictureKind kind) {
    AtlasGroup group;
    for (const Picture& p : pictures) {
        if (p.info.kind == kind) {
            group.pictures.push_back(&p);
        }
    }
    group.atlas = build_atlas(group.pictures, kAtlasColumns);
    return group;
}

}  // namespace

PictureSet read_pictures(const std::string& src_dir) {
    PictureSet set;
    std::map<int, std::string> owner;  // key -> path of the file that has it
    for (const fs::path& file : source_files(src_dir, set.errors)) {
        const std::string path = file.string();
        const auto text = eng::read_whole_file(file, nullptr, kMaxSourceBytes);
        if (!text) {
            set.errors.push_back({path, 0, "cannot read the file (or it is over 1 MiB)"});
            continue;
        }
        ParsedSource parsed = parse_source(*text, path);
        if (parsed.error) {
            set.errors.push_back(*parsed.error);
            continue;
        }
        // emplace leaves an existing entry alone, so `it->second` is the path of the first file
        // with this key. The key is claimed before check_source runs: a file that fails the later
        // rules still owns its key, and a second file with it is reported as a duplicate.
        const auto [it, fresh] = owner.emplace(parsed.source->key, path);
        if (!fresh) {
            set.errors.push_back({path, parsed.source->keyLine,
                                  "key " + std::to_string(parsed.source->key) +
                                      " is already used by " + it->second});
            continue;
        }
        CheckedPicture checked = check_source(*parsed.source);
        if (checked.error) {
            set.errors.push_back(*checked.error);
            continue;
        }
        set.pictures.push_back(std::move(*checked.picture));
    }
    // Files arrive in path order, but PictureSet promises ascending keys. Duplicates were dropped
    // above, so no two elements compare equal and the result is fully determined.
    std::sort(set.pictures.begin(), set.pictures.end(),
              [](const Picture& a, const Picture& b) { return a.key < b.key; });
    return set;
}

std::optional<std::string> write_outputs(const std::vector<Picture>& pictures,
                                         const std::string& out_dir) {
    const fs::path atlas_dir = fs::path(out_dir) / "Atlas";
    const fs::path xml_dir = fs::path(out_dir) / "Xml";
    std::error_code ec;
    fs::create_directories(atlas_dir, ec);
    if (!ec) {
        fs::create_directories(xml_dir, ec);
    }
    if (ec) {
        return out_dir + ": cannot create the output folders: " + ec.message();
    }
    const AtlasGroup normal = group_of(pictures, PictureKind::Normal);
    const AtlasGroup big = group_of(pictures, PictureKind::BigMap);
    const fs::path normal_png = atlas_dir / "normal.png";
    const fs::path big_png = atlas_dir / "bigmap.png";
    const fs::path catalog = xml_dir / "imgInfo.xml";
    const std::vector<fs::path> targets = {normal_png, big_png, catalog};

    // Everything is written beside its target first, so a failure replaces nothing.
    std::optional<std::string> error =
        save_png(normal.atlas.pixels, temp_path(normal_png).string());
    if (!error) {
        error = save_png(big.atlas.pixels, temp_path(big_png).string());
    }
    if (!error) {
        error = write_temp(catalog, catalog_text(normal, big));
    }
    if (error) {
        remove_temps(targets);
        return error;
    }
    // Reached only when all three temporary files are complete. If a rename fails, the cleanup
    // removes the temporary files that have not been moved yet.
    for (const fs::path& target : targets) {
        fs::rename(temp_path(target), target, ec);
        if (ec) {
            remove_temps(targets);
            return target.string() + ": cannot replace: " + ec.message();
        }
    }
    return std::nullopt;
}

}  // namespace pic
