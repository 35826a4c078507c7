// The signed distance of a polyomino drawn as one rounded piece: inset from its cells by a
// margin, outer corners rounded, inner corners filleted. Every point within half a cell of a
// cell corner depends only on the four cells around that corner, so the field is sampled per
// corner from those four, at the same cost for any shape. Image coordinates (y down).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/BlockShape.h"
#include "art/Geometry.h"

namespace art {

struct PieceGeometry {
    float cell = 64;    // pixels per cell
    float margin = 4;   // inset of the outline from the cell edges
    float radius = 12;  // outer corners; margin + radius must not exceed cell / 2
    float fillet = 6;   // inner corners, at least the margin
};

// What a sample reads far inside or outside the piece, beyond every edge effect.
constexpr float kFarDistance = 1e4f;

struct PieceSample {
    float distance = 0;  // negative inside
    Vec normal;          // outward, unit length near the outline, zero far from it
    // Signed distance to the nearby seam between two cells of the piece: across a boundary
    // between rows (positive below it) and between columns (positive right of it); a large
    // value when there is none.
    float rowSeam = 1e4f;
    float columnSeam = 1e4f;
};

// Which of the four cells around a cell corner belong to the piece, as bits.
struct CornerCells {
    static constexpr int kUpLeft = 1;
    static constexpr int kUpRight = 2;
    static constexpr int kDownLeft = 4;
    static constexpr int kDownRight = 8;
};

// The field within half a cell of a cell corner with the given cells around it, at (lx, ly)
// from the corner; also fair a few pixels beyond that square.
PieceSample SampleCorner(const PieceGeometry& g, int cells, float lx, float ly);

// A shape's cells on the image's grid, with a border of empty cells.
class PolyominoField {
  public:
    // `shape` must pass CheckShape.
    explicit PolyominoField(const BlockShape& shape);

    // The cells around corner (i, j) of the grid: column i, image row j, counted from the
    // image's top-left corner.
    int CellsAround(int i, int j) const;

    // A cell by image column and image row (row 0 at the top); false outside the grid.
    bool Filled(int col, int imageRow) const;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

  private:
    int columns_;
    int rows_;
    std::vector<unsigned char> filled_;  // (columns + 2) × (rows + 2), one cell of border
};

namespace corner {

inline float Convex(const PieceGeometry& g, float lx, float ly, float sx, float sy, Vec& normal) {
    // The corner of a lone cell lying towards (sx, sy) from the corner point.
    const float inset = g.margin + g.radius;
    const float qx = inset - sx * lx;
    const float qy = inset - sy * ly;
    if (qx > 0 && qy > 0) {
        const float len = std::sqrt(qx * qx + qy * qy);
        normal = {-sx * qx / len, -sy * qy / len};
        return len - g.radius;
    }
    normal = qx > qy ? Vec{-sx, 0} : Vec{0, -sy};
    return std::max(qx, qy) - g.radius;
}

inline float Inner(const PieceGeometry& g, float lx, float ly, float sx, float sy, Vec& normal) {
    // Three cells filled around the corner point, the empty one towards (sx, sy); the empty
    // cell, grown by the margin with its corner rounded to the fillet, is cut away.
    const float k = g.fillet - g.margin;
    const float a = -sx * lx + k;
    const float b = -sy * ly + k;
    if (a > 0 && b > 0) {
        const float len = std::sqrt(a * a + b * b);
        normal = {sx * a / len, sy * b / len};
        return g.fillet - len;
    }
    normal = a > b ? Vec{sx, 0} : Vec{0, sy};
    return g.fillet - std::max(a, b);
}

}  // namespace corner

[[gnu::always_inline]] inline PieceSample SampleCorner(const PieceGeometry& g, int cells, float lx,
                                                       float ly) {
    using W = CornerCells;
    using corner::Convex;
    using corner::Inner;
    const float m = g.margin;
    PieceSample s;
    switch (cells) {
        case 0:
            s.distance = kFarDistance;
            return s;
        case W::kUpLeft:
            s.distance = Convex(g, lx, ly, -1, -1, s.normal);
            break;
        case W::kUpRight:
            s.distance = Convex(g, lx, ly, 1, -1, s.normal);
            break;
        case W::kDownLeft:
            s.distance = Convex(g, lx, ly, -1, 1, s.normal);
            break;
        case W::kDownRight:
            s.distance = Convex(g, lx, ly, 1, 1, s.normal);
            break;
        case W::kUpLeft | W::kUpRight:
            s.distance = m + ly;
            s.normal = {0, 1};
            break;
        case W::kDownLeft | W::kDownRight:
            s.distance = m - ly;
            s.normal = {0, -1};
            break;
        case W::kUpLeft | W::kDownLeft:
            s.distance = m + lx;
            s.normal = {1, 0};
            break;
        case W::kUpRight | W::kDownRight:
            s.distance = m - lx;
            s.normal = {-1, 0};
            break;
        case W::kUpLeft | W::kDownRight: {
            Vec n1, n2;
            const float d1 = Convex(g, lx, ly, -1, -1, n1);
            const float d2 = Convex(g, lx, ly, 1, 1, n2);
            s.distance = std::min(d1, d2);
            s.normal = d1 < d2 ? n1 : n2;
            break;
        }
        case W::kUpRight | W::kDownLeft: {
            Vec n1, n2;
            const float d1 = Convex(g, lx, ly, 1, -1, n1);
            const float d2 = Convex(g, lx, ly, -1, 1, n2);
            s.distance = std::min(d1, d2);
            s.normal = d1 < d2 ? n1 : n2;
            break;
        }
        case W::kUpRight | W::kDownLeft | W::kDownRight:
            s.distance = Inner(g, lx, ly, -1, -1, s.normal);
            break;
        case W::kUpLeft | W::kDownLeft | W::kDownRight:
            s.distance = Inner(g, lx, ly, 1, -1, s.normal);
            break;
        case W::kUpLeft | W::kUpRight | W::kDownRight:
            s.distance = Inner(g, lx, ly, -1, 1, s.normal);
            break;
        case W::kUpLeft | W::kUpRight | W::kDownLeft:
            s.distance = Inner(g, lx, ly, 1, 1, s.normal);
            break;
        default:
            s.distance = -kFarDistance;
            break;
    }
    // Seams run along the cell boundaries through this corner between two filled cells.
    const int rowPair = lx >= 0 ? (W::kUpRight | W::kDownRight) : (W::kUpLeft | W::kDownLeft);
    if ((cells & rowPair) == rowPair) {
        s.rowSeam = ly;
    }
    const int columnPair = ly >= 0 ? (W::kDownLeft | W::kDownRight) : (W::kUpLeft | W::kUpRight);
    if ((cells & columnPair) == columnPair) {
        s.columnSeam = lx;
    }
    return s;
}

}  // namespace art
