// The board: the MDI child of a design. It hosts the two bars and passes nearly everything else to the rulers frame.
#include <optional>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "designer/bars/bars.h"
#include "designer/module.h"
#include "designer/windows/board_windows.h"
#include "designs/upcalls.h"
#include "dialogs/manager/record.h"
#include "dialogs/menus/menu_help.h"
#include "dialogs/menus/owner_draw_menu.h"
#include "dialogs/menus/popup_menu.h"
#include "dialogs/strips/control_strip.h"
#include "docwin/rulers/ruler.h"
#include "res/designer.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

// Just a size to create the frame with; the OnSize at the end of OnCreate starts the real layout.
constexpr int kInitialSize = 20;
// What WM_CREATE answers to keep the window from being made.
constexpr LRESULT kCreationRefused = -1;
// Positions of the submenus within the board's popup menu.
constexpr int kTextToolsSubmenu = 0;
constexpr int kObjectToolsSubmenu = 1;

bool IsActive(const BoardData& board) {
    return board.view && board.view->active;
}

// Offers the message to the bars with BarRouting::All and gives the answer they leave, or 0 if
// they leave none.
LRESULT ToBars(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    BrdBarsDispatch(board, message, wParam, lParam, result, BarRouting::All);
    return result;
}

// The id of the item under a mouse message, `kMouseCaptured`, or 0.
LRESULT ToFirstBar(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    return BrdBarsDispatch(board, message, wParam, lParam, ignored, BarRouting::UntilTaken);
}

// While the frame does not exist yet, as during creation, the bars get the message instead.
LRESULT ToRulersFrame(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam) {
    return board.rulersFrame ? SendMessageA(board.rulersFrame, message, wParam, lParam)
                             : ToBars(board, message, wParam, lParam);
}

// The bar region is renewed before the repaint is asked for, because painting fills it with the
// desk colour. No erasing is needed, since the desk, board and bars are all painted.
void OnRelayout(BoardData& board) {
    BrdMakeBarRegion(board);
    if (board.rulersFrame)
        SendMessageA(board.rulersFrame, msg::Relayout, 0, 0);
    InvalidateRect(board.board, nullptr, FALSE);
}

// The order matters: the bars must exist before they can take a size, and the layout that follows
// builds on their sizes.
void OnSize(BoardData& board) {
    BrdEnsureBars(board);
    ToBars(board, WM_SIZE, 0, 0);
    OnRelayout(board);
}

/// False when the window is not to be made: a board without its data or its frame would be of no use.
bool OnCreate(HWND window, const CREATESTRUCTA& creation) {
    BoardData* board = BrdDataAttach(window, nullptr);
    if (!board)
        return false;
    board->board = window;
    // For an MDI child the creation parameter is an MDICREATESTRUCT, and its lParam carries the
    // document.
    board->document = PointerFrom<Document>(static_cast<const MDICREATESTRUCTA*>(creation.lpCreateParams)->lParam);
    // The frame gets the record as its own creation parameter.
    board->rulersFrame = AppCreateWindow(kRulersFrameClass, "", WS_CHILD, 0, 0, kInitialSize, kInitialSize, window,
                                         nullptr, AppMainModule, board);
    if (!board->rulersFrame) {
        // This empties the window's slot. The WM_DESTROY that follows a refused creation then
        // finds no record, and nothing is released twice.
        BrdDataRelease(window);
        return false;
    }
    ShowWindow(board->rulersFrame, SW_SHOW);
    OnSize(*board);
    return true;
}

void OnSetFocus(BoardData& board, WPARAM previous) {
    // The waiting bar is taken out of the record as it is used, so it gets the focus once. Later
    // the focus goes to the rulers frame again, and the bars are told that they lose it.
    if (DialogRecord* bar = std::exchange(board.focusBar, nullptr)) {
        BrdSendToBar(*bar, WM_SETFOCUS, previous, 0);
    } else if (board.rulersFrame) {
        ToBars(board, WM_KILLFOCUS, 0, AsParam(board.rulersFrame));
        SetFocus(board.rulersFrame);
    }
}

