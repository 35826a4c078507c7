// Gives an image the sprite of the chapter in front, following DataBase.curChapter.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Texture.h"

class ChapterSprites : public eng::Behaviour<ChapterSprites> {
  public:
    std::array<eng::SpritePtr, 4> normal;

  protected:
    void update() override;

  private:
    int shown_ = -1;
};
