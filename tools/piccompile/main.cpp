// tessera-piccompile --src assets/src/pictures --out assets/Resources [--preview DIR]
#include <cstdio>
#include <string>
#include <string_view>

#include "piccompile/Compiler.h"
#include "piccompile/Preview.h"

namespace {

// Exit status 2 means a bad command line; failures while reading or writing return 1.
int usage() {
    std::fputs("usage: tessera-piccompile --src DIR --out DIR [--preview DIR]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string src;
    std::string out;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each option takes a value, so a last argument standing alone is refused before its name
        // is even looked at.
        if (i + 1 >= argc) {
            return usage();
        }
        if (arg == "--src") {
            // Stepping `i` here consumes the value, so the loop's own increment lands on the next
            // option. A repeated option keeps its last value.
            src = argv[++i];
        } else if (arg == "--out") {
            out = argv[++i];
        } else if (arg == "--preview") {
            preview = argv[++i];
        } else {
            return usage();
        }
    }
    if (src.empty() || out.empty()) {
        return usage();
    }

    const pic::PictureSet set = pic::read_pictures(src);
    for (const pic::Diagnostic& d : set.errors) {
        std::fprintf(stderr, "%s\n", d.text().c_str());
    }
    if (!set.errors.empty()) {
        std::fprintf(stderr, "tessera-piccompile: %zu error(s); nothing written\n",
                     set.errors.size());
        return 1;
    }
    // Previews go first, so a failure here returns before anything in the output folder is
    // touched.
    if (!preview.empty()) {
        if (auto e = pic::write_previews(set.pictures, preview)) {
            std::fprintf(stderr, "%s\n", e->c_str());
            return 1;
        }
    }
    if (auto e = pic::write_outputs(set.pictures, out)) {
        std::fprintf(stderr, "%s\n", e->c_str());
        return 1;
    }
    std::size_t big = 0;
    for (const pic::Picture& p : set.pictures) {
        // Counts the big maps; the rest are normal. With 10 pictures of which 3 are big maps, the
        // line below reports 7 and 3.
        big += p.info.kind == pic::PictureKind::BigMap ? 1 : 0;
    }
    std::printf("tessera-piccompile: %zu normal pictures, %zu big maps written to %s\n",
                set.pictures.size() - big, big, out.c_str());
    return 0;
}
