/*
 * Turns key presses, read once per frame, into choosing, carrying, landing, turning and sending
 * home a piece. An update first drops a carry that a pointer has ended, then, if play is possible,
 * handles undo and redo, then either steps the choice or acts on the chosen piece, and last gives
 * that piece the focus. The chosen piece, the carrying flag and the cursor cell are shared by
 * these steps: a lift sets the cursor and starts the carry, arrows move it, and landing or sending
 * home ends it.
 */
#include "game/play/StageKeys.h"

#include <algorithm>

#include "engine/World.h"
#include "game/common/Controls.h"
#include "game/common/FocusNav.h"
#include "game/common/SoundManager.h"
#include "game/play/BlockTray.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameManager.h"
#include "game/play/StageClear.h"
#include "game/play/StageHistory.h"
#include "game/play/TileMove.h"
#include "logic/KeyLanding.h"

namespace {

using tessera::Control;

bool Shown(const eng::Ref<eng::Object>& o) {
    return o && o->active_in_hierarchy();
}

// Whether a placed block was put there by easy mode: it stays.
bool Locked(const TileMove& move) {
    // Lifting a block also turns its raycasts off, so the drag flag is needed to tell a block in
    // the air from one that easy mode fixed in place.
    return move.myGroup && !move.myGroup->blocks_raycasts && !move.isDragOn;
}

}  // namespace

bool StageKeys::Playable() const {
    const GameManager* gm = gameManager.get();
    const BlockTray* tray = blockTray.get();
    if (gm == nullptr || tray == nullptr || !tray->readyTileUIObj || Shown(gm->noTouchPanelObj)) {
        return false;
    }
    if (const StageClear* clear = StageClear::GetInstance();
        clear != nullptr && Shown(clear->gameClearPopup)) {
        return false;
    }
    // A press on the tray's middle would reach the tray or a block on it, not a popup.
    const eng::Object& trayLayer = *tray->readyTileUIObj;
    const auto* area = trayLayer.get_component<eng::HitArea>();
    if (area == nullptr || trayLayer.parent() == nullptr) {
        return false;
    }
    const eng::Rect a = area->area;
    // The middle is found in the layer's own space and then taken to world space: an area with x =
    // -300 and w = 600 has its middle at x = 0.
    const eng::Vec2 centre = trayLayer.world_matrix().apply({a.x + a.w / 2, a.y + a.h / 2});
    const eng::Object* hit = world().events().raycast(world().view().world_to_screen(centre));
    return hit != nullptr && hit->is_descendant_of(*trayLayer.parent());
}

// Lists the unlocked blocks first and the empty cells after them, the order in which StepChoice
// walks. It is built anew on each call, so pieces that have left the tray's sets drop out by
// themselves.
std::vector<eng::Object*> StageKeys::Pieces() const {
    std::vector<eng::Object*> pieces;
    const BlockTray* tray = blockTray.get();
    if (tray == nullptr) {
        return pieces;
    }
    for (const ObjRef& ref : tray->gameTileSet) {
        eng::Object* block = ref.get();
        const TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        if (move != nullptr && !Locked(*move)) {
            pieces.push_back(block);
        }
    }
    for (const ObjRef& ref : tray->emptyTileSet) {
        if (eng::Object* cell = ref.get()) {
            pieces.push_back(cell);
        }
    }
    return pieces;
}

// Only the flag is cleared here. A piece in the air is not put down, so update() lands it or sends
// it home before it steps the choice.
void StageKeys::Choose(eng::Object* piece) {
    chosen = piece;
    carrying = false;
}

// Moves the choice one place and returns whether a piece is chosen afterwards. If the current
// choice is not in the list, 1 takes the first piece and -1 the last; an empty list leaves nothing
// chosen.
bool StageKeys::StepChoice(int by) {
    const std::vector<eng::Object*> pieces = Pieces();
    const auto it = std::find(pieces.begin(), pieces.end(), chosen.get());
    if (it == pieces.end()) {
        Choose(pieces.empty() ? nullptr : (by > 0 ? pieces.front() : pieces.back()));
        return static_cast<bool>(chosen);
    }
    // With three pieces, a step of 1 from index 2 gives 3, which is outside the list, and a step
    // of -1 from index 0 gives -1. Signed arithmetic is needed for the second case.
    const long at = (it - pieces.begin()) + by;
    if (at < 0 || at >= static_cast<long>(pieces.size())) {
        // Past the last piece come the screen's buttons.
        Choose(nullptr);
        return false;
    }
    Choose(pieces[static_cast<std::size_t>(at)]);
    return true;
}

void StageKeys::Refuse() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

