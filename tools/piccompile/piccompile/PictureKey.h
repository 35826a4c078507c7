// What a map key says about its picture: normal picture or big map, chapter, number, size.
#pragma once

#include <optional>

namespace pic {

enum class PictureKind { Normal, BigMap };

struct KeyInfo {
    PictureKind kind = PictureKind::Normal;
    int chapter = 0;  // 1..4
    int number = 0;   // within the chapter, from 1
};

inline constexpr int kChapterCount = 4;
inline constexpr int kNormalPerChapter = 60;
inline constexpr int kPageSize = 12;
inline constexpr int kBigMapBase = 10000;
inline constexpr int kMaxBigMapNumber = 99;
inline constexpr int kZonesPerSide = 5;
inline constexpr int kZoneCount = kZonesPerSide * kZonesPerSide;
inline constexpr int kMinZoneSide = 5;
inline constexpr int kMaxZoneSide = 9;

// Normal keys are chapter * 1000 + number (1..60); big maps 10000 + 100 * (chapter - 1) + number.
inline std::optional<KeyInfo> classify_key(int key) {
    if (key >= 1000 && key < 1000 * (kChapterCount + 1)) {
        const int number = key % 1000;
        if (number >= 1 && number <= kNormalPerChapter) {
            return KeyInfo{PictureKind::Normal, key / 1000, number};
        }
        return std::nullopt;
    }
    const int offset = key - kBigMapBase;
    if (offset >= 0 && offset < 100 * kChapterCount) {
        const int number = offset % 100;
        if (number >= 1 && number <= kMaxBigMapNumber) {
            return KeyInfo{PictureKind::BigMap, offset / 100 + 1, number};
        }
    }
    return std::nullopt;
}

// Pictures grow by one pixel every page of twelve: 5x5 on the first page, 9x9 on the last.
inline int normal_picture_side(int number) {
    return 5 + (number - 1) / kPageSize;
}

// Zones are numbered from 1, left to right, then downwards.
inline int zone_at(int x, int y, int zone_side) {
    return (y / zone_side) * kZonesPerSide + x / zone_side + 1;
}

}  // namespace pic
