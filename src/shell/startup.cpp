#include "shell/startup.h"

#include <algorithm>
#include <cstdlib>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/item_list.h"
#include "controls/list_box.h"
#include "controls/scroll_bar.h"
#include "controls/spin.h"
#include "controls/static.h"
#include "dialogs/ctl3d.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/menus/owner_draw_menu.h"
#include "dialogs/strips/control_strip.h"
#include "dialogs/strips/popup_help.h"
#include "foundation/busy.h"
#include "foundation/intl.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/resource_file.h"
#include "foundation/temp_names.h"
#include "graphics/blit.h"
#include "graphics/brush.h"
#include "graphics/fonts/font.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/pictures/picture.h"
#include "graphics/printing/printer.h"
#include "objects/pictures/merge_picture.h"
#include "ole/container.h"
#include "platform/base/text.h"
#include "res/foundation.h"
#include "res/shell.h"
#include "runtime/help.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/strip_images.h"
#include "runtime/system_flags.h"
#include "shell/about.h"
#include "shell/command_line.h"
#include "shell/documents.h"
#include "shell/frame.h"
#include "shell/mail.h"
#include "shell/preferences.h"
#include "shell/print_switches.h"
#include "shell/recent_files.h"
#include "shell/single_instance.h"
#include "shell/tips.h"

namespace {

constexpr uint64_t kLeastPictureCache = 512 * 1024;
constexpr uint64_t kMostPictureCache = 3 * 1024 * 1024;

constexpr char kFrameMaximisedKey[] = "WinMax";
constexpr char kDocumentsMaximisedKey[] = "MdiMax";
constexpr char kPopupHelpKey[] = "PopupHelp";
constexpr char kHelpSection[] = "HELP";
constexpr char kHelpFileKey[] = "FILENAME";

constexpr struct {
    int key;
    FrameStripSlot FrameState::*slot;
} kStripSettings[] = {
    {str::SpeedToolsOnKey, &FrameState::speedTools},
    {str::ProfileCtrlStrip, &FrameState::controlStrip},
    {str::ProfileStatusStrip, &FrameState::statusStrip},
};

bool IsOn(TextOrId key) {
    return PrfGetInt(kAppSection, key, 1) != 0;
}

uint32_t PictureCacheBudget() {
    MEMORYSTATUSEX memory{.dwLength = sizeof memory};
    GlobalMemoryStatusEx(&memory);
    return static_cast<uint32_t>(std::clamp<uint64_t>(memory.ullTotalPhys / 8, kLeastPictureCache, kMostPictureCache));
}

void FrameReadStripFlags() {
    for (const auto& [key, slot] : kStripSettings)
        (theFrame.*slot).wanted = IsOn(key);
}

void SaveFrameState() {
    for (const auto& [key, slot] : kStripSettings)
        PrfSetInt(kAppSection, key, (theFrame.*slot).wanted);
    // A run that only printed has never read these.
    if (!theFrame.wasShown)
        return;
    const HWND child = FrameActiveChild();
    PrfSetInt(kAppSection, kDocumentsMaximisedKey, !child || IsZoomed(child));
    PrfSetInt(kAppSection, kFrameMaximisedKey, IsZoomed(theFrame.window) != 0);
    PrfSetInt(kAppSection, kPopupHelpKey, PopHelpIsOn());
}

void SetUpHelp() {
    char standard[kPathSize], name[kPathSize];
    FormatText(standard, "%s.hlp", AppBaseName);
    PrfGetString(kHelpSection, kHelpFileKey, standard, name);
    HelpInstallF1Hook(theFrame.window);
    HelpSetFile(FrameProgramPath(), name);
    HelpSetContext(kNoHelpTopic);
}

/// Brings the frame up with its strips and first documents, which stay hidden behind the splash until all is ready.
void ShowFrame(std::span<const char* const> files, int showCommand) {
    const bool minimised =
        showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINNOACTIVE;
    if (!minimised && IsOn(kFrameMaximisedKey))
        showCommand = SW_SHOWMAXIMIZED;
    PopHelpEnable(IsOn(kPopupHelpKey));
    theFrame.wasShown = true;
    // Hidden first, so that showing and sizing the frame neither paints nor lays out the document area twice.
    ShowWindow(theFrame.mdiClient, SW_HIDE);
    ShowWindow(theFrame.window, showCommand);
    FrameSizeActiveChild(theFrame.childRect, showCommand);
    {
        const BusyScope busy(theFrame.window);
        if (!minimised && showCommand != SW_HIDE)
            AboutShowSplash();
        FrameCreateStrips();
        Ctl3dRegisterApp(AppMainModule);
        AppStartDocuments(files);
        FrameRelayout();
        FrameSizeActiveChild(theFrame.childRect, IsOn(kDocumentsMaximisedKey) ? SW_SHOWMAXIMIZED : SW_SHOW);
        AboutCloseSplash();
    }
    FrameShowDocumentArea();
    UpdateWindow(theFrame.window);
    SendMessage(theFrame.window, WM_SETFOCUS, 0, 0);
}

void FrameMainLoop() {
    AppFirstRunChecks();
    TipShowAtStartup(theFrame.window);
    AppRunMessageLoop(theFrame.window, PumpMode::Wait, theFrame.currentAccel);
}

void AppFreeGraphics() {
    BrushFreeStock();
    PenFreeStock();
    FontFreeStock();
    FontFreeAll();
    AppFreeCommonImages();
    AppFreeResourceLibrary();
    PalDestroy();
    MnuFreeItems(nullptr);
    ImgLibExit();
    PrnCacheFlush();
    AppFreeClassIcons();
}

/// A save that was killed left its temporary file beside a document that the user comes back to: one used last, or one
/// named at this start.
void SweepLeftovers(const std::vector<const char*>& arguments) {
    AppSweepRecentFolders();
    for (const char* argument : arguments) {
        char folder[kPathSize];
        if (*argument == '-')
            continue;
        PathFolder(argument, folder);
        PathSweepLeftoversAtStart(*folder ? folder : ".");
    }
}

/// In the system's box, with the program's own texts: its box is made from files that may be missing or damaged, and
/// the shared library is not loaded before OLE has started. Gives false.
bool SayCannotStart(int why = str::StartFailed) {
    AppSystemMessage(AppMainModule, why, str::ApplicationName);
    return false;
}

}  // namespace

