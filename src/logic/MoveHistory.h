// The undo history of a stage: the states after each of the player's moves, from the stage's
// start, with a place that undo walks back and redo forward. A new move drops what lay ahead.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tessera {

template <class State>
class MoveHistory {
  public:
    // A new start: nothing to undo or redo.
    void Begin(State start) {
        states_.assign(1, std::move(start));
        at_ = 0;
    }
    // After a move: the state it left. A state equal to the present one is no move.
    bool Record(State after) {
        if (states_.empty()) {
            Begin(std::move(after));
            return false;
        }
        if (states_[at_] == after) {
            return false;
        }
        states_.resize(at_ + 1);
        states_.push_back(std::move(after));
        ++at_;
        return true;
    }
    // Nothing to undo or redo from here on (the stage was cleared).
    void Forget() {
        states_.clear();
        at_ = 0;
    }
    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < states_.size(); }
    // The state to go back to, or none.
    std::optional<State> Undo() {
        if (!CanUndo()) {
            return std::nullopt;
        }
        return states_[--at_];
    }
    std::optional<State> Redo() {
        if (!CanRedo()) {
            return std::nullopt;
        }
        return states_[++at_];
    }
    std::size_t Steps() const { return states_.empty() ? 0 : states_.size() - 1; }
    std::size_t Position() const { return at_; }

  private:
    std::vector<State> states_;
    std::size_t at_ = 0;
};

}  // namespace tessera
