// Reads a whole file into a string: the one reader of the game, its tools, tests and benchmarks,
// for files small enough to hold at once (catalogs, preferences, picture sources).
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace eng {

// No limit on what read_whole_file takes.
inline constexpr std::uintmax_t any_size = std::numeric_limits<std::uintmax_t>::max();

// The file's bytes, or none when it cannot be opened or read or holds more than `max_bytes`; then
// `error`, when given, says why in the system's words ("No such file or directory").
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::string* error = nullptr,
                                           std::uintmax_t max_bytes = any_size);

}  // namespace eng
