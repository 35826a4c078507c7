/*
 * Builds two parts of the game scene's canvas, the coin counter and the walking reward offer, and
 * hands both to the GameManager. Each function creates its objects, fills in the fields of the
 * component that drives them, and stores the result in gm. The counter has to be built before the
 * offer, whose flying coins look up the counter's icon as their goal. The offer is left inactive;
 * activating its holder is what sets RewardAdViewBtn walking.
 */
#include "game/play/ServicesGameUi.h"

#include <string>

#include "art/ServicesArt.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/GameArt.h"
#include "game/common/Ui.h"
#include "game/play/GameLayout.h"
#include "game/play/GameManager.h"
#include "game/play/RewardAdViewBtn.h"
#include "game/services/CoinAnimations.h"
#include "game/services/CoinViewObj.h"
#include "game/services/ServicesUi.h"

namespace tessera {

namespace {

using eng::Color;
using eng::Object;

// Also the number of art files looked for, coinSpin_0 to coinSpin_7.
constexpr int kCoinFrames = 8;
constexpr int kBurstFrames = 6;
constexpr int kFlyingCoins = 6;

art::Color ArtColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The art kit's spinning coin; painted here when its files are missing.
std::vector<eng::SpritePtr> CoinFrames(eng::World& world) {
    std::vector<eng::SpritePtr> frames;
    for (int f = 0; f < kCoinFrames; ++f) {
        // The fallback works frame by frame, so one missing file replaces only its own picture.
        eng::SpritePtr frame = LoadArtSprite(world, "ui/coinSpin_" + std::to_string(f));
        frames.push_back(
            frame ? frame : ServicesSprite(world, "services/coin" + std::to_string(f), 96, 96, [f] {
                return art::DrawCoinFrame(f, kCoinFrames, 96);
            }));
    }
    return frames;
}

}  // namespace

void BuildCoinCounter(eng::World& world, Object& canvas, GameManager& gm, const GameArt& art,
                      int chapter) {
    Object& coinBox =
        ui::Panel(canvas, "CoinCounter", GameLayout::coinCentre, {240, 100}, Color::white());
    coinBox.get_component<eng::Image>()->sprite = art.panel;
    coinBox.get_component<eng::Image>()->kind = eng::Image::Kind::Sliced;
    Object& coinIcon = ui::Panel(coinBox, "CoinIcon", {-80, 0}, {72, 72}, Color::white());
    coinIcon.get_component<eng::Image>()->sprite = art.coin;

    auto& coins = coinBox.add_component<CoinViewObj>();
    // chapter is used as an index without a check, so the caller must pass one that ink has an
    // entry for.
    const Color ink = GameLayout::ink[chapter];
    for (int d = 0; d < 10; ++d) {
        // The digits are painted in the chapter's ink, so the chapter is part of the name: digit 3
        // in chapter 2 is services/digit3_2.
        coins.numSprSet[static_cast<std::size_t>(d)] = ServicesSprite(
            world, "services/digit" + std::to_string(d) + "_" + std::to_string(chapter), 68, 100,
            [d, ink] { return art::DrawDigit(d, 68, 100, ArtColor(ink)); });
    }
    // The digits roll inside a window, so a digit on its way out or in is cut at its edge.
    Object& window = coinBox.add_child("Digits");
    window.set_anchored_position({38, 0});
    window.set_size({150, 66});
    window.add_component<eng::RectMask>();
    for (std::size_t i = 0; i < 4; ++i) {
        Object& digit = window.add_child("Digit" + std::to_string(i));
        // Places run from right to left: indexes 0 to 3 land at x 54, 18, -18 and -54, so index 0
        // is the last digit of the number. With a width of 34 the outer digits reach 71 from the
        // middle, inside the window's 75.
        digit.set_anchored_position({54 - static_cast<float>(i) * 36, 0});
        digit.set_size({34, 50});
        auto& img = digit.add_component<eng::Image>();
        img.sprite = coins.numSprSet[0];
        img.raycast_target = false;
        coins.numRectSet[i] = &digit;
        coins.numImgSet[i] = &img;
    }
    Object& labelHolder = coinBox.add_child("ChangeLabelHolder");
    labelHolder.set_anchored_position({40, -40});
    Object& label = ui::Label(labelHolder, "ChangeLabel", "", {-1, -30}, 46,
                              Color::rgb8(0xff, 0xc8, 0x2e), {200, 70});
    auto& text = *label.get_component<eng::Text>();
    text.bold = true;
    text.outline = Color{0.35f, 0.2f, 0.05f, 1};
    coins.coinAnimationObj = &label;
    coins.coinAnimationText = &text;
    coins.coinAnimationCanvasGroup = &label.add_component<eng::CanvasGroup>();
    // Init comes after the digit pictures, the places and the label have all been stored in the
    // component.
    coins.Init();
    gm.coinViewObj = &coins;
}

void BuildRewardOffer(eng::World& world, Object& canvas, GameManager& gm) {
    Object& holder = canvas.add_child("RewardOffer");
    holder.set_anchored_position({0, 745});
    holder.set_size({1080, 220});
    // The component's references are filled in at the end of this function. Should on_enable run
    // before that, it finds btnRect empty and returns.
    auto& offer = holder.add_component<RewardAdViewBtn>();

    Object& walker = holder.add_child("Walker");
    walker.set_size({200, 190});
    auto& hit = walker.add_component<eng::Image>();
    // The image is invisible but gives the button its tap area, the walker's full 200 by 190.
    hit.color = Color::clear();
    auto& button = walker.add_component<eng::Button>();
    button.transition = eng::Button::Transition::None;
    const eng::Ref<GameManager> g(&gm);
    button.on_click.push_back([g] {
        if (GameManager* m = g.get()) {
            // The routine is started on the manager rather than on the offer, because the offer
            // deactivates itself when its walk ends.
            m->start_routine(m->ShowRewardAd());
        }
    });

    Object& cat = SpriteObj(walker, "Cat", {0, 0}, {170, 170},
                            ServicesSprite(world, "services/offerCat", 200, 200,
                                           [] { return art::DrawOfferFigure(200); }));
    // The present and the arm hang under the figure, so they go with it when the payout slides and
    // spins it away.
    Object& present = SpriteObj(
        cat, "Present", {0, 0}, {80, 80},
        ServicesSprite(world, "services/present", 120, 120, [] { return art::DrawPresent(120); }));
    present.set_pivot({1.45f, 0.85f});  // held in front of the figure, at its paws
    Object& arm = SpriteObj(cat, "Arm", {-22, -2}, {26, 56},
                            ServicesSprite(world, "services/offerArm", 40, 86,
                                           [] { return art::DrawOfferArm(40, 86); }));
    // The pivot is the middle of the top edge, so WaveArm swings the arm from its upper end.
    arm.set_pivot({0.5f, 1});
    Object& badge = SpriteObj(walker, "VideoBadge", {30, 92}, {72, 72},
                              ServicesSprite(world, "services/videoBadge", 120, 120,
                                             [] { return art::DrawVideoBadge(120); }));

    // The burst, like the badge and the coins, hangs under the walker and not the figure, so it
    // stays where the walk stopped while the figure leaves.
    Object& boom = walker.add_child("Burst");
    boom.set_anchored_position({-60, -20});
    boom.set_size({170, 170});
    auto& boomImg = boom.add_component<eng::Image>();
    boomImg.raycast_target = false;
    for (int f = 0; f < kBurstFrames; ++f) {
        offer.boomSprSet.push_back(
            ServicesSprite(world, "services/burst" + std::to_string(f), 160, 160,
                           [f] { return art::DrawBurstFrame(f, kBurstFrames, 160); }));
    }
    // Taking the front needs at least one burst frame, so kBurstFrames must not be 0; the coin
    // frames below carry the same condition.
    boomImg.sprite = offer.boomSprSet.front();
    boom.set_active(false);

    // Found by path, so renaming the counter or its icon in BuildCoinCounter means changing this
    // string too.
    Object* goal = canvas.find("CoinCounter/CoinIcon");
    const std::vector<eng::SpritePtr> frames = CoinFrames(world);
    for (int i = 0; i < kFlyingCoins; ++i) {
        Object& coin = walker.add_child("FlyingCoin" + std::to_string(i));
        coin.set_size({56, 56});
        auto& img = coin.add_component<eng::Image>();
        img.sprite = frames.front();
        img.raycast_target = false;
        // Each coin has one component for its spin and another for its flight to the counter. It
        // stays inactive until the payout activates it through coinEventObjSet.
        auto& spin = coin.add_component<GetCoinAnimation>();
        spin.myAniamtionImage = &img;
        spin.myAnimationSpriteSet = frames;
        auto& fly = coin.add_component<GetCoinEventAnimation>();
        fly.myRect = &coin;
        fly.goalRect = goal;
        coin.set_active(false);
        offer.coinEventObjSet.push_back(&coin);
    }

    // The walker is what the tweens move; the holder stays in place and is what gets shown and
    // hidden as a whole.
    offer.btnRect = &walker;
    offer.adObjRect = &badge;
    offer.catObjRect = &cat;
    offer.catsArmRect = &arm;
    offer.presentObjRect = &present;
    offer.presentBoomObj = &boom;
    offer.presentBoomImg = &boomImg;
    offer.myBtn = &button;
    // Hidden only after the references are set, so the first activation finds a complete offer.
    holder.set_active(false);
    gm.rewardBtnRect = &holder;
}

}  // namespace tessera
