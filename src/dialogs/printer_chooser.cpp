/*
 * Lets the user pick between the system's default printer and a named one, then makes the pick the
 * program's printer. The printers are gathered when the dialog opens, and a position in the combo
 * box doubles as an index into that vector, so both must keep one order. While the dialog runs,
 * its callback copies the combo box's selection into the shared state; the choice is worked out
 * from that state and the source field, so it can still be read once the window is gone. It is
 * stored from inside the dialog and selected after it has closed.
 */
#include "dialogs/printer_chooser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "controls/button.h"
#include "dialogs/fields/controls.h"
#include "dialogs/manager/captions.h"
#include "dialogs/manager/items.h"
#include "foundation/busy.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/printer.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/text.h"
#include "res/dialogs.h"
#include "res/shared_resources.h"
#include "res/text.h"
#include "runtime/messages.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

enum Source { kDefaultPrinter = 1, kNamedPrinter = 2 };

constexpr int kStringSize = 80;

struct ChooserState {
    std::vector<std::string> printers;  ///< In the order of the list.
    // Index into `printers`, taken from the combo box on each command; `kNoItem` until the first
    // one.
    int chosen = kNoItem;
};

/// "Device on Port".
std::string DisplayName(std::string_view printer) {
    std::string_view device;
    std::string_view port;
    char on[kStringSize];
    AppLoadText(AppMainModule, str::PrinterOnPort, on);
    // A text that does not split is shown as it is, so its entry still gets a row and the indexes
    // stay in step.
    return PrnSplitName(printer, device, port) ? std::string(device).append(on).append(port) : std::string(printer);
}

// An entry without a comma is dropped here, before it can take a place in the vector or in the
// list.
void PrnChooserAddEntry(const char* printer, void* state) {
    if (std::string_view(printer).find(',') != std::string_view::npos)
        static_cast<ChooserState*>(state)->printers.emplace_back(printer);
}

void PrnChooserFill(const ListControl& list, ChooserState& state) {
    PrnEnumPrinters(PrnChooserAddEntry, &state, false);
    {
        ListRefill refill(list);
        for (const std::string& printer : state.printers)
            refill.Add(DisplayName(printer).c_str());
        if (!refill.Complete())
            return;
    }

    char current[kPrinterTextSize] = "";
    PrnGetCurrent(current);
    // The stored texts are compared, not the display names. Without a match no entry is selected
    // here.
    if (const auto found = std::ranges::find(state.printers, current); found != state.printers.end())
        list.SetCurrent(static_cast<int>(found - state.printers.begin()));
}

void ShowDefaultPrinter(DialogField& label) {
    char printer[kPrinterTextSize];
    char pattern[kStringSize];
    char name[kPrinterTextSize];
    char text[kPrinterTextSize + kStringSize];
    if (!PrnGetSystemDefault(printer))
        return;
    AppLoadText(nullptr, shared_str::CurrentPrinter, pattern);
    // A label would take an ampersand in a printer's name for a mnemonic mark.
    DlgEscapeMnemonics(DisplayName(printer), name);
    FormatText(text, pattern, name);
    label.SetText(text);
}

/// Null for the system's default; nothing when a named printer is wanted and none is selected.
std::optional<const char*> PrnChooserGetChoice(std::span<DialogField> fields, const ChooserState& state) {
    // This is an optional that holds null, not an empty one, so callers test the optional first
    // and the pointer second.
    if (fields[printer_dialog::Source].value == kDefaultPrinter)
        return nullptr;
    if (state.chosen < 0 || state.chosen >= std::ssize(state.printers))
        return {};
    // The pointer leads into `state.printers` and is good only while that vector lives unchanged.
    return state.printers[state.chosen].c_str();
}

void ShowProperties(const DialogEvent& event) {
    const auto choice = PrnChooserGetChoice(event.fields, event.State<ChooserState>());
    // `printer` is filled only when the choice is null, and is used only then.
    if (char printer[kPrinterTextSize]; choice && (*choice || PrnGetSystemDefault(printer)))
        PrnPropertiesDialog(event.window, *choice ? *choice : printer);
}

/// The choice is stored while the dialog is still there, so that whoever sees it gone finds the choice made.
void StoreChoice(const DialogEvent& event) {
    if (const auto choice = PrnChooserGetChoice(event.fields, event.State<ChooserState>()))
        PrnSaveChoice(*choice);
}

LRESULT PrnChooserProc(const DialogEvent& event) {
    auto& state = event.State<ChooserState>();
    const ListControl list = ListControl::Combo(event.window, printer_dialog::id::Printers);
    if (event.message == WM_INITDIALOG) {
        PrnChooserFill(list, state);
        ShowDefaultPrinter(event.fields[printer_dialog::DefaultName]);
    }
    if (event.message == WM_INITDIALOG || event.IsFor(printer_dialog::Source))
        DgiEnable(event.window, list.id, event.fields[printer_dialog::Source].value != kDefaultPrinter);
    // Read before the branches below, because both of them work out the choice from
    // `state.chosen`.
    if (event.IsCommand())
        state.chosen = list.Current();
    if (event.IsFor(printer_dialog::Properties) && event.IsCommand() && event.Code() == button_code::Clicked)
        ShowProperties(event);
    if (event.message == msg::DialogEnd && static_cast<int>(event.wParam) > 0)
        StoreChoice(event);
    return DrtDefaultCallback(event);
}

}  // namespace

bool PrnChooseDialog(HWND owner) {
    const FieldTable fields(AppMainModule, printer_dialog::Dialog);
    if (!fields)
        return false;
    char saved[kPrinterTextSize];
    // Only the status of the saved choice counts here; the entry to select comes from
    // `PrnGetCurrent`.
    fields[printer_dialog::Source].SetValue(PrnGetSavedChoice(saved) == SavedChoice::Usable ? kNamedPrinter
                                                                                            : kDefaultPrinter);

    ChooserState state;
    if (!fields.Run(owner, PrnChooserProc, &state))
        return false;
    const BusyScope busy(AppTopWindow(), str::Working);
    // Repaints what the dialog covered before the printer is selected.
    if (owner)
        UpdateWindow(owner);
    const auto choice = PrnChooserGetChoice(fields, state);
    if (choice)
        PrnSelect(*choice);
    // False also when the dialog was accepted with a named printer wanted but none selected.
    return choice.has_value();
}
