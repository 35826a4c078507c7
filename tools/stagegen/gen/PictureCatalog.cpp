/*
 * Turns the picture catalog text into a flat list of entries, or stops at the first problem with a
 * message that carries its line number. The XML tree is walked recursively until atlas groups are
 * found; groups with code 2 give normal pictures and those with code 3 give big maps, while other
 * codes are passed over. Each picture is checked completely before it joins the list. The helpers
 * record the message themselves and return false, which travels up unchanged, so a caller gets
 * either the whole list or nothing.
 */
#include "PictureCatalog.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <pugixml.hpp>

namespace tessera::stagegen {

namespace {

// Strips spaces and tabs only. The result is a view into the same text, so nothing is copied.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole trimmed text must be one number: " 12 " gives 12, while "12px", "+5", an empty text
// and a value too large for an int give nothing. Trimming comes first because from_chars does not
// skip blanks; a minus sign is accepted here and left for the caller to judge.
std::optional<int> StrictInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

// Meant for one read: keys_ fills up as pictures are found, so a second Read on the same object
// would report their keys as used twice. The XML text must outlive the object, which keeps only a
// view of it.
class Reader {
  public:
    Reader(std::string_view xml, std::string* error) : xml_(xml), error_(error) {}

    std::optional<std::vector<PictureEntry>> Read() {
        pugi::xml_document doc;
        // Comments are kept as nodes so that ReadGroups can see them. By default pugixml drops
        // them, and a comment inside group 3 would then pass unnoticed instead of being refused.
        const pugi::xml_parse_result parsed =
            doc.load_buffer(xml_.data(), xml_.size(), pugi::parse_default | pugi::parse_comments);
        if (!parsed) {
            return Fail(LineOf(parsed.offset), std::string("not XML: ") + parsed.description());
        }
        const pugi::xml_node root = doc.child("data");
        if (!root) {
            return Fail(1, "no \"data\" element");
        }
        std::vector<PictureEntry> entries;
        if (!ReadGroups(root, entries)) {
            return std::nullopt;
        }
        return entries;
    }

  private:
    // Elements other than img_atlas are searched at any depth, so atlas groups may be nested in
    // wrappers. An img outside an atlas group is ignored, and an img_atlas within another one is
    // not searched for.
    bool ReadGroups(const pugi::xml_node parent, std::vector<PictureEntry>& entries) {
        for (const pugi::xml_node node : parent.children()) {
            if (node.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(node.name()) == "img_atlas") {
                const std::string_view code = node.attribute("atlasCode").value();
                for (const pugi::xml_node child : node.children()) {
                    // Group 2 skips whatever is not an img element. Group 3 is stricter: a comment
                    // or text there is an error, and each element is read as a big map whatever
                    // its name.
                    if (code == "2" && child.type() == pugi::node_element &&
                        std::string_view(child.name()) == "img") {
                        if (!ReadEntry(child, false, entries)) {
                            return false;
                        }
                    } else if (code == "3") {
                        if (child.type() != pugi::node_element) {
                            Fail(LineOf(child.offset_debug()), "only big maps may sit in group 3");
                            return false;
                        }
                        if (!ReadEntry(child, true, entries)) {
                            return false;
                        }
                    }
                }
            } else if (!ReadGroups(node, entries)) {
                return false;
            }
        }
        return true;
    }

