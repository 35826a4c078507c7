// The keyboard and the game controller in a stage. Tab (the shoulders) chooses a block or an
// empty cell, past the last one the screen's buttons; the arrows (the D-pad) carry the chosen
// piece cell by cell with its landing shadow; Enter or Space (A) lands it, Backspace or Delete
// (B) sends it home, R and Shift+R (X, Y) turn it; Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and
// redo. Every move goes through the functions a drag uses.
#pragma once

#include <vector>

#include "game/common/Singleton.h"
#include "logic/BoardCells.h"

class BlockTray;
class GameManager;
class StageHistory;

class StageKeys : public Singleton<StageKeys> {
  public:
    using ObjRef = eng::Ref<eng::Object>;

    // The board, its tray and its undo history (they live on the same object).
    eng::Ref<GameManager> gameManager;
    eng::Ref<BlockTray> blockTray;
    eng::Ref<StageHistory> history;

    // The piece the keys work on, and whether they carry it now (over `cursor`).
    ObjRef chosen;
    bool carrying = false;
    tessera::Cell cursor;

    // Whether a piece is chosen: then B sends it home instead of going back.
    bool HasChoice() const { return static_cast<bool>(chosen); }
    // Whether the keys can play now: no popup, blocker or clear lies over the tray.
    bool Playable() const;

  protected:
    void update() override;

  private:
    std::vector<eng::Object*> Pieces() const;
    bool StepChoice(int by);
    void Choose(eng::Object* piece);
    void Arrow(int dCol, int dRow);
    void Lift();
    void Confirm();
    void SendHome();
    void Turn(int steps);
    void Undo(bool redo);
    void Refuse();
};
