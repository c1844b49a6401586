// What a printer context keeps of its job, so that settings can change between pages.
#pragma once

#include "graphics/printing/printer.h"

inline constexpr int kJobNameSize = 64;

struct PrintJob {
    PrinterNames names;
    PrinterSettings settings;  ///< Its field mask marks the changes that wait for the next page.
    DWORD fittedFields = 0;    ///< The mask with which the job began.
    bool printToFile = false;
    bool changePending = false;
    bool documentOpen = false;
    char documentName[kJobNameSize] = "";
    int restarts = 0;
    POINT printingOffset{};  ///< Device pixels from the corner of the paper to the first that can be printed.
};
