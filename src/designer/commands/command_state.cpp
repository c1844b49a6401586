// What the menus, the design bar and the status strip show of a board's state.
#include <algorithm>

#include "controls/button.h"
#include "designer/commands/commands.h"
#include "designer/windows/board_windows.h"
#include "designs/navigation.h"
#include "designs/registry.h"
#include "designs/texts.h"
#include "designs/upcalls.h"
#include "dialogs/strips/control_strip.h"
#include "docwin/menu_state.h"
#include "docwin/module.h"
#include "foundation/util.h"
#include "res/designer.h"
#include "runtime/resources.h"

namespace {

bool ShowsRulers(const DocView& view) {
    return view.flags.HasAny({ViewFlag::HRuler, ViewFlag::VRuler});
}

// A block index below 0 stands for the first block, so the design must have at least one. The
// upper end is the caller's to keep.
const DesignBlock& CurrentBlock(const BoardData& board) {
    return board.design->blocks[std::max(board.view->blockIndex, 0)];
}

// Nothing for the commands that are always available, or not the designer's.
std::optional<bool> Availability(const BoardData& board, int command) {
    const DesignRecord& design = *board.design;
    const DocView& view = *board.view;
    // In percent, as the steps are; the view's own zoom runs the other way.
    const ZoomLimits zoom = DcmZoomLimits(design.zoomSteps, view.zoom);
    switch (command) {
    case cmd::Stocks: return design.stocks.size() > 1;
    case cmd::Inside:
    case cmd::Outside:
    case cmd::OtherSide: return design.sheet.sides > 1 && BrdShowsSingleDesign(board);
    // This item only displays the current percentage, which WordZoomItem writes into it.
    case cmd::ZoomCaption: return false;
    // Past the last step the neighbour is that step itself. With steps 50, 100 and 200, a view at
    // 200 or 250 gets 200 as the larger one, which is not above the current zoom, so the command
    // is off.
    case cmd::ZoomIn: return zoom.larger > zoom.current;
    case cmd::ZoomOut: return zoom.smaller < zoom.current;
    case cmd::ZoomActualSize: return zoom.current != kActualSizePercent;
    case cmd::ShowVariationBar: return !board.flags.Has(BoardFlag::NothingToVary);
    case cmd::DeleteDesign: return CurrentBlock(board).designCount > 1;
    case cmd::VaryAll:
    case cmd::ShowItem: return design.Varies();
    case cmd::FirstDesign:
    case cmd::PreviousDesign: return view.designIndex > 0;
    case cmd::NextDesign:
    // The index counts from 0: with 4 designs, index 3 is the last and 4 < 4 turns both commands
    // off.
    case cmd::LastDesign: return view.designIndex + 1 < CurrentBlock(board).designCount;
    case cmd::PreviousBlock: return view.blockIndex > 0;
    case cmd::NextBlock: return design.HasBlock(view.blockIndex + 1);
    case cmd::AboutTemplate: return !design.sheet.flags.Has(SheetFlag::NoBaseTemplate);
    default: return std::nullopt;
    }
}

// Nothing means that the item's tick is left alone, whereas false removes it.
std::optional<bool> Tick(const BoardData& board, int command) {
    const DesignRecord& design = *board.design;
    const DocView& view = *board.view;
    switch (command) {
    case cmd::FullPage: return !BrdShowsSingleDesign(board);
    case cmd::SingleDesign: return BrdShowsSingleDesign(board);
    case cmd::Inside: return view.side == 1;
    case cmd::Outside: return view.side == 0;
    case cmd::ShowRulers: return ShowsRulers(view);
    // Follows the stored wish and not the view's zoom, which holds a plain number even while
    // fitting. Either this item or the caption is ticked.
    case cmd::ZoomToFit: return design.storedZoom == kZoomToFit;
    case cmd::ZoomCaption: return design.storedZoom != kZoomToFit;
    case cmd::ZoomActualSize: return DcmInvertZoom(view.zoom) == kActualSizePercent;
    case cmd::ShowButtonBar: return board.flags.Has(BoardFlag::DesignBarShown);
    case cmd::ShowVariationBar: return board.flags.Has(BoardFlag::VariationBarShown);
    case cmd::VaryAll: return design.Varies() && CurrentBlock(board).allAlike;
    default: return std::nullopt;
    }
}

void WordZoomItem(const BoardData& board, HMENU menu, int command) {
    const ZoomLimits zoom = DcmZoomLimits(board.design->zoomSteps, board.view->zoom);
    // The command is passed twice, to find the item and to keep it as the item's identifier.
    const auto word = [&](int format, int percent) {
        AppModifyMenu(menu, command, MF_BYCOMMAND | MF_STRING, command, DsnFormat(format, percent).c_str());
    };
    switch (command) {
    case cmd::ZoomCaption: return word(str::ZoomCaptionItem, zoom.current);
    case cmd::ZoomIn: return word(str::ZoomInItem, zoom.larger);
    case cmd::ZoomOut: return word(str::ZoomOutItem, zoom.smaller);
    }
}

// False for an item that is not the designer's.
bool DcmMenuItemState(const BoardData& board, HMENU menu, int command) {
    // The wording comes first, because it replaces the item with flags that name neither a tick
    // nor a disabled state; those are set below.
    WordZoomItem(board, menu, command);
    const std::optional<bool> available = Availability(board, command);
    const std::optional<bool> ticked = Tick(board, command);
    if (available)
        WpmEnableItem(menu, command, *available);
    if (ticked)
        WpmCheckItem(menu, command, *ticked);
    // Tests whether there is an answer, not what it is. The zoom caption, which is always
    // unavailable, still counts as the designer's item.
    return available || ticked;
}

// The strip belongs to the module and not to this board, so a view that is not active must not
// write to it.
void SetStatusField(const BoardData& board, int field, const char* text) {
    if (board.view->active)
        StripItemMessage(WpvModule().statusStrip, field, WM_SETTEXT, 0, AsParam(text));
}

std::string ObjectKindText(const BoardData& board) {
    const int kind = board.view->designerState;
    const std::span<const DesignItem> items = CurrentBlock(board).items;
    if (!board.design->Varies())
        return "";
    if (kind == selection_kind::LayoutObject)
        return DsnText(str::LayoutObjectStatus);
    if (kind == selection_kind::UserObject)
        return DsnText(str::UserObjectStatus);
    // The state doubles as an item number counted from 1, so 1 means items[0]. The two special
    // kinds are tested before it; 0 or a number past the items gives an empty text, which clears
    // the field.
    return kind >= 1 && kind <= CountOf(items) ? items[kind - 1].secondName : "";
}

}  // namespace

