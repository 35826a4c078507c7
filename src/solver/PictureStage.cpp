/*
 * Turns a picture into a stage: StageOfPicture fits it to a square board, refuses one that leaves
 * no room for a block, runs the generator and passes the result through its share code. FitPicture
 * takes one of three routes (kept as it is, sampled at its cells, or averaged and reduced in
 * colours), and each ends in Squared. Pictures hold their top row first but the generator takes
 * the bottom row first, so the rows are reversed between the two. The seed comes from the fitted
 * pixels and the level alone, so equal input asks for the same stage.
 */
#include "solver/PictureStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tessera::stagegen {

namespace {

// Nothing is checked here: x and y must lie inside the picture and `pixels` must hold width ×
// height entries, which FitPicture tests first.
Rgba8 At(const Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * p.width + x];
}

// Whether every `k` × `k` block of the picture is of one colour.
bool MadeOfCells(const Picture& p, int k) {
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // Each pixel is held against the top left pixel of its block: with k = 4, x = 7 is
            // compared with x = 4.
            if (At(p, x, y) != At(p, x - x % k, y - y % k)) {
                return false;
            }
        }
    }
    return true;
}

// The side of the picture's cells: the largest whole divisor of both sides whose blocks are
// each of one colour; 1 for a picture that is not pixel art.
int CellSide(const Picture& p) {
    // No common divisor exceeds the shorter side, and counting down makes the first hit the
    // largest. A 12 × 12 picture in one colour gives 12, a single cell.
    for (int k = std::min(p.width, p.height); k >= 2; --k) {
        if (p.width % k == 0 && p.height % k == 0 && MadeOfCells(p, k)) {
            return k;
        }
    }
    return 1;
}

// The size that fits a w × h picture into kMaxPictureSide, its aspect kept.
std::array<int, 2> FittedSize(int w, int h) {
    const int longest = std::max(w, h);
    if (longest <= kMaxPictureSide) {
        return {w, h};
    }
    const auto side = [&](int v) {
        // 100 × 30 becomes 9 × 3 (2.7 rounded). For 100 × 2 the short side would round from 0.18
        // to 0, so it is raised to 1 to keep the picture from vanishing.
        return std::max(
            1, static_cast<int>(std::lround(static_cast<double>(v) * kMaxPictureSide / longest)));
    };
    return {side(w), side(h)};
}

Picture Sampled(const Picture& p, int cell, int w, int h) {
    Picture out{w, h, {}};
    const int gw = p.width / cell, gh = p.height / cell;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The centre of each result pixel, (x + 1/2) / w, is mapped to a cell in whole
            // numbers. With 18 cells to 9 pixels, x = 0 takes cell 1 and x = 8 takes cell 17; with
            // equal counts each pixel takes its own cell.
            const int cx = (2 * x + 1) * gw / (2 * w), cy = (2 * y + 1) * gh / (2 * h);
            out.pixels.push_back(At(p, cx * cell + cell / 2, cy * cell + cell / 2));
        }
    }
    return out;
}

// Each pixel of the result is the mean of the pixels it covers; mostly transparent is
// transparent, and near white is the white the board leaves empty.
Picture Averaged(const Picture& p, int w, int h) {
    Picture out{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The end of one box is the start of the next, so no column is skipped or counted
            // twice: 20 columns into 9 give 0..2, 2..4 and so on, with the odd ones spread over
            // wider boxes.
            const int x0 = x * p.width / w, x1 = std::max(x0 + 1, (x + 1) * p.width / w);
            const int y0 = y * p.height / h, y1 = std::max(y0 + 1, (y + 1) * p.height / h);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8 c = At(p, sx, sy);
                    const double alpha = c.a / 255.0;
                    // Colours are weighted by alpha, so the hidden colour of a transparent pixel
                    // does not tint the mean.
                    r += c.r * alpha, g += c.g * alpha, b += c.b * alpha, a += alpha;
                }
            }
            const double n = static_cast<double>(x1 - x0) * (y1 - y0);
            // Exactly half covered still counts as opaque: four pixels with two opaque give a = 2,
            // not below 2. Past this test `a` is above 0, so the division by it below is sound.
            if (a < n / 2) {
                out.pixels.push_back({0, 0, 0, 0});
                continue;
            }
            const auto ch = [&](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v / a), 0L, 255L));
            };
            out.pixels.push_back({ch(r), ch(g), ch(b), 255});
        }
    }
    return out;
}

