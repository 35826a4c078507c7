// Where the blocks of a stage wait in the tray: rows of blocks, apart and inside the tray
// rectangle, at the largest scale that fits.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "logic/BoardGeometry.h"
#include "logic/Shape.h"

namespace tessera::stagegen {

// A rectangle in the tray layer, UI units around the tray's centre.
struct TrayRect {
    float left = -500;
    float right = 500;
    float bottom = -230;
    float top = 230;
};

// A block's drawn extent around its pivot at scale 1, UI units (left and bottom negative).
struct TrayBox {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

struct TrayPlacement {
    float storageSize = 0;
    std::vector<UiPoint> pivots;  // one per box, in the tray layer
};

// The extent of a catalog shape shown at `rotateNum` degrees, cells of `tileSize` units.
TrayBox BlockFootprint(const ShapeData& catalogShape, int rotateNum, float tileSize);

// The box scaled by `scale` with its pivot at `pivot`.
TrayBox PlacedBox(const TrayBox& box, UiPoint pivot, float scale);

// Lays the boxes out in rows, in order, `gap` units apart; the scale is the largest multiple of
// 0.01 up to `maxScale` that fits. None when even the smallest scale does not fit.
std::optional<TrayPlacement> LayoutTray(std::span<const TrayBox> boxes, const TrayRect& rect,
                                        float gap, float maxScale = 0.85f);

}  // namespace tessera::stagegen
