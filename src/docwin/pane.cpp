/*
 * Routes the messages of a view's window to the text, mouse, scrolling and command code, and
 * installs the active document's menu, strips and keys in the frame. A message goes first to the
 * current text frame, if there is one, and then to the pane's switch, which runs with a drawing
 * context held for the view. When that context cannot be had, the input is refused and the user
 * told. The switch answers with the kHandled bit or without it, which decides whether the default
 * procedure also sees the message. `view.active` guards the frame: WpvActivate does nothing for a
 * view that is not active.
 */
#include "docwin/pane.h"

#include <algorithm>

#include "controls/gadget.h"
#include "dialogs/strips/popup_help.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/commands.h"
#include "docwin/field_dialog.h"
#include "docwin/format_strip.h"
#include "docwin/idle.h"
#include "docwin/keyboard.h"
#include "docwin/menu_state.h"
#include "docwin/module.h"
#include "docwin/mouse.h"
#include "docwin/rulers/ruler.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/status_bar.h"
#include "docwin/symbol_dialog.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "objects/frames/navigation.h"
#include "objects/painting/page_painter.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/help.h"
#include "runtime/resources.h"
#include "runtime/wheel.h"

namespace {

constexpr LRESULT kNotHandled = 0;
// Joined with kHandled for WM_CLOSE, it makes 0x10002, so the window procedure returns 2.
constexpr LRESULT kClosed = 2;
constexpr int kLeastListItemHeight = 16;
constexpr size_t kCaptionSize = 128;

/// The merge kind of the program's own databases.
constexpr int kOwnDatabase = 6;

// OnCommand drops a command that is not accepted here while the view is minimised.
bool WorksWhileMinimised(int command) {
    constexpr int kCommands[] = {cmd::QueryKind, cmd::QueryDocument, cmd::ReplaceDocument, cmd::Open,
                                 cmd::New,       cmd::GetDocument,   cmd::UserInfoChanged, cmd::SaveTool,
                                 cmd::Print,     cmd::ChoosePrinter};
    return std::ranges::count(kCommands, command) > 0 ||
           (command >= cmd::FirstRecentFile && command <= cmd::LastRecentFile);
}

LRESULT OnCommand(Document& document, DocView& view, WPARAM wParam, LPARAM lParam) {
    WpvCheckMemory(view.window);
    if (WpvIsMinimised(view) && !WorksWhileMinimised(LOWORD(wParam)))
        return kNotHandled;
    return WcmDispatch(document, view, wParam, lParam);
}

// A minimised view skips the resize and hands the frame back its own menu and strips; restoring it
// comes through here again and installs the document's.
void OnSize(Document& document, DocView& view) {
    const bool minimised = WpvIsMinimised(view);
    if (!minimised)
        WpvResized(view);
    WpvActivate(document, view, minimised);
}

void OnFocus(DocView& view, bool gained) {
    view.hasFocus = gained;
    if (!gained) {
        WpvHideCaret(view);
        return;
    }
    FmtBarsForceRefresh();
    WpvShowCaret(view);
}

void OnCharacter(DocView& view, int character) {
    WpvCheckMemory(view.window);
    if (WpvIsMinimised(view) || !view.EditsText())
        return;
    // Takes the pointer away while the user types; Windows sets a cursor again when the mouse next
    // moves.
    SetCursor(nullptr);
    WpvCharMessage(*view.activeFlow, view, character);
}

LRESULT OnWheel(Document& document, DocView& view, WPARAM wParam, LPARAM lParam) {
    int notches = 0;
    int code = 0;
    // One message may stand for several notches, and each is carried out as a scroll step of its
    // own.
    if (!AppWheelToScroll(view.window, nullptr, WM_MOUSEWHEEL, wParam, lParam, notches, code))
        return kNotHandled;
    while (notches-- > 0)
        WpvVScroll(document, view, code, 0, false);
    return kHandled;
}

void OnActivation(Document& document, DocView& view, HWND activated) {
    // The lParam of WM_MDIACTIVATE is the document window being activated, so the view has gained
    // the front when it lies inside that window.
    if (activated && IsChild(activated, view.window)) {
        // This must come before WpvActivate, which returns at once for an inactive view.
        view.active = true;
        WpvActivate(document, view, WpvIsMinimised(view));
        WpvSetSelectionShown(view, true);
    } else {
        WpvSetSelectionShown(view, false);
        view.active = false;
        // Losing the front detaches the modeless dialogs but leaves the frame's menu and strips in
        // place.
        WpvNotifyModeless(nullptr, nullptr);
    }
    WpvShowToolHelp(view);
}

LRESULT OnRequest(DocView& view, WPARAM request, LPARAM lParam) {
    WpvCheckMemory(view.window);
    if (WpvIsMinimised(view))
        return kNotHandled;
    if (request >= pane_request::SetTab && request <= pane_request::LastSetTab) {
        // The kind of stop is the distance from the first request: 278 - 276 gives kind 2.
        const auto type = static_cast<TabType>(request - pane_request::SetTab);
        return FmtApplyParaChange(view, type, *PointerFrom<RulerTabChange>(lParam));
    }
    const int value = static_cast<int>(lParam);
    switch (request) {
    case pane_request::LeftIndent: FmtSetParaAttr(view, ParaAttr::LeftIndent, value); break;
    case pane_request::FirstIndent: FmtSetParaAttr(view, ParaAttr::FirstIndent, value); break;
    case pane_request::RightIndent: FmtSetParaAttr(view, ParaAttr::RightIndent, value); break;
    case pane_request::InsertSymbol:
        if (view.EditsText())
            WpvInsertSymbol(view, *PointerFrom<SymbolDialogState>(lParam));
        break;
    case pane_request::InsertMergeField:
        // A merge field that could not be inserted falls through to kNotHandled, so the dialog can
        // tell success by the answer TRUE.
        if (view.EditsText() && DdlMergeFieldRequest(view, *PointerFrom<MergeFieldListState>(lParam)))
            return kHandledTrue;
        break;
    }
    return kNotHandled;
}

LRESULT OnDrawItem(const Document& document, const GadgetDrawItem& item) {
    if (item.controlId == cmd::FontList)
        WpvSetFontCombo(document.formatStrip, item, &document);
    else if (item.controlId == cmd::ColourList)
        WpvDrawColourCombo(document.formatStrip, item, document);
    else
        return kNotHandled;
    return kHandledTrue;
}

void OnMeasureItem(GadgetMeasureItem& item) {
    if (item.controlId == cmd::FontList || item.controlId == cmd::ColourList)
        item.height = std::max(item.height, kLeastListItemHeight);
}

void OnDatabaseChanged(Document& document, DocView& view, DatabaseChange change, const DatabaseChangeNotice& notice) {
    if (document.mergeKind != kOwnDatabase || !PathSameFile(document.mergePath, notice.path))
        return;
    // With a notice for position 5, a saved record of 4 or more reloads the list and one of 3 does
    // not. This test matters to RecordsChanged alone; the other changes reload whatever record is
    // shown.
    const bool showsChangedRecord =
        document.flags.Has(DocFlag::ShowMergeData) && document.mergeRecordSaved >= notice.recordPosition - 1;
    if (change != DatabaseChange::RecordsChanged || showsChangedRecord)
        MrgLoadFieldList(document, &view);
}

LRESULT OnMouse(Document& document, DocView& view, UINT message, int keys, POINT point) {
    switch (message) {
    // The move is served first and then shares the clean-up of a move outside the client area:
    // status text restored, popup help hidden.
    case WM_MOUSEMOVE: WpvMouseMove(document, *view.activeFlow, view, point, keys, true); [[fallthrough]];
    case WM_NCMOUSEMOVE:
        WpvRestoreStatus();
        PopHelpHide();
        return kHandled;
    case WM_LBUTTONDOWN: WpvMouseDown(view, keys, point); return kHandled;
    case WM_LBUTTONUP: WpvMouseUp(view, keys, point); return kHandled;
    // Left unhandled on purpose of the result bit: the default procedure gets the double click as
    // well.
    case WM_LBUTTONDBLCLK: WpvMouseDoubleClick(view, keys, point); return kNotHandled;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: WpvRightClick(view, keys, point); return kHandled;
    default: return kNotHandled;
    }
}

}  // namespace

