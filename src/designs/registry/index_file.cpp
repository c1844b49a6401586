// The index file of a kind: a header, the pools, and the tree as nested levels. It is only a cache, so anything in it
// that is not exactly as it would have been written makes it foreign, and the kind is built anew.
#include <algorithm>
#include <cstring>

#include "designs/files/file_io.h"
#include "designs/registry/registry_parts.h"
#include "foundation/file_system.h"
#include "platform/base/text.h"

namespace {

using namespace std::string_view_literals;

// Saves a kind as one block of bytes and restores it: the header, each pool behind its 16-bit
// length, then the tree as levels nested in one another. The Read functions mirror the Write
// functions field by field, so a change to one needs the same change in the other and in
// StoredEntrySize. Pools precede the levels because entries are checked against them while being
// read. User entries look up their template in the Templates kind, which has to be loaded before.
// RegCheckFile then compares the restored entries with the files on disk.
constexpr std::string_view kHeader =
    "QVLBTEMPLATEREGISTRY_32\0Jan 01 2000\0"
    "00:00:00\0"
    "32 Bit\0Plumtag index 1\0"sv;
// A 16-bit node count and the 32-bit length of the level.
constexpr size_t kLevelHeadSize = 6;
// The 32-bit size of the entry, the 16-bit image and the 16-bit length of the name.
constexpr size_t kNodeHeadSize = 8;
constexpr size_t kPointerSize = 4;  // The room that entries keep for what only means something in memory.
// Writer and reader share this limit on the recursion. Level 32 may hold entries but no folders; a
// deeper tree is not written at all.
constexpr int kMaxLevels = 32;
constexpr uint16_t kCustomEntryFlag = 1;

size_t StoredEntrySize(RegistryId id) {
    // Indexed by RegistryId, so the order must follow its values. Each size is the 26 bytes that
    // WriteEntry puts out for every kind plus those of WriteFields; for databases that is 26 + 4 =
    // 30.
    constexpr size_t kSizes[] = {80, 88, 30};
    return kSizes[static_cast<size_t>(id)];
}

// Writing

void WritePreviews(ByteWriter& out, const PreviewOffsets& previews) {
    for (uint32_t offset : previews)
        out.U32(offset);
}

void WriteFields(ByteWriter& out, const TemplateEntry& entry) {
    out.U16(entry.custom ? kCustomEntryFlag : 0);
    out.U16(entry.stock);
    // The three 16-bit numbers take the place of the paper colour. Both forms must have the same
    // length, since a template entry has one stored size.
    if (entry.custom) {
        out.U16(entry.customNumber);
        out.U16(entry.baseLayout);
        out.U16(0);
    } else {
        DsnWritePaperColour(out, entry.paper);
    }
    WritePreviews(out, entry.previews);
    out.U16(entry.description);
    out.U16(entry.layout);
}

void WriteFields(ByteWriter& out, const UserDesignEntry& entry) {
    out.U16(entry.userDefined);
    out.U16(entry.templateNames);
    out.U16(entry.description);
    out.U16(entry.layout);
    // Stands for the template's node and entry, which ResolveTemplate finds again from
    // templateNames.
    out.Zeros(2 * kPointerSize);
    DsnWritePaperColour(out, entry.paper);
    WritePreviews(out, entry.previews);
}

void WriteFields(ByteWriter& out, const DatabaseEntry& entry) {
    out.U16(entry.firstText);
    out.U16(entry.secondText);
}

void WriteEntry(ByteWriter& out, RegistryEntry& entry) {
    out.U16(entry.fileName);
    out.Zeros(kPointerSize);
    out.U32(static_cast<uint32_t>(entry.kind));
    out.U32(entry.marks.Bits());
    out.U16(entry.stamp.date);
    out.U16(entry.stamp.time);
    out.U32(entry.stamp.sizeLow);
    out.U32(entry.stamp.sizeHigh);
    // The visitor passes the entry as its concrete type, which selects the matching WriteFields
    // overload.
    RegVisitEntry(entry, [&](const auto& whole) { WriteFields(out, whole); });
}

// Null means "treat as a folder" to the callers, which then go on to the node's children.
RegistryEntry* LeafEntry(const OutlineNode& node) {
    return node.IsFolder() ? nullptr : RegEntryOf(&node);
}

// Must count exactly what WriteLevel writes, as the buffer is allocated from this sum. A level
// with a single database entry named "Cards" takes 6 + 8 + 6 + 30 = 50 bytes; an empty folder
// still takes 6 for its level head.
size_t LevelSize(const OutlineNode* first) {
    size_t size = kLevelHeadSize;
    for (const OutlineNode* node = first; node; node = node->nextSibling) {
        const RegistryEntry* entry = LeafEntry(*node);
        size += kNodeHeadSize + std::strlen(node->name) + 1;
        size += entry ? StoredEntrySize(entry->kind) : LevelSize(node->firstChild);
    }
    return size;
}

bool WriteLevel(ByteWriter& out, const OutlineNode* first, int level) {
    int count = 0;
    for (const OutlineNode* node = first; node; node = node->nextSibling)
        ++count;
    out.U16(count);
    out.U32(static_cast<uint32_t>(LevelSize(first)));
    for (const OutlineNode* node = first; node; node = node->nextSibling) {
        RegistryEntry* entry = LeafEntry(*node);
        // Size 0 tells the reader that a nested level follows the name instead of an entry.
        out.U32(entry ? static_cast<uint32_t>(StoredEntrySize(entry->kind)) : 0);
        out.U16(TreeNodeImageId(*node));
        // The length includes the terminator, because the reader uses the name in place as a C
        // string.
        out.U16(static_cast<uint32_t>(std::strlen(node->name) + 1));
        out.TerminatedText(node->name);
        if (entry)
            WriteEntry(out, *entry);
        else if (level == kMaxLevels || !WriteLevel(out, node->firstChild, level + 1))
            return false;
    }
    return true;
}

// Reading. The pools are there by now, so each offset can be checked.

void ReadPreviews(ByteReader& in, PreviewOffsets& previews) {
    for (uint32_t& offset : previews)
        offset = in.U32();
}

// A missing text is legitimate, since an entry is kept even when its text could not be added to
// the pool.
bool IsTextOrNone(const RegistryKind& kind, int pool, PoolOffset offset) {
    return offset == kNoPoolOffset || RegPoolHasText(kind, pool, offset);
}

bool ReadFields(ByteReader& in, const RegistryKind& kind, TemplateEntry& entry) {
    entry.custom = in.U16() & kCustomEntryFlag;
    entry.stock = in.U16();
    if (entry.custom) {
        entry.customNumber = in.U16();
        entry.baseLayout = in.U16();
        // Takes up the zero that the writer put after baseLayout, so that the previews are read
        // from the right place.
        in.U16();
        entry.paper = kWhitePaper;
    } else {
        entry.paper = DsnReadPaperColour(in);
    }
    ReadPreviews(in, entry.previews);
    entry.description = in.U16();
    entry.layout = in.U16();
    // The layout is required here, as a template is not listed without one, while the description
    // may be absent.
    return IsTextOrNone(kind, pool::TemplateDescriptions, entry.description) && RegEntryLayout(entry);
}

void ResolveTemplate(const RegistryKind& kind, const char* fileName, UserDesignEntry& entry) {
    const std::string_view name = RegPoolText(kind, pool::UserTemplateNames, entry.templateNames);
    // Both comparisons are exact, because the stored texts were copied from a node and its entry.
    // A template that is no longer there leaves both pointers null, and the user entry remains
    // valid.
    entry.templateNode = RegFindEntry(RegKind(RegistryId::Templates), [&](OutlineNode& node, RegistryEntry& other) {
        return node.name == name && std::strcmp(RegFileName(other), fileName) == 0;
    });
    entry.templateEntry = static_cast<TemplateEntry*>(RegEntryOf(entry.templateNode));
}

bool ReadFields(ByteReader& in, const RegistryKind& kind, UserDesignEntry& entry) {
    entry.userDefined = in.U16() != 0;
    entry.templateNames = in.U16();
    entry.description = in.U16();
    entry.layout = in.U16();
    in.Skip(2 * kPointerSize);
    entry.paper = DsnReadPaperColour(in);
    ReadPreviews(in, entry.previews);

    // Null means that the second text is absent, which makes the index foreign; an empty text only
    // means that no template was known.
    const char* fileName = RegTemplateFileName(entry);
    if (fileName)
        ResolveTemplate(kind, fileName, entry);
    // Unlike a template, a user design may lack a layout: one whose file could not be read is
    // listed without it. An offset that is present must still lead to a valid layout.
    return fileName && IsTextOrNone(kind, pool::UserDescriptions, entry.description) &&
           (entry.layout == kNoPoolOffset || RegEntryLayout(entry));
}

bool ReadFields(ByteReader& in, const RegistryKind& kind, DatabaseEntry& entry) {
    entry.firstText = in.U16();
    entry.secondText = in.U16();
    return IsTextOrNone(kind, pool::DatabaseFirstTexts, entry.firstText) &&
           IsTextOrNone(kind, pool::DatabaseSecondTexts, entry.secondText);
}

RegistryEntry* ReadEntry(ByteReader& in, RegistryKind& kind) {
    RegistryEntry* entry = RegAllocEntryData(kind);
    if (!entry)
        return nullptr;
    // The order and widths are those of WriteEntry. A refused entry is not freed here, since the
    // caller then gives up the whole kind.
    entry->fileName = in.U16();
    in.Skip(kPointerSize);
    const bool ofThisKind = in.U32() == static_cast<uint32_t>(kind.id);
    // FileFound belongs to one comparison with the folder. Taken over from the file, it would hide
    // from RegCheckFile that a listed file has gone.
    entry->marks = FlagSet<EntryMark>::FromBits(in.U32()).Without(EntryMark::FileFound);
    // A braced list is evaluated from left to right, so these reads follow the order in the file;
    // arguments in parentheses would have no such guarantee.
    entry->stamp = {in.U16(), in.U16(), in.U32(), in.U32()};
    const bool sound = ofThisKind && RegPoolHasText(kind, pool::FileNames, entry->fileName) &&
                       RegVisitEntry(*entry, [&](auto& whole) { return ReadFields(in, kind, whole); });
    return sound ? entry : nullptr;
}

bool ReadLevel(ByteReader& in, RegistryKind& kind, OutlineNode* parent, int level) {
    const int count = in.U16();
    in.U32();  // The level's length, which only a reader that skips levels would need.
    for (int index = 0; index < count && in.Ok(); ++index) {
        const uint32_t dataSize = in.U32();
        const int image = in.U16();
        const std::string_view name = AsText(in.Bytes(in.U16()));
        // The name must end in a terminator because it is passed on as a C string. An entry must
        // have exactly the size that this kind writes.
        if ((!name.empty() && name.back() != 0) || (dataSize != 0 && dataSize != StoredEntrySize(kind.id)))
            return false;
        RegistryEntry* entry = dataSize != 0 ? ReadEntry(in, kind) : nullptr;
        if (dataSize != 0 && !entry)
            return false;

        // A length of 1 is the terminator alone. A level without a name gets no node, and its
        // contents go directly under the parent.
        const bool named = name.size() > 1;
        OutlineNode* node = named ? TreeAddNode(*kind.tree, parent, name.data(), entry, {}, {}, image) : parent;
        if (named && !node)
            return false;
        // Each node read gets an entry of its own, even where two nodes shared one entry when the
        // index was written.
        if (entry)
            entry->node = node;
        else if (level == kMaxLevels || !ReadLevel(in, kind, node, level + 1))
            return false;
    }
    return in.Ok();
}

bool ReadPools(ByteReader& in, RegistryKind& kind) {
    for (int pool = 0; pool < kind.poolCount; ++pool) {
        const std::span<const uint8_t> bytes = in.Bytes(in.U16());
        // Empty pools are skipped because RegPoolAppend reports empty input as a failure. The
        // kind's pools must be empty beforehand: the bytes then land at offset 0 and the stored
        // offsets hold.
        if (!bytes.empty() && RegPoolAppend(kind, pool, bytes) == kNoPoolOffset)
            return false;
    }
    return in.Ok();
}

}  // namespace

