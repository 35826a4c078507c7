/*
 * Empties the platform's drop queue into the shelf. Each path is imported, its outcome kept in
 * LastDrop, and then either the refusal is shown or the open shelf is closed and the stage's key
 * handed to `play`.
 */
#include "game/shelf/ShelfDrops.h"

#include <memory>

#include "engine/World.h"
#include "game/common/Notice.h"
#include "game/common/Texts.h"
#include "game/shelf/ShelfScreen.h"

namespace tessera {

// Made on first use and kept with the world's resources.
ShelfOutcome& LastDrop(eng::World& world) {
    return *world.resources().kept().get<ShelfOutcome>(
        "shelf last drop", [] { return std::make_shared<ShelfOutcome>(); });
}

void TakeDroppedFiles(eng::World& world, const std::function<void(const std::string&)>& play) {
    auto& queue = world.platform().dropped_files;
    while (!queue.empty()) {
        // Copied and popped before the import, so a refused file is not tried again.
        const std::string path = queue.front();
        queue.pop_front();
        ShelfOutcome outcome = ImportPictureFile(world, path);
        LastDrop(world) = outcome;
        if (!outcome) {
            // The open shelf has a line of its own, which hides none of its buttons.
            if (ShelfScreen* shelf = FindShelfScreen(world)) {
                shelf->ShowLine(Tr("mine.refused", {outcome.line}), true);
            } else {
                Notice::Show(world, Tr("mine.refused", {outcome.line}));
            }
            continue;
        }
        if (ShelfScreen* shelf = FindShelfScreen(world)) {
            shelf->Close();
        }
        if (play) {
            play(outcome.key);
        }
    }
}

}  // namespace tessera
