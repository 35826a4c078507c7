// The world's store of things made once: one thing per type and key, made on the first asking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Kept.h"

namespace {

TEST(Kept, MakesOnceAndSharesUnderOneTypeAndKey) {
    eng::Kept kept;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return std::make_shared<int>(made);
    };
    const std::shared_ptr<int> first = kept.get<int>("tally", make);
    ASSERT_TRUE(first);
    EXPECT_EQ(kept.get<int>("tally", make), first);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(kept.has<int>("tally"));

    // Another key, or the same key for another type, is another thing.
    EXPECT_NE(kept.get<int>("other", make), first);
    const auto frames = kept.get<std::vector<int>>(
        "tally", [] { return std::make_shared<std::vector<int>>(3, 7); });
    EXPECT_EQ(*frames, std::vector<int>(3, 7));
    EXPECT_EQ(*kept.get<int>("tally", make), 1);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(kept.size(), 3u);
}

TEST(Kept, NothingMadeIsNotKeptAndIsAskedForAgain) {
    eng::Kept kept;
    int asked = 0;
    const auto none = [&asked] {
        ++asked;
        return std::shared_ptr<std::string>();
    };
    EXPECT_FALSE(kept.get<std::string>("picture", none));
    EXPECT_FALSE(kept.has<std::string>("picture"));
    EXPECT_FALSE(kept.get<std::string>("picture", none));
    EXPECT_EQ(asked, 2);
    const auto made =
        kept.get<std::string>("picture", [] { return std::make_shared<std::string>("ok"); });
    EXPECT_EQ(*made, "ok");
    EXPECT_EQ(kept.get<std::string>("picture", none), made);
    EXPECT_EQ(asked, 2);
}

}  // namespace
