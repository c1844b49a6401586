// The kinds, their pools, and adding entries to their trees.
#include <algorithm>
#include <cstring>

#include "database/database_registry.h"
#include "designs/custom_templates.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "document/preferences.h"
#include "foundation/memory_heap.h"
#include "foundation/path.h"
#include "res/designs.h"
#include "runtime/modules.h"

namespace {

// Keeps the three kinds and the operations on their trees and pools. An entry holds offsets into
// its kind's pools instead of pointers, because a pool can move when it grows and because offsets
// can be stored in the index file. RegSetupKinds has to run before any kind is loaded. A new entry
// is made by RegAllocEntryData, filled by the caller and handed to RegAddEntry, which stores its
// file name and hangs it in the tree. Entries and pools live on the tree's heap, so they end with
// the tree.
constexpr char kDefaultFolder[] = "TEMPLATE\\";
constexpr int kLastNameNumber = 512;
// The six 16-bit numbers that stand before the blocks of a stored layout.
constexpr size_t kLayoutHeadSize = 12;

// RegKind uses the id as an index, so the order here must follow the values of RegistryId.
std::array<RegistryKind, 3> kinds{
    {{.id = RegistryId::Templates}, {.id = RegistryId::UserDesigns}, {.id = RegistryId::Databases}}};

std::span<const uint8_t> PoolFrom(const RegistryKind& kind, int pool, PoolOffset offset) {
    const std::span<const uint8_t> bytes = kind.pools[pool];
    // An offset at or past the end gives an empty range, so a wrong offset reads as "nothing
    // there".
    return offset < bytes.size() ? bytes.subspan(offset) : std::span<const uint8_t>();
}

const char* TerminatedTextIn(std::span<const uint8_t> bytes) {
    // Text counts only if its terminator lies inside the range; the pointer can then be used as a
    // C string without running past the pool.
    return std::ranges::find(bytes, 0) != bytes.end() ? reinterpret_cast<const char*>(bytes.data()) : nullptr;
}

bool HasChild(const OutlineNode& folder, std::string_view name) {
    for (const OutlineNode* child = folder.firstChild; child; child = child->nextSibling) {
        if (child->name == name)
            return true;
    }
    return false;
}

OutlineNode* AddUniqueNode(OutlineTree& tree, OutlineNode* folder, const char* name, RegistryEntry& entry, int image) {
    std::string unique = name;
    // A second "Cards" in a folder becomes "Cards (2)", a third "Cards (3)". Top-level nodes are
    // not checked, and after number 512 the last name is used even if it is taken.
    for (int number = 2; folder && number <= kLastNameNumber && HasChild(*folder, unique); ++number)
        unique = std::string(name) + " (" + std::to_string(number) + ")";
    return TreeAddNode(tree, folder, unique.c_str(), &entry, {}, {}, image);
}

// Design templates are listed a second time, all together under their top-level folder.
bool AddSortedNode(OutlineTree& tree, std::string_view category, const char* name, RegistryEntry& entry, int image) {
    // Category "Cards\Small" gives "Cards\" followed by the text of SortedByProduct. A category
    // without a backslash is used whole.
    const std::string path =
        std::string(category.substr(0, category.find('\\'))) + '\\' + DsnText(str::SortedByProduct);
    // The entry already stands in the sorted folder, so a second node would only repeat it.
    if (category.starts_with(path))
        return true;
    OutlineNode* folder = TreeFindPath(tree, path, TreeMissing::Create);
    // The second node shares the entry; entry.node goes on pointing to the first.
    return folder && AddUniqueNode(tree, folder, name, entry, image);
}

}  // namespace

RegistryKind& RegKind(RegistryId id) {
    return kinds[static_cast<size_t>(id)];
}

void RegSetupKinds() {
    const std::string_view subfolder = TextIn(AppPrefs().templatesFolder);
    for (RegistryKind& kind : kinds) {
        CopyText(kind.folder, AppProgramFolder);
        AppendText(kind.folder, subfolder.empty() ? kDefaultFolder : subfolder);
        // File names are appended directly to the folder, so it must end in a backslash whatever
        // the preference holds.
        if (!TextIn(kind.folder).ends_with('\\'))
            AppendText(kind.folder, "\\");
        // Freeing, reading and writing all loop up to this count; a pool beyond it would be
        // neither freed nor stored.
        kind.poolCount = static_cast<int>(kind.pools.size());
    }

    RegistryKind& templates = RegKind(RegistryId::Templates);
    templates.indexName = "design.lbx";
    templates.extension = ".LBT";
    templates.builder = RegBuildTemplates;
    templates.title = str::DesignIndex;
    CopyText(templates.customPrefix, DsnText(str::CustomFilePrefix));
    // Only a kind with this extension has its folder searched for custom files; the user designs
    // leave it null.
    templates.customExtension = kCustomTemplateExtension;

    RegistryKind& userDesigns = RegKind(RegistryId::UserDesigns);
    userDesigns.indexName = "user.lbx";
    userDesigns.extension = ".LBU";
    userDesigns.builder = RegBuildUserDesigns;
    userDesigns.title = str::UserIndex;

    DbRegistryKindInit(RegKind(RegistryId::Databases));
}

