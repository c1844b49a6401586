// What the strips and the menus show of the form in front.
#include "database/forms/form.h"
#include "database/forms/form_window.h"
#include "database/records/cursor.h"
#include "database/records/field_values.h"
#include "database/records/record_clipboard.h"
#include "designs/texts.h"
#include "designs/upcalls.h"
#include "dialogs/strips/control_strip.h"
#include "docwin/menu_state.h"
#include "docwin/status_bar.h"
#include "graphics/printing/current_printer.h"
#include "res/database.h"
#include "res/docwin.h"

namespace {

int PasteItemText(FormPaste paste) {
    return paste == FormPaste::Record ? str::FormPasteRecord
           : paste == FormPaste::Text ? str::FormPasteText
                                      : str::FormCannotPaste;
}

/// The commands of the database's own menu items, which the editor knows nothing of.
bool IsDatabaseCommand(int id) {
    // Relies on the numbering in the resource header: a database command numbered outside this
    // range would get its menu state from the editor instead of FrmCommandEnabled.
    return id >= cmd::SaveDatabaseAs && id <= cmd::SizeToForm;
}

bool HasPrinter() {
    return PrnReferenceContext && GfxIsInfoContext(*PrnReferenceContext);
}

}  // namespace

void FrmShowStatus(FormView& form) {
    // Positions count from 1, and 0 stands for a new record. With 5 records, position 5 sets only
    // atLast, while a new record sets neither flag, so moves both ways stay enabled. In an empty
    // table a new record has 0 for both numbers, and both flags are set.
    const int position = form.newRecord ? 0 : CurPosition(form.cursor);
    const int count = CurCount(form.cursor);
    form.atFirst = count == 0 || position == 1;
    form.atLast = position == count;
    // All forms share the strips.
    if (!form.view->active)
        return;

    const std::string place = form.newRecord ? DsnText(str::NewRecordPosition) : std::to_string(position);
    StripItemMessage(FrmFurniture.statusStrip, cmd::RecordField, WM_SETTEXT, 0,
                     AsParam(DsnFormat(str::RecordStatus, place.c_str(), count).c_str()));
    for (const auto& [tool, command] : kFormTools)
        StripItemMessage(FrmFurniture.controlStrip, tool, WM_ENABLE, FrmCommandEnabled(form, command));
}

void DbFieldErrorStatus(const FormView& form) {
    if (form.view->active)
        WpvShowStatus(DbFieldErrorText(form.fieldError));
}

// RunCommand, the tools and the menu all ask here, so a command that looks disabled is also
// refused when it arrives. The answers for moving are only as fresh as the last FrmShowStatus,
// which sets atFirst and atLast.
bool FrmCommandEnabled(const FormView& form, int command) {
    switch (command) {
    case cmd::NewRecord:
    case cmd::DeleteRecord:
    case cmd::CutRecord:
    case cmd::CopyRecord: return FrmHoldsRecord(form);
    case cmd::SaveRecord:
    case cmd::CancelEditing: return FrmModified(form);
    case cmd::FirstRecord:
    case cmd::PreviousRecord: return !form.atFirst;
    case cmd::NextRecord:
    case cmd::LastRecord: return !form.atLast;
    case cmd::FindNextRecord: return !form.cursor.owner->findFields.empty();
    default: return true;
    }
}

void FrmInitMenu(HMENU menu, FormView& form) {
    MenuContext context;
    WpmInitState(*form.view, context);
    // From the end, since the recent files are added behind Exit.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        // An item that opens a submenu has no id of its own and gives -1. The first test below
        // that fits an item decides its state, so the editor gets only what the database and the
        // frame leave over.
        const int id = static_cast<int>(GetMenuItemID(menu, position));
        if (id == cmd::Print)
            WpmEnableItem(menu, id, HasPrinter() && CurCount(form.cursor) > 0);
        else if (IsDatabaseCommand(id))
            WpmEnableItem(menu, id, FrmCommandEnabled(form, id));
        else if (!FrameMenuItemState(menu, id))
            WpmUpdateItem(menu, id, position, context);
    }
    // Last, because the editor words Paste together with Cut.
    const FormPaste paste = DbPasteState(form);
    // GetMenuState gives UINT_MAX when the menu has no such item, as in a popup without Paste.
    if (GetMenuState(menu, cmd::Paste, MF_BYCOMMAND) != UINT_MAX) {
        WpmSetItemText(menu, PasteItemText(paste), cmd::Paste);
        WpmEnableItem(menu, cmd::Paste, paste != FormPaste::Nothing);
    }
}
