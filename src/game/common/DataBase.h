// The long-lived data controller: the content catalogs, the progress record, the state carried
// from one scene to the next, and the back-key slot.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Texture.h"
#include "game/common/FileStamp.h"
#include "game/common/PopupDelegate.h"
#include "game/common/ShelfStages.h"
#include "game/common/Singleton.h"
#include "logic/ChapterMapKeySet.h"
#include "logic/MapData.h"
#include "logic/OrderedMap.h"
#include "logic/ProgressRecord.h"
#include "logic/ShareCode.h"
#include "logic/StageCatalogIndex.h"
#include "logic/StageData.h"
#include "logic/StageRef.h"
#include "logic/SystemLanguage.h"
#include "logic/TextTable.h"
#include "logic/TileData.h"

class DataBase : public Singleton<DataBase> {
  public:
    static constexpr int maxChapter = 4;
    static constexpr int startCoin = 20;
    static constexpr int adViewCoin = 3;
    static constexpr int hintCoin = 1;  // what one hint costs, as the hint button's badge shows

    using ChapterMapKeySet = ::ChapterMapKeySet;

    std::optional<std::string> data;
    OrderedMap<std::string, int> parseData;
    OrderedMap<std::string, MapData> mapData;
    OrderedMap<int, TileData> tileData;
    StageCatalogIndex stageData;

    // The planet in front on the main screen, and so the chapter whose list is shown.
    int curChapter = 0;
    // The stage last chosen in the list (or on a big-map board), which the game scene plays;
    // the list opens on it again when the player comes back.
    StageRef stageChoice{.mapKey = "1001"};
    bool returnMain = false;
    bool playIntro = false;
    // A stage opened directly on a fresh install has had the first start's values; the first
    // start's panel (the cloud read, then the story) waits for the next visit of the main screen.
    bool firstStartPanelDue = false;
    eng::TexturePtr normalMapAtlas, bigMapAtlas;
    std::array<ChapterMapKeySet, 4> mapKeySet;
    int rewardAdObjShowTime = 0;
    int curRewardAdObjShowTime = 0;
    int showAdViewObjMaxNum = 30;
    popupOnDelegate pupUpDelegate;
    bool stageClr = false;
    bool testMode = false;
    bool gameSkipMode = false;
    std::array<float, 3> bigMapStartPosSave{0, 0, 0};
    std::vector<int> prevNormalStageClearNum, prevBigMapStageClearNum;
    // With --edit: the writable folder whose Resources/Xml catalogs the stage editor writes and
    // the game reads; empty in a normal run, which shows no editor.
    std::string editFolder;

    // "My pictures", read from the save folder when the controller starts.
    ShelfStages shelf;

    eng::Routine Start();

    // A picture and a stage of the catalogs or of the shelf; null for an unknown key.
    const MapData* FindMapData(const std::string& mapKey) const;
    const StageData* FindStage(const std::string& stageKey) const;
    // The atlas a picture of that key lies in.
    const eng::TexturePtr& AtlasOf(const std::string& mapKey, bool bigMap) const;
    // A stage with its picture, as its share code carries it; none for an unknown stage.
    std::optional<tessera::SharedStage> SharedStageOf(const StageRef& stage) const;

    // Catalogs: each rebuilds its dictionary from its resource, or keeps it when the catalog is
    // invalid (one log line names the file, line and rule).
    void XmlMapFileLoad();
    void TileDataFileLoad();
    // The stage catalog is read again only when its file may have changed since the last read
    // (the editor and the author write it while the game runs); the stages already read carry
    // over.
    void StageDataFileLoad();
    // Times the stage catalog's file was read, for the dump.
    int stageCatalogReads = 0;

    // The progress record for the cloud copy, and back.
    std::string GameDataToString();
    void DataBoxing();
    // False when the record is malformed (storing nothing) or its values could not be saved;
    // the error is in the log.
    bool StringToGameData(const std::optional<std::string>& _data);
    void DataReset();
    // The three counts of a chapter (0..3) against the store.
    int CurClearNormalMapSettingNum(int chapter);
    int CurClearNormalMapNum(int chapter);
    int CurClearBigMapNum(int chapter);

    // The language the catalogs and names follow.
    SystemLanguage Language() const;

    // The game's own texts (every table under "Text/"), read on first use.
    const TextTable& Texts();

  private:
    std::optional<TextTable> texts;

    // The text the stage catalog was last read from, whether it was accepted or not, and how
    // its file looked then.
    std::optional<std::string> stageCatalogText;
    std::optional<FileStamp> stageCatalogStamp;

  protected:
    void start() override { start_routine(Start()); }
};
