// The whole compile: read and check every .pic file, then write atlases and catalog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "piccompile/Diagnostic.h"
#include "piccompile/Picture.h"

namespace pic {

inline constexpr int kAtlasColumns = 12;

struct PictureSet {
    std::vector<Picture> pictures;  // ascending keys
    std::vector<Diagnostic> errors;
};

// Reads every *.pic file below `src_dir`, in path order. Every file is checked even after
// an error, so one run reports every broken file; duplicate keys name both files.
PictureSet read_pictures(const std::string& src_dir);

// Writes Atlas/normal.png, Atlas/bigmap.png and Xml/imgInfo.xml below `out_dir`. All three
// are written next to their targets before any is renamed over its target, so a failed
// write leaves the old files as they were.
std::optional<std::string> write_outputs(const std::vector<Picture>& pictures,
                                         const std::string& out_dir);

}  // namespace pic
