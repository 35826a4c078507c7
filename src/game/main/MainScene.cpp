/*
 * Builds the main screen as a tree of objects under one canvas. LoadMainArt gathers the sprites
 * into one struct; BuildMainScene then adds the manager early and lays the screen out from back to
 * front, while the helpers fill the fields of the manager and the carousel as they go. The order
 * of building is also the order of drawing, so moving a block changes what lies over what. Lists
 * indexed by chapter are filled from 0 to 3 and depend on that order. Button handlers keep plain
 * pointers to components of this same scene.
 */
#include <cmath>
#include <string>

#include "art/Palette.h"
#include "engine/Canvas.h"
#include "engine/Particles.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/main/BackGroundEffect.h"
#include "game/main/BigMapStageList.h"
#include "game/main/ChapterSprites.h"
#include "game/main/ChapterTexts.h"
#include "game/main/FirstStartLoading.h"
#include "game/main/FitText.h"
#include "game/main/GetNewObjPanel.h"
#include "game/main/HorizontalScrollSnap.h"
#include "game/main/MainCharacterAnimation.h"
#include "game/main/MainManager.h"
#include "game/main/MainPlanetSelectMenuScaleSetting.h"
#include "game/main/MainScene.h"
#include "game/main/MainSceneParts.h"
#include "game/main/MainStoryWiring.h"
#include "game/main/PlanetOrnaments.h"
#include "game/main/PlanetScaleSetting.h"
#include "game/main/StageSelectManager.h"
#include "game/main/bigmap/BigMapUi.h"
#include "game/services/Container.h"
#include "logic/PrefKeys.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

// Art folders by chapter index, which counts from 0 while the folders count from 1: chapter 0
// reads from ch1/.
const char* kDir[4] = {"ch1/", "ch2/", "ch3/", "ch4/"};

// The rim follows from this size: 640 * 0.39 gives a radius of 249.6. The carousel's step of 420
// does not, and is smaller than the picture, so at full scale the boxes of two neighbours overlap
// by 220.
constexpr float kPlanetSize = 640;
constexpr float kPlanetRim = kPlanetSize * 0.39f;  // the sphere's radius in the art
constexpr int kPlanetStep = 420;                   // distance between planets in the carousel
constexpr float kObjectSize = 118;

// Where each object group stands on the rim (degrees, counter-clockwise from the right) and how
// large its two objects are.
constexpr float kGroupAngles[5][2] = {{112, 138}, {62, 36}, {170, 198}, {8, -22}, {244, 292}};
// Factors of kObjectSize: the first object of a group is 118 units wide, the second 118 * 0.72,
// about 85.
constexpr float kGroupSizes[2] = {1, 0.72f};

// Turns a colour of the art palette into the engine's type; the alpha comes from the caller, not
// from the palette.
Color Tone(const art::Color& c, float a = 1) {
    return Color{c.r, c.g, c.b, a};
}

// A tinted rounded plate drawn at its own size.
Object& Plate(Object& parent, const std::string& name, const eng::SpritePtr& sprite, Vec2 pos,
              Vec2 size, Color tint) {
    // The tint replaces the colour SpriteImage chose. A plate takes no touch, so it does not block
    // what lies under it.
    Object& o = SpriteImage(parent, name, sprite, pos, size);
    auto& img = *o.get_component<eng::Image>();
    img.color = tint;
    img.raycast_target = false;
    return o;
}

Object& RoundButton(Object& parent, const std::string& name, const MainArt& art, int chapter,
                    Vec2 pos, const std::string& caption, const eng::SpritePtr& icon,
                    std::function<void()> onClick) {
    // The icon takes no touch, so a press on it goes to the button. The caption hangs below the
    // picture: the button ends 75 units under its centre, and the caption's box runs from 79 to
    // 129 under it.
    Object& b = SpriteImage(parent, name, art.round[chapter], pos, {150, 150});
    SpriteImage(b, "Icon", icon, {0, 6}, {84, 84}).get_component<eng::Image>()->raycast_target =
        false;
    auto& button = b.add_component<eng::Button>();
    button.transition = eng::Button::Transition::SpriteSwap;
    button.pressed_sprite = art.roundPressed[chapter];
    button.on_click.push_back(std::move(onClick));
    Object& label = ui::Label(b, "Caption", caption, {0, -104}, 32, Color::white(), {260, 50});
    FitText(*label.get_component<eng::Text>(), 250, 32);
    label.get_component<eng::Text>()->outline = Color{0.1f, 0.06f, 0.2f, 0.8f};
    return b;
}

