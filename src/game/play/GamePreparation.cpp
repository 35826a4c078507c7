#include "game/play/GamePreparation.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/SpriteData.h"
#include "game/common/StorySprites.h"
#include "game/play/GameOptionsUi.h"
#include "game/play/GameStageUi.h"
#include "logic/PrefKeys.h"

namespace tessera {

namespace {

// Pictures painted a frame: a block takes about half a millisecond, and the main screen
// leaves most of its frame free.
constexpr int kPaintsPerFrame = 6;
// Catalog entries looked at a frame when their pictures are already there.
constexpr int kLooksPerFrame = 64;

// The chapter (0..3) of a stage key: "1001" is chapter 0, "10105|7" chapter 1.
int ChapterOfStage(const std::string& key) {
    const int n = std::atoi(key.c_str());
    return n >= 10000 ? (n - 10000) / 100 : n / 1000 - 1;
}

// The mark, among the run's painted pictures, that a chapter's scene pictures are all painted.
std::string UiDoneKey(int chapter) {
    return "prepared|scene pictures|" + std::to_string(chapter);
}

// Walks the stage catalog once per chapter in front, block by block.
class BlockPreparation {
  public:
    explicit BlockPreparation(eng::World& world) : world(world) {}

    bool Step() {
        const DataBase* db = DataBase::GetInstance();
        if (db == nullptr || db->stageData.empty()) {
            return true;  // the catalogs are not read yet
        }
        if (db->curChapter != chapter) {
            chapter = db->curChapter, stage = 0, block = 0;
            // One chapter's blocks at a time: the others' go, unless a screen still shows them.
            for (int other = 0; other < 4; ++other) {
                if (other != chapter) {
                    world.resources().release_unused(BlockSpriteKeyPrefix(other));
                }
            }
            // From the stage last played on: the next ones are the likeliest choices.
            const std::size_t at = db->stageData.position(db->stageChoice.mapKey);
            first = at < db->stageData.size() ? at : 0;
            uiSteps = StageUiPaintSteps(world, chapter);
            uiSteps.push_back([this] { HandleSprite(world); });
            // The art kit's files the scene shows, decoded into the run's texture cache.
            uiSteps.push_back([this] {
                SpriteData scratch;
                LoadGameArt(world, scratch, chapter);
            });
            for (auto& step : OptionsUiPaintSteps(world, chapter))
                uiSteps.push_back(std::move(step));
            // Once a run per chapter: a later visit of the main screen finds them painted and
            // goes on to the blocks at once.
            const std::string done = UiDoneKey(chapter);
            uiSteps.push_back([this, done] {
                world.resources().painted(done, [] { return std::make_shared<eng::Sprite>(); });
            });
            uiStep = world.resources().has_painted(done) ? uiSteps.size() : 0;
        }
        // The popup's pictures first: they are the largest.
        if (uiStep < uiSteps.size()) {
            uiSteps[uiStep++]();
            return true;
        }
        int paints = 0;
        for (int looks = 0; looks < kLooksPerFrame && paints < kPaintsPerFrame; ++looks) {
            if (stage >= db->stageData.size()) {
                return !AllChaptersSeen();
            }
            const std::size_t index = (first + stage) % db->stageData.size();
            // The key first: another chapter's stage is not read from the catalog for nothing.
            if (ChapterOfStage(db->stageData.key_at(index)) != chapter) {
                ++stage, block = 0;
                continue;
            }
            const StageData& data = db->stageData.at(index);
            const auto* blocks = data.BlockDataSet ? &*data.BlockDataSet : nullptr;
            if (blocks == nullptr || block >= blocks->size()) {
                ++stage, block = 0;
                continue;
            }
            const auto& b = (*blocks)[block++];
            if (const TileData* shape = db->tileData.find(b.tileNum)) {
                for (const int color : {b.colorNum, -1}) {
                    spriteKey.clear();
                    AppendBlockSpriteKey(spriteKey, *shape, chapter, color);
                    if (!world.resources().has_painted(spriteKey)) {
                        BlockSprite(world, *shape, chapter, color);
                        ++paints;
                    }
                }
            }
        }
        return true;
    }

    // Whether a step would paint: a chapter to begin, pictures of the chapter in front left.
    bool HasWork() const {
        const DataBase* db = DataBase::GetInstance();
        return db != nullptr && !db->stageData.empty() &&
               (db->curChapter != chapter || uiStep < uiSteps.size() ||
                stage < db->stageData.size());
    }

  private:
    bool AllChaptersSeen() {
        done[chapter >= 0 && chapter < 4 ? chapter : 0] = true;
        return done[0] && done[1] && done[2] && done[3];
    }

    eng::World& world;
    std::vector<std::function<void()>> uiSteps;
    std::size_t uiStep = 0;
    int chapter = -1;
    std::size_t first = 0;             // where the walk through the catalog began
    std::size_t stage = 0, block = 0;  // stages walked so far, and the block within the stage
    bool done[4] = {false, false, false, false};
    std::string spriteKey;  // of the block looked at: a frame looks at dozens
};

}  // namespace

eng::SceneStep PrepareGameScene(eng::World& world) {
    auto blocks = std::make_shared<BlockPreparation>(world);
    // On a first start the story comes next, so its pictures come first; a returning player's
    // story paints its own when it is opened.
    const bool storyFirst = !world.prefs().has(PrefKey::FirstStart);
    auto story = std::make_shared<eng::SceneStep>(storyFirst ? PaintStorySpritesAhead(world)
                                                             : eng::SceneStep());
    return [blocks, story] {
        if (*story) {
            if (!(*story)()) {
                *story = nullptr;
            }
            return true;
        }
        return blocks->Step();
    };
}

}  // namespace tessera
