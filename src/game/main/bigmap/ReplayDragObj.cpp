/*
 * Turns pointer events into calls on the popup, storing the press point at drag begin for
 * comparison with the release point at drag end.
 */
#include "game/main/bigmap/ReplayDragObj.h"

#include "engine/World.h"
#include "game/main/bigmap/ReplayPopup.h"

void ReplayDragObj::on_pointer_click(eng::PointerEvent&) {
    if (replayPopup) {
        replayPopup->ShowClearEventReplay();
    }
}

void ReplayDragObj::on_begin_drag(eng::PointerEvent& e) {
    startPos = world().view().screen_to_world(e.press_position).x;
}

void ReplayDragObj::on_end_drag(eng::PointerEvent& e) {
    if (!replayPopup) {
        return;
    }
    const float x = world().view().screen_to_world(e.position).x;
    // From 1.0 to 0.6 is 0.4 leftward, so next.
    if (startPos - x > kSwipeWorld) {
        replayPopup->DragImageSetting(true);
    } else if (x - startPos > kSwipeWorld) {
        replayPopup->DragImageSetting(false);
    }
}