    // The key is read first because the later messages name the picture by it.
    bool ReadEntry(const pugi::xml_node node, bool bigMap, std::vector<PictureEntry>& entries) {
        PictureEntry e;
        e.bigMap = bigMap;
        const pugi::xml_attribute key = node.attribute("key");
        if (!key) {
            Fail(LineOf(node.offset_debug()), "picture without \"key\"");
            return false;
        }
        e.key = key.value();
        // The set spans the whole catalog, so a normal picture and a big map cannot share a key
        // either.
        if (!keys_.insert(e.key).second) {
            Fail(LineOf(node.offset_debug()), "key \"" + e.key + "\" is used twice");
            return false;
        }
        // The pointers lead into e, so the loop fills the entry directly and e must not be moved
        // before it ends.
        const std::pair<const char*, int*> numbers[] = {
            {"w", &e.width}, {"h", &e.height}, {"x", &e.xPos}, {"y", &e.yPos}};
        for (const auto& [name, out] : numbers) {
            if (!Number(node, name, e.key, *out)) {
                return false;
            }
        }
        // Normal pictures are not asked for these two attributes and keep size 0 and an empty zone
        // list.
        if (bigMap) {
            if (!Number(node, "size", e.key, e.size) || !Division(node, e)) {
                return false;
            }
        }
        // A position of 0 is valid, as the atlas starts there, but a side of 0 is not.
        if (e.width <= 0 || e.height <= 0 || e.xPos < 0 || e.yPos < 0 || (bigMap && e.size <= 0)) {
            Fail(LineOf(node.offset_debug()),
                 "picture \"" + e.key + "\" has an empty or negative rectangle");
            return false;
        }
        entries.push_back(std::move(e));
        return true;
    }

    // An absent attribute and a malformed one both leave v empty; the attribute handle then tells
    // which message fits. On failure out is left untouched.
    bool Number(const pugi::xml_node node, const char* name, const std::string& key, int& out) {
        const pugi::xml_attribute a = node.attribute(name);
        const std::optional<int> v = a ? StrictInt(a.value()) : std::nullopt;
        if (!v) {
            Fail(LineOf(node.offset_debug()), std::string("attribute \"") + name +
                                                  "\" of picture \"" + key + "\" is " +
                                                  (a ? "not a whole number" : "missing"));
            return false;
        }
        out = *v;
        return true;
    }

    // The attribute must exist but may be empty, which means no zones are listed.
    bool Division(const pugi::xml_node node, PictureEntry& e) {
        const pugi::xml_attribute a = node.attribute("completeDivision");
        if (!a) {
            Fail(LineOf(node.offset_debug()),
                 "attribute \"completeDivision\" of picture \"" + e.key + "\" is missing");
            return false;
        }
        const std::string_view text = a.value();
        if (text.empty()) {
            return true;
        }
        std::size_t start = 0;
        // Runs one step past the end so that the last number is closed without a comma after it.
        // For "3,17", i = 1 stores 3 and moves start to 2, then i = 4 stores 17. An empty item, as
        // in "3,,17" or "3,", is refused by StrictInt.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == ',') {
                const std::optional<int> zone = StrictInt(text.substr(start, i - start));
                if (!zone) {
                    Fail(LineOf(node.offset_debug()), "\"completeDivision\" of picture \"" + e.key +
                                                          "\" is not a list of zone numbers");
                    return false;
                }
                e.completeDivision.push_back(*zone);
                start = i + 1;
            }
        }
        return true;
    }

    int LineOf(std::ptrdiff_t offset) const {
        const auto end = xml_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, xml_.size());
        return 1 + static_cast<int>(std::count(xml_.begin(), end, '\n'));
    }

    // Returns nullopt so that Read can return the call directly; the bool helpers ignore the value
    // and return false. The caller may pass a null error to go without the message.
    std::nullopt_t Fail(int line, std::string message) {
        if (error_ != nullptr) {
            *error_ = "imgInfo:" + std::to_string(line) + ": " + std::move(message);
        }
        return std::nullopt;
    }

    std::string_view xml_;
    std::string* error_;
    std::set<std::string> keys_;
};

}  // namespace

// A new Reader for each call starts with an empty key set, so catalogs read one after the other do
// not clash.
std::optional<std::vector<PictureEntry>> ParseImgInfo(std::string_view xml, std::string* error) {
    return Reader(xml, error).Read();
}

}  // namespace tessera::stagegen
