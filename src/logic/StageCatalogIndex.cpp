/*
 * Checks a whole catalog text while leaving each stage as views into the parsed document, and
 * builds a stage's data from those views when it is first asked for. Entries stand in document
 * order, and a map from key to position finds them; both are filled together and must stay in
 * step. When the text changes, a new index can take the stages already built from the older one
 * instead of building them again.
 */
#include "logic/StageCatalogIndex.h"

#include "logic/CatalogXml.h"

#include <iterator>

namespace {

// The attributes of one stage element in one pass; of repeated attributes the first counts.
struct StageAttributes {
    // An absent attribute stays unset, which differs from one present but empty. Reading relies on
    // this for the key; the others count as empty when absent. The views are valid only while the
    // parsed document lives.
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

std::string_view Or(const std::optional<std::string_view>& text) {
    return text.value_or(std::string_view{});
}

}  // namespace

LoadResult<StageCatalogIndex> StageCatalogIndex::Read(std::string_view text) {
    using Result = LoadResult<StageCatalogIndex>;
    StageCatalogIndex catalog;
    // Held by a shared pointer so that the document stays at one address when the catalog is moved
    // out at the end; the entries' views would dangle otherwise.
    catalog.xml_ = std::make_shared<const CatalogXml>("Xml/stageInfo", text, "stageinfo");
    const CatalogXml& xml = *catalog.xml_;
    if (!xml.ok()) {
        return Result::Failure(xml.error());
    }
    const auto stages = xml.root().children("stage");
    const auto count = static_cast<std::size_t>(std::distance(stages.begin(), stages.end()));
    catalog.entries_.reserve(count);
    catalog.index_.reserve(count);
    for (const pugi::xml_node stage : stages) {
        const StageAttributes a(stage);
        if (!a.key) {
            return Result::Failure(xml.ErrorAt(stage, "attribute \"key\" of a stage is missing"));
        }
        // Checks the structure from the raw texts, so a malformed stage is refused here without
        // its data being built.
        const std::string fault =
            StageData::StructureFault(Or(a.blocknum), Or(a.data), Or(a.hintdata), Or(a.emptydata));
        if (!fault.empty()) {
            return Result::Failure(xml.ErrorAt(stage, "stage " + Quoted(*a.key) + ": " + fault));
        }
        std::string key(*a.key);
        // The position stored is the size before the entry is appended, so it is the index the
        // entry is about to get. The map copies the key, which leaves it free to be moved into the
        // entry below.
        if (!catalog.index_.try_emplace(key, catalog.entries_.size()).second) {
            return Result::Failure(
                xml.ErrorAt(stage, "stage key " + Quoted(*a.key) + " is used twice"));
        }
        catalog.entries_.push_back({std::move(key),
                                    Or(a.storageSize),
                                    Or(a.spin),
                                    Or(a.blocknum),
                                    Or(a.data),
                                    Or(a.hintdata),
                                    Or(a.emptydata),
                                    {}});
    }
    return Result::Success(std::move(catalog));
}

// Leaves each stage in just one of the two indexes. A reference got earlier from the older index
// to a stage taken over is no longer valid afterwards.
void StageCatalogIndex::KeepReadStagesOf(StageCatalogIndex& older) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // The same order is the usual case: an edit changes a stage or two, or adds one.
        std::size_t at = i;
        if (at >= older.entries_.size() || older.entries_[at].key != e.key) {
            // After a stage is inserted at the front, entry 5 here was entry 4 there, so the key
            // is looked up. An unknown key gives the older size, which the next test skips.
            at = older.position(e.key);
        }
        if (at >= older.entries_.size()) {
            continue;
        }
        Entry& old = older.entries_[at];
        // Views compare by their characters, not their addresses, so equal attributes match across
        // two separate documents.
        if (old.stage && old.storageSize == e.storageSize && old.spin == e.spin &&
            old.blocknum == e.blocknum && old.data == e.data && old.hintdata == e.hintdata &&
            old.emptydata == e.emptydata) {
            e.stage = std::move(old.stage);
            // A moved-from optional still counts as set. Without the reset, the older index would
            // hand out the emptied stage instead of building it again from its own views.
            old.stage.reset();
        }
    }
}

// The first call for a stage stores it through the mutable field, even on a const index; later
// calls return that same object. The position is not checked and must be below size().
const StageData& StageCatalogIndex::at(std::size_t i) const {
    const Entry& e = entries_[i];
    if (!e.stage) {
        e.stage.emplace(e.key, e.storageSize, e.spin, e.blocknum, e.data, e.hintdata, e.emptydata);
    }
    return *e.stage;
}

const StageData* StageCatalogIndex::find(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &at(it->second);
}
