/*
 * Lays pages out in a row inside a scroll view and brings the content to rest on one of them.
 * StartPaging() must run first, as it finds the content, fills _positions with one rest position
 * per page and restores the stored page. Arrows, keys and drags then only choose a _lerp_target
 * and set _lerp; update() does the moving and, close to the target, settles the current page, the
 * bullets and the arrows. Derived classes supply ChangeBulletsInfo(), which is called whenever a
 * new page is chosen or reached.
 */
#include "game/main/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/FocusNav.h"
#include "game/common/StoredValue.h"
#include "logic/PrefKeys.h"

namespace {

bool Approximately(eng::Vec2 a, eng::Vec2 b) {
    return eng::Vec2::distance(a, b) < 1e-3f;
}

}  // namespace

void ScrollSnap::remap_refs(const eng::CloneMap& map) {
    map.remap(_screensContainer);
    map.remap(_scroll_rect);
    map.remap(Pagination);
    map.remap(NextButton);
    map.remap(PrevButton);
}

eng::Vec2 ScrollSnap::ContentPosition() const {
    return _screensContainer ? _screensContainer->local_position() : eng::Vec2{};
}

void ScrollSnap::SetNormalized(float x) {
    if (_scroll_rect) {
        _scroll_rect->set_normalized_position({x, 0});
    }
}

void ScrollSnap::StorePage(int page) {
    world().prefs().set(playerPrefSaveStr, page);
    world().prefs().save();
}

// Adds listeners without checking for earlier ones, so call it once: after a second call, one
// click would turn two pages.
void ScrollSnap::BindArrowButtons() {
    if (NextButton) {
        if (auto* b = NextButton->get_component<eng::Button>()) {
            b->on_click.push_back([this] { NextScreen(); });
        }
    }
    if (PrevButton) {
        if (auto* b = PrevButton->get_component<eng::Button>()) {
            b->on_click.push_back([this] { PreviousScreen(); });
        }
    }
}

void ScrollSnap::StartPaging() {
    _scroll_rect = object().get_component<eng::ScrollView>();
    eng::Prefs& prefs = world().prefs();
    if (_scroll_rect && StoredValue(prefs, PrefKey::FirstStart) <= 2) {
        // The first-start tutorial turns pages with the arrows only.
        _scroll_rect->set_enabled(false);
    }
    if (_scroll_rect) {
        _screensContainer = _scroll_rect->content;
    }
    if (PageStep == 0) {
        // Pages default to three view widths apart: a view 720 wide gives a step of 2160. A step
        // set beforehand is kept.
        PageStep = 3 * static_cast<int>(object().size().x);
    }
    DistributePages();
    changePosDataNum = prefs.get(playerPrefSaveStr);
    // Needs _screens, so it has to follow DistributePages().
    KeepStoredPageInRange();
    StartingScreen = changePosDataNum + 1;
    _lerp = false;
    // StartingScreen counts from 1 and _currentScreen from 0. Page 2 of five sits at 2 / 4 = 0.5,
    // and a single page avoids the division by zero.
    SetNormalized(_screens > 1 ? static_cast<float>(StartingScreen - 1) / (_screens - 1) : 0.f);
    _currentScreen = StartingScreen - 1;
}

void ScrollSnap::KeepStoredPageInRange() {
    // With no pages there is no range to clamp to, so the stored value stays as it is.
    if (_screens <= 0 || (changePosDataNum >= 0 && changePosDataNum < _screens)) {
        return;
    }
    // With five pages, a stored 7 becomes 4 and a stored -2 becomes 0. The corrected page is
    // written back, so the next start finds a valid one.
    const int page = std::clamp(changePosDataNum, 0, _screens - 1);
    eng::log("Stored page " + std::to_string(changePosDataNum) + " under \"" + playerPrefSaveStr +
             "\" is outside pages 0.." + std::to_string(_screens - 1) + "; showing page " +
             std::to_string(page));
    changePosDataNum = page;
    StorePage(page);
}

