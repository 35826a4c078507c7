// The chapter stage list and the reward panel of the "Main" scene.
#include <string>

#include "engine/Particles.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/StorySprites.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/main/ChapterSprites.h"
#include "game/main/FitText.h"
#include "game/main/GetNewObjPanel.h"
#include "game/main/MainManager.h"
#include "game/main/MainSceneParts.h"
#include "game/main/StageBtn.h"
#include "game/main/StageSelectManager.h"
#include "game/main/StageSelectScrollView.h"
#include "logic/StageRules.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

constexpr Vec2 kMenuSize{1040, 1290};
constexpr Vec2 kViewport{960, 1010};
// The grid is laid out around this size. Columns are 316 apart and rows 252, which leaves gaps of
// 24 and 16; the whole grid measures 924 by 992 and fits the 960 by 1010 viewport.
constexpr Vec2 kCard{292, 236};
constexpr float kGridX[3] = {-316, 0, 316};
constexpr float kGridY[4] = {378, 126, -126, -378};
// Three columns by four rows; it must agree with the two grid tables.
constexpr int kPerPage = 12;
constexpr float kPointerBob = 30;  // how far a tutorial pointer bobs
// A cleared picture: 150 units square, from 19 units below the card's top (its frame takes
// 11) down to 10 units above the name plate.
constexpr float kPictureScale = 2.5f;
// In numbers: the picture runs from 24 + 75 = 99, with the card's top at 118, down to 24 - 75 =
// -51, with the name plate's top at -61.
constexpr float kPictureY = 24;

const Color kInk{0.22f, 0.17f, 0.32f, 1};

// Fills rows from left to right, then downwards: slot 7 is column 1 of row 2, at (0, -126). The
// index must stay within 0 to 11, since the tables are read unchecked.
Vec2 GridPos(int i) {
    return {kGridX[i % 3], kGridY[i / 3]};
}

eng::Button& MakeButton(Object& o, std::function<void()> onClick) {
    auto& b = o.add_component<eng::Button>();
    b.on_click.push_back(std::move(onClick));
    return b;
}

// A stage button: a card with the board-size plate, or the cleared picture and its name.
Object& BuildStageBtn(Object& page, const MainArt& art, MainManager& manager, int chapter,
                      const std::string& key, int number, int slot) {
    Object& card = SpriteImage(page, "StageBtn_" + key, art.panel[chapter], GridPos(slot), kCard);
    // Sliced, so that the frame keeps its corners when the panel picture is stretched to the card.
    card.get_component<eng::Image>()->kind = eng::Image::Kind::Sliced;
    Object& plate = SpriteImage(card, "SizePlate", nullptr, {0, 8}, {176, 176});
    plate.get_component<eng::Image>()->raycast_target = false;
    // SpriteImage made this image transparent for want of a sprite; white lets the plate show once
    // it is given one.
    plate.get_component<eng::Image>()->color = Color::white();
    // The picture's image is 60 units square; its holder shows it whole between the card's
    // frame and the name plate, with a little room on both sides.
    Object& holder = card.add_child("PictureHolder");
    holder.set_anchored_position({0, kPictureY});
    holder.set_local_scale(eng::Vec3{kPictureScale, kPictureScale, 1});
    Object& picture = holder.add_child("Picture");
    auto& clr = picture.add_component<eng::Image>();
    clr.raycast_target = false;
    Object& board =
        ui::Panel(card, "NameBoard", {0, -86}, {266, 50}, Color{0.16f, 0.12f, 0.26f, 0.88f});
    board.get_component<eng::Image>()->raycast_target = false;
    Object& name = ui::Label(board, "Name", "", {0, 0}, 28, Color::white(), {256, 46});
    name.get_component<eng::Text>()->wrap = false;
    // The number printed is the stage's place in the chapter, counted on across pages. The key,
    // stored in stageNum below, is what identifies the stage.
    ui::Label(card, "Num", std::to_string(number), {-112, 88}, 26, kInk, {60, 36});

    auto& btn = card.add_component<StageBtn>();
    btn.mainManager = &manager;
    btn.nameBoard = &board;
    btn.imageName = name.get_component<eng::Text>();
    btn.mapSizeImg = plate.get_component<eng::Image>();
    btn.clrImg = &clr;
    StageBtn* b = &btn;
    // The handler and the StageBtn it calls sit on the same card, so the pointer lasts as long as
    // the button.
    MakeButton(card, [b] { b->OnClick(); });
    btn.stageNum = key;
    return card;
}