// Squared distance, which orders colours as the true distance would without a root; alpha plays no
// part.
int Distance(Rgba8 a, Rgba8 b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The opaque pixels reduced to at most kPictureColours colours: centres chosen far apart, then
// a few rounds of moving each centre to the mean of its pixels.
void ReduceColours(Picture& p) {
    std::vector<Rgba8> opaque;
    for (const Rgba8 c : p.pixels) {
        if (c.a != 0) {
            opaque.push_back(c);
        }
    }
    // The first centre is taken from the front of this list, so it must not be empty.
    if (opaque.empty()) {
        return;
    }
    std::vector<Rgba8> centres{opaque.front()};
    while (static_cast<int>(centres.size()) < kPictureColours) {
        int best = 0;
        Rgba8 far = centres.front();
        for (const Rgba8 c : opaque) {
            int nearest = std::numeric_limits<int>::max();
            for (const Rgba8 k : centres) {
                nearest = std::min(nearest, Distance(c, k));
            }
            // The next centre is the pixel whose nearest centre is farthest away; on a tie the
            // earlier pixel wins, which keeps the result repeatable.
            if (nearest > best) {
                best = nearest, far = c;
            }
        }
        // Every opaque pixel already equals some centre, so a picture with few colours ends with
        // fewer centres.
        if (best == 0) {
            break;
        }
        centres.push_back(far);
    }
    const auto nearestCentre = [&](Rgba8 c) {
        std::size_t pick = 0;
        for (std::size_t k = 1; k < centres.size(); ++k) {
            if (Distance(c, centres[k]) < Distance(c, centres[pick])) {
                pick = k;
            }
        }
        return pick;
    };
    // Pixels are all assigned before any centre moves, so one round works from one set of centres;
    // nearestCentre sees the moved ones in the next round.
    for (int round = 0; round < 6; ++round) {
        std::vector<std::array<long, 4>> sums(centres.size(), {0, 0, 0, 0});
        for (const Rgba8 c : opaque) {
            auto& s = sums[nearestCentre(c)];
            s[0] += c.r, s[1] += c.g, s[2] += c.b, ++s[3];
        }
        for (std::size_t k = 0; k < centres.size(); ++k) {
            // A centre that no pixel chose stays where it was; its mean would divide by zero.
            if (sums[k][3] > 0) {
                const auto mean = [&](int i) {
                    return static_cast<std::uint8_t>(sums[k][i] / sums[k][3]);
                };
                centres[k] = {mean(0), mean(1), mean(2), 255};
            }
        }
    }
    for (Rgba8& c : p.pixels) {
        if (c.a != 0) {
            c = centres[nearestCentre(c)];
            // Near white is snapped to pure white only after the reduction, so it is the shared
            // colour that is judged: a centre of (243, 241, 240) turns white for all its pixels.
            if (c.r >= 240 && c.g >= 240 && c.b >= 240) {
                c = {255, 255, 255, 255};
            }
        }
    }
}

Picture Squared(const Picture& p) {
    const int side = std::max(p.width, p.height);
    Picture out{side, side, std::vector<Rgba8>(static_cast<std::size_t>(side) * side)};
    // An odd remainder goes to the right and bottom: a width of 4 on a side of 9 leaves 2 columns
    // on the left and 3 on the right.
    const int dx = (side - p.width) / 2, dy = (side - p.height) / 2;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            out.pixels[static_cast<std::size_t>(y + dy) * side + x + dx] = At(p, x, y);
        }
    }
    return out;
}

bool IsPictureCell(const Picture& p, int x, int y) {
    // The bounds come before At, so callers may ask about a neighbour past the edge and get false.
    return x >= 0 && y >= 0 && x < p.width && y < p.height && IsPicturePixel(At(p, x, y));
}

std::uint32_t PictureSeed(const Picture& p, int level) {
    // The level is mixed in at the start, so one picture gets a different seed at each difficulty.
    // The unsigned multiplication below wraps, as the hash intends.
    std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(level);
    for (const Rgba8 c : p.pixels) {
        for (const std::uint8_t v : {c.r, c.g, c.b, c.a}) {
            h = (h ^ v) * 16777619u;
        }
    }
    return h;
}

}  // namespace

std::string PictureFileRefusal(std::string_view name, std::uintmax_t bytes) {
    if (bytes <= kMaxPictureFileBytes) {
        return {};
    }
    // Rounded up to whole MB, so a file one byte over the limit of 16 reads as 17 MB and not as
    // 16.
    return std::string(name) + " is " + std::to_string((bytes + (1u << 20) - 1) >> 20) +
           " MB; a picture to import is at most " + std::to_string(kMaxPictureFileBytes >> 20) +
           " MB";
}

std::string PictureSideRefusal(std::string_view name, std::uint32_t width, std::uint32_t height) {
    if (width <= kMaxPictureFileSide && height <= kMaxPictureFileSide) {
        return {};
    }
    return std::string(name) + " is " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels; a picture to import is at most " + std::to_string(kMaxPictureFileSide) +
           " pixels a side";
}

