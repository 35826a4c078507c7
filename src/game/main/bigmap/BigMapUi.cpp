/*
 * Builds the big-map screens in code: the board with its two zone grids, the panel that plays
 * story events, and the replay popup with its strip and preview. BuildBigMapUi creates and links
 * them on the canvas, but leaves what depends on the map catalog and atlas to the lateBuild
 * callback, which BigMapScreens::start runs. That callback fills the sprite registry before the
 * events, because they take their glow material from it. The plates and icons come from one set
 * kept per world. BigMapScreens also passes requests to show or hide the stage list to callbacks
 * set from outside.
 */
#include "game/main/bigmap/BigMapUi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/BigMapArt.h"
#include "engine/Particles.h"
#include "engine/Tweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/PictureKey.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/main/bigmap/BigMapClearEvent.h"
#include "game/main/bigmap/BigMapClearEventPanel.h"
#include "game/main/bigmap/BigMapPieces.h"
#include "game/main/bigmap/BigMapStageBtn.h"
#include "game/main/bigmap/BigMapStageSetting.h"
#include "game/main/bigmap/ReplayBtn.h"
#include "game/main/bigmap/ReplayDragObj.h"
#include "game/main/bigmap/ReplayPopup.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

// --- layout (UI units on the 1080 x 1920 canvas, origin at its centre) -----------------------

constexpr float kMapSide = 880;         // the big map on the board and in the event
// On the 1080-unit canvas this width leaves 40 units free at either side.
constexpr Vec2 kBoardCard{1000, 1360};  // the board's card
constexpr float kBoardMapY = 40;        // the map's centre on the board
constexpr Vec2 kEventPicture{0, 170};   // the picture's centre in an event
constexpr Vec2 kEventStory{0, -560};    // the story text's centre in an event
constexpr Vec2 kEventStorySize{940, 420};
constexpr Vec2 kReplayCard{1000, 1560};
constexpr float kReplayStripY = -600;  // the strip of twelve buttons
// Four steps of 210 make 840, so a little more than four buttons are in view at a time.
constexpr float kReplayStripWidth = 900;
constexpr float kReplayBtnSide = 180;
// The step is 30 units more than the button's side, which is the gap between neighbours.
constexpr float kReplayBtnStep = 210;

const Color kInk = Color::rgb8(0x4a, 0x35, 0x6e);
const Color kAccent = Color::rgb8(0x8e, 0x5c, 0xd6);

// --- sprites, painted once a world, on a painting thread as soon as the board is built ----------

struct Sprites {
    eng::SpritePtr plate, platePressed, disabled, card, replayCard, mystery, badge, frame, close,
        play, pause, replay, pointer, sparkle, roundButton;
};

// A square picture of `px` pixels.
eng::SpritePtr Square(eng::World& world, const std::string& name, int px,
                      std::function<art::Image()> paint) {
    // The size is part of the key, so one name painted at two sizes gives two pictures. The maker
    // captures by reference and moves paint out, so it relies on being run before this function
    // returns.
    return world.resources().painted(PictureKey("big map", name, px), [&] {
        return LaterArtSprite(px, px, 1, name, std::move(paint));
    });
}

// A card of `size` UI units; the sprite is kCardMargin larger on each side.
constexpr int kCardMargin = 40;

// The kBoardCard size of 1000 x 1360 gives a picture of 1080 x 1440. Whoever places a card must
// add the same 80 units to its size, or the margin eats into the card.
eng::SpritePtr Card(eng::World& world, const std::string& name, Vec2 size) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    return world.resources().painted(PictureKey("big map", name, w, h, kCardMargin), [&] {
        // The painter may run after this function has returned, so it takes its own copies of the
        // width and height.
        return LaterArtSprite(w + 2 * kCardMargin, h + 2 * kCardMargin, 1, name, [w, h] {
            return art::BigMapCard(w, h, kCardMargin, art::Hex(0xfdfaff), art::Hex(0xe4d6f5));
        });
    });
}

art::Image RoundButtonPicture() {
    art::Image img(120, 120);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Half a pixel is added to measure from the pixel's middle to the centre at 60.
            const float dx = x + 0.5f - 60, dy = y + 0.5f - 60;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance also softens the rim: up to 57 pixels from the centre the colour is
            // full, at 57.5 it is half, and from 58 on nothing is painted.
            img.Blend(x, y, art::Hex(0x8e5cd6), std::clamp(58 - d, 0.f, 1.f));
        }
    }
    return img;
}

