// A pre-placed empty cell: it takes its board cell out of play, and can be dragged to another
// picture cell or, dragged high enough, deleted.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
#include "logic/BoardCells.h"
#include "logic/TileData.h"

class EmptyTileMove : public eng::Behaviour<EmptyTileMove>,
                      public eng::BeginDragHandler,
                      public eng::DragHandler,
                      public eng::EndDragHandler {
  public:
    TileData tileData;
    static inline eng::Ref<eng::Object> itemBeingDragged;
    eng::Ref<eng::Object> myRect;
    eng::Vec2 nextPosition;
    eng::Vec3 addPosition;
    std::optional<std::vector<tessera::Cell>> curTilePosSet = std::vector<tessera::Cell>{};

    // The keys' drag: lifted off its cell, carried over a board point with its landing shadow,
    // put down where the shadow is; or deleted, as a drag high enough does.
    void KeyLift();
    void KeyCarry(eng::Vec2 boardPosition);
    void KeyDrop();
    void KeyDelete();
    bool lifted = false;  // lifted by a drag or the keys and not yet put down

    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent& e) override;
    void on_end_drag(eng::PointerEvent& e) override;

  protected:
    void awake() override { myRect = &object(); }
};
