/*
 * Loads the content catalogs, looks pictures and stages up in them or on the shelf, and passes the
 * progress record between the preferences and its text form. The three catalogs go through
 * LoadCatalog, which replaces a dictionary only after a successful read, so a broken file leaves
 * the game with what it had. Lookups choose the shelf or the catalogs by the key alone. The
 * progress methods each work on a short-lived ProgressRecord and copy its results into data and
 * parseData.
 */
#include "game/common/DataBase.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/StorePrefs.h"
#include "logic/MapCatalog.h"
#include "logic/Shelf.h"
#include "logic/StageCatalog.h"
#include "logic/StageRules.h"
#include "logic/TileCatalog.h"

// The catalogs and the shelf are loaded before the first wait, so they are in place when the
// routine first gives way.
eng::Routine DataBase::Start() {
    eng::World& w = world();
    rewardAdObjShowTime = w.random().range_int(30, 119);
    w.events().multi_touch = false;
    w.platform().never_sleep = true;
    w.platform().vsync = false;
    w.platform().target_frame_rate = 60;
    XmlMapFileLoad();
    TileDataFileLoad();
    StageDataFileLoad();
    // The shelf's file lies beside the preferences file, so both follow the same save folder.
    shelf.Load(w.prefs().file().parent_path() / "mine.txt");
    // The online services start themselves a frame later (GPGSMng::Start).
    co_await eng::next_frame();
}

// The cast goes by number, so the platform's language values and SystemLanguage must keep the same
// numbering.
SystemLanguage DataBase::Language() const {
    return static_cast<SystemLanguage>(static_cast<int>(world().platform().language));
}

const TextTable& DataBase::Texts() {
    if (!texts) {
        // Created before the tables are read, so a table that fails is logged once and not tried
        // again on the next call.
        texts.emplace();
        for (const std::string& table : world().resources().list("Text", ".tsv")) {
            std::string error;
            const auto text = world().resources().load_text(table);
            if (text && !texts->Read(*text, table + ".tsv", &error)) {
                eng::log(error);
            }
        }
    }
    return *texts;
}

namespace {

// Reads one catalog resource; a catalog that cannot be read leaves the old dictionary as it was.
// Given the text it was last read from, an unchanged text is not parsed again: it would give the
// same dictionary, or the same error, which is logged once per change of the catalog.
template <class Catalog, class Reader>
void LoadCatalog(eng::World& world, std::string_view resource, Catalog& into, Reader read,
                 std::optional<std::string>* lastText = nullptr) {
    auto text = world.resources().load_text(std::string(resource));
    if (!text || (lastText != nullptr && *lastText == *text)) {
        return;
    }
    // Parsed before the text is moved into lastText below, because the reader works on this
    // string.
    auto result = read(*text);
    if (lastText != nullptr) {
        // Moved, not copied: the stage catalog is most of a megabyte.
        *lastText = std::move(text);
    }
    if (!result) {
        eng::log(result.error());
        return;
    }
    into = std::move(result).value();
}

}  // namespace

// The result depends on the language and the atlas sizes as well as on the text, so no last text
// is passed: the same file must be parsed again after either changes. An atlas that is not loaded
// yet is passed on as having no size.
void DataBase::XmlMapFileLoad() {
    const SystemLanguage lang = Language();
    const auto sizeOf = [](const eng::TexturePtr& atlas) -> std::optional<AtlasSizes::Size> {
        if (!atlas) {
            return std::nullopt;
        }
        return AtlasSizes::Size{atlas->width(), atlas->height()};
    };
    const AtlasSizes atlases{sizeOf(normalMapAtlas), sizeOf(bigMapAtlas)};
    LoadCatalog(world(), kMapCatalogResource, mapData, [lang, atlases](std::string_view text) {
        return ReadMapCatalog(text, lang, atlases);
    });
}

void DataBase::TileDataFileLoad() {
    LoadCatalog(world(), kTileCatalogResource, tileData, ReadTileCatalog);
}

// Two checks spare work here: the stamp spares reading the file, and the kept text spares parsing
// it. A file stamped one second after its last write is not settled, given the two-second time
// step, so the next call reads it again; if the text is the same, LoadCatalog stops there.
void DataBase::StageDataFileLoad() {
    const std::string resource(kStageCatalogResource);
    // Without a file there is no stamp, and Unchanged is then false, so the resource is read on
    // each call.
    const std::optional<std::filesystem::path> file = world().resources().text_file(resource);
    std::optional<FileStamp> stamp = file ? FileStamp::Of(*file) : std::nullopt;
    if (FileStamp::Unchanged(stageCatalogStamp, stamp)) {
        return;
    }
    // Taken before the read, so that a write during it shows as a change the next time.
    stageCatalogStamp = std::move(stamp);
    // Counts the reads, including those whose text turns out to be the same.
    ++stageCatalogReads;
    // The old catalog is replaced right after this read.
    const auto read = [this](std::string_view text) {
        LoadResult<StageCatalogIndex> result = StageCatalogIndex::Read(text);
        if (!result) {
            return result;
        }
        StageCatalogIndex index = std::move(result).value();
        // Takes over the stages already read from the catalog still in use; a failed read returns
        // above and leaves that catalog untouched.
        index.KeepReadStagesOf(stageData);
        return LoadResult<StageCatalogIndex>::Success(std::move(index));
    };
    LoadCatalog(world(), kStageCatalogResource, stageData, read, &stageCatalogText);
}