LRESULT WpvHandleMessage(Document& document, DocView& view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (TextFrame* frame = As<TextFrame>(view.currentObject)) {
        // This context ends with the block, before WpvPaneMessage makes its own.
        const ViewDc context(view);
        // An empty result means that the frame does not want the message. A result of 0 still
        // counts as handled, since the bit is added here.
        if (const std::optional<LRESULT> result = TfrHandleKey(document, view, *frame, message, wParam, lParam))
            return kHandled | *result;
    }
    return WpvPaneMessage(document, view, message, wParam, lParam);
}

LRESULT WpvPaneMessage(Document& document, DocView& view, UINT message, WPARAM wParam, LPARAM lParam) {
    // Served before the context is asked for, so that a lost capture ends the drag even when no
    // context can be had.
    if (message == WM_CAPTURECHANGED) {
        WpvMouseCaptureLost(view, reinterpret_cast<HWND>(lParam));
        return kNotHandled;
    }
    const ViewDc context(view);
    // A refused command counts as handled; other refused messages still go to the default
    // procedure.
    if (!context)
        return WpvInputRefused(view, message, wParam) ? kHandled : kNotHandled;
    switch (message) {
    case WM_SIZE: OnSize(document, view); return kNotHandled;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(view, message == WM_SETFOCUS); return kNotHandled;
    case WM_PAINT: RndPaintWindow(document, view); return kHandled;
    case WM_CLOSE: return kHandled | WpvCloseView(GetParent(view.window), document, view);
    // Windows asks this of a minimised window about to be restored, so the document's menu and
    // strips are installed before it opens.
    case WM_QUERYOPEN: WpvActivate(document, view, false); return kNotHandled;
    case WM_MDIACTIVATE: OnActivation(document, view, reinterpret_cast<HWND>(lParam)); return kHandled;
    // The cast keeps the low byte as an unsigned code: 0xE9 arrives as 233, not as a negative
    // number.
    case WM_CHAR: OnCharacter(view, static_cast<uint8_t>(wParam)); return kHandled;
    case msg::KeyStroke: return kHandled | WpvKeyMessage(view, KeyFromParam(lParam));
    case WM_COMMAND: return OnCommand(document, view, wParam, lParam);
    case WM_INITMENUPOPUP: WpmUpdateMenu(view, reinterpret_cast<HMENU>(wParam)); return kNotHandled;
    // The horizontal position is read as signed and the vertical one as unsigned: a high word of
    // 0xFFF6 is -10 here and 65526 below.
    case WM_HSCROLL: WpvHScroll(document, view, LOWORD(wParam), SignedHigh(wParam)); return kHandled;
    case WM_VSCROLL: WpvVScroll(document, view, LOWORD(wParam), HIWORD(wParam), true); return kHandled;
    case WM_MOUSEWHEEL: return OnWheel(document, view, wParam, lParam);
    case msg::Forward: return OnRequest(view, wParam, lParam);
    case msg::DrawItem: return OnDrawItem(document, *PointerFrom<GadgetDrawItem>(lParam));
    case msg::MeasureItem: OnMeasureItem(*PointerFrom<GadgetMeasureItem>(lParam)); return kNotHandled;
    case msg::DatabaseChanged:
        OnDatabaseChanged(document, view, static_cast<DatabaseChange>(wParam),
                          *PointerFrom<DatabaseChangeNotice>(lParam));
        return kNotHandled;
    // Messages without a case of their own end here too, and OnMouse answers kNotHandled for those
    // it does not know.
    default: return OnMouse(document, view, message, static_cast<int>(wParam), PointFrom(lParam));
    }
}

