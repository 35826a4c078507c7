// Number and truth-value parsing for the catalogs: "." is the decimal point whatever the
// locale, and blanks around a value are allowed.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// A whole decimal number in the signed 32-bit range, with an optional sign; none otherwise.
std::optional<int> ParseWholeNumber(std::string_view text);

// The lenient readings: anything unparsable reads as 0 (false for a truth value).
int WholeOrZero(std::string_view text);
float DecimalOrZero(std::string_view text);
bool TruthOrFalse(std::string_view text);  // "true" in any letter case

// Splits at every `separator`; an empty text gives one empty piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

std::string_view TrimBlanks(std::string_view text);