// Places every page and measures where the content rests for each. It leaves the view scrolled to
// the last page, so callers must set the scroll position again afterwards. Call it after any
// change in the number of pages, or _screens and _positions go stale.
void ScrollSnap::DistributePages() {
    eng::Object* content = _screensContainer.get();
    if (content == nullptr) {
        return;
    }
    const eng::Vec2 size = object().size();
    const std::size_t n = content->child_count();
    for (std::size_t i = 0; i < n; ++i) {
        eng::Object& page = *content->child(i);
        page.set_anchor({0, 0.5f});
        page.set_pivot({0, 0.5f});
        page.set_size(size);
        // Pages hang from the content's left edge, middle height: with a step of 2160, three pages
        // lie at 0, 2160 and 4320, and the content's reach is 4320.
        page.set_anchored_position({static_cast<float>(i) * PageStep, 0});
    }
    // The content reaches from the first page to the last one's rest position.
    const float reach = n > 0 ? static_cast<float>(n - 1) * PageStep : 0.f;
    content->set_anchors({0, 0}, {1, 1});
    content->set_pivot({0, 0.5f});
    content->set_size_delta({reach, 0});
    _screens = static_cast<int>(n);
    _positions.clear();
    for (int i = 0; i < _screens; ++i) {
        // The scroll view is really moved to each page and the resulting position read back, so
        // the rest positions match its own arithmetic.
        SetNormalized(_screens > 1 ? static_cast<float>(i) / (_screens - 1) : 0.f);
        _positions.push_back(content->local_position());
    }
}

eng::Vec2 ScrollSnap::FindClosestFrom(eng::Vec2 start,
                                      const std::vector<eng::Vec2>& positions) const {
    eng::Vec2 closest{};
    float best = INFINITY;
    for (const eng::Vec2 p : positions) {
        const float d = eng::Vec2::distance(start, p);
        // On a tie the earlier page wins. With no positions at all, the result is the zero vector.
        if (d < best) {
            best = d;
            closest = p;
        }
    }
    return closest;
}

int ScrollSnap::GetPageforPosition(eng::Vec2 pos) const {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        if (Approximately(_positions[i], pos)) {
            return static_cast<int>(i);
        }
    }
    // An unknown position also gives 0, so pass in a rest position, such as one from
    // FindClosestFrom().
    return 0;
}

// Not a plain getter: it works out the nearest page from where the content is now and overwrites
// _currentScreen. CurrentPage() only reads the stored value.
int ScrollSnap::CurrentScreen() {
    _currentScreen = GetPageforPosition(FindClosestFrom(ContentPosition(), _positions));
    return _currentScreen;
}

// Takes the page being turned to, which may not be _currentScreen yet. Of four pages, 0 hides the
// previous arrow, 3 hides the next one, and 1 and 2 show both.
void ScrollSnap::HideBtn(int k) {
    if (k == 0) {
        if (NextButton)
            NextButton->set_active(true);
        if (PrevButton)
            PrevButton->set_active(false);
        return;
    }
    if (NextButton)
        NextButton->set_active(k != _screens - 1);
    if (PrevButton)
        PrevButton->set_active(true);
}

void ScrollSnap::NextScreen() {
    if (_currentScreen < _screens - 1) {
        _lerp = true;
        // Counted at once, before the content arrives, so a second quick click aims one page
        // further.
        _currentScreen += 1;
        _lerp_target = _positions[static_cast<std::size_t>(_currentScreen)];
        ChangeBulletsInfo(_currentScreen);
        HideBtn(_currentScreen);
    }
}

void ScrollSnap::PreviousScreen() {
    if (_currentScreen > 0) {
        _lerp = true;
        _currentScreen -= 1;
        _lerp_target = _positions[static_cast<std::size_t>(_currentScreen)];
        ChangeBulletsInfo(_currentScreen);
        HideBtn(_currentScreen);
    }
}

// Used for swipes. Unlike NextScreen() it leaves _currentScreen alone; update() sets it once the
// content is near the page.
void ScrollSnap::NextScreenCommand() {
    if (_currentScreen < _screens - 1) {
        _lerp = true;
        _lerp_target = _positions[static_cast<std::size_t>(_currentScreen + 1)];
        ChangeBulletsInfo(_currentScreen + 1);
        HideBtn(_currentScreen + 1);
    }
}

void ScrollSnap::PrevScreenCommand() {
    if (_currentScreen > 0) {
        _lerp = true;
        _lerp_target = _positions[static_cast<std::size_t>(_currentScreen - 1)];
        ChangeBulletsInfo(_currentScreen - 1);
        HideBtn(_currentScreen - 1);
    }
}

// Ignores pages out of range. The arrows and _currentScreen are not touched here but follow when
// update() nears the target.
void ScrollSnap::GoToScreen(int i) {
    if (i >= 0 && i < _screens) {
        _lerp = true;
        _lerp_target = _positions[static_cast<std::size_t>(i)];
        ChangeBulletsInfo(i);
    }
}

