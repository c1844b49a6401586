// What designs, the designer, databases and the OLE container need of the layers above them. The frame's menus, strips
// and busy state, which the editor needs too, are in document/upcalls.h.
#pragma once

#include "dialogs/upcalls.h"  // FrameMdiClient, which the dialogs call too
#include "platform/base/win32.h"

struct DesignRecord;
struct Document;
struct DocView;
struct StartupBlock;

// shell/

/// The customisable strip that design boards use as their speed tools; null when it could not be made.
HWND FrameButtonBar();
/// The `StripCustomiseCallback` of every button bar: locks the frame's windows and menus, or frees them again.
void FrameEnableModal(bool enable);
/// Sets the state of a menu item that is the frame's own. False for any other.
bool FrameMenuItemState(HMENU menu, int command);

/// The answers of a document window to `cmd::QueryKind`.
inline constexpr LRESULT kDesignWindowKind = 2;
inline constexpr LRESULT kDatabaseWindowKind = 3;

/// Opens a design or a database; for a null path the user picks one. False also when it was open already.
bool AppOpenDocument(const char* path, bool newWindow, bool userDesign);
/// Runs the template chooser and opens what was chosen.
bool AppNewDocument(HWND owner);
/// Puts a file at the top of the recent files.
void AppAddRecent(const char* path, bool userDesign);

/// Mails a copy of the design, which it saves with `DcmSaveDesign`.
void MailSendDesign(DesignRecord& design, Document& document, DocView& view);

void AppSaveStartup(const StartupBlock& block);
/// Writes `AppPrefs()` and `AppStartup` to the settings.
void PrefSave();
/// Document and view are those of the design in front, or null. On a first run only the user information is asked.
void PrefRunDialog(Document* document, DocView* view, bool firstRun);
