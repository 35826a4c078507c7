// Chapter 3 big maps: the gear world.
#include <cmath>
#include <numbers>

#include "bigmap/Draw.h"
#include "bigmap/Motifs.h"
#include "bigmap/Scenes.h"
#include "bigmap/ZoneCheck.h"

namespace bigmap {

namespace {

// Paints twelve pictures, each as a grid of cells holding one-character colour keys, and returns
// them as a list. Every scene function builds its own BigMap from an id, a size, seven names and a
// palette, paints through a reference to that map's canvas, and returns the map. Painting runs
// from back to front: a later call overwrites the cells it covers, so the order of statements
// decides what is seen. The scenes share no mutable state, so draw_gear_maps can run them one
// after another without any setup.
constexpr double kPi = std::numbers::pi;

// Puffs of steam rising from (x, y) and drifting right.
void steam(Canvas& c, double x, double y, int puffs, char light, char shade) {
    for (int i = 0; i < puffs; ++i) {
        const double r = 1.6 + i * 0.7;
        const double px = x + i * 2.2;
        const double py = y - i * 2.6;
        // The shade disc has the same radius as the light one and sits 0.4 down and right, so once
        // the light disc covers it a thin crescent remains. Swapping the two calls would bury the
        // light disc instead.
        fill_disc(c, px + 0.4, py + 0.4, r, shade);
        fill_disc(c, px, py, r, light);
    }
}

// A clock face with hands at the given hour and minute.
void clock_face(Canvas& c, double cx, double cy, double r, double hour, double minute, char face,
                char rim, char ticks, char hands) {
    fill_disc(c, cx, cy, r, rim);
    fill_disc(c, cx, cy, r - 1.0, face);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0;
        const double tr = r - 2.0;
        // Small dials would be crowded by twelve marks, so below radius 6 just the marks at 12, 3,
        // 6 and 9 are set. The pocket watch at 8.2 gets all twelve, while the towers at 5.0 and
        // 4.0 get four.
        if (r >= 6.0 || i % 3 == 0) {
            // Shapes use continuous coordinates in which cell n covers n to n+1, so floor picks
            // the cell containing the point. It also rounds negative values down, where a bare
            // cast would pull them towards cell 0.
            c.set(static_cast<int>(std::floor(cx + std::sin(a) * tr)),
                  static_cast<int>(std::floor(cy - std::cos(a) * tr)), ticks);
        }
    }
    // The hour hand moves on with the minutes. At 10:10 it stands at (10 + 10/60) * 30 = 305
    // degrees, and the minute hand at 10 * 6 = 60 degrees.
    const double ha = (hour + minute / 60.0) * kPi / 6.0;
    const double ma = minute * kPi / 30.0;
    // The hour hand reaches 0.45 of the radius and the minute hand 0.72, with a thinner stroke,
    // which is how the two are told apart when both use the same key.
    draw_stroke(c, {cx, cy}, {cx + std::sin(ha) * (r * 0.45), cy - std::cos(ha) * (r * 0.45)}, 1.1,
                hands);
    draw_stroke(c, {cx, cy}, {cx + std::sin(ma) * (r * 0.72), cy - std::cos(ma) * (r * 0.72)}, 0.9,
                hands);
}

// The second constructor argument sets the scale of the scene: 5 goes with coordinates 0 to 24, 6
// with 0 to 29, and so on up to 9 with 0 to 44. The names keep one language order in every scene:
// English, French, Spanish, German, Russian, Korean, Japanese. A key passed to a drawing call has
// to appear in the palette of the same map.
BigMap great_cog() {
    BigMap map(10201, 5,
               {"Great Cog", "Grand engrenage", "Gran engranaje", "Großes Zahnrad",
                "Большая шестерня", "커다란 톱니바퀴", "大きな歯車"},
               {colour('t', "#1f4a52"), colour('T', "#2c6470"), colour('y', "#e8b84a"),
                colour('Y', "#a8762a"), colour('o', "#d0703c"), colour('O', "#8a3f24"),
                colour('g', "#6a707e"), colour('k', "#2a2630"), colour('c', "#f6ecd6")});
    // This is a reference into the local map, so everything painted through it is part of the
    // value returned. Copying the canvas here would leave the returned map unpainted.
    Canvas& c = map.canvas;
    // Blueprint paper with a grid.
    fill(c, 't');
    // Lines fall on 2, 6, 10, 14, 18 and 22, which leaves an equal margin of two cells on both
    // sides of the 25-cell sheet.
    for (int i = 2; i < 25; i += 4) {
        fill_rect(c, i, 0, i, 24, 'T');
        fill_rect(c, 0, i, 24, i, 'T');
    }
    // Two meshing wheels and a tiny one.
    fill_gear(c, 10.0, 10.0, 7.0, 9.2, 10, 0.0, 'Y');
    // The same wheel again with both radii 0.8 smaller, which leaves the darker copy showing as an
    // outline around the teeth. The second wheel uses the same trick with 0.6.
    fill_gear(c, 10.0, 10.0, 6.2, 8.4, 10, 0.0, 'y');
    fill_ring(c, 10.0, 10.0, 3.2, 4.4, 'Y');
    fill_disc(c, 10.0, 10.0, 2.0, 'k');
    fill_disc(c, 9.5, 9.5, 0.8, 'g');
    // The centres are about 13.4 apart, less than the 9.2 + 5.4 = 14.6 of the two outer radii but
    // more than the 7.0 + 5.4 = 12.4 that would bring these teeth into the first wheel's body.
    // Moving or resizing either wheel has to keep the distance between those sums for the teeth to
    // look engaged.
    fill_gear(c, 19.5, 19.5, 3.8, 5.4, 7, 0.0, 'O');
    fill_gear(c, 19.5, 19.5, 3.2, 4.8, 7, 0.0, 'o');
    fill_disc(c, 19.5, 19.5, 1.3, 'k');
    fill_gear(c, 21.0, 5.0, 2.2, 3.4, 6, 0.0, 'g');
    fill_disc(c, 21.0, 5.0, 0.9, 'k');
    // Draughtsman's marks.
    fill_rect(c, 1, 21, 8, 21, 'c');
    fill_rect(c, 1, 20, 1, 22, 'c');
    fill_rect(c, 8, 20, 8, 22, 'c');
    fill_rect(c, 2, 23, 4, 23, 'c');
    return map;
}

// Works from the background inwards: cloth, chain, case, dial, hands. The case is painted after
// the chain and hides whatever part of it runs underneath.
BigMap pocket_watch() {
    BigMap map(10202, 5,
               {"Pocket Watch", "Montre à gousset", "Reloj de bolsillo", "Taschenuhr",
                "Карманные часы", "회중시계", "懐中時計"},
               {colour('r', "#6a2438"), colour('R', "#4a1828"), colour('y', "#e8b84a"),
                colour('Y', "#a8762a"), colour('c', "#f6ecd6"), colour('C', "#d8c8a8"),
                colour('k', "#2a2230"), colour('o', "#c8463a")});
    Canvas& c = map.canvas;
    fill(c, 'r');
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            // A diagonal weave: row 0 marks x = 0, 7, 14 and 21, row 1 marks 5, 12 and 19, row 2
            // marks 3, 10, 17 and 24. Each row moves the pattern two cells to the left.
            if ((x + 2 * y) % 7 == 0) {
                c.set(x, y, 'R');
            }
        }
    }
    // Chain looping over the velvet.
    // Chain draped from the bow.
    Point last{12.5, 1.5};
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        // Half a sine wave gives the sag. The chain starts at (12.5, 1.5), hangs lowest at (7,
        // 8.5) when t is 0.5, and comes back up to (1.5, 1.5) when t is 1.
        const Point link{12.5 - 11.0 * t, 1.5 + 7.0 * std::sin(kPi * t)};
        draw_stroke(c, last, link, 1.3, i % 2 == 0 ? 'y' : 'Y');
        // Carrying the end point forward makes the next link start exactly where this one stopped,
        // so the ten strokes join without gaps.
        last = link;
    }
    // Case, crown and bow.
    fill_rect(c, 11, 2, 13, 4, 'Y');
    fill_ring(c, 12.5, 2.5, 1.0, 2.2, 'y');
    fill_disc(c, 12.5, 14.0, 10.0, 'Y');
    fill_disc(c, 12.5, 14.0, 9.2, 'y');
    // The radius is one less than the case disc of 9.2, so a gold band stays visible around the
    // dial.
    clock_face(c, 12.5, 14.0, 8.2, 10.0, 10.0, 'c', 'C', 'k', 'k');
    fill_disc(c, 12.5, 18.0, 1.8, 'C');
    c.set(12, 18, 'o');
    // Painted after clock_face so that the pin sits on top of the point where both hands meet.
    c.set(12, 14, 'o');
    c.set(9, 8, 'c');
    c.set(8, 9, 'c');
    // The clip and the speck trimming come last so that they act on the finished picture; anything
    // painted after them would escape both.
    clip_rounded(c, 7.0);
    trim_specks(map);
    return map;
}