// An object group on a planet: two objects standing on the rim, children of the planet so that
// they grow and shrink with it.
PlanetScaleSetting::PlanetObjectSet ObjectGroup(Object& planet, const MainArt& art, int chapter,
                                                int group) {
    // The set is handed to PlanetScaleSetting, which reaches the objects through it; both of them
    // start hidden.
    PlanetScaleSetting::PlanetObjectSet set;
    for (int j = 0; j < 2; ++j) {
        // The table is in degrees, while cos and sin take radians.
        const float a = kGroupAngles[group][j] * 3.14159265f / 180;
        const float size = kObjectSize * kGroupSizes[j];
        Object& holder =
            planet.add_child("Group" + std::to_string(group) + "_" + std::to_string(j));
        // The feet stand 8 units inside the rim, at a radius of 241.6. For the first object of
        // group 0, at 112 degrees, that is about (-90, 224).
        holder.set_anchored_position(
            {std::cos(a) * (kPlanetRim - 8), std::sin(a) * (kPlanetRim - 8)});
        // Turns the object's up direction away from the planet's centre. At 90 degrees, the top of
        // the planet, it stays upright; at 112 it leans 22 degrees to the left.
        holder.set_local_rotation(kGroupAngles[group][j] - 90);
        holder.set_size({size, size});
        // The picture is lifted by 0.42 of its size rather than by half, so its lower edge reaches
        // a little below the holder's point: 59 - 49.56, about 9 units for the large object. This
        // sinks the foot into the ground and leaves no gap.
        Object& img = SpriteImage(holder, "Object", art.planetObj[chapter][group],
                                  {0, size * 0.42f}, {size, size});
        img.get_component<eng::Image>()->raycast_target = false;
        holder.set_active(false);
        set.objectSet.emplace_back(&holder);
    }
    return set;
}

