/*
 * Keeps named nodes in sibling chains and finds them by name, by path or by their row among the
 * visible ones. TreeAddNode is where most parts meet: it settles the icon and colour slots, makes
 * a sort key for the name, looks for a sibling to reuse, and otherwise links a new node in its
 * place. Nodes, names, keys and slot tables share the heap of their tree, so one call frees them
 * together. Row numbers are not stored but counted afresh on each request, and so change whenever
 * a folder opens or closes.
 */
#include "controls/outline_tree.h"

#include <cstring>
#include <optional>
#include <string>

#include "foundation/memory_heap.h"
#include "runtime/modules.h"
#include "runtime/strip_images.h"

namespace {

/// A node holds its slots in bytes. Icons and colours beyond that many get the default.
constexpr int kMaxSlots = 256;

// Gives the index of the new slot, or nothing when memory runs out. A full table is no failure: it
// answers 0, the slot of the defaults. The count grows only after the array has, so a failed
// resize leaves the table as it was.
template <typename Slot>
std::optional<uint8_t> AppendSlot(MemHeap& heap, Slot*& slots, int& count, const Slot& slot) {
    if (count == kMaxSlots)
        return 0;
    if (!MemHeapResizeArray(heap, slots, count + 1))
        return std::nullopt;
    slots[count] = slot;
    // The old count is the index: the first slot added after the default gets 1 and leaves the
    // count at 2. The limit above keeps the index within 255, as a byte needs.
    return count++;
}

// Image id 0 matches slot 0, which TreeCreate fills before there are nodes, so it gets the
// standard images without a lookup.
std::optional<uint8_t> IconSlotFor(OutlineTree& tree, int imageId) {
    for (int slot = 0; slot < tree.iconSlotCount; ++slot) {
        if (tree.iconSlots[slot].imageId == imageId)
            return slot;
    }
    const auto imageOr = [](int id, int fallback) {
        const int image = AppStripImageIndex(AppMainModule, id);
        return image ? image : fallback;
    };
    TreeIconSlot icon{.imageId = imageId, .leaf = imageOr(imageId, 0)};
    // Each missing image falls back on the one before it. If ids 40 and 41 have images but 42 has
    // none, the open folder looks like the closed one.
    icon.closedFolder = imageOr(imageId + 1, icon.leaf);
    icon.openFolder = imageOr(imageId + 2, icon.closedFolder);
    return AppendSlot(*tree.heap, tree.iconSlots, tree.iconSlotCount, icon);
}

std::optional<uint8_t> ColourSlotFor(OutlineTree& tree, COLORREF colour) {
    for (int slot = 0; slot < tree.colourSlotCount; ++slot) {
        if (tree.colourSlots[slot] == colour)
            return slot;
    }
    return AppendSlot(*tree.heap, tree.colourSlots, tree.colourSlotCount, colour);
}

// A reference to the link itself, so that a caller can put a new node at the head.
OutlineNode*& FirstUnder(OutlineTree& tree, OutlineNode* parent) {
    return parent ? parent->firstChild : tree.firstRoot;
}

int CompareNames(const char* a, const char* b, FlagSet<TreeAddOption> options) {
    return options.Has(TreeAddOption::IgnoreCase) ? lstrcmpiA(a, b) : lstrcmpA(a, b);
}

/// A name that is looked up or placed among siblings. Its sort key is taken once, and so is each sibling's, since
/// loading a registry compares every name with many others and the system weighs both texts at each comparison.
struct Probe {
    const char* name;
    FlagSet<TreeAddOption> options;
    SortKey key;
};

// The caller must free the key or hand it to a node.
Probe MakeProbe(OutlineTree& tree, const char* name, FlagSet<TreeAddOption> options) {
    return {name, options, SortKeyMake(*tree.heap, name, options.Has(TreeAddOption::IgnoreCase))};
}

// A node holds one key, for one treatment of case. A request for the other kind replaces it, so
// alternating between the two makes the key again each time.
bool HasKeyFor(OutlineNode& node, bool ignoreCase) {
    if (node.sortKey.bytes && node.sortKey.ignoresCase == ignoreCase)
        return true;
    SortKeyFree(node.sortKey);
    node.sortKey = SortKeyMake(*node.tree->heap, node.name, ignoreCase);
    return node.sortKey.bytes != nullptr;
}

/// As the system's comparison of the node's name with the probe's. Where a key could not be made, that comparison.
int CompareWithProbe(OutlineNode& node, const Probe& probe) {
    if (probe.key.bytes && HasKeyFor(node, probe.key.ignoresCase))
        return SortKeyCompare(node.sortKey, probe.key);
    return CompareNames(node.name, probe.name, probe.options);
}

// Looks through the whole chain without stopping at a greater name, because pinned nodes and trees
// in the order of adding are not sorted.
OutlineNode* FindSibling(OutlineNode* node, const Probe& probe) {
    while (node && CompareWithProbe(*node, probe) != 0)
        node = node->nextSibling;
    return node;
}

OutlineNode* NewNode(OutlineTree& tree, OutlineNode* parent, const char* name) {
    // One block holds the node and, right behind it, its name with the terminating null. The name
    // can therefore be overwritten in place but never grow.
    void* block = MemHeapAlloc(*tree.heap, sizeof(OutlineNode) + std::strlen(name) + 1);
    if (!block)
        return nullptr;
    auto* node = new (block) OutlineNode;
    node->parent = parent;
    node->tree = &tree;
    node->name = std::strcpy(reinterpret_cast<char*>(node + 1), name);
    return node;
}

void LinkAmongSiblings(OutlineTree& tree, OutlineNode& node, const Probe& probe) {
    // A pinned node goes before everything, even earlier pinned ones. In an AsAdded tree roots go
    // to the end but children to the front, so children added as A, B, C read C, B, A. In a sorted
    // tree a node passes the pinned siblings and any name not greater than its own, which puts
    // equal names in the order of adding.
    const auto goesAfter = [&](OutlineNode& sibling) {
        if (node.flags.Has(NodeFlag::Pinned))
            return false;
        if (tree.order == TreeOrder::AsAdded)
            return node.parent == nullptr;
        return sibling.flags.Has(NodeFlag::Pinned) || CompareWithProbe(sibling, probe) <= 0;
    };
    // Walking over links instead of nodes lets an empty chain, the head and the end be handled
    // alike.
    OutlineNode** link = &FirstUnder(tree, node.parent);
    while (*link && goesAfter(**link))
        link = &(*link)->nextSibling;
    node.nextSibling = std::exchange(*link, &node);
}

/// Counts `index` down over the visible nodes from `node` on, and `depth` up on the way to the one where it runs out.
OutlineNode* FindVisible(OutlineNode* node, int& index, int& depth) {
    for (; node; node = node->nextSibling) {
        // With A open over a1 and a2, index 2 passes A and a1 and runs out at a2. Its own level
        // adds no depth, and the return through A adds one.
        if (index-- == 0)
            return node;
        if (OutlineNode* found = FindVisible(node->FirstVisibleChild(), index, depth)) {
            ++depth;
            return found;
        }
    }
    return nullptr;
}

bool WalkFrom(OutlineNode* node, TreeWalkProc callback, TreeVisit visit, void* user) {
    for (; node; node = node->nextSibling) {
        // LeavesOnly keeps folders from the callback but still descends into them. The children
        // are read after the callback, so a child that it adds to the node is visited too.
        const bool wanted = visit == TreeVisit::AllNodes || !node->IsFolder();
        if ((wanted && !callback(*node, user)) || !WalkFrom(node->firstChild, callback, visit, user))
            return false;
    }
    return true;
}

// Splits the chain into two in one pass and joins them: leaf a, folder B, leaf c become B, a, c.
// Pinning is not considered, so a pinned leaf also goes behind the folders.
void SortFoldersFirst(OutlineNode*& first) {
    OutlineNode* leaves = nullptr;
    OutlineNode** leavesEnd = &leaves;
    OutlineNode** foldersEnd = &first;
    for (OutlineNode* node = first; node; node = node->nextSibling) {
        SortFoldersFirst(node->firstChild);
        OutlineNode**& end = node->IsFolder() ? foldersEnd : leavesEnd;
        *end = node;
        // `end` belongs to an earlier node or a head, so storing the node there leaves its own
        // link intact for the loop to follow.
        end = &node->nextSibling;
    }
    *leavesEnd = nullptr;
    *foldersEnd = leaves;
}

}  // namespace