bool RegWriteIndex(const RegistryKind& kind) {
    const auto pools = std::span(kind.pools).first(kind.poolCount);
    const OutlineNode* root = kind.tree->firstRoot;
    // A tree without nodes writes no level at all, not even a level head.
    size_t size = kHeader.size() + (root ? LevelSize(root) : 0);
    for (std::span<const uint8_t> pool : pools)
        size += sizeof(uint16_t) + pool.size();

    const MemArray<uint8_t> bytes(size);
    ByteWriter out(bytes);
    out.Bytes(AsBytes(kHeader));
    for (std::span<const uint8_t> pool : pools) {
        out.U16(static_cast<uint32_t>(pool.size()));
        out.Bytes(pool);
    }
    char path[kPathSize];
    RegFilePath(kind, RegistryExtension::None, kind.indexName, path);
    // The old file is replaced only after every level was written and the writer reports no error.
    if ((!root || WriteLevel(out, root, 1)) && out.Ok() && DsnReplaceFile(path, bytes))
        return true;
    FileDelete(path);  // An index that is out of date would be trusted.
    return false;
}

OutlineTree* RegReadIndex(RegistryKind& kind) {
    char path[kPathSize];
    RegFilePath(kind, RegistryExtension::None, kind.indexName, path);
    const auto bytes = DsnLoadFile(path);
    // The header contains zero bytes; its string_view carries the full length, so the texts behind
    // them are compared as well.
    if (!bytes || !AsText(*bytes).starts_with(kHeader))
        return nullptr;
    ByteReader in(*bytes);
    in.Skip(kHeader.size());
    // The tree comes before the pools, because they are allocated on its heap. If anything fails
    // afterwards, RegFree clears kind.tree and the function returns null.
    kind.tree = TreeCreate();
    // The index of an empty folder ends with its pools.
    if (!kind.tree || !ReadPools(in, kind) || (in.Remaining() > 0 && !ReadLevel(in, kind, nullptr, 1)))
        RegFree(kind);
    return kind.tree;
}

bool RegCheckFile(const char* fileName, const RegistryKind& kind, const FileStamp& stamp) {
    // Without a file name the meaning turns round: true says that some entry was not marked by the
    // earlier calls. If a and b are listed and only a was checked, the answer is true because of
    // b.
    if (!fileName)
        return RegFindEntry(kind,
                            [](OutlineNode&, RegistryEntry& entry) { return !entry.marks.Has(EntryMark::FileFound); });

    const std::string name = RegBareName(fileName);
    bool listed = false;
    // The search goes on past entries that match, so all entries of a file with several are
    // marked; it stops at the first whose stamp differs.
    const OutlineNode* outdated = RegFindEntry(kind, [&](OutlineNode&, RegistryEntry& entry) {
        if (!EqualNoCase(RegFileName(entry), name))
            return false;
        listed = true;
        entry.marks.Set(EntryMark::FileFound);
        return entry.stamp != stamp;
    });
    // A file without any entry is new to the index and counts as not current.
    return listed && !outdated;
}
