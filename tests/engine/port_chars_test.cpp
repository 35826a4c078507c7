// The web build's forms of float reading and writing (strtof/snprintf, for a libc++ without
// floating from_chars/to_chars) against the standard library's, which the desktop uses.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "port/BitCast.h"
#include "port/Chars.h"

namespace {

// Catches a fallback that takes what from_chars refuses ('+', blanks, hexadecimal) or stops at
// another character: stored texts and driver numbers would then read differently on the web.
TEST(PortChars, TheFallbackReadsAsFromChars) {
    for (const std::string text :
         {"0",  "-0",  "1.5", "-2.25", "3.4028235e38", "1e-3",   "1E5",    ".5",
          "5.", "  1", "+1",  "-+1",   "0x10",         "-0x1p3", "1.5abc", "",
          "-",  ".",   "e5",  "inf",   "-nan",         "12,5",   "7 8"}) {
        float want = -99.f, got = -99.f;
        const auto w = std::from_chars(text.data(), text.data() + text.size(), want);
        const auto g = port::fallback::from_chars(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(g.ec, w.ec) << '"' << text << '"';
        EXPECT_EQ(g.ptr - text.data(), w.ptr - text.data()) << '"' << text << '"';
        if (w.ec == std::errc{} && !std::isnan(want)) {
            EXPECT_EQ(port::bit_cast<std::uint32_t>(got), port::bit_cast<std::uint32_t>(want))
                << '"' << text << '"';
        }
    }
}

TEST(PortChars, OutOfRangeIsSaidSo) {
    const std::string text = "1e60";
    float v = 1.f;
    const auto r = port::fallback::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(r.ec, std::errc::result_out_of_range);
    EXPECT_EQ(v, 1.f);  // untouched, as from_chars leaves it
}

// Picture keys are made of these texts: each must read back as the very same float.
TEST(PortChars, TheFallbacksShortestTextReadsBack) {
    for (const float v : {0.f, -0.f, 1.f, 0.1f, 1.f / 3, 123456.79f, 1e-20f, 3.4028235e38f,
                          std::numeric_limits<float>::denorm_min(), 0.85000002f}) {
        char text[32];
        const auto end = port::fallback::to_chars(text, text + sizeof text, v).ptr;
        float back = 0;
        port::fallback::from_chars(text, end, back);
        EXPECT_EQ(port::bit_cast<std::uint32_t>(back), port::bit_cast<std::uint32_t>(v))
            << std::string(text, end);
    }
}

// The catalog editor writes its decimals with this: the text must be the standard one.
TEST(PortChars, FixedDecimalsAreTheStandardText) {
    for (const double v : {0.0, 0.5, -1.25, 2.675, 1e9, 0.005, -0.004}) {
        char want[64], got[64];
        const auto w = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed, 2);
        const auto g = port::fallback::to_chars_fixed(got, got + sizeof got, v, 2);
        EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << v;
    }
    char small[3];
    EXPECT_EQ(port::fallback::to_chars_fixed(small, small + sizeof small, 12.5, 2).ec,
              std::errc::value_too_large);
}

}  // namespace
