// The desktop's file dialog through zenity, when it is installed: started as its own process,
// read without blocking so that the game's frames go on while the dialog is open.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "engine/FileChooser.h"

class ZenityChooser : public eng::FileChooser {
  public:
    ZenityChooser() = default;
    ZenityChooser(const ZenityChooser&) = delete;
    ZenityChooser& operator=(const ZenityChooser&) = delete;
    ~ZenityChooser() override;

    bool open(const std::string& title) override;
    std::optional<std::string> poll() override;

  private:
    pid_t child_ = -1;
    int pipe_ = -1;
    std::string output_;

    void Finish();
};