// The set is kept whole beside its pictures, so that every button of the board finds it at once.
const Sprites& BigMapSprites(eng::World& world) {
    // The first call in a world builds the set and later calls get the same one back. The returned
    // reference depends on the world's resources holding on to it.
    return *world.resources().kept().get<Sprites>("big map sprites", [&] {
        auto k = std::make_shared<Sprites>();
        // These names are part of the picture keys, so two pictures of the same size must not
        // share one.
        k->plate = Square(world, "zonePlate", 180, [] { return art::BigMapZonePlate(180, false); });
        k->platePressed =
            Square(world, "zonePlatePressed", 180, [] { return art::BigMapZonePlate(180, true); });
        k->disabled =
            Square(world, "zoneDisabled", 180, [] { return art::BigMapDisabledPlate(180); });
        k->card = Card(world, "bigMapCard", kBoardCard);
        k->replayCard = Card(world, "replayCard", kReplayCard);
        k->mystery =
            Square(world, "bigMapMystery", 256, [] { return art::BigMapMysteryPicture(256); });
        k->badge =
            Square(world, "bigMapComplete", 160, [] { return art::BigMapCompleteBadge(160); });
        k->frame = Square(world, "replayFrame", 220, [] { return art::BigMapSelectFrame(220); });
        k->close = Square(world, "closeIcon", 96, [] { return art::BigMapCloseIcon(96); });
        k->play = Square(world, "playIcon", 96, [] { return art::BigMapPlayIcon(96); });
        k->pause = Square(world, "pauseIcon", 96, [] { return art::BigMapPauseIcon(96); });
        k->replay = Square(world, "replayIcon", 96, [] { return art::BigMapReplayIcon(96); });
        k->pointer = Square(world, "pointerIcon", 128, [] { return art::BigMapPointerIcon(128); });
        k->sparkle = Square(world, "sparkle", 48, [] { return art::BigMapSparkle(48); });
        k->roundButton = Square(world, "roundButton", 120, RoundButtonPicture);
        return k;
    });
}

// The sprite registry's big-map parts: clear pictures of every map, size plates, the glow.
void FillSprites(eng::World& world, SpriteData& sprites) {
    DataBase* db = DataBase::GetInstance();
    // One empty slot stands for the five size plates: they are loaded together, and a second call
    // leaves them alone.
    if (sprites.size5x5ButtonImg == nullptr) {
        sprites.size5x5ButtonImg = LoadArtSprite(world, "ui/size5x5ButtonImg");
        sprites.size6x6ButtonImg = LoadArtSprite(world, "ui/size6x6ButtonImg");
        sprites.size7x7ButtonImg = LoadArtSprite(world, "ui/size7x7ButtonImg");
        sprites.size8x8ButtonImg = LoadArtSprite(world, "ui/size8x8ButtonImg");
        sprites.size9x9ButtonImg = LoadArtSprite(world, "ui/size9x9ButtonImg");
    }
    if (!sprites.bigMapAnimationMat) {
        sprites.bigMapAnimationMat = std::make_shared<eng::Material>(eng::Material::Effect::Glow);
    }
    // Without the atlas the plates and glow above are still set, but the clear pictures stay as
    // they were.
    if (db == nullptr || !db->bigMapAtlas) {
        return;
    }
    for (int c = 0; c < DataBase::maxChapter; ++c) {
        auto& set = sprites.chapterBigMapClearButtonImg[c];
        // The list is rebuilt from scratch, so calling this again replaces the sprites instead of
        // adding duplicates.
        set.clear();
        for (const std::string& key : db->mapKeySet[c].bigMapKeySet) {
            const MapData* map = db->mapData.find(key);
            if (map == nullptr) {
                // A map missing from the catalog leaves an empty sprite, which keeps list
                // positions in step with the chapter's bigMapKeySet.
                set.push_back(nullptr);
                continue;
            }
            auto sprite = std::make_shared<eng::Sprite>();
            sprite->texture = db->bigMapAtlas;
            // yPos counts down from the atlas top, while the rectangle starts at its lower edge.
            // In an atlas 2048 high, a map at yPos 100 with height 50 starts at 2048 - 100 - 50 =
            // 1898.
            sprite->rect = {static_cast<float>(map->xPos),
                            static_cast<float>(db->bigMapAtlas->height() - map->yPos - map->height),
                            static_cast<float>(map->width), static_cast<float>(map->height)};
            sprite->name = key;
            set.push_back(std::move(sprite));
        }
    }
}

// A cut of the big-map atlas: zones col..col+cols, row..row+rows (row 0 at the top).
eng::SpritePtr AtlasCut(const MapData& map, const eng::TexturePtr& atlas, int col, int row,
                        int cols, int rows) {
    if (!atlas) {
        return nullptr;
    }
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = atlas;
    // The lower edge lies below the last row of the cut. With zones of 10 pixels, the piece at
    // column 3, row 3, two by two, starts 30 right of xPos and ends 50 below the map's top.
    sprite->rect = {static_cast<float>(map.xPos + map.size * col),
                    static_cast<float>(atlas->height() - map.yPos - map.size * (row + rows)),
                    static_cast<float>(map.size * cols), static_cast<float>(map.size * rows)};
    return sprite;
}

Object& ImageObj(Object& parent, const std::string& name, Vec2 pos, Vec2 size,
                 eng::SpritePtr sprite, Color color = Color::white()) {
    return ui::Picture(parent, name, pos, size, std::move(sprite), color);
}

