#include "runtime/help.h"

#include "foundation/path.h"
#include "platform/help/help_viewer.h"
#include "runtime/messages.h"

namespace {

struct {
    char file[kPathSize] = "";
    int context = kNoHelpTopic;
    int menuContext = 0;
    const DWORD* dialogTable = nullptr;
} help;

struct {
    HHOOK hook = nullptr;
    HWND frame = nullptr;
    int suspensions = 0;
} f1;

LRESULT CALLBACK HelpF1HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0)
        return CallNextHookEx(f1.hook, code, wParam, lParam);
    const MSG& message = *PointerFrom<MSG>(lParam);
    if (f1.suspensions > 0 || (code != MSGF_DIALOGBOX && code != MSGF_MENU) || message.message != WM_KEYDOWN ||
        message.wParam != VK_F1)
        return FALSE;
    PostMessageA(f1.frame, code == MSGF_MENU ? msg::MenuHelp : msg::DialogHelp, 0, 0);
    return TRUE;
}

}  // namespace

void HelpSetFile(const char* programPath, const char* fileName) {
    PathInFolderOf(programPath, help.file, fileName);
}

int HelpSetContext(int context) {
    return std::exchange(help.context, context);
}

int HelpSetMenuContext(int context) {
    return std::exchange(help.menuContext, context);
}

void HelpSetDialogTable(const DWORD* table) {
    help.dialogTable = table;
}

bool HelpShowTopic(HWND window, int context) {
    const bool noTopic = context == 0 || context == kNoHelpTopic;
    return ViewHelp(window, help.file, noTopic ? HELP_FINDER : HELP_CONTEXT, context);
}

bool HelpCommand(HWND window, UINT command) {
    switch (command) {
    case HELP_CONTEXT: return HelpShowTopic(window, help.context);
    case HELP_CONTENTS: return HelpShowTopic(window, kNoHelpTopic);
    case HELP_QUIT:
    case HELP_HELPONHELP: return ViewHelp(window, help.file, command, 0);
    case HELP_CONTEXTMENU:
    case HELP_WM_HELP: return ViewHelp(window, help.file, command, AsParam(help.dialogTable));
    case kHelpOnMenuItem: return help.menuContext != 0 && HelpShowTopic(window, help.menuContext);
    default: return false;
    }
}

void HelpInstallF1Hook(HWND frame) {
    HelpRemoveF1Hook();
    f1.frame = frame;
    f1.hook = SetWindowsHookExA(WH_MSGFILTER, HelpF1HookProc, nullptr, GetCurrentThreadId());
}

void HelpRemoveF1Hook() {
    if (f1.hook)
        UnhookWindowsHookEx(std::exchange(f1.hook, nullptr));
}

void HelpSuspendF1() {
    ++f1.suspensions;
}

void HelpResumeF1() {
    --f1.suspensions;
}
