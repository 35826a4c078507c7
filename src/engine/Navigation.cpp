/*
 * Picks focus targets from rectangle geometry alone, comparing centres and returning indices into
 * the caller's span. One function scores the candidates for an arrow and keeps the lowest; the
 * other sorts by height on screen, cuts that into rows and sorts each sideways. Neither keeps
 * state between calls.
 */
#include "engine/Navigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

namespace {

Vec2 centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

std::optional<std::size_t> NextInDirection(std::span<const Rect> rects, std::size_t from,
                                           Direction direction) {
    if (from >= rects.size()) {
        return std::nullopt;
    }
    const Vec2 c0 = centre(rects[from]);
    std::optional<std::size_t> best;
    float bestScore = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == from) {
            continue;
        }
        const Vec2 d = centre(rects[i]) - c0;
        // Measured relative to the arrow, so the test and score below serve all four directions; y
        // grows downwards, hence Up negates it.
        float ahead = 0, aside = 0;
        switch (direction) {
            case Direction::Left:
                ahead = -d.x, aside = d.y;
                break;
            case Direction::Right:
                ahead = d.x, aside = d.y;
                break;
            case Direction::Up:
                ahead = -d.y, aside = d.x;
                break;
            case Direction::Down:
                ahead = d.y, aside = d.x;
                break;
        }
        // Only what lies within 60 degrees either side of the arrow.
        if (ahead <= 0.5f || std::abs(aside) > ahead * 1.8f) {
            continue;
        }
        // 100 ahead and 10 aside scores 120, beating 90 ahead and 20 aside at 130; a tie keeps the
        // lower index.
        const float score = ahead + 2 * std::abs(aside);
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::vector<std::size_t> ReadingOrder(std::span<const Rect> rects) {
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return centre(rects[a]).y < centre(rects[b]).y;
    });
    // Rows gathered from the top, each then read from the left.
    auto rowStart = order.begin();
    while (rowStart != order.end()) {
        const Rect& first = rects[*rowStart];
        // Measured from the row's first rectangle, not the previous one, so a gentle staircase
        // cannot chain into one row. Heights 40 and 20 allow 10. The first is 0 from itself, so
        // non-negative heights guarantee the loop advances.
        auto rowEnd = std::find_if(rowStart, order.end(), [&](std::size_t i) {
            return centre(rects[i]).y - centre(first).y > std::min(first.h, rects[i].h) / 2;
        });
        std::stable_sort(rowStart, rowEnd, [&](std::size_t a, std::size_t b) {
            return centre(rects[a]).x < centre(rects[b]).x;
        });
        rowStart = rowEnd;
    }
    return order;
}

}  // namespace eng
