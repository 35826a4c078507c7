// Chapter 4 big maps: the digital world.
#include <cmath>
#include <numbers>

#include "bigmap/Draw.h"
#include "bigmap/Motifs.h"
#include "bigmap/Scenes.h"
#include "bigmap/ZoneCheck.h"

namespace bigmap {

namespace {

constexpr double kPi = std::numbers::pi;

// A faint square grid over the whole canvas, like a screen's pixels.
void grid_lines(Canvas& c, int step, int offset, char on, char line) {
    // Only cells that still hold `on` are changed, so the grid goes behind existing shapes, and it
    // is cheapest to reason about right after the plain fill. Step must not be zero. With step 4
    // and offset 1, lines fall on 3, 7, 11 and so on.
    for (int y = 0; y < c.size(); ++y) {
        for (int x = 0; x < c.size(); ++x) {
            if (c.at(x, y) == on && ((x + offset) % step == 0 || (y + offset) % step == 0)) {
                c.set(x, y, line);
            }
        }
    }
}

// The casing, screen and face are stacked from back to front, and the corners are rounded off last
// so that the cut also applies to the keyboard and background.
BigMap happy_monitor() {
    BigMap map(10301, 5,
               {"Happy Monitor", "Écran joyeux", "Monitor feliz", "Fröhlicher Bildschirm",
                "Весёлый монитор", "웃는 모니터", "にこにこモニター"},
               {colour('n', "#1a1a40"), colour('v', "#26265a"), colour('g', "#c0c8e0"),
                colour('G', "#7a82a8"), colour('s', "#1f6a5a"), colour('a', "#5aff9a"),
                colour('k', "#101020"), colour('p', "#ff5fa8")});
    Canvas& c = map.canvas;
    fill(c, 'n');
    grid_lines(c, 4, 1, 'n', 'v');
    // Monitor casing, screen and stand.
    fill_rect(c, 3, 2, 21, 16, 'g');
    // The right two columns of the casing are darkened from the second row down, which leaves a
    // light top edge. The screen then covers x 5 to 19 and leaves this shading untouched.
    fill_rect(c, 20, 3, 21, 16, 'G');
    fill_rect(c, 5, 4, 19, 14, 's');
    fill_rect(c, 10, 17, 14, 18, 'G');
    fill_rect(c, 7, 19, 17, 19, 'g');
    c.set(19, 15, 'a');
    // The smiling face on the screen.
    fill_rect(c, 8, 6, 9, 8, 'a');
    // The face is symmetrical about column 12: eyes at 8 to 9 and 15 to 16, mouth ends at 7 and
    // 17, cheeks at 6 and 18. Columns of a pair add up to 24, which helps when moving a feature.
    fill_rect(c, 15, 6, 16, 8, 'a');
    fill_rect(c, 8, 11, 16, 12, 'a');
    // The mouth corners start one row above the mouth bar, at y 10 against 11, and that turns the
    // flat line into a smile.
    fill_rect(c, 7, 10, 7, 11, 'a');
    fill_rect(c, 17, 10, 17, 11, 'a');
    c.set(6, 10, 'p');
    c.set(18, 10, 'p');
    // Keyboard.
    fill_rect(c, 2, 21, 22, 23, 'G');
    for (int x = 3; x <= 21; x += 2) {
        c.set(x, 22, 'g');
    }
    // The long key replaces part of the keyboard's bottom row, so it must come after the dark
    // base.
    fill_rect(c, 9, 23, 15, 23, 'g');
    clip_rounded(c, 6.0);
    trim_specks(map);
    return map;
}

// The body is a single letter g made of three overlapping shapes, and the shading finds it again
// by that letter. Controls are added after the shading, then the cable and sparkles, and finally
// the corners are clipped.
BigMap game_pad() {
    BigMap map(10302, 5,
               {"Game Pad", "Manette", "Mando", "Gamepad", "Геймпад", "게임패드", "ゲームパッド"},
               {colour('n', "#2a1a50"), colour('v', "#4a2a80"), colour('g', "#d0d4e8"),
                colour('G', "#8a8eb0"), colour('k', "#22223a"), colour('r', "#ff4f6a"),
                colour('b', "#3fa0ff"), colour('y', "#ffe14f"), colour('a', "#5aff9a")});
    Canvas& c = map.canvas;
    gradient(
        c, everywhere(),
        [](int x, int y) {
            const double dx = (x - 12.0) / 14.0;
            const double dy = (y - 12.0) / 14.0;
            return std::sqrt(dx * dx + dy * dy);
        },
        "vvnn");
    // Body: a wide bar with two grips.
    fill_rect(c, 5, 8, 19, 15, 'g');
    fill_disc(c, 6.0, 13.0, 5.0, 'g');
    fill_disc(c, 19.0, 13.0, 5.0, 'g');
    // The test reads the canvas, so the shadow follows the outline of the two grips and leaves the
    // background alone. The grips end at y 18, which gives two shaded rows, 16 and 17.
    fill_where(c, both(is_letter(c, "g"), [](int, int y) { return y >= 16; }), 'G');
    // Direction cross and four buttons.
    fill_rect(c, 3, 11, 8, 12, 'k');
    // The upright bar crosses the flat one at their common middle: both are six cells long and two
    // thick, over x 3 to 8 and y 9 to 14.
    fill_rect(c, 5, 9, 6, 14, 'k');
    fill_rect(c, 18, 8, 19, 9, 'y');
    fill_rect(c, 20, 10, 21, 11, 'r');
    fill_rect(c, 16, 10, 17, 11, 'b');
    fill_rect(c, 18, 12, 19, 13, 'a');
    fill_rect(c, 11, 11, 11, 11, 'G');
    fill_rect(c, 13, 11, 13, 11, 'G');
    // Cable curling up to the top.
    draw_stroke(c, {12.5, 8.0}, {12.5, 5.0}, 1.0, 'G');
    // Each stroke of the cable begins where the one before ended, at (12.5, 5) and then (16, 2),
    // so there is no break in the line.
    draw_stroke(c, {12.5, 5.0}, {16.0, 2.0}, 1.0, 'G');
    draw_stroke(c, {16.0, 2.0}, {21.0, 1.0}, 1.0, 'G');
    // Sparkles.
    twinkle(c, 4, 5, 'y');
    twinkle(c, 20, 20, 'a');
    twinkle(c, 5, 19, 'b');
    clip_rounded(c, 8.0);
    trim_specks(map);
    return map;
}

// The planet is a huge disc whose centre, at y 46, lies far below the canvas, so just its top
// curve shows from y 22. The satellite is painted later and sits clear above it.
BigMap satellite() {
    BigMap map(
        10303, 6,
        {"Satellite", "Satellite", "Satélite", "Satellit", "Спутник", "인공위성", "人工衛星"},
        {colour('n', "#0e0f2a"), colour('c', "#eef4ff"), colour('b', "#2f6ad0"),
         colour('B', "#1f4a9a"), colour('e', "#3fc07a"), colour('i', "#8fe0ff"),
         colour('g', "#c0c8e0"), colour('G', "#6a7090"), colour('y', "#ffe14f"),
         colour('o', "#ff9a3f")});
    Canvas& c = map.canvas;
    fill(c, 'n');
    Rng rng(10303);
    scatter(c, rng, 30, "n", 'c');
    // The planet's curve along the bottom, with land and an airy rim.
    fill_disc(c, 8.0, 46.0, 24.0, 'i');
    // A radius one smaller than the disc below leaves a thin pale rim as the planet's air.
    fill_disc(c, 8.0, 46.0, 23.0, 'b');
    // Two waves, one along x and one along y, are added, and land appears where the sum exceeds
    // 0.9. This gives irregular patches without stored shapes; a higher limit would mean less
    // land. The disc test keeps land off the rim.
    fill_where(c,
               both(in_disc(8.0, 46.0, 23.0),
                    [](int x, int y) { return std::sin(x * 0.45) + std::cos(y * 0.6) > 0.9; }),
               'e');
    // The shadow comes after the land so that it darkens both. The division is in whole numbers:
    // for x 0 to 5 it covers rows 28 and 29, for x 6 to 11 just row 29, and beyond that nothing
    // within the canvas.
    fill_where(c, both(in_disc(8.0, 46.0, 23.0), [](int x, int y) { return y > 27 + x / 6; }), 'B');
    // Satellite: body, dish, antenna and two panels.
    const auto panel = [&c](int x0, int y0) {
        // A panel is eight by five cells with a one-cell frame. The bright middle row is laid over
        // the dark cells, and the upright divider follows last so that it is not cut by that row.
        fill_rect(c, x0, y0, x0 + 7, y0 + 4, 'G');
        fill_rect(c, x0 + 1, y0 + 1, x0 + 6, y0 + 3, 'B');
        fill_rect(c, x0 + 1, y0 + 2, x0 + 6, y0 + 2, 'b');
        fill_rect(c, x0 + 3, y0 + 1, x0 + 3, y0 + 3, 'G');
    };
    panel(3, 9);
    panel(21, 9);
    // The struts fill the gaps exactly: the left panel ends at x 10, the body takes 13 to 17 and
    // the right panel starts at 21. Moving a panel means changing its strut too.
    fill_rect(c, 11, 11, 12, 11, 'G');
    fill_rect(c, 18, 11, 20, 11, 'G');
    fill_rect(c, 13, 8, 17, 15, 'y');
    fill_rect(c, 16, 8, 17, 15, 'o');
    fill_rect(c, 14, 10, 15, 11, 'c');
    fill_ellipse(c, 15.5, 17.5, 3.5, 1.5, 'g');
    // This cell joins the dish to the body, which ends at y 15. It comes after the dish because
    // the dish's top edge reaches the same row.
    fill_rect(c, 15, 16, 15, 16, 'G');
    fill_rect(c, 15, 4, 15, 7, 'g');
    fill_disc(c, 15.5, 3.5, 1.0, 'o');
    twinkle(c, 26, 3, 'y');
    return map;
}

// Smoke, tower, flame and rocket are painted in that order, so the flame lies over the smoke and
// the rocket hides the flame's flat top.
BigMap rocket_launch() {
    BigMap map(10304, 6,
               {"Rocket Launch", "Décollage de fusée", "Lanzamiento de cohete", "Raketenstart",
                "Запуск ракеты", "로켓 발사", "ロケット発射"},
               {colour('n', "#101a40"), colour('v', "#2a2f6a"), colour('c', "#eef4ff"),
                colour('g', "#c0c8e0"), colour('G', "#6a7090"), colour('r', "#ff4f6a"),
                colour('y', "#ffe14f"), colour('o', "#ff9a3f"), colour('i', "#8fe0ff"),
                colour('k', "#2a2a40")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 29, "nnnvv");
    Rng rng(10304);
    scatter(c, rng, 26, "nv", 'c');
    // Smoke clouds billowing at the pad.
    for (int i = 0; i < 7; ++i) {
        const double x = 2.0 + i * 4.3;
        const double y = 26.5 - (i % 2) * 1.5;
        // The darker disc is larger and shifted down and right, so it shows as a shadow on that
        // side. As the puffs go from left to right, each one also covers part of its neighbour's
        // shadow and the cloud keeps separate lumps.
        fill_disc(c, x + 0.6, y + 0.6, 3.2, 'G');
        fill_disc(c, x, y, 3.0, 'g');
    }
    fill_rect(c, 0, 27, 29, 29, 'g');
    // Launch tower.
    fill_rect(c, 22, 8, 23, 26, 'k');
    for (int y = 9; y < 26; y += 3) {
        // Slanted braces start every three rows and drop two, so the last one runs from y 24 to
        // 26, the tower's foot.
        draw_line(c, 22, y, 23, y + 2, 'G');
    }
    fill_rect(c, 18, 12, 21, 12, 'k');
    // Flame trail.
    fill_polygon(c, {{11, 19}, {17, 19}, {15.5, 27}, {14, 30}, {12.5, 27}}, 'o');
    fill_polygon(c, {{12.5, 19}, {15.5, 19}, {14.5, 24}, {14, 26}, {13.5, 24}}, 'y');
    // Rocket body, nose, window and fins.
    fill_rect(c, 11, 6, 16, 18, 'c');
    fill_rect(c, 15, 6, 16, 18, 'g');
    // Polygon corners are edges, while rectangle corners are cells. The body's last column, 16,
    // ends at edge 17, so the nose runs from 11 to 17 and the right fin is attached at 17.
    fill_polygon(c, {{11, 6.5}, {14, 0.5}, {17, 6.5}}, 'r');
    fill_disc(c, 14.0, 9.5, 1.6, 'i');
    fill_disc(c, 14.0, 9.5, 0.8, 'c');
    fill_rect(c, 11, 14, 16, 14, 'r');
    fill_polygon(c, {{11, 13}, {8, 18}, {8, 20}, {11, 18}}, 'r');
    fill_polygon(c, {{17, 13}, {20, 18}, {20, 20}, {17, 18}}, 'r');
    fill_rect(c, 12, 19, 15, 19, 'G');
    return map;
}

// The cabinet stands on a perspective floor and covers its middle. Its own parts then go from the
// large panels to the small details, with the control deck added after the screen so that the
// stick can stand up in front of it.
BigMap arcade_cabinet() {
    BigMap map(10305, 7,
               {"Arcade Cabinet", "Borne d'arcade", "Máquina recreativa", "Spielautomat",
                "Игровой автомат", "오락실 게임기", "アーケードゲーム機"},
               {colour('n', "#1a1030"), colour('v', "#3a1f60"), colour('p', "#ff4fa0"),
                colour('P', "#a02a70"), colour('k', "#14141f"), colour('i', "#3ff0f0"),
                colour('y', "#ffe14f"), colour('a', "#5aff8a"), colour('o', "#ff9a3f"),
                colour('b', "#3f70ff"), colour('g', "#c0c8e0"), colour('G', "#6a7090")});
    Canvas& c = map.canvas;
    fill(c, 'n');
    // Neon floor lines in perspective.
    fill_rect(c, 0, 28, 34, 34, 'v');
    for (int i = -3; i <= 3; ++i) {
        // The lines are 3 cells apart at y 28 and 8 apart at y 34, which makes the floor appear to
        // come forward. The outer ones end beyond the canvas: for i = 3 the far end is at x 41.
        draw_line(c, 17 + i * 3, 28, 17 + i * 8, 34, 'P');
    }
    fill_rect(c, 0, 30, 34, 30, 'P');
    fill_rect(c, 0, 33, 34, 33, 'P');
    // Cabinet: side panel silhouette, marquee, screen, control deck.
    fill_polygon(c, {{7, 2}, {27, 2}, {27, 31}, {7, 31}}, 'P');
    fill_polygon(c, {{8, 3}, {26, 3}, {26, 31}, {8, 31}}, 'p');
    fill_rect(c, 9, 3, 25, 7, 'y');
    for (int x = 11; x <= 23; x += 3) {
        fill_rect(c, x, 4, x + 1, 6, 'o');
    }
    fill_rect(c, 9, 9, 25, 20, 'k');
    // The screen is one cell smaller on each side than the black area under it, which leaves a
    // frame.
    fill_rect(c, 10, 10, 24, 19, 'n');
    // On screen: falling blocks settling into rows.
    fill_rect(c, 11, 17, 23, 19, 'b');
    // The bottom rows are first filled in blue as a whole, and the other colours then replace
    // parts of them. The blocks still in the air are separate and do not depend on that order.
    fill_rect(c, 11, 18, 15, 19, 'i');
    fill_rect(c, 19, 17, 21, 19, 'a');
    fill_rect(c, 16, 16, 18, 16, 'y');
    fill_rect(c, 17, 15, 17, 15, 'y');
    fill_rect(c, 21, 11, 22, 12, 'o');
    fill_rect(c, 22, 13, 22, 13, 'o');
    fill_rect(c, 12, 11, 13, 11, 'g');
    fill_rect(c, 14, 11, 14, 11, 'G');
    // Control deck with stick and buttons.
    fill_polygon(c, {{7, 21}, {27, 21}, {29, 25}, {5, 25}}, 'G');
    fill_rect(c, 5, 25, 29, 26, 'k');
    // The stick starts at y 20, one row above the deck, and its ball overlaps the screen's lower
    // edge, which puts it in front.
    fill_rect(c, 11, 20, 11, 22, 'k');
    fill_disc(c, 11.5, 19.8, 1.3, 'p');
    fill_disc(c, 18.5, 23.0, 1.0, 'i');
    fill_disc(c, 21.5, 23.0, 1.0, 'y');
    fill_disc(c, 24.5, 23.0, 1.0, 'a');
    // Coin door.
    fill_rect(c, 14, 27, 20, 31, 'P');
    fill_rect(c, 16, 28, 16, 29, 'y');
    fill_rect(c, 18, 28, 18, 29, 'y');
    twinkle(c, 3, 4, 'i');
    twinkle(c, 31, 10, 'y');
    twinkle(c, 3, 18, 'p');
    return map;
}

// Back towers, near towers, then windows and signs are laid down before the river, because the
// river copies its lights from the finished rows above it.
BigMap night_skyline() {
    BigMap map(10306, 7,
               {"Night Skyline", "Ville la nuit", "Ciudad de noche", "Skyline bei Nacht",
                "Ночной город", "밤의 도시", "夜の街並み"},
               {colour('n', "#0e0f2a"), colour('v', "#2a1f5a"), colour('m', "#6a2a80"),
                colour('c', "#eef4ff"), colour('y', "#ffe14f"), colour('b', "#1a2050"),
                colour('B', "#262e6a"), colour('k', "#12142e"), colour('p', "#ff4fa0"),
                colour('i', "#3ff0f0"), colour('w', "#1a3a6a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 27, "nnvvm");
    Rng rng(10306);
    scatter(c, rng, 24, "nv", 'c');
    fill_disc(c, 27.0, 6.0, 3.6, 'c');
    // A disc in the sky letter n bites into the moon to make the crescent, so the moon has to stay
    // in the upper part of the gradient, where n is used.
    fill_disc(c, 28.5, 5.0, 3.0, 'n');
    // Back row of towers, then a closer row.
    for (const auto& [x0, x1, top] :
         {std::tuple{0, 4, 15}, std::tuple{6, 10, 10}, std::tuple{13, 17, 17},
          std::tuple{20, 24, 8}, std::tuple{27, 31, 13}, std::tuple{32, 34, 18}}) {
        fill_rect(c, x0, top, x1, 29, 'B');
    }
    // These steps narrow the tower at x 20 to 24 into a mast: three cells wide from y 5, one cell
    // wide from y 2, with a light at y 1. They are centred on x 22 and must move with the tower.
    fill_rect(c, 21, 5, 23, 7, 'B');
    fill_rect(c, 22, 2, 22, 4, 'B');
    c.set(22, 1, 'p');
    for (const auto& [x0, x1, top] : {std::tuple{2, 7, 19}, std::tuple{9, 14, 14},
                                      std::tuple{16, 19, 21}, std::tuple{25, 30, 17}}) {
        fill_rect(c, x0, top, x1, 29, 'b');
        // The window area stays one cell inside the walls and starts two rows below the roof, so
        // the outline remains unbroken.
        window_grid(c, rng, x0 + 1, top + 2, x1 - 1, 28, 2, 2, 0.55, 'y', 'k');
    }
    window_grid(c, rng, 21, 10, 23, 28, 2, 3, 0.5, 'i', 'k');
    window_grid(c, rng, 7, 12, 9, 28, 2, 3, 0.4, 'y', 'k');
    // Neon sign and river.
    fill_rect(c, 10, 17, 13, 18, 'p');
    fill_rect(c, 26, 19, 29, 19, 'i');
    fill_rect(c, 0, 30, 34, 34, 'w');
    for (int y = 31; y <= 34; ++y) {
        for (int x = 0; x < 35; ++x) {
            // Row 31 reads row 28 and row 34 reads row 25, so the source rows lie above the water
            // and are not altered by the loop. Only lit letters are copied, and only on alternate
            // cells, which makes the reflection look broken up.
            const char above = c.at(x, 59 - y);
            if ((above == 'y' || above == 'i' || above == 'p') && (x + y) % 2 == 0) {
                c.set(x, y, above);
            }
        }
    }
    // The dark bank goes on after the river, whose fill also covers row 30.
    fill_rect(c, 0, 30, 34, 30, 'k');
    return map;
}

// The glow and stars form the sky, the planet fills the lower left, and the station is built from
// ring to hub so that each part hides the ends of the one before.
BigMap space_station() {
    BigMap map(10307, 7,
               {"Space Station", "Station spatiale", "Estación espacial", "Raumstation",
                "Космическая станция", "우주 정거장", "宇宙ステーション"},
               {colour('n', "#0a0c24"), colour('c', "#eef4ff"), colour('g', "#c0c8e0"),
                colour('G', "#6a7090"), colour('b', "#2f6ad0"), colour('B', "#1f3a7a"),
                colour('o', "#ff9a3f"), colour('O', "#b0502a"), colour('y', "#ffe14f"),
                colour('i', "#8fe0ff"), colour('v', "#2a1f5a")});
    Canvas& c = map.canvas;
    fill(c, 'n');
    gradient(
        c, in_disc(6.0, 30.0, 16.0),
        [](int x, int y) {
            // Dividing by the disc's own radius makes the value 1 at its edge. There the letters
            // end in n, the same as the sky, so the glow has no visible border.
            const double dx = x - 6.0;
            const double dy = y - 30.0;
            return std::sqrt(dx * dx + dy * dy) / 16.0;
        },
        "vvn");
    Rng rng(10307);
    scatter(c, rng, 34, "n", 'c');
    // Orange planet in the corner.
    fill_disc(c, 4.0, 31.0, 9.0, 'O');
    // The lighter disc is smaller and shifted up and left, which leaves a dark crescent on the
    // right and lower side.
    fill_disc(c, 3.0, 30.0, 8.0, 'o');
    fill_rect(c, 0, 27, 8, 27, 'O');
    fill_rect(c, 0, 31, 6, 31, 'O');
    // Wheel station: ring, spokes, hub.
    fill_ring(c, 20.0, 15.0, 8.0, 10.5, 'g');
    // The second ring covers the outer part of the first, so the inner 1.2 cells stay light and
    // the outer 1.3 become dark.
    fill_ring(c, 20.0, 15.0, 9.2, 10.5, 'G');
    for (int i = 0; i < 12; ++i) {
        // Twelve lights stand 30 degrees apart where the two tones meet. Rounding down turns a
        // point into its cell: for i = 0, x 29.2 and y 15 give cell (29, 15).
        const double a = i * kPi / 6.0;
        const int x = static_cast<int>(std::floor(20.0 + std::cos(a) * 9.2));
        const int y = static_cast<int>(std::floor(15.0 + std::sin(a) * 9.2));
        c.set(x, y, 'y');
    }
    for (int i = 0; i < 4; ++i) {
        // The extra quarter of pi puts the spokes on the diagonals, between the lights. They run
        // to 8.5, just past the ring's inner edge at 8, so they join it; the hub then covers the
        // place where they meet.
        const double a = i * kPi / 2.0 + kPi / 4.0;
        draw_stroke(c, {20.0, 15.0}, {20.0 + std::cos(a) * 8.5, 15.0 + std::sin(a) * 8.5}, 1.2,
                    'G');
    }
    fill_disc(c, 20.0, 15.0, 3.0, 'g');
    fill_disc(c, 20.0, 15.0, 1.5, 'i');
    // Solar wings on a long mast.
    fill_rect(c, 19, 0, 20, 3, 'G');
    fill_rect(c, 19, 27, 20, 30, 'G');
    for (const int y0 : {0, 28}) {
        fill_rect(c, 13, y0, 18, y0 + 2, 'B');
        fill_rect(c, 21, y0, 26, y0 + 2, 'B');
        // The bright middle rows go over the dark wings, and the gap at x 19 and 20 is left for
        // the mast.
        fill_rect(c, 13, y0 + 1, 18, y0 + 1, 'b');
        fill_rect(c, 21, y0 + 1, 26, y0 + 1, 'b');
    }
    // A small shuttle docking.
    fill_polygon(c, {{29, 26}, {34, 24}, {34, 28}}, 'g');
    fill_rect(c, 30, 25, 34, 27, 'c');
    c.set(31, 26, 'i');
    fill_rect(c, 28, 26, 28, 26, 'o');
    return map;
}

// Board, traces, pads, pins and chip are layered in that order. Traces may therefore start right
// at the chip's border, since pins and body cover their inner ends.
BigMap microchip() {
    BigMap map(10308, 8,
               {"Microchip", "Puce électronique", "Microchip", "Mikrochip", "Микрочип",
                "마이크로칩", "マイクロチップ"},
               {colour('e', "#0f4a3a"), colour('E', "#0a3328"), colour('y', "#e8c050"),
                colour('Y', "#a8862a"), colour('k', "#1a1a24"), colour('K', "#34344a"),
                colour('g', "#c0c8e0"), colour('a', "#5aff8a"), colour('r', "#ff4f6a"),
                colour('i', "#3ff0f0"), colour('c', "#eef4ff")});
    Canvas& c = map.canvas;
    fill(c, 'e');
    for (int y = 0; y < 40; y += 2) {
        // Even rows start alternately at x 0 and 1, which gives a sparse, staggered pattern of
        // darker dots.
        for (int x = (y / 2) % 2; x < 40; x += 2) {
            c.set(x, y, 'E');
        }
    }
    // Copper traces leaving the chip on every side and turning off at angles.
    for (int i = 0; i < 6; ++i) {
        const int p = 13 + i * 3;
        const int bend = 4 + (i * 5) % 5;
        // The same trace is repeated on four sides, with 39 minus the coordinate as the mirror.
        // For i = 0 the top one runs from (13, 12) to (13, 4) and then slants to (11, 1). The
        // first three turn towards the lower coordinates and the other three away, so the traces
        // fan out.
        draw_line(c, p, 12, p, bend, 'y');
        draw_line(c, p, bend, p + (i < 3 ? -bend : bend) / 2, bend - 3, 'y');
        draw_line(c, p, 27, p, 39 - bend, 'y');
        draw_line(c, p, 39 - bend, p + (i < 3 ? -bend : bend) / 2, 42 - bend, 'y');
        draw_line(c, 12, p, bend, p, 'y');
        draw_line(c, bend, p, bend - 3, p + (i < 3 ? -bend : bend) / 2, 'y');
        draw_line(c, 27, p, 39 - bend, p, 'y');
        draw_line(c, 39 - bend, p, 42 - bend, p + (i < 3 ? -bend : bend) / 2, 'y');
        fill_rect(c, p, bend - 1, p, bend - 1, 'Y');
    }
    // Solder pads at the trace ends.
    for (const auto& [x, y] :
         {std::pair{3, 3}, std::pair{36, 3}, std::pair{3, 36}, std::pair{36, 36}}) {
        fill_disc(c, x + 0.5, y + 0.5, 2.0, 'Y');
        fill_disc(c, x + 0.5, y + 0.5, 0.9, 'k');
    }
    // The chip with pins, a notch and a glowing core.
    for (int i = 0; i < 6; ++i) {
        const int p = 13 + i * 3;
        // The pins use the same formula for p as the traces, so that every trace meets a pin.
        // Change both loops together.
        fill_rect(c, p, 10, p, 11, 'g');
        fill_rect(c, p, 28, p, 29, 'g');
        fill_rect(c, 10, p, 11, p, 'g');
        fill_rect(c, 28, p, 29, p, 'g');
    }
    fill_rect(c, 12, 12, 27, 27, 'k');
    fill_rect(c, 13, 13, 26, 26, 'K');
    fill_disc(c, 14.5, 14.5, 1.0, 'k');
    fill_rect(c, 17, 17, 22, 22, 'i');
    // The bright core is one cell smaller all round than the cyan square, which remains as a glow.
    // Both are centred on the board.
    fill_rect(c, 18, 18, 21, 21, 'c');
    // Status lights.
    fill_rect(c, 31, 8, 32, 9, 'a');
    fill_rect(c, 34, 8, 35, 9, 'r');
    fill_rect(c, 7, 31, 8, 32, 'i');
    return map;
}

// The rings pass both behind and in front of the planet, so they are painted in two halves with
// the planet between them. The ring test selects a half, and each half has its own pair of
// letters, brighter in front.
BigMap ringed_planet() {
    BigMap map(10309, 8,
               {"Ringed Planet", "Planète à anneaux", "Planeta con anillos", "Ringplanet",
                "Планета с кольцами", "고리 행성", "環のある惑星"},
               {colour('n', "#0a0c24"), colour('v', "#2a1f5a"), colour('c', "#eef4ff"),
                colour('p', "#ff7fb0"), colour('P', "#b04a80"), colour('o', "#ffb06a"),
                colour('y', "#ffe14f"), colour('i', "#8fe0ff"), colour('g', "#c0c8e0"),
                colour('G', "#8a90b0"), colour('d', "#4a4f70"), colour('a', "#5aff8a")});
    Canvas& c = map.canvas;
    fill(c, 'n');
    Rng rng(10309);
    scatter(c, rng, 50, "n", 'v');
    scatter(c, rng, 28, "n", 'c');
    constexpr double cx = 20.0;
    constexpr double cy = 21.0;
    const double tilt = -0.35;
    const auto ring = [=](double rin, double rout, bool front) {
        return [=](int x, int y) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            // The offset is turned by the tilt into u along the ring and v across it. Multiplying
            // v by 2.8 makes a circle test describe a flat ellipse: an outer radius of 19 is 19
            // cells long but just 6.8 high.
            const double u = dx * std::cos(tilt) + dy * std::sin(tilt);
            const double v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) * 2.8;
            const double r = std::sqrt(u * u + v * v);
            // The sign of v decides the half, so no cell belongs to both. Cells exactly on the
            // long axis count as back.
            return r >= rin && r <= rout && (v > 0) == front;
        };
    };
    // Back half of the rings, the planet, then the front half.
    fill_where(c, ring(12.5, 19.0, false), 'G');
    // The narrow strip from 15.5 to 16.5 lies inside the ring just painted and makes the gap. The
    // front half repeats these radii, so the gap runs on round the planet.
    fill_where(c, ring(15.5, 16.5, false), 'd');
    fill_disc(c, cx, cy, 10.5, 'P');
    fill_disc(c, cx - 1.0, cy - 1.0, 9.5, 'p');
    // The bands move up one row for every five columns to the right, so they slope the same way as
    // the rings. The disc test has the lit disc's centre and radius, which keeps the darker edge
    // free of bands.
    fill_where(
        c,
        both(in_disc(cx - 1.0, cy - 1.0, 9.5), [](int x, int y) { return (y + x / 5) % 5 == 0; }),
        'o');
    fill_ellipse(c, cx - 3.5, cy - 3.0, 2.4, 1.3, 'y');
    fill_where(c, ring(12.5, 19.0, true), 'g');
    fill_where(c, ring(15.5, 16.5, true), 'G');
    // Two moons and a little saucer.
    fill_disc(c, 6.0, 7.0, 2.6, 'i');
    fill_disc(c, 5.0, 6.0, 0.9, 'c');
    fill_disc(c, 35.0, 35.0, 1.8, 'o');
    fill_ellipse(c, 32.0, 7.0, 5.0, 1.6, 'g');
    fill_ellipse(c, 32.0, 5.5, 2.4, 1.6, 'i');
    fill_rect(c, 28, 8, 36, 8, 'G');
    c.set(29, 7, 'a');
    c.set(32, 7, 'a');
    c.set(35, 7, 'a');
    return map;
}

// The sun and mountains reach below the horizon and are cut off by the floor, which is painted
// from y 22 down. The road then covers the middle of the floor grid.
BigMap neon_highway() {
    BigMap map(10310, 8,
               {"Neon Highway", "Route néon", "Autopista de neón", "Neon-Highway", "Неоновое шоссе",
                "네온 고속도로", "ネオンハイウェイ"},
               {colour('n', "#1a0f3a"), colour('v', "#4a1f6a"), colour('m', "#a02a80"),
                colour('o', "#ff6a6a"), colour('y', "#ffd04f"), colour('p', "#ff4fa0"),
                colour('i', "#3ff0f0"), colour('k', "#120a24"), colour('b', "#2a1a5a"),
                colour('c', "#eef4ff"), colour('g', "#6a4aa0")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 22, "nnvvm");
    Rng rng(10310);
    scatter(c, rng, 20, "nv", 'c');
    // Striped sun sinking at the horizon.
    gradient(
        c, in_disc(20.0, 20.0, 11.0), [](int, int y) { return (y - 9) / 11.0; }, "yyoop");
    for (int y = 13; y < 22; y += 3) {
        // The stripes grow thicker downwards through whole-number division: those starting at y
        // 13, 16 and 19 end at 13, 17 and 21. The disc test keeps them within the sun.
        fill_where(c, both(in_disc(20.0, 20.0, 11.0), in_rect(0, y, 39, y + (y - 10) / 4)), 'm');
    }
    // Mountains.
    fill_polygon(c, {{0, 22}, {6, 14}, {11, 22}}, 'b');
    fill_polygon(c, {{5, 22}, {13, 17}, {19, 22}}, 'g');
    fill_polygon(c, {{26, 22}, {33, 13}, {40, 22}}, 'b');
    fill_polygon(c, {{23, 22}, {28, 18}, {34, 22}}, 'g');
    draw_line(c, 6, 14, 11, 22, 'i');
    draw_line(c, 33, 13, 40, 22, 'i');
    // Grid floor in perspective with the road.
    fill_rect(c, 0, 22, 39, 39, 'k');
    for (int i = -5; i <= 5; ++i) {
        // Lines leave the horizon 4 cells apart and are 16 apart at y 39, which gives the
        // perspective. The cross lines below follow the same idea, with gaps of 3, 4 and 6 rows.
        draw_line(c, 20 + i * 4, 22, 20 + i * 16, 39, 'p');
    }
    for (const int y : {24, 27, 31, 37}) {
        fill_rect(c, 0, y, 39, y, 'p');
    }
    fill_polygon(c, {{18, 22}, {22, 22}, {31, 40}, {9, 40}}, 'n');
    draw_line(c, 18, 22, 9, 39, 'i');
    draw_line(c, 22, 22, 30, 39, 'i');
    for (const int y : {24, 28, 33, 38}) {
        // Centre dashes get longer as they come nearer: the one at y 24 takes one row, the one at
        // 28 two and the one at 33 three.
        fill_rect(c, 20, y, 20, y + (y - 20) / 6, 'y');
    }
    // The horizon line comes last because floor, road and mountains meet at this row.
    fill_rect(c, 0, 22, 39, 22, 'i');
    return map;
}

// Depth comes from two rows of towers: far ones with dim windows, then near ones with bright
// trims. The billboard and cars go over both, and the street finally covers the towers' feet.
BigMap cyber_city() {
    BigMap map(10311, 9,
               {"Cyber City", "Cyberville", "Ciudad cibernética", "Cyberstadt", "Киберград",
                "사이버 도시", "サイバーシティ"},
               {colour('n', "#0a0a24"), colour('v', "#1f1450"), colour('b', "#141a3c"),
                colour('B', "#222a5a"), colour('k', "#0a0c1a"), colour('p', "#ff4fa0"),
                colour('i', "#3ff0f0"), colour('y', "#ffe14f"), colour('a', "#5aff8a"),
                colour('c', "#eef4ff"), colour('o', "#ff9a3f"), colour('m', "#7a2a90")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 44, "nnvvm");
    Rng rng(10311);
    // Far towers.
    for (int x = 0; x < 45; x += 5) {
        // Roof heights vary without the random generator: x 0, 5 and 10 give 10, 12 and 14, and x
        // 30 gives 11. The remainder keeps them between 10 and 20.
        const int top = 10 + (x * 7) % 11;
        fill_rect(c, x, top, x + 4, 44, 'B');
        window_grid(c, rng, x + 1, top + 2, x + 3, 43, 2, 3, 0.35, 'm', 'B');
    }
    // Near towers with neon trims and windows.
    struct Tower {
        int x0, x1, top;
        char trim;
    };
    const Tower towers[] = {
        {1, 8, 18, 'i'}, {12, 19, 8, 'p'}, {23, 29, 14, 'a'}, {33, 41, 22, 'i'}};
    for (const Tower& t : towers) {
        fill_rect(c, t.x0, t.top, t.x1, 44, 'b');
        fill_rect(c, t.x0, t.top, t.x1, t.top, t.trim);
        fill_rect(c, t.x0, t.top, t.x0, 44, t.trim);
        // Windows start two columns in, because the first column holds the neon trim, and two rows
        // below the roof line.
        window_grid(c, rng, t.x0 + 2, t.top + 2, t.x1 - 1, 42, 2, 2, 0.45, 'y', 'k');
    }
    fill_rect(c, 15, 3, 16, 7, 'b');
    c.set(15, 2, 'p');
    c.set(16, 2, 'p');
    // Holographic billboard and flying cars with light trails.
    fill_rect(c, 24, 4, 31, 9, 'i');
    fill_rect(c, 25, 5, 30, 8, 'v');
    fill_disc(c, 27.5, 6.5, 1.5, 'p');
    // The post fills rows 10 to 13 between the billboard and the roof of the tower that starts at
    // y 14, so the sign does not float.
    fill_rect(c, 26, 10, 26, 13, 'B');
    for (const auto& [x, y, len, col] :
         {std::tuple{2, 12, 8, 'p'}, std::tuple{30, 18, 10, 'i'}, std::tuple{18, 26, 9, 'o'}}) {
        fill_rect(c, x, y, x + len, y, col);
        // The car sits directly in front of its trail and is one row taller. For x 2 and len 8 the
        // trail covers 2 to 10 and the car 11 to 13. The longest trail puts its car at 41 to 43,
        // just inside the canvas.
        fill_rect(c, x + len + 1, y - 1, x + len + 3, y, 'c');
    }
    // Street of light at the bottom.
    fill_rect(c, 0, 42, 44, 44, 'k');
    for (int x = 1; x < 45; x += 4) {
        fill_rect(c, x, 43, x + 1, 43, 'y');
    }
    return map;
}

// Sky and Earth come first, then ground, craters, domes and the astronaut. The domes are discs cut
// at y 33, so their flat sides rest on the ground.
BigMap moon_base() {
    BigMap map(10312, 9,
               {"Moon Base", "Base lunaire", "Base lunar", "Mondbasis", "Лунная база", "달 기지",
                "月面基地"},
               {colour('n', "#0a0c24"), colour('c', "#eef4ff"), colour('g', "#c0c8e0"),
                colour('G', "#8a90a8"), colour('d', "#5a607a"), colour('b', "#2f6ad0"),
                colour('e', "#3fc07a"), colour('r', "#ff4f6a"), colour('y', "#ffe14f"),
                colour('i', "#8fe0ff"), colour('o', "#ff9a3f"), colour('k', "#2a2a40")});
    Canvas& c = map.canvas;
    fill(c, 'n');
    Rng rng(10312);
    scatter(c, rng, 44, "n", 'c');
    // Earth rising.
    fill_disc(c, 33.0, 10.0, 6.5, 'b');
    fill_where(c,
               both(in_disc(33.0, 10.0, 6.5),
                    [](int x, int y) { return std::sin(x * 0.7) + std::cos(y * 0.9 + 1.0) > 0.8; }),
               'e');
    // Both this and the next fill cut a slice off the disc along a diagonal: white on the upper
    // left, dark on the upper right. They follow the land fill so that they cover it, and the dark
    // slice wins where the two meet.
    fill_where(c, both(in_disc(33.0, 10.0, 6.5), [](int x, int y) { return x + y < 36; }), 'c');
    fill_where(c, both(in_disc(33.0, 10.0, 6.5), [](int x, int y) { return x - y > 27; }), 'k');
    // Moon ground with craters.
    fill_where(
        c, [](int x, int y) { return y > 30 + 2.0 * std::sin(x * 0.18); }, 'G');
    fill_rect(c, 0, 38, 44, 44, 'g');
    for (const auto& [x, y, r] :
         {std::tuple{7.0, 36.0, 2.5}, std::tuple{38.0, 41.0, 3.0}, std::tuple{22.0, 42.0, 2.0}}) {
        fill_ellipse(c, x, y, r * 1.6, r * 0.6, 'd');
        // The smaller ellipse is shifted slightly right and up, which leaves the darker one as a
        // rim that is thicker on the lower left. For r 2.5 the sizes are 4.0 by 1.5 and 3.0 by
        // 0.875.
        fill_ellipse(c, x + 0.5, y - 0.3, r * 1.2, r * 0.35, 'G');
    }
    // Domes of the base with lit windows.
    fill_where(c, both(in_disc(12.0, 33.0, 7.0), [](int, int y) { return y < 33; }), 'g');
    fill_where(c, both(in_disc(12.0, 33.0, 7.0), [](int x, int y) { return y < 33 && x > 14; }),
               'G');
    fill_rect(c, 8, 30, 9, 31, 'y');
    fill_rect(c, 11, 29, 12, 31, 'y');
    fill_where(c, both(in_disc(24.0, 33.0, 4.0), [](int, int y) { return y < 33; }), 'g');
    // The passage fills the gap between the domes: the large one ends at x 19 and the small one
    // begins at x 20.
    fill_rect(c, 19, 31, 20, 32, 'G');
    c.set(24, 30, 'i');
    fill_rect(c, 4, 22, 4, 26, 'G');
    fill_ellipse(c, 4.5, 21.5, 2.0, 1.0, 'g');
    c.set(4, 19, 'r');
    // Astronaut with a flag.
    fill_rect(c, 33, 24, 33, 37, 'g');
    fill_rect(c, 34, 24, 38, 27, 'r');
    fill_rect(c, 34, 25, 38, 25, 'c');
    fill_disc(c, 29.5, 27.5, 2.4, 'c');
    // The visor goes over the helmet disc, and the body follows below it. The right arm at x 32
    // touches the flagpole at 33, so the figure seems to hold it.
    fill_rect(c, 28, 27, 30, 28, 'o');
    fill_rect(c, 27, 30, 31, 35, 'c');
    fill_rect(c, 26, 31, 26, 34, 'g');
    fill_rect(c, 32, 30, 32, 33, 'g');
    fill_rect(c, 27, 36, 28, 38, 'g');
    fill_rect(c, 30, 36, 31, 38, 'g');
    fill_rect(c, 28, 31, 30, 32, 'i');
    return map;
}

}  // namespace

// The scenes run in the order listed, and that is the order of the returned maps. They are local
// to this source file, so a new one has to be added to the list to be drawn.
std::vector<BigMap> draw_digital_maps() {
    std::vector<BigMap> maps;
    for (auto scene :
         {happy_monitor, game_pad, satellite, rocket_launch, arcade_cabinet, night_skyline,
          space_station, microchip, ringed_planet, neon_highway, cyber_city, moon_base}) {
        maps.push_back(scene());
    }
    return maps;
}

}  // namespace bigmap
