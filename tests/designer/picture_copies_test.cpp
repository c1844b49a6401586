// A picture pasted from another program lives in a private copy in the program's folder, which goes with the last
// object or undo record that uses it.
#include <gtest/gtest.h>

#include <dlgs.h>

#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/test_board.h"
#include "support/test_editor.h"

namespace {

using Names = std::vector<std::string>;

// The file dialog blocks its caller, so this timer procedure works it from inside the dialog's own
// message loop. Each tick returns early until the dialog is up, visible and enabled.
void CALLBACK ChooseAMergeField(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Picture File Name");
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
        return;
    // Stopped before the click, so that no later tick presses the button a second time.
    KillTimer(nullptr, timer);
    SendDlgItemMessageA(FindWindowExA(dialog, nullptr, "#32770", nullptr), picture_file_dialog::Merge, BM_CLICK, 0, 0);
    // Posted, not sent, so that this procedure has returned before the dialog acts on OK.
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

PictureObject& PastePicture(TestBoard& test) {
    test.Command(cmd::SelectTool);
    PutForeignPicture();
    test.Command(cmd::Paste);
    EXPECT_EQ(PictureCopies(), Names{"QVPIC1.TMP"});
    return *static_cast<PictureObject*>(test.doc.pictures);
}

/// A picture whose file cannot be drawn goes straight to the file dialog, where a merge field is chosen.
void SwitchToMergeField(TestBoard& test, PictureObject& picture) {
    picture.picture.flags.Set(PictureFlag::LoadFailed);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(picture_field_dialog::id::Names, 1);
        dialog.Ok();
    });
    // The script and the timer are both set beforehand, as ObjEditProperties returns only when the
    // dialogs have closed.
    SetTimer(nullptr, 0, 50, ChooseAMergeField);
    ASSERT_TRUE(ObjEditProperties(test.doc, test.view, picture, 0));
    ASSERT_TRUE(picture.mergeField);
}

}  // namespace

TEST(PictureCopies, GoWithTheDesignThatPastedThem) {
    {
        // The inner block destroys the board before the folder is looked at.
        TestBoard test;
        PastePicture(test);
    }
    EXPECT_EQ(PictureCopies(), Names{});
}

TEST(PictureCopies, GoOnceNeitherThePictureNorItsUndoUsesThem) {
    TestBoard test;
    SwitchToMergeField(test, PastePicture(test));
    EXPECT_EQ(PictureCopies(), Names{"QVPIC1.TMP"}) << "the undo record holds it";
    test.Undo();
    // The picture is fetched afresh from the document, because the reference from before the
    // switch need not survive the undo.
    auto& restored = *static_cast<PictureObject*>(test.doc.pictures);
    EXPECT_FALSE(restored.mergeField);
    EXPECT_TRUE(TextIn(restored.picture.path).ends_with("\\QVPIC1.TMP"));

    SwitchToMergeField(test, restored);
    // After this second switch the picture names a merge field again, so the undo record is the
    // last user of the copy.
    UndoDiscard();
    EXPECT_EQ(PictureCopies(), Names{});
}

TEST(PictureCopies, GoWithADeletedPictureOnceItsUndoGoes) {
    TestBoard test;
    PastePicture(test);
    test.Press(VK_DELETE);
    EXPECT_EQ(test.view.selectedCount, 0);
    EXPECT_EQ(PictureCopies(), Names{"QVPIC1.TMP"}) << "the undo record holds it";
    UndoDiscard();
    EXPECT_EQ(PictureCopies(), Names{});
}
