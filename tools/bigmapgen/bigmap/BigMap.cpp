/*
 * Splits a big-map key into chapter and position.
 */
#include "bigmap/BigMap.h"

namespace bigmap {

int chapter_of(int key) {
    if (key < 10000) {
        return 0;
    }
    // For 10312: 312 / 100 + 1 = 4, and 312 % 100 = 12.
    const int chapter = (key - 10000) / 100 + 1;
    const int index = (key - 10000) % 100;
    if (chapter < 1 || chapter > 4 || index < 1 || index > 12) {
        return 0;
    }
    return chapter;
}

int index_in_chapter(int key) {
    return chapter_of(key) == 0 ? 0 : (key - 10000) % 100;
}

}  // namespace bigmap