// Starts the keys' carry and sets `cursor` to the cell the piece hovers over. It does nothing
// while a piece is already carried.
void StageKeys::Lift() {
    GameManager* gm = gameManager.get();
    eng::Object* piece = chosen.get();
    if (gm == nullptr || piece == nullptr || carrying) {
        return;
    }
    const tessera::BoardView board = gm->tileInfoSet.View();
    if (auto* empty = piece->get_component<EmptyTileMove>()) {
        cursor = gm->CellUnder(piece->anchored_position());
        empty->KeyLift();
        carrying = true;
        return;
    }
    TileMove* move = piece->get_component<TileMove>();
    if (move == nullptr) {
        return;
    }
    if (move->IsGameOn()) {
        cursor = gm->CellUnder(piece->anchored_position());
        move->KeyLift();
    } else {
        // From the tray, over the free place nearest the board's middle.
        const tessera::Cell middle{board.cols / 2, board.rows / 2};
        // Integer division picks the middle cell: 7 columns and 5 rows give column 3, row 2. When
        // the shape has no landing at its present angle, the block still hovers over that middle
        // cell.
        cursor = tessera::NearestLanding(board,
                                         {move->tileData.tileWidth, move->tileData.tileHeight,
                                          move->tileData.activeTileSet},
                                         move->RotateNum(), middle)
                     .value_or(middle);
        // The lift must come first: KeyCarry ignores a block that is not being dragged, and its
        // position is meant for the board layer, which the lift makes the block's parent.
        move->KeyLift();
        move->KeyCarry(gm->CellCentre(cursor.col, cursor.row));
    }
    carrying = true;
}

void StageKeys::Arrow(int dCol, int dRow) {
    GameManager* gm = gameManager.get();
    eng::Object* piece = chosen.get();
    if (gm == nullptr || piece == nullptr) {
        return;
    }
    if (!carrying) {
        // This is read before Lift(), which moves the block to the board layer and so makes
        // IsGameOn() true.
        const bool fromTray = piece->get_component<TileMove>() != nullptr &&
                              !piece->get_component<TileMove>()->IsGameOn();
        Lift();
        if (fromTray) {
            return;  // the first arrow brings it over the board
        }
    }
    // The piece is put exactly on the centre of the new cursor cell, because Confirm() later
    // compares the shadow's cell with `cursor`.
    cursor = tessera::StepOnBoard(gm->tileInfoSet.View(), cursor, dCol, dRow);
    const eng::Vec2 at = gm->CellCentre(cursor.col, cursor.row);
    if (auto* empty = piece->get_component<EmptyTileMove>()) {
        empty->KeyCarry(at);
    } else if (auto* move = piece->get_component<TileMove>()) {
        move->KeyCarry(at);
    }
}

// The first press lifts the chosen piece and the next one lands it. When a landing is refused,
// `carrying` stays true, and update() relies on that to see that the piece is still in the air.
void StageKeys::Confirm() {
    BlockTray* tray = blockTray.get();
    eng::Object* piece = chosen.get();
    if (tray == nullptr || piece == nullptr) {
        return;
    }
    if (!carrying) {
        Lift();
        return;
    }
    // It lands where it is or not at all: the shadow a drag leaves behind is a pointer's.
    const GameManager* gm = gameManager.get();
    // A shadow alone is not enough. With the cursor on column 3, row 1 and the shadow still on
    // column 2, row 1, the landing is refused, as the block would otherwise jump to a cell the
    // keys do not point at.
    if (!tray->shadowTileObj || gm == nullptr || !(gm->CellUnder(tray->tileNextPos) == cursor)) {
        Refuse();
        return;
    }
    carrying = false;
    if (auto* empty = piece->get_component<EmptyTileMove>()) {
        empty->KeyDrop();
    } else if (auto* move = piece->get_component<TileMove>()) {
        move->KeyDrop();
        // The turning ring a landing shows is the pointer's; the keys turn with R.
        if (tray->spinObj) {
            tray->spinObj->set_active(false);
        }
    }
}

void StageKeys::SendHome() {
    eng::Object* piece = chosen.get();
    if (piece == nullptr) {
        return;
    }
    if (auto* empty = piece->get_component<EmptyTileMove>()) {
        carrying = false;
        empty->KeyDelete();
        // The choice moves on from the deleted cell. If that cell is no longer in the list,
        // StepChoice starts again at the first piece.
        StepChoice(1);
        return;
    }
    TileMove* move = piece->get_component<TileMove>();
    // A block waiting in the tray is home already, so there is nothing to do but refuse.
    if (move == nullptr || (!carrying && !move->IsGameOn())) {
        Refuse();
        return;
    }
    carrying = false;
    move->KeyHome();
}

