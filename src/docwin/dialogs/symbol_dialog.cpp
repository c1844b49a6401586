/*
 * Runs the one modeless symbol dialog and puts its characters into a view's active text flow. The
 * shared state in `symbols` is filled by WpvInsertSymbolDialog and emptied by OnEnd, and a dialog
 * handle in it means that the dialog is open. OK only calls SymRequestInsertion; WpvInsertSymbol
 * does the insertion, inside an undo record. SymSetTarget follows the document in use and disables
 * the controls when it can take no symbols.
 */
#include "docwin/symbol_dialog.h"

#include "dialogs/fields/editing.h"
#include "dialogs/manager/items.h"
#include "docwin/dialogs/symbol_grid.h"
#include "docwin/format_strip.h"
#include "docwin/modeless_place.h"
#include "docwin/typing.h"
#include "docwin/undo.h"
#include "res/docwin.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"

namespace {

using namespace symbol_dialog;

constexpr int kCopyrightSign = 0xA9;
constexpr int kFaceListWidening = 40;

/// There is at most one dialog; `dialog` is null while it is closed.
SymbolDialogState symbols;
// Kept outside `symbols`, which is emptied at each close, so that the next opening starts with the
// same face.
int lastFaceEntry = 0;

/// The grid is measured in pixels, and the rest of the dialog makes room for it.
void SymLayoutGrid(HWND window) {
    RECT rect = {};
    DgiGetRect(window, id::Grid, rect);
    // How far the grid's right and bottom edges move: from 200 to 260 gives a growth of 60, which
    // the window and the controls below take over.
    const SIZE growth = {kSymbolGridRect.right - rect.right, kSymbolGridRect.bottom - rect.bottom};
    DgiMove(window, id::Grid, kSymbolGridRect);
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, Width(rect) + growth.cx, Height(rect) + growth.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int control : {id::FacesLabel, id::Faces, id::Hint, IDOK, IDCANCEL}) {
        // The two buttons move right and down, the others only down.
        const bool atRight = control == IDOK || control == IDCANCEL;
        if (DgiGetRect(window, control, rect))
            DgiMove(window, control, Moved(rect, atRight ? growth.cx : 0, growth.cy));
    }
    DrtWidenDropDown(window, id::Faces, kFaceListWidening);
}

void SymEnableControls(bool enable) {
    // IDCANCEL is left out, so the dialog can be closed while it has no document.
    for (int control : {IDOK, id::Grid, id::FacesLabel})
        DgiEnable(symbols.dialog, control, enable);
    symbols.fields[Faces].Enable(enable);
    symbols.fields[Hint].Enable(enable);
    DrtRefresh(symbols.dialog);
}

void OnEnd() {
    // The place is taken while the window handle is still in the state. Emptying the state comes
    // last, because the steps before it need its handles and fonts.
    WpvPlaceModeless(symbols.dialog, ModelessSlot::Symbols, Placement::Remember);
    SymFreeFonts(symbols);
    DestroyWindow(symbols.popup);
    SendMessage(symbols.grid, msg::Forward, 0, 0);
    symbols = {};
}

LRESULT SymDialogProc(const DialogEvent& event) {
    if (event.message == WM_INITDIALOG) {
        symbols.dialog = event.window;
        // The handle goes into the state first, since the calls from here on work with that state.
        SymAttachWindows(symbols);
        SymLayoutGrid(event.window);
        WpvPlaceModeless(event.window, ModelessSlot::Symbols, Placement::Restore);
        SymSetFace(symbols, event.fields[Faces].value);
    } else if (event.IsOk()) {
        SymRequestInsertion(symbols);
        // Keeps the dialog open after OK, so that more symbols can follow.
        return dialog_reply::Refuse;
    } else if (event.IsCommand() && event.IsFor(Faces) && event.Code() == combo_code::Chosen) {
        lastFaceEntry = event.field->value;
        SymSetFace(symbols, lastFaceEntry);
    } else if (event.message == msg::DialogEnd) {
        OnEnd();
        // Leaves the fields to the runtime, which is why WpvInsertSymbolDialog frees them only
        // when the dialog did not open.
        return dialog_reply::FreeFields;
    }
    return dialog_reply::Nothing;
}