void WpvCommandRefused(HWND window, int command) {
    // These are asked by the program and not given by the user, so an alert would answer nothing
    // the user did.
    constexpr int kQuestions[] = {cmd::QueryKind, cmd::HasPath, cmd::GetDocument, cmd::UserInfoChanged};
    if (std::ranges::count(kQuestions, command) != 0)
        return;
    // The system refused the view's drawing context: a failure of its own, not one of memory told before.
    MemRefuse();
    WpvError(window, str::OutOfMemory);
}

namespace {

/// The character that a refused key gave waits behind it, and would be typed while the refusal is told.
void DropWaitingCharacter(HWND window) {
    MSG character;
    // With PM_REMOVE one character is taken from the queue; if none is waiting the call returns at
    // once, and `character` is not read either way.
    PeekMessageA(&character, window, WM_CHAR, WM_CHAR, PM_REMOVE);
}

}  // namespace

bool WpvInputRefused(DocView& view, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_COMMAND: WpvCommandRefused(view.window, LOWORD(wParam)); return true;
    case msg::KeyStroke: DropWaitingCharacter(view.window); break;
    case WM_CHAR:
        // A letter comes as a character alone; any other key has been told of as a key stroke.
        if (WpvIsMinimised(view) || !view.EditsText() || !WpvCharacterEdits(static_cast<int>(wParam)))
            return false;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: break;
    case WM_LBUTTONUP:
        // Without a drag there is nothing for the release to end, and the press before it has had
        // its own alert if it was refused.
        if (WpvMouseTrack().state == DragState::Idle)
            return false;
        WpvAbandonDrag(view);
        break;
    default: return false;
    }
    MemRefuse();
    WpvError(view.window, str::OutOfMemory);
    // The alert has been shown, but false tells the caller that this was no command.
    return false;
}

