/*
 * Runs a print job from opening the printer to ending or aborting the document. `PrnBeginJob` fits
 * the settings to the driver, makes the device context and starts the document; pages then go
 * between `PrnStartPage` and `PrnEndPage`, and `PrnEndJob` or `PrnDiscardJob` takes the context
 * back. The context's `PrintJob` keeps a copy of the driver's settings, in which changes are
 * marked and wait until the next page starts. Depending on the system, such a change resets the
 * device or continues the job in a new document.
 */
#include "graphics/printing/print_job.h"

#include <algorithm>
#include <new>

#include "foundation/told_failures.h"
#include "graphics/context_list.h"
#include "graphics/memory_context.h"
#include "graphics/printing/job_block.h"
#include "graphics/printing/paper_fitting.h"
#include "graphics/printing/spooler.h"
#include "graphics/upcalls.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"
#include "runtime/system_flags.h"

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kSpooledNameSize = 128;
constexpr int kMessageSize = 256;

/// While this key exists, copies are asked for by escape, for drivers that ignore them in their settings.
constexpr char kCopiesByEscapeKey[] = "Software\\Corvalin\\UseEscapePrint";

// Windows hands the abort procedure only a device context and an error code, so the callback is
// kept here. There is one for the whole program, and each job that gets as far as a context
// replaces it.
PrintContinueCallback continueCallback = nullptr;

bool CallerGoesOn() {
    return !continueCallback || continueCallback();
}

