// The design bar: the column of small buttons at the left edge of a board.
#include <algorithm>
#include <vector>

#include "controls/button.h"
#include "controls/static.h"
#include "designer/bars/bars.h"
#include "designer/commands/commands.h"
#include "designer/windows/board_windows.h"
#include "designs/texts.h"
#include "dialogs/manager/record.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/strip_images.h"
#include "runtime/system_flags.h"

namespace {

// Place and size are in pixels, as the new look uses them. An image of 0 means a text button or
// the counter; a grey image of 0 means no separate picture for the disabled state.
struct BarEntry {
    int command;
    int x, y, width, height;
    int image = 0;
    int greyImage = 0;
    int text = 0;
};

// Items are created in this order. The x positions and widths must fit the grid of 14 pixel
// columns that starts at 3, because PlaceOf divides by the column width.
constexpr BarEntry kEntries[] = {
    {cmd::BarNew, 3, 4, 28, 27, image::NewTool},
    {cmd::BarOpen, 31, 4, 28, 27, image::OpenTool},
    {cmd::Save, 3, 31, 28, 27, image::SaveDesign},
    {cmd::Print, 31, 31, 28, 27, image::PrintDesign},
    {cmd::ZoomIn, 3, 62, 28, 27, image::ZoomIn, image::ZoomInGrey},
    {cmd::ZoomOut, 31, 62, 28, 27, image::ZoomOut, image::ZoomOutGrey},
    {cmd::ZoomTool, 3, 89, 28, 27, image::ZoomArea},
    {cmd::ZoomToFit, 31, 89, 28, 27, image::ZoomFit},
    {cmd::DuplicateDesign, 3, 120, 28, 27, image::DuplicateDesign},
    {cmd::DeleteDesign, 31, 120, 28, 27, image::DeleteDesign, image::DeleteDesignGrey},
    {cmd::ShowRulers, 3, 151, 28, 27, image::Rulers},
    {cmd::InsertMergeField, 31, 151, 28, 27, image::MergeField, image::MergeFieldGrey},
    {cmd::DesignCounter, 3, 182, 56, 20},
    {cmd::FirstDesign, 3, 203, 14, 19, image::FirstDesign, image::FirstDesignGrey},
    {cmd::PreviousDesign, 17, 203, 14, 19, image::PreviousDesign, image::PreviousDesignGrey},
    {cmd::NextDesign, 31, 203, 14, 19, image::NextDesign, image::NextDesignGrey},
    {cmd::LastDesign, 45, 203, 14, 19, image::LastDesign, image::LastDesignGrey},
    {cmd::ShowItem, 3, 226, 56, 16, 0, 0, str::ShowItemButton},
    {cmd::OtherSide, 3, 246, 56, 16, 0, 0, str::Outside},
};

constexpr int kLeftEdge = 3;
constexpr int kColumnWidth = 14;

// Leaves out ShowItem for a design that does not vary and OtherSide for a sheet with fewer than
// two sides. An item's index may therefore differ from its row in the table, so later code finds
// items by command.
std::vector<BarEntry> ShownEntries(const DesignRecord& design) {
    std::vector<BarEntry> entries(std::begin(kEntries), std::end(kEntries));
    std::erase_if(entries, [&](const BarEntry& entry) {
        return (entry.command == cmd::ShowItem && !design.Varies()) ||
               (entry.command == cmd::OtherSide && design.sheet.sides < 2);
    });
    return entries;
}

// In the old look a button at x 31, 28 wide, moves by two columns to 29 and shrinks to 27. Its
// left neighbour then covers 3 to 30, so the two overlap by one pixel. The 56 pixel items become
// 53 wide and end at 56, level with the buttons above them.
RECT PlaceOf(const BarEntry& entry) {
    if (AppHasNewLook())
        return RectAt(entry.x, entry.y, entry.width, entry.height);
    // Buttons of the old look share their black borders, so each column begins a pixel earlier.
    return RectAt(entry.x - (entry.x - kLeftEdge) / kColumnWidth, entry.y,
                  entry.width - (entry.width / kColumnWidth - 1), entry.height);
}

DWORD StyleOf(const BarEntry& entry) {
    using namespace button_style;
    if (entry.command == cmd::DesignCounter)
        return static_style::Centre | static_style::Panel;
    if (!entry.image)
        return Push | NoFocus | SquareCorners;
    // The shifted number tells the button how many pictures it has: 2 with a grey one, otherwise
    // 1.
    return ThreeState | PushLook | NoFocus | SquareCorners | CentreImage | (entry.greyImage ? 2 : 1) << ImageShift;
}

// If creation fails, the function returns before any message is sent to the missing item, and the
// caller goes on with the next entry.
void CreateItem(DialogRecord& bar, int index, const BarEntry& entry) {
    const GadgetKind kind = entry.command == cmd::DesignCounter ? GadgetKind::Static : GadgetKind::Button;
    if (!DgiCreate(bar, kind, nullptr, StyleOf(entry) | WS_VISIBLE, PlaceOf(entry), entry.command, index))
        return;
    const auto setImage = [&](int image, int slot) {
        if (image)
            DlgSendToItem(bar, index, button_msg::SetImage, AppStripImageIndex(AppMainModule, image),
                          MAKELPARAM(slot, TRUE));
    };
    setImage(entry.image, button_slot::Normal);
    setImage(entry.greyImage, button_slot::Disabled);
    // Only items without a picture show text, the counter among them; its text comes later from
    // ShowPosition.
    if (!entry.image)
        DlgSendToItem(bar, index, msg::SetFont, AsParam(BrdSmallFont()));
    if (entry.text)
        DlgSendToItem(bar, index, WM_SETTEXT, 0, AsParam(DsnText(entry.text).c_str()));
}

// This only ever hides the bar. When there is something to vary again, the flag is cleared but the
// bar is not brought back here. Hiding a bar that is already hidden does nothing, so it can run on
// each update.
void HideIdleVariationBar(BoardData& board) {
    const bool nothingToVary = VbarShownCount(*board.design, *board.view) == 0;
    board.flags.Assign(BoardFlag::NothingToVary, nothingToVary);
    if (nothingToVary)
        VbarShow(board, false);
}

void ShowPosition(BoardData& board) {
    DesignRecord& design = *board.design;
    const DocView& view = *board.view;
    // A negative index, as before any design is current, counts as position 1; a view without a
    // valid block gives a total of 0.
    const int position = std::max(view.designIndex, 0) + 1;
    const int count = design.HasBlock(view.blockIndex) ? design.blocks[view.blockIndex].designCount : 0;
    // Done before the early return below, since a command such as a zoom can become available
    // while position and total stay the same.
    for (int command : {cmd::FirstDesign, cmd::PreviousDesign, cmd::NextDesign, cmd::LastDesign, cmd::DeleteDesign,
                        cmd::ZoomIn, cmd::ZoomOut})
        BrdDesignBarSend(design, command, WM_ENABLE, DcmIsAvailable(board, command), 0);
    // The counter's text is set only when one of its numbers changes, so the stored pair must
    // always match what the item shows.
    if (position == board.counterPosition && count == board.counterTotal)
        return;
    board.counterPosition = position;
    board.counterTotal = count;
    BrdDesignBarSend(design, cmd::DesignCounter, WM_SETTEXT, 0,
                     AsParam(DsnFormat(str::DesignCounter, position, count).c_str()));
}

}  // namespace

