// Decimal reading and writing of floating-point numbers, through std::from_chars/std::to_chars
// where the standard library has them and, where it does not (the web build's libc++ 13),
// through strtof/snprintf held to the same forms: no leading blanks, no '+', no hexadecimal.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace port {

namespace fallback {

// Reads a float as std::from_chars does in its general format.
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    std::string text(first, last);
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // "0x10" reads as 0, stopping at the 'x': the general format has no hexadecimal.
    if (text.size() > sign + 1 && text[sign] == '0' &&
        (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        text.resize(sign + 1);
    }
    const char* p = text.c_str();
    const char d = text.size() > sign ? text[sign] : '\0';
    if (d == '\0' || d == '+' || d == '-' || d == ' ' || d == '\t' || d == '\n' || d == '\r' ||
        d == '\f' || d == '\v') {
        return {first, std::errc::invalid_argument};
    }
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(p, &end);
    if (end == p) {
        return {first, std::errc::invalid_argument};
    }
    const char* const stop = first + (end - p);
    // strtof says ERANGE for a subnormal too, which from_chars reads.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc{}};
}

// The shortest "%g" text that reads back as the same float.
inline std::to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || value != value) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// Writes a double with `precision` decimals, as std::chars_format::fixed does.
inline std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision) {
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (length < 0 || length >= last - first + 1) {
        return {last, std::errc::value_too_large};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision, value);
    std::memcpy(first, text.data(), static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

}  // namespace fallback

#if defined(__cpp_lib_to_chars)
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
#else
using fallback::from_chars;
using fallback::to_chars;
using fallback::to_chars_fixed;
#endif

}  // namespace port
