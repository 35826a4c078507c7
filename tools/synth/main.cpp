// tessera-synth: renders the game's sound clips into WAV files.
//   tessera-synth --out DIR [--only NAME]...   write DIR/NAME.wav for every clip (or the named
//   ones) tessera-synth --list                        print the clip names
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "synth/Audio.h"
#include "synth/Clips.h"
#include "synth/WavWriter.h"

namespace {

struct Options {
    std::filesystem::path out;
    std::vector<std::string> only;
    bool list = false;
};

// Printed with %s through data(), so it must stay a view of a whole literal, which ends in a zero.
constexpr std::string_view kUsage = "usage: tessera-synth --out DIR [--only NAME]... | --list";

// Returns an error text, or an empty one when the arguments are good.
std::string parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag that needs a value but comes last fails this test and falls through to the
        // "unexpected argument" branch.
        const bool has_value = i + 1 < argc;
        if (arg == "--out" && has_value) {
            options.out = argv[++i];
        } else if (arg == "--only" && has_value) {
            options.only.emplace_back(argv[++i]);
        } else if (arg == "--list") {
            options.list = true;
        } else {
            return "unexpected argument '" + std::string(arg) + "'";
        }
    }
    if (!options.list && options.out.empty()) {
        return "missing --out DIR";
    }
    // Names are checked before anything is rendered, so one mistyped --only stops the run with no
    // file written.
    for (const std::string& name : options.only) {
        if (synth::find_clip(name) == nullptr) {
            return "no clip named '" + name + "' (see --list)";
        }
    }
    return {};
}

// An empty --only list selects every clip; otherwise the name must match one entry exactly.
bool wanted(const Options& options, std::string_view name) {
    if (options.only.empty()) {
        return true;
    }
    for (const std::string& n : options.only) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = parse(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "tessera-synth: %s\n%s\n", error.c_str(), kUsage.data());
        return 2;
    }
    if (options.list) {
        for (const synth::ClipRecipe& recipe : synth::clip_recipes()) {
            // A string_view need not end in a zero, so the length is passed as the precision,
            // which printf expects as an int.
            std::printf("%.*s\n", static_cast<int>(recipe.name.size()), recipe.name.data());
        }
        return 0;
    }
    // An exception from any step below ends the run with 1; clips written before it stay on disk.
    try {
        // Creates missing parent directories too, and accepts a directory that is already there.
        std::filesystem::create_directories(options.out);
        for (const synth::ClipRecipe& recipe : synth::clip_recipes()) {
            if (!wanted(options, recipe.name)) {
                continue;
            }
            const synth::Audio audio = synth::render_clip(recipe);
            const std::filesystem::path path = options.out / (std::string(recipe.name) + ".wav");
            synth::write_wav(path, audio);
            // The levels are measured on the mastered samples, the same ones handed to the writer,
            // so they show what the recipe's target level led to.
            std::printf("%-26s %6.2f s  %d Hz %s  peak %6.1f dBFS  rms %6.1f dBFS\n",
                        path.filename().c_str(), audio.seconds(), audio.sample_rate,
                        audio.channels == 2 ? "stereo" : "mono  ", synth::to_db(synth::peak(audio)),
                        synth::to_db(synth::rms(audio)));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessera-synth: %s\n", error.what());
        return 1;
    }
    return 0;
}
