// In the checked build a crash ends the program at once, with a backtrace on the error stream. The scripts turn its
// addresses into names and lines.
#ifdef PLUMTAG_CHECKED

#include <csignal>
#include <cstdio>
#include <span>

#include "platform/base/win32.h"

namespace {

constexpr int kCrashExitCode = 99;
constexpr int kMostFrames = 48;
constexpr ULONG kReportStackSize = 64 * 1024;

HMODULE ModuleOf(const void* address) {
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof region);
    return static_cast<HMODULE>(region.AllocationBase);
}

void PrintFrame(const char* address) {
    const HMODULE program = GetModuleHandleA(nullptr);
    if (ModuleOf(address) == program)
        std::fprintf(stderr, "  frame +0x%tx\n", address - reinterpret_cast<const char*>(program));
}

[[noreturn]] void Report(DWORD code, const void* address) {
    std::fflush(stdout);
    std::fprintf(stderr, "CRASH: exception 0x%08lx\n", code);
    PrintFrame(static_cast<const char*>(address));
    void* frames[kMostFrames];
    for (void* returnAddress : std::span(frames, CaptureStackBackTrace(2, kMostFrames, frames, nullptr))) {
        if (returnAddress)
            PrintFrame(static_cast<const char*>(returnAddress) - 1);
    }
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    __builtin_unreachable();
}

// The system swallows exceptions that leave a window procedure, so ours are caught before it sees them. Faults inside
// other libraries are left alone: some probe memory on purpose.
LONG WINAPI OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const HMODULE module = ModuleOf(record.ExceptionAddress);
    const bool ours = !module || module == GetModuleHandleA(nullptr) || module == GetModuleHandleA("msvcrt.dll");
    if (ours && (record.ExceptionCode & ERROR_SEVERITY_ERROR) == ERROR_SEVERITY_ERROR)
        Report(record.ExceptionCode, record.ExceptionAddress);
    return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
    Report(exception->ExceptionRecord->ExceptionCode, exception->ExceptionRecord->ExceptionAddress);
}

void OnAbort(int) {
    Report(EXCEPTION_BREAKPOINT, nullptr);
}

[[gnu::constructor]] void InstallCrashReport() {
    ULONG stackSize = kReportStackSize;
    SetThreadStackGuarantee(&stackSize);
    AddVectoredExceptionHandler(TRUE, OnException);
    SetUnhandledExceptionFilter(OnUnhandledException);
    std::signal(SIGABRT, OnAbort);
}

}  // namespace

#endif
