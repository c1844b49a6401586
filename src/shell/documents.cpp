#include "shell/documents.h"

#include "database/module.h"
#include "designer/module.h"
#include "designs/chooser.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "docwin/view.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/profile_names.h"
#include "graphics/colour.h"
#include "graphics/printing/papers.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/device_names.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/startup_block.h"
#include "shell/frame.h"
#include "shell/user_info.h"

namespace {

/// Counted up to 0, one for each time that the first-run question is declined.
constexpr int kFirstRunQuestions = -5;
constexpr int kFirstRunAnswered = 1;

bool newDialogDue = false;

/// The window in front, whose place a new document may take.
struct FrontWindow {
    HWND window = FrameWorkingChild();
    LRESULT kind = window ? SendMessage(window, WM_COMMAND, cmd::QueryKind, 0) : 0;
};

/// Where a document is about to open: in a window of its own, or in place of another.
class Destination {
public:
    Destination(const FrontWindow& front, bool newWindow) : replaced_(newWindow ? nullptr : front.window) {
        if (WINDOWPLACEMENT placement{.length = sizeof placement};
            replaced_ && GetWindowPlacement(replaced_, &placement))
            place_ = placement.rcNormalPosition;
    }

    const RECT* Place() const { return &place_; }

    /// Gives the document that would have to go its chance to refuse.
    bool IsFree() const {
        return !replaced_ || (SendMessage(replaced_, WM_QUERYENDSESSION, 0, 0) && FrameChildrenMayClose(replaced_));
    }

    bool Finish(HWND opened) const {
        if (!replaced_)
            FrameDefaultChildRect(theFrame.childRect, false);
        else if (opened)
            SendMessage(theFrame.mdiClient, WM_MDIDESTROY, AsParam(replaced_), 0);
        return opened != nullptr;
    }

private:
    HWND replaced_;
    RECT place_ = theFrame.childRect;
};

HWND OpenChoice(ChooserPage page, const NewDesignChoice& choice, const RECT* place) {
    if (page == ChooserPage::Databases)
        return DbOpenInForm(false, choice.path, true, place);
    return DcmOpenDesignWindow(false, &choice, page == ChooserPage::UserDesigns ? choice.path : nullptr, place, false);
}

HWND OpenStartupDocument(const StartupBlock& block) {
    using enum StartupFileType;
    const char* name = block.file + (block.fileType == NewDatabase && block.file[0]);
    NewDesignChoice choice;
    choice.stock = block.stock;
    choice.plain = block.blank;
    choice.userDesign = block.user;
    if (*name && !AppLocateFile(name, choice.path))
        return nullptr;

    const RECT place = theFrame.childRect;
    switch (block.fileType) {
    case NewDatabase: return OpenChoice(ChooserPage::Databases, choice, &place);
    case NewDesign: return OpenChoice(ChooserPage::Templates, choice, &place);
    case NewFromUserDesign: return OpenChoice(ChooserPage::UserDesigns, choice, &place);
    case Database: return *name ? DbOpenInForm(false, choice.path, false, &place) : nullptr;
    case Design: return *name ? DcmOpenDesignWindow(false, nullptr, choice.path, &place, block.user) : nullptr;
    default: return nullptr;
    }
}

bool OpenNamedFiles(std::span<const char* const> names) {
    bool opened = false;
    for (const char* name : names) {
        if (char path[kPathSize]; AppResolveName(name, path) && AppLocateFile(path, path))
            opened |= AppOpenDocument(path, true, false);
    }
    return opened;
}

}  // namespace

bool AppResolveName(const char* name, std::span<char> path) {
    if (!PathFull(path, name))
        return false;
    PathResolveShortcut(path.data(), path);
    return true;
}

bool AppLocateFile(const char* name, std::span<char> path) {
    char found[kPathSize];
    if (PathRoot(name, found))
        CopyText(found, name);
    else if (const DWORD length = SearchPathA(nullptr, name, nullptr, sizeof found, found, nullptr);
             length == 0 || length >= sizeof found)
        return false;
    const DWORD attributes = GetFileAttributesA(found);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && CopyText(path, found);
}

