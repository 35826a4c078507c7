/*
 * Reads numbers, truth values and separated pieces from text without throwing on malformed input.
 * ParseWholeNumber tells a bad number from a real 0, while WholeOrZero, DecimalOrZero and
 * TruthOrFalse fold every failure into 0 or false. The number and truth readers trim blanks at
 * both ends first, but SplitAt keeps them.
 */
#include "logic/TextNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "logic/PieceReader.h"
#include "port/Chars.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A leading "+" is accepted like "-", but not in front of another sign.
std::optional<std::string_view> WithoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        // "+5" becomes "5" and "+-5" is refused. A lone "+" leaves an empty text, which the caller
        // has to check for.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<float> PlainDecimal(std::string_view text) {
    const char* const end = text.data() + text.size();
    float value = 0.0f;
    // The number counts only if reading stopped exactly at the end; with anything left over,
    // DecimalOrZero goes on to its general path.
    if (pieces::ReadPlainDecimal(text.data(), end, value) != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    std::string_view body = TrimBlanks(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::nullopt;
    }
    // One above the largest int, because the digits are gathered without their sign and
    // -2147483648 is valid; the same digits without a minus are refused after the loop. Testing
    // after each digit also keeps value far from overflowing 64 bits, however long the text.
    constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
    std::int64_t value = 0;
    for (const char c : body) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > kLimit) {
            return std::nullopt;
        }
    }
    if (!negative && value == kLimit) {
        return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

int WholeOrZero(std::string_view text) {
    return ParseWholeNumber(text).value_or(0);
}

float DecimalOrZero(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (const std::optional<float> plain = PlainDecimal(trimmed)) {
        return *plain;
    }
    const std::optional<std::string_view> body = WithoutPlus(trimmed);
    if (!body || body->empty()) {
        return 0.0f;
    }
    float value = 0.0f;
    const char* const end = body->data() + body->size();
    const auto [ptr, ec] = port::from_chars(body->data(), end, value);
    // A number followed by other characters, one out of range, an infinity or a NaN all read as 0.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return 0.0f;
    }
    return value;
}

bool TruthOrFalse(std::string_view text) {
    const std::string_view body = TrimBlanks(text);
    constexpr std::string_view kTrue = "true";
    // Equal lengths make kTrue[i] valid in the loop below.
    if (body.size() != kTrue.size()) {
        return false;
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char lower = (body[i] >= 'A' && body[i] <= 'Z') ? char(body[i] - 'A' + 'a') : body[i];
        if (lower != kTrue[i]) {
            return false;
        }
    }
    return true;
}

// Gives one piece more than there are separators: "a||b" split at '|' gives "a", "" and "b", and
// an empty text gives one empty piece. The pieces are views into text, so its characters must
// outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