// The round background takes the touches and holds the button, with the icon as a child at 0.62 of
// its side: 68.2 units on a button of 110. The child's name "Icon" matters, as BuildReplayPopup
// looks it up to swap play and pause.
Object& IconButton(Object& parent, const std::string& name, Vec2 pos, float side,
                   eng::SpritePtr icon, std::function<void()> onClick) {
    Object& b =
        ImageObj(parent, name, pos, {side, side}, BigMapSprites(parent.world()).roundButton);
    b.get_component<eng::Image>()->raycast_target = true;
    b.add_component<eng::Button>().on_click.push_back(std::move(onClick));
    ImageObj(b, "Icon", {0, 0}, {side * 0.62f, side * 0.62f}, std::move(icon));
    return b;
}

Object& Text(Object& parent, const std::string& name, const std::string& text, Vec2 pos,
             float fontSize, Color color, Vec2 size = {0, 0}) {
    return ui::Label(parent, name, text, pos, fontSize, color, size);
}

// Sets up a burst without starting it; the board's one is fired by ClearButtonSetting. Particles
// leave in all directions, fall under the negative gravity, and fade from yellow to transparent
// white.
Object& Burst(Object& parent, const char* name, std::uint32_t seed, int count) {
    Object& o = parent.add_child(name);
    o.set_size({40, 40});
    auto& burst = o.add_component<eng::ParticleBurst>();
    burst.sprite = BigMapSprites(parent.world()).sparkle;
    burst.count = count;
    burst.spread_degrees = 360;
    burst.speed_min = 300;
    burst.speed_max = 1000;
    burst.life_min = 0.7f;
    burst.life_max = 1.4f;
    burst.size_min = 18;
    burst.size_max = 40;
    burst.gravity = -500;
    burst.start_color = Color::rgb8(0xff, 0xe6, 0x8a);
    burst.end_color = {1, 1, 1, 0};
    burst.seed = seed;
    return o;
}

// A full-canvas layer that lets touches through unless it has an image.
Object& Layer(Object& parent, const std::string& name) {
    Object& o = parent.add_child(name);
    o.stretch();
    return o;
}

// --- the board ---------------------------------------------------------------------------

Object& ZoneButton(Object& parent, BigMapStageSetting& board, int zone, Vec2 pos, float side) {
    // The zone number counts from 1 and goes unchanged to OnClick. The plate is a first look,
    // replaced when the board is laid out for a map.
    Object& b = parent.add_child("Zone" + std::to_string(zone));
    b.set_anchored_position(pos);
    b.set_size({side, side});
    b.add_component<eng::Image>().sprite = BigMapSprites(parent.world()).plate;
    // The handler holds a checked reference, so a tap after the board is gone does nothing.
    eng::Ref<BigMapStageSetting> self(&board);
    b.add_component<eng::Button>().on_click.push_back([self, zone] {
        if (self) {
            self->OnClick(zone);
        }
    });
    return b;
}

// With no sprite the line is a plain coloured bar. LineSizeSet later replaces its thickness with
// one fitted to the screen and makes it opaque black again.
Object& Line(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = ImageObj(parent, name, pos, size, nullptr, Color{0, 0, 0, 1});
    return o;
}

// The grid of `n` x `n` zone buttons for the given zone numbers, with its lines.
void ZoneGrid(Object& layout, BigMapStageSetting& board, int n, const std::vector<int>& zones) {
    // The map keeps its 880 units whatever the grid, so a zone is 176 wide at 5 x 5 and 440 at 2 x
    // 2.
    const float side = kMapSide / n;
    for (int i = 0; i < n * n; ++i) {
        const int r = i / n, c = i % n;
        // Row 0 is at the top, so y falls as rows rise. At 5 x 5, i = 0 is centred at (-352, 352)
        // and i = 7, column 2 of row 1, at (0, 176).
        const Vec2 pos{-kMapSide / 2 + side * (c + 0.5f), kMapSide / 2 - side * (r + 0.5f)};
        // The place in bigMapBtnSet is the entry number that EntryOfZone computes, so the buttons
        // must be added row by row.
        board.bigMapBtnSet.emplace_back(&ZoneButton(layout, board, zones[i], pos, side));
    }
    // Only inner borders get lines, n - 1 each way. At 5 x 5, k = 1 puts the upright line at x =
    // -264 and the level one at y = 264, under the top row.
    for (int k = 1; k < n; ++k) {
        const float at = -kMapSide / 2 + side * k;
        board.heightLineSet.emplace_back(
            &Line(layout, "VLine" + std::to_string(k), {at, 0}, {2, kMapSide}));
        board.widthLineSet.emplace_back(
            &Line(layout, "HLine" + std::to_string(k), {0, -at}, {kMapSide, 2}));
    }
}

