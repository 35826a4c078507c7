// Plays stages by the keys' or a controller's inputs alone, as a player without a pointer
// does: each block chosen with Tab (a shoulder), lifted and landed with Enter (A), turned with
// R (X) and carried with the arrows (the D-pad). Shared by the keys' and the controller's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameHarness.h"
#include "logic/BoardGeometry.h"
#include "support/StagePlayer.h"

namespace tessera::testing {

using Json = eng::Driver::Json;
using stagecheck::StageRef;

inline const std::string kCatalog = std::string(TESSERA_TEST_DATA) + "/catalog";

inline const stagecheck::StageContent& TestContent() {
    static const stagecheck::StageContent content = [] {
        std::string error;
        auto loaded = stagecheck::LoadStageContent(kCatalog, error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : stagecheck::StageContent{};
    }();
    return content;
}

// The same moves by the keyboard or by a controller; `send` runs one of them (the driver's
// command by default).
struct Inputs {
    const char* name;
    std::string next, confirm, left, right, up, down, turn, home;
};
inline const Inputs kKeyboard{"keyboard", "key tab",  "key enter", "key left",     "key right",
                              "key up",   "key down", "key r",     "key backspace"};
inline const Inputs kController{
    "controller", "button rightshoulder", "button a", "button left", "button right",
    "button up",  "button down",          "button x", "button b"};

class KeyPlay {
  public:
    using Send = std::function<void(const std::string& input)>;
    KeyPlay(GameHarness& h, const Inputs& in, Send send = {})
        : h_(h),
          in_(in),
          send_(send ? std::move(send) : [&h](const std::string& c) { h.run(c); }) {}

    Json Keys() { return h_.dump("game").at("keys"); }
    void Press(const std::string& input) { send_(input); }

    // Tab (or the shoulder) until the focus is on block `blockNum`.
    void ChooseBlock(int blockNum) {
        for (int i = 0; i < 40; ++i) {
            const Json focus = Keys().at("focus");
            if (focus.value("kind", Json()) == "block" && focus.value("blockNum", -1) == blockNum) {
                return;
            }
            Press(in_.next);
        }
        ADD_FAILURE() << "block " << blockNum << " was never chosen";
    }

    // Moves the carried piece's cursor to `to` with the arrows.
    void CarryTo(Cell to) {
        const Json c = Keys().at("cursor");
        const Cell at{c.at(0).get<int>(), c.at(1).get<int>()};
        for (int i = at.col; i < to.col; ++i)
            Press(in_.right);
        for (int i = at.col; i > to.col; --i)
            Press(in_.left);
        for (int i = at.row; i < to.row; ++i)
            Press(in_.up);
        for (int i = at.row; i > to.row; --i)
            Press(in_.down);
    }

    int Angle(int blockNum) {
        const Json game = h_.dump("game");
        for (const Json& b : game.at("gameTileSet")) {
            if (b.at("blockNum") == blockNum) {
                return b.at("rotateNum").get<int>();
            }
        }
        return -1;
    }

    // Lands block `blockNum` with its pivot on `pivot` at `angle`: chosen, lifted, turned,
    // carried and landed by the inputs alone.
    void PlaceBlock(int blockNum, Cell pivot, int angle) {
        ChooseBlock(blockNum);
        if (!Keys().at("carrying").get<bool>()) {
            Press(in_.confirm);
        }
        ASSERT_TRUE(Keys().at("carrying").get<bool>());
        for (int i = 0; i < 4 && Angle(blockNum) != angle; ++i) {
            Press(in_.turn);
        }
        ASSERT_EQ(Angle(blockNum), angle);
        CarryTo(pivot);
        Press(in_.confirm);
        h_.run("wait 0.4");
        ASSERT_FALSE(Keys().at("carrying").get<bool>());
    }

    // Solves the stage shown, every block to its solution place, and checks that the clear
    // came and was stored.
    void Solve(const StageRef& stage) {
        const StageData* data = TestContent().stages.find(stage.key);
        ASSERT_NE(data, nullptr);
        std::string error;
        const auto state = stagecheck::GameState::FromDump(h_.dump("game"), error);
        ASSERT_TRUE(state) << error;
        const auto& solution = *data->hintDataSet;
        for (std::size_t i = 0; i < solution.size(); ++i) {
            SCOPED_TRACE("block " + std::to_string(i));
            const auto& s = solution[i];
            const int angle = s.rotateNum % 90 == 0 ? (s.rotateNum % 360 + 360) % 360 : 0;
            PlaceBlock(static_cast<int>(i), TruncatedCell(state->layout, {s.xPos, s.yPos}), angle);
        }
        h_.run("wait 3");
        EXPECT_TRUE(h_.dump("game").at("clear").at("popupShown").get<bool>());
        EXPECT_EQ(h_.run("pref get " + stage.ProgressKey()).at("value"), 1);
    }

  private:
    GameHarness& h_;
    const Inputs& in_;
    Send send_;
};

// Enters a stage and waits for its blocks.
inline void EnterStage(GameHarness& h, const StageRef& stage) {
    stagecheck::StagePlayer player(h.driver);
    ASSERT_EQ(player.Load(stage), "");
}

}  // namespace tessera::testing