// TRUE lets printing go on, FALSE cancels it. Any error other than a full disk cancels at once.
BOOL CALLBACK PrnAbortProc(HDC, int error) {
    if (error != SP_OUTOFDISK)
        return error == 0 && CallerGoesOn();
    // The spooler frees disk space as it prints, and it prints while messages are served.
    while (CallerGoesOn()) {
        MSG message;
        // With no messages left, control goes back so that the spooler can try again.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            return TRUE;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return FALSE;
}

void MarkCopies(DEVMODEA& devmode, int copies) {
    // The field is a short, so 0 becomes 1 and 40000 becomes 32767.
    devmode.dmCopies = static_cast<short>(std::clamp(copies, 1, int{INT16_MAX}));
    devmode.dmFields |= DM_COPIES;
}

/// The number of copies that the driver agrees to, or 0.
int SendCopyCount(HDC dc, int copies) {
    int granted = 0;
    return Escape(dc, SETCOPYCOUNT, sizeof copies, reinterpret_cast<const char*>(&copies), &granted) == 1 ? granted : 0;
}

bool CopiesGoByEscape() {
    // Only the key's existence counts; no value is read from it.
    HKEY key = nullptr;
    const bool found = RegOpenKeyA(HKEY_CLASSES_ROOT, kCopiesByEscapeKey, &key) == ERROR_SUCCESS;
    if (found)
        RegCloseKey(key);
    return found;
}

bool PrnApplyJobSettings(PrinterRecord& printer, PrintJobSettings& settings) {
    const int reported = DeviceCapabilitiesA(printer.names.device, printer.names.port, DC_FIELDS, nullptr, nullptr);
    // The capability call answers -1 when it fails, and then the fields noted with the settings
    // decide.
    const DWORD supported = reported == -1 ? printer.settings.supportedFields : static_cast<DWORD>(reported);
    DEVMODEA& devmode = printer.settings.Devmode();
    // Hands the copies over to the driver: a job of 3 leaves 3 in the driver's settings and 1 in
    // `settings.copies`, so the caller does not multiply them again.
    if (!settings.callerMakesCopies && (supported & DM_COPIES))
        MarkCopies(devmode, std::exchange(settings.copies, 1));
    // Bin 0 leaves the driver's own choice alone; bin 1 is the first in its list, at index 0.
    if (settings.bin > 0 && (supported & DM_DEFAULTSOURCE)) {
        devmode.dmDefaultSource = static_cast<short>(PrnGetBinId(printer, settings.bin - 1));
        devmode.dmFields |= DM_DEFAULTSOURCE;
    }
    PrnFitPaper(printer.paperList, supported & DM_ORIENTATION, settings, devmode);
    // Comes last, so that the driver gets copies, bin and paper together.
    return PrnMergeSettings(printer.handle, printer.names, printer.settings);
}

HDC CreatePrinterDc(const PrinterNames& names, PrinterSettings& settings) {
    return CreateDCA(names.driver, names.device, names.port, &settings.Devmode());
}

bool PrnKeepJobDevmode(DrawContext& context, const PrinterRecord& printer) {
    // The job needs its own copy, because the printer record is released when `PrnCreateContext`
    // returns.
    context.job = new (std::nothrow)
        PrintJob{.names = printer.names, .settings = printer.settings, .printToFile = printer.printToFile};
    // Moves the marks aside, so that from now on a set bit in the job's settings means a change
    // still to be made.
    if (context.job)
        context.job->fittedFields = std::exchange(context.job->settings.Devmode().dmFields, 0);
    return context.job != nullptr;
}

/// Printing to a file and the port "FILE:" each imply the other.
void ResolveFilePort(PrinterRecord& printer, PrintJobSettings& settings) {
    char filePort[kPrinterNameSize];
    if (AppLoadText(nullptr, shared_str::FilePort, filePort) == 0)
        return;
    // If the text for the port could not be loaded, neither side is changed. Otherwise the
    // caller's settings learn the outcome as well.
    printer.printToFile = settings.printToFile = settings.printToFile || EqualNoCase(printer.names.port, filePort);
    if (printer.printToFile)
        CopyText(printer.names.port, filePort);
}

DrawContext* PrnCreateContext(const char* printerText, PrintJobSettings& settings) {
    const ScopedPrinter printer(PrnOpen(nullptr, printerText));
    if (!printer)
        return nullptr;
    ResolveFilePort(*printer, settings);
    if (!PrnApplyJobSettings(*printer, settings))
        return nullptr;
    ScopedDc dc(CreatePrinterDc(printer->names, printer->settings));
    ScopedMemContext context(dc ? GfxContextAttach(nullptr, dc.Get(), ContextKind::Printer) : nullptr);
    if (!context)
        return nullptr;
    // The new context owns the device context from here on; without the release it would be
    // deleted twice.
    dc.Release();
    if (!PrnKeepJobDevmode(*context, *printer))
        return nullptr;
    // Turned sideways, a short page lies at the far end of a longer paper.
    if (!settings.portrait)
        context->pageShift = UtilMulDiv(settings.extraLength, kTenthMmPerMm * kTwipsPerInch, kTenthMmPerInch);
    GfxDeselectAll(*context);
    return context.Release();
}

bool StartDocument(HDC dc, const char* name) {
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    // The abort procedure has to be set before the document starts.
    return SetAbortProc(dc, PrnAbortProc) > 0 && StartDocA(dc, &info) > 0;
}

bool PrnStartDoc(DrawContext& context, const PrintJobSettings& settings) {
    GfxSetLogicalResolution(context, settings.resolutionX, settings.resolutionY);
    GfxSetDeviceResolution(context, GfxGetDeviceCaps(context, LOGPIXELSX), GfxGetDeviceCaps(context, LOGPIXELSY));
    char name[kSpooledNameSize];
    CopyText(name, TextIn(settings.documentName));
    // The plain name is kept for `RestartAsNextPart`, which adds the part's number to it.
    CopyText(context.job->documentName, name);
    if (!StartDocument(context.dc, name))
        return false;
    GfxSetBackColour(context, kTransparent);
    GfxSetTextAlign(context, TA_BASELINE);
    return true;
}

POINT PrnGetPrintingOffset(HDC dc) {
    // Asks the driver first and falls back to the device's capabilities when the escape is missing
    // or fails.
    POINT offset{};
    if (!PrnSupportsEscape(dc, GETPRINTINGOFFSET) || Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset) <= 0)
        return {GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
    return offset;
}

/// Windows 95 cannot change the settings of an open document, so the job goes on in a new one.
bool RestartAsNextPart(DrawContext& context) {
    PrintJob& job = *context.job;
    if (EndDoc(context.dc) <= 0)
        return false;
    job.documentOpen = false;
    // Has to happen while the old device context still exists.
    GfxRetireContext(context);
    DeleteDC(context.dc);
    context.dc = CreatePrinterDc(job.names, job.settings);

    char format[kJobNameSize], part[kJobNameSize], name[kSpooledNameSize];
    AppLoadText(nullptr, shared_str::JobPart, format);
    // The document already under way counts as part 1, so the first restart makes `restarts` 1 and
    // names the new one part 2.
    FormatText(part, format, ++job.restarts + 1);
    FormatText(name, "%s %s", job.documentName, part);
    return context.dc && StartDocument(context.dc, name);
}

bool PrnApplyPendingDevmode(DrawContext& context) {
    PrintJob& job = *context.job;
    if (!job.changePending)
        return true;
    GfxDeselectAll(context);
    DEVMODEA& devmode = job.settings.Devmode();
    // Read now, before the merge with the driver can alter the settings.
    const int copies = devmode.dmCopies;
    // True when copies are marked but not among the supported fields, the state in which
    // `PrnSetCopyCount` leaves them after the escape was granted. The mark is dropped on the next
    // line, so the number must travel by escape.
    const bool copiesByEscape = devmode.dmFields & ~job.settings.supportedFields & DM_COPIES;
    devmode.dmFields &= job.settings.supportedFields;
    if (devmode.dmFields != 0) {
        const SpoolerHandle printer = PrnOpenHandle(job.names.device);
        if (!printer)
            return false;
        // What is not marked the driver would take from its defaults, and the paper has to stay the job's.
        devmode.dmFields |= job.fittedFields;
        PrnMergeSettings(printer.Get(), job.names, job.settings);
        // Before the first page the document is not counted as open, and a reset will do on either
        // system.
        if (AppSystemFlags.Has(SystemFlag::WindowsNt) || !job.documentOpen)
            ResetDCA(context.dc, &devmode);
        else if (!RestartAsNextPart(context))
            return false;
    }
    // Sent last, because a restart puts a new device context in place of the old one.
    if (copiesByEscape)
        SendCopyCount(context.dc, copies);
    return true;
}

/// Some systems reset the device at every page, so it is brought into a known state.
void ResetDeviceForPage(DrawContext& context) {
    // The shift is kept in twips: 1020 of them at 600 pixels per inch are 425 pixels. A window
    // origin of -425 moves everything that far to the right.
    if (context.pageShift != 0)
        SetWindowOrgEx(context.dc, -UtilMulDiv(context.pageShift, GfxGetDeviceCaps(context, LOGPIXELSX), kTwipsPerInch),
                       0, nullptr);
    GfxDeselectAll(context);
    // The context remembers the device's colours, so the device and the remembered value are set
    // together.
    SetBkColor(context.dc, context.deviceBackColour = kWhite);
    SetBkMode(context.dc, OPAQUE);
    SetTextColor(context.dc, context.deviceTextColour = kBlack);
    GfxSetTextAlign(context, TA_BASELINE);
}

void ReportUnusablePrinter() {
    char text[kMessageSize], caption[kMessageSize];
    AppLoadText(nullptr, shared_str::CannotOpenPrinter, text);
    AppLoadText(nullptr, shared_str::ErrorCaption, caption);
    const FailureMessage message;
    MsgBox(nullptr, text, caption, MB_OK | MB_ICONSTOP, 0);
}

}  // namespace

