// The pieces of the frame drawn around a picture on the board, one set per chapter, drawn for
// a cell of 50 UI units at 100 pixels. Each is shown unturned here; the board turns them.
//   line strips   a cell wide, centred on the edge between an outside cell (above) and a
//                 picture cell (below); only the upper half is drawn
//   side shadow   the same, a soft shadow falling upwards from the edge
//   emptyBox      an outside cell with picture cells on all four sides
//   basketBox     picture cells left, above and below; open to the right
//   stairBox      picture cells below and to the left (an inner corner)
//   floorBox      a picture cell below only, with its shadow
//   diagonalBox   1.4 cells square, centred on a cell whose picture lies down and to the left
//                 along a 45-degree run; the edge runs from the cell's top-left corner to its
//                 bottom-right corner
//   cornerBox     centred on the outer corner of the picture, the picture to its lower right
#pragma once

#include "art/Image.h"
#include "art/Palette.h"

namespace art {

// Pixels per cell of every board sprite, and so two pixels per UI unit.
constexpr int kCellPixels = 100;
constexpr float kPixelsPerUnit = 2;

// How many line strip variants a chapter has; the board draws the first.
constexpr int kLineVariants = 9;

Image RenderLineStrip(Chapter chapter, int variant);
Image RenderSideShadow(Chapter chapter);
Image RenderEmptyBox(Chapter chapter);
Image RenderBasketBox(Chapter chapter);
Image RenderStairBox(Chapter chapter);
Image RenderFloorBox(Chapter chapter);
Image RenderDiagonalBox(Chapter chapter);
Image RenderCornerBox(Chapter chapter);

}  // namespace art
