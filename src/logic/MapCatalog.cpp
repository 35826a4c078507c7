/*
 * Reads the picture catalog in one pass over the XML tree. `ReadMapCatalog` walks the elements and
 * hands each picture group to `CatalogReader`, which has a `PictureReader` check one element and
 * build its `MapData`, then inserts that under its key. A fault travels back up as a string, empty
 * meaning none, and the first one ends the reading, so the partly filled catalog is dropped with
 * its reader. The readers refer to the parsed document, which has to outlive them.
 */
#include "logic/MapCatalog.h"

#include <optional>
#include <utility>
#include <vector>

#include "logic/CatalogXml.h"
#include "logic/TextNumbers.h"

namespace {

constexpr std::string_view kNormalGroup = "2";
constexpr std::string_view kBigMapGroup = "3";
constexpr int kZonesPerSide = 5;
constexpr int kZones = kZonesPerSide * kZonesPerSide;

// The name attributes every picture carries, whatever language is read.
constexpr std::string_view kNameAttributes[] = {"name",    "name_fr", "name_es", "name_de",
                                                "name_ru", "name_kr", "name_ja"};

// Reads one picture element; the first rule it breaks ends the catalog.
class PictureReader {
  public:
    PictureReader(const CatalogXml& xml, pugi::xml_node element, bool bigMap,
                  std::optional<AtlasSizes::Size> atlas)
        : xml_(xml), element_(element), bigMap_(bigMap), atlas_(atlas) {}

    // Checks run from the key outwards: the key comes first so that later faults can name the
    // picture, and signs and shape are settled before positions are added up.
    LoadResult<MapData> Read(SystemLanguage language) {
        const std::optional<std::string_view> key = Text("key");
        if (!key) {
            return Fail();
        }
        key_ = *key;
        if (key_.empty()) {
            return Fail("attribute \"key\" of a " + Kind() + " is empty");
        }
        for (const std::string_view attribute : kNameAttributes) {
            if (!Text(attribute)) {
                return Fail();
            }
        }
        // These four are read before any is tested, and each fault overwrites the one before, so
        // with several bad numbers the error names the last.
        const std::optional<int> w = Whole("w"), h = Whole("h"), x = Whole("x"), y = Whole("y");
        if (!w || !h || !x || !y) {
            return Fail();
        }
        if (*w < 1 || *h < 1) {
            return Fail(Subject() + " has no pixels (" + Size(*w, *h) + ")");
        }
        if (*w != *h) {
            return Fail(Subject() + " is " + Size(*w, *h) + " pixels; pictures are square");
        }
        if (*x < 0 || *y < 0) {
            return Fail(Subject() + " lies outside its atlas, at " + Size(*x, *y));
        }
        // Beyond the atlas the texture would repeat its edge pixels into a board of nonsense.
        if (atlas_ && (static_cast<long long>(*x) + *w > atlas_->width ||
                       static_cast<long long>(*y) + *h > atlas_->height)) {
            return Fail(Subject() + " at " + Size(*x, *y) + ", " + Size(*w, *h) +
                        " pixels, leaves its atlas of " + Size(atlas_->width, atlas_->height));
        }
        // Applies even when the atlas size is known. The sums are made in `long long` because a
        // position near the top of `int` plus the side would overflow.
        if (static_cast<long long>(*x) + *w > kMaxAtlasSide ||
            static_cast<long long>(*y) + *h > kMaxAtlasSide) {
            return Fail(Subject() + " at " + Size(*x, *y) + ", " + Size(*w, *h) +
                        " pixels, leaves the largest atlas of " +
                        Size(kMaxAtlasSide, kMaxAtlasSide));
        }
        int size = 0;
        std::optional<std::vector<int>> division;
        if (bigMap_) {
            const std::optional<int> zoneSide = Whole("size");
            if (!zoneSide) {
                return Fail();
            }
            // The side is within the atlas here, so five zones of a side within it cannot overflow.
            if (*zoneSide < 1 || *zoneSide > kMaxAtlasSide || *w != kZonesPerSide * *zoneSide) {
                return Fail(Subject() + " is " + std::to_string(*w) +
                            " pixels wide, not 5 zones of side " + std::to_string(*zoneSide));
            }
            // A normal picture keeps size 0 and no division at all, while a big map with nothing
            // listed has an empty division.
            size = *zoneSide;
            division = Zones();
            if (!division) {
                return Fail();
            }
        }
        // The limit is on what one stage shows: a big map 320 pixels wide passes with zones of 64,
        // while a normal picture of 65 is refused.
        if (const int stageSide = bigMap_ ? size : *w; stageSide > kMaxStageSide) {
            return Fail(Subject() + (bigMap_ ? "'s zones are " : " is ") +
                        Size(stageSide, stageSide) + " pixels; a stage's picture has at most " +
                        std::to_string(kMaxStageSide) + " a side");
        }
        // The attributes are dereferenced without a test because the loop over `kNameAttributes`
        // has already found them. `NameAttribute` must therefore return a name from that list; a
        // new language needs its attribute added there.
        return LoadResult<MapData>::Success(MapData(
            bigMap_, std::string(*Text(NameAttribute(language))), std::string(*Text("name_kr")),
            std::string(*Text("name_ja")), *w, *h, *x, *y, size, std::move(division)));
    }

