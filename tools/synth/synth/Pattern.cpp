/*
 * Turns pattern text into timed notes in two passes: split cuts it into tokens, then parse_pattern
 * walks them, counting one step for each. A note token becomes a PatternNote, a hold lengthens the
 * latest one, and a rest ends the chance to hold. The first bad token throws, so no partial
 * pattern is returned. The result keeps numbers only, so the text need not outlive the call.
 */
#include "synth/Pattern.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

[[noreturn]] void fail(std::string_view token, int step, std::string_view why) {
    throw std::invalid_argument("pattern token '" + std::string(token) + "' at step " +
                                std::to_string(step) + ": " + std::string(why));
}

int parse_degree(std::string_view text, std::string_view token, int step) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Checking that parsing reached the end rejects "4x", and the empty case catches a stray plus,
    // as in "0++2" or "4+". Numbers too large for an int fail through the error code.
    if (text.empty() || error != std::errc{} || end != last) {
        fail(token, step, "expected a scale degree");
    }
    return value;
}

PatternNote parse_note(std::string_view token, int step) {
    PatternNote note;
    note.step = step;
    note.velocity = kNormalVelocity;
    std::string_view body = token;
    // The mark is taken off before the chord is split, so it applies to every tone: "0+2+4?" gives
    // degrees 0, 2 and 4 at velocity 0.5. Just one is removed, so "4!?" fails on the "4!" left
    // over.
    if (body.ends_with('!')) {
        note.velocity = kLoudVelocity;
        body.remove_suffix(1);
    } else if (body.ends_with('?')) {
        note.velocity = kSoftVelocity;
        body.remove_suffix(1);
    }
    while (true) {
        const std::size_t plus = body.find('+');
        note.degrees.push_back(parse_degree(body.substr(0, plus), token, step));
        if (plus == std::string_view::npos) {
            break;
        }
        body.remove_prefix(plus + 1);
    }
    return note;
}

// Bar lines only help the reader, so they separate tokens like spaces do.
bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '|';
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_separator(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !is_separator(text[i])) {
            ++i;
        }
        if (i > start) {
            tokens.push_back(text.substr(start, i - start));
        }
    }
    return tokens;
}

}  // namespace

Pattern parse_pattern(std::string_view text) {
    Pattern pattern;
    bool holding = false;  // the last step was a note or a hold of one
    for (const std::string_view token : split(text)) {
        const int step = pattern.steps;
        if (token == ".") {
            holding = false;
        } else if (token == "-") {
            if (!holding) {
                fail(token, step, "a hold needs a note before it");
            }
            // The holding flag ensures there is a note to lengthen. "4 - . 2" gives a note at step
            // 0 with length 2, one at step 3 with length 1, and 4 steps in all.
            ++pattern.notes.back().length;
        } else {
            pattern.notes.push_back(parse_note(token, step));
            holding = true;
        }
        ++pattern.steps;
    }
    return pattern;
}

}  // namespace synth
