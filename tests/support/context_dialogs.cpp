/*
 * Runs commands in a view and hands each dialog that results to a callback. Modal dialogs are met
 * by a DialogScript while the command is still running; modeless ones are found afterwards, by
 * comparing the thread's open dialogs before and after the command. DismissDialog closes what the
 * callback leaves open in the modal case, and a plain Cancel does so in the modeless case.
 * CancelSystemDialogs works apart from this, as a timer procedure for dialogs that have no record
 * of the program's.
 */
#include "support/context_dialogs.h"

#include <algorithm>
#include <string_view>

#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/record.h"
#include "res/designer.h"
#include "res/dialogs.h"
#include "res/shell.h"
#include "support/command_walk.h"

namespace {

constexpr int kRoundBulletSample = 14;

// The dialogs of the system (files, pasting, links), the help and the spell check's own loop.
constexpr int kDesignerLeaving[] = {
    cmd::New,          cmd::Open,         cmd::Close,       cmd::Exit,          cmd::CloseAll,
    cmd::Send,         cmd::Save,         cmd::SaveAs,      cmd::InsertPicture, cmd::SetMergeFile,
    cmd::InsertDesign, cmd::PasteSpecial, cmd::ObjectLinks, cmd::SpellCheck,    cmd::HelpContents,
    cmd::HelpCommands, cmd::HelpKeyboard, cmd::HelpOnHelp,  cmd::FirstVerb,
};

/// The program's own dialogs that stand open beside its windows rather than in front of them.
std::vector<HWND> ModelessDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            // A window without a record is not one of the program's dialogs, and the one that is
            // modal now belongs to the running script.
            const HeldRecord record(DlgGetRecord(window));
            if (record && IsWindowVisible(window) && window != DlgModalWindow())
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

std::vector<int> MenuCommandIds(int menuId) {
    std::vector<int> ids;
    for (const MenuEntry& entry : MenuCommands(menuId))
        ids.push_back(entry.id);
    return ids;
}

std::span<const int> DesignerLeavingCommands() {
    return kDesignerLeaving;
}

void CALLBACK CancelSystemDialogs(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            char name[16] = "";
            GetClassNameA(window, name, sizeof name);
            // #32770 is the window class of standard Windows dialogs. A dialog disabled by another
            // one on top of it is left until that one has gone. Posting lets the timer procedure
            // return before the dialog closes.
            if (std::string_view(name) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window) &&
                !DlgGetRecord(window))
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

void DismissDialog(const DialogUser& dialog) {
    // A box with Yes, No and Cancel is answered No, because its buttons are searched in order and
    // No comes first. A dialog without either caption falls through to Cancel.
    for (int id = message_box::id::Button1; id <= message_box::id::Button4; ++id) {
        for (const auto& [caption, result] : {std::pair{"&No", IDNO}, {"C&ancel", IDCANCEL}}) {
            if (dialog.Text(id) == caption)
                return dialog.Answer(result);
        }
    }
    if (DgiIsEnabled(dialog.Window(), IDCANCEL))
        dialog.Cancel();
}

void OpenCommandDialogs(ViewUser& user, std::span<const int> commands, std::span<const int> skipped,
                        const std::function<void(const DialogUser&, int)>& visit) {
    for (int command : commands) {
        if (std::ranges::count(skipped, command))
            continue;
        // A fresh script for each command stays alive through the modeless visits too, so a
        // message box opened from one of those is also played.
        DialogScript script;
        script.ThenEvery([&](const DialogUser& dialog) {
            visit(dialog, command);
            if (DlgModalWindow() == dialog.Window())
                DismissDialog(dialog);
        });
        // Dialogs that already stood open are remembered, so that they are neither visited nor
        // closed.
        const std::vector<HWND> before = ModelessDialogs();
        user.Command(command);
        user.Settle();
        // A dialog that the command left standing beside the window is met as the user meets it, and then closed.
        for (HWND window : ModelessDialogs()) {
            if (std::ranges::count(before, window))
                continue;
            const DialogUser dialog(window);
            visit(dialog, command);
            // The visit may have closed the dialog itself.
            if (IsWindow(window))
                dialog.Cancel();
            user.Settle();
        }
    }
}

void GiveABullet(ViewUser& user) {
    DialogScript script;
    // If the dialog does not come, the unused step fails the test when the script is destroyed.
    script.Then([](const DialogUser& dialog) {
        dialog.Click(kRoundBulletSample);
        dialog.Ok();
    });
    user.Command(cmd::FormatBullets);
}