void ScrollSnap::PageByKeys() {
    const eng::EventSystem& ev = world().events();
    // If both keys are pressed in the same frame, next wins.
    const bool next = tessera::Pressed(ev, nextPageKey);
    if (!next && !tessera::Pressed(ev, previousPageKey)) {
        return;
    }
    // Only a page shown and not covered: its arrow could be pressed now.
    eng::Object* arrow = next ? NextButton.get() : PrevButton.get();
    if (arrow != nullptr && arrow->active_in_hierarchy() && FocusNav::CanPress(world(), *arrow)) {
        // The key presses the arrow itself instead of calling NextScreen(), so whatever else
        // listens to that button runs too.
        FocusNav::Press(*arrow);
        if (FocusNav* nav = FocusNav::GetInstance()) {
            nav->TakeKeys();
        }
    }
}

void ScrollSnap::update() {
    PageByKeys();
    if (_lerp && _screensContainer) {
        // Each frame covers a share of the remaining distance, so the move slows as it arrives: at
        // 60 frames a second, 7.5 / 60 = 0.125 of it. The clamp keeps a long frame from
        // overshooting.
        const float t = std::clamp(transitionSpeed * world().time().delta, 0.f, 1.f);
        const eng::Vec2 at = ContentPosition();
        _screensContainer->set_local_position(at + (_lerp_target - at) * t);
        const float d = eng::Vec2::distance(ContentPosition(), _lerp_target);
        // The approach only ever gets closer to the target, so it needs a cut-off to end.
        if (d < 0.005f) {
            _lerp = false;
        }
        if (d < 10) {
            // However the page was reached (arrow, fast swipe or a slow drag's snap), the
            // arrows follow it.
            const int page = CurrentScreen();
            ChangeBulletsInfo(page);
            HideBtn(page);
        }
    }
    if (_fastSwipeTimer) {
        // Counts frames, not time: the limit of 30 is half a second at 60 frames a second.
        ++_fastSwipeCounter;
    }
}

void ScrollSnap::BeginDrag() {
    _startPosition = ContentPosition();
    _fastSwipeCounter = 0;
    _fastSwipeTimer = true;
    // Taken from the real position, as a drag may begin in the middle of an approach. A fast swipe
    // counts its one page from here.
    _currentScreen = CurrentScreen();
}

void ScrollSnap::on_begin_drag(eng::PointerEvent&) {
    BeginDrag();
}

void ScrollSnap::on_drag(eng::PointerEvent&) {
    // The finger has control now; a running approach would pull the content away from it.
    _lerp = false;
    // The first drag event measures the start again, and the flag then stays down until the drag
    // ends.
    if (_startDrag) {
        BeginDrag();
        _startDrag = false;
    }
}

void ScrollSnap::on_end_drag(eng::PointerEvent&) {
    // Raised before the early return, so the next drag measures its start in any case.
    _startDrag = true;
    if (!_scroll_rect || !_scroll_rect->horizontal) {
        return;
    }
    if (UseFastSwipe) {
        _fastSwipeTimer = false;
        fastSwipe = false;
        // Content moves left as pages advance, so a positive value means forward: from x = 0 to
        // -150 gives 150, past the threshold of 100, and turns to the next page.
        const float moved = _startPosition.x - ContentPosition().x;
        if (_fastSwipeCounter <= _fastSwipeTarget && std::fabs(moved) > FastSwipeThreshold) {
            fastSwipe = true;
            if (moved > 0) {
                NextScreenCommand();
            } else {
                PrevScreenCommand();
            }
            return;
        }
    }
    _lerp = true;
    // Too slow or too short for a swipe: settle on the nearest page, which may be the one the drag
    // began on.
    _lerp_target = FindClosestFrom(ContentPosition(), _positions);
    _currentScreen = GetPageforPosition(_lerp_target);
}

void ScrollSnap::AddChild(eng::Object& obj) {
    if (!_screensContainer) {
        return;
    }
    SetNormalized(0);
    obj.set_parent(_screensContainer.get(), false);
    DistributePages();
    // Laying out the pages moved the view, so it returns to the current page.
    SetNormalized(_screens > 1 ? static_cast<float>(_currentScreen) / (_screens - 1) : 0.f);
}

eng::Object* ScrollSnap::RemoveChild(int index) {
    eng::Object* content = _screensContainer.get();
    if (content == nullptr || index < 0 || index >= static_cast<int>(content->child_count())) {
        return nullptr;
    }
    SetNormalized(0);
    eng::Object* removed = content->child(static_cast<std::size_t>(index));
    // The page is not destroyed: it moves up beside the scroll view, and the caller gets it to
    // place or dispose of.
    removed->set_parent(object().parent(), false);
    DistributePages();
    if (_currentScreen > _screens - 1) {
        // Removing the last of three pages while it is shown makes page 1 current.
        _currentScreen = _screens - 1;
    }
    SetNormalized(_screens > 1 ? static_cast<float>(_currentScreen) / (_screens - 1) : 0.f);
    return removed;
}