OutlineTree* TreeCreate(TreeOrder order) {
    // The scoped heap holds the tree as well, so each early return frees whatever was made. Only
    // the release at the end hands the heap over.
    ScopedHeap heap(MemHeapCreate(heap_params::List));
    OutlineTree* tree = heap ? MemHeapNew<OutlineTree>(*heap) : nullptr;
    if (!tree)
        return nullptr;
    const TreeIconSlot standard{0, AppCommonImages.leaf, AppCommonImages.closedFolder, AppCommonImages.openFolder};
    if (!AppendSlot(*heap, tree->iconSlots, tree->iconSlotCount, standard) ||
        !AppendSlot(*heap, tree->colourSlots, tree->colourSlotCount, kTreeDefaultColour))
        return nullptr;
    tree->order = order;
    tree->heap = heap.Release();
    return tree;
}

void TreeDestroy(OutlineTree* tree) {
    // The tree lies in this heap too. It and its nodes are gone afterwards, while what `data`
    // points to is left to the caller.
    if (tree)
        MemHeapDestroy(tree->heap);
}

OutlineNode* TreeAddNode(OutlineTree& tree, OutlineNode* parent, const char* name, void* data, FlagSet<NodeFlag> flags,
                         FlagSet<TreeAddOption> options, int imageId, COLORREF colour) {
    // Slots come first, so that running out of memory here leaves the chains untouched.
    const auto iconSlot = IconSlotFor(tree, imageId);
    const auto colourSlot = ColourSlotFor(tree, colour);
    if (!iconSlot || !colourSlot)
        return nullptr;

    Probe probe = MakeProbe(tree, name, options);
    const bool reuse = options.Has(TreeAddOption::ReuseExisting);
    // A reused node keeps its data and flags; those passed in are ignored.
    OutlineNode* node = reuse ? FindSibling(FirstUnder(tree, parent), probe) : nullptr;
    if (!node) {
        node = NewNode(tree, parent, name);
        if (!node) {
            SortKeyFree(probe.key);
            return nullptr;
        }
        node->data = data;
        node->flags = flags;
        LinkAmongSiblings(tree, *node, probe);
        // From here on the node owns the probe's key. Every way out of this function either passes
        // the key on or frees it.
        node->sortKey = probe.key;
    } else if (options.Has(TreeAddOption::Respell) && std::strlen(name) <= std::strlen(node->name)) {
        // Names that the system takes as equal can differ in length, as with a ligature and its two letters.
        std::memmove(node->name, name, std::strlen(name) + 1);
        // The old key belongs to the old spelling.
        SortKeyFree(node->sortKey);
        node->sortKey = probe.key;
    } else {
        SortKeyFree(probe.key);
    }
    node->iconSlot = *iconSlot;
    node->colourSlot = *colourSlot;
    return node;
}

