// Opens the dialogs of a window's commands where a user opens them: on what is selected in the document as it stands,
// with each dialog's own procedure and fields. Sweeps that hold a property of running dialogs open them through here.
//
//     OpenCommandDialogs(editor, MenuCommandIds(menu::EditorContext), {}, [&](const DialogUser& dialog, int command) {
//         EXPECT_EQ(dialog.FocusId() != 0, true) << dialog.Title();
//     });
#pragma once

#include <functional>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "document/page_object.h"
#include "res/docwin.h"
#include "support/dialog_script.h"
#include "support/test_editor.h"
#include "support/view_user.h"

/// The commands of one of the program's menus, nested popups included, each once, in menu order.
std::vector<int> MenuCommandIds(int menuId);

/// What the designer's menu offers that would close the board or start another, or that opens a dialog of the system
/// or a loop of its own that no script plays.
std::span<const int> DesignerLeavingCommands();

/// Gives each command that is not `skipped` to `user`, in turn, and calls `visit` with each dialog that it opens,
/// the message boxes, the dialogs opened from inside another, and those that stand open beside the window included. A
/// dialog that the visit leaves open is closed without doing anything.
void OpenCommandDialogs(ViewUser& user, std::span<const int> commands, std::span<const int> skipped,
                        const std::function<void(const DialogUser& dialog, int command)>& visit);

/// A timer's procedure that closes the dialogs of the system's own, such as a file, printer or help dialog that a
/// button opens: no script plays them, and they hold no field of the program's.
void CALLBACK CancelSystemDialogs(HWND, UINT, UINT_PTR, DWORD);

/// Closes a dialog or a message box without doing anything.
void DismissDialog(const DialogUser& dialog);

/// Gives the selected paragraph a round bullet, whose size and place its dialog then shows.
void GiveABullet(ViewUser& user);

/// Selects a picture pasted from another program: the picture tool asks for a file in the system's own dialog, which no
/// script plays.
template <typename User>
void SelectPastedPicture(User& user) {
    user.Command(cmd::SelectTool);
    PutForeignPicture();
    user.Command(cmd::Paste);
    user.Settle();
    ASSERT_TRUE(user.view.currentObject);
    ASSERT_EQ(user.view.currentObject->type, ObjectType::Picture);
}
