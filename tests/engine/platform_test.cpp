// Seeded random ranges, languages from the environment, and addresses handed to the opener.
#include <gtest/gtest.h>

#include <set>

#include "engine/Platform.h"
#include "engine/Random.h"

namespace {

TEST(Random, RangesIncludeOrExcludeTheirEnds) {
    eng::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The whole-number range includes both ends, the float range leaves out its upper one.
        // With 2000 draws over four values, a missing value means a wrong range and not bad luck.
        const int v = r.range_int(30, 33);
        ASSERT_GE(v, 30);
        ASSERT_LE(v, 33);
        seen.insert(v);
        const float f = r.range_float(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 0.75f);
    }
    EXPECT_EQ(seen, (std::set<int>{30, 31, 32, 33}));
}

TEST(Random, AFixedSeedGivesAFixedSequence) {
    eng::Random a(42), b(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.range_int(30, 119), b.range_int(30, 119));
    }
    // A fresh generator, because a and b have already moved ten draws on.
    eng::Random c(42);
    EXPECT_EQ(c.range_int(0, 1000000),
              635934);  // pinned: the sequence must not change between builds
}

TEST(Platform, LanguageCodes) {
    struct Case {
        const char* code;
        eng::Language lang;
    };
    // Region and encoding suffixes must not matter, and a language without an entry of its own,
    // such as pt_BR, gives Other.
    for (const Case c :
         {Case{"fr_FR.UTF-8", eng::Language::French}, Case{"ko", eng::Language::Korean},
          Case{"ja_JP", eng::Language::Japanese}, Case{"pt_BR", eng::Language::Other},
          Case{"de", eng::Language::German}, Case{"ru_RU", eng::Language::Russian}}) {
        EXPECT_EQ(eng::language_from_code(c.code), c.lang) << c.code;
    }
}

TEST(Platform, OnlyWebAddressesAreOpened) {
    eng::Platform p;
    p.headless = true;
    // The last one begins like a web address, so a check of the prefix alone would accept it.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "https://x\n--help"}) {
        EXPECT_FALSE(eng::open_url(p, bad)) << bad;
    }
    EXPECT_TRUE(eng::open_url(p, "https://example.org/tessera"));
    // Refused addresses must leave no entry here.
    EXPECT_EQ(p.opened_urls, (std::vector<std::string>{"https://example.org/tessera"}));
}

}  // namespace