bool AppStartOle(HINSTANCE instance) {
    return CntStartup(instance, kApplicationClassId, str::ApplicationName) || SayCannotStart(str::OleUnavailable);
}

bool AppInit() {
    AppVersionFlags();
    PicCacheSetBudget(PictureCacheBudget());
    AppReadProgramPath();
    if (!RsxOpen(AppProgramFolder, AppBaseName))
        return SayCannotStart();
    PrfSetFiles(AppProgramFolder, AppBaseName);
    // Without the shared library no control can be made, nor any of its texts shown.
    if (!AppLoadResourceLibrary(AppProgramFolder))
        return SayCannotStart();
    Ctl3dLoad();
    PalCreate();
    // A list or tree can do without these pictures.
    AppLoadStripImages();
    FontInitSystem();
    ImgLibInit();
    return true;
}

bool AppRegisterWindowClasses(HINSTANCE instance) {
    // A class fails for an image that the shared files lack, such as the list box's check mark, and hardly otherwise.
    return (DlgRegisterClass(instance) && SpnRegisterClass(instance) && LbxRegisterClass(instance) &&
            EdtRegisterClass(instance) && CboRegisterClasses(instance) && BtnRegisterClass(instance) &&
            StcRegisterClass(instance) && ScbRegisterClass(instance) && StripRegisterClass(instance) &&
            DlgRegisterPaneClass(instance) && ItlRegisterClass(instance)) ||
           SayCannotStart();
}

void FrameRun(HINSTANCE instance, char* commandLine, int showCommand) {
    StripLoadContextMenu();
    const std::vector<const char*> arguments = AppSplitCommandLine(commandLine);
    MailStartup();
    FrameReadPaths();
    IntlLoad();
    FrameReadStripFlags();
    PrefLoad();
    SweepLeftovers(arguments);
    if (!FrameRegisterClass(instance) || !FrameCreate())
        AppExit(1);
    SetUpHelp();

    if (!AppPrintSwitches(PrintRun::AtStart, arguments)) {
        ShowFrame(arguments, showCommand);
        AppStartupSemaphore(true);
        FrameMainLoop();
    }
    FrameShutdown();
    AppExit(0);
}

void FrameShutdown() {
    AppStartupSemaphore(false);
    AppSaveSettings();
    StripFreeContextMenu();
    HelpRemoveF1Hook();
    HelpCommand(theFrame.window, HELP_QUIT);
    Ctl3dUnregisterApp(AppMainModule);
    SaveFrameState();
    TipSaveSettings();

    FrameSetMenu(nullptr, nullptr, 0);
    FrameDestroyStrips();
    PopHelpFreeBrush();
    AppDestroyDocClasses();
    PrfCloseAll();
    MailShutdown();
}

void AppExit(int exitCode) {
    AppStartupSemaphore(false);
    GfxFreeBlitContext();
    AppFreeStripBitmaps();

    ItlCleanup();
    BtnCleanup();
    ScbCleanup();
    DlgSaveSettings();
    RsxFreeCache();
    CboCleanup();
    PicCacheFlush();
    PctDeleteTempFile();
    LbxCleanup();

    AppFreeGraphics();
    CntShutdown();
    std::exit(exitCode);
}
