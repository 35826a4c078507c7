// The text a typing tween shows: reveals a UTF-8 text one code point at a time, with rich-text
// tags such as <color=#ff0000>...</color> costing no time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class TypedText {
  public:
    TypedText() = default;
    // With rich text off every byte sequence, '<' included, counts as characters.
    explicit TypedText(std::string text, bool rich_text = true);

    const std::string& text() const { return text_; }
    // Visible characters: code points outside tags.
    int length() const { return static_cast<int>(ends_.size()); }

    // The first `visible` characters with every tag that precedes the last of them kept whole,
    // and the tags still open there closed at the end, so a partial text is always well-formed.
    // 0 gives an empty text; length() gives the whole text, trailing tags included.
    void reveal(int visible, std::string& out) const;

  private:
    struct Tag {
        std::uint32_t begin = 0;  // byte offset of '<'
        std::uint32_t end = 0;    // byte offset just past '>'
        std::uint32_t name_begin = 0;
        std::uint32_t name_size = 0;
        bool closing = false;
        bool self_closing = false;
    };

    void parse(bool rich_text);
    bool read_tag(std::uint32_t at, Tag& tag) const;

    std::string text_;
    std::vector<std::uint32_t> ends_;  // byte offset just past each visible code point
    std::vector<Tag> tags_;            // in text order
};

}  // namespace eng
