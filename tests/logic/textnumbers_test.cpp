// The catalogs' number readings: whole numbers in range, "." as the only decimal point, and
// the quick reading of plain numbers agreeing with the general parser to the bit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "logic/PieceReader.h"
#include "logic/TextNumbers.h"

namespace {

TEST(TextNumbersTest, WholeNumbersAreDecimalAndInRange) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {" -5\t", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// What the general parser makes of a decimal text, under the lenient rule.
float Reference(std::string_view text) {
    std::string_view body = TrimBlanks(text);
    if (body.starts_with('+') && !body.starts_with("+-")) {
        body.remove_prefix(1);
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    const bool whole = ec == std::errc{} && end == body.data() + body.size() && !body.empty();
    return whole && std::isfinite(value) ? value : 0.0f;
}

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// The quick path for plain numbers must give exactly what the general parser gives, at its
// limits (2^24 digits, 10 decimals) and beyond them, and for forms it must leave alone.
TEST(TextNumbersTest, DecimalsMatchTheGeneralParserToTheBit) {
    const char* const cases[] = {
        "0.6",
        "-266.67",
        "16777216",
        "16777217",
        "1677721.7",
        "0.1677721",
        "0.0000000001",
        "0.00000000001",
        "-0",
        "-0.0",
        "123456789.5",
        "5.",
        ".5",
        "1e3",
        "0,6",
        "+.5",
        "+-1",
        " 4.25 ",
        "nan",
        "inf",
        "1e40",
        "3.4028235e38",
        "-",
        "",
        "00000000000000000000000001.5",
        "9.999999999",
        "0.30000001192092896",
    };
    for (const char* text : cases) {
        EXPECT_EQ(Bits(DecimalOrZero(text)), Bits(Reference(text))) << '"' << text << '"';
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> decimals(0, 11);
    std::uniform_real_distribution<double> magnitude(-2e7, 2e7);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(text, sizeof text, "%.*f", decimals(random),
                      magnitude(random) / std::pow(10.0, decimals(random)));
        ASSERT_EQ(Bits(DecimalOrZero(text)), Bits(Reference(text))) << text;
    }
}

// Reading pieces in a row takes the quick path inside the text and the careful one at its end.
TEST(TextNumbersTest, PieceReaderReadsEachPieceLikeTheSingleReadings) {
    const std::vector<std::string> texts = {
        "12|-3.5|x|+4| 7 |0,6||-0.25|2147483648|90", "1", "", "|", "-1.5|",
    };
    for (const std::string& text : texts) {
        const std::vector<std::string_view> pieces = SplitAt(text, '|');
        PieceReader wholes(text), decimals(text);
        for (const std::string_view piece : pieces) {
            EXPECT_EQ(wholes.Whole(), WholeOrZero(piece)) << text << " / " << piece;
            EXPECT_EQ(Bits(decimals.Decimal()), Bits(DecimalOrZero(piece)))
                << text << " / " << piece;
        }
        EXPECT_TRUE(wholes.Done()) << text;
        EXPECT_EQ(wholes.Count(), pieces.size()) << text;
        EXPECT_EQ(wholes.Whole(), 0) << "past the end of " << text;
        EXPECT_EQ(wholes.Count(), pieces.size()) << text;
    }
}

// A German number locale (decimal comma): the installed one, or one compiled for this run
// from glibc's locale sources into a scratch folder (LOCPATH), so the test never skips.
bool UseGermanNumbers() {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        return true;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tessera-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string build =
        "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8")) {
        return false;
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    const bool ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);  // the loaded locale stays mapped
    return ok;
}

// The document's text, not the machine's locale, decides the decimal point.
TEST(TextNumbersTest, DecimalsIgnoreTheLocale) {
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    ASSERT_TRUE(UseGermanNumbers())
        << "no German locale and none could be built: scripts/setup.sh installs locales-all";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const float plain = DecimalOrZero("0.6");
    const float general = DecimalOrZero("6e-1");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FLOAT_EQ(plain, 0.6f);
    EXPECT_FLOAT_EQ(general, 0.6f);
}

}  // namespace
