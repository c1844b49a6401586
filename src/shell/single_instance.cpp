/*
 * Settles which process is the running instance and carries arguments to it from the others.
 * AppFindRunningInstance either claims the mutex for this process or finds the frame to send to.
 * The sender then writes each argument into a named mapping and sends msg::HandOver, and the
 * receiver copies it out with AppReceiveHandOver. Object names are built from the frame class, so
 * both sides must use the same class name.
 */
#include "shell/single_instance.h"

#include "platform/base/scoped.h"
#include "platform/base/text.h"
#include "runtime/messages.h"
#include "shell/command_line.h"
#include "shell/frame.h"

namespace {

/// How long to rest before looking again for a frame that should be there and is not.
constexpr DWORD kRetryMs = 200;

// Stays null unless this process became the running instance. The flag below records whether the
// semaphore's single count has been given out.
HANDLE startupSemaphore = nullptr;
bool released = false;

std::string ObjectName(const char* prefix, const char* frameClass = kFrameClass) {
    return std::string(prefix) + frameClass;
}

void Unmap(char* view) {
    UnmapViewOfFile(view);
}

/// The shared memory through which an argument travels.
struct HandOverMap {
    ScopedKernelObject mapping;
    ScopedHandle<char*, Unmap> view;
};

// Write access creates the mapping, or opens one that exists under that name. Read access only
// opens, so it fails unless a sender holds the mapping. On failure the view stays empty, which
// callers must test.
HandOverMap AppOpenHandOverMap(DWORD access) {
    const std::string name = ObjectName("FILEMAP_");
    HandOverMap map;
    map.mapping.Reset(access == FILE_MAP_WRITE ? CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                                    kHandOverSize, name.c_str())
                                               : OpenFileMappingA(access, FALSE, name.c_str()));
    if (map.mapping)
        map.view.Reset(static_cast<char*>(MapViewOfFile(map.mapping.Get(), access, 0, 0, kHandOverSize)));
    return map;
}

void BringToFront(HWND frame) {
    if (IsWindowVisible(frame)) {
        BringWindowToTop(frame);
        // Restoring a frame that is not minimised would take it out of its maximised state.
        if (IsIconic(frame))
            ShowWindow(frame, SW_RESTORE);
    }
    // With a dialog open, this activates the dialog. Without one, the last active popup is the
    // frame itself.
    SetForegroundWindow(GetLastActivePopup(frame));
}

void SendArguments(HWND frame, std::span<const char* const> arguments) {
    // A semaphore with one count, used as a lock between senders. The initial count applies only
    // to the process that creates it.
    const ScopedKernelObject turn(CreateSemaphoreA(nullptr, 1, 1, ObjectName("SEMA_FILEMAP_").c_str()));
    const HandOverMap map = AppOpenHandOverMap(FILE_MAP_WRITE);
    if (!turn || !map.view)
        return;

    for (const char* argument : arguments) {
        // The turn is held until SendMessage returns, when the frame has dealt with the message.
        // Released sooner, another sender could overwrite the argument before it was read.
        WaitForSingleObject(turn.Get(), INFINITE);
        // An argument that had to be cut would name another file or printer.
        if (!CopyText({map.view.Get(), kHandOverSize}, AppArgumentForHandOver(argument)))
            MessageBeep(MB_ICONWARNING);
        else if (IsWindowEnabled(frame))
            SendMessage(frame, msg::HandOver, 0, 0);
        ReleaseSemaphore(turn.Get(), 1, nullptr);
    }
}

}  // namespace

// Null also comes back when the objects cannot be made. The startup semaphore then stays null, and
// AppStartupSemaphore does nothing.
HWND AppFindRunningInstance(const char* frameClass) {
    ScopedKernelObject life(CreateMutexA(nullptr, FALSE, ObjectName("MUTEX_", frameClass).c_str()));
    ScopedKernelObject ready(CreateSemaphoreA(nullptr, 0, 1, ObjectName("SEMA", frameClass).c_str()));
    if (!life || !ready)
        return nullptr;

    const HANDLE events[] = {life.Get(), ready.Get()};
    // Index 0 is the mutex, index 1 the semaphore, and the lower index wins when both are
    // signalled. A mutex abandoned by an instance that ended gives another result, which leaves
    // the loop too and makes this process its successor.
    while (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        const HWND frame = FindWindowA(frameClass, nullptr);
        // Given back at once, so that other waiting starts also get through.
        ReleaseSemaphore(ready.Get(), 1, nullptr);
        if (frame)
            return frame;
        Sleep(kRetryMs);
    }

    // An instance that was killed may have left the semaphore open. The mutex is given up by ending.
    WaitForSingleObject(ready.Get(), 0);
    // Detached without closing, so the mutex stays owned until the process ends.
    life.Release();
    startupSemaphore = ready.Release();
    return nullptr;
}

void AppStartupSemaphore(bool release) {
    // Repeating a state does nothing. FrameShutdown and AppExit both pass false, and the second
    // call must not wait for a count that is already taken.
    if (!startupSemaphore || std::exchange(released, release) == release)
        return;
    // Taking the count back has a time limit, because a later start may be holding it at that
    // moment.
    if (release)
        ReleaseSemaphore(startupSemaphore, 1, nullptr);
    else
        WaitForSingleObject(startupSemaphore, kRetryMs);
}

void AppHandOverCommandLine(HWND frame, char* commandLine) {
    if (!IsWindowEnabled(frame)) {
        BringToFront(frame);
        MessageBeep(MB_ICONWARNING);
        return;
    }
    // A command line that prints leaves the frame where it is, behind other windows if need be.
    if (!AppHasPrintSwitch(commandLine))
        BringToFront(frame);
    SendArguments(frame, AppSplitCommandLine(AppSkipProgramName(commandLine)));
}

bool AppReceiveHandOver(HWND frame, std::span<char, kHandOverSize> argument) {
    const HandOverMap map = AppOpenHandOverMap(FILE_MAP_READ);
    if (!map.view)
        return false;
    if (!IsWindowEnabled(frame)) {
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    return CopyText(argument, TextIn({map.view.Get(), kHandOverSize}));
}
