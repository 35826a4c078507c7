// The touch area over the replay popup's preview: a tap replays the full event, a swipe of more
// than 0.3 world units steps to the next (left) or previous (right) big map.
#pragma once

#include "engine/Component.h"
#include "engine/Events.h"

class ReplayPopup;

class ReplayDragObj : public eng::Behaviour<ReplayDragObj>,
                      public eng::PointerClickHandler,
                      public eng::BeginDragHandler,
                      public eng::DragHandler,
                      public eng::EndDragHandler {
  public:
    static constexpr float kSwipeWorld = 0.3f;

    eng::Ref<ReplayPopup> replayPopup;
    float startPos = 0;

    void on_pointer_click(eng::PointerEvent& e) override;
    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent&) override {}
    void on_end_drag(eng::PointerEvent& e) override;

    void remap_refs(const eng::CloneMap& map) override { map.remap(replayPopup); }
};
