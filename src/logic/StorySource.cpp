/*
 * Turns the hand-written story source into checked stories and those into a tab-separated table.
 * ParseStorySource walks the text line by line: an unindented line opens a story, and indented
 * lines fill its language slots. The first fault ends the parse with its line number. StoryTable
 * escapes nothing and relies on the parser having refused tabs.
 */
#include "logic/StorySource.h"

#include <algorithm>
#include <set>

namespace {

// The position here is the index into StoryText::texts and so the column order of the table; the
// array there must keep the same length and order.
constexpr std::array<std::string_view, 7> kLanguages{"en", "fr", "es", "de", "ru", "ko", "ja"};

// Carriage returns go too, so files with Windows line ends parse alike. Tabs stay, which lets the
// parser report them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool Fail(std::string* error, int line, const std::string& what) {
    if (error != nullptr) {
        *error = "line " + std::to_string(line) + ": " + what;
    }
    return false;
}

// Every language of the story at `started` is there.
bool Complete(const StoryText& story, int started, std::string* error) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (story.texts[i].empty()) {
            return Fail(error, started,
                        "story " + story.key + " has no " + std::string(kLanguages[i]) + " text");
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<StoryText>> ParseStorySource(std::string_view source,
                                                       std::string* error) {
    std::vector<StoryText> stories;
    std::set<std::string> keys;
    int lineNo = 0, started = 0;
    std::size_t pos = 0;
    while (pos <= source.size()) {
        // Without a further newline, find returns npos and min turns it into the end of the text.
        // The last line is thus read even when unterminated, and pos then passes the size and ends
        // the loop.
        const std::size_t end = std::min(source.find('\n', pos), source.size());
        const std::string_view raw = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const std::string_view line = Trim(raw);
        // The trimmed line is tested first: when it is not empty, raw is not either, and
        // raw.front() is valid.
        if (line.empty() || raw.front() == '#') {
            continue;
        }
        if (raw.front() != ' ') {
            if (line.substr(0, 6) != "story ") {
                Fail(error, lineNo, "expected \"story KEY\"");
                return std::nullopt;
            }
            // A story can be judged only once its texts have been read, so the check waits for the
            // next heading, and for the last story until after the loop. A missing language is
            // reported at the line of the story's own heading.
            if (!stories.empty() && !Complete(stories.back(), started, error)) {
                return std::nullopt;
            }
            const std::string key(Trim(line.substr(6)));
            if (key.empty() || !std::all_of(key.begin(), key.end(), ::isdigit)) {
                Fail(error, lineNo, "a story key is a map key: " + key);
                return std::nullopt;
            }
            if (!keys.insert(key).second) {
                Fail(error, lineNo, "story " + key + " appears twice");
                return std::nullopt;
            }
            stories.push_back({key, {}});
            started = lineNo;
            continue;
        }
        if (stories.empty()) {
            Fail(error, lineNo, "a text before the first \"story KEY\"");
            return std::nullopt;
        }
        const std::string_view lang = line.substr(0, 2);
        const auto it = std::find(kLanguages.begin(), kLanguages.end(), lang);
        // The length test comes before line[2] is read; the shortest valid line is like "en x". As
        // the line is trimmed, the text after the language is never empty, so an empty slot below
        // means that no text was given yet.
        if (it == kLanguages.end() || line.size() < 4 || line[2] != ' ') {
            Fail(error, lineNo, "expected a language (en fr es de ru ko ja) and its text");
            return std::nullopt;
        }
        const std::string_view text = Trim(line.substr(3));
        if (text.find('\t') != std::string_view::npos) {
            Fail(error, lineNo, "a text cannot hold a tab");
            return std::nullopt;
        }
        std::string& slot = stories.back().texts[it - kLanguages.begin()];
        if (!slot.empty()) {
            Fail(error, lineNo, "a second " + std::string(lang) + " text");
            return std::nullopt;
        }
        slot = std::string(text);
    }
    if (!stories.empty() && !Complete(stories.back(), started, error)) {
        return std::nullopt;
    }
    return stories;
}

std::string StoryTable(const std::vector<StoryText>& stories) {
    std::string out =
        "# The big maps' stories: written by tessera-storytexts from assets/src/texts/stories.txt;"
        " edit that file, not this one.\n";
    for (const StoryText& s : stories) {
        out += "story." + s.key;
        for (const std::string& t : s.texts) {
            out += '\t';
            out += t;
        }
        out += '\n';
    }
    return out;
}