BigMapStageSetting& BuildBoard(Object& canvas, BigMapScreens& screens,
                               std::function<void()> goGameScene) {
    const Sprites& s = BigMapSprites(canvas.world());
    Object& panel = Layer(canvas, "BigMapPanel");
    // The panel is off before the board component is added, since the board's on_enable works from
    // references that are filled in further down. BigMapStageBtn switches it on.
    panel.set_active(false);
    auto& dim = panel.add_component<eng::Image>();
    dim.color = Color{0.08f, 0.05f, 0.15f, 0.72f};
    dim.fills_screen = true;

    Object& boardObj = panel.add_child("BigMapBoard");
    boardObj.set_size(kBoardCard);
    // The extra 80 units are the sprite's margin of kCardMargin on both sides, so the visible card
    // keeps the size of kBoardCard.
    ImageObj(boardObj, "Card", {0, 0}, kBoardCard + Vec2{80, 80}, s.card);
    auto& board = boardObj.add_component<BigMapStageSetting>();
    board.myParentObj = &panel;
    board.nonClearBtnImg = s.plate;
    board.nonClearBtnTouchImg = s.platePressed;
    board.disableBtnImg = s.disabled;

    board.mapName =
        Text(boardObj, "MapName", "?", {0, 570}, 64, kInk, {760, 100}).get_component<eng::Text>();
    board.mapName->bold = true;

    Object& map = boardObj.add_child("Map");
    map.set_anchored_position({0, kBoardMapY});
    map.set_size({kMapSide, kMapSide});
    // Being 16 units larger than the map, the backing shows as a border 8 units wide.
    ImageObj(map, "Backing", {0, 0}, {kMapSide + 16, kMapSide + 16}, nullptr, kInk);
    Object& grid5 = map.add_child("Bigmap5x5Obj");
    grid5.set_size({kMapSide, kMapSide});
    std::vector<int> zones(25);
    for (int i = 0; i < 25; ++i) {
        zones[i] = i + 1;
    }
    // The large grid must be built first: it fills entries 0 to 24, and the small one then lands
    // on 25 to 28, where EntryOfZone expects the tutorial zones.
    ZoneGrid(grid5, board, 5, zones);
    Object& grid2 = map.add_child("Bigmap2x2Obj");
    grid2.set_size({kMapSide, kMapSide});
    // Same zones and order as kTutorialZones, counted from 1 instead of 0. A change to one list
    // needs the same change in the other.
    ZoneGrid(grid2, board, 2, {1, 2, 6, 7});
    board.Bigmap5x5Obj = &grid5;
    board.Bigmap2x2Obj = &grid2;

    // Points down at zone 1, bobbing.
    const Vec2 pointAt{-kMapSide / 4, kMapSide / 4 + 150};
    // Zone 1 of the small grid is centred at (-220, 220), so the pointer rests 150 units above it,
    // at y = 370.
    Object& pointer = ImageObj(map, "TutorialClick", pointAt, {150, 150}, s.pointer);
    // The pointer swings between y = 370 and y = 330 without end. OpenBigMapPanel decides whether
    // it is shown.
    eng::tween_anchor_pos_y(pointer, pointAt.y - 40, 0.5f)
        .set_ease(eng::Ease::InOutSine)
        .set_loops(-1, eng::LoopType::Yoyo);
    pointer.set_active(false);
    board.tutorialClickObj = &pointer;

    Object& counter = boardObj.add_child("Counter");
    counter.set_anchored_position({0, -520});
    counter.set_size({600, 90});
    board.curStageClearNumText =
        Text(counter, "Cleared", "0", {-100, 0}, 60, kAccent, {140, 90}).get_component<eng::Text>();
    // The cleared count is set to the right and the total to the left, so longer numbers grow away
    // from the slash between them.
    board.curStageClearNumText->align = eng::Text::Align::Right;
    Text(counter, "Slash", "/", {0, 0}, 60, kInk, {40, 90});
    board.maxStageNumText =
        Text(counter, "Max", "0", {100, 0}, 60, kInk, {140, 90}).get_component<eng::Text>();
    board.maxStageNumText->align = eng::Text::Align::Left;
    Object& badge = ImageObj(boardObj, "CompleteImg", {-300, -520}, {130, 130}, s.badge);
    badge.set_active(false);
    board.completeImg = &badge;

    // The handler refers to the board directly; the button is a child of the board's own object.
    Object& close = IconButton(boardObj, "CloseButton", {430, 610}, 110, s.close, [&board] {
        if (SoundManager* sound = SoundManager::GetInstance()) {
            sound->btnClick();
        }
        board.CloseBigMapPanel();
    });
    screens.closeBtn = &close;

    // The burst over a freshly cleared zone flies over the map, under the board's title,
    // counter and buttons.
    Object& burst = Burst(boardObj, "ClearStageParticle", 7, 30);
    // The burst was added after the close button and would be drawn over it. The title was added
    // before the map, so it has to be lifted above the burst separately.
    burst.set_sibling_index(map.sibling_index() + 1);
    board.mapName->object().set_sibling_index(burst.sibling_index() + 1);
    board.clearStageParticleObj = &burst;

    // The key and zone are dropped because BigMapStageSetting::OnClick has already put them in
    // DataBase's stageChoice.
    board.goGameScene = [go = std::move(goGameScene)](const std::string&, int) { go(); };
    return board;
}

// --- events ------------------------------------------------------------------------------

