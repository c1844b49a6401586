// Opens every dialog layout of the two resource files in turn, so that a sweep holds its property over all of them and
// over whatever is added later. A layout is opened by the dialog manager with a callback that notes each command, as
// the caller's own callback would get it.
//
//     const int dialogs = WalkLayouts([](OpenLayout& open) {
//         PressKey(VK_ESCAPE);
//         EXPECT_EQ(open.commands, (std::vector<LayoutCommand>{{IDCANCEL, 2}})) << open.name;
//     });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/manager/record.h"
#include "runtime/messages.h"

struct LayoutCommand {
    int id;
    int code;
    bool operator==(const LayoutCommand&) const = default;
};

struct OpenLayout {
    std::string name;  ///< "dialog_2132", or "shared_dialog_30000" for the shared module's.
    HMODULE module;    ///< Null for the shared module.
    int id;
    HWND window;
    DialogRecord* record;
    std::vector<LayoutCommand> commands;  ///< Every WM_COMMAND that reached the callback, oldest first.
    /// The loop that serves the dialog's keys: a modal one's serves the dialog itself; a modeless one is served by the
    /// frame's, with the accelerators of the active document.
    HWND commandWindow = nullptr;
    const struct AccelTable* table = nullptr;

    /// Opens the same layout again, as it was at first, so that a case starts afresh.
    void Reopen();
};

/// Calls `visit` with each layout that `chosen` lets through (all, when it is empty), shown and with the focus on its
/// first tab stop; closes it afterwards. Gives the number of layouts visited.
int WalkLayouts(const std::function<void(OpenLayout&)>& visit,
                const std::function<bool(HMODULE module, int id)>& chosen = {});

/// Calls `visit` with the module and id of every dialog layout of the two resource files, without opening it.
void EachLayoutId(const std::function<void(HMODULE module, int id)>& visit);

/// Registers a stand-in for each control class of the layout that only its dialog's own code registers.
void RegisterStandInClasses(HMODULE module, int id);

/// Presses a key as a user does: it goes to the focus window through the program's message loop, which serves
/// `commandWindow` with the accelerators of `table`, as a modal dialog's loop serves its dialog with none.
void PressKey(KeyCode code, HWND commandWindow = nullptr, const struct AccelTable* table = nullptr);
