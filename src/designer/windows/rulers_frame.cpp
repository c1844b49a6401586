// The rulers frame: the child of the board that holds the two rulers, the editing surface and its scroll bars.
#include "designer/board_view.h"
#include "designer/windows/board_windows.h"
#include "docwin/rulers/ruler.h"
#include "docwin/view.h"
#include "graphics/context.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kInitialSize = 20;

bool CreateSurface(HWND frame, BoardData& board) {
    const HWND surface = AppCreateWindow(kSurfaceClass, "", WS_CHILD | WS_VISIBLE, 0, 0, kInitialSize, kInitialSize,
                                         frame, nullptr, AppMainModule, &board);
    DocView* view = surface ? WpvCreateView(surface, *board.document) : nullptr;
    if (!view)
        return false;
    board.hRuler = RulCreate(frame, surface, *view);
    board.vRuler = RulVCreate(frame, surface, *view);
    if (!board.hRuler || !board.vRuler) {
        for (HWND ruler : {std::exchange(board.hRuler, nullptr), std::exchange(board.vRuler, nullptr)})
            DestroyWindow(ruler);
        WpvFreeView(view);
        return false;
    }
    RulControl(board.hRuler, RulerCommand::Show, view->flags.Has(ViewFlag::HRuler));
    RulVControl(board.vRuler, RulerCommand::Show, view->flags.Has(ViewFlag::VRuler));
    board.surface = surface;
    board.view = view;
    return true;
}

void ShrinkCentred(LONG& low, LONG& high, int length) {
    if (length < high - low) {
        low = (low + high - length) / 2;
        high = low + length;
    }
}

// Closes the space in on a single design. Gives the room to keep for scroll bars.
SIZE FitAroundDesign(const BoardData& board, SIZE rulers, RECT& space) {
    const SIZE bars{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
    if (!BrdShowsSingleDesign(board))
        return bars;
    const SIZE surface = BrdNeededSurfaceSize(*board.design, *board.view);
    const SIZE needed{surface.cx + rulers.cx, surface.cy + rulers.cy};

    // Either bar can take so much room that the other is needed too.
    bool across = needed.cx > Width(space);
    const bool down = needed.cy + (across ? bars.cy : 0) > Height(space);
    across = needed.cx + (down ? bars.cx : 0) > Width(space);

    const SIZE room{down ? bars.cx : 0, across ? bars.cy : 0};
    ShrinkCentred(space.left, space.right, needed.cx + room.cx);
    ShrinkCentred(space.top, space.bottom, needed.cy + room.cy);
    return room;
}

void LayOut(BoardData& board) {
    if (board.layingOut)
        return;
    const ScopedValue once(board.layingOut, true);
    if (!board.design) {
        MoveWindow(board.rulersFrame, 0, 0, 0, 0, FALSE);
        return;
    }
    if (!IsIconic(board.board) && board.design->storedZoom == kZoomToFit) {
        const QuietView quiet(*board.view);
        BrdSetZoom(*board.document, *board.view, kZoomToFit);
    }

    RECT space = BrdGetDesignArea(board);
    const SIZE rulers = BrdRulerSizes(board);
    const SIZE room = FitAroundDesign(board, rulers, space);
    MoveWindow(board.rulersFrame, space.left, space.top, Width(space), Height(space), FALSE);
    MoveWindow(board.hRuler, rulers.cx, 0, Width(space) - rulers.cx, rulers.cy, FALSE);
    MoveWindow(board.vRuler, 0, 0, rulers.cx, Height(space), FALSE);
    MoveWindow(board.surface, rulers.cx, rulers.cy, Width(space) - rulers.cx - room.cx,
               Height(space) - rulers.cy - room.cy, FALSE);
    SendMessageA(board.surface, msg::Relayout, 0, 0);
    RedrawWindow(board.board, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    RedrawWindow(board.rulersFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

}  // namespace

LRESULT CALLBACK BrdFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    BoardData* board = BrdGetWindowData(window);
    if (message == WM_CREATE) {
        board = BrdDataAttach(window, static_cast<BoardData*>(PointerFrom<CREATESTRUCTA>(lParam)->lpCreateParams));
        board->rulersFrame = window;
        CreateSurface(window, *board);
    } else if (message == WM_DESTROY) {
        BrdDataRelease(window);
    } else if (board && board->surface) {
        switch (message) {
        case WM_SETFOCUS: SetFocus(board->surface); break;
        case msg::Relayout: LayOut(*board); break;
        case WM_CLOSE:
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_INITMENUPOPUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
        case WM_MDIACTIVATE:
        case msg::PendingError:
        case msg::Forward:
        case msg::DrawItem:
        case msg::MeasureItem:
        case msg::DatabaseChanged: return SendMessageA(board->surface, message, wParam, lParam);
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