void FillStory(BigMapClearEvent& event, const std::string& key) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    const TextTable& texts = db->Texts();
    // Map "10001" reads the row "story.10001". The seven languages are copied together, so the
    // event has them at hand whichever one is shown.
    const std::string row = "story." + key;
    event.chapterDisc_En = std::string(texts.Get(row, SystemLanguage::English));
    event.chapterDisc_Fr = std::string(texts.Get(row, SystemLanguage::French));
    event.chapterDisc_Es = std::string(texts.Get(row, SystemLanguage::Spanish));
    event.chapterDisc_De = std::string(texts.Get(row, SystemLanguage::German));
    event.chapterDisc_Ru = std::string(texts.Get(row, SystemLanguage::Russian));
    event.chapterDisc_Kr = std::string(texts.Get(row, SystemLanguage::Korean));
    event.chapterDisc_Ja = std::string(texts.Get(row, SystemLanguage::Japanese));
}

void BuildEvent(Object& parent, BigMapClearEventPanel& panel, const std::string& key,
                const MapData& map, const eng::TexturePtr& atlas, const eng::MaterialPtr& glow,
                std::uint32_t seed) {
    Object& o = Layer(parent, "Event" + key);
    // The event is off before its component is added, and it stays off until the panel plays it.
    o.set_active(false);
    auto& event = o.add_component<BigMapClearEvent>();
    event.mapKey = key;
    event.myCanvasGroup = &o.add_component<eng::CanvasGroup>();
    // The event lies over other controls, so its group lets touches through to them.
    event.myCanvasGroup->blocks_raycasts = false;
    event.bigMapAnimationMat = glow;
    const float zone = kMapSide / 5;
    // The pieces go into myImgSet in table order, which is their flight order, so reordering the
    // table changes the animation.
    for (const BigMapPiece& p : kBigMapPieces) {
        // Half the piece's width and height are added to reach its centre. The top left piece
        // covers two zones of 176 each way, so its centre is at x = -440 + 176 = -264 and y = 170
        // + 440 - 176 = 434.
        const Vec2 centre{kEventPicture.x - kMapSide / 2 + zone * (p.col + p.cols / 2.f),
                          kEventPicture.y + kMapSide / 2 - zone * (p.row + p.rows / 2.f)};
        Object& piece = ImageObj(o, "Piece", centre, {zone * p.cols, zone * p.rows},
                                 AtlasCut(map, atlas, p.col, p.row, p.cols, p.rows));
        event.myImgSet.push_back({&piece, piece.get_component<eng::Image>(), centre,
                                  static_cast<BigMapClearEvent::ANIMATIONSTARTPOS>(p.side)});
    }
    // The whole picture covers the same square as the nine pieces and comes after them, so it can
    // take their place. At scale 0 it cannot be seen until the event enlarges it.
    Object& picture = ImageObj(o, "ClearImg", kEventPicture, {kMapSide, kMapSide},
                               AtlasCut(map, atlas, 0, 0, 5, 5));
    picture.set_local_scale(0);
    event.myClearImg = picture.get_component<eng::Image>();
    event.getNewItemParticleObj = &Burst(o, "GetNewItemParticle", seed, 48);

    Object& story = o.add_child("ChapterDisc");
    story.set_anchored_position(kEventStory);
    story.set_size(kEventStorySize);
    event.chapterDiscGroup = &story.add_component<eng::CanvasGroup>();
    // The story starts invisible through its group, so the text can be filled in before it is
    // faded in.
    event.chapterDiscGroup->alpha = 0;
    auto& text =
        *Text(story, "Text", "", {0, 0}, 44, Color::rgb8(0xf6, 0xf0, 0xff), kEventStorySize)
             .get_component<eng::Text>();
    text.align = eng::Text::Align::Top;
    text.line_spacing = 1.15f;
    event.chapterDiscText = &text;
    FillStory(event, key);
    panel.bigMapClearEventSet.emplace_back(&event);
}

BigMapClearEventPanel& BuildEventPanel(eng::World& world, Object& parent, const std::string& name,
                                       bool withNotCompleted) {
    Object& o = Layer(parent, name);
    // The panel is off while its references are set, and it is left that way for the caller.
    o.set_active(false);
    auto& backdrop = o.add_component<eng::Image>();
    // The backdrop starts transparent and lets touches through. The panel gets it as myImg.
    backdrop.color = Color{0, 0, 0, 0};
    backdrop.raycast_target = false;
    backdrop.fills_screen = true;
    auto& panel = o.add_component<BigMapClearEventPanel>();
    panel.myImg = &backdrop;
    panel.myRect = &o;
    // The replay panel has a mystery picture to show for a map not yet completed. The event panel
    // leaves notCompletedObj empty.
    if (withNotCompleted) {
        Object& nc = ImageObj(o, "NotCompleted", kEventPicture, {kMapSide, kMapSide},
                              BigMapSprites(world).mystery);
        nc.set_active(false);
        panel.notCompletedObj = &nc;
    }
    return panel;
}

