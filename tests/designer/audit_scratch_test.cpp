/*
 * Follows a pasted picture from one design to a second, through closing the first, saving the
 * second, emptying the clipboard and opening the saved design again. After these stages the names
 * of the picture copies or the colour drawn are printed for reading; the assertions cover only
 * that a picture is there and that saving succeeds.
 */
#include <gtest/gtest.h>

#include "foundation/clipboard.h"
#include "foundation/file_system.h"
#include "graphics/canvas.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/test_board.h"
#include "support/test_editor.h"

namespace {
// Draws over the whole canvas and takes the pixel in its middle as the sign of what was drawn.
COLORREF Drawn(PictureObject& object) {
    const Canvas canvas(40, 40);
    const bool drawn = PicDraw(*canvas, object.picture, 0, 0, 40, 40);
    std::printf("drawn %d flags %x path %s\n", drawn, object.picture.flags.Bits(), object.picture.path);
    return canvas.At(20, 20);
}
void Names() {
    for (auto& n : PictureCopies()) std::printf(" copy %s", n.c_str());
    std::printf("\n");
}
}

TEST(AuditScratch, PastedPictureAcrossDesigns) {
    auto a = std::make_unique<TestBoard>();
    a->Command(cmd::SelectTool);
    PutForeignPicture();
    a->Command(cmd::Paste);
    Names();
    a->Command(cmd::Copy);
    auto b = std::make_unique<TestBoard>();
    b->Command(cmd::SelectTool);
    b->Command(cmd::Paste);
    ASSERT_TRUE(b->doc.pictures);
    a.reset();
    std::printf("after closing a:");
    Names();
    auto& pb = *static_cast<PictureObject*>(b->doc.pictures);
    std::printf("b colour %06lx\n", Drawn(pb));
    ASSERT_TRUE(b->SaveAs("b.lbn"));
    std::printf("after save b:");
    Names();
    std::printf("b colour after save %06lx\n", Drawn(pb));
    b.reset();
    {
        // The braces end this scope before PutForeignText puts new contents on the clipboard.
        const ClipScope open(AppTopWindow());
        ClipEmpty();
    }
    PutForeignText("x");
    std::printf("after clipboard emptied:");
    Names();
    TestBoard c("b.lbn");
    ASSERT_TRUE(c.doc.pictures);
    std::printf("reopened colour %06lx\n", Drawn(*static_cast<PictureObject*>(c.doc.pictures)));
}