// The result points into the shelf or the catalog, so do not keep it across a reload, which
// assigns a new dictionary.
const MapData* DataBase::FindMapData(const std::string& mapKey) const {
    return tessera::IsShelfKey(mapKey) ? shelf.FindMap(mapKey) : mapData.find(mapKey);
}

const StageData* DataBase::FindStage(const std::string& stageKey) const {
    return tessera::IsShelfKey(stageKey) ? shelf.FindStage(stageKey) : stageData.find(stageKey);
}

const eng::TexturePtr& DataBase::AtlasOf(const std::string& mapKey, bool bigMap) const {
    return tessera::IsShelfKey(mapKey) ? shelf.Atlas() : bigMap ? bigMapAtlas : normalMapAtlas;
}

// A shelf stage is returned as it is stored. For a catalog stage the picture is cut out of the
// atlas: the whole map, or for a big map just the square of the chosen zone.
std::optional<tessera::SharedStage> DataBase::SharedStageOf(const StageRef& ref) const {
    if (const tessera::SharedStage* own = shelf.FindShared(ref.mapKey)) {
        return *own;
    }
    const MapData* map = FindMapData(ref.mapKey);
    const StageData* stage =
        map != nullptr ? FindStage(tessera::StageKey(ref.mapKey, map->bigMap, ref.zone)) : nullptr;
    // The null branch makes this a temporary pointer of its own, which the reference keeps alive
    // to the end of the method.
    const eng::TexturePtr& atlas = map != nullptr ? AtlasOf(ref.mapKey, map->bigMap) : nullptr;
    if (stage == nullptr || !stage->BlockDataSet || !atlas || (map->bigMap && ref.zone < 1)) {
        return std::nullopt;
    }
    // Zones count from 1, five to a row. Zone 7 with side 20 gives column 6 % 5 = 1 and row 6 / 5
    // = 1, so the cut starts 20 pixels right of and 20 below the map's corner.
    const int side = map->bigMap ? map->size : 0;
    const int x0 = map->bigMap ? map->xPos + side * ((ref.zone - 1) % 5) : map->xPos;
    const int y0 = map->bigMap ? map->yPos + side * ((ref.zone - 1) / 5) : map->yPos;
    tessera::SharedStage shared{
        map->bigMap ? side : map->width, map->bigMap ? side : map->height, {}, *stage};
    // Clears the key in the copy only; the catalog's stage keeps its own.
    shared.stage.key = 0;
    if (shared.width > tessera::kMaxSharedSide || shared.height > tessera::kMaxSharedSide ||
        x0 + shared.width > atlas->width() || y0 + shared.height > atlas->height()) {
        return std::nullopt;
    }
    // With an atlas 100 high and y0 = 10, the picture's top line is read from texture row 89.
    // Pixels are stored line by line from the top left.
    const int h = atlas->height();
    for (int y = 0; y < shared.height; ++y) {
        for (int x = 0; x < shared.width; ++x) {
            // Texture rows count from the bottom, the catalog's from the top.
            const eng::Rgba8 p = atlas->get_pixel(x0 + x, h - 1 - (y0 + y));
            shared.pixels.push_back({p.r, p.g, p.b, p.a});
        }
    }
    return shared;
}

std::string DataBase::GameDataToString() {
    StorePrefs prefs(world().prefs());
    ProgressRecord record;
    std::string text = record.GameDataToString(mapData, prefs);
    data = record.data;
    parseData = record.parseData;
    return text;
}

// Rebuilds data from parseData alone, without touching the preferences.
void DataBase::DataBoxing() {
    ProgressRecord record;
    record.parseData = parseData;
    record.DataBoxing();
    data = record.data;
}

// data and parseData are overwritten whether or not the restore succeeds. A note can come with a
// success as well, so it is logged apart from the error.
bool DataBase::StringToGameData(const std::optional<std::string>& _data) {
    StorePrefs prefs(world().prefs());
    ProgressRecord record;
    const RestoreResult result = record.StringToGameData(_data, prefs);
    data = record.data;
    parseData = record.parseData;
    if (!result.note.empty()) {
        eng::log(result.note);
    }
    if (!result) {
        eng::log(result.error);
    }
    return result.ok;
}

// Empties the store only; data and parseData keep their values.
void DataBase::DataReset() {
    StorePrefs prefs(world().prefs());
    if (!ProgressRecord::DataReset(prefs)) {
        eng::log("reset: the store was emptied but could not be saved");
    }
}

// The chapter indexes mapKeySet unchecked, here and in the two counts below, so it must be 0 to 3.
int DataBase::CurClearNormalMapSettingNum(int chapter) {
    StorePrefs prefs(world().prefs());
    return mapKeySet[chapter].CurClearNormalMapSettingNum(prefs);
}

int DataBase::CurClearNormalMapNum(int chapter) {
    StorePrefs prefs(world().prefs());
    return mapKeySet[chapter].CurClearNormalMapNum(prefs);
}

int DataBase::CurClearBigMapNum(int chapter) {
    StorePrefs prefs(world().prefs());
    return mapKeySet[chapter].CurClearBigMapNum(prefs);
}
