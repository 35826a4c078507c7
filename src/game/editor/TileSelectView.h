// The shape picker: a horizontally scrolling strip with one button per catalog shape, each
// making a block of that shape in the colour chosen when the button was made.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "logic/TileData.h"

class TileSelectView : public eng::Behaviour<TileSelectView> {
  public:
    eng::Ref<eng::Object> contentView;
    eng::Ref<eng::Object> tileViewObj;                  // template of one button
    std::vector<eng::Ref<eng::Object>> tileViewObjSet;  // index = shape number
    TileData tileData;
    eng::Ref<eng::Dropdown> selectColorDropDown;
    float btnXsize = 70;
    float btnYsize = 70;

    // Rebuilds the buttons from the shape catalog as it is now on disk.
    void TileReset();
    void CreateTileButton(int tileNum);

    void remap_refs(const eng::CloneMap& map) override {
        map.remap(contentView);
        map.remap(selectColorDropDown);
    }

  protected:
    void start() override { start_routine(StartRoutine()); }
    // The strip shows only the buttons wholly inside its viewport (the parent of contentView).
    void late_update() override;

  private:
    eng::Routine StartRoutine();
};