void BrdCreateDesignBar(BoardData& board) {
    if (!board.design)
        return;
    BrdDestroyDesignBar(board);
    const std::vector<BarEntry> entries = ShownEntries(*board.design);
    board.designBar = BrdNewBar(board, static_cast<int>(entries.size()));
    if (!board.designBar)
        return;
    // The width is the right edge of the widest entry: 59 in the new look (3 + 56), 56 in the old.
    // The variation bar's layout reads it, so it has to be known before the board is laid out
    // below.
    board.designBarWidth = 0;
    for (int index = 0; const BarEntry& entry : entries) {
        CreateItem(*board.designBar, index++, entry);
        board.designBarWidth = std::max<int>(board.designBarWidth, PlaceOf(entry).right);
    }
    BrdDesignBarSend(*board.design, cmd::ZoomToFit, button_msg::SetCheck, board.design->storedZoom == kZoomToFit, 0);
    BrdRelayout(board);
}

void BrdLayoutDesignBar(BoardData& board) {
    if (!board.design || !board.designBar)
        return;
    // Walks the table and not the items, because the table holds the places; entries that were
    // left out of this bar are not found and are skipped.
    for (const BarEntry& entry : kEntries) {
        if (const int index = DlgFindItem(*board.designBar, entry.command); index >= 0)
            DgiMoveByIndex(*board.designBar, index, PlaceOf(entry));
    }
}

void BrdDestroyDesignBar(BoardData& board) {
    BrdFreeBar(board, board.designBar);
    // ShowPosition never yields position 0, so a new bar is certain to get its counter text on the
    // first update.
    board.counterPosition = board.counterTotal = board.shownSide = 0;
}

// A design without a board, or a board without this bar, gives 0, so callers need not check for
// either.
LRESULT BrdDesignBarSend(DesignRecord& design, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    return design.board ? BrdSendToBarItem(design.board->designBar, command, message, wParam, lParam) : 0;
}

void BrdUpdateDesignBar(DesignRecord& design) {
    BoardData* board = design.board;
    if (!board || !board->designBar)
        return;
    // Comes first because it may hide the variation bar and lay the board out again.
    HideIdleVariationBar(*board);
    ShowPosition(*board);
    DcmStatusUpdate(*board);
}

void BrdToggleDesignBar(BoardData& board, bool show) {
    // The button that toggles the design bar is an item of the variation bar, and its check must
    // follow when the change comes from elsewhere.
    BrdSendToBarItem(board.variationBar, cmd::ShowButtonBar, button_msg::SetCheck, show, 0);
    BrdShowBar(board, BoardFlag::DesignBarShown, show);
}
