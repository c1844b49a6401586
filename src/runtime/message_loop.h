// The one message pump, shared by the main loop and every modal loop. It turns accelerator keys into commands, sends
// the other command keys once more as msg::KeyStroke, and runs idle jobs while the queue is empty.
#pragma once

#include <vector>

#include "foundation/upcalls.h"  // AppSetQuitFlag, which the foundation calls too
#include "platform/base/scoped.h"
#include "runtime/accelerators.h"

/// What the pump does when there is neither a message nor an idle job.
enum class PumpMode { Wait, NoWait };

/// Handles one message or runs one idle job; true only when a message was handled. Keys found in `table` become
/// WM_COMMAND to `commandWindow`; either may be null.
bool AppPumpMessage(HWND commandWindow, PumpMode mode, const AccelTable* table);

/// What long work calls between its items (labels, records, suggestions): handles every waiting message, or runs one
/// idle job when none waits, but only when some milliseconds have passed since it last did, so that the work is not
/// slowed by looking into an empty queue after every item.
void AppServeQueue(HWND commandWindow);

/// Pumps until WM_QUIT has been taken from the queue, by this loop or by one nested in it.
void AppRunMessageLoop(HWND commandWindow, PumpMode mode, const AccelTable* table);

/// Replaces the table of the running loop, and gives the previous one.
const AccelTable* AppSetLoopAccelTable(const AccelTable* table);

bool AppQuitRequested();

/// Look at the queue without taking anything, so that long work can stop early.
bool AppMessageWaiting();
bool AppKeyWaiting();

/// Captures the mouse for a window that also wants msg::KeyStroke (wParam VK_MENU) when Ctrl or Alt goes down.
void AppSetCapture(HWND window);
void AppReleaseCapture();

/// While one lives, the pump keeps back the commands and close requests that come to a disabled window (the owner of a
/// modal dialog, and the windows that it owns) and posts them again, in their order, when it ends. The user cannot give
/// them there, but another program can post them, or they may have been posted before the dialog came; carried out
/// inside the dialog's loop, they would act on a document that the command which opened the dialog is still working
/// on, or close it under that command.
class HeldCommands : NonCopyable {
public:
    HeldCommands();
    ~HeldCommands();

    /// Whether the message is kept back.
    bool Hold(const MSG& message);

private:
    std::vector<MSG> held_;
    HeldCommands* outer_;
};
