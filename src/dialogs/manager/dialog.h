// The dialog manager makes every dialog of the program from a layout in the resource files, and runs it. The system's
// dialog machinery is not used: most controls are windowless. Dialogs that show data use fields/runtime.h on top.
#pragma once

#include "controls/upcalls.h"  // DlgGetFont, DlgGetBaseUnits and DlgGet3dLook, which the controls call too
#include "platform/base/win32.h"

struct DialogTemplate;
struct FailureMark;
struct FontRecord;

inline constexpr char kDialogClass[] = "QVDIALOG";
inline constexpr char kPaneClass[] = "QVMINI";

namespace dialog_style {
inline constexpr DWORD NoBackground = 0x0001;
inline constexpr DWORD Tool = 0x0002;  ///< A palette that leaves the focus and the active look with the frame.
}  // namespace dialog_style

/// Gets WM_CREATE before the items exist, WM_INITDIALOG after (non-zero: focus the first tab stop), and then the
/// commands, the owner-draw requests and the clicks that no item took, and at last WM_DESTROY.
using DialogProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool DlgRegisterClass(HINSTANCE instance);
bool DlgRegisterPaneClass(HINSTANCE instance);
void DlgSaveSettings();

void DlgSet3dLook(bool on);

/// What they would be for another font.
SIZE DlgMeasureBaseUnits(FontRecord* font);

/// A layout in one block for MemFree, or null when it is missing or damaged. A null module means the shared file.
DialogTemplate* DlgLoadTemplate(HMODULE module, int id);

/// Make and show a dialog, which stays until its owner destroys it; null on failure.
HWND DlgCreate(HMODULE module, const DialogTemplate& layout, HWND owner, DialogProc callback);
/// The same from the resources; a failure is told, as by DlgNotShown and DlgWindowNotMade.
HWND DlgCreateModeless(HMODULE module, int id, HWND owner, DialogProc callback);

/// Run a dialog with the owner's windows disabled. They give the value of DlgEnd, or -1 when it could not be made,
/// which the user has been told of.
int DlgRunModal(HMODULE module, int id, HWND owner, DialogProc callback);
int DlgRunModalTemplate(HMODULE module, const DialogTemplate& layout, HWND owner, DialogProc callback);

/// The -1 of a dialog that could not be shown for want of its layout, fields or lists. One that memory ran short for
/// since `since` is no silent cancel: the user is told, once, unless told of a failure since, and even when the message
/// cannot be shown either.
int DlgNotShown(HWND owner, const FailureMark& since);
/// The same for a dialog whose window could not be made: the system refuses a window for want of memory of its own.
int DlgWindowNotMade(HWND owner, const FailureMark& since);

/// Ends the innermost modal run, whichever window is named; does nothing when there is none.
void DlgEnd(HWND window, int value);

/// The window of the innermost modal run, or null.
HWND DlgModalWindow();

/// Tells that memory ran short for `dialog`, which then ends as refused. A modal dialog that is still starting has no
/// place yet among the active windows, so the message waits until its owner is enabled and active again.
void DlgTellShortage(HWND dialog);

/// The size is that of the client area in dialog units; 0 keeps a dimension.
void DlgSizeWindow(HWND window, int width, int height, bool centre);

/// Puts the window at the bottom centre of the frame's document area.
void DlgPlaceBottomCentre(HWND window);

/// Sets the window's text to a string of the program; false when there is no such string.
bool DlgSetWindowTextId(HWND window, int stringId);