// One event per big map of every chapter.
void BuildEvents(BigMapClearEventPanel& panel) {
    DataBase* db = DataBase::GetInstance();
    SpriteData* sprites = SpriteData::GetInstance();
    // A panel that already has events is left alone, so a second call adds no duplicates. If the
    // database is not there yet, the panel stays empty and a later call can still fill it.
    if (db == nullptr || !panel.bigMapClearEventSet.empty()) {
        return;
    }
    // The seed rises by one per event, so bursts within a panel differ from one another.
    std::uint32_t seed = 11;
    for (int c = 0; c < DataBase::maxChapter; ++c) {
        for (const std::string& key : db->mapKeySet[c].bigMapKeySet) {
            // A key without map data is skipped and leaves no gap, so positions in the event set
            // can differ from those in the catalog. Find an event by its mapKey, not by its index.
            if (const MapData* map = db->mapData.find(key)) {
                BuildEvent(panel.object(), panel, key, *map, db->bigMapAtlas,
                           sprites != nullptr ? sprites->bigMapAnimationMat : nullptr, seed++);
            }
        }
    }
}

// --- the replay popup --------------------------------------------------------------------

ReplayPopup& BuildReplayPopup(eng::World& world, Object& canvas, BigMapScreens& screens) {
    const Sprites& s = BigMapSprites(world);
    Object& o = Layer(canvas, "ReplayPopup");
    // The popup is off before its component is added, and ShowReplay is what switches it on.
    o.set_active(false);
    auto& dim = o.add_component<eng::Image>();
    dim.color = Color{0.08f, 0.05f, 0.15f, 0.78f};
    dim.fills_screen = true;
    auto& popup = o.add_component<ReplayPopup>();
    ImageObj(o, "Card", {0, 0}, kReplayCard + Vec2{80, 80}, s.replayCard);
    auto& title = *Text(o, "Title", Tr("bigmap.replayTitle"), {0, 680}, 60, kInk, {760, 100})
                       .get_component<eng::Text>();
    title.bold = true;
    popup.curSelectedNumText =
        Text(o, "Number", "1/12", {0, 590}, 44, kAccent, {300, 70}).get_component<eng::Text>();
    // The popup is captured by reference, which holds because the button is a child of the popup's
    // object.
    Object& close = IconButton(o, "CloseButton", {430, 700}, 110, s.close, [&popup] {
        if (SoundManager* sound = SoundManager::GetInstance()) {
            sound->btnClick();
        }
        popup.ClosePopup();
    });
    screens.replayCloseBtn = &close;

    // The preview's frame, under the event panel in its small form.
    const float previewSide = kMapSide * BigMapClearEventPanel::kPreviewScale;
    // The panel shrinks about its own centre, so the picture's offset shrinks with it: the preview
    // is centred at y = 100 + 170 x 0.42 = 171.4, with a side of 880 x 0.42 = 369.6.
    const Vec2 previewCentre{0, BigMapClearEventPanel::kPreviewY +
                                    kEventPicture.y * BigMapClearEventPanel::kPreviewScale};
    // The frame is 24 units larger than the preview, which leaves a border 12 wide around it.
    ImageObj(o, "PreviewFrame", previewCentre, {previewSide + 24, previewSide + 24}, nullptr, kInk);

    popup.ReplayDiscText =
        Text(o, "StoryLine", "", {0, -210}, 34, kInk, {880, 300}).get_component<eng::Text>();
    popup.ReplayDiscText->align = eng::Text::Align::Top;

    Object& replayBtn = IconButton(o, "ReplayButton", {0, -440}, 130, s.replay,
                                   [&popup] { popup.ShowClearEventReplay(); });
    popup.replayBtn = replayBtn.get_component<eng::Button>();
    Object& autoPlay = IconButton(o, "AutoPlayButton", {380, -440}, 110, s.play, [&popup] {
        if (SoundManager* sound = SoundManager::GetInstance()) {
            sound->btnClick();
        }
        popup.AutoPlayOn();
    });
    // Finds the child made by IconButton by name; the result is used unchecked, so renaming the
    // child there breaks this line.
    popup.autoPlayBtnImg = autoPlay.find("Icon")->get_component<eng::Image>();
    popup.playBtnSprite = s.play;
    popup.pauseBtnSprite = s.pause;
    screens.autoPlayBtn = &autoPlay;

    // The strip: a masked viewport whose content starts at its left edge.
    Object& viewport = o.add_child("Strip");
    viewport.set_anchored_position({0, kReplayStripY});
    viewport.set_size({kReplayStripWidth, kReplayBtnSide + 40});
    viewport.add_component<eng::RectMask>();
    Object& content = viewport.add_child("BtnSetScrollView");
    // Anchor and pivot both sit on the left edge, so x = 0 lines the content up with the viewport
    // and negative values scroll towards the later buttons.
    content.set_anchors({0, 0.5f}, {0, 0.5f});
    content.set_pivot({0, 0.5f});
    content.set_size({kReplayBtnStep * ReplayPopup::kButtons, kReplayBtnSide + 40});
    popup.BtnSetScrollView = &content;
    Object& frame = ImageObj(content, "SelectFrame", {0, 0},
                             {kReplayBtnSide + 28, kReplayBtnSide + 28}, s.frame);
    // The frame is anchored like the buttons, so a button's position can be given to it as it is.
    frame.set_anchors({0, 0.5f}, {0, 0.5f});
    popup.selectFrame = &frame;
    DataBase* db = DataBase::GetInstance();
    for (int i = 0; i < ReplayPopup::kButtons; ++i) {
        // Buttons sit in the middle of their steps, at x = 105, 315, 525 and so on, which leaves
        // 15 units before the first one.
        Object& b =
            ImageObj(content, "ReplayBtn" + std::to_string(i + 1), {kReplayBtnStep * (i + 0.5f), 0},
                     {kReplayBtnSide, kReplayBtnSide}, s.mystery);
        b.set_anchors({0, 0.5f}, {0, 0.5f});
        // The button stays off until its keys, pictures and popup are set, so that ReplayBtn does
        // not come alive half filled.
        b.set_active(false);
        b.get_component<eng::Image>()->raycast_target = true;
        auto& rb = b.add_component<ReplayBtn>();
        rb.btnNum = std::to_string(i + 1);
        if (db != nullptr) {
            // The four fields are reached through pointers so that one loop can fill them. Both
            // the array and the loop are fixed at four, so another chapter needs a new field in
            // ReplayBtn and changes in both places.
            std::array<std::string*, 4> keys{&rb.chapter1MapKey, &rb.chapter2MapKey,
                                             &rb.chapter3MapKey, &rb.chapter4MapKey};
            for (int c = 0; c < 4; ++c) {
                const auto& set = db->mapKeySet[c].bigMapKeySet;
                *keys[c] = i < static_cast<int>(set.size()) ? set[i] : "";
            }
        }
        rb.myImg = b.get_component<eng::Image>();
        rb.notCompleteImg = s.mystery;
        rb.replayPopup = &popup;
        auto& button = b.add_component<eng::Button>();
        eng::Ref<ReplayBtn> self(&rb);
        button.on_click.push_back([self] {
            if (self) {
                self->BtnClickSoundOn();
                self->OnClick();
            }
        });
        b.set_active(true);
        popup.replayBtnSet.emplace_back(&rb);
    }
    // The frame was added before the buttons and would lie beneath them, so it is moved to the top
    // after the last one.
    frame.set_as_last_sibling();
    // The strip's visible edges, for keeping the selection in sight.
    Object& maxMark = viewport.add_child("AutoMaxViewPosition");
    // The marks lie 100 units inside the strip's ends, at x = 350 and x = -350. They are children
    // of the viewport, so they stay put while the content scrolls.
    maxMark.set_anchored_position({kReplayStripWidth / 2 - 100, 0});
    Object& minMark = viewport.add_child("AutoMinViewPosition");
    minMark.set_anchored_position({-kReplayStripWidth / 2 + 100, 0});
    popup.AutoMaxViewPosition = &maxMark;
    popup.AutoMinViewPosition = &minMark;

    // The preview with the panel in its small form, and the touch area over it.
    Object& view = Layer(o, "BigMapReplayViewPanel");
    popup.bigMapReplayViewPanel = &view;
    BigMapClearEventPanel& panel = BuildEventPanel(world, view, "ReplayEventPanel", true);
    // The links go both ways: the popup drives the panel, and the panel reports back to the popup.
    panel.replayPopup = &popup;
    popup.bigMapClearEventPanel = &panel;
    Object& touch = view.add_child("ReplayDragObj");
    touch.set_anchored_position(previewCentre);
    touch.set_size({previewSide, previewSide});
    // The object has no picture, so a hit area the size of the preview gives it something to
    // touch.
    touch.add_component<eng::HitArea>().area = touch.local_rect();
    touch.add_component<ReplayDragObj>().replayPopup = &popup;
    touch.set_as_first_sibling();
    popup.touchArea = &touch;
    // The touch area lies under the panel, whose small form takes no touches.
    screens.replayPanel = &panel;
    return popup;
}

}  // namespace

