/*
 * Writes a tab-separated table of frame passes: the constructor opens the file and writes the
 * column names, each add appends a row, and the destructor closes it with a peak line. A null
 * file_ means logging is off, and the other calls then return at once.
 */
#include "app/FrameLog.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

FrameLog::FrameLog(const std::string& path) {
    if (path.empty()) {
        return;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error_ = "cannot write the frame log " + path + ": " + std::strerror(errno);
        return;
    }
    std::fprintf(file_,
                 "label\tms\tallocations\tdrawn\tevents\ttick\tdraw\tpresent\tcalls\tscreens\n");
}

// The last line gives the process's peak resident memory, in KiB.
FrameLog::~FrameLog() {
    if (file_ == nullptr) {
        return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(file_, "peak\t%ld\n", usage.ru_maxrss);
    std::fclose(file_);
}

void FrameLog::add(const Pass& p) {
    if (file_ == nullptr) {
        return;
    }
    // The ms column is the sum of the four parts: 1, 4, 8 and 3 give 16.000.
    std::fprintf(file_, "%s\t%.3f\t%ld\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%ld\t%.2f\n", label_.c_str(),
                 p.events + p.tick + p.draw + p.present, p.allocations, p.drawn ? 1 : 0, p.events,
                 p.tick, p.draw, p.present, p.calls, p.screens);
}
