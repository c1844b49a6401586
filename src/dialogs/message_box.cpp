/*
 * Shows message boxes as modal dialogs made from one layout with four buttons. MsgBox builds the
 * state on its stack, puts it at the head of a list and runs the dialog. MsgBoxProc binds the
 * newest state to its window on WM_INITDIALOG and afterwards finds it by that window, so boxes can
 * be nested. LayOut fits the items to the text, the icon and the buttons, and runs again when the
 * system settings change. OnCommand turns a button or Esc into the result that ends the dialog.
 */
#include "dialogs/message_box.h"

#include <algorithm>
#include <vector>

#include "controls/button.h"

#include "controls/static.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "graphics/fonts/font.h"
#include "graphics/upcalls.h"
#include "platform/base/text.h"
#include "res/dialogs.h"
#include "res/shared_resources.h"
#include "runtime/help.h"
#include "runtime/strip_images.h"

namespace {

constexpr int kFirstButton = message_box::id::Button1;
// At most three buttons come from the type, and help may add one.
constexpr int kMaxButtons = 4;
constexpr int kTextItem = message_box::id::Text;
constexpr int kIconItem = message_box::id::Icon;
constexpr int kLeastButtonGap = 5;
constexpr int kCaptionSize = 80;
constexpr int kTextSize = 256;

struct Button {
    int caption;
    int result;
};

constexpr Button kOk{shared_str::OkButton, IDOK};
constexpr Button kCancel{shared_str::CancelButton, IDCANCEL};
constexpr Button kAbort{shared_str::AbortButton, IDABORT};
constexpr Button kRetry{shared_str::RetryButton, IDRETRY};
constexpr Button kIgnore{shared_str::IgnoreButton, IDIGNORE};
constexpr Button kYes{shared_str::YesButton, IDYES};
constexpr Button kNo{shared_str::NoButton, IDNO};
constexpr Button kHelp{shared_str::HelpButton, IDHELP};

/// The places of the items as the layout has them. Every laying out starts from these, so none builds on another.
struct DrawnPlaces {
    RECT icon;
    RECT text;
    RECT button;
    RECT nextButton;
    int clientHeight;
};

struct MessageBoxState {
    char text[kTextSize];
    // Borrowed from the caller of MsgBox, which waits until the box has closed; the text is copied
    // because its mnemonics are escaped.
    const char* caption;
    UINT type;
    std::vector<Button> buttons;
    HWND window;
    DrawnPlaces drawn;
    MessageBoxState* next;
};

MessageBoxState* newestBox = nullptr;

std::vector<Button> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_RETRYCANCEL: return {kRetry, kCancel};
    default: return {kOk};
    }
}

/// 0 for a box that Esc does not close.
int EscapeResult(UINT type) {
    // Abort, retry and ignore have no neutral answer, so Esc gives 0 there and the box stays open.
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return 0;
    }
}

int IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return AppSystemIconId(IDI_HAND);
    case MB_ICONQUESTION: return AppSystemIconId(IDI_QUESTION);
    case MB_ICONEXCLAMATION: return AppSystemIconId(IDI_EXCLAMATION);
    case MB_ICONASTERISK: return AppSystemIconId(IDI_ASTERISK);
    default: return 0;
    }
}

/// Shows the buttons that the box has, and gives the width of the widest caption.
int LabelButtons(const MessageBoxState& box) {
    int widest = 0;
    // Goes through all four buttons of the layout, since those beyond the box's own have to be
    // hidden. A caption that can't be loaded leaves the button as it was and adds nothing to the
    // width.
    for (size_t i = 0; i < kMaxButtons; ++i) {
        const int id = kFirstButton + static_cast<int>(i);
        char caption[kCaptionSize];
        if (i >= box.buttons.size()) {
            DgiShow(box.window, id, false);
            DgiEnable(box.window, id, false);
        } else if (AppLoadText(nullptr, box.buttons[i].caption, caption)) {
            DgiSetText(box.window, id, caption);
            widest = std::max(widest, DlgCaptionWidth(caption, DlgGetFont()));
        }
    }
    return widest;
}

/// The width of the widest line, and the number of lines.
SIZE MeasureLines(std::string_view text, FontRecord* font) {
    SIZE extent{};
    for (const std::string_view line : TextPieces(text, '\n')) {
        extent.cx = std::max<int>(extent.cx, DlgCaptionWidth(line, font));
        ++extent.cy;
    }
    // Counts at least one line, so that the text item never gets a height of 0.
    return {extent.cx, std::max<int>(extent.cy, 1)};
}

/// The layout is drawn for the dialog font, and the message font may be another size.
DrawnPlaces ScaledPlaces(const DrawnPlaces& drawn, SIZE units) {
    const SIZE base = DlgGetBaseUnits();
    const auto scaled = [&](const RECT& r) {
        return RectAt(UtilMulDiv(r.left, units.cx, base.cx), UtilMulDiv(r.top, units.cy, base.cy),
                      UtilMulDiv(Width(r), units.cx, base.cx), UtilMulDiv(Height(r), units.cy, base.cy));
    };
    // The icon's position is scaled but its size is kept. For the rest, a width of 60 at a base
    // unit of 6 becomes 80 at a unit of 8.
    const POINT icon = TopLeft(scaled(drawn.icon));
    return {RectAt(icon.x, icon.y, Width(drawn.icon), Height(drawn.icon)), scaled(drawn.text), scaled(drawn.button),
            scaled(drawn.nextButton), UtilMulDiv(drawn.clientHeight, units.cy, base.cy)};
}

void ResizeClient(HWND window, int width, int height) {
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // MoveWindow takes the outer size, so the frame is added: with an outer width of 310 around a
    // client width of 300, asking for 400 gives 410.
    MoveWindow(window, outer.left, outer.top, width + Width(outer) - Width(client),
               height + Height(outer) - Height(client), TRUE);
}

