/*
 * Polls the current chapter and swaps the image and pressed sprites when it changes. Without a
 * database chapter 0 counts; a chapter outside 0 to 3 leaves the sprites as they are.
 */
#include "game/main/ChapterSprites.h"

#include "engine/Object.h"
#include "engine/Widgets.h"
#include "game/common/DataBase.h"

void ChapterSprites::update() {
    const DataBase* db = DataBase::GetInstance();
    const int c = db != nullptr ? db->curChapter : 0;
    if (c == shown_ || c < 0 || c > 3) {
        return;
    }
    shown_ = c;
    if (auto* img = object().get_component<eng::Image>()) {
        img->sprite = normal[static_cast<std::size_t>(c)];
    }
    // A chapter without a pressed sprite keeps the previous one.
    if (auto* b = object().get_component<eng::Button>(); b != nullptr && pressed[c]) {
        b->pressed_sprite = pressed[static_cast<std::size_t>(c)];
    }
}
