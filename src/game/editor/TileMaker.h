// The shape maker: a grid painted by pressing and dragging across it, whose filled cells are
// appended to the shape catalog as a new shape.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

class TileSelectView;

class TileMaker : public eng::Behaviour<TileMaker>,
                  public eng::PointerDownHandler,
                  public eng::BeginDragHandler,
                  public eng::DragHandler,
                  public eng::EndDragHandler {
  public:
    // One grid cell.
    struct TileObjInfo {
        eng::Ref<eng::Object> myObj;
        bool isFill = false;  // the cell belongs to the shape
        eng::Ref<eng::Image> myImg;

        void GetObj(eng::Object& gameObj);
        // A press, or a drag entering the cell, toggles it.
        void DragTileFill(bool pressedOrHeld);
        void TileFill();
        bool GetTileInfo() const { return isFill; }
    };

    // Grids up to this size; a shape has at most 32 cells.
    static constexpr int kMaxSide = 8;

    std::vector<TileObjInfo> myTileObjSet;  // [row × tileWidth + column], row 0 at the bottom
    int tileHeight = 0;
    int tileWidth = 0;
    eng::Ref<eng::Object> tileObj;  // template of one cell
    eng::Ref<eng::Object> bgObj;    // holds the cells
    eng::Ref<eng::InputField> xLengthInputField, yLengthInputField;
    std::string textXml;  // the shape catalog being extended
    eng::Ref<TileSelectView> tileSelectView;
    std::string catalogPath;  // where SetTile writes the catalog
    // Tells the author what happened (the game scene's message line).
    std::function<void(const std::string&)> report;

    void TileSetting();
    void XmlFileLoad();
    void ChangeTileWidth(const std::string& _width);
    void ChangeTileHeight(const std::string& _height);
    void SetTile();
    void CloseTileMaker();

    // The cell [row, column] of the grid; only for a cell inside it.
    TileObjInfo& At(int row, int column) {
        return myTileObjSet[static_cast<std::size_t>(row) * tileWidth + column];
    }

    void on_pointer_down(eng::PointerEvent& e) override;
    void on_begin_drag(eng::PointerEvent& e) override;
    void on_drag(eng::PointerEvent& e) override;
    void on_end_drag(eng::PointerEvent&) override { lastCell_ = -1; }
    void remap_refs(const eng::CloneMap& map) override {
        map.remap(bgObj);
        map.remap(xLengthInputField);
        map.remap(yLengthInputField);
    }

  protected:
    void start() override;

  private:
    // The grid cell under a screen point, as an index, or −1.
    int CellAt(eng::Vec2 screen) const;
    void Paint(const eng::PointerEvent& e, bool press);
    int lastCell_ = -1;
};
