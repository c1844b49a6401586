/*
 * Turns key strokes and characters into caret motions, edits and scrolling. WpvKeyMessage sees a
 * key first and hands it to WpvTextKey when the view edits text, otherwise to WpvObjectKey.
 * Characters come separately through WpvCharMessage, so a key that is typed from its stroke, as
 * the space is, has to be refused there or it would be entered twice. Insert flips the same
 * overwrite flag on both paths.
 */
#include "docwin/keyboard.h"

#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/idle.h"
#include "docwin/motion.h"
#include "docwin/mouse.h"
#include "docwin/pane.h"
#include "docwin/scrolling.h"
#include "docwin/tools.h"
#include "docwin/typing.h"
#include "foundation/memory.h"
#include "runtime/messages.h"

namespace {

using MotionCommand = bool (*)(DocView& view, bool extend);

// Shift has no column here: it is passed to the command as `extend`, so Shift+Ctrl+Left runs
// WpvCmdPrevWord with extend set.
constexpr struct {
    int key;
    MotionCommand plain, withCtrl;
} kMotionKeys[] = {
    {VK_PRIOR, WpvCmdPageUp, WpvCmdWindowTop}, {VK_NEXT, WpvCmdPageDown, WpvCmdWindowBottom},
    {VK_END, WpvCmdEnd, WpvCmdFlowEnd},        {VK_HOME, WpvCmdHome, WpvCmdFlowStart},
    {VK_LEFT, WpvCmdLeft, WpvCmdPrevWord},     {VK_UP, WpvCmdUp, WpvCmdParagraphStart},
    {VK_RIGHT, WpvCmdRight, WpvCmdNextWord},   {VK_DOWN, WpvCmdDown, WpvCmdNextParagraph},
};

void ToggleOverwrite() {
    WpvOverwriteMode() = !WpvOverwriteMode();
    WpvScheduleIdle();
}

/// Breaking and deleting give up without a word when memory runs short, where typing tells of it itself; the key that
/// asked for them says so instead, once.
template <typename Edit>
void EditTellingShortage(const DocView& view, Edit edit) {
    // The count is taken before the edit, so a shortage from earlier work is not blamed on this
    // key.
    const int failures = MemFailureCount();
    edit();
    WpvTellShortageSince(view.window, failures);
}

// Ctrl is tested first, so Ctrl+Shift+Enter gives a column break and not a line break.
void OnEnter(TextFlow& flow, DocView& view, bool shift, bool ctrl) {
    if (ctrl)
        WpvBreakParagraph(flow, view, shift ? BreakKind::Column : BreakKind::Page);
    else if (shift)
        WpvTypeChar(flow, view, kLineBreak);
    else
        WpvBreakParagraph(flow, view, BreakKind::Paragraph);
}

}  // namespace

// Alt+Tab is dealt with before the test for a minimised view, because a captured mouse has to be
// let go in any case.
bool WpvKeyMessage(DocView& view, int code) {
    WpvCheckMemory(view.window);
    // A creating tool holds the mouse, which the user needs in the program to which they are switching.
    if (VirtualKey(code) == VK_TAB && (code & key::Alt)) {
        if (!IsTextTool(view.tool) && !ShowsHandles(view.tool)) {
            ReleaseCapture();
            WpvLeaveCreatingTool(view);
            WpvMouseTrack().state = DragState::Idle;
        }
        return false;
    }
    if (WpvIsMinimised(view))
        return false;
    if (!view.EditsText())
        return WpvObjectKey(view, code);
    // Hides the mouse pointer while the user types; it stays hidden until something sets a cursor
    // again.
    SetCursor(nullptr);
    return WpvTextKey(*view.activeFlow, view, code);
}

bool WpvTextKey(TextFlow& flow, DocView& view, int code) {
    if (code & key::Alt)
        return false;
    const bool shift = code & key::Shift;
    const bool ctrl = code & key::Ctrl;
    // A motion key ends here with the result of its command; the switch below sees only the other
    // keys.
    for (const auto& motion : kMotionKeys) {
        if (motion.key == VirtualKey(code))
            return (ctrl ? motion.withCtrl : motion.plain)(view, shift);
    }
    switch (VirtualKey(code)) {
    // A plain Tab is left alone here and typed when its character arrives; only Ctrl+Tab is typed
    // from the stroke.
    case VK_TAB: return ctrl && WpvTypeChar(flow, view, kTabChar);
    case VK_RETURN: EditTellingShortage(view, [&] { OnEnter(flow, view, shift, ctrl); }); break;
    case VK_SPACE: WpvTypeChar(flow, view, static_cast<uint8_t>(ctrl ? kHardSpace : ' ')); break;
    case VK_INSERT: ToggleOverwrite(); break;
    case VK_DELETE: EditTellingShortage(view, [&] { WpvDeleteForward(flow, view); }); break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        if (ctrl)
            WpvTypeChar(flow, view, kOptionalHyphen);
        break;
    }
    return false;
}

// End and Home scroll, and return true, only with Ctrl.
bool WpvObjectKey(DocView& view, int code) {
    const bool ctrl = code & key::Ctrl;
    switch (VirtualKey(code)) {
    case VK_PRIOR: WpvVScroll(*view.document, view, SB_PAGEUP, 0, true); break;
    case VK_NEXT: WpvVScroll(*view.document, view, SB_PAGEDOWN, 0, true); break;
    case VK_END:
        if (ctrl)
            WpvScrollEnd(view);
        return ctrl;
    case VK_HOME:
        if (ctrl)
            WpvScrollHome(view);
        return ctrl;
    case VK_INSERT: ToggleOverwrite(); break;
    case VK_DELETE: return WpvWorksOnObjects(view) && WpvCutCopy(view.window, view, CutMode::Delete);
    }
    return false;
}

bool WpvCharacterEdits(int character) {
    // Ctrl with a letter gives that letter's control character, and Ctrl+Backspace the delete character; neither is
    // typing, nor is Ctrl+H a backspace. The space has come as a key stroke already.
    constexpr int kDeleteCharacter = 0x7F;
    const bool control = character < ' ' || character == kDeleteCharacter;
    if (control && GetKeyState(VK_CONTROL) < 0)
        return false;
    // Tab has to be named because it lies below the space; a character equal to the space fails `>
    // ' '` and is dropped.
    return character == '\b' || character == kTabChar || (character > ' ' && character != kDeleteCharacter);
}

void WpvCharMessage(TextFlow& flow, DocView& view, int character) {
    if (!WpvCharacterEdits(character))
        return;
    if (character == '\b')
        EditTellingShortage(view, [&] { WpvBackspace(flow, view); });
    else
        WpvTypeChar(flow, view, static_cast<uint8_t>(character));
}
