// Undo and redo in a stage: the places of its pieces after every landing, return, turn,
// empty-cell move, hint and easy-mode placement, from the stage's start; the undo button shows
// while there is something to undo.
#pragma once

#include "game/common/Singleton.h"
#include "logic/MoveHistory.h"
#include "logic/StagePlaces.h"

class BlockTray;

class StageHistory : public Singleton<StageHistory> {
  public:
    // The tray whose pieces it records (it lives on the same object).
    eng::Ref<BlockTray> blockTray;
    eng::Ref<eng::Object> undoButton;

    // A new start (a stage loaded, the reset button): nothing to undo.
    void Begin();
    void Record();
    // Nothing to undo from here on: the stage is cleared.
    void Forget();
    // False when there was nothing to undo or redo.
    bool Undo();
    bool Redo();
    const tessera::MoveHistory<tessera::StagePlaces>& Moves() const { return moves_; }

  protected:
    void update() override;

  private:
    tessera::MoveHistory<tessera::StagePlaces> moves_;
};
