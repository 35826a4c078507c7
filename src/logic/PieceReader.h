// Reads the "|"-separated pieces of a catalog text one after another, as text or as lenient
// numbers, in a single pass. Kept inline: the stage catalog holds a hundred thousand pieces and
// is read again before every stage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logic/TextNumbers.h"
#include "port/BitCast.h"

namespace pieces {

// The value of a decimal digit, or a value above 9 for any other character.
inline unsigned DigitValue(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

inline constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                         1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// Reads the catalogs' usual numbers ("-266.67", "0.6", "90") from `p` without the general
// parser, and with the same result: when the digits without the point are at most 2^24 and
// there are at most 10 decimals, both the digits and the power of ten are exact floats, so
// their quotient is the correctly rounded value. Returns where the number ends, or null when
// the text does not start with such a number.
inline const char* ReadPlainDecimal(const char* p, const char* end, float& value) {
    constexpr std::int64_t kExactDigits = std::int64_t{1} << 24;
    constexpr std::ptrdiff_t kMaxDecimals = 10;
    if (p == end) {
        return nullptr;
    }
    // Signs are as likely as not, so neither the sign nor the negation is a branch.
    const bool negative = *p == '-';
    p += static_cast<int>(negative) | static_cast<int>(*p == '+');
    std::int64_t digits = 0;
    const char* const wholeStart = p;
    for (unsigned d; p != end && (d = DigitValue(*p)) <= 9 && digits <= kExactDigits; ++p) {
        digits = digits * 10 + d;
    }
    if (p == wholeStart) {
        return nullptr;
    }
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == '.') {
        const char* const decimalStart = ++p;
        for (unsigned d; p != end && (d = DigitValue(*p)) <= 9 && digits <= kExactDigits; ++p) {
            digits = digits * 10 + d;
        }
        decimals = p - decimalStart;
        if (decimals == 0 || decimals > kMaxDecimals) {
            return nullptr;
        }
    }
    if (digits > kExactDigits) {
        return nullptr;
    }
    const float magnitude = static_cast<float>(digits) / kPowersOfTen[decimals];
    value = port::bit_cast<float>(port::bit_cast<std::uint32_t>(magnitude) ^
                                  (static_cast<std::uint32_t>(negative) << 31));
    return p;
}

// Reads a sign and up to 9 digits, which cannot overflow; null when there is no digit.
inline const char* ReadShortWhole(const char* p, const char* end, int& value) {
    constexpr std::ptrdiff_t kSafeDigits = 9;
    if (p == end) {
        return nullptr;
    }
    const bool negative = *p == '-';
    p += static_cast<int>(negative) | static_cast<int>(*p == '+');
    const char* const start = p;
    std::int64_t magnitude = 0;
    for (unsigned d; p != end && p - start < kSafeDigits && (d = DigitValue(*p)) <= 9; ++p) {
        magnitude = magnitude * 10 + d;
    }
    if (p == start) {
        return nullptr;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return p;
}

}  // namespace pieces

class PieceReader {
  public:
    explicit PieceReader(std::string_view text)
        : pos_(text.data()), end_(text.data() + text.size()) {}

    bool Done() const { return done_; }
    // Pieces read so far.
    std::size_t Count() const { return count_; }

    // Each reads the next piece; past the last one they give "" and 0 and count nothing.
    std::string_view Text() {
        if (done_) {
            return {};
        }
        const char* at = pos_;
        // Pieces are a few characters long, so a plain loop beats a library search here.
        while (at != end_ && *at != '|') {
            ++at;
        }
        const std::string_view piece(pos_, static_cast<std::size_t>(at - pos_));
        Finish(at);
        return piece;
    }

    // The plain forms are read straight from the text; anything else ("+5", " 7", "1e3",
    // junk) goes through the general readings, which give the same value for the plain forms.
    int Whole() {
        if (done_) {
            return 0;
        }
        int value = 0;
        const char* const after = pieces::ReadShortWhole(pos_, end_, value);
        if (after != nullptr && (after == end_ || *after == '|')) {
            Finish(after);
            return value;
        }
        return WholeOrZero(Text());
    }

    float Decimal() {
        if (done_) {
            return 0.0f;
        }
        float value = 0.0f;
        const char* const after = pieces::ReadPlainDecimal(pos_, end_, value);
        if (after != nullptr && (after == end_ || *after == '|')) {
            Finish(after);
            return value;
        }
        return DecimalOrZero(Text());
    }

  private:
    // Ends the piece that ends at `at`, a "|" or the end of the text.
    void Finish(const char* at) {
        ++count_;
        if (at == end_) {
            done_ = true;
            pos_ = end_;
        } else {
            pos_ = at + 1;
        }
    }

    const char* pos_;
    const char* end_;
    std::size_t count_ = 0;
    bool done_ = false;
};
