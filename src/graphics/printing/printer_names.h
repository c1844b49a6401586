// How printers are named and which one is the program's. A printer text is the device name, a comma and the port.
#pragma once

#include <span>
#include <string_view>

/// Room for any device, driver or port name, and for any printer text.
inline constexpr int kPrinterNameSize = 264;
inline constexpr int kPrinterTextSize = 2 * kPrinterNameSize + 16;

struct PrinterNames {
    char device[kPrinterNameSize] = "";
    char driver[kPrinterNameSize] = "";
    char port[kPrinterNameSize] = "";
};

/// Splits at the first comma. Without one the result is false, all is the device and the port is empty.
bool PrnSplitName(std::string_view text, std::string_view& device, std::string_view& port);

/// Splits "device,driver,ports"; with a null `device` the text begins with the driver. False when a comma is missing.
bool PrnSplitThree(std::string_view text, std::string_view* device, std::string_view& driver, std::string_view& ports);

/// False when the system does not list the device.
bool PrnGetDriverName(const char* device, std::span<char> driver);

/// The three names behind a printer text. False when the system does not list the device.
bool PrnResolveNames(const char* printer, PrinterNames& names);

/// `port` when the comma-separated list has it, else the list's first port.
std::string_view PrnPickDriverPort(std::string_view portList, std::string_view port);

/// Reduces "device,driver,ports" in place to a printer text with the first port.
void PrnNormaliseDefault(std::span<char> text);

/// False, with an empty buffer, when there is no such printer.
bool PrnGetSystemDefault(std::span<char> printer);

enum class SavedChoice { Usable = 0, None = 1 };

/// The printer that the user chose, if it still exists; otherwise the buffer is emptied.
SavedChoice PrnGetSavedChoice(std::span<char> printer);

/// The user's choice, else the system's default. False when there is no printer at all.
bool PrnGetCurrent(std::span<char> printer);

/// Null goes back to the system's default.
void PrnSaveChoice(const char* printer);

/// The first entry of a list of printers or bins: "Default:" and what that stands for.
void PrnDefaultEntryText(std::span<char> out, const char* name);

using PrinterEnumCallback = void (*)(const char* printer, void* data);

/// Reports every port of every printer; with `withDefault`, "Default:" and the default printer's text come first.
bool PrnEnumPrinters(PrinterEnumCallback callback, void* data, bool withDefault);