Picture FitPicture(const Picture& picture) {
    // The sides are tested before the product is formed. The empty picture returned here has width
    // 0, which StageOfPicture takes as the sign of failure.
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return {};
    }
    // A picture that already fits keeps its colours untouched, with neither reduction nor the snap
    // to white.
    if (picture.width <= kMaxPictureSide && picture.height <= kMaxPictureSide) {
        return Squared(picture);
    }
    const int cell = CellSide(picture);
    const int gw = picture.width / cell, gh = picture.height / cell;
    const auto [w, h] = FittedSize(gw, gh);
    // Sampled cells keep their exact colours, so ReduceColours is needed only after averaging,
    // which mixes new ones.
    if (cell > 1) {
        return Squared(Sampled(picture, cell, w, h));
    }
    Picture small = Averaged(picture, w, h);
    ReduceColours(small);
    return Squared(small);
}

std::string PictureRefusal(const Picture& fitted) {
    bool any = false;
    for (int y = 0; y < fitted.height; ++y) {
        for (int x = 0; x < fitted.width; ++x) {
            if (!IsPictureCell(fitted, x, y)) {
                continue;
            }
            any = true;
            // Looking right and down is enough: every touching pair is met from its left or upper
            // cell.
            if (IsPictureCell(fitted, x + 1, y) || IsPictureCell(fitted, x, y + 1)) {
                return {};
            }
        }
    }
    return any ? "the picture has no two touching coloured cells, so no block fits"
               : "the picture is all white or transparent: nothing to cover";
}

StagePlan PlanForLevel(bool bigMap, int chapter, int level) {
    // Clamping keeps `level` a valid index into kNumber below.
    level = std::clamp(level, 0, 4);
    chapter = std::clamp(chapter, 1, 4);
    if (!bigMap) {
        return PlanForNormalPicture(chapter * 1000 + level * 12 + 1);
    }
    // The first big map of the chapter whose plan has this level.
    static constexpr int kNumber[] = {1, 4, 6, 9, 11};
    // Chapter 2 at level 3 gives 10000 + 100 + 9 = 10109; the normal formula above gives 2037 for
    // the same pair.
    return PlanForZone(10000 + 100 * (chapter - 1) + kNumber[level], 1);
}

std::optional<GeneratedStage> GeneratePictureStage(const std::string& key, int size,
                                                   std::span<const Rgba8> bottomFirst,
                                                   const StagePlan& plan,
                                                   std::span<const CatalogShape> shapes,
                                                   const GeneratorOptions& options,
                                                   std::uint32_t seed, std::string* error) {
    StageRequest stage;
    stage.key = key;
    stage.layout = MakeBoardLayout(size);
    stage.board = StampPicture(stage.layout, bottomFirst);
    stage.plan = plan;
    stage.seed = seed;
    return GenerateStage(stage, shapes, options, error);
}

int LevelOf(Difficulty difficulty) {
    // Rests on the numeric values of the enum, so reordering Difficulty would change the levels.
    return 2 * static_cast<int>(difficulty);
}

LoadResult<SharedStage> StageOfPicture(const Picture& picture, Difficulty difficulty,
                                       std::span<const CatalogShape> shapes) {
    using Result = LoadResult<SharedStage>;
    const Picture fitted = FitPicture(picture);
    if (fitted.width == 0) {
        return Result::Failure("the picture has no pixels");
    }
    if (std::string refused = PictureRefusal(fitted); !refused.empty()) {
        return Result::Failure(std::move(refused));
    }
    // The generator's row order: on a 9 × 9 picture row 8 goes first. `fitted` itself stays top
    // first, as the shared stage below takes its pixels from there.
    std::vector<Rgba8> bottomFirst;
    for (int y = fitted.height - 1; y >= 0; --y) {
        for (int x = 0; x < fitted.width; ++x) {
            bottomFirst.push_back(At(fitted, x, y));
        }
    }
    GeneratorOptions options;
    // The tray of the shipped stages.
    options.tray = TrayRect{-500, 500, -1040, -520};
    const int level = LevelOf(difficulty);
    std::string error;
    const auto made =
        GeneratePictureStage("picture", fitted.width, bottomFirst, PlanForLevel(false, 1, level),
                             shapes, options, PictureSeed(fitted, level), &error);
    if (!made) {
        return Result::Failure(error);
    }
    SharedStage shared{fitted.width, fitted.height, fitted.pixels, {}};
    StageData& s = shared.stage;
    s.storageSize = made->storageSize;
    s.useSpin = made->useSpin;
    const auto blocks = [](const std::vector<StageBlock>& from) {
        std::vector<StageData::BlockData> out;
        for (const StageBlock& b : from) {
            out.push_back({b.tileNum, b.colorNum, b.xPos, b.yPos, b.rotateNum});
        }
        return out;
    };
    s.BlockDataSet = blocks(made->blocks);
    s.hintDataSet = blocks(made->hints);
    // Made even when there are no empty cells, so the list is present but empty rather than
    // absent.
    s.emptyDataSet.emplace();
    for (const Cell c : made->empties) {
        s.emptyDataSet->push_back({c.col, c.row});
    }
    // The caller gets what the code decodes to, not `shared` itself, so a failure to read the code
    // back is also the result here.
    return ReadShareCode(ShareCode(shared));
}

}  // namespace tessera::stagegen
