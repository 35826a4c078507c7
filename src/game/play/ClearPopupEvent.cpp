// The clear popup's build-up: the solved picture as a sprite, the entrance of the card and its
// buttons, and the caption laid out to fit the card.
#include "game/play/ClearPopupEvent.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/SoundManager.h"
#include "game/common/StorePrefs.h"
#include "game/play/ClearScreenEft.h"
#include "game/play/GameManager.h"
#include "logic/CaptionFit.h"
#include "logic/StageRules.h"

namespace {

// Drawn at a whole pixel size with hinted glyphs, a line comes out up to about 1 % wider than
// the measure says; the caption is fitted with that much room to spare.
constexpr float kDrawnWidthRoom = 0.99f;

// Each channel is clamped to 0..1 before scaling, since a value above 1 would not fit the byte.
// Adding 0.5 before the cast rounds instead of truncating: 0.5 gives 127.5 + 0.5 = 128, and 1
// gives 255.5, cut to 255.
eng::Rgba8 ToRgba8(const eng::Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Opaque white counts as background just like full transparency, so a white picture pixel also
// ends up clear in the sprite. White with an alpha of 0.9 is still treated as a picture colour.
bool IsBackground(const eng::Color& c) {
    const bool opaqueWhite = c.r >= 1.f && c.g >= 1.f && c.b >= 1.f && c.a >= 1.f;
    return c.a <= 0.f || opaqueWhite;
}

void Stop(eng::Object* o) {
    if (o != nullptr) {
        eng::kill_tweens(*o);
    }
}

}  // namespace

eng::SpritePtr ClearPopupEvent::MakeClueSprite(const GameManager& gm) {
    // An empty picture, or a colour list shorter than width times height, gives a null sprite
    // instead of a read past the end. The cast comes first so that the product is computed in
    // size_t rather than int.
    if (gm.width <= 0 || gm.height <= 0 ||
        gm.colorSet.size() < static_cast<std::size_t>(gm.width) * gm.height) {
        return nullptr;
    }
    // Point-filtered so the picture keeps its crisp pixels at any size.
    auto texture =
        std::make_shared<eng::Texture>(gm.width, gm.height, eng::Texture::Filter::Nearest);
    for (int x = 0; x < gm.width; ++x) {
        for (int y = 0; y < gm.height; ++y) {
            const eng::Color& c = gm.ColorAt(x, y);
            texture->set_pixel(x, y, IsBackground(c) ? eng::Rgba8{} : ToRgba8(c));
        }
    }
    texture->set_name("clue");
    return eng::Sprite::whole(texture, static_cast<float>(gm.width));
}

void ClearPopupEvent::on_enable() {
    // A ClearEvent from an earlier showing may still be in its two-second wait; stopping it keeps
    // PlayEntrance from running twice over the same objects.
    stop_routine(clearEventRoutine);
    clearEventRoutine = start_routine(ClearEvent());
}

// Fills in the picture and name, puts everything in its starting pose, waits, then plays the
// entrance. If gameManager is gone, the clueImg and clueStr already held are used.
eng::Routine ClearPopupEvent::ClearEvent() {
    if (GameManager* gm = gameManager.get()) {
        clueImg = MakeClueSprite(*gm);
        clueStr = gm->imageName;
    }
    if (clearImg) {
        clearImg->sprite = clueImg;
    }
    if (clearText) {
        // The typing tween goes first, or one left from the last showing could write its text back
        // into the cleared label.
        eng::kill_tweens(*clearText);
        clearText->text.clear();
    }
    ResetLook();
    // GameManager::ClearEventStart shows its popup, shakes the blocks for 1 s and drops them for
    // 0.7 s, so the pieces have landed at about 1.7 s, before the entrance begins.
    co_await eng::WaitSeconds{2};
    PlayEntrance();
}

// Returns every animated part to the pose PlayEntrance starts from. Tweens are killed before
// values are set, because a running tween would overwrite them on its next step. Each part is
// optional and skipped when unset.
void ClearPopupEvent::ResetLook() {
    for (eng::Object* o : {clearTextRect.get(), clearImageRect.get(), listBtnRect.get(),
                           homeBtnRect.get(), nextBtnRect.get(), clearCatsArmRect.get()}) {
        Stop(o);
    }
    if (bgImg) {
        // The fade runs on the image itself, not on its object, so it has to be killed here
        // separately from the list above.
        eng::kill_tweens(*bgImg);
        bgImg->color = {0, 0, 0, 0};
    }
    if (clearImg) {
        Stop(&clearImg->object());
        clearImg->object().set_local_scale(0);
    }
    // The title waits above its final place, at y 830, and drops to 230; the card waits up and to
    // the right and travels to 0, 0.
    if (clearTextRect) {
        clearTextRect->set_anchored_position({0, 830});
    }
    if (clearImageRect) {
        clearImageRect->set_anchored_position({300, 700});
        clearImageRect->set_local_scale(0);
    }
    for (eng::Object* button : {listBtnRect.get(), homeBtnRect.get(), nextBtnRect.get()}) {
        if (button != nullptr) {
            button->set_local_scale(0);
        }
    }
    if (clearCatsArmRect) {
        clearCatsArmRect->set_local_rotation(0);
    }
    // Both effects are switched off so that activating them later is a real change: ClearScreenEft
    // then runs its on_enable again and blinks from its full pause.
    if (clearScreenEftObj) {
        clearScreenEftObj->object().set_active(false);
    }
    if (clearEftObj) {
        clearEftObj->set_active(false);
    }
}

// Starts all the entrance tweens at once and staggers them by delay: the title lands at 0.7 s, the
// list button is full size at 1 s, the other two at 1.3 s, and the card arrives at 1.5 s, which
// leads on to RevealPicture.
void ClearPopupEvent::PlayEntrance() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playEFT(sound->game_Clear);
    }
    if (bgImg) {
        eng::tween_fade(*bgImg, 0.5f, 0.5f);
    }
    if (clearTextRect) {
        eng::tween_anchor_pos(*clearTextRect, {0, 230}, 0.7f).set_ease(eng::Ease::OutBack);
    }
    if (listBtnRect) {
        eng::tween_scale(*listBtnRect, 1.f, 0.5f).set_ease(eng::Ease::OutBack).set_delay(0.5f);
    }
    if (homeBtnRect) {
        eng::tween_scale(*homeBtnRect, 1.f, 0.5f).set_ease(eng::Ease::OutBack).set_delay(0.8f);
    }
    // The callbacks hold a Ref rather than this, and test it when they run, because the popup can
    // be destroyed while a tween is still pending.
    eng::Ref<ClearPopupEvent> self(this);
    if (nextBtnRect) {
        eng::tween_scale(*nextBtnRect, 1.f, 0.5f)
            .set_ease(eng::Ease::OutBack)
            .set_delay(0.8f)
            .on_start([self] {
                ClearPopupEvent* p = self.get();
                if (p != nullptr && p->clearScreenEftObj) {
                    p->clearScreenEftObj->object().set_active(true);
                }
            })
            .on_complete([self] {
                ClearPopupEvent* p = self.get();
                // The popup may have been hidden before the button finished growing; the effect is
                // then left off.
                if (p != nullptr && p->object().active_in_hierarchy() && p->clearEftObj) {
                    p->clearEftObj->set_active(true);
                }
            });
    }
    if (clearImageRect) {
        eng::Object& frame = *clearImageRect;
        eng::tween_scale(frame, 1.f, 1.5f).set_ease(eng::Ease::Linear);
        // Height and sideways travel are separate tweens with opposite easings, which bends the
        // path: the card drops quickly at first, while sideways it pulls back a little and then
        // rushes in. Both last 1.5 s, so RevealPicture can hang on either one.
        eng::tween_anchor_pos_y(frame, 0, 1.5f).set_ease(eng::Ease::OutBack);
        eng::tween_anchor_pos_x(frame, 0, 1.5f).set_ease(eng::Ease::InBack).on_complete([self] {
            if (ClearPopupEvent* p = self.get()) {
                p->RevealPicture();
            }
        });
    }
}