OutlineNode* TreeFindChild(OutlineTree& tree, OutlineNode* parent, const char* name, TreeMissing missing) {
    Probe probe = MakeProbe(tree, name, {});
    OutlineNode* child = FindSibling(FirstUnder(tree, parent), probe);
    SortKeyFree(probe.key);
    // A child that was found is returned in either mode. The search heeds case, and a node created
    // here gets the default data, flags, icon and colour.
    return child || missing == TreeMissing::Fail ? child : TreeAddNode(tree, parent, name);
}

OutlineNode* TreeFindPath(OutlineTree& tree, std::string_view path, TreeMissing missing) {
    if (path.size() > kTreeMaxPathLength)
        return nullptr;
    OutlineNode* node = nullptr;
    for (;;) {
        const size_t separator = path.find('\\');
        // The path A\B finds A among the roots, then B under A. Without a separator the rest of
        // the path is the last name. With Create, nodes already made stay in place if a later one
        // fails.
        node = TreeFindChild(tree, node, std::string(path.substr(0, separator)).c_str(), missing);
        if (!node || separator == path.npos)
            return node;
        path.remove_prefix(separator + 1);
    }
}

OutlineNode* TreeVisibleNode(const OutlineTree& tree, int index, int* depth) {
    int levels = 0;
    // A negative index would count down without ever meeting 0, so it is turned away before the
    // walk.
    OutlineNode* node = index >= 0 ? FindVisible(tree.firstRoot, index, levels) : nullptr;
    if (node && depth)
        *depth = levels;
    return node;
}

bool TreeToggleNode(OutlineTree& tree, int index) {
    OutlineNode* node = TreeVisibleNode(tree, index);
    if (!node || !node->IsFolder())
        return false;
    // This renumbers the rows below, so a list that shows the tree has to be filled again.
    node->flags.Toggle(NodeFlag::Expanded);
    return true;
}

bool TreeWalk(OutlineTree& tree, TreeWalkProc callback, TreeVisit visit, void* user) {
    return WalkFrom(tree.firstRoot, callback, visit, user);
}

int TreeNodeImageId(const OutlineNode& node) {
    // A node that got the default slot because the table was full answers 0 here.
    return node.tree ? node.tree->iconSlots[node.iconSlot].imageId : 0;
}

void TreeSortFoldersFirst(OutlineTree& tree) {
    SortFoldersFirst(tree.firstRoot);
}
