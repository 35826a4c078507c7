// The debug log: lines kept in memory (the headless driver's "log" reads them) and echoed to
// stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

void log(std::string_view line);
// Lines logged since the last call.
std::vector<std::string> take_log_lines();
// Stops or restores the echo to stderr (tests and the headless driver keep their output clean).
void set_log_echo(bool echo);

}  // namespace eng
