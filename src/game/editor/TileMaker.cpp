/*
 * Keeps a grid of cell objects that the author paints and turns the filled cells into a new shape
 * in the catalog text. start builds the grid and loads the catalog from catalogPath, so that path
 * has to be set before then. A new width or height rebuilds the grid, which drops what was
 * painted. Pointer events go through Paint and CellAt to the cell's toggle, and SetTile appends
 * the shape to textXml, checks the result and writes it out.
 */
#include "game/editor/TileMaker.h"

#include "engine/EventSystem.h"
#include "engine/WholeFile.h"
#include "engine/World.h"
#include "game/common/Texts.h"
#include "game/editor/TileSelectView.h"
#include "logic/CatalogEdit.h"
#include "logic/SafeWrite.h"
#include "logic/TextNumbers.h"
#include "solver/ShapeCatalog.h"

void TileMaker::TileObjInfo::GetObj(eng::Object& gameObj) {
    myObj = &gameObj;
    myImg = gameObj.get_component<eng::Image>();
}

// Each call with true flips the cell, so the caller has to see that entering a cell leads to one
// call; Paint does this with lastCell_.
void TileMaker::TileObjInfo::DragTileFill(bool pressedOrHeld) {
    if (pressedOrHeld) {
        TileFill();
    }
}

void TileMaker::TileObjInfo::TileFill() {
    isFill = !isFill;
    if (eng::Image* img = myImg.get()) {
        img->color = isFill ? eng::Color{0.5f, 0.5f, 0.5f, 1} : eng::Color::white();
    }
}

void TileMaker::start() {
    TileSetting();
    XmlFileLoad();
}

// The file at catalogPath comes first, the packed resource serves when it can't be read, and the
// text is empty when neither loads.
void TileMaker::XmlFileLoad() {
    if (auto text = eng::read_whole_file(catalogPath)) {
        textXml = std::move(*text);
        return;
    }
    textXml = world().resources().load_text("Xml/tileInfo").value_or("");
}

void TileMaker::TileSetting() {
    for (TileObjInfo& cell : myTileObjSet) {
        if (cell.myObj) {
            cell.myObj->destroy_immediate();
        }
    }
    myTileObjSet = {};
    if (xLengthInputField) {
        xLengthInputField->set_text(std::to_string(tileWidth));
    }
    if (yLengthInputField) {
        yLengthInputField->set_text(std::to_string(tileHeight));
    }
    // With no size or no template the grid stays empty; the old cells are already gone by here.
    if (tileWidth <= 0 || tileHeight <= 0 || !tileObj || !bgObj) {
        return;
    }
    myTileObjSet.resize(static_cast<std::size_t>(tileWidth) * tileHeight);
    const int m = std::max(tileWidth, tileHeight);
    // Whole-number division: a grid 3 wide and 2 high has m = 3 and e = 133, so three cells cover
    // 399 of the 400 units.
    const int e = 400 / m;
    for (int i = 0; i < tileHeight; ++i) {
        for (int j = 0; j < tileWidth; ++j) {
            eng::Object& cell = world().instantiate(*tileObj, bgObj.get());
            if (auto* img = cell.get_component<eng::Image>()) {
                img->color = eng::Color::white();
            }
            TileObjInfo& info = At(i, j);
            info.GetObj(cell);
            cell.set_size({static_cast<float>(e), static_cast<float>(e)});
            cell.set_local_scale(1);
            // Centres the grid in a 400-unit square around the anchor. For 3 × 2, column 0 has x =
            // 66.5 + 0 + 0 − 200 = −133.5, and row 0 has y = 66.5 + 0 + 66.5 − 200 = −67.
            cell.set_anchored_position(
                {e / 2.f + static_cast<float>(e * j) + e * (m - tileWidth) / 2.f - 200,
                 e / 2.f + static_cast<float>(e * i) + e * (m - tileHeight) / 2.f - 200});
        }
    }
}