// Turns the chosen block by `steps` quarter turns, either in the air or on the board. Turning back
// is passed as 3, since three quarter turns one way end where one the other way does, and so the
// count is never negative.
void StageKeys::Turn(int steps) {
    GameManager* gm = gameManager.get();
    BlockTray* tray = blockTray.get();
    eng::Object* piece = chosen.get();
    TileMove* move = piece != nullptr ? piece->get_component<TileMove>() : nullptr;
    if (gm == nullptr || tray == nullptr || move == nullptr || !tray->useSpin ||
        (!carrying && !move->IsGameOn())) {
        Refuse();
        return;
    }
    if (carrying) {
        // A carried block holds no cells, so only its shape record and angle change here. The old
        // shadow has to go before KeyCarry looks for a landing at the same cursor with the new
        // shape.
        const int angle = tray->TileDataReset(move->tileData, steps, *piece, *move);
        move->TakeAngle(static_cast<float>(angle));
        piece->set_local_rotation(move->rotateNum);
        tray->RemoveShadow();  // drawn again in the turned shape
        move->KeyCarry(gm->CellCentre(cursor.col, cursor.row));
        return;
    }
    // As the ring does: the block lets go of its cells, turns and lands again.
    tray->StartTileMoveFunc(move->curTilePosSet, piece->anchored_position());
    tray->ChangeTileData(move->tileData, steps, *piece, *move);
    if (tray->spinObj) {
        tray->spinObj->set_active(false);
    }
}

void StageKeys::Undo(bool redo) {
    StageHistory* h = history.get();
    // Refused during a carry, before the history is asked, so the places are not changed under a
    // piece in the air.
    if (h == nullptr || carrying || !(redo ? h->Redo() : h->Undo())) {
        Refuse();
    }
}

void StageKeys::update() {
    FocusNav* nav = FocusNav::GetInstance();
    const eng::EventSystem& ev = world().events();
    if (chosen) {
        // A pointer that took the piece over ends the keys' drag.
        const auto* move = chosen->get_component<TileMove>();
        const auto* empty = chosen->get_component<EmptyTileMove>();
        // The piece's own drag flag decides and `carrying` only follows it. Left true, it would
        // make the arrows call KeyCarry on a block that ignores it, and Confirm() would try to
        // land a block nobody holds.
        if (carrying &&
            ((move != nullptr && !move->isDragOn) || (empty != nullptr && !empty->lifted))) {
            carrying = false;
        }
    }
    if (nav == nullptr || !Playable() || ev.primary_held()) {
        // Once something covers the tray, the focus is moved off the piece to a button. `chosen`
        // itself is kept, so the same piece is still chosen when play goes on.
        if (nav != nullptr && chosen && nav->focused.get() == chosen.get() && !Playable()) {
            nav->FocusButton(false);
        }
        return;
    }
    const auto pressed = [&ev](Control c) { return tessera::Pressed(ev, c); };
    if (pressed(Control::Undo)) {
        Undo(false);
    }
    if (pressed(Control::Redo)) {
        Undo(true);
    }
    const bool next = pressed(Control::Next), previous = pressed(Control::Previous);
    bool took = false;
    if (next || previous) {
        const int by = next ? 1 : -1;
        if (chosen) {
            if (carrying) {
                // Stepping away first tries to land the carried piece where it is. If that is
                // refused, the flag is still set and the piece goes home, so no piece is left
                // hanging in the air.
                Confirm();
                if (carrying) {
                    SendHome();
                }
            }
            // Past either end the focus goes to the buttons. If no button takes it, the choice is
            // empty by now, so the second StepChoice wraps round: Next goes from the last piece to
            // the first.
            if (!StepChoice(by) && !nav->FocusButton(by < 0)) {
                StepChoice(by);
            }
            took = true;
        } else {
            const std::vector<eng::Object*> buttons = nav->Reachable();
            // With three buttons, Next enters the pieces only from the third and Previous only
            // from the first. On the others `took` stays false and the press is left to the button
            // navigation.
            const bool atEnd = !nav->OnButton() || buttons.empty() ||
                               nav->focused.get() == (by > 0 ? buttons.back() : buttons.front());
            if (atEnd) {
                StepChoice(by);
                took = true;
            }
        }
    } else if (!chosen && !nav->focused &&
               (pressed(Control::Left) || pressed(Control::Right) || pressed(Control::Up) ||
                pressed(Control::Down) || pressed(Control::Confirm))) {
        // The first key in a stage chooses the first block.
        StepChoice(1);
        took = true;
    } else if (chosen) {
        if (pressed(Control::Left)) {
            Arrow(-1, 0);
        }
        if (pressed(Control::Right)) {
            Arrow(1, 0);
        }
        if (pressed(Control::Up)) {
            Arrow(0, 1);
        }
        if (pressed(Control::Down)) {
            Arrow(0, -1);
        }
        if (pressed(Control::TurnClockwise)) {
            Turn(1);
        }
        if (pressed(Control::TurnBack)) {
            Turn(3);
        }
        if (pressed(Control::Confirm)) {
            Confirm();
        }
        if (pressed(Control::SendHome)) {
            SendHome();
        }
    }
    if (chosen) {
        nav->focused = chosen;
        took = true;
    }
    // This is also true when the choice has just moved on to a button, not only while a piece is
    // chosen.
    if (took) {
        nav->TakeKeys();
    }
}
