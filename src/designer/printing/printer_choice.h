// The printer and paper-source lists of the print and calibration dialogs. Choosing a printer stores the choice at
// once, so that its calibration and its sources can follow; the end of the dialog confirms that or takes it back,
// before its window goes, so that whoever sees the dialog gone finds the stored choice settled.
#pragma once

#include <string>
#include <vector>

#include "graphics/printing/papers.h"
#include "platform/base/scoped.h"

struct DialogField;

class PrinterChoiceList : NonCopyable {
public:
    /// Fills both fields, and loads the printer's calibration. While the list lives, the program keeps its printer.
    PrinterChoiceList(DialogField& printers, DialogField& sources);
    ~PrinterChoiceList();

    /// Follow a change of the fields.
    void PrinterChosen();
    void SourceChosen() const;

    /// Runs the driver's own dialog.
    void EditProperties(HWND owner);

    /// Settles the choice as the dialog ends: a positive end code makes the chosen printer the program's, any other
    /// brings the earlier choice back.
    void DialogEnded(WPARAM endCode);

private:
    void Confirm();
    /// Stores the choice from the start again, and shows it.
    void TakeBack();
    void AddPrinter(const char* text);
    void FillSources();
    /// Null for the entry that stands for the system's default, which comes first when there is one.
    const char* DprPrinterAt(int entry) const;

    DialogField& printerField_;
    DialogField& sourceField_;
    std::vector<std::string> printers_;
    std::vector<std::string> captions_;
    std::vector<const char*> entries_;
    std::vector<BinName> sources_;
    int firstNamed_ = 1;  ///< The first entry that names a printer.
    int initial_ = 0;
};
