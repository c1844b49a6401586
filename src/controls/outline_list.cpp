// An outline tree as the rows of a dialog's owner-drawn list.
#include <algorithm>

#include "controls/list_box.h"
#include "controls/outline_tree.h"
#include "controls/painting.h"
#include "controls/upcalls.h"
#include "graphics/feedback.h"
#include "graphics/strip_drawing.h"
#include "runtime/system_flags.h"

namespace {

// Pixels. The image and text offsets are added to the row's left edge after `depth` times this
// indent, so a node at depth 2 has its image at 24.
constexpr int kIndentPerLevel = 10;
constexpr int kImageLeft = 4;
constexpr int kTextGap = 8;
constexpr int kTextLeftWithoutImage = 22;

// Takes a node, then its children if it is expanded, then its next sibling. FindVisible counts in
// the same order, so the n-th node given to `action` is the one that TreeVisibleNode finds for row
// n.
template <typename Action>
void ForEachVisible(const OutlineNode* node, const Action& action) {
    for (; node; node = node->nextSibling) {
        action(*node);
        ForEachVisible(node->FirstVisibleChild(), action);
    }
}

/// The top row that shows as many descendants of row `current` as can be, without losing that row itself.
int TopShowingChildren(const OutlineTree& tree, int current, int top, int rows) {
    const OutlineNode* node = TreeVisibleNode(tree, current);
    if (!node || !node->FirstVisibleChild())
        return top;
    // With `current` 5, four visible descendants and six rows, `last` is 9 and the top becomes at
    // least 4, so rows 4 to 9 show. With ten descendants the top would be 10, and the minimum
    // pulls it back to 5.
    int last = current;
    ForEachVisible(node->FirstVisibleChild(), [&](const OutlineNode&) { ++last; });
    return std::min(current, std::max(top, last - rows + 1));
}

int ImageOf(const OutlineTree& tree, const OutlineNode& node) {
    const TreeIconSlot& icon = tree.iconSlots[node.iconSlot];
    if (!node.IsFolder())
        return icon.leaf;
    return node.flags.Has(NodeFlag::Expanded) ? icon.openFolder : icon.closedFolder;
}

void TreePaintNode(const OutlineTree& tree, const OutlineNode& node, int depth, const GadgetDrawItem& request) {
    // A view of a tree may copy its header, whose slot tables go stale as the tree grows; the node's own are current.
    const OutlineTree& slots = node.tree ? *node.tree : tree;
    DrawContext& context = *request.context;
    const bool enabled = !request.state.Has(DrawItemState::Disabled);

    TextStyleScope style(context, tree.font);
    // Disabled wins over selected, and selected over the node's own colour. Slot 0 leaves the
    // context's colour alone, so kTreeDefaultColour is not used as a real colour.
    if (!enabled)
        GfxSetTextColour(context, AppHasNewLook() ? AppGetSysColor(COLOR_GRAYTEXT) : kDarkGrey);
    else if (request.state.Has(DrawItemState::Selected))
        style.SetSystemColours(COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT);
    else if (node.colourSlot != 0)
        GfxSetTextColour(context, slots.colourSlots[node.colourSlot]);

    const int left = request.rect.left + depth * kIndentPerLevel;
    const int image = ImageOf(slots, node);
    RECT cell;
    const int textLeft = image && GfxGetStripImageRect(image, cell) ? cell.right + kTextGap : kTextLeftWithoutImage;
    // The opaque text comes before the image, since its background would otherwise cover the
    // image.
    GfxDrawText(context, left + textLeft, request.rect.top, kOpaqueClipped, &request.rect, node.name);
    if (image)
        DrawImage(context, left + kImageLeft, request.rect.top + 1, image, enabled, image);
}

}  // namespace

bool TreeFillList(const OutlineTree& tree, HWND dialog, int listId) {
    const auto send = [&](UINT message, int wParam = 0, LPARAM lParam = 0) {
        return static_cast<int>(DgiSend(dialog, listId, message, IndexParam(wParam), lParam));
    };
    send(list_msg::SetRedraw, false);
    // Both positions are read before the reset, which empties the list.
    const int current = send(list_msg::GetCurrent);
    int top = send(list_msg::GetTop);
    send(list_msg::Reset);
    bool complete = true;
    ForEachVisible(tree.firstRoot, [&](const OutlineNode& node) {
        // After the first failure nothing more is sent, though the walk runs to its end.
        complete = complete && send(list_msg::Add, kNoItem, AsParam(node.name)) >= 0;
    });
    // Rows stand for nodes by their order, so a short list would name the wrong ones.
    if (!complete) {
        send(list_msg::Reset);
        send(list_msg::SetRedraw, true);
        return false;
    }

    const int maxTop = send(list_msg::GetMaxTop);
    // The count less the highest possible top row is the number of rows in view: 20 rows and a
    // highest top of 12 make 8.
    if (current > 0 && maxTop > 0)
        top = TopShowingChildren(tree, current, top, send(list_msg::GetCount) - maxTop);
    // Closing a folder shortens the list, so the old top can lie beyond the new maximum.
    send(list_msg::SetTop, std::max(0, std::min(top, maxTop)));
    if (current != kNoItem)
        send(list_msg::SetCurrent, current);
    send(list_msg::SetRedraw, true);
    return true;
}

void TreeDrawItem(const OutlineTree& tree, const GadgetDrawItem& request) {
    int depth = 0;
    const OutlineNode* node = TreeVisibleNode(tree, request.item, &depth);
    if (!node)
        return;
    // A change of focus alone leaves the text and image as they are and goes straight to the
    // frame.
    if (request.action.HasAny({DrawAction::Entire, DrawAction::Selection}))
        TreePaintNode(tree, *node, depth, request);
    if (request.state.Has(DrawItemState::Focused))
        GfxDrawTrackingFrame(*request.context, request.rect);
}
