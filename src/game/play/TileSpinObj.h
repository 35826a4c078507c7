// The turning handle shown over a placed block: dragging it around turns the block, and on
// release the block settles on the nearest quarter turn.
#pragma once

#include "engine/Component.h"
#include "engine/Events.h"
#include "logic/TileData.h"

class TileMove;

class TileSpinObj : public eng::Behaviour<TileSpinObj>,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler,
                    public eng::BeginDragHandler,
                    public eng::DragHandler,
                    public eng::EndDragHandler,
                    public eng::RaycastFilter {
  public:
    eng::Ref<eng::Object> myRect;
    float startRotation = 0;
    eng::Ref<eng::Object> targetRect;
    TileData* targetTileData = nullptr;
    eng::Ref<TileMove> tileMove;
    float AlphaThreshold = 0.1f;
    bool moveObjClick = false;

    void GetTargetInfo(eng::Object& _targetRect, TileData& _targetTileData, TileMove& _tileMove);
    float ContAngle(const eng::PointerEvent& e) const;

    void on_pointer_down(eng::PointerEvent& e) override;
    void on_pointer_up(eng::PointerEvent& e) override;
    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent& e) override;
    void on_end_drag(eng::PointerEvent& e) override;
    // The ring lies over its block's ends and its neighbours: a press on a block (on the board
    // or in the tray) is that block's, not the ring's.
    bool raycast_location_valid(eng::Vec2 worldPoint) const override;

  protected:
    void awake() override { myRect = &object(); }
    void start() override;
    void on_enable() override { moveObjClick = false; }
    void update() override;

  private:
    bool dragging_ = false;
};
