/*
 * Parsing is all or nothing per table: Read collects the rows in a local map and moves them into
 * `rows` only after the last line has passed, so a bad line leaves the earlier tables as they
 * were. Lookups then work on `rows` alone and hand out views or pointers into it instead of
 * copies. FormatText is independent of the table and fills placeholders in whatever text it is
 * given.
 */
#include "logic/TextTable.h"

#include <vector>

namespace {

// Empty fields are kept, so n tabs give n + 1 fields and an empty line gives one empty field. The
// pieces are views into `line` and last no longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// "\n" in a table stands for a line break, so that a row stays one line.
std::string Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash before any other character, or at the very end, is copied as it is.
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

}  // namespace

bool TextTable::Read(std::string_view text, std::string_view source, std::string* error) {
    std::unordered_map<std::string, Row> read;
    int lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // A last line without a line break ends at the text's end; `start` then becomes size + 1,
        // which stops the loop.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and "#" lines are skipped, so that the number in an error matches
        // the line in the file.
        ++lineNo;
        // With CRLF line ends the '\r' would otherwise stick to the last language's text and make
        // a blank line look filled.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fields = SplitTabs(line);
        if (fields.size() != languageCount + 1 || fields[0].empty()) {
            if (error != nullptr) {
                *error = std::string(source) + ":" + std::to_string(lineNo) + ": " +
                         std::to_string(fields.size() - 1) + " translations, " +
                         std::to_string(languageCount) + " expected";
            }
            return false;
        }
        Row row;
        for (int i = 0; i < languageCount; ++i) {
            row[i] = Unescape(fields[i + 1]);
        }
        // Within one table too, a later row with the same key replaces the earlier one.
        read[std::string(fields[0])] = std::move(row);
    }
    for (auto& [key, row] : read) {
        rows[key] = std::move(row);
    }
    return true;
}

// The result views either a stored row or the caller's `key`, so `key` must outlive it, and
// reading a table that replaces the row ends its validity.
std::string_view TextTable::Get(std::string_view key, SystemLanguage language) const {
    const auto found = rows.find(std::string(key));
    if (found == rows.end()) {
        return key;
    }
    // The enum's value is the column number, so its order has to follow the table's language
    // columns.
    const int index = static_cast<int>(language);
    if (index < 0 || index >= languageCount || found->second[index].empty()) {
        return found->second[0];
    }
    return found->second[index];
}

bool TextTable::Has(std::string_view key) const {
    return rows.count(std::string(key)) != 0;
}

const TextTable::Row* TextTable::RowOf(std::string_view key) const {
    const auto found = rows.find(std::string(key));
    return found == rows.end() ? nullptr : &found->second;
}

// One digit only, so at most ten values. With the single value "5", "{0} of {3}" gives "5 of {3}":
// a placeholder without a value stays. Inserted values are not scanned for placeholders
// themselves.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '0');
            if (n < values.size()) {
                out.append(*(values.begin() + n));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}
