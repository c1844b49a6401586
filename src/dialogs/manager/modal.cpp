// The modal loop, which pumps all of the program's messages while the owner's windows are disabled.
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/disabled_owner.h"
#include "foundation/memory.h"
#include "foundation/told_failures.h"
#include "foundation/upcalls.h"
#include "res/foundation.h"
#include "runtime/message_loop.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kNotShown = -1;

}  // namespace

int DlgNotShown(HWND owner, const FailureMark& since) {
    // The message is a dialog too.
    static bool telling = false;
    if (since.ShortageUntold() && !telling) {
        const ScopedValue<bool> once(telling, true);
        WpvError(owner, str::OutOfMemory);
    }
    return kNotShown;
}

int DlgWindowNotMade(HWND owner, const FailureMark& since) {
    RecNoteSystemShortage(since);
    return DlgNotShown(owner, since);
}

namespace {

struct ModalRun {
    HWND window = nullptr;
    bool ended = false;
    bool shortageUntold = false;
    int value = 0;
};

ModalRun* innermostRun = nullptr;

HWND TopWindowOf(HWND window) {
    while (!(GetWindowLong(window, GWL_STYLE) & WS_POPUP) && GetParent(window))
        window = GetParent(window);
    return window;
}

BOOL CALLBACK CollectOwned(HWND window, LPARAM list) {
    auto& windows = *PointerFrom<std::vector<HWND>>(list);
    HWND parent = GetParent(window);
    while (parent && parent != windows.front())
        parent = GetParent(parent);
    if (parent && IsWindowEnabled(window))
        windows.push_back(window);
    return TRUE;
}

}  // namespace

DisabledOwner::DisabledOwner(HWND owner) {
    // A dialog without an owner, such as a refusal told while the program was not the active one and no window had
    // the focus, keeps the user out of the frame all the same, as the system's task-modal box does.
    if (!owner)
        owner = AppTopWindow();
    if (!owner || !IsWindowEnabled(TopWindowOf(owner)))
        return;
    windows_.push_back(TopWindowOf(owner));
    EnumThreadWindows(GetCurrentThreadId(), CollectOwned, AsParam(&windows_));
    for (auto window = windows_.rbegin(); window != windows_.rend(); ++window)
        EnableWindow(*window, FALSE);
}

DisabledOwner::~DisabledOwner() {
    for (HWND window : windows_)
        EnableWindow(window, TRUE);
}

int DlgRunModalTemplate(HMODULE module, const DialogTemplate& layout, HWND owner, DialogProc callback) {
    const FailureMark mark;
    ModalRun run;
    {
        // The run counts from before the window exists, since a dialog may end itself while it starts. The owner is
        // enabled before the dialog goes, or another program would become active.
        const ScopedValue<ModalRun*> running(innermostRun, &run);
        // Commands posted meanwhile to the windows that the run disables wait for its end.
        const HeldCommands held;
        const DisabledOwner disabled(owner);
        run.window = DlgCreate(module, layout, owner, callback);
        ReleaseCapture();
        while (run.window && !run.ended && IsWindow(run.window))
            AppPumpMessage(run.window, PumpMode::Wait, nullptr);
    }
    // A dialog that could not be made is told of with the owner enabled again, so that the owner is active once the
    // message has gone and the focus goes back where it was.
    if (!run.window)
        return DlgWindowNotMade(owner, mark);
    DestroyWindow(run.window);
    if (run.shortageUntold)
        DlgNotShown(owner, mark);
    return run.value;
}

int DlgRunModal(HMODULE module, int id, HWND owner, DialogProc callback) {
    const FailureMark mark;
    const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(module, id));
    return layout ? DlgRunModalTemplate(module, *layout, owner, callback) : DlgNotShown(owner, mark);
}

void DlgEnd(HWND, int value) {
    if (!innermostRun)
        return;
    innermostRun->ended = true;
    innermostRun->value = value;
    // When this comes from a sent message, the loop is still waiting for a posted one.
    PostMessageA(nullptr, WM_NULL, 0, 0);
}

void DlgTellShortage(HWND dialog) {
    if (innermostRun && !innermostRun->window)
        innermostRun->shortageUntold = true;
    else
        WpvError(dialog, str::OutOfMemory);
}

HWND DlgModalWindow() {
    return innermostRun && !innermostRun->ended ? innermostRun->window : nullptr;
}
