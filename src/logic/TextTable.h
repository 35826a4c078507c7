// The game's own texts in every language it speaks: one row per key, read from tab-separated
// tables ("key<TAB>en<TAB>fr<TAB>es<TAB>de<TAB>ru<TAB>ko<TAB>ja").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "logic/SystemLanguage.h"

class TextTable {
  public:
    static constexpr int languageCount = 7;
    using Row = std::array<std::string, languageCount>;

    // Adds the rows of one table; a malformed table adds nothing and says why in `error`
    // ("Text/ui.tsv:12: 6 translations, 7 expected"). A key seen before is replaced.
    bool Read(std::string_view text, std::string_view source, std::string* error);

    // The text in that language; English for a language without texts of its own; the key
    // itself when the key is unknown, so a missing row shows instead of vanishing.
    std::string_view Get(std::string_view key, SystemLanguage language) const;
    bool Has(std::string_view key) const;
    // The row as written (empty texts included), or null for an unknown key.
    const Row* RowOf(std::string_view key) const;
    std::size_t size() const { return rows.size(); }

  private:
    std::unordered_map<std::string, Row> rows;
};

// Replaces "{0}", "{1}", ... in a text with the given values.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);
