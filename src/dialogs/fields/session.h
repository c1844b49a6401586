// The state of one running dialog, or of one tab page that has fields or a callback of its own.
//
// A callback may end its dialog at any moment, so every use of a session holds it. The end is carried out when the
// last holder lets go, and until then the window, the fields and the session all stay valid.
#pragma once

#include "dialogs/fields/runtime.h"
#include "platform/base/scoped.h"

enum class SessionKind { Modal, Modeless, Page };

struct DialogSession {
    SessionKind kind = SessionKind::Modal;
    HMODULE module = nullptr;
    DialogCallback callback = nullptr;
    std::span<DialogField> fields;
    void* userData = nullptr;

    HWND window = nullptr;
    bool initialised = false;     ///< The controls show the values, so reading them back makes sense.
    bool ending = false;          ///< The fields no longer react.
    bool ownsFields = false;      ///< The callback has handed the table over, to be freed at the end.
    bool chooserPending = false;  ///< A file type or drive was picked, and waits for its list to close.
    int endCode = 0;
    int locks = 0;
    bool endPending = false;
    DialogSession* next = nullptr;

    LRESULT Call(DialogField* field, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return callback(
            {ownsFields ? std::span<DialogField>() : fields, field, window, message, wParam, lParam, userData});
    }
};

void DrtUnlockSession(DialogSession* session);
using HeldSession = ScopedHandle<DialogSession*, DrtUnlockSession>;

/// Empty for a window without a session.
HeldSession DrtFindSession(HWND window);

/// The session of the dialog that a tab page is in; for any other window, its own.
HeldSession DrtFindOuterSession(HWND window);

/// Null when memory runs out. Without a window, the session is bound to the next dialog that is created.
DialogSession* DrtAddSession(SessionKind kind, HMODULE module, DialogCallback callback, std::span<DialogField> fields,
                             void* userData, HWND window = nullptr);

/// For the WM_CREATE of a dialog.
void DrtBindSession(HWND window);

/// The DialogProc of every dialog and page with a session.
LRESULT DrtDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The first field that covers a control, or null.
DialogField* DrtFindField(const DialogSession& session, int controlId);

/// Lets the callback hear of a command to a Notify field, and pushes what it has changed.
void DrtNotify(DialogSession& session, DialogField& field, int controlId, int code, LPARAM lParam);
