// A catalog's XML text parsed with pugixml, and error lines that name the resource and the line
// of the element at fault ("Xml/imgInfo:14: ...").
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

class CatalogXml {
  public:
    // Parses `text` and checks that its document element is named `rootName`.
    CatalogXml(std::string_view resource, std::string_view text, std::string_view rootName);
    CatalogXml(const CatalogXml&) = delete;
    CatalogXml& operator=(const CatalogXml&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    pugi::xml_node root() const { return doc_.document_element(); }

    // "resource:line: what", with the line of `node`.
    std::string ErrorAt(pugi::xml_node node, std::string_view what) const;

  private:
    std::string ErrorAtOffset(std::ptrdiff_t offset, std::string_view what) const;

    std::string_view resource_;
    std::string_view text_;
    pugi::xml_document doc_;
    std::string error_;
};

// The attribute's text in quotes, for error lines: "w", "key".
std::string Quoted(std::string_view text);
