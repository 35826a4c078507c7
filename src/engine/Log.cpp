#include "engine/Log.h"

#include <cstdio>
#include <deque>

namespace eng {

namespace {
// The log is the engine's one piece of process-wide state: any layer may write to it.
struct LogState {
    std::deque<std::string> lines;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
constexpr std::size_t max_lines = 1000;
}  // namespace

void log(std::string_view line) {
    auto& s = state();
    s.lines.emplace_back(line);
    if (s.lines.size() > max_lines) {
        s.lines.pop_front();
    }
    if (s.echo) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

std::vector<std::string> take_log_lines() {
    auto& s = state();
    std::vector<std::string> out(s.lines.begin(), s.lines.end());
    s.lines.clear();
    return out;
}

void set_log_echo(bool echo) {
    state().echo = echo;
}

}  // namespace eng
