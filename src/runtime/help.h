// What F1 and the Help buttons show. Whoever puts a window in front sets the current context; a menu has a context of
// its own, that of its highlighted item.
#pragma once

#include "platform/base/scoped.h"

/// The context that stands for no particular topic, as does 0.
inline constexpr int kNoHelpTopic = 100;

/// A command for HelpCommand, beside the system's HELP_ ones: the topic of the highlighted menu item.
inline constexpr UINT kHelpOnMenuItem = 100;

/// The help lies under this name in the folder of the program.
void HelpSetFile(const char* programPath, const char* fileName);

/// These two give the previous context.
int HelpSetContext(int context);
int HelpSetMenuContext(int context);

/// Pairs of control id and context, ended by 0, for HELP_CONTEXTMENU and HELP_WM_HELP.
void HelpSetDialogTable(const DWORD* table);

bool HelpCommand(HWND window, UINT command);

/// Shows a topic and leaves the current context as it is.
bool HelpShowTopic(HWND window, int context);

/// Makes a context the current one for a scope; 0 changes nothing.
class ScopedHelpContext : NonCopyable {
public:
    explicit ScopedHelpContext(int context) : active_(context != 0), previous_(active_ ? HelpSetContext(context) : 0) {}
    ~ScopedHelpContext() {
        if (active_)
            HelpSetContext(previous_);
    }

private:
    bool active_;
    int previous_;
};

/// Catches F1 in menus and in the system's dialogs, and posts the request for help to the frame.
void HelpInstallF1Hook(HWND frame);
void HelpRemoveF1Hook();

/// These nest.
void HelpSuspendF1();
void HelpResumeF1();
