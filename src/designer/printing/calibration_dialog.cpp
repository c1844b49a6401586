// The Calibrate Printer dialog.
#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/static.h"
#include "designer/design_printing.h"
#include "designer/printing/calibration.h"
#include "designer/printing/printer_choice.h"
#include "dialogs/fields/field.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "foundation/busy.h"
#include "res/designer.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/strip_images.h"

namespace {

using namespace calibrate_dialog;

// Lives on the stack of CalDialog and reaches the callback through the pointer given to Run.
struct CalibrationState {
    SheetLayout layout;
    PrinterChoiceList printers;
};

// Pairs each number field with its member, so that filling and reading the dialog cannot get out
// of step.
constexpr std::pair<int, int CalibrationEntry::*> kNumbers[] = {
    {HorizontalOffset, &CalibrationEntry::horizontalOffset},
    {VerticalOffset, &CalibrationEntry::verticalOffset},
    {HorizontalScale, &CalibrationEntry::horizontalScale},
    {VerticalScale, &CalibrationEntry::verticalScale},
};

void CalPutFields(std::span<DialogField> fields) {
    const CalibrationEntry& entry = CalCurrent();
    for (const auto& [position, number] : kNumbers)
        fields[position].SetValue(entry.*number);
    // Choices in the field count from 1, so None is 1, Centred 2 and FarEdge 3.
    fields[Alignment].SetValue(static_cast<int>(entry.alignment) + 1);
    fields[AlwaysManual].SetChecked(entry.alwaysManual);
}

void CalTakeFields(std::span<DialogField> fields) {
    CalibrationEntry& entry = CalCurrent();
    for (const auto& [position, number] : kNumbers)
        entry.*number = fields[position].value;
    // Undoes the shift by one. A field value of 0 would give -1 and is raised to 0, which is None.
    entry.alignment = static_cast<FeedAlignment>(std::max(fields[Alignment].value - 1, 0));
    entry.alwaysManual = fields[AlwaysManual].IsChecked();
}

void ShowFeedPictures(HWND window) {
    for (const auto& [control, picture] :
         {std::pair(id::NearPicture, image::FeedAtNearEdge), std::pair(id::CentredPicture, image::FeedCentred),
          std::pair(id::FarPicture, image::FeedAtFarEdge)})
        DgiSend(window, control, static_msg::SetImage, AppStripImageIndex(AppMainModule, picture));
}

// Prints with what the dialog shows at the moment. The controls are read into the fields first,
// and if one is refused nothing is printed; the fields then go into the current entry, because
// CalPrintSheet takes its calibration from there.
void PrintTestSheet(const DialogEvent& event, const SheetLayout& layout) {
    if (!DrtReadAll(event.window, Messages::Show))
        return;
    const BusyScope busy(event.window, str::PrintingCalibration);
    CalTakeFields(event.fields);
    CalPrintSheet(layout);
}

LRESULT CalDialogCallback(const DialogEvent& event) {
    CalibrationState& state = event.State<CalibrationState>();
    // Neither this message nor DialogEnd returns early; both go on to the test below.
    if (event.message == WM_INITDIALOG)
        ShowFeedPictures(event.window);
    if (event.message == msg::DialogEnd)
        state.printers.DialogEnded(event.wParam);
    if (!event.IsCommand() || !event.field)
        return DrtDefaultCallback(event);

    if (event.IsFor(Printer) && event.Code() == combo_code::Chosen) {
        // The printer list has to act first, since CalPutFields then shows whatever CalCurrent
        // holds and overwrites the numbers in the dialog.
        state.printers.PrinterChosen();
        CalPutFields(event.fields);
    } else if (event.IsFor(Source) && event.Code() == combo_code::SelectionChanged) {
        state.printers.SourceChosen();
    } else if (event.IsFor(Properties) && event.Code() == button_code::Clicked) {
        state.printers.EditProperties(event.window);
    } else if (event.IsFor(PrintSheet) && event.Code() == button_code::Clicked) {
        PrintTestSheet(event, state.layout);
    }
    return dialog_reply::PushChanged;
}

}  // namespace

bool CalDialog(HWND owner, SheetOwner& sheet) {
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    // The printer list works on two fields of the table, so the table is declared first and
    // outlives it.
    CalibrationState state{DsnGetLayout(sheet), {fields[Printer], fields[Source]}};
    CalPutFields(fields);
    if (!fields.Run(owner, CalDialogCallback, &state))
        return false;
    // The field table outlasts the dialog window, so the values can still be taken after Run. Only
    // an accepted dialog gets as far as saving them to the settings here.
    CalTakeFields(fields);
    CalSaveCurrent();
    return true;
}