    const std::string& key() const { return key_; }

  private:
    std::string Kind() const { return bigMap_ ? "big map" : "picture"; }
    std::string Subject() const { return Kind() + " " + Quoted(key_); }
    static std::string Size(int a, int b) { return std::to_string(a) + " x " + std::to_string(b); }
    // Until the key is read, or when it is missing, there is no name to quote, so the fault speaks
    // of "a picture" or "a big map".
    std::string Owner() const { return key_.empty() ? "a " + Kind() : Subject(); }

    // A required attribute; none (and the fault noted) when it is missing.
    std::optional<std::string_view> Text(std::string_view name) {
        // pugixml wants a null-terminated name, which a string view does not promise, hence the
        // copy.
        const pugi::xml_attribute attribute = element_.attribute(std::string(name).c_str());
        if (!attribute) {
            fault_ = "attribute " + Quoted(name) + " of " + Owner() + " is missing";
            return std::nullopt;
        }
        // The view points into the parsed document and is valid as long as that is.
        return std::string_view(attribute.value());
    }

    std::optional<int> Whole(std::string_view name) {
        const std::optional<std::string_view> text = Text(name);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<int> value = ParseWholeNumber(*text);
        if (!value) {
            fault_ = "attribute " + Quoted(name) + " of " + Owner() + " is not a whole number";
        }
        return value;
    }

    // "completeDivision": zone numbers separated by ","; empty for none, no trailing ",".
    std::optional<std::vector<int>> Zones() {
        // None means a fault was noted, whereas an empty vector is a good result. "1,7,25" gives
        // three zones in the order written; a repeated number is kept twice.
        const std::optional<std::string_view> text = Text("completeDivision");
        if (!text) {
            return std::nullopt;
        }
        std::vector<int> zones;
        if (text->empty()) {
            return zones;
        }
        // Tested before splitting so that the error names the trailing comma rather than an empty
        // piece.
        if (text->back() == ',') {
            fault_ = "the zone list " + Quoted(*text) + " of " + Owner() + " ends with \",\"";
            return std::nullopt;
        }
        for (const std::string_view piece : SplitAt(*text, ',')) {
            const std::optional<int> zone = ParseWholeNumber(piece);
            if (!zone) {
                fault_ = "zone " + Quoted(piece) + " in the zone list of " + Owner() +
                         " is not a whole number";
                return std::nullopt;
            }
            if (*zone < 1 || *zone > kZones) {
                fault_ = "zone " + std::to_string(*zone) + " in the zone list of " + Owner() +
                         " is not one of its zones 1 to " + std::to_string(kZones);
                return std::nullopt;
            }
            zones.push_back(*zone);
        }
        return zones;
    }

    LoadResult<MapData> Fail() { return Fail(fault_); }
    LoadResult<MapData> Fail(const std::string& what) {
        // Adds the resource and the picture element's line to the bare message.
        return LoadResult<MapData>::Failure(xml_.ErrorAt(element_, what));
    }

