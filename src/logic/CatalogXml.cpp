/*
 * Parses a catalog's text once, in the constructor, and turns faults into single lines of the form
 * resource:line: what. The first fault found there fills `error_`, and an empty `error_` is what
 * `ok()` reports as success. Later calls to `ErrorAt` count newlines in the same text, so the text
 * and the resource name, both held as views, must outlive the object.
 */
#include "logic/CatalogXml.h"

#include <algorithm>

namespace {

// Comments and processing instructions become nodes, so that a group that allows only
// elements can see them.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

}  // namespace

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

CatalogXml::CatalogXml(std::string_view resource, std::string_view text, std::string_view rootName)
    : resource_(resource), text_(text) {
    const pugi::xml_parse_result parsed =
        doc_.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        error_ = ErrorAtOffset(parsed.offset,
                               std::string("not an XML document (") + parsed.description() + ")");
        return;
    }
    const pugi::xml_node element = root();
    if (element.name() != rootName) {
        error_ = ErrorAt(element, "the document element is " + Quoted(element.name()) + ", not " +
                                      Quoted(rootName));
    }
}

std::string CatalogXml::ErrorAt(pugi::xml_node node, std::string_view what) const {
    std::ptrdiff_t offset = node.offset_debug();
    // A text node starts right after the tag before it; name the line where its words are.
    if (node.type() == pugi::node_pcdata && offset >= 0) {
        // Skips the line breaks before the words, which would otherwise put the error on an
        // earlier line; a blank node keeps its own offset.
        const std::size_t words = text_.find_first_not_of(" \t\r\n", std::size_t(offset));
        offset = words == std::string_view::npos ? offset : std::ptrdiff_t(words);
    }
    return ErrorAtOffset(offset, what);
}

std::string CatalogXml::ErrorAtOffset(std::ptrdiff_t offset, std::string_view what) const {
    const std::size_t end =
        std::min(text_.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    const auto line = 1 + std::count(text_.begin(), text_.begin() + end, '\n');
    return std::string(resource_) + ":" + std::to_string(line) + ": " + std::string(what);
}
