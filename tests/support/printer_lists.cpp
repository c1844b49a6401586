/*
 * Reads the stored printer back, and builds a dialog step that checks the stored choice before and
 * after Cancel.
 */
#include "support/printer_lists.h"

#include "graphics/printing/printer_names.h"

namespace {

constexpr char kSecondPrinter[] = "Proofs,LPT2:";
constexpr char kSecondPrinterShown[] = "Proofs on LPT2:";
constexpr int kDefaultEntry = 0;

}  // namespace

std::string StoredPrinter() {
    char stored[kPrinterTextSize];
    PrnGetSavedChoice(stored);
    return stored;
}

DialogScript::Step ChooseTheDefaultAndCancel(int printerList) {
    // Runs when the step is built, not when it is played, so build the step before the dialog
    // opens and reads the stored choice.
    PrnSaveChoice(kSecondPrinter);
    return [printerList](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(printerList), kSecondPrinterShown);
        dialog.Choose(printerList, kDefaultEntry);
        EXPECT_EQ(StoredPrinter(), "") << "the choice is stored at once";
        dialog.Cancel();
        EXPECT_TRUE(IsWindow(dialog.Window()));
        EXPECT_EQ(StoredPrinter(), kSecondPrinter) << "Cancel takes the choice back";
    };
}
