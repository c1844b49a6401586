// What the files of the registry share among themselves and with the chooser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/outline_tree.h"
#include "designs/registry.h"

/// The first node, in a depth-first walk from `first` on, that passes a test. A test that never passes visits all.
template <typename Test>
OutlineNode* RegFindNode(OutlineNode* first, Test&& test) {
    for (OutlineNode* node = first; node; node = node->nextSibling) {
        if (test(*node))
            return node;
        if (OutlineNode* found = RegFindNode(node->firstChild, test))
            return found;
    }
    return nullptr;
}

/// The same among the nodes of a kind that have an entry: `test(OutlineNode&, RegistryEntry&)`.
template <typename Test>
OutlineNode* RegFindEntry(const RegistryKind& kind, Test&& test) {
    return RegFindNode(kind.tree ? kind.tree->firstRoot : nullptr,
                       [&](OutlineNode& node) { return node.data && test(node, *RegEntryOf(&node)); });
}

/// Calls `visit` with an entry as what it really is.
template <typename Entry, typename Visit>
auto RegVisitEntry(Entry& entry, Visit visit) {
    const auto as = [&]<typename Whole>() -> auto& {
        return static_cast<std::conditional_t<std::is_const_v<Entry>, const Whole, Whole>&>(entry);
    };
    if (entry.kind == RegistryId::Templates)
        return visit(as.template operator()<TemplateEntry>());
    if (entry.kind == RegistryId::UserDesigns)
        return visit(as.template operator()<UserDesignEntry>());
    return visit(as.template operator()<DatabaseEntry>());
}

/// A file's name without folder and extension.
std::string RegBareName(const char* path);

bool RegPoolHasText(const RegistryKind& kind, int pool, PoolOffset offset);
PoolOffset RegPoolAppendLayout(RegistryKind& kind, int pool, const SheetLayout& layout);
std::optional<SheetLayout> RegPoolLayout(const RegistryKind& kind, int pool, PoolOffset offset);

/// The second of the two texts at a user design's `templateNames`; null when the pool does not hold it.
const char* RegTemplateFileName(const UserDesignEntry& entry);

bool RegBuildTemplates(RegistryKind& kind, RegistryFiles files, const char* path, const FileStamp& stamp);
bool RegBuildUserDesigns(RegistryKind& kind, RegistryFiles files, const char* path, const FileStamp& stamp);

bool RegWriteIndex(const RegistryKind& kind);

/// Fills an empty kind from its index file. Null, with the kind empty again, when that is missing or not sound.
OutlineTree* RegReadIndex(RegistryKind& kind);

/// With a file name: marks that file's entries as found, and tells whether there are some and all are up to date.
/// Without: tells whether some entry is still unmarked.
bool RegCheckFile(const char* fileName, const RegistryKind& kind, const FileStamp& stamp);

/// One favourite as the settings keep it.
struct Favourite {
    std::string fileName;
    std::string name;

    bool operator==(const Favourite&) const = default;
};

std::vector<Favourite> RegStoredFavourites();
void RegStoreFavourites(const std::vector<Favourite>& favourites);

/// Adds the folder of the favourites at the head of a tree.
OutlineNode* RegAddFavouritesFolder(OutlineTree& tree, FlagSet<NodeFlag> flags);
