/*
 * Collects print switches in a queue and prints them in order, then puts the user's own printer
 * choice back. AppPrintSwitches fills the queue and has PrintQueue empty it, unless a run is
 * already doing so. AppHandOverArg feeds in one argument at a time from a later start. The queue
 * and the printing flag are shared by both ways in, because a hand-over can arrive while Print is
 * still at work.
 */
#include "shell/print_switches.h"

#include "database/module.h"
#include "designer/module.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/scoped.h"
#include "platform/base/text.h"
#include "shell/command_line.h"
#include "shell/documents.h"
#include "shell/single_instance.h"

namespace {

// Printing pumps messages, so a switch may be handed over in the middle of a run. It then joins that run's queue.
std::vector<PrintSwitch> queue;
// Set for the length of PrintQueue. A nested AppPrintSwitches sees it and leaves its request to
// the outer loop.
bool printing = false;

void UsePrinter(const char* printer) {
    PrnSaveChoice(printer);
    PrnSelect(printer);
}

void Print(const PrintSwitch& request) {
    char printer[kPrinterTextSize];
    CopyText(printer, request.printer);
    if (*printer)
        PrnNormaliseDefault(printer);
    UsePrinter(printer);

    char path[kPathSize];
    // The path buffer is filled by AppResolveName, so a name that cannot be resolved is typed as
    // an empty string instead.
    const auto type = AppFileType(AppResolveName(request.file.c_str(), path) ? path : "");
    if (type == DocType::Design)
        BrdPrintDesignFile(path);
    else if (type == DocType::Database)
        DbPrintFile(path);
}

void PrintQueue() {
    const ScopedValue running(printing, true);
    char usersChoice[kPrinterTextSize];
    const bool hadChoice = PrnGetSavedChoice(usersChoice) == SavedChoice::Usable;
    // The size is read again on each pass and the request is copied, because a hand-over during
    // Print can lengthen the vector and move its elements.
    for (size_t i = 0; i < queue.size(); ++i)
        Print(PrintSwitch(queue[i]));
    queue.clear();
    UsePrinter(hadChoice ? usersChoice : nullptr);
}

bool AppQueueSwitch(const char* argument) {
    const auto request = AppParsePrintSwitch(argument);
    if (request)
        queue.push_back(*request);
    return request.has_value();
}

}  // namespace

bool AppPrintSwitches(PrintRun run, std::span<const char* const> arguments) {
    bool seen = false;
    // The non-short-circuiting |= matters: every argument is parsed and queued, also after the
    // first switch is found.
    for (const char* argument : arguments)
        seen |= AppQueueSwitch(argument);
    if (!seen || printing)
        return seen;

    // Modules that fail to start still give true, so that FrameRun ends the program instead of
    // showing a frame. The semaphore is opened before printing, which lets later starts add to
    // this run.
    if (run == PrintRun::AtStart) {
        if (!AppStartModules())
            return true;
        AppStartupSemaphore(true);
    }
    PrintQueue();
    return true;
}

void AppHandOverArg(const char* argument) {
    if (const auto request = AppParsePrintSwitch(argument); request && request->letter != 'm')
        AppPrintSwitches(PrintRun::HandedOver, {&argument, 1});
    else if (*argument)
        AppOpenDocument(argument, true, false);
}