// Sets a tower against a sunset and then lays the sails over it, so the sails cross in front of
// both the cap and the sky.
BigMap windmill() {
    BigMap map(10203, 6,
               {"Windmill", "Moulin à vent", "Molino de viento", "Windmühle", "Ветряная мельница",
                "풍차", "風車"},
               {colour('s', "#f2c48a"), colour('S', "#e8916a"), colour('u', "#fae6b8"),
                colour('y', "#ffd86a"), colour('g', "#7aa850"), colour('G', "#4f7a3a"),
                colour('b', "#8a5a36"), colour('B', "#5a3a24"), colour('c', "#f6ecd6"),
                colour('o', "#c8683a"), colour('k', "#3a2a2a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 22, "SSssu");
    fill_disc(c, 25.0, 21.0, 3.5, 'y');
    cloud(c, 5.0, 5.0, 7.0, 'u');
    // Hill and striped fields.
    fill_ellipse(c, 15.0, 30.0, 22.0, 10.0, 'g');
    fill_rect(c, 0, 24, 29, 29, 'g');
    // Paints rows 24, 26 and 28, so the lighter green of the rectangle shows between them as the
    // second stripe colour.
    for (int y = 24; y < 30; y += 2) {
        fill_rect(c, 0, y, 29, y, 'G');
    }
    // Tower of stone with a cap.
    fill_polygon(c, {{10, 26}, {20, 26}, {18, 12}, {12, 12}}, 'c');
    fill_polygon(c, {{16, 12}, {18, 12}, {20, 26}, {17, 26}}, 'u');
    fill_polygon(c, {{10.5, 13}, {15, 7}, {19.5, 13}}, 'o');
    fill_rect(c, 14, 21, 16, 26, 'B');
    fill_disc(c, 15.5, 21.5, 1.5, 'B');
    fill_rect(c, 14, 16, 15, 17, 'k');
    // Four sails in an X, each a latticed sheet on one side of its arm.
    const int hx = 15;
    const int hy = 10;
    // The four diagonal directions share one recipe. (px, py) is the direction given a quarter
    // turn, so each sheet hangs on the same side of its arm and the mill looks as if it spins one
    // way.
    for (const auto& [dx, dy] :
         {std::pair{1, -1}, std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, 1}}) {
        const double px = -dy;
        const double py = dx;
        const double w = 2.6;
        // For the direction (1, -1) the sheet starts at (18, 8), ends at (25, 1) and widens by
        // (2.6, 2.6). For (-1, -1) one corner lands at y = -1.6, so this scene depends on the
        // polygon fill accepting points outside the canvas.
        const Point from{hx + 0.5 + dx * 2.5, hy + 0.5 + dy * 2.5};
        const Point to{hx + 0.5 + dx * 9.5, hy + 0.5 + dy * 9.5};
        fill_polygon(
            c, {from, to, {to.x + px * w, to.y + py * w}, {from.x + px * w, from.y + py * w}}, 'c');
        draw_line(c, hx, hy, hx + dx * 9, hy + dy * 9, 'b');
        // The bars sit 4 and 7 steps out along the arm, since the next value, 10, is past the
        // limit. Each runs two cells diagonally across the sheet. The casts lose nothing because
        // px and py are exactly 1 or -1.
        for (int t = 4; t <= 9; t += 3) {
            draw_line(c, hx + dx * t, hy + dy * t, hx + dx * t + static_cast<int>(px) * 2,
                      hy + dy * t + static_cast<int>(py) * 2, 'b');
        }
    }
    // Covers the middle, where the four arms all start from the same cell.
    fill_disc(c, hx + 0.5, hy + 0.5, 1.4, 'B');
    // Fence along the field.
    for (int x = 1; x < 30; x += 3) {
        fill_rect(c, x, 26, x, 28, 'b');
    }
    fill_rect(c, 0, 27, 29, 27, 'b');
    return map;
}

// The robot is laid out symmetrically around column 15, apart from its arms and the controls on
// its chest. Shifting one side means shifting the matching part, for example the eyes at 11 to 13
// and 17 to 19.
BigMap tin_robot() {
    BigMap map(10204, 6,
               {"Tin Robot", "Robot en fer-blanc", "Robot de hojalata", "Blechroboter",
                "Жестяной робот", "양철 로봇", "ブリキのロボット"},
               {colour('w', "#e8d8b8"), colour('W', "#d4c09a"), colour('g', "#8a96a8"),
                colour('G', "#5a6478"), colour('k', "#2a2630"), colour('y', "#ffd86a"),
                colour('o', "#d0703c"), colour('r', "#c8463a"), colour('t', "#4fb0a0"),
                colour('b', "#8a5a36"), colour('c', "#f6ecd6")});
    Canvas& c = map.canvas;
    // Workshop wall with planks and a floor.
    fill(c, 'w');
    for (int x = 4; x < 30; x += 6) {
        fill_rect(c, x, 0, x, 24, 'W');
    }
    fill_rect(c, 0, 25, 29, 29, 'b');
    fill_rect(c, 0, 25, 29, 25, 'k');
    // Antenna and head.
    fill_rect(c, 15, 2, 15, 5, 'G');
    fill_disc(c, 15.5, 2.0, 1.5, 'r');
    fill_rect(c, 9, 5, 21, 12, 'g');
    // Repainting the two rightmost columns in the darker key gives the head a shaded side. The
    // body does the same with columns 21 and 22, so the light seems to come from the left.
    fill_rect(c, 20, 5, 21, 12, 'G');
    fill_rect(c, 11, 7, 13, 9, 'y');
    fill_rect(c, 17, 7, 19, 9, 'y');
    c.set(12, 8, 'k');
    c.set(18, 8, 'k');
    fill_rect(c, 12, 11, 18, 11, 'k');
    fill_rect(c, 7, 7, 8, 10, 'G');
    fill_rect(c, 22, 7, 23, 10, 'G');
    // Body with a gauge and buttons.
    fill_rect(c, 14, 13, 16, 13, 'G');
    fill_rect(c, 8, 14, 22, 23, 'g');
    fill_rect(c, 21, 14, 22, 23, 'G');
    fill_disc(c, 12.5, 17.5, 2.8, 'c');
    // The ring goes over the edge of the dial disc and serves as its bezel. The needle follows, so
    // it stays on top.
    fill_ring(c, 12.5, 17.5, 2.2, 2.9, 'G');
    draw_line(c, 12, 17, 13, 16, 'r');
    for (const auto& [y, col] : {std::pair{16, 'r'}, std::pair{18, 't'}, std::pair{20, 'y'}}) {
        fill_rect(c, 17, y, 18, y, col);
    }
    fill_rect(c, 10, 22, 19, 22, 'G');
    // Arms, one waving, and legs.
    fill_rect(c, 4, 15, 7, 17, 'G');
    // This forearm goes up from the shoulder, rows 10 to 15, while the other goes down, rows 17 to
    // 22. Both end in an open ring as a claw.
    fill_rect(c, 3, 10, 5, 15, 'g');
    fill_ring(c, 4.0, 9.0, 0.8, 2.0, 'o');
    fill_rect(c, 23, 15, 26, 17, 'G');
    fill_rect(c, 25, 17, 27, 22, 'g');
    fill_ring(c, 26.0, 23.5, 0.8, 2.0, 'o');
    fill_rect(c, 10, 24, 13, 26, 'G');
    fill_rect(c, 17, 24, 20, 26, 'G');
    // The feet end at row 28, inside the floor that begins at row 25, so the robot stands on the
    // boards and not on their edge.
    fill_rect(c, 9, 27, 14, 28, 'k');
    fill_rect(c, 16, 27, 21, 28, 'k');
    // Rivets.
    for (const int x : {10, 20}) {
        c.set(x, 6, 'c');
        c.set(x, 15, 'c');
    }
    clip_rounded(c, 8.0);
    trim_specks(map);
    return map;
}

// Layers sky, stars, town and tower in that order, so the roofs and the shaft hide any star that
// falls behind them.
BigMap clock_tower() {
    BigMap map(10205, 7,
               {"Clock Tower", "Tour de l'horloge", "Torre del reloj", "Uhrturm", "Часовая башня",
                "시계탑", "時計塔"},
               {colour('n', "#3a3a6a"), colour('p', "#8a5a8a"), colour('s', "#e8a070"),
                colour('b', "#b8784a"), colour('B', "#7a4a2e"), colour('c', "#f6ecd6"),
                colour('k', "#2a2230"), colour('y', "#ffd86a"), colour('Y', "#c8963a"),
                colour('t', "#4f8a80"), colour('T', "#2f5a56"), colour('r', "#a8463a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 26, "nnppss");
    // The seed is a constant equal to the map's id, so it doesn't change from run to run. The
    // stars have to follow the gradient, because scatter is given the sky key 'n' to work with.
    Rng rng(10205);
    scatter(c, rng, 10, "n", 'c');
    // Town roofs at the foot of the tower.
    for (int i = 0; i < 6; ++i) {
        const int x0 = i * 6 - 2;
        // The tops come out as 25, 26, 27, 28, 25 and 26, an uneven roofline without any random
        // numbers. The houses start every six cells from x = -2 and are seven wide, so neighbours
        // share a column and the later house takes it.
        const int top = 25 + (i * 5) % 4;
        fill_rect(c, x0, top, x0 + 6, 34, i % 2 == 0 ? 'B' : 'b');
        fill_polygon(c, {{x0 - 0.5, top + 0.5}, {x0 + 3.5, top - 3.5}, {x0 + 7.5, top + 0.5}},
                     i % 2 == 0 ? 'r' : 'T');
        c.set(x0 + 2, top + 3, 'y');
        c.set(x0 + 4, top + 5, 'y');
    }
    // The tower: shaft, clock storey, belfry and spire.
    fill_rect(c, 12, 14, 22, 34, 'b');
    fill_rect(c, 20, 14, 22, 34, 'B');
    for (int y = 18; y <= 34; y += 3) {
        fill_rect(c, 12, y, 22, y, 'B');
    }
    fill_rect(c, 15, 28, 19, 34, 'k');
    fill_disc(c, 17.5, 28.5, 2.5, 'k');
    fill_rect(c, 10, 12, 24, 13, 'Y');
    // The radius of 5 nearly fills the shaft, which is eleven cells wide. The dial comes after the
    // brick courses because it has to cover those at rows 18 and 21.
    clock_face(c, 17.5, 18.5, 5.0, 4.0, 50.0, 'c', 'Y', 'k', 'k');
    fill_rect(c, 13, 6, 21, 11, 'B');
    fill_rect(c, 14, 7, 15, 11, 'k');
    fill_rect(c, 19, 7, 20, 11, 'k');
    fill_disc(c, 17.5, 9.5, 1.6, 'y');
    fill_polygon(c, {{11.5, 6.5}, {17.5, 0}, {23.5, 6.5}}, 'T');
    fill_polygon(c, {{17.5, 0}, {23.5, 6.5}, {19.5, 6.5}}, 'T');
    fill_polygon(c, {{17.5, 0}, {14.5, 6.5}, {12.0, 6.5}}, 't');
    // Birds in the evening sky.
    for (const auto& [x, y] : {std::pair{4, 6}, std::pair{8, 4}, std::pair{29, 9}}) {
        // A bird is three cells in a V: the body, and a wing one row up on either side. Positions
        // need a free cell all around, as the offsets aren't checked here.
        c.set(x, y, 'k');
        c.set(x - 1, y - 1, 'k');
        c.set(x + 1, y - 1, 'k');
    }
    return map;
}

// The engine faces right, with the cab at the left, so the steam drifts to the left behind it.
BigMap steam_train() {
    BigMap map(10206, 7,
               {"Steam Train", "Train à vapeur", "Tren de vapor", "Dampfzug", "Паровоз",
                "증기 기관차", "蒸気機関車"},
               {colour('s', "#9fcfe0"), colour('S', "#d8eef0"), colour('c', "#f6ecd6"),
                colour('C', "#c8c0b0"), colour('g', "#7aa850"), colour('G', "#4f7a3a"),
                colour('r', "#b83c34"), colour('R', "#7a2422"), colour('k', "#2a2630"),
                colour('K', "#5a5a66"), colour('y', "#e8b84a"), colour('b', "#8a5a36")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 22, "sS");
    // Hills and the track bed.
    fill_ellipse(c, 8.0, 26.0, 14.0, 6.0, 'G');
    fill_ellipse(c, 27.0, 27.0, 14.0, 7.0, 'g');
    fill_rect(c, 0, 26, 34, 34, 'g');
    fill_rect(c, 0, 29, 34, 31, 'b');
    for (int x = 0; x < 35; x += 3) {
        fill_rect(c, x, 31, x + 1, 31, 'R');
    }
    // The rail comes last of the track so that it replaces the top row of the bed.
    fill_rect(c, 0, 29, 34, 29, 'K');
    // Locomotive: boiler, cab, chimney, cowcatcher.
    fill_rect(c, 9, 17, 24, 25, 'r');
    fill_rect(c, 9, 17, 24, 18, 'R');
    for (const int x : {13, 18}) {
        fill_rect(c, x, 17, x, 25, 'y');
    }
    fill_rect(c, 3, 13, 10, 26, 'R');
    fill_rect(c, 4, 15, 8, 18, 'S');
    fill_rect(c, 2, 12, 11, 13, 'k');
    fill_rect(c, 20, 11, 22, 16, 'k');
    fill_rect(c, 19, 10, 23, 11, 'k');
    fill_disc(c, 15.5, 15.8, 1.6, 'y');
    fill_rect(c, 24, 19, 26, 23, 'k');
    fill_rect(c, 25, 20, 26, 21, 'y');
    fill_polygon(c, {{24, 24}, {27, 24}, {30, 28}, {24, 28}}, 'K');
    // Wheels with rods.
    for (const auto& [x, r] :
         {std::tuple{6.0, 2.8}, std::tuple{13.0, 2.8}, std::tuple{20.0, 2.8}}) {
        // Centre 27 plus radius 2.8 puts the bottom of a wheel at 29.8, inside the rail's row 29.
        // The wheel height and the rail row have to move together.
        fill_disc(c, x, 27.0, r, 'k');
        fill_disc(c, x, 27.0, r - 1.0, 'K');
        fill_disc(c, x, 27.0, 0.8, 'y');
    }
    // Drawn after the wheels so that the rod crosses all three hubs, from x = 6 to x = 20.
    draw_line(c, 6, 27, 20, 27, 'C');
    // Steam billowing back over the train.
    for (int i = 0; i < 5; ++i) {
        // The first puff is at (21.5, 8.0) above the chimney with radius 2.2. The fifth is at
        // (5.5, 4.4) with radius 3.4, so the plume rises and swells as it falls behind.
        const double x = 21.5 - i * 4.0;
        const double y = 8.0 - i * 0.9;
        fill_disc(c, x + 0.5, y + 0.5, 2.2 + i * 0.3, 'C');
        fill_disc(c, x, y, 2.2 + i * 0.3, 'c');
    }
    return map;
}

// Clouds and land are painted first, so the envelope, fins and gondola float in front of them.
BigMap airship() {
    BigMap map(
        10207, 7,
        {"Airship", "Dirigeable", "Dirigible", "Luftschiff", "Дирижабль", "비행선", "飛行船"},
        {colour('s', "#8ac4e8"), colour('S', "#c4e2f4"), colour('c', "#f6ecd6"),
         colour('C', "#d8d0c0"), colour('o', "#d0703c"), colour('O', "#8a3f24"),
         colour('y', "#e8b84a"), colour('Y', "#a8762a"), colour('b', "#8a5a36"),
         colour('k', "#2a2630"), colour('g', "#7aa850"), colour('G', "#4f7a3a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 34, "ssS");
    cloud(c, 6.0, 30.0, 12.0, 'c');
    cloud(c, 29.0, 33.0, 12.0, 'c');
    cloud(c, 30.0, 6.0, 8.0, 'c');
    // Distant landscape peeking below.
    fill_ellipse(c, 17.0, 38.0, 12.0, 5.0, 'G');
    fill_ellipse(c, 17.0, 38.5, 10.0, 4.0, 'g');
    // Envelope with panels and a highlight.
    fill_ellipse(c, 16.0, 12.0, 14.0, 6.5, 'O');
    fill_ellipse(c, 16.0, 11.5, 13.4, 5.8, 'o');
    for (const double x : {7.0, 12.0, 17.0, 22.0, 26.0}) {
        fill_where(c,
                   both(in_ellipse(16.0, 11.5, 13.4, 5.8),
                        [x](int px, int) { return px == static_cast<int>(x); }),
                   'O');
    }
    // The highlight follows the seams so that it runs across them unbroken.
    fill_rect(c, 8, 8, 20, 8, 'y');
    fill_rect(c, 10, 7, 16, 7, 'y');
    // Tail fins.
    fill_polygon(c, {{28, 12}, {34, 6}, {34, 10}, {30, 12}}, 'Y');
    fill_polygon(c, {{28, 12}, {34, 18}, {34, 14}, {30, 12}}, 'Y');
    // Gondola with windows, hung from the envelope.
    draw_line(c, 11, 17, 12, 21, 'k');
    draw_line(c, 21, 17, 20, 21, 'k');
    fill_rect(c, 10, 21, 22, 24, 'b');
    fill_rect(c, 10, 24, 22, 24, 'Y');
    for (int x = 12; x <= 20; x += 3) {
        fill_rect(c, x, 22, x + 1, 22, 'S');
    }
    // Propeller at the back of the gondola.
    fill_rect(c, 23, 22, 24, 22, 'k');
    fill_ellipse(c, 25.5, 22.5, 0.8, 3.0, 'C');
    c.set(25, 22, 'k');
    return map;
}

// Builds the wall, then the pegboard, then what hangs or stands in front. The pegholes are set
// over the whole board before the tools, which hide the ones behind them.
BigMap workshop() {
    BigMap map(10208, 8,
               {"Workshop", "Atelier", "Taller", "Werkstatt", "Мастерская", "작업실", "工房"},
               {colour('w', "#c8a478"), colour('W', "#a8845a"), colour('b', "#8a5a36"),
                colour('B', "#5a3a24"), colour('g', "#8a96a8"), colour('G', "#5a6478"),
                colour('k', "#2a2630"), colour('y', "#e8b84a"), colour('Y', "#ffe9a0"),
                colour('r', "#c8463a"), colour('o', "#d0703c"), colour('t', "#4f9a8c")});
    Canvas& c = map.canvas;
    // Plank wall with a pegboard.
    fill(c, 'w');
    for (int x = 0; x < 40; x += 5) {
        fill_rect(c, x, 0, x, 26, 'W');
    }
    fill_rect(c, 2, 3, 37, 19, 'b');
    for (int y = 5; y <= 18; y += 3) {
        for (int x = 4; x <= 36; x += 3) {
            c.set(x, y, 'B');
        }
    }
    // Hanging lamp with its glow.
    fill_rect(c, 19, 0, 20, 1, 'k');
    fill_polygon(c, {{16, 4}, {23, 4}, {21, 1.5}, {18, 1.5}}, 'G');
    fill_rect(c, 18, 4, 21, 4, 'Y');
    // Tools on the board: wrench, hammer, saw, screwdriver.
    fill_rect(c, 5, 8, 6, 14, 'g');
    fill_disc(c, 6.0, 6.5, 2.6, 'g');
    // The key 'b' is the pegboard's own colour, so this rectangle cuts the open jaw out of the
    // disc, and the one at rows 15 and 16 cuts the hole in the handle. Recolouring the board means
    // changing both.
    fill_rect(c, 5, 4, 6, 6, 'b');
    fill_disc(c, 6.0, 15.5, 2.0, 'g');
    fill_rect(c, 5, 15, 6, 16, 'b');
    fill_rect(c, 13, 8, 14, 18, 'B');
    fill_rect(c, 11, 6, 17, 8, 'G');
    fill_rect(c, 17, 6, 17, 7, 'g');
    fill_polygon(c, {{20, 7}, {28, 7}, {28, 12}, {20, 9}}, 'g');
    for (int x = 21; x <= 27; x += 2) {
        // Integer division makes the teeth step down with the sloping blade: x = 21 and 23 give
        // row 9, x = 25 and 27 give row 10.
        c.set(x, 10 - (27 - x) / 4, 'G');
    }
    fill_rect(c, 28, 6, 30, 13, 'r');
    fill_rect(c, 33, 6, 34, 10, 'o');
    fill_rect(c, 33, 11, 34, 11, 'k');
    fill_rect(c, 34, 12, 34, 17, 'g');
    // Shelf with cogs.
    fill_rect(c, 2, 20, 37, 21, 'B');
    // Centre plus outer radius comes to 20.0 here, 20.1 for the next cog and 20.2 for the last, so
    // all three rest on the shelf's top row, 20. A cog of another size needs its centre moved to
    // match.
    fill_gear(c, 12.0, 16.0, 2.8, 4.0, 8, 1.1, 'y');
    fill_gear(c, 24.5, 15.5, 3.2, 4.6, 9, 1.3, 'o');
    fill_gear(c, 31.5, 17.0, 2.2, 3.2, 7, 0.9, 'y');
    // Workbench with a vise and a box.
    fill_rect(c, 0, 27, 39, 39, 'B');
    fill_rect(c, 0, 27, 39, 29, 'b');
    fill_rect(c, 0, 27, 39, 27, 'y');
    fill_rect(c, 3, 30, 6, 39, 'k');
    fill_rect(c, 33, 30, 36, 39, 'k');
    // The vise and the box both end at row 26, directly above the bench top at row 27.
    fill_rect(c, 8, 23, 15, 26, 'G');
    fill_rect(c, 10, 21, 13, 23, 'g');
    fill_rect(c, 15, 24, 18, 24, 'g');
    fill_rect(c, 24, 22, 34, 26, 't');
    fill_rect(c, 24, 22, 34, 22, 'k');
    fill_rect(c, 28, 21, 30, 21, 'k');
    fill_rect(c, 12, 32, 27, 36, 'b');
    fill_rect(c, 18, 34, 21, 34, 'y');
    return map;
}

// The stacks go in before the halls, whose wall starts at row 24 and hides the feet of the
// chimneys.
BigMap factory_town() {
    BigMap map(10209, 8,
               {"Factory Town", "Ville d'usines", "Ciudad fabril", "Fabrikstadt", "Заводской город",
                "공장 마을", "工場の町"},
               {colour('n', "#4a3a5a"), colour('p', "#a85a5a"), colour('s', "#e8905a"),
                colour('y', "#ffd86a"), colour('c', "#e8dcc8"), colour('C', "#b8a898"),
                colour('b', "#8a4a32"), colour('B', "#5a3024"), colour('k', "#2a2230"),
                colour('g', "#6a6470"), colour('G', "#48424e"), colour('Y', "#ffb84a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 30, "nnppss");
    fill_disc(c, 30.0, 26.0, 5.0, 'y');
    // Smoke rising from three stacks.
    for (const auto& [x, top] : {std::tuple{8, 8}, std::tuple{15, 5}, std::tuple{33, 11}}) {
        fill_rect(c, x, top, x + 2, 26, 'b');
        for (int y = top + 2; y < 26; y += 4) {
            fill_rect(c, x, y, x + 2, y, 'B');
        }
        fill_rect(c, x - 1, top, x + 3, top, 'B');
        for (int i = 0; i < 4; ++i) {
            const double r = 1.5 + i * 0.6;
            // Puffs move 2.5 right and 2 up each time. The last puff of the stack at x = 33 is
            // centred at x = 42, and that of the stack at x = 15 at y = -3, both outside the
            // picture, so the disc fill has to cope with such centres.
            fill_disc(c, x + 1.5 + i * 2.5 + 0.4, top - 2.0 - i * 2.0 + 0.4, r, 'C');
            fill_disc(c, x + 1.5 + i * 2.5, top - 2.0 - i * 2.0, r, 'c');
        }
    }
    // Saw-tooth roofed halls.
    fill_rect(c, 0, 24, 39, 33, 'g');
    for (int x = 0; x < 40; x += 5) {
        // Adding 0.0 turns x into a double, since a brace list rejects narrowing a non-constant
        // int. The roof slopes up to the right and drops straight down, and the window strip
        // stands in the column just before the drop.
        fill_polygon(c, {{x + 0.0, 24}, {x + 5.0, 19}, {x + 5.0, 24}}, 'G');
        fill_rect(c, x + 4, 20, x + 4, 23, 'y');
    }
    for (int x = 2; x < 38; x += 4) {
        // Every third window is dark: x = 2, 14 and 26 give 0 after the division and remainder,
        // the others glow.
        fill_rect(c, x, 27, x + 1, 29, (x / 4) % 3 == 0 ? 'k' : 'Y');
    }
    fill_rect(c, 0, 31, 39, 31, 'G');
    // A big cog over the gate.
    fill_gear(c, 20.0, 26.0, 3.0, 4.2, 8, 1.2, 'y');
    // Street with brick houses in front.
    fill_rect(c, 0, 34, 39, 39, 'B');
    fill_rect(c, 0, 37, 39, 37, 'k');
    for (int x = 1; x < 40; x += 6) {
        fill_rect(c, x, 38, x + 2, 38, 'C');
    }
    return map;
}

// The river and its ripples are finished before the hull, so the boat covers the water it sits in,
// and the wheel then covers part of the hull.
BigMap paddle_steamer() {
    BigMap map(10210, 8,
               {"Paddle Steamer", "Bateau à aubes", "Barco de vapor", "Raddampfer",
                "Колёсный пароход", "외륜선", "外輪船"},
               {colour('s', "#f0c090"), colour('S', "#f8e0b8"), colour('w', "#3a7a9a"),
                colour('W', "#2a5a78"), colour('c', "#f6ecd6"), colour('C', "#c8c0b0"),
                colour('r', "#b83c34"), colour('k', "#2a2630"), colour('y', "#e8b84a"),
                colour('b', "#8a5a36"), colour('g', "#6a8a4a"), colour('G', "#4a6a3a")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 24, "sSS");
    // Far river bank with trees.
    fill_rect(c, 0, 22, 39, 25, 'G');
    for (int x = 1; x < 40; x += 4) {
        fill_disc(c, x + 0.5, 21.0, 2.0 + (x % 3) * 0.5, x % 2 == 0 ? 'g' : 'G');
    }
    // River.
    fill_rect(c, 0, 25, 39, 39, 'w');
    for (int y = 27; y < 40; y += 3) {
        // The start column alternates between 3 and 0: row 27 gives 189 % 6 = 3 and row 30 gives
        // 210 % 6 = 0. This staggers the ripples like bricks.
        for (int x = (y * 7) % 6; x < 40; x += 6) {
            fill_rect(c, x, y, x + 2, y, 'W');
        }
    }
    // Hull, decks and railings.
    fill_polygon(c, {{3, 27}, {37, 27}, {34, 32}, {6, 32}}, 'c');
    fill_rect(c, 4, 30, 35, 31, 'r');
    fill_rect(c, 7, 22, 33, 26, 'c');
    fill_rect(c, 7, 26, 33, 26, 'C');
    for (int x = 9; x <= 31; x += 3) {
        fill_rect(c, x, 23, x + 1, 24, 'k');
    }
    fill_rect(c, 10, 18, 30, 21, 'c');
    fill_rect(c, 10, 21, 30, 21, 'C');
    for (int x = 12; x <= 28; x += 4) {
        fill_rect(c, x, 19, x + 1, 20, 'y');
    }
    fill_rect(c, 18, 15, 24, 17, 'c');
    fill_rect(c, 19, 16, 23, 16, 'k');
    // Twin stacks and their smoke.
    for (const int x : {13, 27}) {
        fill_rect(c, x, 8, x + 1, 17, 'k');
        fill_rect(c, x - 1, 8, x + 2, 8, 'y');
        // Both shade discs are painted before both light ones, so the shade of the second puff
        // can't darken the first. This differs from steam, which finishes one puff before the
        // next.
        fill_disc(c, x + 2.5, 6.0, 2.0, 'C');
        fill_disc(c, x + 5.5, 3.5, 2.6, 'C');
        fill_disc(c, x + 2.0, 5.5, 1.8, 'c');
        fill_disc(c, x + 5.0, 3.0, 2.3, 'c');
    }
    // Paddle wheel at the stern.
    fill_disc(c, 33.0, 28.0, 5.0, 'r');
    fill_disc(c, 33.0, 28.0, 4.0, 'b');
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4.0;
        // Eight spokes at 45-degree steps, as long as the inner disc's radius of 4, so they stop
        // at the red rim. The hub disc afterwards hides their crossing.
        draw_stroke(c, {33.0, 28.0}, {33.0 + std::cos(a) * 4.0, 28.0 + std::sin(a) * 4.0}, 0.9,
                    'y');
    }
    fill_disc(c, 33.0, 28.0, 1.0, 'k');
    // Wake.
    for (const auto& [x, y] : {std::pair{36, 33}, std::pair{38, 31}, std::pair{2, 33}}) {
        fill_rect(c, x - 1, y, x + 1, y, 'c');
    }
    return map;
}

// The sky gradient covers the full height, so the hill and building can be reshaped without
// leaving unpainted cells behind them.
BigMap observatory() {
    BigMap map(10211, 9,
               {"Observatory", "Observatoire", "Observatorio", "Sternwarte", "Обсерватория",
                "천문대", "天文台"},
               {colour('n', "#141a3a"), colour('v', "#2a2f5e"), colour('c', "#f6ecd6"),
                colour('y', "#e8b84a"), colour('Y', "#a8762a"), colour('o', "#d0703c"),
                colour('g', "#8a96a8"), colour('G', "#5a6478"), colour('k', "#2a2630"),
                colour('h', "#3a4a3a"), colour('H', "#2a3630"), colour('l', "#ffe9a0")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 44, "nnnvv");
    Rng rng(10211);
    scatter(c, rng, 46, "nv", 'c');
    twinkle(c, 30, 5, 'l');
    twinkle(c, 38, 18, 'l');
    // A ringed planet and a shooting star.
    fill_disc(c, 8.0, 9.0, 4.0, 'o');
    fill_disc(c, 7.0, 8.0, 1.5, 'y');
    draw_stroke(c, {2.0, 11.5}, {14.0, 6.5}, 1.0, 'y');
    draw_stroke(c, {30.0, 25.0}, {40.0, 21.0}, 0.9, 'v');
    fill_disc(c, 40.5, 21.0, 1.2, 'l');
    // Hill.
    fill_ellipse(c, 22.0, 50.0, 30.0, 14.0, 'h');
    fill_rect(c, 0, 41, 44, 44, 'H');
    // Building with a dome that has a slot open to the sky.
    fill_rect(c, 13, 28, 31, 41, 'c');
    fill_rect(c, 28, 28, 31, 41, 'g');
    fill_rect(c, 20, 34, 24, 41, 'Y');
    fill_disc(c, 22.0, 34.5, 2.5, 'Y');
    for (const int x : {15, 26}) {
        fill_rect(c, x, 31, x + 1, 33, 'l');
    }
    fill_rect(c, 11, 27, 33, 28, 'G');
    // The row test cuts the disc to its upper part, so the slab painted at rows 27 and 28 stays
    // visible beneath it. The next call repeats the same disc for the shaded side; the two have to
    // keep the same centre and radius.
    fill_where(c, both(in_disc(22.0, 27.5, 10.0), [](int, int y) { return y < 27; }), 'g');
    fill_where(c, both(in_disc(22.0, 27.5, 10.0), [](int x, int y) { return y < 27 && x > 26; }),
               'G');
    fill_polygon(c, {{20, 18}, {24, 18}, {24, 27}, {20, 27}}, 'k');
    // Telescope poking out.
    draw_stroke(c, {22.0, 23.0}, {31.0, 13.0}, 3.0, 'y');
    draw_stroke(c, {29.5, 14.5}, {32.0, 12.0}, 3.6, 'Y');
    draw_stroke(c, {22.0, 23.0}, {25.0, 19.7}, 3.0, 'Y');
    // Path up the hill.
    fill_polygon(c, {{20, 41}, {24, 41}, {27, 45}, {17, 45}}, 'Y');
    return map;
}

// Goes from the far towers through the clock tower to the pipes, gears and street, each layer
// covering the lower part of the one behind.
BigMap steam_city() {
    BigMap map(10212, 9,
               {"Steam City", "Cité de vapeur", "Ciudad de vapor", "Dampfstadt", "Паровой город",
                "증기 도시", "蒸気の都"},
               {colour('s', "#e8b070"), colour('S', "#f4d8a0"), colour('c', "#f6ecd6"),
                colour('C', "#c8bca8"), colour('b', "#8a5a36"), colour('B', "#5a3a24"),
                colour('o', "#c8683a"), colour('y', "#e8b84a"), colour('t', "#4f8a80"),
                colour('T', "#2f5a56"), colour('k', "#2a2230"), colour('l', "#ffe9a0")});
    Canvas& c = map.canvas;
    vertical_gradient(c, 0, 44, "sSSS");
    // Airship high over the city.
    fill_ellipse(c, 13.0, 6.0, 8.0, 3.2, 'o');
    fill_rect(c, 6, 5, 20, 5, 'y');
    fill_polygon(c, {{20, 6}, {24, 3}, {24, 9}}, 'b');
    fill_rect(c, 10, 10, 15, 11, 'B');
    draw_line(c, 11, 9, 10, 10, 'k');
    draw_line(c, 14, 9, 15, 10, 'k');
    cloud(c, 35.0, 9.0, 9.0, 'c');
    // Far towers.
    for (const auto& [x0, x1, top] : {std::tuple{0, 5, 20}, std::tuple{9, 13, 16},
                                      std::tuple{30, 35, 14}, std::tuple{39, 44, 19}}) {
        fill_rect(c, x0, top, x1, 44, 'T');
        for (int y = top + 2; y < 44; y += 3) {
            // Starting one column in and stopping before x1 keeps the outer columns dark. The
            // tower from 0 to 5 gets lights at x = 1 and 3, beginning two rows below its top.
            for (int x = x0 + 1; x < x1; x += 2) {
                c.set(x, y, 'l');
            }
        }
    }
    // The great clock tower in the middle.
    fill_rect(c, 17, 14, 27, 44, 'b');
    fill_rect(c, 25, 14, 27, 44, 'B');
    fill_polygon(c, {{16, 14.5}, {22, 5}, {28, 14.5}}, 'B');
    fill_rect(c, 22, 2, 22, 5, 'k');
    clock_face(c, 22.0, 20.0, 4.0, 2.0, 45.0, 'c', 'y', 'k', 'k');
    for (int y = 27; y < 44; y += 4) {
        fill_rect(c, 19, y, 20, y + 1, 'l');
        fill_rect(c, 23, y, 24, y + 1, 'l');
    }
    // Pipes and gears between the buildings.
    fill_rect(c, 0, 28, 44, 29, 'C');
    fill_rect(c, 0, 28, 44, 28, 'c');
    for (const int x : {7, 15, 29, 37}) {
        fill_rect(c, x, 28, x, 29, 'k');
    }
    fill_rect(c, 6, 22, 7, 28, 'C');
    fill_rect(c, 37, 24, 38, 28, 'C');
    fill_gear(c, 8.0, 35.0, 4.0, 5.5, 9, 1.4, 'y');
    fill_gear(c, 36.0, 36.0, 3.6, 5.0, 8, 1.3, 'o');
    fill_gear(c, 42.0, 30.0, 2.0, 3.0, 6, 0.8, 'y');
    // Steam vents.
    steam(c, 5.5, 19.0, 3, 'c', 'C');
    // The third puff is centred at x = 41.4 with radius 3.0, and its shade ends at 44.8, just
    // inside the 45-cell width. A fourth would be cut off at the edge.
    steam(c, 37.0, 21.0, 3, 'c', 'C');
    // Cobbled street.
    fill_rect(c, 0, 42, 44, 44, 'B');
    for (int x = 0; x < 45; x += 3) {
        c.set(x, 43, 'b');
    }
    return map;
}

}  // namespace

std::vector<BigMap> draw_gear_maps() {
    std::vector<BigMap> maps;
    // The names decay to function pointers, and auto can deduce the list's type because they all
    // take nothing and return a BigMap; a new scene needs the same signature. The result keeps
    // this order, which is also ascending by id, from 10201 to 10212, with sizes that don't
    // decrease.
    for (auto scene : {great_cog, pocket_watch, windmill, tin_robot, clock_tower, steam_train,
                       airship, workshop, factory_town, paddle_steamer, observatory, steam_city}) {
        maps.push_back(scene());
    }
    return maps;
}

}  // namespace bigmap
