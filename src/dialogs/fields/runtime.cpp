// The dialog procedure of every dialog with fields.
#include "dialogs/fields/runtime.h"

#include <algorithm>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/outline_tree.h"
#include "dialogs/colours/colour_combo.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/file_chooser.h"
#include "dialogs/fields/tab_pages.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "runtime/wheel.h"
#include "runtime/window_creation.h"

namespace {

/// The buttons from IDOK to this one end the dialog, and never reach a field.
constexpr int kLastEndingButton = 5;
constexpr int kChooserEntryWidth = 12;
constexpr int kChooserEntryPadding = 3;
constexpr int kTreeEntryPadding = 2;

// The control ids of a field run on from field.id without gaps. A TabPages field takes one id more
// than its count: id 100 with count 3 covers 100 to 103.
int ControlsCovered(const DialogField& field) {
    if (CountsControls(field.type) || field.type == FieldType::CallerTabPages)
        return field.count;
    if (field.type == FieldType::TabPages)
        return field.count + 1;
    return IsChooser(field.type) ? kChooserControls : 1;
}

void Initialise(DialogSession& session) {
    DrtCentre(session.window);
    DrtChooserForgetPattern();
    session.Call(nullptr, WM_INITDIALOG);
    DrtPushAll(session.window, true, false);
    // Until this is set, DrtNotify and DrtReadAll turn calls away, so what the controls report
    // while they are being filled does not reach the callback. It is set before msg::FieldsShown,
    // whose handler may therefore read the fields.
    session.initialised = true;
    session.Call(nullptr, msg::FieldsShown);
    DrtTellPages(session.fields, msg::FieldsShown);
}

/// A command inside a tab page confirms the dialog around it.
bool Confirm(DialogSession& session, DialogSession& outer, int endCode) {
    if (outer.ending)
        return true;
    // The whole dialog is validated, even for a button inside a page, and the callback sees IDOK
    // whichever button it was. The real id survives only as the end code.
    const bool accepted = DrtReadAll(outer.window, Messages::Show) && outer.Call(nullptr, WM_COMMAND, IDOK);
    if (accepted) {
        // Comes before DrtEnd, which cuts the pages' sessions loose from the table.
        DrtConfirmPages(outer.fields);
        DrtEnd(outer.window, endCode);
    }
    session.chooserPending = false;
    // A callback that refuses may have changed fields on the way, so these are shown now. If it
    // ended the dialog itself, no push is made.
    if (!outer.ending)
        DrtPushAll(session.window, false, true);
    return accepted;
}

void Cancel(DialogSession& session, DialogSession& outer) {
    if (outer.ending)
        return;
    // Ending comes first, so msg::DialogEnd is sent before IDCANCEL, and the answer to IDCANCEL
    // cannot keep the dialog open. The locks held by the callers keep both sessions alive across
    // these calls.
    DrtEnd(outer.window, 0);
    session.Call(nullptr, WM_COMMAND, IDCANCEL);
}

}  // namespace

void DrtEndRefused(HWND window) {
    const HeldSession session = DrtFindSession(window);
    const HeldSession outer = DrtFindOuterSession(window);
    if (outer && outer->ending)
        return;
    DlgTellShortage(window);
    if (session && outer)
        Cancel(*session, *outer);
}

