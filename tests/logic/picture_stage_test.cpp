// A player's picture made into a stage: the fit of large pictures, the refusals, and the share
// code that carries the stage from one save folder to another.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "logic/BoardGeometry.h"
#include "logic/ShareCode.h"
#include "solver/PictureStage.h"
#include "solver/ShapeCatalog.h"

namespace tessera::stagegen {
namespace {

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{200, 30, 40, 255};
constexpr Rgba8 kBlue{30, 60, 200, 255};

// Rows of characters, top first: '.' transparent, 'w' white, 'r' red, 'b' blue.
Picture FromRows(const std::vector<std::string>& rows, int cell = 1) {
    Picture p{
        static_cast<int>(rows.front().size()) * cell, static_cast<int>(rows.size()) * cell, {}};
    for (const std::string& row : rows) {
        for (int dy = 0; dy < cell; ++dy) {
            for (const char c : row) {
                for (int dx = 0; dx < cell; ++dx) {
                    p.pixels.push_back(c == '.'   ? kClear
                                       : c == 'w' ? kWhite
                                       : c == 'r' ? kRed
                                                  : kBlue);
                }
            }
        }
    }
    return p;
}

const std::vector<std::string> kHeart = {
    ".rr.rr.", "rrrrrrr", "rrbbbrr", ".rrbrr.", "..rrr..", "...r...",
};

// Pixel art drawn at 12 screen pixels a cell comes back as its own cells, not a blur.
TEST(PictureFit, PixelArtIsSampledAtItsCells) {
    const Picture fitted = FitPicture(FromRows(kHeart, 12));
    // 7 × 6 cells, centred on a 7 × 7 square (the extra row below, as the rounding falls).
    ASSERT_EQ(fitted.width, 7);
    ASSERT_EQ(fitted.height, 7);
    EXPECT_EQ(fitted, FitPicture(FromRows(kHeart)));
    EXPECT_EQ(fitted.pixels[1], kRed);
    EXPECT_EQ(fitted.pixels[0], kClear);
}

// A large picture that is no pixel art keeps its aspect within 9 × 9 and no more colours than
// the game's blocks have.
TEST(PictureFit, APhotographIsAveragedAndReducedToThePaletteSize) {
    Picture photo{300, 150, {}};
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
            photo.pixels.push_back({static_cast<std::uint8_t>(x * 255 / 299),
                                    static_cast<std::uint8_t>(y * 255 / 149), 90, 255});
        }
    }
    const Picture fitted = FitPicture(photo);
    ASSERT_EQ(fitted.width, 9);
    std::vector<Rgba8> colours;
    int opaqueRows = 0;
    for (int y = 0; y < 9; ++y) {
        opaqueRows += fitted.pixels[static_cast<std::size_t>(y) * 9].a != 0;
        for (int x = 0; x < 9; ++x) {
            const Rgba8 c = fitted.pixels[static_cast<std::size_t>(y) * 9 + x];
            if (c.a != 0 && std::find(colours.begin(), colours.end(), c) == colours.end()) {
                colours.push_back(c);
            }
        }
    }
    EXPECT_EQ(opaqueRows, 5);  // 300 × 150 is 9 × 4.5, rounded to 5 rows
    EXPECT_LE(static_cast<int>(colours.size()), kPictureColours);
    EXPECT_GE(colours.size(), 4u);
}

// Each picture that cannot make a stage is refused with the line the player sees.
TEST(PictureStage, PicturesThatCannotMakeAStageAreRefused) {
    const struct {
        const char* what;
        Picture picture;
        std::string line;
    } rows[] = {
        {"all white", FromRows({"www", "www"}),
         "the picture is all white or transparent: nothing to cover"},
        {"all transparent", FromRows({"...", "..."}, 20),
         "the picture is all white or transparent: nothing to cover"},
        {"one cell", FromRows({"r"}),
         "the picture has no two touching coloured cells, so no block fits"},
        {"only lone cells", FromRows({"r.b", ".r.", "b.r"}),
         "the picture has no two touching coloured cells, so no block fits"},
        {"no pixels", Picture{}, "the picture has no pixels"},
    };
    for (const auto& row : rows) {
        const auto made = StageOfPicture(row.picture, Difficulty::Normal, ShippedShapes());
        ASSERT_FALSE(made) << row.what;
        EXPECT_EQ(made.error(), row.line) << row.what;
    }
}

