// A tree of named nodes, shown as an indented owner-drawn list whose folders open and close.
//
// The visible nodes are those of the root level and the children of expanded visible nodes, numbered from 0 in display
// order. A tree has its own heap and is freed as a whole; nodes are never removed.
#pragma once

#include <string_view>

#include "controls/gadget.h"
#include "foundation/sort_keys.h"

struct FontRecord;
struct OutlineTree;

enum class NodeFlag : uint16_t {
    Expanded = 0x0001,
    Pinned = 0x0002,  ///< Goes to the head of its siblings, and is left out of the sorting.
};

enum class TreeAddOption : uint8_t {
    ReuseExisting = 0x1,  ///< A sibling of the same name is returned, with the new icon and colour.
    IgnoreCase = 0x2,
    Respell = 0x4,  ///< The node that is reused takes the spelling given.
};

enum class TreeOrder { AsAdded, Sorted };
enum class TreeMissing { Fail, Create };
enum class TreeVisit { AllNodes, LeavesOnly };

inline constexpr COLORREF kTreeDefaultColour = 0xFFFFFFFF;
inline constexpr size_t kTreeMaxPathLength = 511;

struct OutlineNode {
    FlagSet<NodeFlag> flags;
    void* data = nullptr;  ///< The caller's; not owned.
    OutlineNode* firstChild = nullptr;
    OutlineNode* nextSibling = nullptr;
    OutlineNode* parent = nullptr;
    OutlineTree* tree = nullptr;
    uint8_t iconSlot = 0;
    uint8_t colourSlot = 0;
    char* name = nullptr;  ///< Lies in the node's own block.
    SortKey sortKey;       ///< Of the name, taken when first needed; in the tree's heap.

    bool IsFolder() const { return firstChild != nullptr; }
    OutlineNode* FirstVisibleChild() const { return flags.Has(NodeFlag::Expanded) ? firstChild : nullptr; }
};

/// The strip images of one image id.
struct TreeIconSlot {
    int imageId = 0;
    int leaf = 0;
    int closedFolder = 0;
    int openFolder = 0;
};

struct OutlineTree {
    TreeOrder order = TreeOrder::Sorted;
    FontRecord* font = nullptr;  ///< Null for the dialog font.
    OutlineNode* firstRoot = nullptr;
    MemHeap* heap = nullptr;
    TreeIconSlot* iconSlots = nullptr;  ///< Slot 0 holds the standard images.
    int iconSlotCount = 0;
    COLORREF* colourSlots = nullptr;  ///< Slot 0 is the default colour.
    int colourSlotCount = 0;
};

OutlineTree* TreeCreate(TreeOrder order = TreeOrder::Sorted);

/// A null tree is ignored.
void TreeDestroy(OutlineTree* tree);

/// Adds a node under `parent`, or at the root level. `imageId` names the program's leaf image, which those of the
/// closed and the open folder may follow; 0 gives the standard images. Null without memory.
OutlineNode* TreeAddNode(OutlineTree& tree, OutlineNode* parent, const char* name, void* data = nullptr,
                         FlagSet<NodeFlag> flags = {}, FlagSet<TreeAddOption> options = {}, int imageId = 0,
                         COLORREF colour = kTreeDefaultColour);

OutlineNode* TreeFindChild(OutlineTree& tree, OutlineNode* parent, const char* name, TreeMissing missing);

/// Follows names separated by backslashes. Null for a path longer than kTreeMaxPathLength.
OutlineNode* TreeFindPath(OutlineTree& tree, std::string_view path, TreeMissing missing);

OutlineNode* TreeVisibleNode(const OutlineTree& tree, int index, int* depth = nullptr);

/// Opens or closes a visible folder. False for a leaf.
bool TreeToggleNode(OutlineTree& tree, int index);

/// Answers false to stop the walk.
using TreeWalkProc = bool (*)(OutlineNode& node, void* user);

/// Visits the nodes, visible or not, each before its children. False when the callback stopped it.
bool TreeWalk(OutlineTree& tree, TreeWalkProc callback, TreeVisit visit, void* user);

/// The image id that the node was added with.
int TreeNodeImageId(const OutlineNode& node);

/// Puts folders before leaves on every level; each group keeps its order.
void TreeSortFoldersFirst(OutlineTree& tree);

/// Refills a dialog's list with the visible nodes, keeping the current row and bringing its children into view. False,
/// with the list left empty, when a node could not be added.
[[nodiscard]] bool TreeFillList(const OutlineTree& tree, HWND dialog, int listId);

/// Answers the msg::DrawItem of that list.
void TreeDrawItem(const OutlineTree& tree, const GadgetDrawItem& request);
