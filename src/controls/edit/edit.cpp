// The edit's messages, its creation and its window class.
#include "controls/control_window.h"
#include "controls/edit/edit_gadget.h"
#include "runtime/wheel.h"

namespace {

// Without a drawing context this fails before it changes anything, so the edit keeps its former
// font and measurements.
bool UseFont(EditGadget& edit, FontRecord* font) {
    DrawContext* context = CtlHostDC(*edit.host);
    if (!context)
        return false;
    const FontMetrics metrics = MetricsOf(*context, font);
    edit.font = font;
    // VisibleLines divides by the line height, so it must not be 0.
    edit.lineHeight = std::max(1, metrics.height);
    edit.averageWidth = metrics.averageWidth;
    EdtAcquireWidths(edit);
    return true;
}

// The order matters: the text rectangle gives the width at which lines break, and the caret can be
// placed only once the lines are known.
void Reflow(EditGadget& edit) {
    EdtLayOut(edit);
    EdtBreakLines(edit);
    EdtShowPos(edit, edit.caret);
}

// A new size starts again from the top left corner, and Reflow then scrolls only as far as the
// caret needs. The trim has to be set before that, because TextWidth subtracts it: a rectangle 100
// pixels wide leaves 98 for text.
void OnSize(EditGadget& edit) {
    edit.horizontalOffset = edit.topLine = 0;
    edit.wantsLineEnd = false;
    edit.textWidthTrim = kEditMargin;
    Reflow(edit);
    EdtInvalidateText(edit, Erase::Yes);
}

// Unlike OnSize, this does not reset the view to the start of the text.
bool EdtMoveTo(EditGadget& edit, const RECT& rect) {
    CtlMove(*edit.host, edit, rect);
    Reflow(edit);
    return true;
}

void OnSetFocus(EditGadget& edit) {
    EdtHideCaret(edit);
    CreateCaret(edit.host->window, nullptr, 1, edit.lineHeight);
    edit.focused = true;
    // Focus that comes without a click selects the whole text. A click picks its own position,
    // which selecting everything would override.
    if (!edit.HasStyle(edit_style::KeepSelection) && !edit.focusingClick)
        EdtSetSelection(edit, 0, edit.length);
    EdtInvalidateSelection(edit);
    EdtShowCaret(edit);
    edit.NotifyCode(edit_code::GotFocus);
}

// Both the loss of focus and WM_DESTROY come here, and the exchange makes a second call do
// nothing. It also keeps DestroyCaret from running without the focus, when the thread's one caret
// may belong to another control.
void DropFocus(EditGadget& edit) {
    if (!std::exchange(edit.focused, false))
        return;
    EdtInvalidateSelection(edit);
    EdtHideCaret(edit);
    DestroyCaret();
}

// The notification is sent here and not in DropFocus, so an edit that is being destroyed does not
// send it.
void OnKillFocus(EditGadget& edit) {
    DropFocus(edit);
    edit.NotifyCode(edit_code::LostFocus);
}

void SetFont(EditGadget& edit, FontRecord* font) {
    if (UseFont(edit, font))
        Reflow(edit);
}

/// Any key brings the view back to the caret. True when the filter has taken it.
bool BeginKey(EditGadget& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // Both flags are cleared before the filter runs, so this happens even for a key that the
    // filter consumes.
    edit.wantsLineEnd = edit.scrolledByUser = false;
    return edit.keyFilter && edit.keyFilter(edit.host->window, static_cast<int>(edit.id), message, wParam, lParam);
}

// Answers false when the edit cannot scroll vertically, and otherwise true, even if this turn of
// the wheel gave no step. The position passed on is 0 because only SB_THUMBPOSITION reads it.
bool OnWheel(EditGadget& edit, WPARAM wParam, LPARAM lParam) {
    if (!edit.ScrollsVertically())
        return false;
    int count = 0;
    int code = 0;
    if (AppWheelToScroll(edit.host, &edit, WM_MOUSEWHEEL, wParam, lParam, count, code)) {
        while (count-- > 0)
            EdtVScroll(edit, code, 0);
    }
    return true;
}

void OnEditCommand(EditGadget& edit, UINT message) {
    // A read-only edit still allows copying, but refuses undo along with cut and paste.
    if (!edit.Writable() && message != WM_COPY)
        return;
    edit.wantsLineEnd = false;
    switch (message) {
    case WM_COPY:
        EdtSaveUndo(edit, EditAction::Copy);
        EdtCopy(edit);
        break;
    case WM_CUT:
        // The snapshot has to hold the text as it was before the deletion, and the copy needs the
        // selection while it still exists.
        EdtSaveUndo(edit, EditAction::Cut);
        EdtCopy(edit);
        EdtDeleteSelection(edit);
        edit.NotifyCode(edit_code::Changed);
        break;
    case WM_PASTE: EdtPaste(edit); break;
    case edit_msg::Undo:
        EdtUndo(edit);
        edit.NotifyCode(edit_code::Changed);
        break;
    }
}

void ReplaceSelection(EditGadget& edit, const char* text) {
    edit.wantsLineEnd = false;
    EdtSaveUndo(edit, EditAction::Replace);
    EdtInsertText(edit, text);
}

void SetColour(EditGadget& edit, WPARAM which, COLORREF colour) {
    // WPARAM is unsigned, so this one test also rejects a negative index. With four colours, 0 to
    // 3 are taken.
    if (which < edit.colours.size())
        edit.colours[which] = colour;
    EdtInvalidateText(edit, Erase::Yes);
}

int CopyLine(const EditGadget& edit, int line, char* buffer) {
    if (line < 0 || line >= edit.lineCount)
        return 0;
    return static_cast<int>(edit.Text().copy(buffer, EdtLineLength(edit, line), EdtLineStart(edit, line)));
}

LRESULT HandleOwnMessage(EditGadget& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // LOWORD is unsigned, so 0xFFFF stays 65535 and can be compared with kEditAtSelection.
    const int number = LOWORD(wParam);
    const bool atSelection = number == kEditAtSelection;
    switch (message) {
    case edit_msg::SetColour: SetColour(edit, wParam, static_cast<COLORREF>(lParam)); break;
    case edit_msg::SetSelection:
        edit.wantsLineEnd = false;
        // The halves are read as signed so that -1 survives the packing: kSelectAll arrives as 0
        // and -1, not as 0 and 65535.
        EdtSetSelection(edit, SignedLow(lParam), SignedHigh(lParam));
        break;
    case edit_msg::SetLimit: edit.limit = number; break;
    case edit_msg::CanUndo: return edit.undo.text != nullptr;
    case edit_msg::SetKeyFilter: edit.keyFilter = reinterpret_cast<EditKeyFilter>(lParam); break;
    case edit_msg::FreeUndo: EdtFreeUndo(edit); break;
    case edit_msg::GetLine: return CopyLine(edit, number, PointerFrom<char>(lParam));
    case edit_msg::GetLineCount: return edit.lineCount;
    case edit_msg::GetModified: return edit.modified;
    case edit_msg::GetTextRect: *PointerFrom<RECT>(lParam) = edit.textRect; break;
    case edit_msg::GetSelection: return MAKELRESULT(edit.SelectionStart(), edit.SelectionEnd());
    case edit_msg::LineOfPosition:
        // This starts from the lower end of the selection, but LineStart below starts from the
        // caret, which is the fixed end. With the caret at 20 and a selection length of -15, the
        // two use positions 5 and 20.
        return atSelection ? EdtCaretLine(edit, edit.SelectionStart()) : EdtLineOfPos(edit, number);
    case edit_msg::LineStart: return EdtLineStart(edit, atSelection ? EdtCaretLine(edit, edit.caret) : number);
    case edit_msg::ReplaceSelection: ReplaceSelection(edit, TextFromParam(lParam)); break;
    case edit_msg::SetModified: edit.modified = wParam != 0; break;
    }
    return 0;
}

LRESULT EdtHandler(EditGadget& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: OnSize(edit); break;
    case WM_SETFOCUS: OnSetFocus(edit); break;
    case WM_KILLFOCUS: OnKillFocus(edit); break;
    case WM_ENABLE: return CtlEnable(*edit.host, edit, wParam != 0);
    case WM_SETTEXT: EdtSetText(edit, TextFromParam(lParam)); break;
    case WM_GETTEXT: return CopyTextOut(edit.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return edit.length;
    case WM_PAINT:
        if (DrawContext* context = PaintContext(edit, wParam))
            EdtPaint(edit, *context);
        break;
    case WM_CHAR:
        if (!BeginKey(edit, message, wParam, lParam))
            EdtTypeChar(edit, static_cast<char>(wParam));
        break;
    case msg::KeyStroke:
        if (!BeginKey(edit, message, wParam, lParam))
            EdtKey(edit, KeyFromParam(lParam));
        break;
    case WM_TIMER:
        // Ticks of other timers are ignored.
        if (wParam == kEditAutoScrollTimer)
            EdtAutoScroll(edit);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_CANCELMODE: EdtMouse(edit, message, wParam, lParam); break;
    case WM_MOUSEWHEEL: return OnWheel(edit, wParam, lParam);
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case edit_msg::Undo: OnEditCommand(edit, message); break;
    case msg::SetFont: SetFont(edit, PointerFrom<FontRecord>(wParam)); break;
    case msg::GiveRegion: return GiveRegion(wParam, edit.textRect);
    case msg::MoveGadget: return EdtMoveTo(edit, *PointerFrom<RECT>(lParam));
    default: return HandleOwnMessage(edit, message, wParam, lParam);
    }
    return 0;
}

LRESULT EdtGadgetProc(GadgetHost&, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& edit = static_cast<EditGadget&>(gadget);
    if (message == WM_DESTROY) {
        // The blocks stay for the heap to take, because a handler further up may still be working on them.
        DropFocus(edit);
        return 0;
    }
    // A pointer that merely passes over the edit needs no drawing context.
    if (message != WM_MOUSEMOVE || edit.selectingByMouse)
        EdtAcquireWidths(edit);

    // Comparing the state before and after gives at most one notification from here for a message,
    // however often its handler moved the caret. SetSelection is left out, so a program is not
    // told here of a selection that it set itself.
    const std::pair before{edit.caret, edit.selectionLength};
    const LRESULT result = EdtHandler(edit, message, wParam, lParam);
    if (before != std::pair{edit.caret, edit.selectionLength} && message != edit_msg::SetSelection)
        edit.NotifyCode(edit_code::SelectionChanged);
    return result;
}

// A range takes in everything between its ends: WM_CUT to WM_PASTE includes WM_COPY, and
// WM_SETTEXT to WM_GETTEXTLENGTH includes WM_GETTEXT. The last one also covers the unassigned
// numbers 1156 to 1158, which HandleOwnMessage answers with 0. A new message outside these ranges
// needs an entry of its own.
constexpr MessageRange kForwarded[] = {
    kFocusMessages,
    kLeftMouseMessages,
    {WM_SETTEXT, WM_GETTEXTLENGTH},
    {WM_CUT, WM_PASTE},
    WM_SIZE,
    WM_CHAR,
    WM_TIMER,
    WM_MOUSEWHEEL,
    msg::KeyStroke,
    {edit_msg::SetColour, edit_msg::Undo},
};
// Without the border style, InsideBorder gives the gadget its whole rectangle.
constexpr ControlWindowClass kWindowClass{
    .name = kEditClass, .kind = GadgetKind::Edit, .forwarded = kForwarded, .stylesDropped = gadget_style::Border};

LRESULT CALLBACK EdtWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The rectangle has to be brought up to date before the message is passed on, because OnSize
    // lays the edit out from it. The record is null when the window has no gadget.
    if (GadgetWindowRecord* record = message == WM_SIZE ? CtlWindowRecord(window) : nullptr)
        record->gadget->rect = Resized(record->gadget->rect, lParam);
    return CtlWindowProc(kWindowClass, window, message, wParam, lParam);
}

}  // namespace

// The steps build on each other. The empty text gives Text() a valid pointer, and the layout gives
// the first WM_SETTEXT a width to break lines at. If a step fails, the answer is null; otherwise
// Release gives up the scoped ownership, so that the block outlives this function.
Gadget* EdtCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    HandlerScope scope(host);
    ScopedHeapBlock<EditGadget> edit(
        NewGadget<EditGadget>(host, {GadgetKind::Edit, id, rect, style, owner, EdtGadgetProc, notify}));
    if (!edit || !EdtCreateBars(*edit) || !UseFont(*edit, nullptr) || !ReplaceHeapText(host, edit->text, ""))
        return nullptr;
    EdtLayOut(*edit);
    if (text)
        edit->Send(WM_SETTEXT, 0, text.AsParam());
    return edit.Release();
}

bool EdtRegisterClass(HINSTANCE module) {
    return CtlRegisterWindowClass(kWindowClass, EdtWndProc, module);
}
