// The shape picker's button: a press makes a block of its shape and colour on the board.
#include "game/editor/TileCreateBtn.h"

#include "engine/Object.h"
#include "engine/Widgets.h"
#include "game/play/BlockTray.h"
#include "game/play/TileMove.h"

void TileCreateBtn::SetBtn(int _num, int _colorNum) {
    tileNum = _num;
    colorNum = _colorNum;
    if (auto* button = object().get_component<eng::Button>()) {
        button->on_click.clear();
        eng::Ref<TileCreateBtn> self(this);
        button->on_click.push_back([self] {
            if (TileCreateBtn* b = self.get()) {
                b->CreateTile();
            }
        });
    }
}

void TileCreateBtn::CreateTile() {
    BlockTray* tray = BlockTray::GetInstance();
    if (tray == nullptr) {
        return;
    }
    const std::size_t before = tray->gameTileSet.size();
    tray->CreateNewTile(tileNum, colorNum);
    if (tray->gameTileSet.size() > before) {
        // Its index in the stage's block list, as the stage loader would give it.
        if (auto* move = tray->gameTileSet.back()->get_component<TileMove>()) {
            move->blockNum = static_cast<int>(before);
        }
    }
}