bool OnClose(HWND window, const BoardData* board) {
    // The rulers frame may refuse by answering 0, and the window then stays open. Without a
    // surface it is not asked.
    if (board && board->surface && !SendMessageA(board->rulersFrame, WM_CLOSE, 0, 0))
        return false;
    // An MDI child must be destroyed through its client window and not with DestroyWindow.
    SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(window), 0);
    return true;
}

// The rulers are scaled again to the view's zoom; with no view there is no zoom to give them.
void OnSettingsChanged(BoardData& board) {
    ToBars(board, msg::Relayout, 0, 0);
    if (board.view) {
        RulControl(board.hRuler, RulerCommand::SetScale, board.view->zoom, true);
        RulVControl(board.vRuler, RulerCommand::SetScale, board.view->zoom, true);
    }
}

LRESULT OnCommand(BoardData& board, WPARAM wParam, LPARAM lParam) {
    const int code = HIWORD(wParam);
    // These codes end a choice, so the keyboard goes back to the frame, and does so before the
    // command is carried out. With other codes the focus stays in the control.
    const bool finished = code == button_code::Clicked || code == combo_code::Enter ||
                          code == combo_code::ItemClicked || code == combo_code::Pushed;
    if (!board.rulersFrame)
        return 0;
    if (finished)
        SetFocus(board.rulersFrame);
    return SendMessageA(board.rulersFrame, WM_COMMAND, wParam, lParam);
}

void OnMouseMove(BoardData& board, WPARAM keys, LPARAM point) {
    if (!IsActive(board))
        return;
    // A positive answer is an item's id and shows its tip. With 0 or a negative value the tip is
    // hidden.
    const auto command = static_cast<int>(ToFirstBar(board, WM_MOUSEMOVE, keys, point));
    if (command > 0)
        return BrdShowBarTip(board, command);
    StripHideToolHelp();
}

void OnButtonDown(BoardData& board, UINT message, WPARAM keys, LPARAM point) {
    // Any answer but 0 means that a bar has taken the click, and the selection stays as it is.
    if (ToFirstBar(board, message, keys, point))
        return;
    SetCursor(AppArrowCursor());
    // The board does not keep the focus: its WM_SETFOCUS hands it on through OnSetFocus.
    SetFocus(board.board);
    // A click on the board beside a single design clears the selection. The rectangle is that of
    // the last painting.
    if (BrdShowsSingleDesign(board) && PtInRect(&board.boardRect, PointFrom(point)))
        SendMessageA(board.rulersFrame, WM_COMMAND, cmd::DeselectAll, 0);
}

// The left side is tested first, so the lower left corner belongs to the design bar. With a desk
// from x = 80 down to y = 300, the point (40, 350) gives DesignBar and (200, 350) VariationBar.
BoardArea AreaAt(const BoardData& board, POINT point) {
    const RECT desk = BrdGetDeskArea(board);
    if (point.x < desk.left)
        return BoardArea::DesignBar;
    return point.y >= desk.bottom ? BoardArea::VariationBar : BoardArea::Desk;
}

void OpenBarMenu(BoardData& board, POINT point) {
    if (!IsActive(board) || !board.design || !BrdPopupMenu)
        return;
    board.popupArea = AreaAt(board, point);
    const int submenu = IsTextTool(board.view->tool) ? kTextToolsSubmenu : kObjectToolsSubmenu;
    // Over the desk there is no bar to hide, so the command is greyed.
    PopEnableSubmenuItem(BrdPopupMenu, submenu, cmd::HideBar, board.popupArea != BoardArea::Desk);
    PopEnableSubmenuItem(BrdPopupMenu, submenu, cmd::DeselectAll, board.view->currentObject != nullptr);
    for (const VariationCategory& category : VbarCategories(*board.design, *board.view)) {
        // A category with at most one value has nothing to vary and is greyed; the tick follows
        // the design's mask.
        PopEnableSubmenuItem(BrdPopupMenu, submenu, category.toggleCommand, category.maximum > 1);
        PopCheckSubmenuItem(BrdPopupMenu, submenu, category.toggleCommand, board.design->varyMask.Has(category.bit));
    }
    StripHideToolHelp();
    // The conversion must come after AreaAt, which works in client coordinates, while the menu
    // wants those of the screen.
    ClientToScreen(board.board, &point);
    PopTrackSubmenu(board.board, point.x, point.y, BrdPopupMenu, submenu);
}