// Ornaments around each planet, alive while the planet's page is.
void Ornaments(eng::World& world, Object& page, const MainArt& art, int chapter) {
    (void)world;
    // Keeps an ornament from taking touches meant for the planet or the carousel. It returns the
    // address so that it can wrap a SpriteImage call in place, and it accepts an object without an
    // image.
    const auto still = [](Object& o) {
        if (auto* img = o.get_component<eng::Image>())
            img->raycast_target = false;
        return &o;
    };
    // What is called page here is the planet's holder, so the ornaments are siblings of the planet
    // picture, added after it and drawn over it. Chapter 3 has no case of its own and takes the
    // default.
    switch (chapter) {
        case 0: {
            Object& men = page.add_child("ChocoMen");
            men.set_anchored_position({0, -kPlanetRim - 40});
            men.set_size({300, 120});
            auto& anim = men.add_component<Chapter1ChocoManAnimation>();
            for (int i = 0; i < 3; ++i) {
                // Three figures in a row around the middle, at x -92, 0 and 92.
                anim.chocoManSet.emplace_back(
                    still(SpriteImage(men, "ChocoMan" + std::to_string(i), art.chocoMan,
                                      {(i - 1) * 92.f, 0}, {72, 96})));
            }
            Object& jelly = SpriteImage(page, "Jelly", art.jelly, {-250, 230}, {110, 96});
            still(jelly);
            jelly.add_component<Chapter1JellyAnimation>();
            break;
        }
        case 1: {
            const Vec2 at[3] = {{-270, 210}, {262, 250}, {236, -200}};
            // The crystals shrink in the same proportion: 70 by 105, 60 by 90, 50 by 75.
            for (int i = 0; i < 3; ++i) {
                Object& c = SpriteImage(page, "Crystal" + std::to_string(i), art.crystal, at[i],
                                        {70.f - i * 10, 105.f - i * 15});
                still(c);
                // Inactive while its component is filled in, so that nothing run on activation
                // meets the default values; it is switched on again below, after the last field.
                c.set_active(false);
                auto& pop = c.add_component<Chapter2CrystalScaleAnimation>();
                pop.myRect = &c;
                // Staggers the three crystals: their delays are 0.6, 1.9 and 3.2.
                pop.startDelayTime = 0.6f + 1.3f * static_cast<float>(i);
                pop.animationEndTime = 4;
                c.set_active(true);
            }
            Object& light =
                SpriteImage(page, "TrafficLight", art.trafficLight[0], {-262, -190}, {64, 128});
            still(light);
            auto& blink = light.add_component<Chapter2TrafficLightAnimation>();
            blink.myImg = light.get_component<eng::Image>();
            blink.animationSprSet = {art.trafficLight[0], art.trafficLight[1]};
            blink.animationSpeed = 1.2f;
            break;
        }
        case 2: {
            const Vec2 at[2] = {{-262, 220}, {270, -180}};
            for (int i = 0; i < 2; ++i) {
                // The first gear is 110 units across, the second 80.
                Object& g = SpriteImage(page, "Gear" + std::to_string(i), art.gear, at[i],
                                        {110.f - i * 30, 110.f - i * 30});
                still(g);
                g.add_component<Chapter3GearInOutAnimation>().myRect = &g;
            }
            break;
        }
        default: {
            Object& tv = page.add_child("Television");
            tv.set_anchored_position({262, 220});
            tv.set_size({120, 108});
            // The wave rings out behind the set; the flash lights its screen.
            Object& wave = SpriteImage(tv, "Wave", art.whiteLight, {0, 0}, {120, 120});
            still(wave);
            auto& fx = wave.add_component<Chapter5TelevisionEffect>();
            fx.myRect = &wave;
            fx.myImg = wave.get_component<eng::Image>();
            Object& screen = SpriteImage(tv, "Screen", art.television, {0, 0}, {120, 108});
            still(screen);
            // Belongs to the television, but its image is handed below to the light effect on the
            // neon glow, so that one component holds both images.
            Object& flash = SpriteImage(tv, "Flash", art.whiteLight, {-6, 0}, {90, 76});
            still(flash);
            Object& glow = SpriteImage(page, "NeonLight", art.neonLight, {-250, -190}, {200, 200});
            still(glow);
            auto& light = glow.add_component<Chapter5LightEffect>();
            light.myImg = glow.get_component<eng::Image>();
            light.iconImg = flash.get_component<eng::Image>();
            const art::Palette& pal = art::PaletteOf(3);
            // Takes every second block colour of the chapter's palette, indices 0, 2, 4 and 6, so
            // the palette needs at least seven.
            for (int i = 0; i < 4; ++i) {
                light.lightColorSet.push_back(Tone(pal.blocks[static_cast<std::size_t>(i * 2)]));
            }
        }
    }
}