void LayOut(const MessageBoxState& box) {
    FontRecord* font = FontGetStock(StockFont::Message);
    const SIZE units = DlgMeasureBaseUnits(font);
    const DrawnPlaces places = ScaledPlaces(box.drawn, units);

    const int icon = IconFor(box.type);
    DgiSend(box.window, kIconItem, static_msg::SetImage, icon);
    DgiShow(box.window, kIconItem, icon != 0);
    DgiMove(box.window, kIconItem, places.icon);
    DgiSend(box.window, kTextItem, msg::SetFont, AsParam(font));
    DgiSetText(box.window, kTextItem, box.text);
    SetWindowText(box.window, box.caption);

    const int count = static_cast<int>(box.buttons.size());
    // All buttons are as wide as the widest needs. With a widest caption of 70, a unit of 8 and a
    // drawn width of 75, each gets 86, and two with a gap of 5 take 177.
    const int buttonWidth = std::max<int>(Width(places.button), LabelButtons(box) + 2 * units.cx);
    const int gap = std::max<int>(places.nextButton.left - places.button.right, kLeastButtonGap);
    const int buttonsWidth = buttonWidth * count + gap * (count - 1);
    const int margin = places.icon.left;
    // Without an icon the text starts at the margin, where the icon would have been.
    const int indent = icon ? places.text.left - margin : 0;
    const SIZE lines = MeasureLines(box.text, font);
    // A little slack, lest the widest line be wrapped.
    const int contentWidth = std::max<int>(indent + lines.cx + units.cx, buttonsWidth);

    const int lineHeight = Height(places.text);
    // Extra lines grow evenly up and down from the drawn line: three lines of 16 with a drawn top
    // of 20 start at 4 and are 48 high.
    DgiMove(box.window, kTextItem,
            RectAt(margin + indent, places.text.top - lineHeight * (lines.cy - 1) / 2, contentWidth - indent,
                   lineHeight * lines.cy));
    for (int i = 0; i < count; ++i) {
        // Centres the row of buttons: 177 in a content width of 300 with a margin of 10 starts at
        // 71, and the second button is at 162.
        const int left = margin + (contentWidth - buttonsWidth) / 2 + i * (buttonWidth + gap);
        DgiMove(box.window, kFirstButton + i, RectAt(left, places.button.top, buttonWidth, Height(places.button)));
    }
    ResizeClient(box.window, 2 * margin + contentWidth, places.clientHeight);
    DrtCentre(box.window);
    DgiSetFocus(box.window, kFirstButton);
}

// Must run before the first LayOut, which moves these items. The second button is read only for
// the gap between buttons.
void Bind(MessageBoxState& box, HWND window) {
    box.window = window;
    DgiGetRect(window, kIconItem, box.drawn.icon);
    DgiGetRect(window, kTextItem, box.drawn.text);
    DgiGetRect(window, kFirstButton, box.drawn.button);
    DgiGetRect(window, kFirstButton + 1, box.drawn.nextButton);
    RECT client;
    GetClientRect(window, &client);
    box.drawn.clientHeight = Height(client);
}

void OnCommand(const MessageBoxState& box, int id, int code) {
    // An id below the first button wraps to a huge number, so the one comparison with the size
    // rejects ids on both sides.
    const size_t button = id - kFirstButton;
    int result = 0;
    if (id == IDCANCEL)
        result = EscapeResult(box.type);
    else if (button < box.buttons.size() && code == button_code::Clicked)
        result = box.buttons[button].result;

    // Help leaves the box open, and 0 does nothing; any other result closes it.
    if (result == IDHELP)
        HelpCommand(box.window, HELP_CONTEXT);
    else if (result)
        DlgEnd(box.window, result);
}

LRESULT MsgBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    // MsgBox links its state just before it runs the dialog, so the head of the list belongs to
    // the window being set up.
    if (message == WM_INITDIALOG && newestBox)
        Bind(*newestBox, window);
    MessageBoxState* box = newestBox;
    // Messages that come before WM_INITDIALOG find no state, as its window is still null, and give
    // 0.
    while (box && box->window != window)
        box = box->next;

    if (box && (message == WM_INITDIALOG || message == WM_WININICHANGE))
        LayOut(*box);
    else if (box && message == WM_COMMAND)
        OnCommand(*box, LOWORD(wParam), HIWORD(wParam));
    return 0;
}

}  // namespace

int MsgBox(HWND owner, const char* text, const char* caption, UINT type, int helpContext) {
    // The old head of the list is stored as the next box here, before newestBox is pointed at this
    // one.
    MessageBoxState box{"", caption ? caption : "", type, ButtonsFor(type), nullptr, {}, newestBox};
    DlgEscapeMnemonics(text ? text : "", box.text);
    // Help comes after the buttons of the type, so it never takes the first place, which gets the
    // focus.
    if (helpContext)
        box.buttons.push_back(kHelp);

    const ScopedValue<MessageBoxState*> listed(newestBox, &box);
    const ScopedHelpContext help(helpContext);
    MessageBeep(type & MB_ICONMASK);
    const int result = DlgRunModal(nullptr, message_box::Dialog, owner, MsgBoxProc);
    if (owner)
        SetFocus(owner);
    return result;
}

void MsgBoxBroadcast(UINT message, WPARAM wParam, LPARAM lParam) {
    // Goes from the newest box to the oldest. WM_WININICHANGE sent this way makes each open box
    // lay itself out again.
    for (const MessageBoxState* box = newestBox; box; box = box->next)
        SendMessage(box->window, message, wParam, lParam);
}
