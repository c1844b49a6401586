// Gives a Wine prefix the printer "PDF", and makes it the default when there is no other, and a second printer
// "Proofs" of the same kind on a port of its own, so that a choice of printer can differ from the default.
// Usage: add_printer <path of the printer description>
#include "platform/base/win32.h"

#include <winspool.h>

#include <cstdio>

namespace {

char name[] = "PDF";
char port[] = "LPT1:";
char secondName[] = "Proofs";
char secondPort[] = "LPT2:";
char driverFile[] = "wineps.drv";
char dataType[] = "RAW";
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

bool AddQueue(char* queue, char* queuePort) {
    PRINTER_INFO_2A printer{.pPrinterName = queue,
                            .pShareName = nothing,
                            .pPortName = queuePort,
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
    if (argumentCount == 2 && AddDriver(arguments[1]) && AddQueue(name, port) && AddQueue(secondName, secondPort) &&
        (HasDefaultPrinter() || SetDefaultPrinterA(name)))
        return 0;
    std::fprintf(stderr, "The printer could not be added (error %lu).\n", GetLastError());
    return 1;
}
