// What the printing code shares of its talk with the print spooler.
#pragma once

#include <vector>

#include "graphics/printing/printer.h"

// The spooler is left out of the lean <windows.h>, which has to come first.
#include <winspool.h>

void PrnCloseHandle(HANDLE printer);
using SpoolerHandle = ScopedHandle<HANDLE, PrnCloseHandle>;

/// Empty when the spooler does not know the device.
SpoolerHandle PrnOpenHandle(const char* device);

/// Bytes in the driver's settings; 0 or less on failure.
int PrnSettingsSize(HANDLE printer, const PrinterNames& names);

/// The driver's current settings, with their field mask set aside.
bool PrnReadSettings(HANDLE printer, const PrinterNames& names, PrinterSettings& settings);

/// Has the driver check the marked fields and merge them into its own settings, which come back.
bool PrnMergeSettings(HANDLE printer, const PrinterNames& names, PrinterSettings& settings);

/// One of the driver's capability lists; empty when it has none.
template <typename Element>
std::vector<Element> PrnGetCapabilityList(const PrinterNames& names, WORD capability) {
    const int count = DeviceCapabilitiesA(names.device, names.port, capability, nullptr, nullptr);
    if (count <= 0)
        return {};
    std::vector<Element> list(count);
    if (DeviceCapabilitiesA(names.device, names.port, capability, reinterpret_cast<char*>(list.data()), nullptr) < 0)
        return {};
    return list;
}