void TileMaker::ChangeTileWidth(const std::string&) {
    const std::optional<int> n =
        ParseWholeNumber(xLengthInputField ? xLengthInputField->text : std::string());
    // A zero, or text that gives no number, is passed over silently; a 9 is reported, and the old
    // width and the painting stay.
    if (n && *n > 0 && *n <= kMaxSide) {
        tileWidth = *n;
        TileSetting();
    } else if (n && *n != 0 && report) {
        report(Tr("editor.maker.side", {std::to_string(kMaxSide)}));
    }
}

void TileMaker::ChangeTileHeight(const std::string&) {
    const std::optional<int> n =
        ParseWholeNumber(yLengthInputField ? yLengthInputField->text : std::string());
    if (n && *n > 0 && *n <= kMaxSide) {
        tileHeight = *n;
        TileSetting();
    } else if (n && *n != 0 && report) {
        report(Tr("editor.maker.side", {std::to_string(kMaxSide)}));
    }
}

void TileMaker::SetTile() {
    const auto tell = [this](const std::string& m) {
        if (report) {
            report(m);
        }
    };
    // The cells go in At's order, row 0 first and each row from column 0.
    std::vector<bool> filled;
    for (const TileObjInfo& cell : myTileObjSet) {
        filled.push_back(cell.GetTileInfo());
    }
    const std::string arr = tessera::editor::ShapeArr(tileWidth, tileHeight, filled);
    auto edited = tessera::editor::AppendShape(textXml, tileWidth, tileHeight, arr);
    if (!edited) {
        tell(Tr("editor.maker.fail", {edited.error()}));
        return;
    }
    // The stage generator reads the same catalog and wants every shape usable: one piece,
    // filling its box.
    std::string error;
    if (!tessera::stagegen::ParseTileInfo(edited.value(), &error)) {
        tell(Tr("editor.maker.fail", {error}));
        return;
    }
    // An empty result means the catalog was written; otherwise it holds the message to show.
    if (const std::string failed = tessera::editor::WriteFileWhole(
            catalogPath, edited.value(), tessera::editor::TileCatalogProblem);
        !failed.empty()) {
        tell(Tr("editor.maker.fail", {failed}));
        return;
    }
    // Taken over only after the write, so a failed save leaves textXml as it was and a second try
    // doesn't append the shape twice.
    textXml = edited.value();
    tell(Tr("editor.maker.saved", {arr}));
}

void TileMaker::CloseTileMaker() {
    // TileReset loads the shapes anew, so one just saved gets its button.
    if (TileSelectView* view = tileSelectView.get()) {
        view->TileReset();
    }
    object().set_active(false);
}

// The topmost hit has to be the cell object itself; anything else under the point gives −1.
int TileMaker::CellAt(eng::Vec2 screen) const {
    const eng::Object* hit = world().events().raycast(screen);
    for (std::size_t i = 0; i < myTileObjSet.size(); ++i) {
        if (hit != nullptr && myTileObjSet[i].myObj.get() == hit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TileMaker::Paint(const eng::PointerEvent& e, bool press) {
    const int cell = CellAt(e.position);
    // A drag sends many events over one cell, and only entering another one toggles. Leaving the
    // grid keeps lastCell_, so coming back to the same cell doesn't flip it again.
    if (cell < 0 || cell == lastCell_) {
        return;
    }
    lastCell_ = cell;
    const eng::EventSystem& events = world().events();
    myTileObjSet[cell].DragTileFill(press || events.primary_held() ||
                                    events.primary_down_this_frame());
}

void TileMaker::on_pointer_down(eng::PointerEvent& e) {
    // Forgets the last cell, so that pressing the same one twice toggles it twice.
    lastCell_ = -1;
    Paint(e, true);
}

void TileMaker::on_begin_drag(eng::PointerEvent& e) {
    Paint(e, false);
}

void TileMaker::on_drag(eng::PointerEvent& e) {
    Paint(e, false);
}
