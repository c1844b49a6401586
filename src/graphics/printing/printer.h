// Opened printers and their settings. The settings of each printer are cached while the program runs: the driver's
// own dialog edits the cached ones, and every job starts from a copy.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/printing/papers.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/scoped.h"

/// A driver's settings. The DEVMODE's own field mask starts empty, so only what is set later goes back to the driver.
struct PrinterSettings {
    std::vector<uint8_t> bytes;
    int driverSize = 0;         ///< What the driver asked for; `bytes` also has room for a whole DEVMODE of today.
    DWORD supportedFields = 0;  ///< The mask that the driver reported.

    DEVMODEA& Devmode() { return *reinterpret_cast<DEVMODEA*>(bytes.data()); }
};

/// The cache's answer.
struct PrinterInfo {
    PrinterNames names;
    PrinterSettings* settings = nullptr;  ///< Owned by the cache, and valid until `PrnCacheUnlock`.
};

/// A printer opened for one job or inquiry.
struct PrinterRecord {
    HANDLE handle = nullptr;
    PrinterNames names;
    PaperList paperList;
    PrinterSettings settings;
    bool printToFile = false;
};

/// On success the caller holds the cache and must call `PrnCacheUnlock`.
bool PrnCacheGet(const char* printer, PrinterInfo& info);
void PrnCacheUnlock();

/// Forgets all settings, as soon as nobody holds them.
void PrnCacheFlush();

PrinterRecord* PrnOpen(HWND owner, const char* printer);

/// Null is allowed.
void PrnClose(PrinterRecord* record);

/// Lets the user change the cached settings in the driver's own dialog.
void PrnPropertiesDialog(HWND owner, const char* printer);

/// The driver's id of its bin `index` (from 0; the first bin when there is no such), or 0 without bins.
int PrnGetBinId(const PrinterRecord& record, int index);

using ScopedPrinter = ScopedHandle<PrinterRecord*, PrnClose>;
