/*
 * Drives boards through saving, closing, reopening and failing to open, and checks what is left on
 * disk and on screen. A typical case builds a design with TestBoard, saves it under a relative
 * name, brings about a change or a failure, then compares the file's bytes with a copy read
 * beforehand or opens the file in a second board. DialogScript gives its replies in the order they
 * were queued, so they are queued before the command that asks. Where the message itself is the
 * result, a MessageBoxLog collects it instead. Where opening must fail, the MDI client is also
 * checked for a child window left over.
 */
#include "designer/life_cycle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "controls/button.h"
#include "designer/module.h"
#include "designer/windows/board_windows.h"
#include "designs/chooser.h"
#include "designs/upcalls.h"
#include "document/document.h"
#include "document/preferences.h"
#include "docwin/strip_items.h"
#include "docwin/view.h"
#include "foundation/file_system.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/designs.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/startup_block.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/message_boxes.h"
#include "support/refused_windows.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/test_tiles.h"

namespace {

// Reads in binary mode, so line ends are not translated and two saves compare byte for byte. A
// file that cannot be opened gives an empty string, not an error: a missing backup simply compares
// unequal to the file it should match.
std::string BytesOf(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A title longer than kPathSize - 1 bytes comes back cut.
std::string TitleOf(HWND window) {
    char title[kPathSize];
    GetWindowTextA(window, title, sizeof title);
    return title;
}

}  // namespace

TEST(LifeCycle, SavingEndsTheUndoAndKeepsOneBackup) {
    TestBoard test;
    AppPrefs().docFlags.Set(DocPref::Backup);
    test.Type("one\ntwo");
    test.Undo();
    EXPECT_EQ(test.Text(), "Name");
    // The second Undo takes back the first, so the typed text is in the design again when it is
    // saved; the reopened file shows it.
    test.Undo();
    ASSERT_TRUE(test.SaveAs("card.lbn"));
    EXPECT_EQ(test.MenuItem(cmd::Undo), "(Can't &Undo\tCtrl+Z)");
    EXPECT_EQ(TitleOf(test.window), "card.lbn (Design)");
    EXPECT_EQ(TestBoard("card.lbn").Text(), "one\ntwo");

    // Two rounds show that the one backup is replaced each time: after the second save card.bak
    // holds what the first save wrote, not the file from SaveAs. The commands differ so that each
    // round really changes the design and the saved bytes.
    for (int command : {cmd::TextAtBottom, cmd::TextInMiddle}) {
        const std::string previous = BytesOf("card.lbn");
        test.Command(command);
        EXPECT_TRUE(test.doc.modified);
        test.Command(cmd::Save);
        EXPECT_FALSE(test.doc.modified);
        EXPECT_EQ(BytesOf("card.bak"), previous);
        EXPECT_NE(BytesOf("card.lbn"), previous);
    }
}

TEST(LifeCycle, AFailedSaveLeavesTheOldFileAndTheChanges) {
    TestBoard test;
    ASSERT_TRUE(test.SaveAs("card.lbn"));
    const std::string old = BytesOf("card.lbn");
    test.Type("new");

    DialogScript script;
    // The sharing mode is what the holder lets others do while its handle is open. The handle
    // closes at the end of each `if` block below, so the two holds never overlap.
    const auto hold = [](DWORD sharing) {
        return ScopedKernelObject(CreateFileA("card.lbn", GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
    };
    // Another program lets us write to the file, but not replace it; then not even that. Both times the user hears
    // who holds it.
    if (const auto holder = hold(FILE_SHARE_READ | FILE_SHARE_WRITE)) {
        script.ThenMessage("The file is in use by another program");
        test.Command(cmd::Save);
    }
    if (const auto holder = hold(FILE_SHARE_READ)) {
        script.ThenMessage("Do you wish to save changes to card.lbn (Design)?", IDYES)
            .ThenMessage("The file is in use by another program");
        // A close whose save fails must return 0 and keep the window, or the typed text would be
        // lost with the board.
        EXPECT_FALSE(SendMessageA(test.window, WM_CLOSE, 0, 0));
    }
    EXPECT_TRUE(BytesOf("card.lbn") == old);

    // With nobody holding the file, the same answer now saves and closes. The board is gone after
    // this, so the result is read by opening the file again.
    script.ThenMessage("Do you wish to save", IDYES);
    SendMessageA(test.window, WM_COMMAND, cmd::Close, 0);
    EXPECT_FALSE(IsWindow(test.window));
    EXPECT_EQ(AppStartup.fileType, StartupFileType::Design);
    EXPECT_EQ(TestBoard("card.lbn").Text(), "new");
}

// Every change that a save makes to the disk is refused in turn: the earlier file stays as it was, and the user is
// told once, unless only the backup could not be made.
TEST(LifeCycle, ASaveThatFailsAnywhereKeepsTheEarlierFileAndSaysSo) {
    enum class Kind { Plain, WithBackup, WithObject, WithCompressedPicture };
    for (const Kind kind : {Kind::Plain, Kind::WithBackup, Kind::WithObject, Kind::WithCompressedPicture}) {
        TestBoard test;
        AppPrefs().docFlags.Assign(DocPref::Backup, kind == Kind::WithBackup);
        AppPrefs().docFlags.Assign(DocPref::CompressPictures, kind == Kind::WithCompressedPicture);
        if (kind == Kind::WithObject)
            InsertTile(test);
        if (kind == Kind::WithCompressedPicture) {
            test.Command(cmd::SelectTool);
            PutForeignPicture();
            test.Command(cmd::Paste);
        }
        test.Command(cmd::TextTool);
        test.Type("old");
        ASSERT_TRUE(test.SaveAs("card.lbn"));
        const std::string path = test.doc.path;
        const std::string old = BytesOf("card.lbn");
        test.Type("new");

        int refusals = 0;
        // Round `granted` lets that many changes to the disk through and refuses the next one. If
        // a save made 12 changes, rounds 0 to 11 would each refuse a different one, and round 12
        // would refuse nothing and end the loop.
        for (int granted = 0;; ++granted) {
            MessageBoxLog boxes;
            FileSimulateFailures(1, granted);
            const bool saved = DcmSaveDesign(test.Design(), test.doc, test.view, SaveName::Keep);
            // Switches the simulation off and tells how many refusals were left unused. A 1 means
            // the save finished before reaching its refusal, so every change has had its turn.
            if (FileSimulateFailures(0) == 1) {
                EXPECT_TRUE(saved) << "with nothing refused";
                break;
            }
            ++refusals;
            const std::vector<std::string> told = boxes.Take();
            // Only a backup may fail without failing the save. The new text is then already in
            // card.lbn, so the old bytes and the changed flag are put back; otherwise the next
            // refused round would compare against the wrong file and find the design unmodified.
            if (saved) {
                EXPECT_EQ(kind, Kind::WithBackup) << "change " << granted;
                EXPECT_TRUE(told.empty());
                std::ofstream("card.lbn", std::ios::binary) << old;
                test.doc.modified = true;
                continue;
            }
            EXPECT_TRUE(BytesOf("card.lbn") == old) << "change " << granted;
            EXPECT_TRUE(test.doc.modified);
            EXPECT_EQ(test.doc.path, path);
            EXPECT_EQ(told, std::vector<std::string>{"Write error, Disk Full?"}) << "change " << granted;
        }
        // Guards the loop itself: if the simulation stopped reaching the save, the first round
        // would end it and the checks inside would never run.
        EXPECT_GT(refusals, 10);
        EXPECT_FALSE(test.doc.modified);
        EXPECT_NE(BytesOf("card.lbn"), old);
        // The last save, with nothing refused, leaves the earlier file as the backup when the
        // preference is on. Without it card.bak must not hold those bytes, and a missing file
        // satisfies that too.
        EXPECT_EQ(BytesOf("card.bak") == old, kind == Kind::WithBackup);
        // Removed so that the next kind does not find this one's backup.
        std::remove("card.bak");

        const TestBoard reopened("card.lbn");
        EXPECT_EQ(reopened.designs.Text(0, 0, "Name"), test.designs.Text(0, 0, "Name"));
        EXPECT_EQ(OleObjectsOf(reopened.doc).size(), kind == Kind::WithObject ? 1u : 0u);
        const auto* picture = static_cast<const PictureObject*>(reopened.doc.pictures);
        EXPECT_EQ(picture && picture->picture.flags.Has(PictureFlag::Compressed), kind == Kind::WithCompressedPicture);
    }
}

TEST(LifeCycle, ASaveClearsWhatAKilledSaveLeftInItsFolder) {
    ASSERT_TRUE(CreateDirectoryA("cards", nullptr));
    std::ofstream(R"(cards\qvd3C0.tmp)", std::ios::binary) << std::string(4000, 'd');
    // A clean-up that took every .tmp file in the folder would delete this one as well.
    std::ofstream(R"(cards\notes.tmp)", std::ios::binary) << "mine";
    TestBoard test;
    ASSERT_TRUE(test.SaveAs(R"(cards\card.lbn)"));
    EXPECT_FALSE(PathExists(R"(cards\qvd3C0.tmp)"));
    EXPECT_EQ(BytesOf(R"(cards\notes.tmp)"), "mine");
    EXPECT_TRUE(PathExists(R"(cards\card.lbn)"));
}

TEST(LifeCycle, PageSetupAloneIsAChange) {
    TestBoard test;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(stock_dialog::id::Rows, "9");
        dialog.Ok();
    });
    test.Command(cmd::SheetSetup);
    EXPECT_EQ(test.Design().blocks[0].geometry.rows, 9);
    script.ThenMessage("Do you wish to save", IDCANCEL);
    // The question alone proves that the new row count marked the design as changed; Cancel then
    // keeps the board open.
    EXPECT_FALSE(SendMessageA(test.window, WM_CLOSE, 0, 0));
}

TEST(LifeCycle, CloseAllStopsWhereTheUserCancels) {
    TestBoard boards[3] = {TestBoard(), TestBoard(), TestBoard()};
    for (TestBoard& test : boards)
        test.Command(cmd::NewDesign);
    DialogScript script;
    script.ThenMessage("Do you wish to save", IDNO).ThenMessage("Do you wish to save", IDCANCEL);
    SendMessageA(AppTopWindow(), WM_COMMAND, cmd::CloseAll, 0);
    // The first board asked closes on No, the second stays on Cancel, and the third is never
    // asked: 3 - 1 = 2 windows remain.
    EXPECT_EQ(std::ranges::count_if(boards, [](const TestBoard& test) { return IsWindow(test.window); }), 2);
}

TEST(LifeCycle, AnotherDesignMovesIntoTheBoard) {
    TestBoard test;
    test.Type("old");
    NewDesignChoice choice;
    CopyText(choice.path, TemplatePath(kTwoBlockTemplate));
    DialogScript script;
    script.ThenMessage("Do you wish to save", IDCANCEL).ThenMessage("Do you wish to save", IDNO);
    // The same choice is sent twice. Cancel makes the first call return 0, and the second goes
    // ahead after No. SendMessageA returns only when the message is handled, so passing the
    // address of a local is enough.
    EXPECT_FALSE(SendMessageA(test.window, WM_COMMAND, cmd::ReplaceDocument, AsParam(&choice)));
    EXPECT_TRUE(SendMessageA(test.window, WM_COMMAND, cmd::ReplaceDocument, AsParam(&choice)));
    test.Settle();
    EXPECT_EQ(TitleOf(test.window), "Untitled 2 (Design)");
    EXPECT_EQ(test.BarText(cmd::OtherSide), "Outside");
    test.Type("new");
    EXPECT_EQ(test.designs.Text(0, 0, "Front"), "new");
}

TEST(LifeCycle, OpensUserDesignsAndBlankSheetsAsNewDesigns) {
    {
        TestBoard test;
        test.Type("mine");
        ASSERT_TRUE(test.SaveAs("mine.lbn"));
    }
    NewDesignChoice choice{.userDesign = true};
    HWND window = DcmOpenDesignWindow(false, &choice, "mine.lbn", nullptr, false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TitleOf(window), "Untitled 2 (Design)");
    // The path stays empty, so the new design is not tied to mine.lbn, the file it was made from.
    EXPECT_STREQ(BrdGetWindowData(window)->document->path, "");

    // The layout is read from the first board, so this must come before `window` is reassigned.
    // Assigning a whole new choice also clears userDesign.
    choice = {.custom = true, .layout = DsnGetLayout(*BrdGetDesign(window))};
    choice.layout.sheet.flags = SheetFlag::NoBaseTemplate;
    window = DcmOpenDesignWindow(false, &choice, nullptr, nullptr, false);
    ASSERT_NE(window, nullptr);
    ViewUser user(*BrdGetWindowData(window)->view);
    user.Command(cmd::NewDesign);
    EXPECT_EQ(BrdGetDesign(window)->blocks[0].designCount, 2);
    EXPECT_EQ(user.MenuItem(cmd::ShowItem), "(Item)");
}

TEST(LifeCycle, ADamagedFileLeavesNothingBehind) {
    ASSERT_TRUE(TestBoard().SaveAs("whole.lbn"));
    const std::string whole = BytesOf("whole.lbn");
    // One cut loses half of the file, the other only its last 10 bytes, where nearly everything
    // has been read before the loss shows. Each length is opened both visibly and hidden.
    for (size_t length : {whole.size() / 2, whole.size() - 10}) {
        std::ofstream("cut.lbn", std::ios::binary) << whole.substr(0, length);
        DialogScript script;
        script.ThenMessage("").ThenMessage("");
        EXPECT_EQ(DcmOpenDesignWindow(false, nullptr, "cut.lbn", nullptr, false), nullptr);
        EXPECT_EQ(DcmOpenHidden("cut.lbn"), nullptr);
        EXPECT_EQ(GetWindow(FrameMdiClient(), GW_CHILD), nullptr);
        EXPECT_EQ(WpvFirstView(), nullptr);
    }
}

// A few bytes lost from the start of the template's layout once made no design and said nothing.
TEST(LifeCycle, ADamagedTemplateChosenInNewMakesADesignOrSaysSo) {
    StartDesignerForTests();
    const std::string sound = BytesOf(TemplatePath(kAddressTemplate).c_str());
    const std::string damaged = TemplatePath("DAMAGED.LBT");
    constexpr size_t kAt = 108;
    constexpr size_t kMostErased = 16;
    int refused = 0;
    for (size_t erased = 1; erased <= kMostErased; ++erased) {
        // Each round erases from a fresh copy, so damage does not add up: with `erased` at 3,
        // bytes 108 to 110 go and the rest moves forward by 3. The temporary stream closes at the
        // end of the statement, so the file is complete before it is opened.
        std::ofstream(damaged, std::ios::binary) << std::string(sound).erase(kAt, erased);
        NewDesignChoice choice;
        CopyText(choice.path, damaged);
        MessageBoxLog told;
        const HWND window = DcmOpenDesignWindow(false, &choice, nullptr, nullptr, false);
        if (window) {
            // Clears the flag so that closing asks nothing, and the next round starts without this
            // board.
            BrdGetWindowData(window)->document->modified = false;
            SendMessageA(window, WM_CLOSE, 0, 0);
            continue;
        }
        ++refused;
        EXPECT_EQ(told.Take(), std::vector<std::string>{"Error reading file"}) << erased << " bytes erased";
        EXPECT_EQ(GetWindow(FrameMdiClient(), GW_CHILD), nullptr) << erased << " bytes erased";
    }
    EXPECT_GT(refused, 0) << "no damage that the template is refused for";
}

TEST(LifeCycle, TheFormatStripFollowsTheDesignInFront) {
    const auto bold = [] { return SendToStrip(cmd::StripBold, button_msg::GetCheck); };
    {
        TestBoard test;
        test.Command(cmd::SelectAll);
        test.Command(cmd::Bold);
        // Setting the text only fills the box; the command after it applies the size to the
        // selection.
        SendToStrip(cmd::SizeBox, WM_SETTEXT, 0, AsParam("18"));
        test.Command(cmd::SizeBox);
        ASSERT_TRUE(test.SaveAs("heading.lbn"));
    }
    TestBoard plain;
    const LRESULT plainBold = bold();
    EXPECT_EQ(plain.StripText(cmd::SizeBox), "12");

    TestBoard heading("heading.lbn");
    EXPECT_EQ(heading.StripText(cmd::SizeBox), "18");
    // Bold was switched for the whole text of heading.lbn, so the button must show the opposite of
    // the plain design, whichever state that has.
    EXPECT_EQ(bold(), !plainBold);
    // The parent of a board is the MDI client, which takes the request to bring another child to
    // the front. The strip must then go back to the plain design's values.
    SendMessageA(GetParent(plain.window), WM_MDIACTIVATE, AsParam(plain.window), 0);
    plain.Settle();
    EXPECT_EQ(plain.StripText(cmd::SizeBox), "12");
    EXPECT_EQ(bold(), plainBold);
}

TEST(LifeCycle, ABoardWhoseWindowTheSystemRefusesSaysSoOnce) {
    ASSERT_TRUE(TestBoard().SaveAs("whole.lbn"));
    MessageBoxLog boxes;
    for (const char* refusedClass : {kBoardClass, kRulersFrameClass, kSurfaceClass}) {
        {
            const RefusedWindows refused(refusedClass);
            EXPECT_EQ(DcmOpenDesignWindow(false, nullptr, "whole.lbn", nullptr, false), nullptr) << refusedClass;
            // Exactly one refusal means that the window was not tried again after it failed.
            EXPECT_EQ(refused.Refused(), 1) << refusedClass;
        }
        // One log serves all three classes, so each round has to find one message of its own,
        // whichever window of the board was refused.
        EXPECT_EQ(boxes.Take(), std::vector<std::string>{"Out of memory"}) << refusedClass;
        EXPECT_EQ(GetWindow(FrameMdiClient(), GW_CHILD), nullptr) << refusedClass;
        EXPECT_EQ(WpvFirstView(), nullptr) << refusedClass;
    }
}
