#include "docwin/print_progress.h"

#include "controls/button.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "foundation/path.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/message_loop.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

/// The most that wsprintf writes.
constexpr int kLineSize = 1025;
constexpr size_t kFormatSize = 128;

void ShowLine(HWND dialog, int id, int formatId, const char* first, const char* second = "") {
    char format[kFormatSize];
    char line[kLineSize];
    char label[2 * kLineSize];
    AppLoadText(AppMainModule, formatId, format);
    wsprintfA(line, format, first, second);
    WpvEscapeAmpersands(line, label);
    DgiSetText(dialog, id, label);
}

void Describe(HWND dialog, const PrintState& state) {
    char name[kPathSize];
    PathFileName(state.document ? state.document->path : "", name);
    if (name[0] == '\0')
        AppLoadText(AppMainModule, str::Untitled, name);
    ShowLine(dialog, print_progress_dialog::id::Document, str::NowPrinting, name);

    std::string_view device, port;
    PrnSplitName(state.printer ? state.printer : "", device, port);
    PrinterNames names;
    CopyText(names.device, device);
    CopyText(names.port, port);
    ShowLine(dialog, print_progress_dialog::id::Printer, str::PrintingTo, names.device, names.port);
}

}  // namespace

PrintState& WppPrintState() {
    static PrintState state;
    return state;
}

HWND WppOpenProgress(HWND owner, Document& document, const char* printer) {
    PrintState& state = WppPrintState();
    state = {.document = &document, .printer = printer};
    const HWND progress = DlgCreateModeless(AppMainModule, print_progress_dialog::Dialog, owner, WppProgressProc);
    state.progressDialog = progress;
    return progress;
}

BOOL CALLBACK WppAbortProc(HDC, int) {
    const PrintState& state = WppPrintState();
    if (!state.cancelled)
        AppServeQueue(AppTopWindow());
    return !state.cancelled;
}

LRESULT WppProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    PrintState& state = WppPrintState();
    switch (message) {
    case WM_INITDIALOG:
        state.cancelled = false;
        DrtCentre(dialog);
        Describe(dialog, state);
        return 1;
    case WM_COMMAND:
        if (wParam == MAKEWPARAM(IDCANCEL, button_code::Clicked))
            state.cancelled = true;
        break;
    case WM_DESTROY: state.progressDialog = nullptr; break;
    }
    return 0;
}
