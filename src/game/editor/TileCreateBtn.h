// One button of the shape picker: a press makes a block of its shape and colour on the board.
#pragma once

#include "engine/Component.h"

class TileCreateBtn : public eng::Behaviour<TileCreateBtn> {
  public:
    int tileNum = 0;
    int colorNum = 0;

    // Keeps the shape and colour and makes CreateTile the button's only click action.
    void SetBtn(int _num, int _colorNum);
    void CreateTile();
};
