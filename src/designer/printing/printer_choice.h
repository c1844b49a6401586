// The printer and paper-source lists of the print and calibration dialogs. Choosing a printer stores the choice at
// once, so that its calibration and its sources can follow; closing the dialog confirms that or takes it back.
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

    /// Makes the chosen printer the program's. Without this the earlier choice comes back.
    void Confirm();

private:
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
