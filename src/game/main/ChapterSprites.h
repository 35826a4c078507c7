// Gives an image (and its button, when it has one) the sprites of the chapter in front,
// following DataBase.curChapter.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Texture.h"

class ChapterSprites : public eng::Behaviour<ChapterSprites> {
  public:
    std::array<eng::SpritePtr, 4> normal, pressed;

  protected:
    void update() override;

  private:
    int shown_ = -1;
};