// Builds one carousel page: the page holds a holder, and the holder has the shadow, the planet and
// its ornaments. The page goes into rects and the scale component into the manager's list, both by
// push, so calls must come in chapter order for index c to mean chapter c. The planet picture is
// returned, not the page, because the caller puts the button on it.
Object& Planet(eng::World& world, Object& content, Object& centre, const MainArt& art, int chapter,
               std::vector<eng::Ref<eng::Object>>& rects, MainManager& manager) {
    Object& page = content.add_child("Planet" + std::to_string(chapter));
    rects.emplace_back(&page);
    Object& holder = page.add_child("Holder");
    holder.set_anchor({0.5f, 0.5f});
    holder.set_size({kPlanetSize, kPlanetSize});
    Object& shadow =
        SpriteImage(holder, "Shadow", art.planetShadow, {0, -kPlanetRim - 36}, {460, 90});
    shadow.get_component<eng::Image>()->raycast_target = false;
    Object& planet =
        SpriteImage(holder, "PlanetImg", art.planet[chapter], {0, 0}, {kPlanetSize, kPlanetSize});
    // A press counts only where the picture is at least half opaque, so the empty corners of the
    // square do not react.
    planet.get_component<eng::Image>()->alpha_hit_threshold = 0.5f;
    auto& scale = holder.add_component<PlanetScaleSetting>();
    // All four planets get the same centre object, which lies outside the moving content and so
    // stays put while they scroll.
    scale.coordRect = &centre;
    scale.myShadowImg = shadow.get_component<eng::Image>();
    // Five groups, in the order of the art's second index and of kGroupAngles.
    for (int g = 0; g < 5; ++g) {
        scale.myPlanetObjectSet.push_back(ObjectGroup(planet, art, chapter, g));
    }
    Ornaments(world, holder, art, chapter);
    manager.planetObjSetting.emplace_back(&scale);
    return planet;
}

// Called before anything else is added to the canvas, so that the colour, the sky and the flakes
// lie behind the rest.
void Background(eng::World& world, Object& canvas, const MainArt& art) {
    // The night's plain colour fills the bars beside the canvas on screens of another shape;
    // the sky is drawn over the canvas itself.
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, Color::rgb8(0x2a, 0x22, 0x3d))
        .get_component<eng::Image>()
        ->fills_screen = true;
    Object& sky =
        SpriteImage(canvas, "Sky", MainSprite(world, "ui/mainBackground", 1), {0, 0}, {1080, 1920});
    sky.stretch();
    sky.get_component<eng::Image>()->raycast_target = false;
    // The particles' paths are laid out for a canvas two thirds of ours.
    Object& flakes = canvas.add_child("Flakes");
    flakes.set_size({720, 1280});
    // 720 by 1280 at a scale of 1.5 covers the whole 1080 by 1920 canvas.
    flakes.set_local_scale(1.5f);
    // The flakes share one starting point; BackGroundEffect on each of them is left to place it.
    for (int i = 0; i < 18; ++i) {
        Object& f = SpriteImage(flakes, "Flake" + std::to_string(i), art.flake, {0, 0}, {30, 30});
        f.get_component<eng::Image>()->raycast_target = false;
        f.add_component<BackGroundEffect>();
    }
}

}  // namespace

// Loads a picture from the Art folder as a whole sprite. A higher pixelsPerUnit draws it smaller.
// The border is the same on all four sides and matters to images drawn as Sliced, whose corners it
// keeps from stretching.
eng::SpritePtr MainSprite(eng::World& world, const std::string& name, float pixelsPerUnit,
                          float border) {
    auto tex = world.resources().load_texture("Art/" + name);
    // A picture that cannot be loaded gives no sprite and stops nothing; SpriteImage accepts the
    // null.
    if (!tex) {
        return nullptr;
    }
    auto sprite = eng::Sprite::whole(tex, pixelsPerUnit);
    sprite->border_left = sprite->border_right = sprite->border_top = sprite->border_bottom =
        border;
    return sprite;
}

Object& SpriteImage(Object& parent, const std::string& name, const eng::SpritePtr& sprite, Vec2 pos,
                    Vec2 size) {
    Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    o.set_size(size);
    auto& img = o.add_component<eng::Image>();
    img.sprite = sprite;
    // Without a sprite the image is made transparent, so that it draws nothing. Code that gives
    // such an image a sprite later must also set its colour, as the size plate of a stage button
    // does.
    if (!sprite) {
        img.color = Color::clear();
    }
    return o;
}