void AttachBigMapStageBtn(eng::World& world, eng::Object& card, const std::string& key,
                          BigMapStageSetting& board) {
    // The card is switched off while it is wired, because enabling BigMapStageBtn reads the
    // references set below. Its former state is put back at the end, so a hidden card stays
    // hidden.
    const bool wasActive = card.active_self();
    card.set_active(false);
    if (Object* icon = card.find("Icon")) {
        icon->set_active(false);
    }
    eng::Object* name = card.find_descendant("Name");
    const Vec2 side = card.size();
    // The picture is the largest square that leaves 25 units at the sides and top and 65 below. A
    // card of 300 x 340 gets a picture of 250, centred at y = 170 - 25 - 125 = 20.
    const float pictureSide = std::min(side.x - 50, side.y - 90);
    Object& picture = ImageObj(card, "BtnImg", {0, side.y / 2 - 25 - pictureSide / 2},
                               {pictureSide, pictureSide}, BigMapSprites(world).mystery);
    // The size plate reaches from 0.14 to 0.5 of the picture's side, measured from its centre, so
    // it fits exactly into the top right corner.
    Object& size = ImageObj(picture, "MapSizeImg", {pictureSide * 0.32f, pictureSide * 0.32f},
                            {pictureSide * 0.36f, pictureSide * 0.36f}, nullptr);
    size.get_component<eng::Image>()->preserve_aspect = true;
    auto& btn = card.add_component<BigMapStageBtn>();
    // The button turns this number back into text to find its map, so the key must be a plain
    // decimal number: "10001" survives the trip, while a leading zero would be lost.
    btn.stageNum = std::atoi(key.c_str());
    // If the label sits on a board of its own, that board is the object to show. If it hangs
    // directly on the card, the label itself is used, since the card must not stand in for it.
    btn.nameBoard = name != nullptr && name->parent() != &card ? name->parent() : name;
    btn.imageName = name != nullptr ? name->get_component<eng::Text>() : nullptr;
    btn.btnImg = picture.get_component<eng::Image>();
    btn.mapSizeImg = size.get_component<eng::Image>();
    btn.bigMapStageSetting = &board;
    card.set_active(wasActive);
}