// A new player's pointer: the main-screen tutorial's hand, its fingertip bobbing up to `tip`.
// It takes no touch, so what it points at stays pressable. Shown by the list.
Object& TutorialPointer(Object& parent, const std::string& name, Vec2 tip) {
    // The resting place is 30 units below the tip. The hand must be put there before the tween
    // starts, because the bob runs from where it stands up to the tip and back, without end.
    const Vec2 rest{tip.x, tip.y - kPointerBob};
    Object& hand = SpriteImage(parent, name, PointingHandSprite(parent.world()), rest, {150, 150});
    // Puts the pivot on the fingertip, near the top of the picture, so that positions given for
    // the hand are positions of the fingertip.
    hand.set_pivot({0.42f, 0.97f});
    hand.get_component<eng::Image>()->raycast_target = false;
    eng::tween_anchor_pos_y(hand, tip.y, 0.6f)
        .set_ease(eng::Ease::InOutSine)
        .set_loops(-1, eng::LoopType::Yoyo);
    hand.set_active(false);
    return hand;
}

// Only the look and an empty button; the caller hands the arrow to its scroll view.
Object& Arrow(Object& parent, const std::string& name, const MainArt& art, int chapter, float x,
              bool left) {
    Object& a = SpriteImage(parent, name, left ? art.arrowLeft[chapter] : art.arrow[chapter],
                            {x, -590}, {84, 84});
    a.add_component<eng::Button>();
    return a;
}

// Dots 46 apart, centred for any count: three stand at -46, 0 and 46, four at -69, -23, 23 and 69.
// With no pages the row is empty.
Object& Bullets(Object& parent, const MainArt& art, int count, float y) {
    Object& row = parent.add_child("Pagination");
    row.set_anchored_position({0, y});
    row.set_size({count * 46.f, 40});
    for (int i = 0; i < count; ++i) {
        Object& dot = SpriteImage(row, "Bullet" + std::to_string(i), art.bulletOff,
                                  {(i - (count - 1) * 0.5f) * 46.f, 0}, {36, 36});
        Object& on = SpriteImage(dot, "On", art.bulletOn, {0, 0}, {36, 36});
        auto& t = dot.add_component<eng::Toggle>();
        t.graphic = &on;
        t.interactable = false;
        // The toggle's state and its picture are set together, so that the first dot is lit from
        // the start and the two agree.
        t.is_on = i == 0;
        on.set_active(i == 0);
    }
    return row;
}

// Builds a chapter's ordinary stages as pages of cards in a sideways scroller. The database must
// already exist and hold an entry for this chapter, since both are used unchecked.
Object& NormalView(eng::World& world, Object& menu, const MainArt& art, MainManager& manager,
                   int chapter) {
    Object& view = menu.add_child("NormalView" + std::to_string(chapter));
    view.set_size(kMenuSize);

    Object& port = view.add_child("Scroll");
    // Moved down by 20, the viewport runs from 485 to -525. That keeps it clear of the title row's
    // buttons, which end at 520, and of the arrows, which begin at -548.
    port.set_anchored_position({0, -20});
    port.set_size(kViewport);
    port.add_component<eng::HitArea>().area =
        eng::Rect{-kViewport.x / 2, -kViewport.y / 2, kViewport.x, kViewport.y};
    // Cuts off the pages beside the one in view.
    port.add_component<eng::RectMask>();
    Object& content = port.add_child("Content");
    auto& scroll = port.add_component<eng::ScrollView>();
    scroll.content = &content;
    scroll.vertical = false;
    // As in the planet carousel, settling on a page is left to the snapping component.
    scroll.inertia = false;

    const DataBase* db = DataBase::GetInstance();
    const auto& keys = db->mapKeySet[static_cast<std::size_t>(chapter)].normalMapKeySet;
    // Rounds up, so that a part-filled last page counts: 24 keys make 2 pages, 25 make 3, none
    // make 0.
    const int pages = static_cast<int>((keys.size() + kPerPage - 1) / kPerPage);
    for (int p = 0; p < pages; ++p) {
        Object& page = content.add_child("Page" + std::to_string(p));
        // The second condition ends the last page early. With 25 keys, page 2 gets a single card,
        // in slot 0 with number 25.
        for (int i = 0; i < kPerPage && p * kPerPage + i < static_cast<int>(keys.size()); ++i) {
            BuildStageBtn(page, art, manager, chapter,
                          keys[static_cast<std::size_t>(p * kPerPage + i)], p * kPerPage + i + 1,
                          i);
        }
    }
    // Added when the pages are already in the content; the dots below are made for the same count
    // of pages.
    auto& snap = port.add_component<StageSelectScrollView>();
    snap.playerPrefSaveStr = tessera::NormalScrollPosKey(chapter).value_or("");
    snap.PrevButton = &Arrow(view, "PrevButton", art, chapter, -230, true);
    snap.NextButton = &Arrow(view, "NextButton", art, chapter, 230, false);
    snap.Pagination = &Bullets(view, art, pages, -590);
    (void)world;
    return view;
}

