#include "content/StageCatalog.h"

#include <utility>

#include "content/CatalogXml.h"

LoadResult<StageCatalog> ReadStageCatalog(std::string_view text) {
    const CatalogXml xml(kStageCatalogResource, text, "stageinfo");
    if (!xml.ok()) {
        return LoadResult<StageCatalog>::Failure(xml.error());
    }
    const auto fail = [&xml](pugi::xml_node stage, const std::string& what) {
        return LoadResult<StageCatalog>::Failure(xml.ErrorAt(stage, what));
    };
    StageCatalog catalog;
    for (const pugi::xml_node stage : xml.root().children("stage")) {
        const pugi::xml_attribute keyAttribute = stage.attribute("key");
        if (!keyAttribute) {
            return fail(stage, "attribute \"key\" of a stage is missing");
        }
        std::string key = keyAttribute.value();
        LoadResult<StageData> data = StageData::FromCatalog(
            key, stage.attribute("storageSize").value(), stage.attribute("spin").value(),
            stage.attribute("blocknum").value(), stage.attribute("data").value(),
            stage.attribute("hintdata").value(), stage.attribute("emptydata").value());
        if (!data) {
            return fail(stage, "stage " + Quoted(key) + ": " + data.error());
        }
        if (catalog.contains(key)) {
            return fail(stage, "stage key " + Quoted(key) + " is used twice");
        }
        catalog.insert(std::move(key), std::move(data).value());
    }
    return LoadResult<StageCatalog>::Success(std::move(catalog));
}
