/*
 * Opens a real design window for a test and drives it by the messages and commands that a user's
 * actions would cause. The constructor starts the designer if needed, opens the file and settles;
 * the methods then work on the bars, dialogs and saving, and the destructor closes the window.
 */
#include "support/test_board.h"

#include <gtest/gtest.h>

#include "controls/combo_box.h"
#include "designer/life_cycle.h"
#include "designer/module.h"
#include "designer/variation_bar.h"
#include "designs/chooser.h"
#include "document/document.h"
#include "docwin/module.h"
#include "foundation/path.h"
#include "graphics/printing/current_printer.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "support/dialog_script.h"
#include "support/test_frame.h"

namespace {

BoardData& OpenBoard(const char* file) {
    StartDesignerForTests();
    // A name ending in ".lbn" is opened as a saved design by its full path; any other name is
    // taken as a template and handed over through `choice`.
    const bool saved = std::string_view(file).ends_with(".lbn");
    NewDesignChoice choice;
    saved ? PathFull(choice.path, file) : CopyText(choice.path, TemplatePath(file));
    const HWND board =
        DcmOpenDesignWindow(false, saved ? nullptr : &choice, saved ? choice.path : nullptr, nullptr, false);
    if (!board) {
        ADD_FAILURE() << "no board could be opened for " << choice.path;
        // The function returns a reference, so without a board there is nothing to give back and
        // the test cannot go on.
        std::abort();
    }
    return *BrdGetWindowData(board);
}

}  // namespace

void StartDesignerForTests() {
    // The small font doubles as the sign that the start has been done, so each board may call
    // this.
    if (BrdSmallFont())
        return;
    StartFrameForTests();
    UseFixtureTemplates();
    WpvModule().metricRulers = false;
    // The keys of a design window, which the frame's loop serves while it is in front.
    WpvModule().accel = AccelLoad(AppMainModule, accel::Editor);
    PrnSelect(nullptr);
    ASSERT_TRUE(BrdRegisterClasses(AppMainModule, false));
}

TestBoard::TestBoard(const char* file) : TestBoard(OpenBoard(file)) {}

TestBoard::TestBoard(BoardData& opened)
    : ViewUser(*opened.view),
      board(opened),
      doc(*opened.document),
      view(*opened.view),
      window(opened.board),
      designs(view) {
    Settle();
}

TestBoard::~TestBoard() {
    // A test may have closed the board itself; then neither the document nor the window is
    // touched.
    if (!IsWindow(window))
        return;
    // Cleared before WM_CLOSE, so that the document counts as unmodified when the window closes.
    doc.modified = false;
    SendMessageA(window, WM_CLOSE, 0, 0);
}

void TestBoard::Choose(int list, int entry) {
    VbarSend(Design(), list, combo_msg::SetCurrent, entry, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(list, combo_code::SelectionChanged), 0);
    Settle();
}

std::string TestBoard::Chosen(int list) const {
    char text[100] = "";
    VbarSend(Design(), list, combo_msg::GetItemText, VbarSend(Design(), list, combo_msg::GetCurrent, 0, 0),
             AsParam(text));
    // Gives the entry's text and the length of the list, such as "Plain of 5".
    return text + std::string(" of ") + std::to_string(VbarSend(Design(), list, combo_msg::GetCount, 0, 0));
}

std::string TestBoard::BarText(int command) const {
    char text[100] = "";
    BrdDesignBarSend(Design(), command, WM_GETTEXT, sizeof text, AsParam(text));
    return text;
}

void TestBoard::Duplicate(int copies) {
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Type(duplicate_design_dialog::id::Copies, std::to_string(copies));
        dialog.Ok();
    });
    // The script must be in place before this, since it answers the dialog that the command opens.
    Command(cmd::DuplicateDesign);
}

bool TestBoard::SaveAs(const char* name) {
    PathFull(doc.path, name);
    return DcmSaveDesign(Design(), doc, view, SaveName::Keep);
}
