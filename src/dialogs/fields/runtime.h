// Runs dialogs whose controls are bound to fields: pushes the values into the controls, follows what the user does,
// validates everything on OK, and asks the caller's callback at fixed points.
//
//     LRESULT PrintDialogProc(const DialogEvent& event) {
//         if (event.IsFor(print_dialog::Range) && event.IsCommand()) {
//             event.fields[print_dialog::From].Enable(event.field->value == kSomePages);
//             return dialog_reply::PushChanged;
//         }
//         return DrtDefaultCallback(event);
//     }
//
// A callback gets these messages. The answer is ignored unless one is named.
//   WM_INITDIALOG           The controls exist; nothing has been pushed yet.
//   msg::FieldsShown        All values were pushed for the first time.
//   WM_COMMAND, a field     A control of a Notify field acted, and the field was read back. Answer a dialog_reply.
//   WM_COMMAND, IDOK        Button 1, 3, 4 or 5 was pressed and all fields are valid. Answer Accept or Refuse.
//   WM_COMMAND, IDCANCEL    The dialog has been cancelled, which cannot be refused.
//   msg::DrawItem, msg::MeasureItem, msg::ClickThrough    For the controls of Notify fields.
//   msg::DialogEnd          wParam is the end code. Answering FreeFields hands the table to the runtime to free.
// The callback of a tab page also gets msg::PageSetUp, msg::PageShown and msg::PageHidden.
#pragma once

#include "controls/gadget.h"
#include "dialogs/fields/field.h"

namespace dialog_reply {
inline constexpr LRESULT Nothing = 0;
inline constexpr LRESULT PushChanged = 1;
inline constexpr LRESULT PushChangedAndPages = 2;
inline constexpr LRESULT Refuse = 0;
inline constexpr LRESULT Accept = 1;
inline constexpr LRESULT FreeFields = 1;
}  // namespace dialog_reply

struct DialogEvent {
    std::span<DialogField> fields;
    DialogField* field;  ///< The field concerned, or null.
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    void* userData;

    template <typename T>
    T& State() const {
        return *static_cast<T*>(userData);
    }

    bool IsCommand() const { return message == WM_COMMAND; }
    bool IsOk() const { return IsCommand() && Id() == IDOK; }
    bool IsCancel() const { return IsCommand() && Id() == IDCANCEL; }

    /// The control and the notification code of a command.
    int Id() const { return LOWORD(wParam); }
    int Code() const { return HIWORD(wParam); }

    /// The position of the field concerned, for a switch over the dialog's field names; -1 without one.
    int Position() const { return field ? static_cast<int>(field - fields.data()) : -1; }
    bool IsFor(int position) const { return Position() == position; }

    /// The request of an owner-draw message.
    GadgetDrawItem& DrawItem() const { return *PointerFrom<GadgetDrawItem>(lParam); }
};

/// Whether bad input is shown to the user, or only flagged.
enum class Messages { Quiet, Show };

/// Accepts OK and ignores the rest; stands in for a null callback.
LRESULT DrtDefaultCallback(const DialogEvent& event);

/// Gives the end code: the id of the control that accepted the dialog, 0 for Cancel, -1 when it could not be shown.
/// Only a positive code is acceptance. FieldTable::Run is the short way to call this.
int DrtRunModal(HMODULE module, int dialogId, HWND owner, DialogCallback callback, DialogField* fields, int count,
                void* userData);

/// Gives the dialog's window, or null. The dialog and its use of the fields last until DrtEnd.
HWND DrtRunModeless(HMODULE module, int dialogId, HWND owner, DialogCallback callback, DialogField* fields, int count,
                    void* userData);

/// Ends the dialog as soon as the calls that are working on it have returned; safe in any callback.
void DrtEnd(HWND window, int endCode);

/// Whether every field read back valid. With messages, the first invalid one is reported and gets the focus.
bool DrtReadAll(HWND window, Messages messages);
bool DrtReadField(HWND window, DialogField& field, Messages messages);

/// Shows the fields that are marked Changed. Only the runtime itself makes the initial push.
void DrtPushAll(HWND window, bool initial, bool withPages);
void DrtRefresh(HWND window, bool withPages = false);

/// Brings the tab page with the control to the front, and gives the control the focus.
void DrtFocusField(HWND window, int controlId);

/// Takes the user back to the control whose value OK refused, and gives the answer that keeps the dialog open. Call
/// it after the message, which takes the focus while it is shown.
LRESULT DrtRefuseAt(HWND window, int controlId);

/// Centres a window over the main frame when that is asked for and visible, else on the screen.
void DrtCentre(HWND window, bool overFrame = true);

/// Where that puts the top left corner of a window of this size.
POINT DrtCentredPlace(SIZE size, bool overFrame = true);

/// The entry of a list field whose text is exactly this one, or -1.
int DrtFindListText(const DialogField& field, const char* text);