eng::Object& BuildReplayPopupOnBtn(eng::Object& parent, eng::Vec2 pos,
                                   std::function<void()> onClick) {
    return IconButton(parent, "ReplayPopupOnBtn", pos, 116, BigMapSprites(parent.world()).replay,
                      std::move(onClick));
}

BigMapScreens& BuildBigMapUi(eng::World& world, eng::Object& canvas,
                             std::function<void()> goGameScene) {
    // An existing registry is reused; otherwise one is created in this world.
    SpriteData* sprites = SpriteData::GetInstance();
    if (sprites == nullptr) {
        sprites = &world.create("BigMapSprites").add_component<SpriteData>();
    }

    // This object has no size and only carries the component. The screens are its siblings on the
    // canvas, so switching it off does not hide them.
    Object& holder = canvas.add_child("BigMapScreens");
    holder.set_size({0, 0});
    auto& screens = holder.add_component<BigMapScreens>();
    // Build order is also drawing order: the event panel comes above the board, and the replay
    // popup above both.
    BigMapStageSetting& board = BuildBoard(canvas, screens, std::move(goGameScene));
    screens.board = &board;
    screens.boardPanel = board.myParentObj;
    BigMapClearEventPanel& eventPanel =
        BuildEventPanel(world, canvas, "BigMapClearEventPanel", false);
    eventPanel.bigMapStageSetting = &board;
    // The board needs the panel's object to start the completion event, and the panel keeps the
    // board in turn.
    board.bigMapClearEventPanel = &eventPanel.object();
    screens.eventPanel = &eventPanel;
    ReplayPopup& replay = BuildReplayPopup(world, canvas, screens);
    screens.replay = &replay;
    // Board and replay popup get the same way back to the stage list, bound to this BigMapScreens.
    board.stageMenuOff = screens.ViewClose();
    replay.stageMenuOff = screens.ViewClose();
    eng::World* w = &world;
    eng::Ref<SpriteData> registry(sprites);
    eng::Ref<BigMapClearEventPanel> events(&eventPanel);
    eng::Ref<BigMapClearEventPanel> replayEvents = screens.replayPanel;
    // The callback keeps a plain pointer to the world, which must outlive it, but checked
    // references to the registry and panels, so one that is gone is skipped.
    screens.lateBuild = [w, registry, events, replayEvents] {
        if (registry) {
            // The registry must be filled first: BuildEvents hands its bigMapAnimationMat to the
            // events as they are made.
            FillSprites(*w, *registry);
        }
        for (const auto& panel : {events, replayEvents}) {
            if (panel) {
                BuildEvents(*panel);
            }
        }
    };
    return screens;
}

}  // namespace tessera

void BigMapScreens::ShowView(int chapter) {
    DataBase* db = DataBase::GetInstance();
    // The chapter counts from 0. One out of range, or a call before showList is set, changes
    // nothing, not even curChapter.
    if (db == nullptr || chapter < 0 || chapter >= DataBase::maxChapter || !showList) {
        return;
    }
    // The chapter is stored before the list is shown, so the callback finds it in place. The
    // board's OnClick later copies it into the stage choice.
    db->curChapter = chapter;
    showList(chapter);
}

void BigMapScreens::HideView() {
    if (hideList) {
        hideList();
    }
}

// The delegate is bound to this component and calls HideView, which does nothing as long as
// hideList is not set.
popupOnDelegate BigMapScreens::ViewClose() {
    return popupOnDelegate::Of("StageSelectManager.StageMenuOff", this, &BigMapScreens::HideView);
}

void BigMapScreens::ShowReplay() {
    if (replay) {
        replay->object().set_active(true);
    }
}

// Runs the part of the building that BuildBigMapUi put off. Running it again would refresh the
// clear pictures but leave events already built as they are.
void BigMapScreens::start() {
    if (lateBuild) {
        lateBuild();
    }
}
