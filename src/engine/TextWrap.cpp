// Even line breaking at given break places.
#include "engine/TextWrap.h"

#include <algorithm>

namespace eng {

namespace {

// Strips ASCII spaces alone and returns a view into the same bytes, so the text must outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

using Measure = std::function<float(std::string_view)>;

// Fills each line as far as `width` lets it, at the given breaks (sorted offsets).
std::vector<std::string> greedy(std::string_view text, float width, const Measure& measure,
                                const std::vector<std::size_t>& breaks) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::string_view rest = trimmed(text.substr(start));
        if (rest.empty()) {
            break;
        }
        if (measure(rest) <= width) {
            lines.emplace_back(rest);
            break;
        }
        // The last break that fits, or the first one when none does.
        std::size_t end = 0;
        // Breaks at or before `start`, or with nothing but spaces in between, are skipped, so the
        // chosen end lies past `start` and the outer loop moves on.
        for (const std::size_t b : breaks) {
            const std::string_view line =
                b > start ? trimmed(text.substr(start, b - start)) : std::string_view{};
            if (line.empty()) {
                continue;
            }
            if (measure(line) <= width) {
                end = b;
            } else {
                // 0 can stand for "none yet", since a break that gets this far is greater than
                // `start`.
                if (end == 0) {
                    end = b;
                }
                // Later breaks give longer lines, so the search stops at the first that is too
                // wide; this is why the offsets must be sorted.
                break;
            }
        }
        // No break is left after `start`: the rest becomes one line, though it is wider than
        // `width`.
        if (end == 0) {
            lines.emplace_back(rest);
            break;
        }
        lines.emplace_back(trimmed(text.substr(start, end - start)));
        start = end;
    }
    return lines;
}

float widest(const std::vector<std::string>& lines, const Measure& measure) {
    float w = 0;
    for (const std::string& line : lines) {
        w = std::max(w, measure(line));
    }
    return w;
}

// As few lines as at `width`, but at the narrowest width that needs no more of them.
std::vector<std::string> even(std::string_view text, float width, const Measure& measure,
                              const std::vector<std::size_t>& breaks) {
    std::vector<std::string> best = greedy(text, width, measure, breaks);
    if (best.size() < 2) {
        return best;
    }
    // Halves the range between a width that is too narrow and one that works. From a widest line
    // of 200, nine halvings bring the gap to about 0.39, below the 0.5 limit.
    float lo = 0, hi = widest(best, measure);
    for (int i = 0; i < 24 && hi - lo > 0.5f; ++i) {
        const float mid = (lo + hi) / 2;
        std::vector<std::string> tried = greedy(text, mid, measure, breaks);
        if (tried.size() <= best.size()) {
            best = std::move(tried);
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return best;
}

}  // namespace

std::vector<LineBreak> space_breaks(std::string_view utf8) {
    std::vector<LineBreak> out;
    for (std::size_t i = 1; i < utf8.size(); ++i) {
        // Marks the first space of a run, so "a  b" gives the single offset 1. Starting at 1
        // leaves out a leading space.
        if (utf8[i] == ' ' && utf8[i - 1] != ' ') {
            out.push_back({i, true});
        }
    }
    return out;
}

std::vector<std::string> wrap_text(std::string_view text, float width, const Measure& measure,
                                   const std::vector<LineBreak>& breaks) {
    std::vector<std::size_t> all, phrases;
    for (const LineBreak& b : breaks) {
        all.push_back(b.at);
        if (b.phrase) {
            phrases.push_back(b.at);
        }
    }
    std::sort(all.begin(), all.end());
    std::sort(phrases.begin(), phrases.end());
    std::vector<std::string> lines = even(text, width, measure, all);
    // When each break is a phrase break, a second pass would give the same lines.
    if (lines.size() < 2 || phrases.size() == all.size()) {
        return lines;
    }
    std::vector<std::string> byPhrase = even(text, width, measure, phrases);
    // The width test is needed besides the count, because a stretch without a phrase break is kept
    // whole even when too wide.
    if (byPhrase.size() == lines.size() && widest(byPhrase, measure) <= width) {
        return byPhrase;
    }
    return lines;
}

}  // namespace eng
