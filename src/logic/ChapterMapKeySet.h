// One chapter's map keys in list order, normal pictures and big maps, and the progress counts
// the main screen and the clear sequence take from the store.
#pragma once

#include <string>
#include <vector>

#include "logic/PrefsView.h"

class ChapterMapKeySet {
  public:
    // How many normal pictures are cleared.
    int CurClearNormalMapSettingNum(const PrefsView& prefs) const;
    // How many pages of the normal list are fully cleared: with L keys, page p counts when the
    // L ÷ 5 keys from index 12 × p are all stored (the 12 keys of the page for 60 keys).
    int CurClearNormalMapNum(const PrefsView& prefs) const;
    // How many big maps are done.
    int CurClearBigMapNum(const PrefsView& prefs) const;

    std::vector<std::string> normalMapKeySet;
    std::vector<std::string> bigMapKeySet;
};
