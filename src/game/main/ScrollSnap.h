// The paged, snapping scroll view shared by the stage list's pages and the planet carousel:
// rest positions per page, the approach to a page, fast swipes that turn exactly one page,
// arrows hidden at the ends, and the page kept under a preference key.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "game/common/Controls.h"

class ScrollSnap : public eng::Component,
                   public eng::BeginDragHandler,
                   public eng::DragHandler,
                   public eng::EndDragHandler {
  public:
    std::string playerPrefSaveStr;  // the page key
    // The keys that turn the pages as the arrow buttons do (the planets: Left and Right).
    tessera::Control previousPageKey = tessera::Control::PageUp;
    tessera::Control nextPageKey = tessera::Control::PageDown;
    int changePosDataNum = 0;
    eng::Ref<eng::Object> _screensContainer;
    int _screens = 1;
    std::vector<eng::Vec2> _positions;
    eng::Ref<eng::ScrollView> _scroll_rect;
    eng::Vec2 _lerp_target;
    bool _lerp = false;
    eng::Ref<eng::Object> Pagination;
    eng::Ref<eng::Object> NextButton, PrevButton;
    float transitionSpeed = 7.5f;
    bool UseFastSwipe = true;
    int FastSwipeThreshold = 100;
    bool _fastSwipeTimer = false;
    int _fastSwipeCounter = 0;
    int _fastSwipeTarget = 30;
    bool _startDrag = true;
    eng::Vec2 _startPosition;
    int _currentScreen = 0;
    int StartingScreen = 1;
    int PageStep = 0;
    bool isFirstSwipe = true;
    bool fastSwipe = false;

    int CurrentPage() const { return _currentScreen; }

    void NextScreen();
    void PreviousScreen();
    void NextScreenCommand();
    void PrevScreenCommand();
    void GoToScreen(int screenIndex);
    int CurrentScreen();
    virtual void ChangeBulletsInfo(int currentScreen) = 0;
    void HideBtn(int nextScreen);
    void DistributePages();
    eng::Vec2 FindClosestFrom(eng::Vec2 start, const std::vector<eng::Vec2>& positions) const;
    int GetPageforPosition(eng::Vec2 pos) const;
    void AddChild(eng::Object& obj);
    // Detaches the page at that index (none when out of range) and returns it.
    eng::Object* RemoveChild(int index);

    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent& e) override;
    void on_end_drag(eng::PointerEvent& e) override;

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    // Steps 1 to 6 of the start: the scroll view, the stored page, the rest positions.
    void StartPaging();
    // The arrow buttons turn a page each way.
    void BindArrowButtons();
    void PageByKeys();
    void SetNormalized(float x);
    // Stores the page under the page key, at once and on the device.
    void StorePage(int page);
    void update() override;

  private:
    void BeginDrag();
    // A stored page outside the pages (a hand-edited save) is brought to the nearest one.
    void KeepStoredPageInRange();
    eng::Vec2 ContentPosition() const;
};
