#include "graphics/printing/printer_names.h"

#include <string>
#include <vector>

#include "foundation/profile.h"
#include "graphics/printing/spooler.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"
#include "runtime/resources.h"

namespace {

constexpr char kDevicesSection[] = "devices";
constexpr char kChoiceSection[] = "setup";
constexpr char kChoiceKey[] = "winprn";

constexpr size_t kDeviceListStep = 256;
constexpr size_t kDeviceListLimit = 32768;
constexpr size_t kSystemEntrySize = 2048;

std::string SystemEntry(const char* section, const char* key) {
    char value[kSystemEntrySize] = "";
    GetProfileStringA(section, key, "", value, sizeof value);
    return value;
}

/// Takes the first entry off a comma-separated list.
std::string_view TakeEntry(std::string_view& list) {
    std::string_view entry;
    PrnSplitName(list, entry, list);
    return entry;
}

/// The ports that the system lists for a device.
std::string PortsOf(const char* device) {
    const std::string entry = SystemEntry(kDevicesSection, device);
    std::string_view driver, ports;
    PrnSplitThree(entry, nullptr, driver, ports);
    return std::string(ports);
}

/// A text that had to be cut would name no printer, so the buffer is then left empty.
bool JoinPrinterText(std::span<char> out, std::string_view device, std::string_view port) {
    const bool fits = CopyText(out, std::string(device) + ',' + std::string(port));
    if (!fits)
        CopyText(out, "");
    return fits;
}

/// The names of all devices, each with its terminator and an empty one at the end; nothing when there are too many.
std::vector<char> DeviceList() {
    for (size_t size = kDeviceListStep; size <= kDeviceListLimit; size += kDeviceListStep) {
        std::vector<char> list(size);
        if (GetProfileStringA(kDevicesSection, nullptr, "", list.data(), static_cast<DWORD>(size)) < size - 2)
            return list;
    }
    return {};
}

}  // namespace

bool PrnSplitName(std::string_view text, std::string_view& device, std::string_view& port) {
    const size_t comma = text.find(',');
    const bool found = comma != text.npos;
    device = text.substr(0, comma);
    port = text.substr(found ? comma + 1 : text.size());
    return found;
}

bool PrnSplitThree(std::string_view text, std::string_view* device, std::string_view& driver, std::string_view& ports) {
    if (device)
        *device = TakeEntry(text);
    return PrnSplitName(text, driver, ports);
}

bool PrnGetDriverName(const char* device, std::span<char> driver) {
    const std::string entry = SystemEntry(kDevicesSection, device);
    std::string_view rest = entry;
    CopyText(driver, TakeEntry(rest));
    return !entry.empty();
}

bool PrnResolveNames(const char* printer, PrinterNames& names) {
    std::string_view device, port;
    PrnSplitName(printer ? printer : "", device, port);
    return !device.empty() && CopyText(names.device, device) && CopyText(names.port, port) &&
           PrnGetDriverName(names.device, names.driver);
}

std::string_view PrnPickDriverPort(std::string_view portList, std::string_view port) {
    for (std::string_view rest = portList; !rest.empty();) {
        if (EqualNoCase(TakeEntry(rest), port))
            return port;
    }
    return TakeEntry(portList);
}

void PrnNormaliseDefault(std::span<char> text) {
    std::string_view device, driver, ports;
    PrnSplitThree(TextIn(text), &device, driver, ports);
    JoinPrinterText(text, device, TakeEntry(ports));
}

bool PrnGetSystemDefault(std::span<char> printer) {
    char entry[kSystemEntrySize];
    CopyText(entry, SystemEntry("windows", "device"));
    // Without a printer some systems leave the commas behind.
    const bool named = entry[0] != '\0' && entry[0] != ',';
    PrnNormaliseDefault(entry);
    if (named && CopyText(printer, entry))
        return true;
    CopyText(printer, "");
    return false;
}

SavedChoice PrnGetSavedChoice(std::span<char> printer) {
    CopyText(printer, "");
    char saved[kPrinterTextSize] = "";
    PrfSysGetString(kChoiceSection, kChoiceKey, "", saved);
    PrinterNames names;
    const bool usable = PrnResolveNames(saved, names) && PrnOpenHandle(names.device) &&
                        JoinPrinterText(printer, names.device, PrnPickDriverPort(PortsOf(names.device), names.port));
    return usable ? SavedChoice::Usable : SavedChoice::None;
}

bool PrnGetCurrent(std::span<char> printer) {
    return PrnGetSavedChoice(printer) == SavedChoice::Usable || PrnGetSystemDefault(printer);
}

void PrnSaveChoice(const char* printer) {
    PrfSysSetString(kChoiceSection, kChoiceKey, printer);
}

void PrnDefaultEntryText(std::span<char> out, const char* name) {
    char format[kPrinterNameSize];
    AppLoadText(nullptr, shared_str::DefaultBin, format);
    FormatText(out, format, name);
}

bool PrnEnumPrinters(PrinterEnumCallback callback, void* data, bool withDefault) {
    const std::vector<char> devices = DeviceList();
    if (devices.empty())
        return false;
    char text[kPrinterTextSize];
    if (char systemDefault[kPrinterTextSize]; withDefault && PrnGetSystemDefault(systemDefault)) {
        PrnDefaultEntryText(text, systemDefault);
        callback(text, data);
    }
    for (const char* device = devices.data(); *device; device += std::string_view(device).size() + 1) {
        const std::string ports = PortsOf(device);
        for (std::string_view rest = ports; !rest.empty();) {
            if (JoinPrinterText(text, device, TakeEntry(rest)))
                callback(text, data);
        }
    }
    return true;
}
