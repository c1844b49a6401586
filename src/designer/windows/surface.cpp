// The editing surface: the window of the design's view. What is not the designer's own goes to the editor.
#include "designer/board_view.h"
#include "designer/commands/commands.h"
#include "designer/commands/design_undo.h"
#include "designer/life_cycle.h"
#include "designer/windows/board_windows.h"
#include "designs/navigation.h"
#include "designs/upcalls.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/pane.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "res/shell.h"
#include "runtime/messages.h"

namespace {

// Holds the view's drawing context for one message, which may end with the window and its view gone.
class MessageScope : NonCopyable {
public:
    explicit MessageScope(const BoardData& board)
        : surface_(board.surface), view_(*board.view), held_(WpvGetDC(view_) != nullptr) {}
    ~MessageScope() {
        if (held_ && Survived())
            WpvReleaseDC(view_);
    }

    bool Held() const { return held_; }
    bool Survived() const { return BrdGetWindowData(surface_) != nullptr; }
    /// Whether the message came from outside, and not out of the middle of some work on the view.
    bool IsOutermost() const { return Survived() && view_.dcUses == 1; }

private:
    HWND surface_;
    DocView& view_;
    bool held_;
};

void OnActivate(BoardData& board, HWND activated) {
    DocView& view = *board.view;
    view.active = activated == board.board;
    if (board.design && view.active) {
        DsnSetCurrent(*board.design, view, view.blockIndex, view.designIndex, view.side, CurrentOption::SelectObjects);
        DsnEnableTextTools(view, board.design->textToolsEnabled);
        DcmObjectStatus(board);
    }
    DunForgetDocument(board.document);
    if (view.active) {
        // A board whose design is still being read puts nothing of its own into the frame: a file that is refused is
        // told over the frame as it was, and the menus and strips come with the design.
        if (board.design)
            WpvActivate(*board.document, view, IsIconic(board.board));
        WpvSetSelectionShown(view, true);
    } else {
        WpvSetSelectionShown(view, false);
        WpvNotifyModeless(nullptr, nullptr);
    }
}

void OnDestroy(HWND window, BoardData& board) {
    DocView* view = std::exchange(board.view, nullptr);
    Document* document = board.document;
    board.surface = nullptr;
    if (view) {
        DunForgetDocument(document);
        DsnFree(board.design);
    }
    BrdDataRelease(window);
    if (view) {
        WpvFreeView(view);
        WpvFreeDocument(document);
    }
}

void OnSize(BoardData& board) {
    const bool minimised = IsIconic(board.board);
    if (!minimised && board.design)
        DsnClampView(*board.design, *board.view, OriginJump::Scroll);
    else if (!minimised)
        WpvSetScrollRanges(*board.view);
    if (board.design || minimised)
        WpvActivate(*board.document, *board.view, minimised);
}

bool OnQueryEndSession(BoardData& board) {
    if (!DcmSavePrompt(*board.document, *board.view))
        return false;
    DcmAddRecent(*board.document);
    return true;
}

// A design has no text outside its frames, so a text tool either finds a frame or gives way to the arrow.
void SettleTextTool(DocView& view) {
    const TextFlow* mainFlow = &view.document->mainFlow;
    if (view.EditsText() && view.activeFlow == mainFlow && DsnViewStateHook(view, Tool::Text) &&
        view.activeFlow != mainFlow && WpvEnsureSelectionPlaced(view)) {
        WpvLocatePosition(*view.activeFlow, view, view.caret);
        WpvShowCaret(view);
    }
    if (IsTextTool(view.tool) && !view.EditsText() && !view.currentObject)
        WpvSetTool(view, Tool::Select);
}

// Keeps the current design, the text tools and the status strip in step with what the editor has done.
void FollowEditor(BoardData& board) {
    DocView& view = *board.view;
    if (!board.design || board.document->flags2.Has(DocFlag2::Loading))
        return;
    SettleTextTool(view);
    if (view.active && std::exchange(board.design->textToolsEnabled, view.EditsText()) != view.EditsText())
        DsnEnableTextTools(view, view.EditsText());
    DsnSelectionChanged(*board.document, view);
    if (view.designerState != board.shownObjectKind || view.blockIndex != board.shownBlock)
        DcmObjectStatus(board);
}

LRESULT ToEditor(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND surface = board.surface;
    // Without a design the document is empty, or only half read.
    const LRESULT result = board.design ? WpvHandleMessage(*board.document, *board.view, message, wParam, lParam) : 0;
    if (!WasHandled(result))
        return DefWindowProcA(surface, message, wParam, lParam);
    return result - LOWORD(result) == kHandled ? LOWORD(result) : result;
}

LRESULT OnCommand(BoardData& board, WPARAM wParam, LPARAM lParam) {
    // As in the editor, a command starts with the emergency reserve set aside again, if it had gone.
    WpvCheckMemory(board.surface);
    if (LOWORD(wParam) == cmd::ReplaceDocument)
        return DcmReplaceDesign(board, *PointerFrom<NewDesignChoice>(lParam));
    const std::optional<LRESULT> result = DcmDispatch(board, LOWORD(wParam), HIWORD(wParam));
    return result ? *result : ToEditor(board, WM_COMMAND, wParam, lParam);
}

LRESULT HandleMessage(BoardData& board, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MDIACTIVATE: OnActivate(board, PointerFrom<HWND__>(lParam)); return 0;
    case WM_SIZE: OnSize(board); return 0;
    case WM_CLOSE: return DcmCloseDesign(board);
    case WM_QUERYENDSESSION: return OnQueryEndSession(board);
    case WM_COMMAND: return OnCommand(board, wParam, lParam);
    case WM_INITMENUPOPUP: DcmMenuState(board, PointerFrom<HMENU__>(wParam)); return 0;
    case msg::Relayout: BrdFollowLayout(board); return 0;
    default: return ToEditor(board, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK DcmSurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        BrdDataAttach(window, static_cast<BoardData*>(PointerFrom<CREATESTRUCTA>(lParam)->lpCreateParams));
    BoardData* board = BrdGetWindowData(window);
    if (board && message == WM_DESTROY) {
        OnDestroy(window, *board);
        return 0;
    }
    if (!board || !board->view)
        return DefWindowProcA(window, message, wParam, lParam);
    if (const auto result = message == WM_COMMAND ? DcmWindowCommand(*board, LOWORD(wParam)) : std::nullopt)
        return *result;

    const MessageScope scope(*board);
    if (!scope.Held()) {
        // Nothing can be edited without a drawing context, but what the user gave is not dropped unsaid.
        WpvInputRefused(*board->view, message, wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    const LRESULT result = HandleMessage(*board, message, wParam, lParam);
    if (message != WM_CLOSE && scope.IsOutermost())
        FollowEditor(*board);
    return result;
}
