// The storage tray: picks the block nearest a press, passes the drag to it, and takes blocks
// back to their slots.
#pragma once

#include "engine/Component.h"
#include "engine/Events.h"

class TileMove;

class TileReadyBox : public eng::Behaviour<TileReadyBox>,
                     public eng::PointerDownHandler,
                     public eng::BeginDragHandler,
                     public eng::DragHandler,
                     public eng::EndDragHandler,
                     public eng::DropHandler {
  public:
    eng::Ref<eng::Object> blockObj, shadowObj, shadowRect;
    eng::Ref<eng::Object> getBlockLinePos;  // the tray line
    eng::Ref<TileMove> _tileMove;

    void OnDrop(eng::PointerEvent& eventData);
    void OnDropTouch(eng::Object* dropObjRect);
    void InputSelectedTile(eng::Object& objRect);
    // Whether a block released with the pointer at this world point goes back to the tray. The
    // block is judged where it is carried: a finger carries a block from the tray above itself.
    bool GoesBack(const eng::Object& block, eng::Vec2 pointerWorld) const;

    void on_pointer_down(eng::PointerEvent& e) override;
    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent& e) override;
    void on_end_drag(eng::PointerEvent&) override {}
    void on_drop(eng::PointerEvent& e) override { OnDrop(e); }
    void remap_refs(const eng::CloneMap& map) override { map.remap(getBlockLinePos); }
};