// On success the caller owns the context and has to pass it to `PrnEndJob` or `PrnDiscardJob`.
// `settings` comes back changed, with the orientation, copies and paper excess that were settled
// on. The message appears only when no context can be made, not when the document fails to start.
DrawContext* PrnBeginJob(const char* printer, PrintJobSettings& settings, PrintContinueCallback goOn) {
    if (!printer || !*printer)
        return nullptr;
    ScopedMemContext context(PrnCreateContext(printer, settings));
    if (!context) {
        ReportUnusablePrinter();
        return nullptr;
    }
    continueCallback = goOn;
    if (settings.documentName[0] == '\0')
        AppLoadText(nullptr, shared_str::UntitledJob, settings.documentName);
    if (!PrnStartDoc(*context, settings))
        return nullptr;
    context->job->printingOffset = PrnGetPrintingOffset(context->dc);
    return context.Release();
}

bool PrnStartPage(DrawContext& context) {
    PrintJob& job = *context.job;
    // Makes coordinates count from the corner of the paper: with an offset of 100 by 80 pixels,
    // the origin lies at -100, -80.
    GfxSetDeviceOrigin(context, -job.printingOffset.x, -job.printingOffset.y);
    GfxSetLogicalOrigin(context, 0, 0);
    // On failure the marks stay set, so the change is still waiting.
    if (!PrnApplyPendingDevmode(context))
        return false;
    const bool started = StartPage(context.dc) > 0;
    job.changePending = false;
    job.documentOpen = true;
    job.settings.Devmode().dmFields = 0;
    // Follows `StartPage`, which may itself have reset the device.
    ResetDeviceForPage(context);
    return started;
}

bool PrnEndPage(DrawContext& context) {
    return EndPage(context.dc) > 0;
}

bool PrnEndJob(DrawContext* context) {
    // Takes over the context, which is therefore deleted even if ending the document fails. A null
    // context gives false.
    const ScopedMemContext owner(context);
    return context && EndDoc(context->dc) > 0;
}

void PrnDiscardJob(DrawContext* context) {
    // Some spoolers would print what they have got so far when the device context just goes away.
    if (context)
        AbortDoc(context->dc);
    GfxDeleteMemContext(context);
}

// Returns the number of copies agreed to, or 0 when the caller has to repeat the pages itself. The
// change takes effect at the next `PrnStartPage`.
int PrnSetCopyCount(DrawContext& context, int copies) {
    PrintJob* job = context.job;
    if (!job || job->printToFile)
        return 0;
    const bool byEscape = CopiesGoByEscape() && PrnSupportsEscape(context.dc, SETCOPYCOUNT);
    const int granted = byEscape ? SendCopyCount(context.dc, copies) : 0;
    // Taking the bit out of the supported fields is what tells `PrnApplyPendingDevmode` to send
    // the count by escape again and keep it out of the driver's settings.
    if (granted)
        job->settings.supportedFields &= ~DM_COPIES;
    else if (!(job->settings.supportedFields & DM_COPIES))
        return 0;
    MarkCopies(job->settings.Devmode(), copies);
    job->changePending = true;
    return granted ? granted : copies;
}