// Hands the tree over to the caller, who has to destroy it. The pools are forgotten, not freed, as
// their memory belongs to the tree's heap; texts of the detached entries can no longer be looked
// up through the kind.
OutlineTree* RegDetachTree(RegistryKind& kind) {
    kind.pools = {};
    return std::exchange(kind.tree, nullptr);
}

void RegFree(RegistryKind& kind) {
    // The pools are freed while the heap they come from still exists; destroying the tree comes
    // last.
    for (int pool = 0; pool < kind.poolCount; ++pool)
        RegPoolFree(kind, pool);
    TreeDestroy(RegDetachTree(kind));
}

void RegPoolFree(RegistryKind& kind, int pool) {
    MemHeapFree(std::exchange(kind.pools[pool], {}).data());
}

PoolOffset RegPoolAppend(RegistryKind& kind, int pool, std::span<const uint8_t> bytes) {
    constexpr size_t kSlack = 2048;
    uint8_t* block = kind.pools[pool].data();
    const size_t offset = kind.pools[pool].size();
    // Growing may move the block, which makes pointers obtained earlier from RegPoolText invalid.
    // On failure the pool keeps its old contents.
    if (bytes.empty() || !MemHeapEnsureArray(*kind.tree->heap, block, offset + bytes.size(), kSlack))
        return kNoPoolOffset;
    std::ranges::copy(bytes, block + offset);
    kind.pools[pool] = {block, offset + bytes.size()};
    // The offset is the size before appending: 6 bytes added to a pool of 10 return 10 and leave
    // 16.
    return static_cast<PoolOffset>(offset);
}

PoolOffset RegPoolAppendText(RegistryKind& kind, int pool, const char* text) {
    // The terminator is stored too, since lookups depend on it. An empty text therefore takes one
    // byte and has an offset, while a null text has none.
    return text ? RegPoolAppend(kind, pool, AsBytes({text, std::strlen(text) + 1})) : kNoPoolOffset;
}

// Returns an empty text instead of null where nothing valid is stored; RegPoolHasText tells the
// two apart.
const char* RegPoolText(const RegistryKind& kind, int pool, PoolOffset offset) {
    const char* text = TerminatedTextIn(PoolFrom(kind, pool, offset));
    return text ? text : "";
}

bool RegPoolHasText(const RegistryKind& kind, int pool, PoolOffset offset) {
    return TerminatedTextIn(PoolFrom(kind, pool, offset)) != nullptr;
}

const char* RegTemplateFileName(const UserDesignEntry& entry) {
    const auto names = PoolFrom(RegKind(entry.kind), pool::UserTemplateNames, entry.templateNames);
    const char* first = TerminatedTextIn(names);
    // Steps over the first text and its terminator: for "Plum 101" the second begins 9 bytes on.
    // The result is null if either text is not terminated.
    return first ? TerminatedTextIn(names.subspan(std::strlen(first) + 1)) : nullptr;
}

PoolOffset RegPoolAppendLayout(RegistryKind& kind, int pool, const SheetLayout& layout) {
    // Sized for the largest layout, but only the bytes written go into the pool.
    std::array<uint8_t, kLayoutHeadSize + kMaxBlocks * kStoredGeometrySize> record;
    ByteWriter out(record);
    const SheetHeader& sheet = layout.sheet;
    for (int number : {sheet.width, sheet.height, sheet.sides, int{sheet.flags.Bits()}, sheet.parts, sheet.blockCount})
        out.U16(number);
    for (const BlockGeometry& block : layout.Blocks())
        DsnWriteGeometry(out, block, GeometryOrder::GridFirst);
    return RegPoolAppend(kind, pool, out.Written());
}

