#include "graphics/printing/spooler.h"

#include <algorithm>

// The system declares its text parameters as writable, but only reads them.

void PrnCloseHandle(HANDLE printer) {
    ClosePrinter(printer);
}

SpoolerHandle PrnOpenHandle(const char* device) {
    HANDLE printer = nullptr;
    return SpoolerHandle(OpenPrinterA(const_cast<char*>(device), &printer, nullptr) ? printer : nullptr);
}

int PrnSettingsSize(HANDLE printer, const PrinterNames& names) {
    return DocumentPropertiesA(nullptr, printer, const_cast<char*>(names.device), nullptr, nullptr, 0);
}

bool PrnReadSettings(HANDLE printer, const PrinterNames& names, PrinterSettings& settings) {
    settings.driverSize = PrnSettingsSize(printer, names);
    if (settings.driverSize <= 0)
        return false;
    settings.bytes.assign(std::max<size_t>(settings.driverSize, sizeof(DEVMODEA)), 0);
    DEVMODEA& devmode = settings.Devmode();
    if (DocumentPropertiesA(nullptr, printer, const_cast<char*>(names.device), &devmode, nullptr, DM_OUT_BUFFER) !=
        IDOK)
        return false;
    settings.supportedFields = std::exchange(devmode.dmFields, 0);
    return true;
}

bool PrnMergeSettings(HANDLE printer, const PrinterNames& names, PrinterSettings& settings) {
    DEVMODEA* devmode = &settings.Devmode();
    return DocumentPropertiesA(nullptr, printer, const_cast<char*>(names.device), devmode, devmode,
                               DM_IN_BUFFER | DM_OUT_BUFFER) >= 0;
}
