#include "logic/StageCatalog.h"

#include "logic/StageCatalogIndex.h"

LoadResult<StageCatalog> ReadStageCatalog(std::string_view text) {
    // One reading of the rules: the game's index checks the catalog, then every stage is read.
    LoadResult<StageCatalogIndex> index = StageCatalogIndex::Read(text);
    if (!index) {
        return LoadResult<StageCatalog>::Failure(index.error());
    }
    StageCatalog catalog;
    catalog.reserve(index.value().size());
    for (const auto& [key, stage] : index.value()) {
        catalog.insert(key, stage);
    }
    return LoadResult<StageCatalog>::Success(std::move(catalog));
}
