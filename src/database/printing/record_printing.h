// Printing the records of a database through its first print layout.
#pragma once

#include <optional>

#include "database/database.h"

/// Positions in the sort order, from 1.
struct RecordPrintOptions {
    int first;
    int last;
    bool toFile;
};

/// With an owner the user chooses among the form's records; without one, all are printed in the order of the file.
/// True also when there is nothing to print.
bool DbPrintRecords(HWND owner, FormView* form, DatabaseDocument& database);

/// `current` is 0 on a new record.
std::optional<RecordPrintOptions> DbPrintDialog(HWND owner, PrintLayout& layout, int current, int count);
bool DbPageSetup(HWND owner, PrintLayout& layout);