// Fills the art struct by fixed names. Whatever fails to load stays null in its place, so indices
// do not shift.
MainArt LoadMainArt(eng::World& world) {
    MainArt a;
    for (int c = 0; c < 4; ++c) {
        const std::string d = kDir[c];
        a.planet[c] = MainSprite(world, d + "planet");
        a.arrow[c] = MainSprite(world, d + "arrow");
        a.arrowLeft[c] = MainSprite(world, d + "arrowLeft");
        // The chapter panels are stretched to cards and to the whole menu, hence the border.
        a.panel[c] = MainSprite(world, d + "panel", 2, 56);
        a.pill[c] = MainSprite(world, d + "buttonPill");
        a.pillPressed[c] = MainSprite(world, d + "buttonPill_pressed");
        a.round[c] = MainSprite(world, d + "buttonRound");
        a.roundPressed[c] = MainSprite(world, d + "buttonRound_pressed");
        for (int g = 0; g < 5; ++g) {
            a.planetObj[c][g] = MainSprite(world, d + "planetObj_" + std::to_string(g));
            // The same file as the planet's object, at 0.42 pixels per unit instead of 2, so it
            // comes out about 4.8 times as large.
            a.rewardObj[c][g] = MainSprite(world, d + "planetObj_" + std::to_string(g), 0.42f);
        }
    }
    // Frames are pushed in the order of their file numbers, which is the order they have in the
    // animation sets.
    for (int f = 0; f < 4; ++f) {
        a.giftBox.push_back(MainSprite(world, "ui/giftBox_" + std::to_string(f)));
        a.walk.push_back(MainSprite(world, "ui/walk_" + std::to_string(f)));
        a.walkGear.push_back(MainSprite(world, "ui/walkGear_" + std::to_string(f)));
    }
    a.whiteLight = MainSprite(world, "ui/whiteLight");
    a.lightRays = MainSprite(world, "ui/lightRays");
    a.bulletOn = MainSprite(world, "ui/bulletOn");
    a.bulletOff = MainSprite(world, "ui/bulletOff");
    a.modeNormal = MainSprite(world, "ui/modeNormal");
    a.modeBigMap = MainSprite(world, "ui/modeBigMap");
    a.sparkle = MainSprite(world, "ui/sparkle");
    a.planetShadow = MainSprite(world, "ui/planetShadow");
    a.flake = MainSprite(world, "ui/flake");
    a.chocoMan = MainSprite(world, "ch1/chocoMan");
    a.jelly = MainSprite(world, "ch1/jelly");
    a.crystal = MainSprite(world, "ch2/crystal");
    a.trafficLight = {MainSprite(world, "ch2/trafficLight_0"),
                      MainSprite(world, "ch2/trafficLight_1")};
    a.gear = MainSprite(world, "ch3/gear");
    a.neonLight = MainSprite(world, "ch4/light");
    a.television = MainSprite(world, "ch4/television");
    a.coin = MainSprite(world, "ui/coin");
    a.roundRect = MainSprite(world, "ui/roundRect", 2, 34);
    a.counterPlate = MainSprite(world, "ui/counterPlate", 1);
    a.noticePlate = MainSprite(world, "ui/noticePlate", 1);
    a.storyIcon = MainSprite(world, "ui/storyIcon");
    a.trophyIcon = MainSprite(world, "ui/trophyIcon");
    // Board size s goes to index s - 5: the 5x5 plate to 0, the 9x9 plate to 4.
    for (int s = 5; s <= 9; ++s) {
        const std::string n = std::to_string(s);
        a.sizePlate[static_cast<std::size_t>(s - 5)] =
            MainSprite(world, "ui/size" + n + "x" + n + "ButtonImg");
    }
    return a;
}

