// The values each stored preference key may hold, and the clamp that keeps a value within them
// wherever one comes in: a progress record read back, or the store read by the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ValueRange {
    int low = 0;
    int high = 0;

    bool Holds(int value) const { return value >= low && value <= high; }
    int Clamp(int value) const { return value < low ? low : value > high ? high : value; }
    bool operator==(const ValueRange&) const = default;
};

// The coin counter shows four digits.
inline constexpr int kMaxCoins = 9999;
// A chapter's list page: pictures are numbered 1..999 within a chapter, twelve to a page. The
// list itself may have fewer pages; its reader clamps to those it has.
inline constexpr int kMaxListPage = (999 - 1) / 12;

// The range of the key's values; none for a key whose values are not bounded (a chapter's
// "_Clr" number, keys the game does not know).
std::optional<ValueRange> StoredRange(std::string_view key);

// The value brought within the key's range; unchanged for a key without one.
int Clamped(std::string_view key, int value);

// "Coin" -5 is outside 0..9999; kept as 0: the line that says what a clamp changed.
std::string ClampedLine(std::string_view key, int value, int kept, ValueRange range);
