/*
 * Reads the stage catalog's XML into a map under the stages' key texts. For each stage element,
 * StageAttributes collects the attribute texts, StageData::FromCatalog converts them, and the
 * result is inserted. The first fault ends the read with an error tied to that element, so a
 * caller gets a whole catalog or none.
 */
#include "content/StageCatalog.h"

#include <iterator>
#include <optional>
#include <utility>

#include "content/CatalogXml.h"

namespace {

// The attributes of one stage element, found in one pass over them rather than one search per
// name. Of repeated attributes the first counts, as in a lookup by name.
struct StageAttributes {
    // Views into the parsed document's text, to be used only while that document lives. An unset
    // field means the attribute is absent, which differs from one that is present but empty.
    std::optional<std::string_view> key, storageSize, spin, blocknum, data, hintdata, emptydata;

    explicit StageAttributes(pugi::xml_node stage) {
        const std::pair<std::string_view, std::optional<std::string_view>*> fields[] = {
            {"key", &key},
            {"storageSize", &storageSize},
            {"spin", &spin},
            {"blocknum", &blocknum},
            {"data", &data},
            {"hintdata", &hintdata},
            {"emptydata", &emptydata}};
        for (const pugi::xml_attribute attribute : stage.attributes()) {
            const std::string_view name = attribute.name();
            for (const auto& [wanted, field] : fields) {
                if (name == wanted) {
                    if (!*field) {
                        *field = attribute.value();
                    }
                    break;
                }
            }
        }
    }
};

// A missing attribute reads as an empty text.
std::string_view Or(const std::optional<std::string_view>& text) {
    return text.value_or(std::string_view{});
}

}  // namespace

LoadResult<StageCatalog> ReadStageCatalog(std::string_view text) {
    const CatalogXml xml(kStageCatalogResource, text, "stageinfo");
    if (!xml.ok()) {
        return LoadResult<StageCatalog>::Failure(xml.error());
    }
    const auto fail = [&xml](pugi::xml_node stage, const std::string& what) {
        return LoadResult<StageCatalog>::Failure(xml.ErrorAt(stage, what));
    };
    const auto stages = xml.root().children("stage");
    StageCatalog catalog;
    // The children are walked once just to count them, so the catalog can reserve its room before
    // the inserts.
    catalog.reserve(static_cast<std::size_t>(std::distance(stages.begin(), stages.end())));
    for (const pugi::xml_node stage : stages) {
        const StageAttributes a(stage);
        // The key is the one attribute whose absence is refused here; an empty key="" passes this
        // test. The others fall back to an empty text, and StageData decides whether that is a
        // fault.
        if (!a.key) {
            return fail(stage, "attribute \"key\" of a stage is missing");
        }
        LoadResult<StageData> data =
            StageData::FromCatalog(*a.key, Or(a.storageSize), Or(a.spin), Or(a.blocknum),
                                   Or(a.data), Or(a.hintdata), Or(a.emptydata));
        if (!data) {
            return fail(stage, "stage " + Quoted(*a.key) + ": " + data.error());
        }
        // Insertion refuses a key that is already there. Keys are compared as text, so "7" and
        // "07" count as two stages.
        if (!catalog.insert(std::string(*a.key), std::move(data).value())) {
            return fail(stage, "stage key " + Quoted(*a.key) + " is used twice");
        }
    }
    return LoadResult<StageCatalog>::Success(std::move(catalog));
}