bool WpvIsMinimised(const DocView& view) {
    // Climbs from the view through its child windows and stops at the first window without
    // WS_CHILD. A minimised document window is found on the way, while a minimised frame does not
    // count.
    for (HWND window = view.window; window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
         window = GetParent(window)) {
        if (IsIconic(window))
            return true;
    }
    return false;
}

void WpvActivate(Document& document, DocView& view, bool deactivate) {
    if (!view.active)
        return;
    // A negative document number takes this path even when the caller asks for activation, so late
    // messages of such a document cannot put its menu back.
    if (deactivate || document.number < 0) {
        HelpSetContext(0);
        FrameSetAccelTable(nullptr);
        FrameSetMenu(nullptr, nullptr, 0);
        FrameSetControlStrip(nullptr);
        FrameSetStatusStrip(nullptr);
        FrameSetSpeedTools(nullptr);
        WpvNotifyModeless(nullptr, nullptr);
        return;
    }
    WpvInstallStrips(document, view, document.formatStrip, document.statusStrip);
    HelpSetContext(kNoHelpTopic);
    FrameSetAccelTable(document.accel);
    FrameSetMenu(document.menu, document.windowMenu, 0);
    FrameSetSpeedTools(document.speedTools);
    WpvNotifyModeless(&document, &view);
}

void WpvLeaveFrame(Document& document, DocView& view) {
    // The number is changed first, and `view.active` is left alone: WpvActivate needs it set to
    // give the frame back its own menu and strips.
    document.number = kClosingNumber;
    WpvActivate(document, view, true);
}

void WpvInstallStrips(Document& document, DocView& view, HWND formatStrip, HWND statusStrip) {
    // A database form has no format strip, and documents made later must still find the module's.
    if (formatStrip)
        WpvModule().formatStrip = formatStrip;
    WpvScheduleStripFill();
    // The format strip shows while a text tool is chosen and the caller has passed one; otherwise
    // the document's control strip takes its place.
    FrameSetControlStrip(formatStrip && IsTextTool(view.tool) ? formatStrip : document.controlStrip);
    FrameSetStatusStrip(statusStrip);
    WpvUpdateStatusBar(view, true);
}

void WpvNotifyModeless(Document* document, DocView* view) {
    DdlMergeFieldListSync(document, view, false);
    SymSetTarget(document, view);
}

LRESULT WpvCloseView(HWND, Document& document, DocView& view) {
    document.number = kClosingNumber;
    // From here on WpvActivate returns at once for this view, so the frame's menu and strips must
    // be given back before this call, as WpvLeaveFrame does.
    view.active = false;
    return kClosed;
}

void WpvFormatTitle(const char* path, std::span<char> out, int captionId, int number) {
    WpvDocumentName(path, number, out);
    char caption[kCaptionSize];
    if (AppLoadText(AppMainModule, captionId, caption) > 0)
        FormatText(out.subspan(TextIn(out).size()), " (%s)", caption);
}

void WpvSetTitle(const Document& document, HWND window, const char* path, int captionId) {
    char title[kWindowTitleSize];
    WpvFormatTitle(path, title, captionId, document.number);
    // The view's window lies in the document window, which carries the title; that window's parent
    // is the MDI client, which keeps the Window menu.
    const HWND child = GetParent(window);
    SendMessageA(child, WM_SETTEXT, 0, AsParam(title));
    // The system lists the documents in the Window menu by the titles they had when the list was last made.
    SendMessageA(GetParent(child), WM_MDIREFRESHMENU, 0, 0);
}
