// The world's one picture cache is bounded: past its bound it lets go of the pictures no sprite
// holds, the least recently asked for first, and never of one a screen still shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace {

// A picture of `side` x `side` pixels: side * side * 4 bytes.
eng::SpritePtr Square(int side) {
    return eng::Sprite::whole(std::make_shared<eng::Texture>(side, side));
}

TEST(PaintedCache, PastItsBoundLetsGoOfTheLeastRecentlyAskedPictureNothingHolds) {
    eng::Resources resources("/nonexistent");
    resources.set_painted_bound(3 * 16 * 16 * 4);  // three 16 x 16 pictures
    int paints = 0;
    const auto paint = [&paints] {
        ++paints;
        return Square(16);
    };
    const eng::SpritePtr shown = resources.painted("a", paint);  // held, as by an image
    resources.painted("b", paint);
    resources.painted("c", paint);
    resources.painted("b", paint);  // asked again: now more recent than "c"
    resources.painted("d", paint);  // one too many: "c" goes, not "a" (held) nor "b" (recent)
    EXPECT_EQ(paints, 4);
    EXPECT_TRUE(resources.has_painted("a"));
    EXPECT_TRUE(resources.has_painted("b"));
    EXPECT_FALSE(resources.has_painted("c"));
    EXPECT_TRUE(resources.has_painted("d"));
    EXPECT_EQ(resources.painted_bytes(), 3u * 16 * 16 * 4);
    // Asked again after it went, it is painted again.
    resources.painted("c", paint);
    EXPECT_EQ(paints, 5);
}

// A held picture is never let go of, even past the bound: the cache can only free what nothing
// shows. Marks without pixels cost nothing and stay.
TEST(PaintedCache, NeverLetsGoOfAHeldPictureNorOfAMark) {
    eng::Resources resources("/nonexistent");
    std::vector<eng::SpritePtr> held;
    for (const char* key : {"x", "y"}) {
        held.push_back(resources.painted(key, [] { return Square(32); }));
    }
    resources.painted("mark", [] { return std::make_shared<eng::Sprite>(); });
    resources.set_painted_bound(0);
    EXPECT_TRUE(resources.has_painted("x"));
    EXPECT_TRUE(resources.has_painted("y"));
    EXPECT_TRUE(resources.has_painted("mark"));
    held.clear();
    resources.set_painted_bound(0);
    EXPECT_FALSE(resources.has_painted("x"));
    EXPECT_FALSE(resources.has_painted("y"));
    EXPECT_TRUE(resources.has_painted("mark"));
    EXPECT_EQ(resources.painted_bytes(), 0u);
}

// A chapter's pictures released by their prefix: those a screen holds stay, the other
// chapters' are untouched. A sprite sharing a kept picture's texture holds it too.
TEST(PaintedCache, ReleasesTheUnusedPicturesUnderAPrefix) {
    eng::Resources resources("/nonexistent");
    const eng::SpritePtr shown = resources.painted("block|1|a", [] { return Square(8); });
    resources.painted("block|1|b", [] { return Square(8); });
    // Another sprite cut from the same texture, the cache's own sprite held by nothing else.
    const auto sameTexture =
        std::make_shared<eng::Sprite>(*resources.painted("block|1|c", [] { return Square(8); }));
    resources.painted("block|2|a", [] { return Square(8); });
    resources.release_unused("block|1|");
    EXPECT_TRUE(resources.has_painted("block|1|a"));
    EXPECT_FALSE(resources.has_painted("block|1|b"));
    EXPECT_TRUE(resources.has_painted("block|1|c")) << "its texture is still shown";
    EXPECT_TRUE(resources.has_painted("block|2|a"));
    EXPECT_EQ(resources.painted_count("block|"), 3u);
}

}  // namespace
