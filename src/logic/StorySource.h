// The readable source of the big maps' story texts (assets/src/texts/stories.txt) and the text
// table it becomes (Text/stories.tsv, rows "story.KEY").
//
//   story 10001
//     en Mochi the little cat woke up ...
//     fr ...            (then es, de, ru, ko, ja)
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StoryText {
    std::string key;                   // the big map's key
    std::array<std::string, 7> texts;  // en, fr, es, de, ru, ko, ja
};

// The stories in file order; none with one "line N: what is wrong" in `error` when a story
// lacks a language, repeats a key or one, or a text holds a tab.
std::optional<std::vector<StoryText>> ParseStorySource(std::string_view source, std::string* error);

// The text table of the stories, with a header comment.
std::string StoryTable(const std::vector<StoryText>& stories);
