// The key a picture is kept under in the world: its kind and every value it is painted from,
// numbers written exactly, so that two different pictures never share one.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "art/Color.h"
#include "engine/Math.h"
#include "port/Chars.h"

namespace tessera {

namespace picture_key {

inline std::string Part(int v) {
    return std::to_string(v);
}
// The shortest text that reads back as the same float.
inline std::string Part(float v) {
    char text[32];
    const auto end = port::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}
inline std::string Part(bool v) {
    return v ? "1" : "0";
}
inline std::string Part(std::string_view v) {
    return std::string(v);
}
// Not taken for a bool.
inline std::string Part(const char* v) {
    return v;
}
inline std::string Part(const eng::Color& c) {
    return Part(c.r) + "," + Part(c.g) + "," + Part(c.b) + "," + Part(c.a);
}
inline std::string Part(const art::Color& c) {
    return Part(c.r) + "," + Part(c.g) + "," + Part(c.b) + "," + Part(c.a);
}

}  // namespace picture_key

// "kind|part|part…".
template <class... Parts>
std::string PictureKey(std::string_view kind, const Parts&... parts) {
    std::string key(kind);
    ((key += "|" + picture_key::Part(parts)), ...);
    return key;
}

}  // namespace tessera
