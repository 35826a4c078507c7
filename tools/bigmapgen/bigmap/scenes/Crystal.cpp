// Chapter 2 big maps: the crystal world.
#include <cmath>
#include <numbers>

#include "bigmap/Draw.h"
#include "bigmap/Motifs.h"
#include "bigmap/Scenes.h"
#include "bigmap/ZoneCheck.h"

namespace bigmap {

namespace {

// A faceted crystal standing on (x, base), leaning by `lean` pixels at its tip: the left facet
// catches the light, the right one is in shade.
void crystal(Canvas& c, double x, double base, double width, double height, double lean, char light,
             char shade) {
    // The silhouette is a five-cornered outline whose shoulders sit 0.9 of the width below the
    // tip. With base 22, width 6 and height 19 the tip is at y 3 and the shoulders at y 8.4.
    // Height must exceed 0.9 of the width, or the shoulders would fall below the base.
    const double half = width / 2.0;
    const double shoulder = base - height + width * 0.9;
    const Point tip{x + lean, base - height};
    fill_polygon(c,
                 {{x - half, base},
                  {x - half + lean * 0.8, shoulder},
                  tip,
                  {x + half + lean * 0.8, shoulder},
                  {x + half, base}},
                 shade);
    // The light facet goes over the full shaded silhouette, so shade is left only to the right of
    // a ridge running from the tip to x + 0.3 * lean at the base. Swapping the two fills would
    // hide the light side.
    fill_polygon(c,
                 {{x - half, base}, {x - half + lean * 0.8, shoulder}, tip, {x + lean * 0.3, base}},
                 light);
}

// Six strokes, 60 degrees apart, start from the centre of cell (cx, cy), which is why 0.5 is added
// to both coordinates. The letter is the same for arms and branches, so a two-tone flake needs two
// calls.
void snow_flake(Canvas& c, int cx, int cy, int arm, char letter) {
    for (int i = 0; i < 6; ++i) {
        const double angle = i * std::numbers::pi / 3.0;
        const double dx = std::cos(angle);
        const double dy = std::sin(angle);
        draw_stroke(c, {cx + 0.5, cy + 0.5}, {cx + 0.5 + dx * arm, cy + 0.5 + dy * arm}, 1.0,
                    letter);
        if (arm >= 6) {
            // Side branches two thirds of the way out.
            for (const double side : {-1.0, 1.0}) {
                // Branches leave the arm at 0.6 of its length and turn 60 degrees to either side.
                // For arm 12 they start 7.2 cells out and are 4.2 long; flakes with an arm below 6
                // are left as plain six-pointed stars.
                const double along = arm * 0.6;
                const double bx = cx + 0.5 + dx * along;
                const double by = cy + 0.5 + dy * along;
                const double turn = angle + side * std::numbers::pi / 3.0;
                draw_stroke(c, {bx, by},
                            {bx + std::cos(turn) * arm * 0.35, by + std::sin(turn) * arm * 0.35},
                            1.0, letter);
            }
        }
    }
}

// Painted from back to front over cells 0 to 24: sky, stars, rock bed, then crystals with the
// nearer, lower-standing ones last. The size argument 5 goes with this range, as 6 goes with 0 to
// 29 in crystal_cave, so coordinates must change if it does.
BigMap crystal_cluster() {
    BigMap map(10101, 5,
               {"Crystal Cluster", "Amas de cristaux", "Racimo de cristales", "Kristallgruppe",
                "Друза кристаллов", "수정 군락", "クリスタルの群れ"},
               {colour('n', "#1e2550"), colour('v', "#3b3f8c"), colour('l', "#c8a8f0"),
                colour('L', "#8c64d8"), colour('i', "#a8ecf8"), colour('I', "#45b4d8"),
                colour('g', "#5e5a78"), colour('G', "#3a3650"), colour('p', "#e6f7fb")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 24, "nnvv");
    Rng rng(10101);
    scatter(c, rng, 12, "nv", 'p');
    twinkle(c, 4, 4, 'p');
    twinkle(c, 21, 7, 'p');
    // Rock bed.
    fill_ellipse(c, 12.5, 25.0, 14.0, 5.5, 'G');
    fill_ellipse(c, 12.5, 25.5, 12.0, 4.0, 'g');
    // Crystals, back to front.
    crystal(c, 6.0, 22.0, 4.0, 12.0, -2.5, 'i', 'I');
    // This one and the crystal before it stand at equal distances from the middle, 6.5 cells
    // either side of x 12.5, and lean outwards by 2.5. The tall central crystal follows them so
    // that it stands in front.
    crystal(c, 19.0, 22.0, 4.0, 13.0, 2.5, 'i', 'I');
    crystal(c, 12.5, 22.0, 6.0, 19.0, 0.0, 'l', 'L');
    crystal(c, 9.0, 23.0, 3.0, 8.0, -1.5, 'l', 'L');
    crystal(c, 16.5, 23.0, 3.0, 9.0, 1.5, 'i', 'I');
    crystal(c, 2.5, 23.5, 3.0, 5.0, -1.0, 'l', 'L');
    crystal(c, 22.5, 23.5, 3.0, 6.0, 1.0, 'l', 'L');
    // The two glints sit on the lit left facet of the central crystal, whose shoulder is at y 8.4.
    // They must come after the crystals to stay visible.
    c.set(11, 8, 'p');
    c.set(11, 9, 'p');
    return map;
}

// The letters n and v serve as a temporary background here: the sky is painted with them and they
// are turned into kClear at the end. Nothing belonging to the globe may use these two letters, or
// it would be cut out as well.
BigMap snow_globe() {
    BigMap map(10102, 5,
               {"Snow Globe", "Boule à neige", "Bola de nieve", "Schneekugel", "Снежный шар",
                "스노우볼", "スノードーム"},
               {colour('n', "#252b5e"), colour('v', "#46428f"), colour('g', "#bfe8f5"),
                colour('G', "#7fc4e0"), colour('p', "#eef8fb"), colour('t', "#3f9a7a"),
                colour('T', "#256b58"), colour('b', "#8a5a3a"), colour('B', "#5a3624"),
                colour('y', "#ffd35c"), colour('r', "#e8505c")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 24, "nnv");
    // Glass sphere with a snowy floor.
    fill_disc(c, 12.5, 11.0, 10.0, 'G');
    // The inner disc is one cell smaller in radius than the one beneath it, which leaves the
    // darker G as a thin glass rim.
    fill_disc(c, 12.5, 11.0, 9.0, 'g');
    fill_ellipse(c, 12.5, 19.0, 8.0, 3.0, 'p');
    // A little fir tree with a star and a tiny house.
    fill_polygon(c, {{12.5, 4}, {17, 12}, {8, 12}}, 't');
    fill_polygon(c, {{12.5, 8}, {18, 16}, {7, 16}}, 't');
    fill_polygon(c, {{14.5, 8}, {18, 16}, {15.0, 16}}, 'T');
    fill_rect(c, 12, 16, 13, 17, 'B');
    fill_star(c, 12.5, 4.0, 2.0, 0.9, 'y');
    c.set(10, 11, 'r');
    c.set(14, 14, 'r');
    c.set(11, 15, 'y');
    // Falling flakes inside the glass.
    for (const auto& [x, y] : {std::pair{6, 7}, std::pair{18, 6}, std::pair{5, 13},
                               std::pair{20, 12}, std::pair{9, 4}, std::pair{16, 3}}) {
        c.set(x, y, 'p');
    }
    fill_rect(c, 7, 6, 8, 7, 'p');
    // Wooden stand.
    fill_polygon(c, {{3, 17}, {22, 17}, {23.5, 25}, {1.5, 25}}, 'b');
    // The stand begins at y 17 and is painted after the globe, so it hides the lower part of the
    // glass, most of the snowy floor and the second row of the tree trunk. These bands then go on
    // top of the stand.
    fill_rect(c, 2, 23, 23, 24, 'B');
    fill_rect(c, 4, 20, 21, 20, 'B');
    // The globe stands on its own.
    recolour(c, "nv", kClear);
    // This runs after the background has been cleared, so that it works on the final outline.
    trim_specks(map);
    return map;
}

// The cave is carved by layering: speckled rock first, then the dark hollow, then stalactites,
// floor, pool and crystals. Later layers hide the raw ends of earlier ones, so moving a step
// changes what is covered.
BigMap crystal_cave() {
    BigMap map(10103, 6,
               {"Crystal Cave", "Grotte de cristal", "Cueva de cristal", "Kristallhöhle",
                "Хрустальная пещера", "수정 동굴", "クリスタルの洞くつ"},
               {colour('k', "#171a33"), colour('g', "#3a3650"), colour('G', "#5e5a78"),
                colour('l', "#c8a8f0"), colour('L', "#8c64d8"), colour('i', "#a8ecf8"),
                colour('I', "#45b4d8"), colour('w', "#2c6f9c"), colour('W', "#1f2f5c"),
                colour('p', "#e6f7fb"), colour('m', "#f07ac0")});
    Canvas& c = map.canvas;
    // Rock all round an arched hollow; a faint glow rises from the pool.
    fill(c, 'g');
    for (int y = 1; y < 30; y += 4) {
        // The starting column shifts from row to row to avoid straight columns of flecks: y 1
        // starts at x 2, y 5 at 0 and y 9 at 3. A start of at most 4 with a step of 6 keeps the
        // two-cell flecks within x 29.
        for (int x = (y * 7) % 5; x < 30; x += 6) {
            fill_rect(c, x, y, x + 1, y, 'G');
        }
    }
    // One mask serves both the dark fill and the glow, so they share the same edge. The ellipse
    // spans x 2.5 to 27.5 and has its top at y 2; its bottom, at y 32, lies below the canvas.
    const Mask hollow = in_ellipse(15.0, 17.0, 12.5, 15.0);
    fill_where(c, hollow, 'k');
    gradient(
        c, hollow,
        [](int x, int y) {
            // The value is a scaled distance from (15, 25), near the pool, so the glow is
            // strongest there. It is not confined to 0 to 1: close to that point it is about
            // -0.17, and at the top of the hollow about 1.8.
            const double dx = (x + 0.5 - 15.0) / 11.0;
            const double dy = (y + 0.5 - 25.0) / 14.0;
            return std::sqrt(dx * dx + dy * dy) * 1.3 - 0.25;
        },
        "WWk");
    // Stalactites hanging from the arch.
    for (const auto& [x, len] : {std::pair{6.5, 5.0}, std::pair{10.5, 8.0}, std::pair{14.5, 4.0},
                                 std::pair{18.5, 9.0}, std::pair{23.0, 6.0}}) {
        // This solves the hollow's ellipse for its upper edge at x, so it must use the same centre
        // and radii as the mask. At x 6.5 the edge is at y 6.0, at 14.5 about 2.0. The max keeps
        // the square root from a negative argument if x lies outside the ellipse.
        const double top =
            17.0 - 15.0 * std::sqrt(std::max(0.0, 1.0 - std::pow((x - 15.0) / 12.5, 2)));
        // The root starts one cell above the edge, so it is buried in the rock and no gap shows.
        // The narrower second triangle shares the same tip and colours the right side.
        fill_polygon(c, {{x - 1.6, top - 1.0}, {x + 1.6, top - 1.0}, {x, top + len}}, 'G');
        fill_polygon(c, {{x + 0.2, top - 1.0}, {x + 1.6, top - 1.0}, {x, top + len}}, 'L');
    }
    // Floor and pool.
    fill_rect(c, 0, 24, 29, 29, 'g');
    // The pool needs the floor rectangle under it, since the hollow reaches past the bottom of the
    // canvas and would otherwise show on both sides of the water.
    fill_ellipse(c, 15.0, 26.0, 10.0, 2.6, 'w');
    fill_ellipse(c, 15.0, 26.3, 7.0, 1.2, 'I');
    fill_rect(c, 0, 29, 29, 29, 'G');
    // Crystals sprouting from walls and floor.
    crystal(c, 4.5, 25.0, 3.5, 11.0, -1.0, 'l', 'L');
    crystal(c, 8.0, 25.0, 3.0, 6.0, 1.0, 'i', 'I');
    crystal(c, 25.5, 25.0, 4.0, 13.0, 1.5, 'i', 'I');
    crystal(c, 21.5, 25.0, 3.0, 7.0, -1.0, 'l', 'L');
    // This crystal and the next grow from the side walls: a lean as large as their width carries
    // the tips inwards, from x 2 to 4.5 on the left and from 28 to 25.5 on the right.
    crystal(c, 2.0, 14.0, 2.5, 5.0, 2.5, 'm', 'L');
    crystal(c, 28.0, 13.0, 2.5, 6.0, -2.5, 'i', 'I');
    crystal(c, 15.0, 24.5, 2.5, 5.0, 0.0, 'm', 'L');
    // Glints on the water and in the air.
    fill_rect(c, 10, 26, 12, 26, 'p');
    fill_rect(c, 18, 25, 19, 25, 'i');
    twinkle(c, 12, 15, 'p');
    twinkle(c, 21, 19, 'i');
    c.set(8, 19, 'l');
    return map;
}

// The main flake lies over a radial sky that is lightest in the middle, so the background itself
// forms part of its glow. Stars and twinkles come before it, and the hills come last.
BigMap snowflake_night() {
    BigMap map(10104, 6,
               {"Snowflake Night", "Nuit de flocons", "Noche de copos", "Schneeflockennacht",
                "Ночь снежинок", "눈송이의 밤", "雪の結晶の夜"},
               {colour('n', "#141a40"), colour('v', "#28306e"), colour('u', "#4a4a9c"),
                colour('i', "#a8ecf8"), colour('I', "#5cc4e4"), colour('p', "#eef8fb"),
                colour('y', "#ffe08a"), colour('s', "#d4e6f4")});
    Canvas& c = map.canvas;
    gradient(
        c, everywhere(),
        [](int x, int y) {
            const double dx = (x - 15.0) / 16.0;
            const double dy = (y - 15.0) / 16.0;
            return std::sqrt(dx * dx + dy * dy);
        },
        "uvvnn");
    Rng rng(10104);
    scatter(c, rng, 30, "nv", 'p');
    twinkle(c, 4, 5, 'y');
    twinkle(c, 25, 24, 'y');
    twinkle(c, 26, 4, 'i');
    // The big flake, drawn in a glow ring.
    fill_disc(c, 15.0, 15.0, 3.0, 'I');
    // Two passes give the flake its two tones. The pass with arm 11 covers most of the longer one
    // but leaves dark tips, and its branches start at 6.6 instead of 7.2 cells, so the darker ones
    // still show beside them.
    snow_flake(c, 14, 14, 12, 'I');
    snow_flake(c, 14, 14, 11, 'i');
    fill_regular(c, 15.0, 15.0, 2.6, 6, 0.0, 'p');
    c.set(14, 14, 'I');
    // Small flakes drifting around it.
    snow_flake(c, 4, 21, 2, 'p');
    snow_flake(c, 24, 9, 2, 's');
    snow_flake(c, 8, 4, 2, 's');
    // Snowy hills along the bottom.
    fill_ellipse(c, 5.0, 33.0, 13.0, 6.0, 's');
    // Both hill centres lie below the last row, 29, so just the upper caps appear: this one rises
    // to y 28, the other to y 27.
    fill_ellipse(c, 25.0, 34.0, 12.0, 6.0, 'p');
    return map;
}

// The spires reach down to y 30 and are painted before the hall, which then covers their lower
// parts. Changing that order would run tower walls across the front of the hall.
BigMap ice_palace() {
    BigMap map(10105, 7,
               {"Ice Palace", "Palais de glace", "Palacio de hielo", "Eispalast", "Ледяной дворец",
                "얼음 궁전", "氷の宮殿"},
               {colour('n', "#131a3f"), colour('v', "#2a2f73"), colour('u', "#4a3f96"),
                colour('y', "#ffe08a"), colour('p', "#eef8fb"), colour('i', "#a8ecf8"),
                colour('I', "#5cc4e4"), colour('w', "#2c7fb0"), colour('l', "#c8a8f0"),
                colour('s', "#d4e6f4")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 30, "nnvvu");
    Rng rng(10105);
    scatter(c, rng, 34, "nv", 'p');
    twinkle(c, 5, 5, 'y');
    twinkle(c, 30, 10, 'i');
    // Crescent moon.
    fill_disc(c, 28.0, 5.0, 3.5, 'y');
    // The crescent is made by covering part of the yellow disc with the sky letter n. This works
    // because the moon is near the top, where the gradient starts with n.
    fill_disc(c, 29.5, 4.0, 3.0, 'n');
    // Spires: slim towers with pointed roofs.
    const auto spire = [&c](int x0, int x1, int top, char wall, char roof) {
        fill_rect(c, x0, top, x1, 30, wall);
        fill_rect(c, x1, top, x1, 30, 'I');
        // Cells x0 to x1 cover the span from x0 to x1 + 1, hence the extra 1 in the centre. For x0
        // 3 and x1 6 the centre is 5.0, and the roof, 2.2 times the four-cell width, rises from y
        // 18.5 to 9.2.
        const double mid = (x0 + x1 + 1) / 2.0;
        fill_polygon(
            c, {{x0 - 1.0, top + 0.5}, {mid, top - (x1 - x0 + 1) * 2.2}, {x1 + 2.0, top + 0.5}},
            roof);
        fill_rect(c, static_cast<int>(mid), top + 3, static_cast<int>(mid), top + 4, 'y');
    };
    spire(3, 6, 18, 'i', 'l');
    spire(28, 31, 18, 'i', 'l');
    spire(9, 12, 14, 'i', 'p');
    spire(22, 25, 14, 'i', 'p');
    spire(15, 19, 9, 'p', 'i');
    // Main hall with an arched door and windows.
    fill_rect(c, 6, 22, 28, 30, 'i');
    fill_rect(c, 6, 21, 28, 21, 'p');
    for (int x = 6; x <= 28; x += 3) {
        c.set(x, 20, 'p');
    }
    fill_rect(c, 15, 25, 19, 30, 'w');
    // The disc turns the door's top into an arch. Its diameter of 5 around x 17.5 spans 15 to 20,
    // exactly the width of the door cells 15 to 19, so the sides meet without a step.
    fill_disc(c, 17.5, 25.5, 2.5, 'w');
    fill_rect(c, 17, 24, 17, 30, 'I');
    for (const int x : {9, 12, 22, 25}) {
        fill_rect(c, x, 24, x + 1, 26, 'y');
    }
    // Frozen lake in front, with a reflection of the door light.
    fill_rect(c, 0, 31, 34, 34, 's');
    fill_rect(c, 3, 32, 31, 33, 'I');
    fill_rect(c, 16, 32, 18, 33, 'i');
    fill_rect(c, 0, 34, 34, 34, 'p');
    return map;
}

// The aurora is painted after the stars and before the snow, so it hides stars and is itself
// hidden by hills and pines. Where curtains overlap, the one later in the list wins.
BigMap northern_lights() {
    BigMap map(10106, 7,
               {"Northern Lights", "Aurore boréale", "Aurora boreal", "Nordlichter",
                "Северное сияние", "오로라", "オーロラ"},
               {colour('n', "#0f1838"), colour('v', "#1f2d5e"), colour('a', "#3fe0a0"),
                colour('A', "#2a9f84"), colour('m', "#c070e0"), colour('p', "#eef8fb"),
                colour('s', "#c4d8ee"), colour('S', "#8fa8d0"), colour('t', "#1f5a58"),
                colour('T', "#123c40"), colour('y', "#ffd35c"), colour('b', "#6a4a3a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 30, "nnvv");
    Rng rng(10106);
    scatter(c, rng, 40, "nv", 'p');
    // Aurora curtains: wavy bands with dithered edges.
    struct Curtain {
        double base, amp, phase;
        char letter;
    };
    for (const Curtain& k :
         {Curtain{9.0, 3.0, 0.0, 'A'}, Curtain{12.0, 3.5, 1.2, 'a'}, Curtain{6.0, 2.0, 2.5, 'm'}}) {
        const auto mid = [k](int x) { return k.base + k.amp * std::sin(x * 0.22 + k.phase); };
        // The band reaches 4 cells above its wavy middle line but just 2 below. Distance is
        // divided by 4, so the upper edge arrives at 1 and fades into v, while the lower edge
        // stops at 0.5. For the first curtain at x 0 the band is y 5 to 11.
        gradient(
            c, [mid](int x, int y) { return y >= mid(x) - 4.0 && y <= mid(x) + 2.0; },
            [mid](int x, int y) { return std::abs(y - mid(x)) / 4.0; },
            std::string{k.letter, k.letter, 'v'});
    }
    // Snow fields and distant hills.
    fill_ellipse(c, 8.0, 30.0, 16.0, 6.0, 'S');
    fill_ellipse(c, 28.0, 31.0, 14.0, 6.0, 's');
    fill_rect(c, 0, 29, 34, 34, 'p');
    fill_rect(c, 0, 33, 34, 34, 's');
    // Pines.
    for (const auto& [x, base, h] :
         {std::tuple{3, 30, 10}, std::tuple{7, 31, 8}, std::tuple{29, 30, 11},
          std::tuple{32, 31, 7}, std::tuple{25, 31, 6}}) {
        pine_tree(c, x, base, h, (x % 2 == 0) ? 'T' : 't', 'b');
    }
    // Igloo with a warm doorway.
    fill_disc(c, 16.5, 30.0, 6.5, 's');
    fill_disc(c, 16.5, 30.0, 5.8, 'p');
    clear_where(c, [](int, int y) { return y > 34; });
    for (int y = 25; y <= 30; y += 2) {
        for (int x = 11; x <= 22; ++x) {
            // Snow-block lines replace only white cells, so they stop at the dome's edge. At y 25
            // the white disc covers about x 13 to 19, and the sky in the rest of the scanned span
            // is left alone.
            if (c.at(x, y) == 'p') {
                c.set(x, y, 's');
            }
        }
    }
    // The doorway follows the block lines because they would otherwise need to avoid it. The
    // larger disc stays visible as a frame around the yellow light.
    fill_disc(c, 19.5, 31.5, 2.2, 'S');
    fill_disc(c, 19.5, 32.0, 1.5, 'y');
    fill_rect(c, 18, 32, 21, 33, 'y');
    return map;
}

// Beams, sea, rocks and tower are stacked in that order. The beams start at x 16 and 19, inside
// the area later filled by the lantern room, so their points are hidden and the light seems to
// leave its walls.
BigMap crystal_lighthouse() {
    BigMap map(10107, 7,
               {"Crystal Lighthouse", "Phare de cristal", "Faro de cristal", "Kristallleuchtturm",
                "Хрустальный маяк", "수정 등대", "クリスタルの灯台"},
               {colour('n', "#141c46"), colour('v', "#2b3a80"), colour('y', "#ffe08a"),
                colour('Y', "#fff3c4"), colour('i', "#a8ecf8"), colour('I', "#45b4d8"),
                colour('l', "#c8a8f0"), colour('g', "#4a4868"), colour('w', "#1f4f8a"),
                colour('W', "#16346a"), colour('p', "#eef8fb")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 22, "nnv");
    Rng rng(10107);
    scatter(c, rng, 26, "nv", 'p');
    // Light beams fanning out from the lamp.
    fill_polygon(c, {{19, 6}, {35, 1}, {35, 9}}, 'v');
    fill_polygon(c, {{16, 6}, {0, 2}, {0, 9}}, 'v');
    // The value is the horizontal distance from the lamp over the beam's length: 0 at x 19 and 1
    // at x 35, from pale yellow to dim blue. The left beam below counts down from x 16 in the same
    // way. Each mask repeats its beam's corners, so edit them together.
    gradient(
        c, in_polygon({{19, 6}, {35, 1}, {35, 9}}), [](int x, int) { return (x - 19) / 16.0; },
        "Yyv");
    gradient(
        c, in_polygon({{16, 6}, {0, 2}, {0, 9}}), [](int x, int) { return (16 - x) / 16.0; },
        "Yyv");
    // Sea with wave lines.
    fill_rect(c, 0, 23, 34, 34, 'w');
    for (int y = 25; y <= 34; y += 3) {
        for (int x = (y * 3) % 5; x < 35; x += 5) {
            fill_rect(c, x, y, x + 1, y, 'W');
        }
    }
    fill_rect(c, 13, 24, 21, 34, 'W');
    // These dashes are the light's reflection. The rocks painted next reach down to y 31 and hide
    // the upper ones, leaving those at y 31 and 33 in view.
    for (int y = 25; y <= 33; y += 2) {
        fill_rect(c, 16, y, 18, y, 'y');
    }
    // Rocks.
    fill_ellipse(c, 17.5, 27.0, 10.0, 4.0, 'g');
    crystal(c, 9.0, 27.0, 3.0, 5.0, -1.0, 'l', 'I');
    crystal(c, 26.0, 27.0, 3.0, 6.0, 1.0, 'i', 'I');
    // Tower of stacked crystal rings, lantern room and cap.
    fill_polygon(c, {{14, 25}, {21, 25}, {20, 10}, {15, 10}}, 'i');
    // The rings are eight cells wide all the way up although the tower narrows, so they stand out
    // more towards the top. The shaded strip after the loop crosses rings and wall alike, which
    // makes them look like one body.
    for (int y = 12; y <= 24; y += 4) {
        fill_rect(c, 14, y, 21, y + 1, 'l');
    }
    fill_polygon(c, {{18, 10}, {20, 10}, {21, 25}, {19, 25}}, 'I');
    fill_rect(c, 17, 18, 18, 20, 'y');
    fill_rect(c, 14, 8, 21, 9, 'l');
    fill_rect(c, 15, 4, 20, 7, 'Y');
    fill_rect(c, 16, 4, 16, 7, 'y');
    fill_rect(c, 19, 4, 19, 7, 'y');
    fill_polygon(c, {{14, 4}, {17.5, 0}, {21, 4}}, 'I');
    return map;
}

// The stone is built from one outline at shrinking radii, with teeth and star placed inside it.
// The outermost outline is used again at the end to cut the map to the stone's shape.
BigMap geode_heart() {
    BigMap map(10108, 8,
               {"Geode Heart", "Cœur de géode", "Corazón de geoda", "Geodenherz", "Сердце жеоды",
                "정동의 심장", "ジオードの心"},
               {colour('k', "#241c3a"), colour('g', "#6a6280"), colour('G', "#8c84a0"),
                colour('b', "#d8c8e8"), colour('l', "#c8a8f0"), colour('L', "#9a6ae0"),
                colour('M', "#6a3cb0"), colour('m', "#f07ac0"), colour('i', "#a8ecf8"),
                colour('p', "#f4ecfa"), colour('d', "#3a2c5a")});
    Canvas& c = map.canvas;
    fill(c, 'k');
    // Soft vignette of violet light behind the stone.
    gradient(
        c, everywhere(),
        [](int x, int y) {
            const double dx = (x - 20.0) / 22.0;
            const double dy = (y - 20.0) / 22.0;
            return std::sqrt(dx * dx + dy * dy);
        },
        "ddkk");
    // The cut stone: a lumpy rind, banded agate, then crystal teeth around a hollow.
    const auto lump = [](double cx, double cy, double r) {
        // The returned test holds copies of the centre and radius, so it stays valid after lump
        // has returned and can be kept by the caller.
        return [=](int x, int y) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx);
            // The radius varies with the angle alone, by at most 11 percent, so outlines with the
            // same centre nest without crossing. At radius 17.5 the edge stays within 19.43 cells
            // of the centre, which just fits the 40-cell canvas.
            const double rr = r * (1.0 + 0.07 * std::sin(a * 5.0) + 0.04 * std::cos(a * 9.0));
            return dx * dx + dy * dy <= rr * rr;
        };
    };
    // The bands must go from large to small, since each fill covers the whole inside of its
    // outline and leaves a ring of the previous letter.
    fill_where(c, lump(20.0, 20.5, 17.5), 'g');
    fill_where(c, lump(20.0, 20.5, 16.0), 'G');
    fill_where(c, lump(20.0, 20.5, 14.5), 'b');
    fill_where(c, lump(20.0, 20.5, 13.0), 'l');
    fill_where(c, lump(20.0, 20.5, 12.0), 'b');
    fill_where(c, lump(20.0, 20.5, 10.8), 'L');
    fill_where(c, lump(20.0, 20.5, 8.0), 'M');
    // Crystal teeth pointing inwards.
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8.0;
        const double r0 = 10.5;
        // Tip distances cycle through 5, 6 and 7, so the teeth look uneven. The base half-angle of
        // 0.2 is slightly more than half the spacing of pi / 8, so neighbouring bases overlap and
        // leave no gap.
        const double r1 = 5.0 + (i % 3);
        const Point base1{20.0 + std::cos(a - 0.2) * r0, 20.5 + std::sin(a - 0.2) * r0};
        const Point base2{20.0 + std::cos(a + 0.2) * r0, 20.5 + std::sin(a + 0.2) * r0};
        const Point tip{20.0 + std::cos(a) * r1, 20.5 + std::sin(a) * r1};
        fill_polygon(c, {base1, tip, base2}, i % 2 == 0 ? 'l' : 'L');
        draw_stroke(c, tip, {(base1.x + tip.x) / 2.0, (base1.y + tip.y) / 2.0}, 0.8, 'p');
    }
    // The hollow reaches at most 4.44 cells out, short of the nearest tooth tips at 5, and at
    // least 3.56, so the star of radius 3.2 fits inside it.
    fill_where(c, lump(20.0, 20.5, 4.0), 'd');
    fill_star(c, 20.0, 20.5, 3.2, 1.3, 'm');
    c.set(19, 20, 'p');
    // The cut must use the same centre and radius as the first rind fill; a smaller radius would
    // shave the rind, a larger one would leave background around it.
    clear_where(c, [stone = lump(20.0, 20.5, 17.5)](int x, int y) { return !stone(x, y); });
    trim_specks(map);
    return map;
}

// The reflection is read back from the canvas, so the peaks, sun and pines must be finished before
// the lake loop runs. Anything added above the shore later would have no mirror image.
BigMap mirror_lake() {
    BigMap map(10109, 8,
               {"Mirror Lake", "Lac miroir", "Lago espejo", "Spiegelsee", "Зеркальное озеро",
                "거울 호수", "鏡の湖"},
               {colour('d', "#3a2f7a"), colour('v', "#7a5cc8"), colour('o', "#f0a0c8"),
                colour('y', "#ffe08a"), colour('p', "#eef8fb"), colour('i', "#a8ecf8"),
                colour('I', "#45b4d8"), colour('l', "#c8a8f0"), colour('L', "#8c64d8"),
                colour('w', "#2c6f9c"), colour('t', "#2a6a70"), colour('T', "#1a4650")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 21, "ddvvo");
    fill_disc(c, 8.0, 7.0, 3.0, 'y');
    Rng rng(10109);
    scatter(c, rng, 12, "d", 'p');
    // Crystal peaks: sharp triangles with a lit face.
    const auto peak = [&c](double x, double w, double h, char light, char shade) {
        const double base = 21.0;
        fill_polygon(c, {{x - w, base}, {x, base - h}, {x + w, base}}, shade);
        fill_polygon(c, {{x - w, base}, {x, base - h}, {x - w * 0.15, base}}, light);
        // The snow cap's outer corners lie exactly on the slopes: at 0.72 of the height, the left
        // edge is 0.28 of w from the middle. The fourth corner, at 0.78, notches the lower edge
        // upwards.
        fill_polygon(c,
                     {{x - w * 0.28, base - h * 0.72},
                      {x, base - h},
                      {x + w * 0.3, base - h * 0.7},
                      {x, base - h * 0.78}},
                     'p');
    };
    peak(28.0, 9.0, 15.0, 'l', 'L');
    peak(15.0, 8.0, 12.0, 'i', 'I');
    peak(37.0, 6.0, 9.0, 'i', 'I');
    peak(4.0, 7.0, 8.0, 'l', 'L');
    // Pines along the shore.
    for (int x = 1; x < 40; x += 3) {
        // Heights and colours come from x, not from a random source: x 1, 4, 7 and 10 give heights
        // 7, 4, 5 and 6. The step of 3 flips odd and even, so the two greens alternate.
        pine_tree(c, x, 22, 4 + (x * 7) % 4, x % 2 == 0 ? 'T' : 't', 'T');
    }
    // The lake mirrors the peaks and the shore, darker and broken by ripples.
    fill_rect(c, 0, 23, 39, 39, 'w');
    for (int y = 23; y < 40; ++y) {
        // Row 22 is the mirror axis: y 23 reads row 21 and y 39 reads row 5. The rows read stay
        // above the rows written, so the reflection never copies itself.
        const int source = 44 - y;
        for (int x = 0; x < 40; ++x) {
            // Every fourth row, such as 25 and 29, reads one column to the right, which breaks the
            // image into ripples. The min keeps the last column from reading beyond x 39.
            const int shift = (y % 4 == 1) ? 1 : 0;
            const char seen = c.at(std::min(39, x + shift), source);
            char mirrored = 0;
            // The choice depends on the letter, not on the object, so a white star is mirrored
            // just like a snow cap. Sky letters fall to the default and keep 0, which leaves the
            // water colour in place.
            switch (seen) {
                case 'p':
                case 'i':
                    mirrored = 'I';
                    break;
                case 'l':
                    mirrored = 'L';
                    break;
                case 'I':
                case 'L':
                    mirrored = 'v';
                    break;
                case 't':
                case 'T':
                    mirrored = 'T';
                    break;
                case 'y':
                    mirrored = 'y';
                    break;
                default:
                    break;
            }
            if (mirrored != 0) {
                c.set(x, y, mirrored);
            }
        }
    }
    fill_rect(c, 0, 22, 39, 22, 'T');
    for (const auto& [x, y, w] :
         {std::tuple{5, 30, 4}, std::tuple{20, 27, 3}, std::tuple{29, 33, 5}, std::tuple{12, 36, 4},
          std::tuple{33, 26, 3}}) {
        fill_rect(c, x, y, x + w - 1, y, 'p');
    }
    return map;
}

// The crown is built upwards from cushion to band, points and jewels over a lattice that covers
// the whole square; the corners are cleared at the end to make it round.
BigMap royal_crown() {
    BigMap map(10110, 8,
               {"Royal Crown", "Couronne royale", "Corona real", "Königskrone",
                "Королевская корона", "왕관", "王様のかんむり"},
               {colour('k', "#2a1f4a"), colour('K', "#3f2f6a"), colour('y', "#ffd35c"),
                colour('Y', "#d9a028"), colour('r', "#c82c4a"), colour('R', "#8a1c36"),
                colour('i', "#a8ecf8"), colour('m', "#f07ac0"), colour('l', "#9a6ae0"),
                colour('p', "#f4ecfa"), colour('e', "#3fc08a"), colour('q', "#f0b8d0")});
    Canvas& c = map.canvas;
    fill(c, 'k');
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Two sets of diagonals six cells apart form diamonds. Since 60 is a multiple of 6,
            // adding it does not move the pattern, while x - y + 60 stays positive even at x 0, y
            // 39, where it is 21.
            if ((x + y) % 6 == 0 || (x - y + 60) % 6 == 0) {
                c.set(x, y, 'K');
            }
        }
    }
    // Velvet cushion with tassels.
    fill_ellipse(c, 20.0, 32.0, 18.0, 6.0, 'R');
    fill_ellipse(c, 20.0, 31.0, 17.0, 5.0, 'r');
    fill_ellipse(c, 14.0, 29.5, 5.0, 1.5, 'q');
    for (const int x : {2, 37}) {
        fill_rect(c, x, 32, x, 36, 'y');
        fill_polygon(c, {{x - 1.0, 36}, {x + 2.0, 36}, {x + 1.5, 39}, {x - 0.5, 39}}, 'Y');
    }
    // Crown band and five points with pearls.
    fill_rect(c, 8, 22, 31, 29, 'y');
    fill_rect(c, 8, 28, 31, 29, 'Y');
    const double points[][2] = {{9.5, 12}, {14.75, 9}, {20, 6}, {25.25, 9}, {30.5, 12}};
    for (const auto& [x, top] : points) {
        // The points are 5.25 cells apart but 7.2 wide, so they overlap at the foot and each one
        // covers part of its left neighbour. The dark strip below hides the uneven joins.
        fill_polygon(c, {{x - 3.6, 22.5}, {x, top}, {x + 3.6, 22.5}}, 'y');
        fill_polygon(c, {{x, top}, {x + 3.6, 22.5}, {x + 1.2, 22.5}}, 'Y');
        fill_disc(c, x, top - 0.8, 1.7, 'p');
    }
    fill_rect(c, 8, 21, 31, 22, 'Y');
    // Jewels along the band.
    const char jewels[] = {'i', 'r', 'e', 'm', 'l'};
    // The bound must match the number of letters in jewels. Centres run from x 10 to 30 in steps
    // of 5, which keeps the row centred on the 24-cell band.
    for (int i = 0; i < 5; ++i) {
        const double x = 10.0 + i * 5.0;
        fill_regular(c, x, 25.0, 2.0, 4, 0.125 * (i % 2), jewels[i]);
        c.set(static_cast<int>(x) - 1, 24, 'p');
    }
    fill_disc(c, 20.0, 15.5, 2.0, 'r');
    c.set(19, 14, 'p');
    // A round medallion of the patterned velvet.
    clear_where(c, [](int x, int y) { return !in_disc(20.0, 20.0, 20.3)(x, y); });
    // The medallion's radius of 20.3 is a little over half the canvas, so the circle reaches all
    // four sides.
    trim_specks(map);
    return map;
}

// Clumps are listed with their own base heights and later ones cover earlier ones, so the small
// pink clump at base 42 stands in front. The hills go first to hide where the crystals end.
BigMap crystal_forest() {
    BigMap map(10111, 9,
               {"Crystal Forest", "Forêt de cristal", "Bosque de cristal", "Kristallwald",
                "Хрустальный лес", "수정 숲", "クリスタルの森"},
               {colour('d', "#2a2060"), colour('v', "#5a3f9a"), colour('o', "#e890b8"),
                colour('y', "#ffe08a"), colour('p', "#eef8fb"), colour('i', "#a8ecf8"),
                colour('I', "#45b4d8"), colour('l', "#c8a8f0"), colour('L', "#8c64d8"),
                colour('m', "#f07ac0"), colour('g', "#3a3e70"), colour('G', "#262a52")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 40, "ddvvoo");
    Rng rng(10111);
    scatter(c, rng, 24, "d", 'p');
    fill_disc(c, 34.0, 8.0, 4.0, 'p');
    fill_disc(c, 33.0, 7.0, 1.0, 'i');
    // Hills.
    fill_ellipse(c, 10.0, 46.0, 26.0, 14.0, 'g');
    fill_ellipse(c, 38.0, 46.0, 20.0, 12.0, 'G');
    fill_rect(c, 0, 40, 44, 44, 'G');
    // Tall crystal shards grow in clumps like trees.
    const auto clump = [&c](double x, double base, double h, char light, char shade) {
        // All sizes scale with h. For h 24 the side crystals stand 5.28 cells from the middle,
        // lean outwards by 2.88 and are 14.4 and 16.8 tall. The full-height one comes last, with
        // its base half a cell lower, so it stands in front.
        crystal(c, x - h * 0.22, base + 1.0, h * 0.16, h * 0.6, -h * 0.12, light, shade);
        crystal(c, x + h * 0.22, base + 1.0, h * 0.16, h * 0.7, h * 0.12, light, shade);
        crystal(c, x, base + 1.5, h * 0.22, h, 0.0, light, shade);
    };
    clump(7.0, 38.0, 16.0, 'i', 'I');
    clump(19.0, 35.0, 24.0, 'l', 'L');
    clump(31.0, 37.0, 19.0, 'i', 'I');
    clump(41.0, 41.0, 12.0, 'l', 'L');
    clump(25.0, 42.0, 9.0, 'm', 'L');
    // Glowing mushrooms.
    for (const auto& [x, y] :
         {std::pair{12, 41}, std::pair{35, 43}, std::pair{3, 43}, std::pair{16, 43}}) {
        fill_rect(c, x, y - 1, x, y, 'p');
        fill_ellipse(c, x + 0.5, y - 2.0, 2.0, 1.2, 'm');
        c.set(x - 1, y - 2, 'y');
    }
    for (const auto& [x, y] :
         {std::pair{14, 20}, std::pair{26, 15}, std::pair{40, 22}, std::pair{4, 16}}) {
        twinkle(c, x, y, 'y');
    }
    return map;
}

// The window starts as a black disc, and glass is set cell by cell in polar coordinates. Cells
// that no branch colours stay black and become the lead between the panes, so the black disc must
// come first.
BigMap rose_window() {
    BigMap map(10112, 9,
               {"Rose Window", "Rosace", "Rosetón", "Fensterrose", "Окно-роза", "장미창", "バラ窓"},
               {colour('k', "#1c1830"), colour('g', "#6a6280"), colour('G', "#8c84a0"),
                colour('b', "#3a6ae0"), colour('i', "#a8ecf8"), colour('r', "#d83c5a"),
                colour('m', "#f07ac0"), colour('y', "#ffd35c"), colour('l', "#9a6ae0"),
                colour('e', "#3fc08a"), colour('p', "#f4ecfa"), colour('o', "#ff9a5a")});
    Canvas& c = map.canvas;
    // Stone wall.
    fill(c, 'g');
    for (int y = 0; y < 45; y += 4) {
        fill_rect(c, 0, y, 44, y, 'G');
        // Alternate courses are shifted by half a brick: y 0 starts its joints at x 0, y 4 at x 4
        // and y 8 at 0 again.
        for (int x = (y / 4) % 2 * 4; x < 45; x += 8) {
            fill_rect(c, x, y, x, y + 3, 'G');
        }
    }
    // These are constexpr so that the lambda in the final clear_where, which captures nothing, can
    // still use them.
    constexpr double cx = 22.5;
    constexpr double cy = 22.5;
    fill_disc(c, cx, cy, 21.5, 'G');
    fill_disc(c, cx, cy, 20.5, 'k');
    // Glass panes: 12 petals in two rings, a ring of circles and a flower at the centre.
    const char outer[] = {'b', 'r', 'y', 'b', 'e', 'm'};
    const char inner[] = {'l', 'o', 'i', 'm'};
    for (int y = 0; y < 45; ++y) {
        for (int x = 0; x < 45; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            // The angle becomes a fraction of a full turn, from 0 to 1. It is exactly 1 on the
            // leftward axis, where a * 12 gives 12; the % 12 brings that back to sector 0.
            const double a = std::atan2(dy, dx) / (2.0 * std::numbers::pi) + 0.5;
            const int sector = static_cast<int>(a * 12.0) % 12;
            const double within = a * 12.0 - std::floor(a * 12.0);
            // A margin of 0.09 on both sides of a sector border stays dark. Together that is 0.18
            // of a 30-degree sector, about 1.5 cells wide in the middle of the petal ring.
            const bool lead = within < 0.09 || within > 0.91;
            if (r > 19.5) {
                continue;
            }
            if (r > 12.0) {
                // Petals fill radii from 12.75 to 18.75, so dark rings remain on both sides. Six
                // letters over twelve sectors repeat the colours on the opposite side.
                if (!lead && std::abs(r - 15.75) < 3.0) {
                    c.set(x, y, outer[sector % 6]);
                }
            } else if (r > 6.0) {
                // The inner ring is divided into eight instead of twelve, so it needs its own
                // sector and margin values. Its four letters also go round twice.
                const int s2 = static_cast<int>(a * 8.0) % 8;
                const double w2 = a * 8.0 - std::floor(a * 8.0);
                if (w2 > 0.1 && w2 < 0.9 && std::abs(r - 9.0) < 2.2) {
                    c.set(x, y, inner[s2 % 4]);
                }
            } else if (r < 4.5) {
                c.set(x, y, r < 1.8 ? 'y' : 'r');
            }
        }
    }
    // Round panes between the outer petals.
    for (int i = 0; i < 12; ++i) {
        // This reverses the angle formula above, which puts the round panes on the borders between
        // sectors, where the dark spokes are. Radius 15.8 is about the middle of the petals.
        const double a = (i / 12.0 - 0.5) * 2.0 * std::numbers::pi;
        fill_disc(c, cx + std::cos(a) * 15.8, cy + std::sin(a) * 15.8, 1.2, 'p');
    }
    // Only a round of the wall around the window is kept.
    clear_where(c, [](int x, int y) { return !in_disc(cx, cy, 22.4)(x, y); });
    trim_specks(map);
    return map;
}

}  // namespace

// The scenes are visible only within this source file, so this list is how they get out. A new
// scene must be added here, and the maps are returned in list order.
std::vector<BigMap> draw_crystal_maps() {
    std::vector<BigMap> maps;
    for (auto scene :
         {crystal_cluster, snow_globe, crystal_cave, snowflake_night, ice_palace, northern_lights,
          crystal_lighthouse, geode_heart, mirror_lake, royal_crown, crystal_forest, rose_window}) {
        maps.push_back(scene());
    }
    return maps;
}

}  // namespace bigmap
