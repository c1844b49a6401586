/*
 * Keeps a dialog's printer and paper-source fields in step with the stored printer choice and its
 * calibration. Entries are gathered once, at construction; a change of printer then stores the
 * choice, reloads the calibration and refills the sources, in that order, because each step reads
 * what the one before it set. The entry to return to is kept in initial_, and comparing it with
 * the field tells whether anything is left to confirm or take back. DprPaperFits stands apart and
 * asks the current printer about a sheet's orientation.
 */
#include "designer/printing/printer_choice.h"

#include <algorithm>

#include "designer/design_printing.h"
#include "designer/module.h"
#include "designer/printing/calibration.h"
#include "designs/texts.h"
#include "dialogs/fields/field.h"
#include "foundation/util.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/print_job.h"
#include "graphics/printing/printer.h"
#include "graphics/printing/printer_names.h"
#include "res/dialogs.h"

namespace {

constexpr int kNoEntry = -1;

}  // namespace

PrinterChoiceList::PrinterChoiceList(DialogField& printers, DialogField& sources)
    : printerField_(printers), sourceField_(sources) {
    ++DprPrintRuns;
    char printer[kPrinterTextSize];
    firstNamed_ = PrnGetSystemDefault(printer) ? 1 : 0;
    PrnEnumPrinters([](const char* text, void* list) { static_cast<PrinterChoiceList*>(list)->AddPrinter(text); }, this,
                    true);
    // The entries point into the captions, so they are collected after the enumeration has ended:
    // a growing vector would move its strings and leave the pointers stale.
    for (const std::string& caption : captions_)
        entries_.push_back(caption.c_str());
    if (PrnGetSavedChoice(printer) == SavedChoice::Usable) {
        // The search skips the default's entry, which may hold the same text. With firstNamed_ 1
        // and printers {A, A, B}, a saved A gives entry 1, not 0. The minimum keeps the start
        // within an empty list.
        const auto named = printers_.begin() + std::min(firstNamed_, static_cast<int>(printers_.size()));
        const auto found = std::find(named, printers_.end(), std::string(printer));
        initial_ = found == printers_.end() ? 0 : static_cast<int>(found - printers_.begin());
    } else if (firstNamed_ == 0 && !printers_.empty()) {
        // Without a system default the first printer is the one shown, but nothing is chosen yet: OK chooses it.
        initial_ = kNoEntry;
    }
    printers.SetTexts(entries_.data(), static_cast<int>(entries_.size()));
    printers.SetValue(std::max(initial_, 0));
    CalLoadCurrent();
    FillSources();
}

// A dialog that could not be shown, or was closed without ending through its fields, has settled nothing yet.
PrinterChoiceList::~PrinterChoiceList() {
    // Does nothing once Confirm has run, since that made the field's value the initial one.
    TakeBack();
    --DprPrintRuns;
}

void PrinterChoiceList::PrinterChosen() {
    PrnSaveChoice(DprPrinterAt(printerField_.value));
    CalLoadCurrent();
    FillSources();
}

void PrinterChoiceList::SourceChosen() const {
    CalCurrent().paperSource = sourceField_.value;
}

void PrinterChoiceList::EditProperties(HWND owner) {
    if (char printer[kPrinterTextSize]; PrnGetCurrent(printer))
        PrnPropertiesDialog(owner, printer);
    FillSources();
}

void PrinterChoiceList::Confirm() {
    // The exchange makes the shown entry the new initial one even when nothing else is to be done.
    // From kNoEntry, entry 0 counts as a change and is therefore stored.
    if (std::exchange(initial_, printerField_.value) == printerField_.value)
        return;
    PrnSaveChoice(DprPrinterAt(initial_));
    // Browsing through the list just saves the choice; the printer is selected here, on
    // confirmation.
    PrnSelect(DprPrinterAt(initial_));
}

void PrinterChoiceList::TakeBack() {
    if (printerField_.value == initial_)
        return;
    printerField_.SetValue(initial_);
    PrnSaveChoice(DprPrinterAt(initial_));
}

void PrinterChoiceList::DialogEnded(WPARAM endCode) {
    // WPARAM is unsigned, so without the cast an end code of -1 would pass for a positive one.
    if (static_cast<int>(endCode) > 0)
        Confirm();
    else
        TakeBack();
}

void PrinterChoiceList::AddPrinter(const char* text) {
    std::string_view device, port;
    if (!PrnSplitName(text, device, port))
        return;
    // Both lists grow together, so that one entry number serves for the name and for its caption.
    printers_.push_back(text);
    captions_.push_back(std::string(device) + DsnText(str::PrinterOnPort) + std::string(port));
}

void PrinterChoiceList::FillSources() {
    char printer[kPrinterTextSize];
    sources_ = PrnGetCurrent(printer) ? PrnGetBins(printer) : std::vector<BinName>();
    const int count = static_cast<int>(sources_.size());
    const int chosen = CalCurrent().paperSource;
    sourceField_.SetRecords(sources_.data(), count);
    // A stored source that this printer does not have is shown as the first, but stays stored:
    // with three sources, 5 shows entry 0.
    sourceField_.SetValue(chosen > 0 && chosen < count ? chosen : 0);
    sourceField_.Enable(count > 0);
}

const char* PrinterChoiceList::DprPrinterAt(int entry) const {
    return entry >= firstNamed_ && entry < static_cast<int>(printers_.size()) ? printers_[entry].c_str() : nullptr;
}

// Gives 1 or 0 for a definite answer and -1 when the driver has none. Without a printer, portrait
// is taken to fit and landscape not.
int DprPaperFits(bool portrait, int width, int height) {
    char printer[kPrinterTextSize];
    if (!PrnGetCurrent(printer))
        return portrait;
    // Multiplies before dividing, as whole-number division first would lose the fraction; one inch
    // becomes 254 tenths of a millimetre.
    const std::optional<bool> fit = PrnMatchOrientation(printer, width * kTenthMmPerInch / kUnitsPerInch,
                                                        height * kTenthMmPerInch / kUnitsPerInch, portrait);
    return fit ? *fit : -1;
}
