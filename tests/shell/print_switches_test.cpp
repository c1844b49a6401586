#include "shell/print_switches.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/printing/current_printer.h"
#include "graphics/printing/printer_names.h"
#include "support/dialog_script.h"
#include "support/program_start.h"

namespace {

// The test machine's second printer, which is not its default.
constexpr const char* kChosenPrinter = "Proofs,LPT2:";

std::string CurrentPrinter() {
    char printer[kPrinterTextSize] = "";
    PrnGetCurrent(printer);
    return printer;
}

}  // namespace

// A print from the command line goes to the printer that it names, or to the default, and leaves the program with the
// printer that the user had chosen; without a choice, with the default.
TEST(PrintSwitches, GiveBackThePrinterThatTheUserChose) {
    StartProgramForTests();
    char systemDefault[kPrinterTextSize];
    ASSERT_TRUE(PrnGetSystemDefault(systemDefault));
    ASSERT_STRNE(systemDefault, kChosenPrinter) << "the test needs a printer that is not the default";
    // The default printer, named as the shell's Print To names it.
    const std::string named = "-q:missing.lbn:PDF,PDF,LPT1:";
    for (const char* chosen : {kChosenPrinter, static_cast<const char*>(nullptr)}) {
        for (const std::string& argument : {std::string("-p:missing.lbn"), named}) {
            SCOPED_TRACE(argument + (chosen ? " after a choice" : " without a choice"));
            PrnSaveChoice(chosen);
            ASSERT_TRUE(PrnSelect(nullptr));
            DialogScript script;
            script.ThenMessage("Cannot open file");
            const char* arguments[] = {argument.c_str()};
            EXPECT_TRUE(AppPrintSwitches(PrintRun::HandedOver, arguments));
            char saved[kPrinterTextSize];
            EXPECT_EQ(PrnGetSavedChoice(saved), chosen ? SavedChoice::Usable : SavedChoice::None);
            EXPECT_EQ(CurrentPrinter(), chosen ? kChosenPrinter : systemDefault);
        }
    }
}