std::optional<SheetLayout> RegPoolLayout(const RegistryKind& kind, int pool, PoolOffset offset) {
    ByteReader in(PoolFrom(kind, pool, offset));
    SheetLayout layout;
    SheetHeader& sheet = layout.sheet;
    sheet.width = in.U16();
    sheet.height = in.U16();
    sheet.sides = in.U16();
    sheet.flags = FlagSet<SheetFlag>::FromBits(in.U16());
    sheet.parts = in.U16();
    sheet.blockCount = in.U16();
    // The loop is bounded so that a damaged count cannot write past the array; DsnIsValidLayout
    // then judges the count itself.
    for (int block = 0; block < std::min(sheet.blockCount, kMaxBlocks); ++block)
        layout.blocks[block] = DsnReadGeometry(in, GeometryOrder::GridFirst);
    return in.Ok() && DsnIsValidLayout(layout) ? std::optional(layout) : std::nullopt;
}

RegistryEntry* RegAllocEntryData(RegistryKind& kind) {
    MemHeap& heap = *kind.tree->heap;
    RegistryEntry* entry = nullptr;
    // The type created must match the kind, because RegEntryLayout and others cast by entry.kind
    // alone.
    switch (kind.id) {
    case RegistryId::Templates: entry = MemHeapNew<TemplateEntry>(heap); break;
    case RegistryId::UserDesigns: entry = MemHeapNew<UserDesignEntry>(heap); break;
    case RegistryId::Databases: entry = MemHeapNew<DatabaseEntry>(heap); break;
    }
    if (entry)
        entry->kind = kind.id;
    return entry;
}

bool RegAddEntry(RegistryKind& kind, const char* name, const char* path, const char* category, RegistryEntry& entry,
                 int image) {
    OutlineTree& tree = *kind.tree;
    entry.fileName = RegPoolAppendText(kind, pool::FileNames, RegBareName(path).c_str());
    if (entry.fileName != kNoPoolOffset) {
        // An empty category puts the entry at the top level; a folder that could not be created is
        // a failure instead.
        OutlineNode* folder = *category ? TreeFindPath(tree, category, TreeMissing::Create) : nullptr;
        entry.node = folder || !*category ? AddUniqueNode(tree, folder, name, entry, image) : nullptr;
    }
    // Reached with a null node if either the file name or the node could not be added. The entry
    // is freed here, so the caller must not touch it after a false result.
    if (!entry.node) {
        MemHeapFree(&entry);
        return false;
    }
    // False can also mean that only the second listing failed; the entry then stays in the tree
    // under its first node.
    return kind.id != RegistryId::Templates || !*category || AddSortedNode(tree, category, name, entry, image);
}

std::string RegBareName(const char* path) {
    return std::string(PathSplit(path).name);
}

void RegFilePath(const RegistryKind& kind, RegistryExtension extension, const char* name, std::span<char> out) {
    // An extension that the kind does not have is left out, just as with None.
    const char* ending = extension == RegistryExtension::Own      ? kind.extension
                         : extension == RegistryExtension::Custom ? kind.customExtension
                                                                  : nullptr;
    FormatText(out, "%s%s%s", kind.folder, name, ending ? ending : "");
}

void RegEntryPath(const OutlineNode& node, std::span<char> out) {
    // For a folder nothing is written, so the caller's buffer keeps what it held.
    if (const RegistryEntry* entry = RegEntryOf(&node))
        RegFilePath(RegKind(entry->kind), RegistryExtension::Own, RegFileName(*entry), out);
}

bool RegIsFavouritesFolder(const OutlineNode& node) {
    return node.name == DsnText(str::PersonalFavorites);
}

bool RegIsSortedFolder(const OutlineNode& node) {
    // The name alone decides, at any depth of the tree.
    return node.name == DsnText(str::SortedByProduct);
}

RegistryEntry* RegEntryOf(const OutlineNode* node) {
    // Gives null for a null node as well as for one without data, so results of a search can be
    // passed in directly.
    return node ? static_cast<RegistryEntry*>(node->data) : nullptr;
}

const char* RegFileName(const RegistryEntry& entry) {
    return RegPoolText(RegKind(entry.kind), pool::FileNames, entry.fileName);
}

std::optional<SheetLayout> RegEntryLayout(const RegistryEntry& entry) {
    const RegistryKind& kind = RegKind(entry.kind);
    if (entry.kind == RegistryId::Templates)
        return RegPoolLayout(kind, pool::TemplateLayouts, static_cast<const TemplateEntry&>(entry).layout);
    if (entry.kind == RegistryId::UserDesigns)
        return RegPoolLayout(kind, pool::UserLayouts, static_cast<const UserDesignEntry&>(entry).layout);
    // Databases have no layout.
    return std::nullopt;
}