// Runs once the card has landed. The picture widens from 0.2 to 0.5 s while its height reaches
// only 0.2, springs to full height by 0.8 s, and then the caption types for 0.5 s. Without
// clearImg only the arm moves and no caption appears.
void ClearPopupEvent::RevealPicture() {
    if (clearCatsArmRect) {
        eng::tween_rotate(*clearCatsArmRect, -20, 0.1f)
            .set_loops(-1, eng::LoopType::Yoyo)
            .set_ease(eng::Ease::Linear);
    }
    if (!clearImg) {
        return;
    }
    eng::Object& picture = clearImg->object();
    eng::tween_scale_x(picture, 1, 0.3f).set_ease(eng::Ease::OutBack).set_delay(0.2f);
    eng::Ref<ClearPopupEvent> self(this);
    eng::Ref<eng::Object> pictureRef(&picture);
    // A squash: flat first, then springing up to full height, then the caption types in.
    eng::tween_scale_y(picture, 0.2f, 0.3f)
        .set_ease(eng::Ease::Linear)
        .set_delay(0.2f)
        .on_complete([self, pictureRef] {
            if (!pictureRef) {
                return;
            }
            eng::tween_scale_y(*pictureRef, 1, 0.3f)
                .set_ease(eng::Ease::OutBack)
                .on_complete([self] {
                    ClearPopupEvent* p = self.get();
                    if (p != nullptr && p->clearText) {
                        // The caption is fitted only now, so the label's font size is set before
                        // the first letter appears.
                        eng::tween_text(*p->clearText, p->FittedCaption(), 0.5f);
                    }
                });
        });
}

// Without a manager or map data the caption is simply the picture's name. Otherwise the stage
// rules choose it from the saved progress, and a missing completeDivision is passed as an empty
// list.
std::string ClearPopupEvent::Caption() const {
    const GameManager* gm = gameManager.get();
    if (gm == nullptr || !gm->mapData) {
        return clueStr;
    }
    StorePrefs prefs(world().prefs());
    return tessera::ClearCaption(prefs, gm->mapData->bigMap, gm->key,
                                 gm->mapData->completeDivision.value_or(std::vector<int>{}),
                                 clueStr);
}

std::string ClearPopupEvent::FittedCaption() {
    const std::string text = Caption();
    if (!clearText) {
        return text;
    }
    eng::Text& label = *clearText;
    const eng::Vec2 room = label.object().size();
    // A label 600 wide is fitted as 594, which leaves the room for hinted glyphs that
    // kDrawnWidthRoom describes.
    const CaptionBox box{room.x * kDrawnWidthRoom, room.y, captionMaxFontSize, captionMinFontSize,
                         1.45f};
    const eng::TextMeasure& measure = world().text_measure();
    // The measure must use the same weight as the label, or a bold line would be judged by the
    // wrong width.
    const bool bold = label.bold;
    const CaptionLayout layout = FitCaption(
        text, box, [&](std::string_view line, float size) { return measure(line, size, bold); });
    label.font_size = layout.fontSize;
    return layout.Joined();
}
