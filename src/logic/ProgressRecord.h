// The progress record: the progress-relevant preference keys as one text of entries
// key "," value "|", built for the cloud copy and stored back from it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "logic/MapCatalog.h"
#include "logic/OrderedMap.h"
#include "logic/PrefsView.h"

// The outcome of storing a record; `error` is the one line to log when nothing was stored,
// `note` the one line to log when values outside their keys' ranges were stored clamped.
struct RestoreResult {
    bool ok = false;
    std::string error;
    std::string note;

    explicit operator bool() const { return ok; }
};

class ProgressRecord {
  public:
    static constexpr int maxChapter = 4;
    // What the store can hold, so that a record it takes can always be saved within the store
    // file's size limit (storeFileLimit), which a store over it is set aside for: keys of at
    // most this many bytes, and this many keys in all, the stored ones and the record's
    // together. The game's own progress is some 1,500 keys of under 40 bytes.
    static constexpr std::size_t maxKeyBytes = 64;
    static constexpr std::size_t maxStoredKeys = 20000;
    static constexpr std::size_t storeFileLimit = 16u << 20;
    // A key in the file: quoted, every byte escaped at worst as \u00XX, a value of 11
    // characters, the separators and the indent.
    static constexpr std::size_t worstEntryBytes = 2 + 6 * maxKeyBytes + 2 + 11 + 2 + 2;
    static_assert(maxStoredKeys * worstEntryBytes < storeFileLimit - 4096);

    // Builds the record from the store: cleared pictures, big maps and zones in catalog order
    // (always with value 1), then stored map and zone keys the catalog does not list (so that no
    // stored progress is ever left out), the chapters' "_Clr" values, "Coin" and "FirstStart".
    std::string GameDataToString(const MapCatalog& mapData, const PrefsView& prefs);

    // `data` from `parseData`, in insertion order.
    void DataBoxing();

    // Stores every pair of the record into the store, merging, then saves. None stores nothing
    // ("data is Empty"). A malformed record (an entry without ",", an empty key, a key that is
    // not valid UTF-8, a value that is not a 32-bit whole number, text after the last "|")
    // stores nothing and is not saved; of a repeated key the later value wins.
    // A value outside its key's range (StoredRange) is stored clamped, and `note` says so. A
    // record the store could not hold (a key over maxKeyBytes, more than maxStoredKeys keys
    // with those already stored) stores nothing.
    // A store that cannot be saved makes it fail too, though the values are in the store.
    RestoreResult StringToGameData(const std::optional<std::string>& _data, PrefsView& prefs);

    // Deletes every key, then saves; false when the save failed.
    static bool DataReset(PrefsView& prefs);

    std::optional<std::string> data;         // the last record built or received
    OrderedMap<std::string, int> parseData;  // that record as pairs
};
