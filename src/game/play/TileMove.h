// A block on its screen object: its own shape record, its angle, the cells it covers, and the
// touch handlers that pick it up, drag it, land it or send it back to the tray.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Graphic.h"
#include "logic/BoardCells.h"
#include "logic/TileData.h"

class TileMove : public eng::Behaviour<TileMove>,
                 public eng::PointerDownHandler,
                 public eng::PointerClickHandler,
                 public eng::BeginDragHandler,
                 public eng::DragHandler,
                 public eng::EndDragHandler {
  public:
    TileData tileData;
    static inline eng::Ref<eng::Object> itemBeingDragged;
    int blockNum = 0;
    float tileNum = 0;
    float rotateNum = 0;
    eng::Ref<eng::Object> myRect;
    eng::Vec2 startPosition;
    eng::Vec2 nextPosition;
    eng::Vec3 addPosition;
    eng::Ref<eng::CanvasGroup> myGroup;
    std::optional<std::vector<tessera::Cell>> curTilePosSet = std::vector<tessera::Cell>{};
    bool isDragOn = false;
    std::optional<eng::PointerEvent> myEventData;
    float dragLift = 0;  // world units the current drag carries the block above the pointer

    bool IsGameOn() const;
    void InitBlockInfo();
    int RotateNum() const { return static_cast<int>(rotateNum); }
    // Takes over an angle from elsewhere (a slot marker, a solution, a turn): `rotateNum` is
    // always 0, 90, 180 or 270, whatever way round the angle was written.
    void TakeAngle(float degrees);
    // A placed block goes straight back to its tray slot (a right-click or a double-click).
    void SendHome();

    // The keys' drag, through the same steps as a pointer's: lifted from the tray or the board,
    // carried with its pivot over a board point (its landing shadow where it can land), and
    // put down where the shadow is, as a release does.
    void KeyLift();
    void KeyCarry(eng::Vec2 boardPosition);
    void KeyDrop();
    // Home to the tray from the board or from the keys' drag.
    void KeyHome();

    void on_pointer_down(eng::PointerEvent& e) override;
    void on_pointer_click(eng::PointerEvent& e) override;
    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent& e) override;
    void on_end_drag(eng::PointerEvent& e) override;

  protected:
    void awake() override;
    void update() override;

  private:
    // A drag's start: `touch` is where the pointer took the block (world units), none for keys.
    void Lift(std::optional<eng::Vec2> touch, bool mouse);
    eng::Vec2 TouchWorld(const eng::PointerEvent& e) const;
    eng::Vec2 BoardPosition() const;
};
