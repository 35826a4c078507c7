// Sending placed blocks back to the tray: the reset button, a hint, easy mode and the editor.
#include "engine/World.h"
#include "game/play/BlockTray.h"
#include "game/play/TileMove.h"
#include "game/play/TileReadyBox.h"

void BlockTray::ReturnBlocksToTray(std::size_t first) {
    for (std::size_t i = first; i < gameTileSet.size(); ++i) {
        eng::Object* block = gameTileSet[i].get();
        TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        if (move == nullptr || !move->IsGameOn()) {
            continue;
        }
        StartTileMoveFunc(move->curTilePosSet);
        if (tileReadyBox) {
            tileReadyBox->InputSelectedTile(*block);
        }
        move->InitBlockInfo();
        // Back in its normal look (easy mode greys the blocks it places).
        if (auto* img = block->get_component<eng::Image>()) {
            img->material = nullptr;
        }
    }
}
