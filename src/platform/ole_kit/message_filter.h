// The thread's OLE message filter: decides what happens to incoming calls, and what the user sees while a call to
// another program waits or is turned away.
#pragma once

#include "platform/ole_kit/com.h"

class KitMessageFilter final : public IMessageFilter {
public:
    /// Gets each paint message that arrives while a call waits.
    using PendingCallback = void (*)(MSG& message);

    struct Dialogs {
        bool busy = true;           ///< The other program keeps asking to be called later.
        bool notResponding = true;  ///< The user types or clicks while it does not answer.
    };

    /// The filter must outlive its registration; references to it are not counted.
    void Setup(const wchar_t* applicationName, PendingCallback callback);

    DWORD incomingCallAnswer = SERVERCALL_ISHANDLED;
    Dialogs dialogs;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD type, HTASK caller, DWORD waited, LPINTERFACEINFO info) override;
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD waited, DWORD rejection) override;
    DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD waited, DWORD type) override;

private:
    UINT ShowBusyDialog(HTASK callee, DWORD flags);

    const wchar_t* applicationName_ = L"";
    PendingCallback callback_ = nullptr;
    bool dialogOpen_ = false;
};