// Builds a chapter's big maps as one fixed grid without scrolling. It needs the database just as
// the ordinary view does.
Object& BigMapView(Object& menu, const MainArt& art, StageSelectManager& list, int chapter) {
    Object& view = menu.add_child("BigMapView" + std::to_string(chapter));
    view.set_size(kMenuSize);
    const DataBase* db = DataBase::GetInstance();
    const auto& keys = db->mapKeySet[static_cast<std::size_t>(chapter)].bigMapKeySet;
    Object& grid = view.add_child("Buttons");
    grid.set_anchored_position({0, -20});
    grid.set_size(kViewport);
    // Stops at 12 because GridPos has no further slots; keys beyond that get no button.
    for (std::size_t i = 0; i < keys.size() && i < 12; ++i) {
        // A copy, which the handler then keeps for itself.
        const std::string key = keys[i];
        Object& card = SpriteImage(grid, "BigMapBtn_" + key, art.panel[chapter],
                                   GridPos(static_cast<int>(i)), kCard);
        card.get_component<eng::Image>()->kind = eng::Image::Kind::Sliced;
        Object& icon = SpriteImage(card, "Icon", art.modeBigMap, {0, 22}, {128, 128});
        icon.get_component<eng::Image>()->color = Color{kInk.r, kInk.g, kInk.b, 0.55f};
        icon.get_component<eng::Image>()->raycast_target = false;
        FitText(*ui::Label(card, "Name", Tr("main.bigMapNum", {std::to_string(i + 1)}), {0, -84},
                           30, kInk, {270, 46})
                     .get_component<eng::Text>(),
                262, 30);
        StageSelectManager* l = &list;
        MakeButton(card, [l, key] { l->BigMapStageOn(key); });
    }
    // The first big map of the first chapter is the new player's: its pointer lies in this
    // view, so it shows only with it.
    if (chapter == 0 && !keys.empty()) {
        // The pointer is a child of the view, not of the grid, so the grid's offset is added: (0,
        // -20) and (-316, 378) give (-316, 358). The fingertip goes to (-226, 328), inside the
        // card's lower right part.
        const Vec2 card = grid.anchored_position() + GridPos(0);
        list.bigMapStageTutorialObj =
            &TutorialPointer(view, "BigMapStageTutorial", {card.x + 90, card.y - 30});
    }
    return view;
}

}  // namespace

// Builds the panel with its StageSelectManager first, then the menu whose views, title and mode
// buttons fill that component's fields. The handlers reach it by pointer.
Object& BuildStageList(eng::World& world, Object& canvas, const MainArt& art,
                       MainManager& manager) {
    Object& panel = canvas.add_child("StageSelectPanel");
    panel.stretch();
    auto& backdrop = panel.add_component<eng::Image>();
    // Starts fully transparent and takes no touch, so while the menu is away the panel neither
    // darkens nor blocks the main screen. The list gets the image through myImage.
    backdrop.color = Color{0.05f, 0.03f, 0.12f, 0};
    backdrop.raycast_target = false;
    auto& list = panel.add_component<StageSelectManager>();
    list.myImage = &backdrop;

    Object& menu = panel.add_child("StageMenu");
    menu.set_size(kMenuSize);
    // Starts at the list's own hidden position, out of view until the list moves it.
    menu.set_anchored_position({0, StageSelectManager::hiddenY});
    list.stageMenuRect = &menu;
    // The plate takes the colours of the chapter shown.
    Object& plate = SpriteImage(menu, "Plate", art.panel[0], {0, 0}, kMenuSize);
    plate.get_component<eng::Image>()->kind = eng::Image::Kind::Sliced;
    plate.add_component<ChapterSprites>().normal = art.panel;
    // Both lists are filled in chapter order, so an index in them is the chapter.
    for (int c = 0; c < 4; ++c) {
        list.normalStageSelectView.emplace_back(&NormalView(world, menu, art, manager, c));
        list.bigMapStageSelectView.emplace_back(&BigMapView(menu, art, list, c));
    }
    Object& title = ui::Label(menu, "Title", "", {-40, 578}, 58, kInk, {560, 90});
    title.get_component<eng::Text>()->bold = true;
    list.planetNameTitleImg = title.get_component<eng::Text>();

    StageSelectManager* l = &list;
    // Mode 0 is the ordinary stages, mode 1 the big maps. The number picks the name, the icon, the
    // place (x 320 or 450) and the slot in modeBtnImg, and is what the handler passes on.
    for (int mode = 0; mode < 2; ++mode) {
        Object& b = SpriteImage(menu, mode == 0 ? "NormalModeButton" : "BigMapModeButton",
                                art.round[1], {320.f + mode * 130, 578}, {116, 116});
        auto& img = *b.get_component<eng::Image>();
        list.modeBtnImg[static_cast<std::size_t>(mode)] = &img;
        Object& icon =
            SpriteImage(b, "Icon", mode == 0 ? art.modeNormal : art.modeBigMap, {0, 4}, {58, 58});
        icon.get_component<eng::Image>()->raycast_target = false;
        b.add_component<eng::Button>().on_click.push_back([l, mode] {
            l->BtnClickSoundPlay();
            l->ChangeStageModeBtn(mode);
        });
    }
    // Points up at the big-map mode button from below it.
    if (const Object* mode = menu.find("BigMapModeButton")) {
        const Vec2 at = mode->anchored_position();
        list.bigMapTutorialObj =
            &TutorialPointer(menu, "BigMapTutorial", {at.x, at.y - mode->size().y / 2 + 12});
    }
    Object& close = SpriteImage(menu, "CloseListButton", art.round[0], {-446, 578}, {104, 104});
    ui::Label(close, "X", "×", {0, 6}, 64, Color::white(), {100, 100})
        .get_component<eng::Text>()
        ->bold = true;
    close.add_component<eng::Button>().on_click.push_back([l] {
        l->BtnClickSoundPlay();
        l->StageMenuOff();
    });
    return panel;
}

