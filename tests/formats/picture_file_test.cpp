/*
 * Drives the picture file dialog from a thread timer and checks what it leaves in the picture, the
 * caller's buffers and the document. Each test arms a 50 ms timer and then makes a call that
 * blocks in a modal loop; that loop dispatches the callback, which finds the dialog by title,
 * fills it in and posts IDOK. What opens on top of the file dialog is answered by a DialogScript,
 * whose steps have to be queued before the blocking call.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/bitmap_file.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/screenshot.h"
#include "support/test_canvas.h"

// After <windows.h>.
#include <dlgs.h>

namespace {

void CALLBACK ChooseTheBitmap(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Picture File Name");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    // Ticks before the dialog is visible return early and leave the timer running, so the callback
    // polls until the dialog is up and then works once.
    KillTimer(nullptr, timer);
    // Explorer-style file dialogs keep the name in cmb13, others in edt1. Setting the text of a
    // missing control just fails, so both ids are written.
    SetDlgItemTextA(dialog, edt1, "logo.bmp");
    SetDlgItemTextA(dialog, cmb13, "logo.bmp");
    // Controls added to the common dialog sit in a child dialog of their own. The click is sent,
    // not posted, so it has been handled before the screenshot.
    SendDlgItemMessageA(FindWindowExA(dialog, nullptr, "#32770", nullptr), picture_file_dialog::PreviewButton, BM_CLICK,
                        0, 0);
    SaveScreenshot(dialog, "formats-picture-file");
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

TEST(PictureFileDialog, GivesAnEmptyPictureItsFile) {
    TestCanvas canvas;
    RECT box = RectAt(1200, 1200, 1200, 600);
    PictureObject& object = *PctCreateObject(canvas.doc, canvas.view, {}, box, 0, 0, PictureFit::Stretch);
    ObjLinkToPage(canvas.doc, object, nullptr, 0);
    // Both flags start set, so the checks at the end can pass only if they were cleared on the
    // way.
    object.flags.Set(ObjectFlag::EmptyPicture);
    object.picture.flags.Set(PictureFlag::LoadFailed);
    WriteBitmap("logo.bmp", 96, 48);

    SetTimer(nullptr, 0, 50, ChooseTheBitmap);
    ASSERT_TRUE(PctPropertiesDialog(canvas.doc, canvas.view, object));
    EXPECT_TRUE(TextIn(object.picture.path).ends_with("\\logo.bmp"));
    EXPECT_EQ(object.picture.naturalWidth, 96);
    EXPECT_FALSE(object.flags.Has(ObjectFlag::EmptyPicture));
    EXPECT_FALSE(object.picture.flags.Has(PictureFlag::LoadFailed));
}

/// What the file dialog showed once a merge field had been chosen in it.
struct MergeMode {
    std::string caption;
    bool fileTypesEnabled = true;
} mergeMode;

void CALLBACK ChooseAMergeField(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "New Picture");
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
        return;
    KillTimer(nullptr, timer);
    HWND own = FindWindowExA(dialog, nullptr, "#32770", nullptr);
    // Returns once the script has closed the field dialog that the button opens, so the caption
    // read next already names the field.
    SendDlgItemMessageA(own, picture_file_dialog::Merge, BM_CLICK, 0, 0);
    char caption[kPathSize] = "";
    GetDlgItemTextA(own, picture_file_dialog::Merge, caption, sizeof caption);
    mergeMode = {caption, IsWindowEnabled(GetDlgItem(dialog, cmb1)) != FALSE};
    SaveScreenshot(dialog, "formats-picture-merge");
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

TEST(PictureFileDialog, TakesAMergeFieldInsteadOfAFile) {
    namespace id = picture_field_dialog::id;
    TestCanvas canvas;
    std::string field;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        field = dialog.Entries(id::Names).at(1);
        dialog.Choose(id::Names, 1);
        dialog.Screenshot("formats-picture-field");
        dialog.Ok();
    });
    SetTimer(nullptr, 0, 50, ChooseAMergeField);
    char name[kPicturePathSize] = "";
    bool embed = true;
    ASSERT_TRUE(PctFileDialog(canvas.view.window, canvas.doc, name, &embed, nullptr, PictureChoice::New));
    EXPECT_EQ(name, "{" + field + "}");
    EXPECT_FALSE(embed) << "a merge picture is never kept in the document";
    EXPECT_EQ(mergeMode.caption, "&Merge: {" + field + "}");
    EXPECT_FALSE(mergeMode.fileTypesEnabled);
}

/// Offers a text file first, and the bitmap once that has been refused.
void CALLBACK ChooseATextFileThenTheBitmap(HWND, UINT, UINT_PTR timer, DWORD) {
    static int offered = 0;
    HWND dialog = FindWindowA("#32770", "New Picture");
    if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog))
        return;
    // The first offer is notes.txt and makes the counter 1; the next is logo.bmp and makes it 2,
    // which ends the timer. Ticks during the refusal don't count, because the dialog is disabled
    // under the message.
    const char* name = offered++ == 0 ? "notes.txt" : "logo.bmp";
    if (offered == 2)
        KillTimer(nullptr, timer);
    SetDlgItemTextA(dialog, edt1, name);
    SetDlgItemTextA(dialog, cmb13, name);
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

TEST(PictureTool, AClickPlacesAChosenPictureAtItsOwnSize) {
    TestCanvas canvas(Tool::Picture);
    WriteBitmap("logo.bmp", 96, 48);
    FILE* text = std::fopen("notes.txt", "wb");
    std::fputs("Not a picture\n", text);
    std::fclose(text);

    DialogScript script;
    script.ThenMessage("Invalid picture file");
    SetTimer(nullptr, 0, 50, ChooseATextFileThenTheBitmap);
    canvas.Click({1200, 1200});
    const auto* picture = As<PictureObject>(canvas.doc.pages[0].first);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(TextIn(picture->picture.path).ends_with("\\logo.bmp"));
    // 96 by 48 pixels become 1200 by 600 units, 12.5 units a pixel. A click without a drag gives
    // no box, so the size has to come from the picture.
    EXPECT_EQ(std::tuple(Width(picture->Box()), Height(picture->Box())), std::tuple(1200, 600));
}

}  // namespace
