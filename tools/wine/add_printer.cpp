// Gives a Wine prefix the printer "PDF", and makes it the default when there is no other.
// Usage: add_printer <path of the printer description>
#include "platform/base/win32.h"

#include <winspool.h>

#include <cstdio>

namespace {

char name[] = "PDF";
char driverFile[] = "wineps.drv";
char dataType[] = "RAW";
char port[] = "LPT1:";
char processor[] = "WinPrint";
char nothing[] = "";

bool AddDriver(char* description) {
    DRIVER_INFO_3A driver{.cVersion = 3,
                          .pName = name,
                          .pDriverPath = driverFile,
                          .pDataFile = description,
                          .pConfigFile = driverFile,
                          .pDefaultDataType = dataType};
    return AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
}

bool AddQueue() {
    PRINTER_INFO_2A printer{.pPrinterName = name,
                            .pShareName = nothing,
                            .pPortName = port,
                            .pDriverName = name,
                            .pComment = nothing,
                            .pLocation = nothing,
                            .pSepFile = nothing,
                            .pPrintProcessor = processor,
                            .pDatatype = dataType,
                            .pParameters = nothing};
    HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    return handle && ClosePrinter(handle);
}

bool HasDefaultPrinter() {
    char current[MAX_PATH];
    DWORD size = sizeof current;
    return GetDefaultPrinterA(current, &size);
}

}  // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount == 2 && AddDriver(arguments[1]) && AddQueue() &&
        (HasDefaultPrinter() || SetDefaultPrinterA(name)))
        return 0;
    std::fprintf(stderr, "The printer could not be added (error %lu).\n", GetLastError());
    return 1;
}
