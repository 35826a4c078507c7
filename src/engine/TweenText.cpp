/*
 * Splits a text once into code points and tags, then builds the part to show for a given number of
 * code points. parse stores the byte offset after each code point in ends_ and the tags, in text
 * order, in tags_. reveal cuts at one of those offsets and closes the tags still open there.
 */
#include "engine/TweenText.h"

#include <algorithm>
#include <string_view>

namespace eng {

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

TypedText::TypedText(std::string text, bool rich_text) : text_(std::move(text)) {
    parse(rich_text);
}

// The tag is only complete when this returns true. For "<color=red>" the name is "color"; "a < b"
// is plain text, as no letter follows the '<'.
bool TypedText::read_tag(std::uint32_t at, Tag& tag) const {
    // A tag is '<', an optional '/', a letter, anything but '<' up to '>'. Anything else is text.
    const std::string_view s = text_;
    std::uint32_t i = at + 1;
    tag.closing = i < s.size() && s[i] == '/';
    if (tag.closing) {
        ++i;
    }
    if (i >= s.size() || !is_letter(s[i])) {
        return false;
    }
    tag.name_begin = i;
    while (i < s.size() && s[i] != '>' && s[i] != '<' && s[i] != '=' && s[i] != ' ' &&
           s[i] != '/') {
        ++i;
    }
    tag.name_size = i - tag.name_begin;
    while (i < s.size() && s[i] != '>' && s[i] != '<') {
        ++i;
    }
    if (i >= s.size() || s[i] != '>') {
        return false;
    }
    tag.begin = at;
    tag.end = i + 1;
    tag.self_closing = !tag.closing && s[i - 1] == '/';
    return true;
}

void TypedText::parse(bool rich_text) {
    const auto size = static_cast<std::uint32_t>(text_.size());
    std::uint32_t i = 0;
    while (i < size) {
        Tag tag;
        if (rich_text && text_[i] == '<' && read_tag(i, tag)) {
            tags_.push_back(tag);
            i = tag.end;
            continue;
        }
        // One code point: a lead byte and its continuation bytes (stray ones join the previous).
        ++i;
        while (i < size && is_continuation(text_[i])) {
            ++i;
        }
        // "aé" gives the ends 1 and 3.
        ends_.push_back(i);
    }
}

void TypedText::reveal(int visible, std::string& out) const {
    out.clear();
    if (visible <= 0) {
        return;
    }
    if (visible >= length()) {
        out = text_;
        return;
    }
    // visible is between 1 and length() - 1 here. For "<b>hi</b> x" with 2 visible the cut is 5,
    // so "</b>" lies past it and is added below.
    const std::uint32_t cut = ends_[visible - 1];
    out.assign(text_, 0, cut);

    // Replay the tags before the cut to learn which ones are still open there.
    std::vector<const Tag*> open;
    const std::string_view s = text_;
    const auto name = [&](const Tag* t) { return s.substr(t->name_begin, t->name_size); };
    for (const Tag& tag : tags_) {
        if (tag.begin >= cut) {
            break;
        }
        if (tag.self_closing) {
            continue;
        }
        if (!tag.closing) {
            open.push_back(&tag);
            continue;
        }
        // Searches from the innermost open tag; a closing tag without a match is ignored.
        const auto match = std::find_if(open.rbegin(), open.rend(),
                                        [&](const Tag* o) { return name(o) == name(&tag); });
        if (match != open.rend()) {
            open.erase(std::next(match).base());
        }
    }
    // Innermost first, so "<b><i>x" ends in "</i></b>".
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        out += "</";
        out += name(*it);
        out += '>';
    }
}

}  // namespace eng
