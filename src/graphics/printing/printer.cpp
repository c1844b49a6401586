#include "graphics/printing/printer.h"

#include <algorithm>
#include <list>
#include <new>
#include <string>

#include "graphics/printing/spooler.h"
#include "platform/base/text.h"
#include "runtime/help.h"

namespace {

struct CacheEntry {
    std::string printer;
    PrinterSettings settings;
};

/// A list, because holders keep pointers to the entries while others are added.
std::list<CacheEntry> cache;
int cacheHolders = 0;
bool flushPending = false;

CacheEntry& EntryFor(const char* printer) {
    const auto found =
        std::ranges::find_if(cache, [&](const CacheEntry& entry) { return EqualNoCase(entry.printer, printer); });
    return found != cache.end() ? *found : cache.emplace_back(CacheEntry{printer});
}

}  // namespace

bool PrnCacheGet(const char* printer, PrinterInfo& info) {
    info = {};
    if (!PrnResolveNames(printer, info.names))
        return false;
    const SpoolerHandle handle = PrnOpenHandle(info.names.device);
    if (!handle)
        return false;

    // Settings of another size are those of a driver that has been replaced since.
    PrinterSettings& cached = EntryFor(printer).settings;
    if (cached.bytes.empty() || cached.driverSize != PrnSettingsSize(handle.Get(), info.names)) {
        PrinterSettings fresh;
        if (!PrnReadSettings(handle.Get(), info.names, fresh)) {
            PrnCacheFlush();
            return false;
        }
        cached = std::move(fresh);
    }
    info.settings = &cached;
    ++cacheHolders;
    return true;
}

void PrnCacheUnlock() {
    if (cacheHolders > 0 && --cacheHolders == 0 && flushPending)
        PrnCacheFlush();
}

void PrnCacheFlush() {
    flushPending = cacheHolders > 0;
    if (!flushPending)
        cache.clear();
}

PrinterRecord* PrnOpen(HWND, const char* printer) {
    ScopedPrinter record(new (std::nothrow) PrinterRecord);
    if (!record || !PrnResolveNames(printer, record->names))
        return nullptr;
    record->handle = PrnOpenHandle(record->names.device).Release();
    if (!record->handle)
        return nullptr;
    record->paperList = PrnGetPapers(printer);
    if (PrinterInfo info; PrnCacheGet(printer, info)) {
        record->settings = *info.settings;
        PrnCacheUnlock();
    } else if (!PrnReadSettings(record->handle, record->names, record->settings)) {
        return nullptr;
    }
    return record.Release();
}

void PrnClose(PrinterRecord* record) {
    if (record && record->handle)
        ClosePrinter(record->handle);
    delete record;
}

void PrnPropertiesDialog(HWND owner, const char* printer) {
    PrinterInfo info;
    if (!PrnCacheGet(printer, info))
        return;
    if (const SpoolerHandle handle = PrnOpenHandle(info.names.device)) {
        DEVMODEA* devmode = &info.settings->Devmode();
        EnableWindow(owner, FALSE);
        HelpSuspendF1();
        DocumentPropertiesA(owner, handle.Get(), info.names.device, devmode, devmode,
                            DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
        EnableWindow(owner, TRUE);
        HelpResumeF1();
        SetFocus(owner);
    }
    PrnCacheUnlock();
}