namespace {

bool OnEndingButton(DialogSession& session, DialogSession& outer, int id, int code) {
    if (code != button_code::Clicked && code != combo_code::SelectionChanged)
        return false;
    if (id != IDCANCEL)
        return Confirm(session, outer, id);
    Cancel(session, outer);
    return true;
}

bool OnCommand(DialogSession& session, DialogSession& outer, int id, int code, LPARAM lParam) {
    if (id >= IDOK && id <= kLastEndingButton)
        return OnEndingButton(session, outer, id, code);
    DialogField* field = session.ending ? nullptr : DrtFindField(session, id);
    if (!field)
        return false;

    switch (DrtReact(session, *field, id, code)) {
    case Reaction::Notify: DrtNotify(session, *field, id, code, lParam); return false;
    // Reports a change of the field's first control, so the callback sees the same id whichever of
    // the field's controls acted.
    case Reaction::NotifyAsEdit: DrtNotify(session, *field, field->id, edit_code::Changed, lParam); return false;
    case Reaction::Confirm: Confirm(session, outer, id); return true;
    case Reaction::Consumed: return true;
    default: return false;
    }
}

bool OnWheel(DialogSession& session, WPARAM wParam, LPARAM lParam) {
    // The wheel turns the field that has the focus, not the one under the pointer.
    DialogField* field = DrtFindField(session, DgiGetFocusId(session.window));
    WheelEvent wheel;
    if (!field || !HasSpin(field->type) || !AppWheelDelta(&session, field, WM_MOUSEWHEEL, wParam, lParam, &wheel) ||
        wheel.notches == 0)
        return false;
    DrtSpin(session.window, *field, -wheel.notches);
    DrtNotify(session, *field, field->id, edit_code::Changed, 0);
    return true;
}

LRESULT PassToCallback(const DialogSession& session, DialogField* field, UINT message, WPARAM wParam, LPARAM lParam) {
    // Once a callback has handed its table over on msg::DialogEnd, ownsFields is set and it gets
    // no more of these messages.
    const bool wanted = field && field->flags.Has(FieldFlag::Notify) && !session.ownsFields;
    return wanted ? session.Call(field, message, wParam, lParam) : 0;
}

bool OnDrawItem(const DialogSession& session, WPARAM wParam, const GadgetDrawItem& item) {
    DialogField* field = DrtFindField(session, item.controlId);
    if (!field)
        return false;
    // The callback is not asked about a colour entry. The other kinds are drawn first and then
    // passed on, so a callback can draw over them.
    if (IsColourList(*field)) {
        const ColourListDesc& colours = field->Colours();
        ClrDrawComboItem(session.window, colours.entries, colours.count, colours.defaultColour, item);
        return true;
    }
    if (IsChooser(field->type))
        DrtChooserDrawEntry(session.window, *field, item);
    else if (field->type == FieldType::Choice || field->type == FieldType::OrientedPageSize)
        DrtDrawChoicePicture(*field, item);
    else if (field->type == FieldType::Tree && field->Tree())
        TreeDrawItem(*field->Tree(), item);
    PassToCallback(session, field, msg::DrawItem, wParam, AsParam(&item));
    return true;
}

LRESULT OnMeasureItem(const DialogSession& session, WPARAM wParam, GadgetMeasureItem& item) {
    DialogField* field = DrtFindField(session, item.controlId);
    const bool measured = field && (IsChooser(field->type) || field->type == FieldType::Tree);
    if (measured) {
        // The size is filled in before the callback is asked, so the callback can replace it. With
        // base units 16 high, a chooser entry becomes 19 high and a tree entry 18.
        item.width = kChooserEntryWidth;
        item.height = DlgGetBaseUnits().cy + (IsChooser(field->type) ? kChooserEntryPadding : kTreeEntryPadding);
    }
    return PassToCallback(session, field, msg::MeasureItem, wParam, AsParam(&item)) | LRESULT{measured};
}

/// The frame when a window is to be centred over it and it is on the screen, else the whole screen.
RECT CentringArea(bool overFrame) {
    RECT area;
    const HWND frame = AppTopWindow();
    // GetWindowRect stands last, so the area is used only when it has been filled. A minimised
    // frame is passed over because its rectangle lies off the screen.
    if (overFrame && frame && IsWindowVisible(frame) && !IsIconic(frame) && GetWindowRect(frame, &area))
        return area;
    // Asked only when needed: under Wine each question about the screen looks at the monitors anew.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

DialogField* DrtFindField(const DialogSession& session, int controlId) {
    for (DialogField& field : session.fields) {
        if (controlId >= field.id && controlId < field.id + ControlsCovered(field))
            return &field;
    }
    return nullptr;
}

void DrtNotify(DialogSession& session, DialogField& field, int controlId, int code, LPARAM lParam) {
    if (!session.initialised || session.ending || !field.flags.Has(FieldFlag::Notify))
        return;
    // Read quietly, since the user may be halfway through typing a number. The callback is called
    // even when the value is invalid, and can tell by the field's Invalid flag.
    if (field.flags.Has(FieldFlag::ReadAllFirst))
        DrtReadAll(session.window, Messages::Quiet);
    else
        DrtReadField(session.window, field, Messages::Quiet);

    const LRESULT reply = session.Call(&field, WM_COMMAND, MAKEWPARAM(controlId, code), lParam);
    // The callback may have ended the dialog, so ending is tested again. The caller must hold the
    // session, or it could be gone by now.
    if (!session.ending && (reply == dialog_reply::PushChanged || reply == dialog_reply::PushChangedAndPages))
        DrtPushAll(session.window, false, reply == dialog_reply::PushChangedAndPages);
}

LRESULT DrtDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Binding must come before the lookups below, which go by window and would not find the new
    // session yet.
    if (message == WM_CREATE) {
        DrtBindSession(window);
        return 0;
    }
    // The dialog is held too, and longer: a page's fields are part of its table.
    const HeldSession outer = DrtFindOuterSession(window);
    // A handler that ends the dialog only marks it; the session is discarded and the window closed
    // when the last lock is released, at the earliest when this procedure returns.
    const HeldSession session = DrtFindSession(window);
    if (!session || !outer)
        return 0;

    switch (message) {
    case WM_INITDIALOG: Initialise(*session); return TRUE;
    case WM_COMMAND: return OnCommand(*session, *outer, LOWORD(wParam), HIWORD(wParam), lParam);
    case WM_MOUSEWHEEL: return OnWheel(*session, wParam, lParam);
    case msg::ClickThrough:
        PassToCallback(*session, DrtFindField(*session, static_cast<int>(wParam)), message, wParam, lParam);
        return 0;
    case msg::DrawItem: return OnDrawItem(*session, wParam, *PointerFrom<GadgetDrawItem>(lParam));
    case msg::MeasureItem: return OnMeasureItem(*session, wParam, *PointerFrom<GadgetMeasureItem>(lParam));
    default: return 0;
    }
}

LRESULT DrtDefaultCallback(const DialogEvent& event) {
    return event.IsOk() || event.IsCancel() ? dialog_reply::Accept : dialog_reply::Nothing;
}

void DrtFocusField(HWND window, int controlId) {
    DrtRevealField(window, controlId);
    DgiSetFocus(window, controlId);
}

LRESULT DrtRefuseAt(HWND window, int controlId) {
    DrtFocusField(window, controlId);
    return dialog_reply::Refuse;
}

POINT DrtCentredPlace(SIZE size, bool overFrame) {
    const RECT area = CentringArea(overFrame);
    // A window 400 wide over a frame from 100 to 900 starts at 100 + (800 - 400) / 2 = 300. One
    // 500 wide over a frame from 0 to 300 would start at -100, and is put at 0 instead.
    return {std::max<int>(0, area.left + (Width(area) - size.cx) / 2),
            std::max<int>(0, area.top + (Height(area) - size.cy) / 2)};
}

void DrtCentre(HWND window, bool overFrame) {
    RECT rect;
    GetWindowRect(window, &rect);
    const POINT at = DrtCentredPlace({Width(rect), Height(rect)}, overFrame);
    MoveWindow(window, at.x, at.y, Width(rect), Height(rect), TRUE);
}