// The file is opened once: a second opening that failed, as for want of memory, would take a database for a design.
std::optional<DocType> AppFileType(const char* path) {
    const ScopedFile file(FileOpen(path, FileMode::Read));
    if (!file) {
        // A device's name in the list of recent files or on the command line is no file to be read.
        WpvError(GetFocus(), PathNamesDevice(path) ? str::ReadError : str::CannotOpenFile);
        return std::nullopt;
    }
    return RecProbeType(*file);
}

bool AppOpenDocument(const char* name, bool newWindow, bool userDesign) {
    const FrontWindow front;
    newWindow = newWindow || !front.window;
    char path[kPathSize] = "";
    if (name) {
        CopyText(path, name);
        userDesign = userDesign || EqualNoCase(PathSplit(path).extension, ".LBU");
    } else {
        auto listed = front.kind == kDatabaseWindowKind ? DesignFileType::Database : DesignFileType::Design;
        if (!DfdOpenDialog(path, newWindow, listed))
            return false;
        userDesign = userDesign || listed != DesignFileType::Design;
    }

    const auto type = AppFileType(path);
    if (!type || WpvActivateDocWindow(path, nullptr))
        return false;
    const Destination destination(front, newWindow);
    if (!destination.IsFree())
        return false;

    const bool design = type == DocType::Design;
    const HWND opened = design ? DcmOpenDesignWindow(false, nullptr, path, destination.Place(), userDesign)
                               : DbOpenInForm(false, path, false, destination.Place());
    AppAddRecent(path, design && userDesign);
    return destination.Finish(opened);
}

void AppOpenDroppedFile(const char* name) {
    char path[kPathSize];
    AppOpenDocument(AppResolveName(name, path) ? path : name, true, false);
}

bool AppNewDocument(HWND owner) {
    const FrontWindow front;
    NewDesignChoice choice;
    bool newWindow = !front.window;
    const ChooserPage page = TplNewDialog(owner, choice, newWindow);
    if (page == ChooserPage::None)
        return false;

    if (!newWindow && front.kind == kDesignWindowKind && page == ChooserPage::Templates)
        return SendMessage(front.window, WM_COMMAND, cmd::ReplaceDocument, AsParam(&choice)) != 0;
    const Destination destination(front, newWindow);
    return destination.IsFree() && destination.Finish(OpenChoice(page, choice, destination.Place()));
}

bool AppStartModules() {
    return WpvInitModule(AppMainModule, false) && BrdRegisterClasses(AppMainModule, false) &&
           DbStartup(AppMainModule, false);
}

bool AppStartDocuments(std::span<const char* const> names) {
    DprPrintRuns = 0;
    BrdPopupMenu = AppLoadMenu(AppMainModule, menu::BoardPopup);
    WpvModule().contextMenu = AppLoadMenu(AppMainModule, menu::EditorContext);
    WpvModule().accel = AccelLoad(AppMainModule, accel::Editor);
    WpvSetPageColors(kBlack, kWhite);
    if (!WpvModule().accel || !AppStartModules())
        return false;

    const StartupBlock block = AppStartup;
    const bool wantsLastDocument = !block.type.Without(StartupChoice::NewDialog).Empty();
    const bool opened = OpenNamedFiles(names) || (wantsLastDocument && OpenStartupDocument(block));
    newDialogDue = !opened && block.type.Has(StartupChoice::NewDialog);

    // Some drivers are slow to answer for the first time, which is better waited for behind the splash window.
    if (char printer[kPrinterTextSize]; PrnGetCurrent(printer))
        PrnPaperCount(printer);
    return true;
}

void AppFirstRunChecks() {
    const int counter = PnmGetInt(ProfileName::QVLayoutrix, ProfileName::UserDefined, kFirstRunQuestions);
    if (counter < 0) {
        const bool accepted = UserFirstRunPrompt(theFrame.window);
        if (accepted)
            PrefRunDialog(nullptr, nullptr, true);
        PnmSetInt(ProfileName::QVLayoutrix, ProfileName::UserDefined, accepted ? kFirstRunAnswered : counter + 1);
    }
    if (std::exchange(newDialogDue, false))
        SendMessage(theFrame.window, WM_COMMAND, cmd::New, 0);
}

void AppDestroyDocClasses() {
    DestroyWindow(theFrame.window);
    BrdShutdown();
    DbShutdown();
    WpvShutdown();
    if (const HMENU loaded = std::exchange(BrdPopupMenu, nullptr))
        AppDestroyMenu(loaded);
}
