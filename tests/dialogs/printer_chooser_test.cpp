/*
 * Runs the printer chooser by script and reads back what it has stored, then takes all printers
 * out of the profile to see it empty. Both tests work on the profile's entries, in which the test
 * system has PDF on LPT1: as the default and Proofs on LPT2: as the other printer.
 */
#include "dialogs/printer_chooser.h"

#include <gtest/gtest.h>

#include "graphics/printing/print_job.h"
#include "graphics/printing/printer_names.h"
#include "res/dialogs.h"
#include "support/dialog_script.h"
#include "support/printer_lists.h"
#include "support/program_start.h"

namespace id = printer_dialog::id;

// The named printer is the machine's second one, so that the choice differs from the default.
TEST(PrinterChooser, StoresANamedPrinterOnlyOnOk) {
    StartProgramForTests();
    // The rounds build on each other and must keep their order. The first cancels and stores
    // nothing, the second stores Proofs, and the third therefore opens with that printer named and
    // goes back to the default, which is stored as an empty text.
    const struct {
        bool namedAtFirst;
        int click, end;
        const char* shown;
        const char* stored;
    } rounds[] = {{false, id::NamedPrinter, IDCANCEL, "PDF on LPT1:", ""},
                  {false, id::NamedPrinter, IDOK, "PDF on LPT1:", "Proofs,LPT2:"},
                  {true, id::Source, IDOK, "Proofs on LPT2:", ""}};
    for (const auto& round : rounds) {
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.IsEnabled(id::Printers), round.namedAtFirst);
            EXPECT_EQ(dialog.Text(id::DefaultName), "(currently PDF on LPT1:)");
            EXPECT_EQ(dialog.Text(id::Printers), round.shown);
            dialog.Screenshot("printer_chooser");
            dialog.Click(round.click);
            // The click chose the other of the two sources, so the list of printers must have
            // changed between enabled and disabled.
            EXPECT_NE(dialog.IsEnabled(id::Printers), round.namedAtFirst);
            if (dialog.IsEnabled(id::Printers))
                dialog.Choose(id::Printers, "Proofs on LPT2:");
            dialog.Click(round.end);
            // Stored before the dialog goes, so that whoever sees it gone finds the choice made.
            EXPECT_EQ(StoredPrinter(), round.stored);
        });
        EXPECT_EQ(PrnChooseDialog(nullptr), round.end == IDOK);
        EXPECT_EQ(StoredPrinter(), round.stored);
    }
}

TEST(PrinterChooser, IsEmptyWithoutAnyPrinter) {
    StartProgramForTests();
    char device[kPrinterTextSize];
    GetProfileStringA("windows", "device", "", device, sizeof device);
    WriteProfileStringA("windows", "device", "");
    // The ports are kept beside the names, because writing a null value deletes the entry.
    std::vector<std::pair<std::string, std::string>> devices;
    for (const char* printer : {"PDF", "Proofs"}) {
        char ports[kPrinterTextSize];
        GetProfileStringA("devices", printer, "", ports, sizeof ports);
        devices.emplace_back(printer, ports);
        WriteProfileStringA("devices", printer, nullptr);
    }
    // Puts the entries back at the end of the scope, also when the test leaves early.
    const ScopeExit restore([&] {
        WriteProfileStringA("windows", "device", device);
        for (const auto& [printer, ports] : devices)
            WriteProfileStringA("devices", printer.c_str(), ports.c_str());
    });

    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_TRUE(dialog.IsChecked(id::Source));
        EXPECT_FALSE(dialog.IsEnabled(id::Printers));
        EXPECT_TRUE(dialog.Entries(id::Printers).empty());
        // With no printer there is nothing to set up, and the click must leave the dialog ready to
        // be cancelled.
        dialog.Click(id::Properties);
        dialog.Cancel();
    });
    EXPECT_FALSE(PrnChooseDialog(nullptr));

    script.Then([](const DialogUser& box) {
        EXPECT_EQ(box.Title(), "Error");
        EXPECT_TRUE(box.Message().starts_with("An error occurred opening the printer."));
        box.Answer(IDOK);
    });
    PrintJobSettings settings;
    EXPECT_EQ(PrnBeginJob("Nowhere,LPT9:", settings, nullptr), nullptr);
}
