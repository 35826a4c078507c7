// The game scene: the board's six layers, the tray, the templates, the touch blocker and the
// top bar. Portrait, 1080 x 1920 UI units; the board in the upper part, the tray below it.
#include "game/play/GameScene.h"
#include "engine/Canvas.h"
#include "engine/Particles.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/SpriteData.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/play/BlockTray.h"
#include "game/play/BoardEffects.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/GameLayout.h"
#include "game/play/GameManager.h"
#include "game/play/GameOptionsUi.h"
#include "game/play/GamePopups.h"
#include "game/play/GameStageUi.h"
#include "game/play/ServicesGameUi.h"
#include "game/play/StageClear.h"
#include "game/play/StageHelp.h"
#include "game/play/StageHistory.h"
#include "game/play/StageKeys.h"
#include "game/play/TileMove.h"
#include "game/play/TileReadyBox.h"
#include "game/play/TileSpinObj.h"
#include "game/services/Container.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

// No layer gets a position of its own, so a cell position means the same point in whichever layer
// it is used. Siblings added later are drawn above earlier ones, so the order of the calls in
// BuildGameScene is the stacking order of the board.
Object& Layer(Object& board, const char* name) {
    Object& layer = board.add_child(name);
    layer.set_size({GameLayout::boardSize, GameLayout::boardSize});
    return layer;
}

// Touches are switched off so that a picture made from the template lets them through to what lies
// beneath. A null sprite is allowed: the template then carries just its tint, and the picture is
// left to whoever uses it.
Object& ImageTemplate(eng::World& world, const char* name, eng::SpritePtr sprite,
                      Color color = Color::white()) {
    Object& t = world.create_template(name);
    auto& img = t.add_component<eng::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycast_target = false;
    return t;
}

// `chapter` indexes the tint table unchecked, so it must already be 0..3, as BuildGameScene makes
// it. The board's pieces are handed to GameManager and the blocks' pieces to BlockTray, so both
// components must exist before this runs.
void BuildTemplates(eng::World& world, GameManager& gm, BlockTray& tray, const GameArt& art,
                    int chapter) {
    const Color cellTint = GameLayout::cellTint[chapter];
    gm.tileObj = &ImageTemplate(world, "Tile", art.cell, cellTint);
    gm.emptyBoxObj = &ImageTemplate(world, "EmptyBox", nullptr);
    gm.sideLineObj = &ImageTemplate(world, "SideLine", nullptr);
    gm.diagonalObj = &ImageTemplate(world, "Diagonal", nullptr);
    gm.cornerObj = &ImageTemplate(world, "Corner", nullptr);
    Object& sideShadow = ImageTemplate(world, "SideShadow", art.sideShadow);
    sideShadow.set_tag("SideShadow");
    gm.sideShadowObj = &sideShadow;

    Object& block = world.create_template("Block");
    block.set_tag("Block");
    block.add_component<eng::Image>().raycast_target = false;
    block.add_component<eng::CanvasGroup>();
    block.add_component<TileMove>();
    tray.gameTileParentObj = &block;

    Object& cell = world.create_template("BlockCell");
    cell.add_component<eng::Image>().color = Color::clear();
    tray.gameTileObj = &cell;

    Object& empty = ImageTemplate(world, "EmptyTile", nullptr);
    empty.add_component<EmptyTileMove>();
    // ImageTemplate switched off touches on the tile's own image, so this stretched, invisible
    // child is there to take them over the tile's whole area.
    Object& touch = empty.add_child("Touch");
    touch.stretch();
    touch.add_component<eng::Image>().color = Color::clear();
    tray.emptyTileObj = &empty;

    Object& slot = ImageTemplate(world, "BlockSlot", nullptr);
    slot.set_tag("BlockShadow");
    tray.shadowBlockObj = &slot;

    Object& overlap = ImageTemplate(world, "Overlap", art.overlap);
    Object& inside = overlap.add_child("Inside");
    inside.set_size({20, 20});
    auto& insideImg = inside.add_component<eng::Image>();
    insideImg.sprite = art.overlapInside;
    insideImg.raycast_target = false;
    overlap.add_component<OverlapTileTween>().myInsideTransform = &inside;
    tray.overlapObj = &overlap;
}

