/*
 * Packs boxes into centred rows by trying scales from large to small and keeping the first that
 * fits. ShelfRows breaks the boxes into rows for one scale, and LayoutTray turns the successful
 * rows into pivot positions. Box sizes are scaled but the gap is not, so rows can break
 * differently at each scale.
 */
#include "solver/TrayLayout.h"

#include <algorithm>
#include <cmath>

namespace tessera::stagegen {

namespace {

struct Row {
    std::size_t first = 0;
    std::size_t count = 0;
    float width = 0;
    float height = 0;
};

// Rows of the boxes at one scale, or none when they do not fit.
std::optional<std::vector<Row>> ShelfRows(std::span<const TrayBox> boxes, const TrayRect& rect,
                                          float gap, float scale) {
    const float maxWidth = rect.right - rect.left;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const float w = (boxes[i].right - boxes[i].left) * scale;
        const float h = (boxes[i].top - boxes[i].bottom) * scale;
        if (w > maxWidth) {
            return std::nullopt;
        }
        if (rows.empty() || rows.back().width + gap + w > maxWidth) {
            // Starting at -gap cancels the gap added with the first box: with gap 16, widths 100
            // and 200 give 100, then 316.
            rows.push_back({i, 0, -gap, 0});
        }
        Row& row = rows.back();
        ++row.count;
        row.width += gap + w;
        row.height = std::max(row.height, h);
    }
    float total = -gap;
    for (const Row& row : rows) {
        total += gap + row.height;
    }
    if (total > rect.top - rect.bottom) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace

// The pivot is the centre of the anchor cell, hence the halves. Two columns of 100 units with
// anchor column 0 reach from -50 to 150.
TrayBox BlockFootprint(const ShapeData& catalogShape, int rotateNum, float tileSize) {
    const ShapeData turned = TurnClockwise(catalogShape, StartingTurnSteps(rotateNum));
    const Cell off = AnchorOffsets(turned.tileWidth, turned.tileHeight, rotateNum);
    return {-(off.col + 0.5f) * tileSize, (turned.tileWidth - off.col - 0.5f) * tileSize,
            -(off.row + 0.5f) * tileSize, (turned.tileHeight - off.row - 0.5f) * tileSize};
}

TrayBox PlacedBox(const TrayBox& box, UiPoint pivot, float scale) {
    return {pivot.x + box.left * scale, pivot.x + box.right * scale, pivot.y + box.bottom * scale,
            pivot.y + box.top * scale};
}

std::optional<TrayPlacement> LayoutTray(std::span<const TrayBox> boxes, const TrayRect& rect,
                                        float gap, float maxScale) {
    // Counts whole hundredths so that rounding errors do not build up; the 1e-3 saves a product
    // that falls just short of a whole number. A maxScale below 0.05 gives no layout.
    for (int hundredths = static_cast<int>(std::floor(maxScale * 100 + 1e-3f)); hundredths >= 5;
         --hundredths) {
        const float scale = hundredths / 100.0f;
        const auto rows = ShelfRows(boxes, rect, gap, scale);
        if (!rows) {
            continue;
        }
        float total = -gap;
        for (const Row& row : *rows) {
            total += gap + row.height;
        }
        TrayPlacement placement{scale, std::vector<UiPoint>(boxes.size())};
        // Y grows upwards, so the first row is the top one and rowTop moves down.
        float rowTop = (rect.top + rect.bottom) / 2 + total / 2;
        for (const Row& row : *rows) {
            float x = (rect.left + rect.right) / 2 - row.width / 2;
            const float middle = rowTop - row.height / 2;
            for (std::size_t i = row.first; i < row.first + row.count; ++i) {
                const TrayBox& b = boxes[i];
                const float boxMiddle = (b.top + b.bottom) / 2 * scale;
                // Puts the box's left edge at x and its middle on the row's middle line. A box
                // from -50 to 150 at scale 0.5 and x = 0 gets pivot 25 and covers 0 to 100.
                placement.pivots[i] = {x - b.left * scale, middle - boxMiddle};
                x += (b.right - b.left) * scale + gap;
            }
            rowTop -= row.height + gap;
        }
        return placement;
    }
    return std::nullopt;
}

}  // namespace tessera::stagegen