Object& BuildRewardPanel(eng::World& world, Object& canvas, const MainArt& art,
                         MainManager& manager) {
    (void)world;
    Object& panel = canvas.add_child("GetNewObjPanel");
    // Built inactive: its sequence runs each time it is activated.
    panel.set_active(false);
    panel.stretch();
    auto& backdrop = panel.add_component<eng::Image>();
    // Transparent at first but, unlike the list's backdrop, left able to take touches, so that
    // presses do not reach the screen behind while the panel is up.
    backdrop.color = Color{0, 0, 0, 0};
    auto& reward = panel.add_component<GetNewObjPanel>();
    reward.mainManager = &manager;
    reward.myRect = &panel;
    reward.myImg = &backdrop;

    // Holds the rays, the light and the caption so that they can be moved as one. Its height of
    // 240 is also that of the new object below, which therefore appears in the middle of the rays.
    Object& items = panel.add_child("ItemSet");
    items.set_anchored_position({0, 240});
    reward.getNewItemSetRect = &items;
    Object& rays = SpriteImage(items, "Rays", art.lightRays, {0, 0}, {980, 980});
    reward.yellowLightRect = &rays;
    Object& light = SpriteImage(items, "WhiteLight", art.whiteLight, {0, 0}, {720, 720});
    reward.whiteLightImg = light.get_component<eng::Image>();
    Object& band =
        ui::Panel(items, "CaptionBand", {0, 400}, {1080, 120}, Color{0.08f, 0.04f, 0.16f, 0.7f});
    band.get_component<eng::Image>()->raycast_target = false;
    Object& caption =
        ui::Label(band, "Caption", Tr("main.newObject"), {0, 0}, 54, Color::white(), {1000, 90});
    caption.get_component<eng::Text>()->bold = true;
    caption.get_component<eng::Text>()->outline = Color{0.3f, 0.15f, 0.4f, 0.9f};
    FitText(*caption.get_component<eng::Text>(), 1000, 54);

    // Starts with the first frame of the box's animation, or with no picture if there are no
    // frames.
    Object& box = SpriteImage(panel, "GiftBox", art.giftBox.empty() ? nullptr : art.giftBox[0],
                              {0, 0}, {460, 460});
    reward.giftBoxRect = &box;
    reward.giftBoxImg = box.get_component<eng::Image>();
    reward.giftBoxAnimationSprSet = art.giftBox;

    // Added after the rays and the box, so it is drawn over both. It has no sprite yet; the reward
    // panel gets its image to fill.
    Object& obj = panel.add_child("NewObj");
    obj.set_anchored_position({0, 240});
    auto& objImg = obj.add_component<eng::Image>();
    objImg.raycast_target = false;
    reward.newObjRect = &obj;
    reward.newObjImg = &objImg;

    Object& burst = panel.add_child("Burst");
    auto& p = burst.add_component<eng::ParticleBurst>();
    p.sprite = art.sparkle;
    p.count = 40;
    p.speed_min = 300;
    p.speed_max = 900;
    p.size_min = 24;
    p.size_max = 60;
    // Pulls the sparks down again: one thrown straight up at 300 turns after 0.5, one at 900 after
    // 1.5.
    p.gravity = -600;
    p.start_color = Color{1, 0.95f, 0.6f, 1};
    // Here the component itself is handed over, not its object as with the main screen's burst.
    reward.getNewItemParticle = &p;
    return panel;
}

}  // namespace tessera
