#include "platform/ole_kit/message_filter.h"

#include <oledlg.h>

#include "platform/base/scoped.h"

namespace {

constexpr DWORD kPatienceMilliseconds = 5000;
constexpr DWORD kRetryAtOnce = 0;
constexpr DWORD kRetryAfterPause = 100;
constexpr DWORD kCancelCall = static_cast<DWORD>(-1);

bool UserIsWaiting() {
    return HIWORD(GetQueueStatus(QS_KEY | QS_MOUSEBUTTON)) != 0;
}

// What was typed and clicked at a program that seemed dead is not meant for the dialog that explains why.
void DiscardInput() {
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) ||
           PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

}  // namespace

void KitMessageFilter::Setup(const wchar_t* applicationName, PendingCallback callback) {
    applicationName_ = applicationName;
    callback_ = callback;
}

HRESULT KitMessageFilter::QueryInterface(REFIID id, void** out) {
    return KitAnswerQuery(id == IID_IUnknown || id == IID_IMessageFilter ? this : nullptr, out);
}

DWORD KitMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
    return incomingCallAnswer;
}

DWORD KitMessageFilter::RetryRejectedCall(HTASK callee, DWORD waited, DWORD rejection) {
    if (rejection != SERVERCALL_RETRYLATER)
        return kCancelCall;
    if (waited < kPatienceMilliseconds)
        return kRetryAfterPause;
    if (!dialogs.busy || dialogOpen_)
        return kCancelCall;
    return ShowBusyDialog(callee, 0) == OLEUI_CANCEL ? kCancelCall : kRetryAtOnce;
}

DWORD KitMessageFilter::MessagePending(HTASK callee, DWORD waited, DWORD) {
    if (dialogs.notResponding && !dialogOpen_ && waited > kPatienceMilliseconds && UserIsWaiting()) {
        DiscardInput();
        ShowBusyDialog(callee, BZ_NOTRESPONDINGDIALOG);
        return PENDINGMSG_WAITNOPROCESS;
    }
    // One message at a time: a window that never validates itself would otherwise keep the call from returning.
    MSG message;
    if (callback_ && PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        callback_(message);
    return PENDINGMSG_WAITDEFPROCESS;
}

UINT KitMessageFilter::ShowBusyDialog(HTASK callee, DWORD flags) {
    const ScopedValue open(dialogOpen_, true);
    OLEUIBUSYW request{};
    request.cbStruct = sizeof request;
    request.dwFlags = flags;
    request.lpszCaption = applicationName_;
    request.hTask = callee;
    return OleUIBusyW(&request);
}
