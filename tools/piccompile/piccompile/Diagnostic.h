// One problem found in a picture source, printed as "file:line: message".
#pragma once

#include <string>

namespace pic {

struct Diagnostic {
    std::string path;
    int line = 0;
    std::string message;

    // Problems with a whole file (it cannot be read, say) have no line.
    std::string text() const {
        return line > 0 ? path + ":" + std::to_string(line) + ": " + message
                        : path + ": " + message;
    }
};

}  // namespace pic
