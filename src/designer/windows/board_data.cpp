// The record that the windows of a board share, and the division of the board's area.
#include <algorithm>

#include "designer/bars/bars.h"
#include "designer/windows/board_windows.h"
#include "document/preferences.h"
#include "docwin/rulers/ruler.h"
#include "foundation/memory.h"
#include "runtime/messages.h"

namespace {

// The record's pointer lies at offset 0 of the window's extra bytes, so a class that uses these
// functions must reserve room for a pointer there.
constexpr int kBoardDataWord = 0;
constexpr SIZE kSmallestBoard{180, 335};
constexpr int kDeskMargin = 3;

FlagSet<BoardFlag> PreferredBars() {
    FlagSet<BoardFlag> flags;
    flags.Assign(BoardFlag::DesignBarShown, AppPrefs().designFlags.Has(DesignPref::StartupButtonBar));
    flags.Assign(BoardFlag::VariationBarShown, AppPrefs().designFlags.Has(DesignPref::StartupVariationBar));
    return flags;
}

}  // namespace

BoardData* BrdGetWindowData(HWND window) {
    return PointerFrom<BoardData>(GetWindowLongPtrA(window, kBoardDataWord));
}

// A design that is returned is locked, and the caller owes the matching unlock. Null means that no
// lock is held.
DesignRecord* BrdGetDesign(HWND window) {
    const BoardData* board = BrdGetWindowData(window);
    return board && DsnLock(board->design) ? board->design : nullptr;
}

// Without a record a new one is made; with one, the window joins it. The references count the
// windows that share it, and null comes back when memory fails.
BoardData* BrdDataAttach(HWND window, BoardData* board) {
    if (!board) {
        board = MemNew<BoardData>();
        if (!board)
            return nullptr;
        board->flags = PreferredBars();
    }
    ++board->references;
    SetWindowLongPtrA(window, kBoardDataWord, AsParam(board));
    return board;
}

// The window's slot is emptied first, so a second release or a late message finds null and not a
// freed record.
void BrdDataRelease(HWND window) {
    BoardData* board = PointerFrom<BoardData>(SetWindowLongPtrA(window, kBoardDataWord, 0));
    if (!board || --board->references > 0)
        return;
    BrdDataTeardown(*board);
    MemFree(board);
}

// The record stays usable afterwards: handles are null, sizes 0 and the flags as at the start.
void BrdDataTeardown(BoardData& board) {
    VbarDestroy(board);
    BrdDestroyDesignBar(board);
    if (board.barRegion)
        DeleteObject(std::exchange(board.barRegion, nullptr));
    board.designBarWidth = board.variationBarHeight = 0;
    board.flags = PreferredBars();
}

// The result never falls below the smallest board: a client area of 100 by 400 gives 180 by 400,
// and the bars are laid out beyond the window's edge.
RECT BrdGetClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {0, 0, std::max(client.right, kSmallestBoard.cx), std::max(client.bottom, kSmallestBoard.cy)};
}

// The bars take their room from the left and the bottom: 600 wide with a design bar of 80 leaves
// 80 to 600. A hidden bar takes nothing.
RECT BrdGetDeskArea(const BoardData& board) {
    RECT area = BrdGetClientRect(board.board);
    if (board.flags.Has(BoardFlag::DesignBarShown))
        area.left += board.designBarWidth;
    if (board.flags.Has(BoardFlag::VariationBarShown))
        area.bottom -= board.variationBarHeight;
    return area;
}

RECT BrdGetBoardArea(const BoardData& board) {
    return Inflated(BrdGetDeskArea(board), -kDeskMargin, -kDeskMargin);
}

// The inset covers the edge of the well, and the bevel too when a single design lies on its board.
RECT BrdGetDesignArea(const BoardData& board) {
    const int inset = kWellEdge + (BrdShowsSingleDesign(board) ? kBevelWidth : 0);
    return Inflated(BrdGetBoardArea(board), -inset, -inset);
}

// The vertical ruler's thickness is a width and the horizontal one's a height, hence the crossed
// order.
SIZE BrdRulerSizes(const BoardData& board) {
    if (!board.design)
        return {};
    return {RulVControl(board.vRuler, RulerCommand::GetThickness),
            RulControl(board.hRuler, RulerCommand::GetThickness)};
}

// What the rulers leave of their frame, in the frame's own client coordinates.
RECT BrdSurfaceSpace(const BoardData& board) {
    RECT space;
    GetClientRect(board.rulersFrame, &space);
    const SIZE rulers = BrdRulerSizes(board);
    space.left += rulers.cx;
    space.top += rulers.cy;
    return space;
}

bool BrdShowsSingleDesign(const BoardData& board) {
    return board.design && board.design->viewMode == DesignViewMode::SingleDesign;
}

void BrdRelayout(const BoardData& board) {
    SendMessageA(board.board, msg::Relayout, 0, 0);
}
