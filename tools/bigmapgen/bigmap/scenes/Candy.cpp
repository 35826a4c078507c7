// Chapter 1 big maps: the candy world.
#include <cmath>

#include "bigmap/Draw.h"
#include "bigmap/Motifs.h"
#include "bigmap/Scenes.h"
#include "bigmap/ZoneCheck.h"

namespace bigmap {

namespace {

// Zones 1, 2, 6 and 7 hold the lollipop; the rest of the meadow is shown already finished.
BigMap sweet_meadow() {
    // The second argument sets the zone side in cells. The 25 zones form a 5 by 5 square, so 5
    // gives a 25 by 25 grid with coordinates 0..24, and a scene passing 6 draws on 0..29. The
    // seven titles keep one language order in every scene. Colour letters belong to this map
    // alone, and each letter drawn below must be in this list.
    BigMap map(10001, 5,
               {"Sweet Meadow", "Prairie sucrée", "Prado dulce", "Süße Wiese", "Сладкий луг",
                "달콤한 초원", "あまい草原"},
               {colour('p', "#f58bb8"), colour('q', "#d9508a"), colour('c', "#fbf3e6"),
                colour('m', "#9be6c8"), colour('g', "#4fb892"), colour('b', "#70452f"),
                colour('k', "#e0a562"), colour('y', "#ffd866"), colour('r', "#e8505c"),
                colour('l', "#b9a2ee")});
    // A reference, so that every shape lands in the map that is returned; a copy would leave the
    // returned map blank. Shapes are painted back to front, and a later one replaces the cells it
    // covers.
    Canvas& c = map.canvas;
    // The big lollipop that the tutorial zones are cut from.
    fill_disc(c, 5.0, 5.0, 4.9, 'q');
    // The swirl is 0.8 smaller in radius than the disc beneath it, which leaves a rim of 'q'
    // around it.
    fill_swirl(c, 5.0, 5.0, 4.1, 1.0, 'p', 'c');
    fill_rect(c, 4, 10, 5, 19, 'c');
    // Rectangles include both end cells, so the stick is two columns wide, and this repaints only
    // its right one as a shaded side.
    fill_rect(c, 5, 10, 5, 19, 'k');
    // Cotton clouds.
    cloud(c, 18.0, 6.0, 9.0, 'c');
    cloud(c, 12.0, 3.0, 5.0, 'c');
    // Rolling mint hills.
    for (int x = 0; x < 25; ++x) {
        // The sine moves the hilltop between rows 18 and 20: x = 0 gives 19, x = 3 gives 20 and x
        // = 10 gives 18. At x = 4 and 5 it is row 20, just below the stick, which ends at row 19.
        // Changing the wave can bury the stick's foot or leave it floating.
        const int top = 19 + static_cast<int>(std::lround(1.2 * std::sin(x * 0.45)));
        fill_rect(c, x, top, x, 24, 'm');
        fill_rect(c, x, 23, x, 24, 'g');
    }
    // Polygon corners are grid edges, not cells, so y = 25 is the lower edge of the last row, 24.
    fill_polygon(c, {{10, 25}, {15, 25}, {13.5, 20}, {12.5, 20}}, 'p');
    // A frosted cottage.
    fill_rect(c, 15, 12, 23, 20, 'k');
    fill_ellipse(c, 19.5, 12.5, 5.6, 3.8, 'p');
    for (const int x : {15, 17, 20, 23}) {
        c.set(x, 13, 'p');
    }
    fill_rect(c, 18, 16, 20, 20, 'b');
    fill_rect(c, 16, 15, 16, 16, 'y');
    fill_rect(c, 22, 15, 22, 16, 'y');
    fill_disc(c, 19.5, 8.0, 1.2, 'r');
    // Gumdrop trees and sweets in the grass.
    fill_rect(c, 11, 17, 11, 19, 'b');
    fill_disc(c, 11.5, 15.5, 2.2, 'l');
    fill_disc(c, 1.5, 21.5, 1.2, 'r');
    fill_disc(c, 8.5, 22.5, 1.2, 'y');
    fill_disc(c, 22.5, 22.5, 1.2, 'l');
    // The zone of a cell is (y / 5) * 5 + x / 5 + 1, so the lollipop head, in cells 0..9 both
    // ways, falls in zones 1, 2, 6 and 7. The list holds the other 21. If the head is moved or
    // resized, this list has to follow. The stick starts at row 10 and so lies in finished zones.
    map.complete = {3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    return map;
}

// The picture is built from the background up: cup, frosting, sprinkles, cherry. The corners are
// cut last, so the cut applies to the dotted background as well as to the cake.
BigMap cupcake_party() {
    BigMap map(10002, 5,
               {"Cupcake Party", "Fête des cupcakes", "Fiesta de magdalenas", "Cupcake-Party",
                "Праздник капкейков", "컵케이크 파티", "カップケーキパーティー"},
               {colour('L', "#fde2ec"), colour('d', "#f9c2d6"), colour('p', "#f27aae"),
                colour('q', "#c94780"), colour('c', "#fbf3e6"), colour('t', "#5cc8c0"),
                colour('T', "#2f948f"), colour('r', "#e33d4f"), colour('b', "#6e3f2b"),
                colour('y', "#ffd35c"), colour('l', "#a68be8")});
    Canvas& c = map.canvas;
    fill(c, 'L');
    for (int y = 1; y < 25; y += 4) {
        // The start column switches between 1 and 3 from one dotted row to the next: y = 1 gives
        // 1, y = 5 gives 3, y = 9 gives 1 again. With steps of 4 this staggers the dots by half a
        // gap.
        for (int x = (y / 4) % 2 * 2 + 1; x < 25; x += 4) {
            c.set(x, y, 'd');
        }
    }
    // Paper cup with stripes.
    fill_polygon(c, {{5, 15}, {20, 15}, {18, 24}, {7, 24}}, 't');
    // Five stripes, at x = 6, 9, 12, 15 and 18, lean towards the middle as the cup narrows. The
    // stripe at 6 has its left edge at 6.35 at the bottom, and the one at 18 ends at 17.15. Adding
    // 0.0 to x makes it a double, since a braced list does not accept a variable int where a
    // double is expected.
    for (int x = 6; x < 20; x += 3) {
        fill_polygon(c,
                     {{x + 0.0, 15},
                      {x + 1.0, 15},
                      {x + 0.7 + (x - 12.5) * -0.1, 24},
                      {x - 0.3 + (x - 12.5) * -0.1, 24}},
                     'T');
    }
    // Frosting in three puffs, with a light edge.
    fill_ellipse(c, 12.5, 14.0, 9.0, 3.0, 'q');
    fill_ellipse(c, 12.5, 13.5, 8.6, 2.6, 'p');
    fill_ellipse(c, 12.5, 10.5, 7.0, 2.8, 'q');
    fill_ellipse(c, 12.5, 10.0, 6.6, 2.4, 'p');
    fill_ellipse(c, 12.5, 7.2, 4.8, 2.4, 'q');
    fill_ellipse(c, 12.5, 6.8, 4.4, 2.0, 'p');
    c.set(9, 6, 'c');
    c.set(10, 6, 'c');
    c.set(7, 9, 'c');
    c.set(8, 9, 'c');
    c.set(5, 13, 'c');
    c.set(6, 13, 'c');
    // Sprinkles.
    const int sprinkles[][3] = {{12, 8, 'y'},  {15, 7, 'l'},  {10, 11, 'y'}, {14, 10, 'c'},
                                {17, 11, 'l'}, {8, 12, 'l'},  {12, 13, 'y'}, {16, 14, 'c'},
                                {11, 15, 'l'}, {19, 13, 'y'}, {13, 6, 'c'}};
    for (const auto& s : sprinkles) {
        // The table stores the letter as an int next to the coordinates, so it has to be turned
        // back into a char here.
        c.set(s[0], s[1], static_cast<char>(s[2]));
    }
    // Cherry with its stem.
    fill_disc(c, 12.5, 3.5, 1.8, 'r');
    c.set(12, 2, 'c');
    draw_line(c, 13, 1, 15, 0, 'b');
    c.set(13, 2, 'r');
    // A doily with round corners behind the cake.
    clip_rounded(c, 8.0);
    trim_specks(map);
    return map;
}

// Drawn on a 30 by 30 grid from far to near: sky, snow, chimney, house, then the canes and path in
// front of it.
BigMap gingerbread_house() {
    BigMap map(10003, 6,
               {"Gingerbread House", "Maison en pain d'épices", "Casita de jengibre",
                "Lebkuchenhaus", "Пряничный домик", "진저브레드 하우스", "おかしの家"},
               {colour('n', "#2b3566"), colour('v', "#5b4f96"), colour('u', "#9a7fc4"),
                colour('c', "#fbf3e6"), colour('s', "#c9dcef"), colour('b', "#b8743e"),
                colour('d', "#7a4527"), colour('p', "#f58bb8"), colour('r', "#e8505c"),
                colour('y', "#ffd866"), colour('g', "#5cc28f")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 22, "nnvvu");
    // The seed is fixed to the map's key, so the stars do not depend on the run. They are
    // scattered while only the sky is painted; the snow and the house then cover any that lie
    // behind them.
    Rng rng(10003);
    scatter(c, rng, 26, "nvu", 'c');
    // Snowy ground.
    fill_ellipse(c, 15.0, 36.0, 24.0, 12.0, 's');
    fill_ellipse(c, 15.0, 37.0, 22.0, 11.0, 'c');
    // Walls, roof and chimney.
    fill_rect(c, 22, 6, 24, 12, 'd');
    fill_rect(c, 21, 5, 25, 6, 'c');
    fill_rect(c, 7, 15, 23, 26, 'b');
    fill_polygon(c, {{4, 16}, {15, 5}, {27, 16}}, 'd');
    // A smaller triangle in the wall colour turns the dark roof into an outline and makes the
    // gable one piece with the wall.
    fill_polygon(c, {{6.5, 15}, {15, 6.8}, {24.5, 15}}, 'b');
    for (int y = 9; y <= 14; y += 2) {
        // Rows 9 and 13 start at x = 11 and row 11 starts at 10, which staggers the sweets.
        // Because x moves by 3, the parity of x + y flips at each step and the two colours
        // alternate.
        for (int x = 10 + (y % 4 == 1 ? 1 : 0); x <= 21; x += 3) {
            // The test triangle is a little smaller than the gable, which keeps sweets off the
            // roof's edge. In row 9 only x = 14 passes, and 14 + 9 is odd, so that sweet is 'g'.
            if (in_polygon({{7, 15}, {15, 7.5}, {24, 15}})(x, y)) {
                c.set(x, y, (x + y) % 2 == 0 ? 'p' : 'g');
            }
        }
    }
    // Icing along the eaves.
    for (int i = 0; i < 12; ++i) {
        // Both lines climb one row per column and meet at the ridge: with i = 11 each of them sets
        // cell (15, 5). A different number of steps would leave a gap or run past the peak.
        c.set(4 + i, 16 - i, 'c');
        c.set(26 - i, 16 - i, 'c');
    }
    for (int x = 5; x <= 25; x += 2) {
        c.set(x, 17, 'c');
    }
    // Door, windows and candy trim.
    fill_rect(c, 13, 20, 17, 26, 'd');
    fill_disc(c, 15.0, 20.5, 2.5, 'd');
    c.set(16, 23, 'y');
    fill_rect(c, 9, 19, 11, 21, 'y');
    fill_rect(c, 19, 19, 21, 21, 'y');
    // These columns and the four bars below them form a one-cell frame around each pane: columns 8
    // and 12 with rows 18 and 22 enclose the pane at 9..11, 19..21.
    for (const int x : {8, 12, 18, 22}) {
        fill_rect(c, x, 19, x, 21, 'c');
    }
    fill_rect(c, 8, 18, 12, 18, 'c');
    fill_rect(c, 18, 18, 22, 18, 'c');
    fill_rect(c, 8, 22, 12, 22, 'c');
    fill_rect(c, 18, 22, 22, 22, 'c');
    // The stripes replace the outermost wall columns, 7 and 23, so they must move if the wall's
    // width changes.
    for (int y = 15; y <= 26; ++y) {
        c.set(7, y, y % 2 == 0 ? 'r' : 'c');
        c.set(23, y, y % 2 == 0 ? 'r' : 'c');
    }
    // Candy canes by the path.
    for (const int x : {3, 27}) {
        for (int y = 20; y <= 28; ++y) {
            c.set(x, y, y % 2 == 0 ? 'r' : 'c');
        }
        // The hooks bend towards the house: the cane at x = 3 gets cells (4, 19) and (5, 20), the
        // one at 27 gets (26, 19) and (25, 20).
        c.set(x + (x < 15 ? 1 : -1), 19, 'r');
        c.set(x + (x < 15 ? 2 : -2), 20, 'c');
    }
    fill_polygon(c, {{12.5, 30}, {17.5, 30}, {16.5, 27}, {13.5, 27}}, 'p');
    return map;
}

// The brick wall covers the whole front first; sign, awning, window and door are then laid over it
// without leaving gaps in the pattern.
BigMap candy_shop() {
    BigMap map(10004, 6,
               {"Candy Shop", "Confiserie", "Tienda de golosinas", "Süßwarenladen",
                "Кондитерская лавка", "사탕 가게", "おかし屋さん"},
               {colour('s', "#bfe6fa"), colour('w', "#f3c9a0"), colour('W', "#d99b6c"),
                colour('p', "#f27aae"), colour('c', "#fbf3e6"), colour('g', "#9fd8f0"),
                colour('b', "#6e3f2b"), colour('r', "#e33d4f"), colour('y', "#ffd35c"),
                colour('m', "#7ed9b4"), colour('l', "#a68be8"), colour('k', "#8c8aa8")});
    Canvas& c = map.canvas;
    fill(c, 'w');
    fill_rect(c, 0, 0, 29, 3, 's');
    cloud(c, 6.0, 3.0, 7.0, 'c');
    cloud(c, 24.0, 3.0, 5.0, 'c');
    // Bricks.
    for (int y = 4; y < 27; y += 3) {
        fill_rect(c, 0, y, 29, y, 'W');
        // The upright joints start at x = 3 for y = 4 and at x = 0 for y = 7, so each course is
        // shifted by half a brick of 6 cells. The course at y = 25 reaches down to row 27, which
        // the pavement paints over later.
        for (int x = (y / 3) % 2 * 3; x < 30; x += 6) {
            fill_rect(c, x, y, x, y + 2, 'W');
        }
    }
    // Sign board.
    fill_rect(c, 6, 5, 23, 9, 'b');
    fill_rect(c, 7, 6, 22, 8, 'y');
    fill_swirl(c, 10.0, 7.5, 1.6, 1.0, 'p', 'c');
    fill_star(c, 15.0, 7.5, 1.9, 0.9, 'r');
    fill_swirl(c, 20.0, 7.5, 1.6, 1.0, 'l', 'c');
    // Striped awning with a scalloped edge.
    fill_rect(c, 2, 11, 27, 13, 'c');
    for (int x = 2; x <= 27; ++x) {
        // Integer division groups the columns in threes counted from x = 0, not from the awning's
        // left end. Column 2 is therefore a stripe on its own, 3..5 stay light and 6..8 are the
        // next pink stripe.
        if ((x / 3) % 2 == 0) {
            fill_rect(c, x, 11, x, 13, 'p');
        }
    }
    for (int i = 0; i < 9; ++i) {
        // The radius is slightly more than half the spacing of 3, so neighbouring scallops meet:
        // the first ends at 5.05 and the second begins at 4.95.
        fill_disc(c, 3.5 + i * 3.0, 13.8, 1.55, (i % 2 == 0) ? 'p' : 'c');
    }
    // Shop window with jars on a shelf.
    fill_rect(c, 3, 16, 17, 25, 'b');
    fill_rect(c, 4, 17, 16, 24, 'g');
    fill_rect(c, 4, 24, 16, 24, 'b');
    const char jar_sweets[] = {'r', 'y', 'm', 'l'};
    for (int i = 0; i < 4; ++i) {
        // Jars stand at x = 5, 8, 11 and 14, two cells wide with one cell of glass between them.
        // Their last row, 23, rests on the shelf at row 24. The sweets start at row 20, so row 19
        // shows as the unfilled top under the lid.
        const int x = 5 + i * 3;
        fill_rect(c, x, 19, x + 1, 23, 'c');
        fill_rect(c, x, 20, x + 1, 23, jar_sweets[i]);
        fill_rect(c, x, 18, x + 1, 18, 'k');
    }
    // Door with a round window.
    fill_rect(c, 20, 16, 26, 26, 'b');
    fill_rect(c, 21, 17, 25, 26, 'p');
    fill_disc(c, 23.0, 19.5, 1.6, 'g');
    c.set(21, 22, 'y');
    // Pavement and a lollipop stand.
    fill_rect(c, 0, 27, 29, 29, 'k');
    for (int x = 1; x < 30; x += 4) {
        c.set(x, 28, 'c');
    }
    // The stick is placed under the middle of the swirl: column 1 has its centre at 1.5, and the
    // swirl ends at 21.8, just above the stick's first row.
    fill_rect(c, 1, 22, 1, 26, 'c');
    fill_swirl(c, 1.5, 20.0, 1.8, 1.0, 'r', 'c');
    fill_rect(c, 28, 22, 28, 26, 'c');
    fill_swirl(c, 28.5, 20.0, 1.8, 1.0, 'm', 'c');
    return map;
}

// The letters are case-sensitive. In this map a capital is mostly the darker tone of its small
// letter, but 'S' is the lighter sky. The scoops are drawn before the wafer slope, which hides
// everything they have from row 22 down.
BigMap ice_cream_hills() {
    BigMap map(10005, 7,
               {"Ice Cream Hills", "Collines de crème glacée", "Colinas de helado",
                "Eiscreme-Hügel", "Холмы мороженого", "아이스크림 언덕", "アイスクリームの丘"},
               {colour('s', "#9fd9f6"), colour('S', "#d2effc"), colour('y', "#ffd35c"),
                colour('p', "#f58bb8"), colour('P', "#d45889"), colour('c', "#fbf3e6"),
                colour('C', "#eed9b8"), colour('m', "#8fe0bf"), colour('M', "#4cae8a"),
                colour('b', "#7a4a32"), colour('B', "#4f2d1e"), colour('k', "#e3a760")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 18, "sS");
    fill_disc(c, 28.0, 6.0, 3.6, 'y');
    cloud(c, 9.0, 7.0, 8.0, 'c');
    // Three scoop mountains with drips.
    const auto scoop = [&c](double cx, double cy, double r, char body, char shade) {
        fill_disc(c, cx, cy, r, shade);
        // The body disc is shifted up and left by 0.6 and is 0.8 smaller. It just reaches the rim
        // at the upper left and leaves a crescent of shade about 1.6 wide at the lower right.
        fill_disc(c, cx - 0.6, cy - 0.6, r - 0.8, body);
        for (int i = -2; i <= 2; ++i) {
            const int x = static_cast<int>(cx + i * r / 2.6);
            // Adding 3 keeps the left operand positive, as % gives a negative result for a
            // negative one. For i = -2..2 the lengths are 3, 4, 2, 3, 4. Both ends of the
            // rectangle count, so a drip has one row more than its length.
            const int len = 2 + (i + 3) % 3;
            fill_rect(c, x, static_cast<int>(cy), x, static_cast<int>(cy) + len, shade);
        }
    };
    scoop(8.0, 20.0, 7.0, 'c', 'C');
    scoop(26.0, 21.0, 8.0, 'p', 'P');
    // The mint scoop is drawn last because it stands in front of the other two.
    scoop(17.0, 17.0, 6.0, 'm', 'M');
    // Wafer slope below the scoops.
    fill_polygon(c, {{0, 22}, {35, 22}, {35, 35}, {0, 35}}, 'k');
    // The lines begin left of the grid so that the lattice also fills the lower left corner: the
    // one from x = -11 at row 22 reaches x = 2 at row 35. Many cells on these lines lie outside
    // the grid, so the loop depends on draw_line skipping them.
    for (int i = -35; i < 35; i += 4) {
        draw_line(c, i, 22, i + 13, 35, 'C');
        draw_line(c, i + 13, 22, i, 35, 'C');
    }
    // Chocolate river winding to the front.
    fill_where(
        c,
        [](int x, int y) {
            if (y < 21) {
                return false;
            }
            // The half-width grows from 1.5 at row 21 to about 4.4 at row 34, so the river seems
            // to come closer. Adding 0.5 to x measures from the cell's centre: in row 21 the
            // middle is 17.0 and cells 15..18 are filled.
            const double mid = 17.0 + 5.0 * std::sin((y - 21) * 0.35);
            const double half = 1.5 + (y - 21) * 0.22;
            return std::abs(x + 0.5 - mid) <= half;
        },
        'b');
    fill_where(
        c,
        [](int x, int y) {
            if (y < 22) {
                return false;
            }
            // The sine uses y - 21 as the river does, although this streak starts a row lower. A
            // different phase would let it drift out of the river.
            const double mid = 17.6 + 5.0 * std::sin((y - 21) * 0.35);
            return std::abs(x + 0.5 - mid) <= 0.6;
        },
        'B');
    // Sprinkle flowers on the mint scoop and cherries on the others.
    fill_disc(c, 8.0, 12.5, 1.3, 'P');
    fill_disc(c, 26.0, 12.5, 1.3, 'P');
    c.set(15, 13, 'y');
    c.set(19, 14, 'p');
    c.set(16, 16, 'c');
    c.set(13, 17, 'p');
    c.set(20, 18, 'y');
    return map;
}

// Sky and hills come first, then the houses in table order, then the path and trees, so the trees
// stand in front of anything they overlap.
BigMap candy_village() {
    BigMap map(10006, 7,
               {"Candy Village", "Village des bonbons", "Pueblo de caramelo", "Bonbondorf",
                "Конфетная деревня", "사탕 마을", "キャンディ村"},
               {colour('s', "#a9dcf7"), colour('c', "#fbf3e6"), colour('y', "#ffd35c"),
                colour('m', "#8fe0bf"), colour('M', "#4cae8a"), colour('p', "#f58bb8"),
                colour('P', "#d45889"), colour('l', "#b49cf0"), colour('b', "#7a4a32"),
                colour('k', "#e3a760"), colour('r', "#e33d4f"), colour('t', "#6fd0e0")});
    Canvas& c = map.canvas;
    fill(c, 's');
    fill_disc(c, 5.0, 5.0, 3.2, 'y');
    cloud(c, 16.0, 6.0, 8.0, 'c');
    cloud(c, 29.0, 4.0, 6.0, 'c');
    // Two hills, back and front.
    fill_ellipse(c, 27.0, 26.0, 16.0, 11.0, 'M');
    fill_ellipse(c, 7.0, 28.0, 17.0, 10.0, 'm');
    fill_rect(c, 0, 28, 34, 34, 'm');
    // Houses: walls, roof, door, window.
    struct House {
        int x, y, w, h;
        char wall, roof;
    };
    const House houses[] = {{3, 16, 7, 6, 'c', 'P'},
                            {13, 19, 6, 5, 'k', 'l'},
                            {22, 13, 8, 7, 'p', 'r'},
                            {25, 24, 7, 6, 't', 'P'}};
    for (const House& h : houses) {
        // x and y are the wall's top left cell and w and h its size in cells; the last cell is one
        // less than the sum because rectangles include both ends.
        fill_rect(c, h.x, h.y, h.x + h.w - 1, h.y + h.h - 1, h.wall);
        fill_polygon(c,
                     {{h.x - 1.0, h.y + 0.0},
                      {h.x + h.w / 2.0, h.y - h.w / 2.0 - 0.5},
                      {h.x + h.w + 1.0, h.y + 0.0}},
                     h.roof);
        // The door is one cell wide in an odd wall and two in an even one, so it can sit exactly
        // in the middle. The wall at x = 3 with w = 7 gets column 6; the wall at x = 22 with w = 8
        // gets columns 25 and 26.
        const int door = h.x + h.w / 2 - (h.w % 2 == 0 ? 1 : 0);
        fill_rect(c, door, h.y + h.h - 3, door + (h.w % 2 == 0 ? 1 : 0), h.y + h.h - 1, 'b');
        c.set(h.x + 1, h.y + 2, 'y');
        c.set(h.x + h.w - 2, h.y + 2, 'y');
    }
    // Path between the doors.
    fill_where(
        c,
        [](int x, int y) {
            if (y < 25) {
                return false;
            }
            // The path moves 1.2 cells left per row while it widens: it is centred on 14.0 in row
            // 25, filling cells 13 and 14, and on 3.2 in row 34.
            const double mid = 14.0 - (y - 25) * 1.2;
            return std::abs(x + 0.5 - mid) <= 1.0 + (y - 25) * 0.25;
        },
        'k');
    // Lollipop trees.
    for (const auto& [x, y, a] : {std::tuple{11, 24, 'p'}, std::tuple{20, 28, 'y'},
                                  std::tuple{1, 30, 'l'}, std::tuple{33, 19, 'y'}}) {
        fill_rect(c, x, y - 3, x, y, 'c');
        // The swirl follows the stick and covers its top: for y = 24 the stick is rows 21..24 and
        // the swirl ends at 21.7. The trees at x = 1 and x = 33 reach past the grid's sides, so
        // the swirl must be able to drop cells outside it.
        fill_swirl(c, x + 0.5, y - 4.5, 2.2, 1.0, a, 'c');
    }
    return map;
}

// The layers go from the night sky to the canopy, then the poles and seats, and last the platform,
// which covers the feet of the poles.
BigMap sweet_carousel() {
    BigMap map(10007, 7,
               {"Sweet Carousel", "Manège sucré", "Carrusel dulce", "Süßes Karussell",
                "Сладкая карусель", "달콤한 회전목마", "おかしのメリーゴーランド"},
               {colour('n', "#3a2f6e"), colour('v', "#7b4f9a"), colour('o', "#f29b8a"),
                colour('y', "#ffd35c"), colour('c', "#fbf3e6"), colour('p', "#f27aae"),
                colour('P', "#b8406f"), colour('t', "#5cc8c0"), colour('r', "#e33d4f"),
                colour('b', "#6e3f2b"), colour('l', "#b49cf0"), colour('k', "#e3a760")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 34, "nnvvoo");
    Rng rng(10007);
    scatter(c, rng, 18, "nv", 'y');
    // Canopy: striped cone with a scalloped rim and a flag.
    fill_polygon(c, {{3, 13}, {17.5, 3}, {32, 13}}, 'p');
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 1) {
            // The base of 29 is split into eight slices of 3.625 that share the tip. Only odd
            // slices are painted over the pink cone, the first from 6.625 to 10.25.
            const double l = 3 + i * 29.0 / 8;
            fill_polygon(c, {{l, 13}, {17.5, 3}, {l + 29.0 / 8, 13}}, 'c');
        }
    }
    for (int i = 0; i < 10; ++i) {
        fill_disc(c, 4.5 + i * 3.0, 13.6, 1.5, i % 2 == 0 ? 'P' : 'y');
    }
    fill_rect(c, 17, 0, 17, 3, 'b');
    fill_polygon(c, {{18, 0}, {21, 1}, {18, 2}}, 'r');
    // Bulbs along the rim.
    for (int x = 4; x <= 31; x += 3) {
        c.set(x, 15, 'y');
    }
    // Candy-cane poles with gumdrop seats.
    for (int i = 0; i < 5; ++i) {
        const int x = 5 + i * 6;
        for (int y = 16; y <= 27; ++y) {
            // One cell in three is red, and adding i shifts the stripes by a row from one pole to
            // the next.
            c.set(x, y, (y + i) % 3 == 0 ? 'r' : 'c');
        }
        // Seats on even poles are at row 20 and on odd ones at row 23, as if they were moving up
        // and down. The colour table below needs one letter per pole.
        const int seat = 20 + (i % 2 == 0 ? 0 : 3);
        const char colours[] = {'t', 'l', 'y', 'p', 't'};
        fill_ellipse(c, x + 0.5, seat + 0.5, 2.6, 1.7, colours[i]);
        fill_rect(c, x - 2, seat + 2, x + 2, seat + 2, 'P');
    }
    // Round platform.
    fill_ellipse(c, 17.5, 29.5, 16.0, 3.0, 'k');
    fill_ellipse(c, 17.5, 28.5, 15.0, 2.2, 'c');
    for (int x = 4; x <= 31; x += 3) {
        c.set(x, 31, 'y');
    }
    fill_rect(c, 0, 33, 34, 34, 'b');
    return map;
}

// Bunting and dots are painted before the cake, so the cake and its candles cover them where they
// overlap.
BigMap birthday_cake() {
    BigMap map(10008, 8,
               {"Birthday Cake", "Gâteau d'anniversaire", "Pastel de cumpleaños",
                "Geburtstagstorte", "Праздничный торт", "생일 케이크", "バースデーケーキ"},
               {colour('L', "#fde6ef"), colour('d', "#f7c6d8"), colour('p', "#f27aae"),
                colour('P', "#c4487b"), colour('c', "#fbf3e6"), colour('C', "#eed9b8"),
                colour('b', "#7a4a32"), colour('y', "#ffd35c"), colour('o', "#ff9a3d"),
                colour('t', "#5cc8c0"), colour('l', "#a68be8"), colour('k', "#c9b8d8")});
    Canvas& c = map.canvas;
    fill(c, 'L');
    // Bunting across the top.
    for (int x = 0; x < 40; ++x) {
        c.set(x, 2 + static_cast<int>(std::lround(1.5 * std::sin(x * 0.16))), 'P');
    }
    const char flags[] = {'t', 'y', 'l', 'p'};
    for (int i = 0; i < 8; ++i) {
        const double x = 2.0 + i * 5.0;
        // This is the same wave as the cord's but one row lower, which is the lower edge of the
        // cord's cell, so the flags hang from it. Change both formulas together.
        const double y = 3.0 + 1.5 * std::sin(x * 0.16);
        fill_polygon(c, {{x - 1.6, y}, {x + 1.6, y}, {x, y + 4}}, flags[i % 4]);
    }
    Rng rng(10008);
    scatter(c, rng, 24, "L", 'd');
    // Plate.
    fill_ellipse(c, 20.0, 35.5, 18.0, 3.0, 'k');
    fill_ellipse(c, 20.0, 34.8, 16.5, 2.2, 'c');
    // Three tiers, each with a drip rim.
    struct Tier {
        int x0, x1, y0, y1;
        char body, icing;
    };
    // The tiers are stacked without overlap: rows 13..18, 19..25 and 26..34. Each pair x0, x1 is
    // centred on 20, like the plate: 5..34 spans 5 to 35 in grid edges.
    const Tier tiers[] = {
        {5, 34, 26, 34, 'C', 'p'}, {9, 30, 19, 25, 'p', 'c'}, {13, 26, 13, 18, 'C', 'l'}};
    for (const Tier& t : tiers) {
        fill_rect(c, t.x0, t.y0, t.x1, t.y1, t.body);
        fill_rect(c, t.x0, t.y0, t.x1, t.y0 + 1, t.icing);
        for (int x = t.x0; x <= t.x1; ++x) {
            // A fixed pattern makes the drips look irregular without random numbers, and y0 shifts
            // it between tiers. On the bottom tier x = 5 gives 61 % 5 = 1, so 3; x = 6 gives 0; x
            // = 8 gives 2. The value counts from y0 and the icing already takes two rows, so 3
            // adds two rows and 2 adds one.
            const int drip = (x * 7 + t.y0) % 5 < 2 ? 3 : ((x * 3) % 4 == 0 ? 2 : 0);
            if (drip > 0) {
                fill_rect(c, x, t.y0 + 2, x, t.y0 + drip, t.icing);
            }
        }
    }
    // Decorations: cherries on the bottom tier, dots on the middle.
    for (int x = 8; x <= 32; x += 4) {
        fill_disc(c, x + 0.5, 31.0, 1.1, 'P');
    }
    // Drips reach row 22 at most on this tier, so row 23 is the first one where a dot stays clear
    // of them.
    for (int x = 11; x <= 29; x += 3) {
        c.set(x, 23, 'y');
    }
    // Candles with flames.
    for (int i = 0; i < 4; ++i) {
        const int x = 14 + i * 4;
        fill_rect(c, x, 8, x + 1, 12, i % 2 == 0 ? 't' : 'y');
        c.set(x, 9, 'c');
        c.set(x + 1, 11, 'c');
        // x + 1.0 is the edge between the candle's two columns, which centres the flame on it.
        fill_ellipse(c, x + 1.0, 6.0, 0.9, 1.6, 'o');
        c.set(x, 6, 'y');
        c.set(x, 7, 'y');
    }
    return map;
}

// The globe and its balls are finished before the body is drawn, because the body and its collar
// cover the bottom of the glass.
BigMap gumball_machine() {
    BigMap map(10009, 8,
               {"Gumball Machine", "Distributeur de chewing-gums", "Máquina de chicles",
                "Kaugummiautomat", "Автомат с жвачкой", "껌볼 자판기", "ガムボールマシン"},
               {colour('w', "#c7ecf2"), colour('W', "#a2dbe6"), colour('g', "#e9f6fb"),
                colour('G', "#b4cfe0"), colour('r', "#e33d4f"), colour('R', "#9e2236"),
                colour('y', "#ffd35c"), colour('p', "#f27aae"), colour('l', "#a68be8"),
                colour('m', "#7ed9b4"), colour('b', "#5a3324"), colour('k', "#dcbc8c")});
    Canvas& c = map.canvas;
    fill(c, 'w');
    for (int x = 0; x < 40; x += 4) {
        fill_rect(c, x, 0, x + 1, 31, 'W');
    }
    // Counter top.
    fill_rect(c, 0, 32, 39, 39, 'k');
    fill_rect(c, 0, 32, 39, 33, 'b');
    for (int x = 2; x < 40; x += 6) {
        fill_rect(c, x, 35, x + 2, 35, 'b');
    }
    // Glass globe full of gumballs.
    fill_disc(c, 20.0, 13.0, 11.0, 'G');
    fill_disc(c, 20.0, 13.0, 10.0, 'g');
    const char balls[] = {'r', 'y', 'p', 'l', 'm'};
    for (int row = 0; row < 5; ++row) {
        const int y = 7 + row * 4;
        int column = 0;
        for (int x = 10 + (row % 2) * 2; x <= 30; x += 4, ++column) {
            // Testing a ball's centre keeps or drops it whole, so no ball is cut off at the glass.
            // The column number also advances for dropped positions: in row 2, x = 10 is dropped
            // as column 0, and the ball at x = 14 uses (2 + 6) % 5 = 3, which is 'l'.
            if (in_disc(20.0, 13.0, 8.4)(x, y)) {
                // Neighbours always differ, so every ball reads on its own.
                fill_disc(c, x, y, 1.9, balls[(column * 2 + row * 3) % 5]);
                c.set(x - 1, y - 1, 'g');
            }
        }
    }
    fill_rect(c, 14, 5, 15, 5, 'g');
    fill_rect(c, 12, 7, 12, 8, 'g');
    // Cap and knob.
    fill_rect(c, 17, 1, 23, 2, 'R');
    fill_rect(c, 19, 0, 21, 0, 'R');
    // Body with coin slot, handle and chute.
    fill_polygon(c, {{12, 22}, {28, 22}, {31, 32}, {9, 32}}, 'r');
    fill_rect(c, 11, 22, 29, 23, 'R');
    fill_disc(c, 20.0, 26.5, 2.3, 'y');
    fill_rect(c, 20, 25, 20, 28, 'b');
    fill_rect(c, 16, 29, 24, 31, 'R');
    fill_rect(c, 17, 30, 23, 31, 'b');
    fill_disc(c, 21.5, 30.5, 1.1, 'm');
    // A stray gumball on the counter.
    fill_disc(c, 33.5, 30.5, 1.5, 'p');
    fill_disc(c, 6.5, 30.5, 1.5, 'y');
    // The clip has to follow all drawing so that wall and counter are cut alike, and the trimming
    // then removes small remains at the new edge.
    clip_rounded(c, 9.0);
    trim_specks(map);
    return map;
}

// Each layer hides the unfinished edge of the one before it: the meadow hides the foot of the
// rainbow, the pool the foot of the cliff, and the foam the line where the fall meets the pool.
BigMap chocolate_falls() {
    BigMap map(10010, 8,
               {"Chocolate Falls", "Chutes de chocolat", "Cascada de chocolate", "Schokoladenfälle",
                "Шоколадный водопад", "초콜릿 폭포", "チョコレートの滝"},
               {colour('s', "#a9dcf7"), colour('S', "#d4effc"), colour('c', "#fbf3e6"),
                colour('k', "#e3a760"), colour('K', "#b57a3e"), colour('b', "#7a4a32"),
                colour('B', "#4f2d1e"), colour('m', "#8fe0bf"), colour('M', "#4cae8a"),
                colour('p', "#f58bb8"), colour('r', "#e33d4f"), colour('y', "#ffd35c")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 14, "sS");
    // Rainbow over the falls.
    const char bands[] = {'r', 'y', 'm', 'p'};
    for (int i = 0; i < 4; ++i) {
        // Each ring is one cell thick and begins where the next one ends, from 12..13 down to
        // 9..10, so no sky shows between the bands.
        fill_ring(c, 20.0, 16.0, 12.0 - i, 13.0 - i, bands[i]);
    }
    cloud(c, 5.0, 7.0, 8.0, 'c');
    cloud(c, 35.0, 5.0, 7.0, 'c');
    // Wafer cliff across the back, with a meadow on top.
    fill_rect(c, 0, 16, 39, 31, 'k');
    for (int y = 18; y <= 31; y += 3) {
        fill_rect(c, 0, y, 39, y, 'K');
    }
    for (int x = 1; x < 40; x += 3) {
        fill_rect(c, x, 16, x, 31, 'K');
    }
    fill_rect(c, 0, 12, 39, 16, 'm');
    fill_rect(c, 0, 16, 39, 16, 'M');
    // The river winds over the meadow and pours over the edge, fanning out as it falls.
    fill_where(
        c,
        [](int x, int y) {
            if (y < 11 || y > 16) {
                return false;
            }
            // The square term bends the river to the right the further up it goes: the middle is
            // 20.0 in row 16 and 31.2 in row 12. In row 16 the half-width is 5.5, giving 14.5 to
            // 25.5, the same as the top of the fall below. Keep the two in step.
            const double mid = 20.0 + (16 - y) * (16 - y) * 0.7;
            return std::abs(x + 0.5 - mid) <= 2.0 + (y - 11) * 0.7;
        },
        'b');
    fill_polygon(c, {{14.5, 16}, {25.5, 16}, {28, 32}, {12, 32}}, 'b');
    fill_rect(c, 15, 16, 24, 16, 'K');
    for (int i = 0; i < 5; ++i) {
        // The streaks are 2.5 apart at the top and 3.7 at the bottom, so they spread with the
        // fall. Every second one starts three rows lower.
        const double top = 15.5 + i * 2.5;
        const double bottom = 12.5 + i * 3.7;
        draw_stroke(c, {top, 18.0 + (i % 2) * 3.0}, {bottom, 31.5}, 0.9, 'B');
    }
    draw_stroke(c, {18.0, 17.5}, {17.3, 27.0}, 0.9, 'K');
    draw_stroke(c, {22.5, 17.5}, {23.5, 24.0}, 0.9, 'K');
    // Pool, foam and the stream running to the front.
    fill_rect(c, 0, 32, 39, 39, 'm');
    fill_ellipse(c, 20.0, 33.5, 15.0, 3.0, 'b');
    fill_polygon(c, {{13, 34}, {27, 34}, {31, 40}, {9, 40}}, 'b');
    fill_ellipse(c, 20.0, 34.5, 8.0, 1.2, 'B');
    fill_rect(c, 19, 36, 21, 39, 'B');
    for (int i = 0; i < 7; ++i) {
        // A spacing of 2.2 is less than the disc's width of 2.6, so the foam is one unbroken, wavy
        // band.
        fill_disc(c, 13.5 + i * 2.2, 31.8 + (i % 2) * 0.7, 1.3, 'c');
    }
    // Banks with lollipop trees.
    fill_rect(c, 0, 38, 7, 39, 'M');
    fill_rect(c, 33, 38, 39, 39, 'M');
    for (const auto& [x, y, a] :
         {std::tuple{3, 37, 'p'}, std::tuple{36, 37, 'r'}, std::tuple{5, 15, 'y'},
          std::tuple{10, 14, 'p'}, std::tuple{33, 15, 'p'}, std::tuple{29, 14, 'r'}}) {
        fill_rect(c, x, y - 3, x, y, 'c');
        fill_swirl(c, x + 0.5, y - 5.0, 2.4, 1.0, a, 'c');
    }
    return map;
}

// The towers are drawn from the outside in, with the middle one in front, and the front wall then
// covers their lower parts. The gate and the drawbridge come after the wall and the moat they cut
// through.
BigMap candy_castle() {
    BigMap map(10011, 9,
               {"Candy Castle", "Château des bonbons", "Castillo de caramelo", "Zuckerschloss",
                "Конфетный замок", "사탕 성", "キャンディのお城"},
               {colour('n', "#5a3f8f"), colour('v', "#c1609f"), colour('o', "#ff9f6e"),
                colour('y', "#ffd35c"), colour('c', "#fbf3e6"), colour('C', "#e9cfe8"),
                colour('p', "#f58bb8"), colour('P', "#c4487b"), colour('l', "#b49cf0"),
                colour('b', "#6e3f2b"), colour('t', "#5cc8c0"), colour('T', "#2f948f")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 34, "nnvvooy");
    fill_disc(c, 22.5, 34.0, 8.0, 'y');
    Rng rng(10011);
    scatter(c, rng, 16, "n", 'c');
    // Towers: walls with cone roofs and flags.
    const auto tower = [&c](int x0, int x1, int top, char roof) {
        fill_rect(c, x0, top, x1, 38, 'C');
        fill_rect(c, x1, top, x1, 38, 'l');
        const double mid = (x0 + x1 + 1) / 2.0;
        // The roof reaches 1.5 past the wall on both sides; the right end is x1 + 2.5 because the
        // wall's right edge is x1 + 1. For tower(3, 9, 20) the tip is at 20 - 8.4 - 2 = 9.6, so
        // peak is 9 and the flagpole takes rows 6..9.
        fill_polygon(
            c, {{x0 - 1.5, top + 0.5}, {mid, top - (x1 - x0) * 1.4 - 2.0}, {x1 + 2.5, top + 0.5}},
            roof);
        const int peak = static_cast<int>(top - (x1 - x0) * 1.4 - 2.0);
        fill_rect(c, static_cast<int>(mid), peak - 3, static_cast<int>(mid), peak, 'b');
        fill_polygon(c, {{mid + 1.0, peak - 3.0}, {mid + 4.0, peak - 2.0}, {mid + 1.0, peak - 1.0}},
                     'y');
        fill_rect(c, static_cast<int>(mid) - 1, top + 4, static_cast<int>(mid), top + 6, 'b');
    };
    tower(3, 9, 20, 'P');
    tower(35, 41, 20, 'P');
    tower(12, 17, 16, 'l');
    tower(27, 32, 16, 'l');
    tower(19, 25, 10, 'p');
    // Front wall with battlements, candy stripes and the gate.
    fill_rect(c, 6, 26, 38, 38, 'C');
    for (int x = 6; x <= 38; x += 4) {
        fill_rect(c, x, 24, x + 1, 25, 'C');
    }
    for (int y = 29; y <= 37; y += 4) {
        for (int x = 6; x <= 38; ++x) {
            // Dividing by 2 first makes each colour two cells long: 6 and 7 are 'c', 8 and 9 are
            // 'p'.
            c.set(x, y, (x / 2) % 2 == 0 ? 'p' : 'c');
        }
    }
    fill_rect(c, 18, 30, 26, 38, 'b');
    // The arch has the gate's exact width: 22.5 minus and plus 4.5 gives 18 to 27, the outer edges
    // of columns 18..26.
    fill_disc(c, 22.5, 30.5, 4.5, 'b');
    for (int x = 19; x <= 26; x += 2) {
        fill_rect(c, x, 28, x, 38, 'y');
    }
    // Syrup moat and mint banks.
    fill_rect(c, 0, 39, 44, 44, 't');
    for (int x = 0; x < 45; x += 5) {
        fill_rect(c, x, 41, x + 2, 41, 'T');
    }
    fill_rect(c, 0, 43, 44, 44, 'T');
    // The bridge lines up with the gate's middle column, 22, and is painted after the moat so that
    // no ripple crosses it.
    fill_rect(c, 19, 39, 25, 44, 'b');
    for (int y = 40; y <= 44; y += 2) {
        fill_rect(c, 19, y, 25, y, 'P');
    }
    return map;
}

BigMap balloon_festival() {
    BigMap map(10012, 9,
               {"Balloon Festival", "Fête des montgolfières", "Festival de globos",
                "Ballonfestival", "Фестиваль воздушных шаров", "열기구 축제", "気球まつり"},
               {colour('s', "#8fd3f5"), colour('S', "#cdecfb"), colour('c', "#fbf3e6"),
                colour('p', "#f58bb8"), colour('P', "#c4487b"), colour('y', "#ffd35c"),
                colour('o', "#ff9a5a"), colour('l', "#b49cf0"), colour('t', "#5cc8c0"),
                colour('m', "#8fe0bf"), colour('M', "#4cae8a"), colour('b', "#7a4a32")});
    Canvas& c = map.canvas;
    // The gradient below starts only at row 14, so the rows above it need this plain fill.
    fill(c, 's');
    vertical_gradient(c, 14, 34, "sS");
    cloud(c, 8.0, 12.0, 10.0, 'c');
    cloud(c, 37.0, 25.0, 9.0, 'c');
    cloud(c, 25.0, 5.0, 7.0, 'c');
    // Hills.
    fill_ellipse(c, 10.0, 46.0, 22.0, 10.0, 'M');
    fill_ellipse(c, 36.0, 47.0, 20.0, 9.0, 'm');
    fill_rect(c, 0, 43, 44, 44, 'm');
    for (const auto& [x, y] :
         {std::pair{6, 40}, std::pair{14, 38}, std::pair{31, 41}, std::pair{40, 40}}) {
        fill_disc(c, x + 0.5, y - 1.5, 1.6, 'p');
        c.set(x, y, 'b');
    }
    // Balloons: striped envelope, ropes and basket.
    const auto balloon = [&c](double cx, double cy, double r, char a, char b) {
        // The envelope joins a disc and a tapering neck. The neck starts half a radius below the
        // centre with half-width 0.85 r, where the disc's is about 0.87 r, so the outline has no
        // visible step.
        const Mask body = either(in_disc(cx, cy, r), in_polygon({{cx - r * 0.85, cy + r * 0.5},
                                                                 {cx + r * 0.85, cy + r * 0.5},
                                                                 {cx + r * 0.3, cy + r * 1.45},
                                                                 {cx - r * 0.3, cy + r * 1.45}}));
        fill_where(c, body, a);
        fill_where(c,
                   both(body,
                        [=](int x, int) {
                            const double u = (x + 0.5 - cx) / r;
                            // u is the distance from the middle in radii, which scales the stripes
                            // with the balloon. One stripe covers the middle up to 0.22 and one on
                            // each side runs from 0.54 to 0.86; with r = 6 the side stripes lie
                            // 3.24 to 5.16 cells out.
                            return std::abs(u) < 0.22 || std::abs(std::abs(u) - 0.7) < 0.16;
                        }),
                   b);
        const int bottom = static_cast<int>(cy + r * 1.45);
        const int left = static_cast<int>(cx - r * 0.3);
        const int right = static_cast<int>(cx + r * 0.3);
        // The quoted 'b' is the rope's colour letter, while the parameter b is the stripe's
        // colour. For balloon(13, 22, 6) the ropes run down columns 11 and 14 in rows 30..32, and
        // the basket fills rows 33 and 34 between them.
        draw_line(c, left, bottom, left, bottom + 2, 'b');
        draw_line(c, right, bottom, right, bottom + 2, 'b');
        fill_rect(c, left, bottom + 3, right, bottom + 4, 'b');
    };
    balloon(13.0, 22.0, 6.0, 'p', 'c');
    balloon(31.0, 12.0, 7.0, 'y', 'o');
    balloon(37.5, 33.0, 3.6, 'l', 'c');
    balloon(22.0, 33.0, 3.2, 't', 'y');
    balloon(5.0, 4.5, 3.0, 'o', 'P');
    return map;
}

}  // namespace

std::vector<BigMap> draw_candy_maps() {
    std::vector<BigMap> maps;
    // The maps are returned in the order of this list, which is also the order of their keys,
    // 10001 to 10012. Each scene function takes no arguments and returns a new map, so the scenes
    // share no state. A new scene has to be added here to be drawn.
    for (auto scene : {sweet_meadow, cupcake_party, gingerbread_house, candy_shop, ice_cream_hills,
                       candy_village, sweet_carousel, birthday_cake, gumball_machine,
                       chocolate_falls, candy_castle, balloon_festival}) {
        maps.push_back(scene());
    }
    return maps;
}

}  // namespace bigmap