/// Inserts the character in the dialog's face, and lets typing go on in the format from before the first symbol.
void InsertInOwnFace(DocView& view, SymbolDialogState& state, char character) {
    Document& doc = *view.document;
    TextFlow& flow = *view.activeFlow;
    if (!view.caret.IsPlaced())
        LayRunUntilCaretShown(flow, view);
    // Takes the caret's format only for the first symbol in a view, or when the remembered one is
    // gone. If typing used format 4 and the first symbol left the caret in format 9, the second
    // symbol still finds 4 here. The caret has to be placed before this.
    if (std::exchange(state.typingView, &view) != &view || !doc.charFormats.Has(state.typingFormat))
        state.typingFormat = view.caret.position.format;

    // All attributes start as mixed and only the face is set, so the symbol keeps the rest of the
    // format around it.
    CharFormat format = {};
    FmtCharFormatMixed(format);
    const int face = FmtInternFace(doc, state.face);
    if (face < 0)
        return;
    format.face = static_cast<int16_t>(face);
    WpvInsertText(flow, view, &character, 1, &format, true);
    // Asked again because the insertion may have changed the document's formats.
    if (!doc.charFormats.Has(state.typingFormat))
        return;
    FmtCharBarSync(doc, view);
    // Set after the sync, so that the format from before the symbol is the one that stays for
    // typing.
    view.caretCharFormat = doc.charFormats[state.typingFormat];
    view.typingFormatSet = true;
    view.charBarDirty = false;
    FmtCharBarShow(doc, view.caretCharFormat);
}

}  // namespace

// True only when a new dialog was opened; one that is open already just gets the focus.
bool WpvInsertSymbolDialog(DocView& view) {
    if (symbols.dialog) {
        SetFocus(symbols.dialog);
        DgiSetFocus(symbols.dialog, id::Grid);
        return false;
    }
    int count = 0;
    DialogField* fields = SymRegisterClasses() ? DrtLoadFields(AppMainModule, Dialog, count) : nullptr;
    if (!fields)
        return false;
    symbols.fields = std::span(fields, count);
    symbols.current = kCopyrightSign;
    symbols.target = view.document;
    DdlBuildSymbolFontList(symbols.faces);
    fields[Faces].SetRecords(symbols.faces.data(), static_cast<int>(symbols.faces.size()));
    // The list can be shorter than last time: entry 12 of a list that now has 10 falls back to 0.
    fields[Faces].SetValue(lastFaceEntry < fields[Faces].count ? lastFaceEntry : 0);
    if (DrtRunModeless(AppMainModule, Dialog, AppTopWindow(), SymDialogProc, fields, count, nullptr))
        return true;
    DrtFreeFields(fields, count);
    symbols = {};
    return false;
}

void SymSetTarget(Document* doc, DocView*) {
    if (doc && doc->kind == DocKind::Database)
        doc = nullptr;
    // The target is exchanged only while the dialog is open, and the same document again changes
    // nothing.
    if (!symbols.dialog || std::exchange(symbols.target, doc) == doc)
        return;
    // Makes the next symbol take its typing format afresh.
    symbols.typingView = nullptr;
    SymEnableControls(doc != nullptr);
}

void WpvInsertSymbol(DocView& view, SymbolDialogState& state) {
    // What the function returns goes to UndRecordInsertion as the result of the insertion.
    UndRecordInsertion(view, UndoAction::InsertSymbol, [&] {
        const char character = SymCurrentCharacter(state);
        if (!state.ownFace)
            return WpvInsertText(*view.activeFlow, view, &character, 1, WpvTypingFormat(view), true);
        InsertInOwnFace(view, state, character);
        return true;
    });
}