// The file limits refuse before decoding, with the lines tessera-stagegen and the game share.
TEST(PictureStage, FileLimits) {
    EXPECT_EQ(PictureFileRefusal("big.png", 17u << 20),
              "big.png is 17 MB; a picture to import is at most 16 MB");
    EXPECT_EQ(PictureFileRefusal("ok.png", 16u << 20), "");
    EXPECT_EQ(PictureSideRefusal("wide.png", 5000, 10),
              "wide.png is 5000x10 pixels; a picture to import is at most 4096 pixels a side");
    EXPECT_EQ(PictureSideRefusal("ok.png", 4096, 4096), "");
}

// The three difficulties are the generator's levels 0, 2 and 4: harder stages turn, and the
// same picture at the same difficulty always gives the same stage.
TEST(PictureStage, DifficultiesFollowTheGeneratorsLevels) {
    const Picture heart = FromRows(kHeart);
    const auto easy = StageOfPicture(heart, Difficulty::Easy, ShippedShapes());
    const auto hard = StageOfPicture(heart, Difficulty::Hard, ShippedShapes());
    ASSERT_TRUE(easy) << easy.error();
    ASSERT_TRUE(hard) << hard.error();
    EXPECT_FALSE(easy.value().stage.useSpin);
    EXPECT_TRUE(hard.value().stage.useSpin);
    EXPECT_EQ(StageOfPicture(heart, Difficulty::Easy, ShippedShapes()).value(), easy.value());
    EXPECT_EQ(ReadShareCode(ShareCode(easy.value())).value(), easy.value());
}

// The code of a body, framed as the encoder frames its own: for codes no encoder makes.
std::string Framed(std::vector<std::uint8_t> body) {
    return FramedShareCode(std::move(body));
}

// Every code that is not a stage's gets one line; none reads as a stage.
TEST(ShareCode, BadCodesAreRefusedWithOneLine) {
    const auto made = StageOfPicture(FromRows(kHeart), Difficulty::Normal, ShippedShapes());
    ASSERT_TRUE(made);
    const std::string good = ShareCode(made.value());
    std::string typo = good;
    typo[typo.size() / 2] = typo[typo.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string code;
        std::string line;
    } rows[] = {
        {"empty", "", "the code is empty"},
        {"only spaces", "  - ", "the code is empty"},
        {"a strange letter", good.substr(0, 10) + "#" + good.substr(10),
         "the code holds \"#\", which no code has; a code has only letters and digits"},
        {"a mistyped letter", typo,
         "the code is damaged: its check does not match (a character mistyped, missing or added?)"},
        {"cut short", good.substr(0, good.size() - 3),
         "the code is damaged: its check does not match (a character mistyped, missing or added?)"},
        {"a few letters", "ABCD", "the code is damaged: it is too short"},
        {"too long", std::string(kMaxShareCodeLength + 1, 'A'),
         "the code is 1501 characters long; a code has at most 1500"},
        {"a newer version", Framed({2, 1, 1, 1, 0, 0, 0, 255, 0}),
         "the code is of version 2, newer than this game reads (1); a newer Tessera opens it"},
        {"a picture too large", Framed({1, 10, 10, 1, 0, 0, 0, 255}),
         "the code is damaged: its picture is 10x10"},
        {"a colour beyond the palette", Framed({1, 1, 1, 1, 0, 0, 0, 255, 0x30, 0, 85, 1}),
         "the code is damaged: a pixel names colour 3 of 1"},
        {"no blocks", Framed({1, 1, 1, 1, 0, 0, 0, 255, 0, 0, 85, 0, 0}),
         "the code is damaged: it has 0 blocks"},
        {"bytes after the stage",
         Framed({1, 1, 1, 1, 0, 0, 0, 255, 0, 0, 85, 1, 2, 0, 0, 0, 0, 0, 0, 0, 7}),
         "the code is damaged: it goes on after its stage"},
    };
    for (const auto& row : rows) {
        const auto read = ReadShareCode(row.code);
        ASSERT_FALSE(read) << row.what;
        EXPECT_EQ(read.error(), row.line) << row.what;
    }
}

// A code copied by hand may come in lower case, split by dashes, with O for 0.
TEST(ShareCode, APastedCodeIsForgiving) {
    const auto made = StageOfPicture(FromRows(kHeart), Difficulty::Normal, ShippedShapes());
    ASSERT_TRUE(made);
    const std::string code = ShareCode(made.value());
    std::string loose;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        loose += c == '0' ? 'o' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (i % 5 == 4) {
            loose += '-';
        }
    }
    const auto read = ReadShareCode(loose);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), made.value());
}

}  // namespace
}  // namespace tessera::stagegen
