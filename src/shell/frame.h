// The main window: an MDI frame with up to three docked strips around its document windows. Each kind of document
// brings its own menu, keys and strips, and installs them through the services in the two upcalls.h included here.
#pragma once

#include "designs/upcalls.h"
#include "dialogs/upcalls.h"
#include "document/upcalls.h"

inline constexpr char kFrameClass[] = "mLbpMdiFrame32";

/// One of the three places for a strip.
struct FrameStripSlot {
    bool wanted = true;  ///< The user has it switched on.
    HWND own = nullptr;  ///< What stands there while there is no document.
    HWND current = nullptr;
};

struct FrameState {
    HWND window = nullptr;
    HWND mdiClient = nullptr;
    HMENU menu = nullptr;
    HMENU windowMenu = nullptr;
    AccelTable* accel = nullptr;
    const AccelTable* currentAccel = nullptr;

    FrameStripSlot speedTools, controlStrip, statusStrip;
    HWND buttonBar = nullptr;

    RECT mdiArea{};    ///< What the strips leave of the client area.
    RECT childRect{};  ///< Where the next document window goes.
    bool wasShown = false;
};
inline FrameState theFrame;

// frame_window.cpp

bool FrameRegisterClass(HINSTANCE instance);
/// Makes the hidden frame with its menu and its keys.
bool FrameCreate();
/// Docks the strips anew, and gives the rest to the documents.
void FrameRelayout();

// frame_services.cpp

void FrameReadPaths();
const char* FrameProgramPath();

void FrameCreateStrips();
bool FrameCreateButtonBar();
void FrameDestroyStrips();

/// Sends a message to every document window.
void FrameBroadcast(UINT message, WPARAM wParam, LPARAM lParam);
/// The document window in front, or null.
HWND FrameActiveChild();
/// The same, unless it is minimised.
HWND FrameWorkingChild();
/// Whether a document window besides the one in front is shown and takes input, so that the system can go to it.
bool FrameHasAnotherWindow();
/// Closes the documents one by one, until one refuses.
void FrameCloseAll();
/// Asks every window below `parent` whether it may close, until one says no.
bool FrameChildrenMayClose(HWND parent);
/// Whether the program may end. Either way, the document in front is recorded for the next start.
bool FrameQueryClose();

void FrameTile();
/// Where the next document window goes, in the coordinates of the MDI client.
RECT FrameNextChildRect();
/// Moves `rect` on to the next place of a cascade, or back to the first when that is forced or there is no room left.
void FrameDefaultChildRect(RECT& rect, bool force);
/// Gives the document in front the first place of the cascade, and `rect` the second.
void FrameSizeActiveChild(RECT& rect, int showCommand);
/// Shows the area of the document windows again, with the floating strips still in front of the frame.
void FrameShowDocumentArea();

/// Shows two of the program's strings in a message box. Gives the answer, or 0 when a string is missing.
int FrameErrorBox(HWND owner, int textId, int captionId, UINT type);
/// Shows the pending error, if there is one.
void FrameShowPendingError(bool beep);

// commands.cpp

void FrameOnCommand(int command, HWND control, int code);

// size_grip.cpp

/// Puts the grip into the band below `remaining`, which the status strip has taken, or removes it.
void FrameLayoutGrip(const RECT& remaining);
void FrameRaiseGrip();
