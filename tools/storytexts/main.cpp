// tessera-storytexts --src stories.txt --out stories.tsv: writes the big maps' story texts as
// the game's text table; on an error prints "FILE:line N: what" and writes nothing.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/WholeFile.h"
#include "logic/StorySource.h"

// Returns 2 for missing arguments, 1 when reading, parsing or writing fails, and 0 on success.
int main(int argc, char** argv) {
    std::string src, out;
    // Arguments are taken in pairs: an unknown flag is skipped with its value, a last flag without
    // a value is ignored, and a repeated flag keeps its later value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--src") {
            src = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        }
    }
    if (src.empty() || out.empty()) {
        std::cerr << "usage: tessera-storytexts --src stories.txt --out stories.tsv\n";
        return 2;
    }
    const auto text = eng::read_whole_file(src);
    if (!text) {
        std::cerr << src << ": cannot be read\n";
        return 1;
    }
    std::string error;
    const auto stories = ParseStorySource(*text, &error);
    if (!stories) {
        std::cerr << src << ":" << error << "\n";
        return 1;
    }
    // The table is built beside the target and renamed at the end, so a half-written table never
    // carries the final name.
    const std::string tmp = out + ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << StoryTable(*stories);
        if (!file) {
            std::cerr << tmp << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << out << ": cannot be written\n";
        return 1;
    }
    std::cout << stories->size() << " stories written to " << out << "\n";
    return 0;
}