LRESULT OnDrawItem(BoardData& board, WPARAM wParam, LPARAM lParam) {
    // The toggle of the button bar is the one item drawn here. The rest go to the rulers frame.
    const GadgetDrawItem& item = *PointerFrom<GadgetDrawItem>(lParam);
    if (item.controlId != cmd::ShowButtonBar)
        return ToRulersFrame(board, msg::DrawItem, wParam, lParam);
    VbarDrawToggle(board, item);
    return TRUE;
}

// Nothing for the messages that go on to the default procedure.
std::optional<LRESULT> HandleMessage(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam) {
    // A case that breaks ends in nullopt, and the default procedure then sees the message too. A
    // case that returns keeps it from there.
    switch (message) {
    case WM_SIZE: OnSize(board); break;
    // This may free the record, so nothing may touch `board` after it; the break leads straight to
    // the default procedure.
    case WM_DESTROY: BrdDataRelease(board.board); break;
    case WM_WININICHANGE: OnSettingsChanged(board); break;
    case WM_NCLBUTTONDOWN: ToFirstBar(board, message, wParam, lParam); break;
    case WM_MENUSELECT: FrameMenuHelp(LOWORD(wParam), PointerFrom<HMENU__>(lParam), HIWORD(wParam)); break;
    // Named here so that they pass by the bars, which would otherwise be offered them in the
    // default case.
    case WM_SETTEXT:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SYSCOMMAND: break;
    case msg::Relayout: OnRelayout(board); return 0;
    case WM_SETFOCUS: OnSetFocus(board, wParam); return 0;
    case WM_PAINT: BrdPaintBoard(board); return 0;
    case WM_COMMAND: return OnCommand(board, wParam, lParam);
    case WM_MOUSEMOVE: OnMouseMove(board, wParam, lParam); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(board, message, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: OpenBarMenu(board, PointFrom(lParam)); return 0;
    case msg::RepaintDocuments: InvalidateRect(board.board, nullptr, TRUE); return 0;
    case msg::DrawItem: return OnDrawItem(board, wParam, lParam);
    case msg::TakeFocus:
        board.focusBar = PointerFrom<DialogRecord>(lParam);
        // If the board has the focus already, SetFocus would send no WM_SETFOCUS, so the handler
        // is called directly.
        if (GetFocus() == board.board)
            OnSetFocus(board, 0);
        else
            SetFocus(board.board);
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
        // Zero means that no owner-drawn menu wanted the message, and it goes on to the default
        // procedure.
        if (const LRESULT result = MnuOwnerDrawMessage(board.board, message, wParam, lParam))
            return result;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_INITMENUPOPUP:
    case WM_MOUSEWHEEL:
    case WM_MDIACTIVATE:
    case msg::MeasureItem:
    case msg::PendingError:
    case msg::Forward:
    case msg::DatabaseChanged: return ToRulersFrame(board, message, wParam, lParam);
    default:
        // Unlisted messages are offered to the bars first; those that no bar takes get the default
        // treatment.
        if (LRESULT result = 0; BrdBarsDispatch(board, message, wParam, lParam, result, BarRouting::All))
            return result;
    }
    return std::nullopt;
}

}  // namespace

LRESULT CALLBACK BrdBoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null before WM_CREATE and after the release at WM_DESTROY; messages at those times go to the
    // default procedure.
    BoardData* board = BrdGetWindowData(window);
    if (message == WM_CREATE) {
        if (!OnCreate(window, *PointerFrom<CREATESTRUCTA>(lParam)))
            return kCreationRefused;
    } else if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & kSystemCommandMask) == SC_CLOSE))
        return OnClose(window, board);
    else if (const auto result = board ? HandleMessage(*board, message, wParam, lParam) : std::nullopt)
        return *result;
    // A successful WM_CREATE comes here as well, for the MDI default procedure must see it.
    return DefMDIChildProcA(window, message, wParam, lParam);
}