// The burst plays on enable and the object is left inactive, so switching it on is what fires it;
// to fire it again it has to be switched off first. The end colour differs from the start colour
// in alpha alone, so the particles fade out without changing hue. With `chase` the effect also
// gets the component that follows the touch.
Object& Effect(Object& layer, const char* name, const GameArt& art, bool chase) {
    Object& fx = layer.add_child(name);
    fx.set_size({120, 120});
    auto& burst = fx.add_component<eng::ParticleBurst>();
    burst.sprite = art.cell;
    burst.count = 14;
    burst.play_on_enable = true;
    burst.speed_min = 150;
    burst.speed_max = 420;
    burst.life_min = 0.3f;
    burst.life_max = 0.6f;
    burst.gravity = -300;
    burst.start_color = {1, 1, 1, 0.9f};
    burst.end_color = {1, 1, 1, 0};
    if (chase) {
        fx.add_component<ChaseTouchPosition>();
    }
    fx.set_active(false);
    return fx;
}

}  // namespace

// Builds from back to front, since a later child of the canvas is drawn over an earlier one and
// gets the touch first. The components are linked to each other before the stage's popups are
// built, because those builders copy some of the links. `art` lives only until this function
// returns, so `tools` must copy whatever it wants to keep of it.
void BuildGameScene(eng::World& world, const GameSceneTools& tools) {
    BuildContainer(world);
    // A missing DataBase or a curChapter outside 0..3 falls back to chapter 0: the number indexes
    // the GameLayout tables below, and -1 would read in front of them.
    const DataBase* db = DataBase::GetInstance();
    const int chapter =
        db != nullptr && db->curChapter >= 0 && db->curChapter < 4 ? db->curChapter : 0;

    Object& canvas = eng::make_canvas(world);
    Object& spritesObj = canvas.add_child("SpriteData");
    SpriteData& sprites = spritesObj.add_component<SpriteData>();
    const GameArt art = LoadGameArt(world, sprites, chapter);

    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, GameLayout::background[chapter])
        .get_component<eng::Image>()
        ->fills_screen = true;
    Object& trayPanel = ui::Panel(canvas, "TrayPanel", GameLayout::trayPanelCentre,
                                  GameLayout::trayPanelSize, GameLayout::trayTint[chapter]);
    trayPanel.get_component<eng::Image>()->sprite = art.tray;
    trayPanel.get_component<eng::Image>()->kind = eng::Image::Kind::Sliced;

    Object& managerObj = canvas.add_child("GameManager");
    GameManager& gm = managerObj.add_component<GameManager>();
    // The tray, the help and the clear live as long as the board they work on.
    BlockTray& blockTray = managerObj.add_component<BlockTray>();
    blockTray.gameManager = &gm;
    gm.blockTray = &blockTray;
    StageHelp& help = managerObj.add_component<StageHelp>();
    help.gameManager = &gm;
    help.blockTray = &blockTray;
    StageClear& clear = managerObj.add_component<StageClear>();
    // BuildStageUi copies this link into the clear popup's event component, so it has to be set
    // before that call.
    clear.gameManager = &gm;
    clear.blockTray = &blockTray;
    GamePopups& popups = managerObj.add_component<GamePopups>();
    StageHistory& history = managerObj.add_component<StageHistory>();
    history.blockTray = &blockTray;
    blockTray.history = &history;
    StageKeys& keys = managerObj.add_component<StageKeys>();
    keys.gameManager = &gm;
    keys.blockTray = &blockTray;
    keys.history = &history;
    gm.stageKeys = &keys;

    Object& board = canvas.add_child("Board");
    board.set_anchored_position(GameLayout::boardCentre);
    board.set_size({GameLayout::boardSize, GameLayout::boardSize});
    // From the bottom up: background tiles, side lines, shadows, the waiting blocks, the blocks in
    // play, the overlap marks. A block in the game layer is therefore drawn over those still
    // waiting in the tray.
    gm.bgTileUIObj = &Layer(board, "BgTileLayer");
    gm.sideLineUIObj = &Layer(board, "SideLineLayer");
    gm.shadowTileUIObj = &Layer(board, "ShadowTileLayer");
    Object& tray = Layer(board, "ReadyTileLayer");
    blockTray.readyTileUIObj = &tray;
    Object& blocks = Layer(board, "GameTileLayer");
    blockTray.gameTileUIObj = &blocks;
    blockTray.overlapTileViewUIObj = &Layer(board, "OverlapLayer");

    // The tray takes presses anywhere on its panel and picks the nearest block; its children
    // are exactly the slot markers and the waiting blocks.
    const Vec2 trayCentre = GameLayout::trayPanelCentre - GameLayout::boardCentre;
    // The area is in the layer's own space, whose origin is the board's centre, which is why
    // trayCentre had boardCentre taken off. It is written as lower corner plus size: a panel 1000
    // wide centred on 0 would start at -500.
    tray.add_component<eng::HitArea>().area = {trayCentre.x - GameLayout::trayPanelSize.x / 2,
                                               trayCentre.y - GameLayout::trayPanelSize.y / 2,
                                               GameLayout::trayPanelSize.x,
                                               GameLayout::trayPanelSize.y};
    TileReadyBox& readyBox = tray.add_component<TileReadyBox>();
    blockTray.tileReadyBox = &readyBox;
    // A bare marker without an image: the ready box reads a position from it, as GameManager does
    // from MinPos and MaxPos below.
    Object& trayLine = canvas.add_child("TrayLine");
    trayLine.set_anchored_position({0, GameLayout::trayLineY});
    readyBox.getBlockLinePos = &trayLine;

    Object& minPos = canvas.add_child("MinPos");
    minPos.set_anchored_position(GameLayout::playAreaMin);
    Object& maxPos = canvas.add_child("MaxPos");
    maxPos.set_anchored_position(GameLayout::playAreaMax);
    gm.minPosObj = &minPos;
    gm.maxPosObj = &maxPos;

    BuildTemplates(world, gm, blockTray, art, chapter);
    blockTray.shadowCellSprite = art.shadowCell;
    blockTray.shadowCellColor = GameLayout::shadowTint[chapter];

    // The block layer's three topmost children stay above placed blocks.
    blockTray.setBlockEftObj = &Effect(blocks, "SetBlockEffect", art, false);
    blockTray.getBlockEftObj = &Effect(blocks, "GetBlockEffect", art, true);
    // Added after the two effects, so the handle is drawn over them. It starts hidden, and
    // BlockTray holds both the object and its TileSpinObj.
    Object& spin = blocks.add_child("SpinHandle");
    spin.set_size({GameLayout::handleSize, GameLayout::handleSize});
    auto& spinImg = spin.add_component<eng::Image>();
    spinImg.sprite = art.handle;
    spinImg.color = GameLayout::handleTint[chapter];
    blockTray.tileSpinObj = &spin.add_component<TileSpinObj>();
    blockTray.spinObj = &spin;
    spin.set_active(false);

    // Top bar: coins and the way out.
    BuildCoinCounter(world, canvas, gm, art, chapter);
    StageClear* c = &clear;
    Object& home = ui::Button(canvas, "HomeButton", Tr("game.home"), GameLayout::homeCentre,
                              {220, 100}, Color::white(), [c] { c->GoHomeEvent(); });
    home.get_component<eng::Image>()->sprite = art.button;
    // The pressed look is a second picture, so both sprites come from the same art set; a new
    // button picture needs its pressed partner.
    auto& homeButton = *home.get_component<eng::Button>();
    homeButton.transition = eng::Button::Transition::SpriteSwap;
    homeButton.pressed_sprite = art.buttonPressed;

    // This call fills clear.gameClearPopup and help.tipPanelObj, which are moved to the front
    // below. The options and the offer are built after it and would otherwise cover both. The tip
    // is moved last, so it ends up above the clear popup as well.
    BuildStageUi(world, canvas, help, clear, history, art, chapter);
    BuildOptionsUi(world, canvas, popups, help, chapter);
    BuildRewardOffer(world, canvas, gm);
    // The clear popup's dimming covers the whole stage, the options and the walking offer with
    // it, and takes their touches while it shows.
    if (clear.gameClearPopup)
        clear.gameClearPopup->set_as_last_sibling();
    // The easy-mode tip takes every touch while it is up, the options toggle's and the walking
    // offer's too: it lies over them.
    if (help.tipPanelObj)
        help.tipPanelObj->set_as_last_sibling();

    // A fully clear image still takes touches, so while this panel is active nothing built before
    // it can be pressed. The tools and the game popups are added later, lie above it and stay
    // usable.
    Object& blocker = canvas.add_child("NoTouchPanel");
    blocker.set_size({1080, 1920});
    blocker.add_component<eng::Image>().color = Color::clear();
    gm.noTouchPanelObj = &blocker;
    // An empty function tests false, so the default argument builds the plain scene.
    if (tools) {
        tools(world, canvas, gm, blockTray, art, chapter);
    }
    // Built last, so these popups lie over the blocker and over the tools. The shadow layer is
    // passed from gm, where the layer code above has already set it.
    BuildGamePopups(world, canvas, popups, gm.shadowTileUIObj.get(), clear, chapter);
}

}  // namespace tessera
