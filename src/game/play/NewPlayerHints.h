// Help for a new player in the game scene, each shown once: a hand that shows the first drag
// on the first stage, and a tip the first time a turning stage and a stage with movable empty
// cells appear. A tap skips them.
#pragma once

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "logic/PrefKeys.h"

class NewPlayerHints : public eng::Behaviour<NewPlayerHints> {
  public:
    enum class Tip { Turn, Empty };

    eng::Ref<eng::Object> handObj;   // the pointing hand of the first drag
    eng::Ref<eng::Object> goalMark;  // on the board's layers, where the first block belongs
    eng::Ref<eng::Object> tipObj;    // the tip: a dimmed screen with a card
    eng::Ref<eng::Object> tipCard;
    eng::Ref<eng::Text> tipTitle, tipText;
    eng::Ref<eng::Image> tipPicture;
    eng::SpritePtr turnPicture, emptyPicture;

    // What shows now, for dumps and tests: "turn", "empty", "hand" or "".
    std::string Showing() const;
    void CloseTip();
    void HideHand();
    void remap_refs(const eng::CloneMap& map) override;

    static constexpr const char* firstDragKey = PrefKey::FirstDragHint;
    static constexpr const char* turnTipKey = PrefKey::TurnTipShown;
    static constexpr const char* emptyTipKey = PrefKey::EmptyCellTipShown;

  protected:
    void update() override;

  private:
    void Begin(const std::string& stage);
    void ShowNext();
    void ShowTip(Tip tip);
    eng::Routine HandLoop();

    std::string handledStage;
    std::vector<Tip> due;
    bool handDue = false;
    std::uint64_t shownFrame = 0;
    eng::RoutineHandle handRoutine;
};
