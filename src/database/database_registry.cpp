#include "database/database_registry.h"

#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "designs/registry.h"
#include "designs/texts.h"
#include "res/database.h"
#include "res/designs.h"

namespace {

/// The file names, and the two texts of each database.
constexpr int kPoolCount = pool::DatabaseSecondTexts + 1;

PoolOffset AppendDescription(RegistryKind& kind, int pool, const char* text) {
    return text ? RegPoolAppendText(kind, pool, text) : kNoPoolOffset;
}

bool DbRegistryBuildEntry(RegistryKind& kind, RegistryFiles files, const char* path, const FileStamp& stamp) {
    const ScopedDatabase database(files == RegistryFiles::Own ? DbReadFileEx(path, DatabaseParts::LinkOnly) : nullptr);
    auto* entry = database ? static_cast<DatabaseEntry*>(RegAllocEntryData(kind)) : nullptr;
    if (!entry)
        return false;
    entry->stamp = stamp;
    entry->firstText = AppendDescription(kind, pool::DatabaseFirstTexts, database->descriptions[0]);
    entry->secondText = AppendDescription(kind, pool::DatabaseSecondTexts, database->descriptions[1]);
    return RegAddEntry(kind, database->name, path, DsnText(str::Database).c_str(), *entry, image::DatabaseLeaf);
}

}  // namespace

void DbRegistryKindInit(RegistryKind& kind) {
    kind.indexName = "database.lbx";
    kind.extension = ".qvt";
    kind.builder = DbRegistryBuildEntry;
    kind.poolCount = kPoolCount;
    kind.title = str::DatabaseIndex;
}

bool DbRegistryLoad() {
    return RegLoad(RegKind(RegistryId::Databases)) != nullptr;
}
