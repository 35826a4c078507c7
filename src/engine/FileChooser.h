// A desktop's own dialog for choosing a file, run beside the game without blocking its frames:
// opened once, then asked each frame whether the player has chosen.
#pragma once

#include <optional>
#include <string>

namespace eng {

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // Shows the dialog; false when the desktop has none to offer.
    virtual bool open(const std::string& title) = 0;
    // The chosen file once the dialog has closed ("" when it was cancelled); none while open.
    virtual std::optional<std::string> poll() = 0;
};

}  // namespace eng
