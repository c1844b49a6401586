/*
 * Sets up and tears down the furniture that database forms share, and takes a path through to an
 * open form or a print. DbStartup fills FrmFurniture in stages and DbShutdown empties it again.
 * Both ways of opening a file go through OpenWithTable, whose scoped handle closes the database
 * unless a window takes it over.
 */
#include "database/module.h"

#include "database/files/open_databases.h"
#include "database/forms/form_window.h"
#include "database/preferences.h"
#include "database/printing/record_printing.h"
#include "database/records/record_clipboard.h"
#include "designs/upcalls.h"
#include "dialogs/strips/control_strip.h"
#include "foundation/memory.h"
#include "res/database.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

// GetSubMenu counts from zero, so this is the fifth menu of the bar.
constexpr int kWindowMenuPosition = 4;

bool MakeStrips(HINSTANCE instance, FormFurniture& furniture) {
    const HWND frame = AppTopWindow();
    furniture.controlStrip = StripCreate(instance, frame, strip::DatabaseControl, database_strip_window::Control,
                                         "DBControlStrip", 0, str::DatabaseControlStripTitle, StripClass::Control);
    furniture.statusStrip = StripCreate(instance, frame, strip::DatabaseStatus, database_strip_window::Status, nullptr,
                                        0, nullptr, StripClass::Status);
    furniture.buttonBar =
        StripCreate(instance, frame, strip::DatabaseButtonBar, database_strip_window::ButtonBar, "QVDBBtnBar",
                    strip::DatabaseButtonBarTools, str::ButtonBarTitle, StripClass::SpeedTools);
    if (!furniture.controlStrip || !furniture.statusStrip || !furniture.buttonBar)
        return false;
    StripSetCustomisable(furniture.buttonBar, FrameEnableModal, strip::DatabaseButtonBarTools);
    return true;
}

// Gives a database only when its field names are bound as well. If the binding fails, the one just
// opened is dropped, so callers need a single null check.
ScopedDatabase OpenWithTable(const char* path, OpenAs mode) {
    ScopedDatabase database(DbOpenFile(path, mode));
    if (database && !DbBindFieldNamesOpen(GetFocus(), *database))
        database.Reset();
    return database;
}

}  // namespace

bool DbStartup(HINSTANCE instance, bool classesRegistered) {
    if (!classesRegistered)
        FrmRegisterClasses(instance);
    if (!MakeStrips(instance, FrmFurniture))
        return false;
    FrmFurniture.menu = AppLoadMenu(instance, menu::Database);
    FrmFurniture.windowMenu = GetSubMenu(FrmFurniture.menu, kWindowMenuPosition);
    FrmFurniture.accel = AccelLoad(instance, accel::Database);
    DbRecordClipInit();
    DbPrefsLoad();
    return true;
}

void DbShutdown() {
    if (FrmFurniture.menu)
        AppDestroyMenu(FrmFurniture.menu);
    MemFree(FrmFurniture.accel);
    // Clearing the whole structure leaves no stale menu, accelerator or strip handles behind.
    FrmFurniture = {};
    DbRecordClipFree();
}

HWND DbOpenInForm(bool minimised, const char* path, bool asTemplate, const RECT* place) {
    ScopedDatabase database = OpenWithTable(path, asTemplate ? OpenAs::Template : OpenAs::Itself);
    // When no form comes of it, the scoped handle still owns the database and closes it on the
    // early return.
    const FormView* form = database ? FrmCreateWindow(*database, place, minimised) : nullptr;
    if (!form)
        return nullptr;
    database.Release();  // It is closed with its window.
    return form->pane;
}

void DbPrintFile(const char* path) {
    // A null owner makes DbPrintRecords skip its dialog and take all records; a null form makes it
    // use the database's own cursor.
    if (const ScopedDatabase database = OpenWithTable(path, OpenAs::Itself))
        DbPrintRecords(nullptr, nullptr, *database);
}