// Each part is built after the parts it needs: the art before the layout, the manager before the
// handlers that call it, the stage list before the big-map screens that are connected to it.
void BuildMainScene(eng::World& world) {
    BuildContainer(world);
    const MainArt art = LoadMainArt(world);

    // The sprite registry of this scene: board-size plates and the planets' object pictures.
    Object& spritesObj = world.create("SpriteData");
    auto& sprites = spritesObj.add_component<SpriteData>();
    sprites.size5x5ButtonImg = art.sizePlate[0];
    sprites.size6x6ButtonImg = art.sizePlate[1];
    sprites.size7x7ButtonImg = art.sizePlate[2];
    sprites.size8x8ButtonImg = art.sizePlate[3];
    sprites.size9x9ButtonImg = art.sizePlate[4];
    // Registers the large reward pictures, not the small ones the planets wear, by chapter and
    // then by group.
    for (int c = 0; c < 4; ++c) {
        SpriteData::PlanetObjSpriteData set;
        set.planetObjSpriteSet.assign(art.rewardObj[c].begin(), art.rewardObj[c].end());
        sprites.planetObjSpriteDataSet.push_back(std::move(set));
    }

    Object& canvas = eng::make_canvas(world);
    Background(world, canvas, art);

    Object& managerObj = canvas.add_child("MainManager");
    auto& manager = managerObj.add_component<MainManager>();
    // The handlers below capture this pointer by value. The manager and the buttons lie under the
    // same canvas.
    MainManager* m = &manager;

    // The chapter in front: title, description and the two counters.
    Object& title = ui::Label(canvas, "PlanetName", "", {0, 770}, 92, Color::white(), {1000, 130});
    auto& titleText = *title.get_component<eng::Text>();
    titleText.bold = true;
    titleText.wrap = false;
    titleText.outline = Color{0.16f, 0.08f, 0.3f, 0.9f};
    // One description for each chapter, in the same place and hidden. The carousel receives the
    // list further down, with the title, which is left empty here.
    std::vector<eng::Ref<eng::Object>> descriptions;
    for (int c = 0; c < 4; ++c) {
        Object& d = ui::Label(canvas, "PlanetDisc" + std::to_string(c), ChapterDescription(c),
                              {0, 648}, 38, Color{1, 1, 1, 0.92f}, {940, 110});
        d.get_component<eng::Text>()->line_spacing = 1.1f;
        d.set_active(false);
        descriptions.emplace_back(&d);
    }
    // Builds one counter, a small caption above and a large number below, and returns the number's
    // text so that the manager can write into it. The number stays empty until then.
    const auto counter = [&](const char* name, float x, const eng::SpritePtr& icon,
                             const std::string& caption) -> eng::Text& {
        Object& pill = Plate(canvas, name, art.counterPlate, {x, 530}, {330, 88},
                             Color{0.08f, 0.05f, 0.2f, 0.5f});
        Object& i = SpriteImage(pill, "Icon", icon, {-124, 0}, {54, 54});
        i.get_component<eng::Image>()->raycast_target = false;
        FitText(*ui::Label(pill, "Caption", caption, {10, 18}, 24, Color{1, 1, 1, 0.75f}, {190, 32})
                     .get_component<eng::Text>(),
                180, 24);
        Object& t = ui::Label(pill, "Count", "", {10, -14}, 40, Color::white(), {190, 48});
        t.get_component<eng::Text>()->bold = true;
        return *t.get_component<eng::Text>();
    };
    manager.normalClearNumCheckText =
        &counter("NormalCounter", -190, art.modeNormal, Tr("main.pictures"));
    manager.bigMapClearNumCheckText =
        &counter("BigMapCounter", 190, art.modeBigMap, Tr("main.bigMaps"));

    // The planet carousel.
    Object& menu = canvas.add_child("PlanetMenu");
    menu.set_anchored_position({0, 20});
    menu.set_size({1080, 900});
    menu.add_component<MainPlanetSelectMenuScaleSetting>();
    // An empty marker in the middle of the menu; the planets receive it as their point of
    // reference.
    Object& centre = menu.add_child("Centre");
    Object& port = menu.add_child("Carousel");
    port.set_size({1080, 900});
    // The rectangle is centred on the object, from -540 to 540 and -450 to 450, so a drag can also
    // start in the gaps between planets.
    port.add_component<eng::HitArea>().area = eng::Rect{-540, -450, 1080, 900};
    // Planets beyond the canvas stay out of a wider screen's margins.
    port.add_component<eng::RectMask>();
    Object& content = port.add_child("Content");
    auto& scroll = port.add_component<eng::ScrollView>();
    scroll.content = &content;
    // Sideways only, and without inertia, so that what happens after the finger lifts is left to
    // HorizontalScrollSnap.
    scroll.vertical = false;
    scroll.inertia = false;
    auto& carousel = port.add_component<HorizontalScrollSnap>();
    carousel.playerPrefSaveStr = PrefKey::MainPlanetPage;
    carousel.PageStep = kPlanetStep;
    carousel.mainManager = m;
    carousel.planetNameImg = &titleText;
    carousel.planetDiscImgSet = descriptions;
    HorizontalScrollSnap* snap = &carousel;
    // Planet pushes each page into the carousel's planetObjRect, so the c captured by the handler
    // is also that planet's page index.
    for (int c = 0; c < 4; ++c) {
        Object& planet = Planet(world, content, centre, art, c, carousel.planetObjRect, manager);
        // The planet in front opens its chapter; another one comes to the front.
        planet.add_component<eng::Button>().on_click.push_back([snap, m, c] {
            // Opens the chapter only when this planet is in front and the carousel is at rest.
            // While it is still moving, even a press on the front planet takes the other branch
            // and just sends the carousel there.
            if (snap->CurrentPage() == c && !snap->_lerp) {
                m->BtnSoundPlay();
                m->StageSelectPanelOnBtn();
            } else {
                snap->GoToScreen(c);
                // Set at once rather than on arrival, so the carousel's own index already names
                // the pressed planet while it moves; HideBtn gets the same index.
                snap->_currentScreen = c;
                snap->HideBtn(c);
            }
        });
    }
    // The two arrows get a button but no handler here; the carousel receives the objects below.
    Object& prev = SpriteImage(menu, "PrevButton", art.arrowLeft[1], {-200, -430}, {92, 92});
    prev.add_component<eng::Button>();
    Object& next = SpriteImage(menu, "NextButton", art.arrow[1], {200, -430}, {92, 92});
    next.add_component<eng::Button>();
    carousel.PrevButton = &prev;
    carousel.NextButton = &next;
    Object& bullets = menu.add_child("Pagination");
    bullets.set_anchored_position({0, -430});
    // Four dots 50 apart around the middle, at x -75, -25, 25 and 75.
    for (int c = 0; c < 4; ++c) {
        Object& dot = SpriteImage(bullets, "Bullet" + std::to_string(c), art.bulletOff,
                                  {(c - 1.5f) * 50, 0}, {38, 38});
        Object& on = SpriteImage(dot, "On", art.bulletOn, {0, 0}, {38, 38});
        auto& t = dot.add_component<eng::Toggle>();
        t.graphic = &on;
        // The dots only show the page; a press does not switch them.
        t.interactable = false;
    }
    carousel.Pagination = &bullets;

    // The way into the chapter.
    Object& play = SpriteImage(canvas, "PlayButton", art.pill[0], {0, -570}, {540, 200});
    auto& playBtn = play.add_component<eng::Button>();
    playBtn.transition = eng::Button::Transition::SpriteSwap;
    playBtn.pressed_sprite = art.pillPressed[0];
    // Holds the button's pictures for the four chapters; the ones set above are chapter 0's, to
    // start with.
    auto& tint = play.add_component<ChapterSprites>();
    tint.normal = art.pill;
    tint.pressed = art.pillPressed;
    // The same two steps as a press on the planet in front.
    playBtn.on_click.push_back([m] {
        m->BtnSoundPlay();
        m->StageSelectPanelOnBtn();
    });
    Object& playText =
        ui::Label(play, "Caption", Tr("ui.play"), {0, 8}, 78, Color::white(), {500, 120});
    playText.get_component<eng::Text>()->bold = true;
    playText.get_component<eng::Text>()->outline = Color{0.45f, 0.1f, 0.25f, 0.6f};

    // The intro and achievements buttons; the row of option buttons goes between them.
    RoundButton(canvas, "IntroButton", art, 1, {-400, -790}, Tr("main.intro"), art.storyIcon,
                [m] { m->GoIntroSceneButton(); });
    Object& achievements =
        RoundButton(canvas, "AchievementButton", art, 2, {400, -790}, Tr("main.achievements"),
                    art.trophyIcon, [m] { m->AchievementPanelOn(); });
    // "My pictures": the player's own stages, on a shelf over the main screen.
    RoundButton(canvas, "ShelfButton", art, 0, {400, -560}, Tr("mine.open"), art.modeNormal, [m] {
        m->BtnSoundPlay();
        m->ShelfPanelOn();
    });
    // An empty row, passed to WireMainStory below. It spans x -260 to 260, while the round buttons
    // beside it end at -325 and 325, which leaves 65 units on both sides.
    Object& options = canvas.add_child("MainOptionBtnSet");
    options.set_anchored_position({0, -800});
    options.set_size({520, 150});

    // The walking character on the ground line.
    Object& walker = SpriteImage(canvas, "MainCharacter", art.walk.empty() ? nullptr : art.walk[0],
                                 {0, -700}, {96, 120});
    walker.get_component<eng::Image>()->raycast_target = false;
    // Set up inactive: its walk reads its numbers when it becomes active.
    walker.set_active(false);
    auto& walk = walker.add_component<MainCharacterAnimation>();
    walk.animationSet = art.walk;
    walk.myRect = &walker;
    walk.myImg = walker.get_component<eng::Image>();
    walk.animationTime = 2.4f;
    walk.jumpAnimationPlayNum = 3;
    walk.moveLength = 130;
    walk.waitTime = 1.5f;
    walker.set_active(true);

    // The first-start panel comes here; the intro's last page too.
    Object& list = BuildStageList(world, canvas, art, manager);
    manager.stageSelectPanel = &list;
    ConnectBigMapScreens(world, BuildBigMapUi(world, canvas, [m] { m->GoGameSceneButton(); }),
                         *list.get_component<StageSelectManager>());
    // Built after the stage list and the big-map screens, so the reward lies over them.
    Object& reward = BuildRewardPanel(world, canvas, art, manager);
    manager.getNewObjEventPanel = &reward;
    manager.getNewObjPanel = reward.get_component<GetNewObjPanel>();

    // The manager gets the object here, not the particle component.
    Object& burst = canvas.add_child("ClearStageParticle");
    auto& particles = burst.add_component<eng::ParticleBurst>();
    particles.sprite = art.sparkle;
    particles.count = 30;
    particles.start_color = Color{1, 0.95f, 0.55f, 1};
    manager.clearStageParticleObj = &burst;

    // The exit notice rises from below the screen's edge and stands wholly on it.
    Object& finish = Plate(canvas, "FinishNotice", art.noticePlate, {0, -800}, {860, 120},
                           Color{0.06f, 0.04f, 0.14f, 0.86f});
    // Anchored to the canvas's bottom edge. The pivot lies 0.6 of the height, 72 units, under the
    // notice, so at y 0 the notice stands from 72 to 192 above that edge.
    finish.set_anchor({0.5f, 0});
    finish.set_pivot({0.5f, -0.6f});
    // Given again, now measured from the new anchor and pivot: at -800 the notice's top is 608
    // units below the edge, out of sight.
    finish.set_anchored_position({0, -800});
    Object& finishText =
        ui::Label(finish, "Text", Tr("ui.exitNotice"), {0, 0}, 44, Color::white(), {840, 110});
    FitText(*finishText.get_component<eng::Text>(), 820, 44);
    manager.finishObj = &finish;

    // Comes after the manager's panels, counters, particles and notice are set, and takes the
    // three objects built above by address.
    WireMainStory(world, canvas, manager, {&play, &options, &achievements});

    // Last, so that it lies over everything: shown by the manager on a fresh install.
    manager.firstStartLoadingPanel = &BuildFirstStartPanel(world, canvas).object();
}

}  // namespace tessera
