// Board cell sprites, drawn for a cell of 50 UI units at 100 pixels:
//   cell          a board cell, near white so that the board can tint it: free cells take the
//                 chapter's Palette::cell, picture cells stay white
//   clear tile    the cell the finished picture is revealed with, tinted by each pixel's colour
//   filled box    a pre-placed empty cell, shown untinted
//   overlap       the marker over a cell covered twice, and the inner sign that pulses
#pragma once

#include "art/Image.h"
#include "art/Palette.h"

namespace art {

Image RenderCell(Chapter chapter);
Image RenderClearTile();
Image RenderFilledBox(Chapter chapter);
Image RenderOverlapMarker(Chapter chapter);
Image RenderOverlapSign(Chapter chapter);

}  // namespace art
