// The "Intro" scene: five comic pages played one after the other by IntroManager. Portrait,
// 1080 x 1920 UI units; most pages stack three panels, with speech bubbles over them.
#include "game/intro/IntroScene.h"
#include "engine/Canvas.h"
#include "engine/World.h"
#include "game/common/StorySprites.h"
#include "game/common/Texts.h"
#include "game/common/Ui.h"
#include "game/intro/IntroManager.h"
#include "game/intro/IntroPages.h"
#include "game/services/Container.h"
#include "logic/CaptionFit.h"

namespace tessera {

namespace {

using art::StoryPicture;
using eng::Object;
using eng::Vec2;

// Panel centres, measured from the middle of the page with y pointing up. With the heights below,
// the top panel spans 310 to 870, the middle one -240 to 280 and the bottom one -840 to -280,
// which leaves gaps of 30 and 40. Change a height and its neighbours' positions together.
constexpr Vec2 kTop{0, 590}, kMiddle{0, 20}, kBottom{0, -560};
constexpr Vec2 kTall{960, 560}, kShort{960, 520};

// The image component is added even when its sprite is not painted yet, so callers can keep a
// reference to it straight away. Pictures take no taps.
Object& Picture(Object& parent, const std::string& name, StoryPicture picture, Vec2 pos,
                Vec2 size) {
    Object& o = parent.add_child(name);
    o.set_anchored_position(pos);
    o.set_size(size);
    auto& img = o.add_component<eng::Image>();
    img.sprite = PaintedStorySprite(parent.world(), picture);
    img.raycast_target = false;
    // No sprite yet: the extra component remembers which picture this object is waiting for.
    if (!img.sprite) {
        o.add_component<LateStoryPicture>().picture = picture;
    }
    return o;
}

// A speech bubble with its words in the player's language, on one or two lines that fit the
// oval above the tail.
Object& Bubble(Object& parent, const std::string& name, const char* key, Vec2 pos, Vec2 size,
               bool tailLeft) {
    Object& b = Picture(parent, name,
                        tailLeft ? StoryPicture::BubbleLeft : StoryPicture::BubbleRight, pos, size);
    // All text measures scale with the bubble. A 460 x 210 bubble gives a room of 340.4 x 126, a
    // fitting width of about 313 and a size cap of 42; one 150 high gets a cap of 30.
    const Vec2 room{size.x * 0.74f, size.y * 0.6f};
    // A little narrower than the label, so that the drawn line never wraps again.
    const CaptionBox box{room.x * 0.92f, room.y, std::min(42.f, size.y * 0.2f), 24, 1.45f};
    const eng::TextMeasure& measure = parent.world().text_measure();
    // The lambda's size is the font size being tried and hides the bubble's size. The text is
    // measured as bold because it is drawn bold below; if the two differ, the fitted lines may no
    // longer fit.
    const CaptionLayout layout = FitCaption(
        Tr(key), box, [&](std::string_view line, float size) { return measure(line, size, true); });
    // Raised by 8% of the height, 16.8 units for a bubble 210 high, to keep clear of the tail. As
    // a child of the bubble, the label moves with it.
    Object& words = ui::Label(b, "Words", layout.Joined(), {0, size.y * 0.08f}, layout.fontSize,
                              eng::Color::rgb8(0x3a, 0x2a, 0x3f), room);
    words.get_component<eng::Text>()->bold = true;
    return b;
}

// Pages start inactive and are filled in that state; nothing in this builder switches one on.
Object& Page(Object& canvas, const std::string& name) {
    Object& page = canvas.add_child(name);
    page.set_size({1080, 1920});
    page.set_active(false);
    return page;
}

// Hands the manager over before returning, so a builder only has its own references left to fill
// in.
template <class T>
T& PageComponent(Object& page, IntroManager& manager) {
    T& p = page.add_component<T>();
    p.introManager = &manager;
    return p;
}

void BuildPage1(Object& page, IntroManager& manager) {
    Object& s1 = Picture(page, "Scene1", StoryPicture::Bedroom, kTop, kTall);
    Object& s2 = Picture(page, "Scene2", StoryPicture::BrokenSky, kMiddle, kShort);
    // Centred at 300, the bubble spans 195 to 405 and so overlaps both the top and the middle
    // panel. That is why its parent is the page, unlike the bubbles of the later pages.
    Object& bubble = Bubble(page, "WakeUpBubble", "story.p1.wake", {-130, 300}, {460, 210}, true);
    Object& s3 = Picture(page, "Scene3", StoryPicture::Telescope, kBottom, kTall);
    auto& p = PageComponent<Page1Animation>(page, manager);
    p.scene1Rect = &s1;
    p.scene2Rect = &s2;
    p.scene3Rect = &s3;
    p.wakeUpBubbleRect = &bubble;
    // Has to come last, since it reads the laid-out positions through the references set above.
    p.StoreEndPositions();
}

void BuildPage2(Object& page, IntroManager& manager) {
    Object& s1 = Picture(page, "Scene1", StoryPicture::StarMap, kTop, kTall);
    // Positions of bubbles inside a panel count from the panel's centre: {-180, 180} here is
    // {-180, 770} on the page.
    Object& b1 = Bubble(s1, "Bubble1", "story.p2.broken", {-180, 180}, {540, 230}, true);
    Object& b2 = Bubble(s1, "Bubble2", "story.p2.cat", {330, 220}, {250, 150}, true);
    Object& s2 = Picture(page, "Scene2", StoryPicture::Workshop, kMiddle, kShort);
    Object& b3 = Bubble(s2, "Bubble1", "story.p2.fix", {90, 150}, {560, 220}, true);
    Object& s3 = Picture(page, "Scene3", StoryPicture::LaunchRoof, kBottom, kTall);
    // An empty holder the size of the glow, so that ship and glow move as one. The glow reaches 40
    // units past the ship on every side.
    Object& ship = s3.add_child("SpaceShip");
    ship.set_anchored_position({200, 20});
    ship.set_size({300, 380});
    Object& glow = Picture(ship, "Glow", StoryPicture::ShipGlow, {0, 0}, {300, 380});
    Picture(ship, "Ship", StoryPicture::Ship, {0, 0}, {220, 300});
    Object& b4 = Bubble(s3, "Bubble1", "story.p2.go", {-170, 170}, {400, 180}, true);
    auto& p = PageComponent<Page2Animation>(page, manager);
    p.scene1Rect = &s1;
    p.scene2Rect = &s2;
    p.scene3Rect = &s3;
    p.scene1Bubble1 = &b1;
    p.scene1Bubble2 = &b2;
    p.scene2Bubble1 = &b3;
    p.scene3Bubble1 = &b4;
    p.scene3SpaceShip = &ship;
    p.scene3SpaceShipImg = glow.get_component<eng::Image>();
    p.StoreEndPositions();
}

void BuildPage3(Object& page, IntroManager& manager) {
    Object& s1 = Picture(page, "Scene1", StoryPicture::CandyFall, kTop, kTall);
    Object& s2 = Picture(page, "Scene2", StoryPicture::CrystalFall, kMiddle, kShort);
    Object& s3 = Picture(page, "Scene3", StoryPicture::GearFall, kBottom, kTall);
    auto& p = PageComponent<Page3Animation>(page, manager);
    p.scene1Rect = &s1;
    p.scene2Rect = &s2;
    p.scene3Rect = &s3;
    p.StoreEndPositions();
}

void BuildPage4(Object& page, IntroManager& manager) {
    Picture(page, "Night", StoryPicture::NightTown, {0, 0}, {1080, 1920});
    Object& meteors = Picture(page, "MeteorSet", StoryPicture::MeteorRing, {0, 360}, {900, 900});
    // Chair and ship share x = -120, and the ship's lower edge at -180 overlaps the chair's upper
    // edge at -140.
    Object& chair = Picture(page, "Chair", StoryPicture::Armchair, {-120, -250}, {220, 220});
    Object& ship = Picture(page, "SpaceShip", StoryPicture::ShipBeam, {-120, 100}, {320, 560});
    auto& p = PageComponent<Page4Animation>(page, manager);
    p.meteoSetRect = &meteors;
    p.spaceShipRect = &ship;
    p.chairRect = &chair;
    p.myCanvas = &page.add_component<eng::CanvasGroup>();
    // The group covers the full page, so it must not catch the taps itself.
    p.myCanvas->blocks_raycasts = false;
    p.StoreEndPositions();
}

// Two larger panels instead of three: the first spans -10 to 850, the second -810 to -130.
void BuildPage5(Object& page, IntroManager& manager) {
    Object& s1 = Picture(page, "Scene1", StoryPicture::Cockpit, {0, 420}, {960, 860});
    // Reaches 20 units past the panel's left edge (-500 against -480) but stays inside the page,
    // whose edge is at -540.
    Object& b1 = Bubble(s1, "Bubble1", "story.p5.planets", {-290, -150}, {420, 220}, false);
    Object& b2 = Bubble(s1, "Bubble2", "story.p5.cat", {320, -180}, {250, 150}, true);
    Object& s2 = Picture(page, "Scene2", StoryPicture::Flight, {0, -470}, {960, 680});
    auto& p = PageComponent<Page5Animation>(page, manager);
    p.scene1Rect = &s1;
    p.scene2Rect = &s2;
    p.scene1Bubble1 = &b1;
    p.scene1Bubble2 = &b2;
    p.StoreEndPositions();
}

}  // namespace

void BuildIntroScene(eng::World& world) {
    BuildContainer(world);
    Object& canvas = eng::make_canvas(world);
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x1c, 0x18, 0x2c))
        .get_component<eng::Image>()
        ->fills_screen = true;
    // Created before the pages, because each page component stores a pointer to it.
    auto& intro = canvas.add_child("IntroManager").add_component<IntroManager>();
    // Those painted ahead on a first start are there; the rest are painted from now on.
    PaintStorySpritesOnThreads(world);
    // The order of this list is the story order: it gives the names Page1 to Page5 and the order
    // of introPageObj.
    const auto build = {BuildPage1, BuildPage2, BuildPage3, BuildPage4, BuildPage5};
    int n = 1;
    for (const auto& buildPage : build) {
        Object& page = Page(canvas, "Page" + std::to_string(n++));
        buildPage(page, intro);
        intro.introPageObj.emplace_back(&page);
    }
    // A child of the canvas rather than of a page, so it stays when the pages change. It sits 55
    // units above the bottom edge.
    ui::Label(canvas, "TapHint", Tr("story.tap"), {0, -905}, 34, eng::Color{1, 1, 1, 0.55f});
}

}  // namespace tessera