// Serves both directions because a zoom times its percentage is constant. The value must not be 0,
// and whole numbers may make a round trip inexact.
int DcmInvertZoom(int value) {
    return UtilMulDiv(kZoomActualSize, kActualSizePercent, value);
}

// Needs steps in ascending order, and at least one. With 50, 100 and 200, 120 goes up to 200 and
// down to 100, while 100 itself goes to 200 and 50.
int DcmZoomStep(const ZoomSteps& steps, int percent, bool up) {
    if (up) {
        const auto above = std::ranges::find_if(steps, [&](int step) { return step > percent; });
        return above == steps.end() ? steps.back() : *above;
    }
    // Finds the first step not below `percent`, so the one before it is strictly smaller. If there
    // is none, the iterator is at the end and the one before it is the last step: 250 goes down to
    // 200.
    const auto reached = std::ranges::find_if(steps, [&](int step) { return step >= percent; });
    return reached == steps.begin() ? steps.front() : reached[-1];
}

ZoomLimits DcmZoomLimits(const ZoomSteps& steps, int zoom) {
    const int percent = DcmInvertZoom(zoom);
    return {DcmZoomStep(steps, percent, false), percent, DcmZoomStep(steps, percent, true)};
}

bool DcmIsAvailable(const BoardData& board, int command) {
    // A command without a rule counts as available.
    return Availability(board, command).value_or(true);
}

void DcmMenuState(const BoardData& board, HMENU menu) {
    if (!board.design)
        return;
    MenuContext context;
    WpmInitState(*board.view, context);
    // An empty menu, or the -1 of a failed count, ends the loop at once. Each item is offered to
    // the designer, then to the frame, and what neither claims goes to the editor's update.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        const auto command = static_cast<int>(GetMenuItemID(menu, position));
        if (!DcmMenuItemState(board, menu, command) && !FrameMenuItemState(menu, command))
            WpmUpdateItem(menu, command, position, context);
    }
}

// The board must have a design. The side button's text is sent only when the side differs from the
// one last shown; its enabled state and the rulers' check are sent on each call.
void DcmStatusUpdate(BoardData& board) {
    DesignRecord& design = *board.design;
    const DocView& view = *board.view;
    SetStatusField(board, cmd::TemplateField, DsnTemplateDescription(design));
    if (std::exchange(board.shownSide, view.side) != view.side)
        BrdDesignBarSend(design, cmd::OtherSide, WM_SETTEXT, 0,
                         AsParam(DsnText(view.side == 1 ? str::Inside : str::Outside).c_str()));
    BrdDesignBarSend(design, cmd::OtherSide, WM_ENABLE, DcmIsAvailable(board, cmd::OtherSide), 0);
    BrdDesignBarSend(design, cmd::ShowRulers, button_msg::SetCheck, ShowsRulers(view), 0);
}

void DcmObjectStatus(BoardData& board) {
    board.shownObjectKind = board.view->designerState;
    board.shownBlock = board.view->blockIndex;
    SetStatusField(board, cmd::ObjectField, ObjectKindText(board).c_str());
}