    const CatalogXml& xml_;
    pugi::xml_node element_;
    bool bigMap_;
    std::optional<AtlasSizes::Size> atlas_;
    std::string key_;
    // Set by `Text`, `Whole` and `Zones` just before they return none; `Fail()` without an
    // argument reports it, so it may follow only such a return.
    std::string fault_;
};

const char* NodeKind(pugi::xml_node node) {
    switch (node.type()) {
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
        case pugi::node_declaration:
            return "a processing instruction";
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return "text";
        default:
            return "a non-element node";
    }
}

// The next element after `node` in document order, within `root`'s descendants.
pugi::xml_node NextInTree(pugi::xml_node node, pugi::xml_node root) {
    // Goes down first, then across, then up until an ancestor has a sibling. Reaching `root` ends
    // the walk, so nothing beside or above it is visited. For a root holding A, with child B, and
    // then C, the order is A, B, C, none.
    if (pugi::xml_node child = node.first_child()) {
        return child;
    }
    while (node && node != root) {
        if (pugi::xml_node sibling = node.next_sibling()) {
            return sibling;
        }
        node = node.parent();
    }
    return {};
}

class CatalogReader {
  public:
    CatalogReader(const CatalogXml& xml, SystemLanguage language, const AtlasSizes& atlases)
        : xml_(xml), language_(language), atlases_(atlases) {}

    // Empty when every picture of the group was added.
    std::string ReadGroup(pugi::xml_node group) {
        // A missing attribute reads as empty text, which matches neither code, so such a group is
        // skipped without a fault.
        const std::string_view code = group.attribute("atlasCode").value();
        if (code == kNormalGroup) {
            // Children with other names are passed over here, whereas the big-map group reads
            // every element as a picture, whatever its name.
            for (pugi::xml_node child : group.children("img")) {
                if (std::string fault = Add(child, false); !fault.empty()) {
                    return fault;
                }
            }
        } else if (code == kBigMapGroup) {
            for (pugi::xml_node child : group.children()) {
                if (child.type() != pugi::node_element) {
                    return xml_.ErrorAt(
                        child, std::string(NodeKind(child)) + " is not allowed in a big-map group");
                }
                if (std::string fault = Add(child, true); !fault.empty()) {
                    return fault;
                }
            }
        }
        return {};
    }

    // Moves the catalog out, so call it once, after the last group.
    MapCatalog Take() { return std::move(catalog_); }

  private:
    std::string Add(pugi::xml_node element, bool bigMap) {
        PictureReader reader(xml_, element, bigMap, bigMap ? atlases_.bigMap : atlases_.normal);
        LoadResult<MapData> picture = reader.Read(language_);
        if (!picture) {
            return picture.error();
        }
        // One catalog serves both kinds of group, so a key shared by a normal picture and a big
        // map is refused as well. Moving `picture` selects the overload of `value()` that hands
        // over the data instead of copying it.
        if (!catalog_.insert(reader.key(), std::move(picture).value())) {
            return xml_.ErrorAt(element, "map key " + Quoted(reader.key()) + " is used twice");
        }
        return {};
    }

    const CatalogXml& xml_;
    SystemLanguage language_;
    AtlasSizes atlases_;
    MapCatalog catalog_;
};

}  // namespace

LoadResult<MapCatalog> ReadMapCatalog(std::string_view text, SystemLanguage language,
                                      const AtlasSizes& atlases) {
    const CatalogXml xml(kMapCatalogResource, text, "data");
    if (!xml.ok()) {
        return LoadResult<MapCatalog>::Failure(xml.error());
    }
    CatalogReader reader(xml, language, atlases);
    const pugi::xml_node root = xml.root();
    // The walk goes through all depths, so a group is found however deeply it is nested; the
    // document element itself is not tested.
    for (pugi::xml_node node = NextInTree(root, root); node; node = NextInTree(node, root)) {
        if (node.type() == pugi::node_element && std::string_view(node.name()) == "img_atlas") {
            if (std::string fault = reader.ReadGroup(node); !fault.empty()) {
                return LoadResult<MapCatalog>::Failure(std::move(fault));
            }
        }
    }
    return LoadResult<MapCatalog>::Success(reader.Take());
}
