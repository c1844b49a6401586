/*
 * Tests OLE objects as parts of a design: inserting, sizing, editing, copying, dropping,
 * bordering, printing and saving them. Commands and mouse input go through a TestBoard, and
 * results are read from the document, the tile server's stored data, the undo slot or the window's
 * pixels. Dialogs are answered by a timer for the system's own, by replaced hooks, or by a
 * DialogScript, and the answer must be in place before the command that opens the dialog. Page
 * sizes and OLE extents use different units: 600 on the page is 1270 in an extent.
 */
#include <gtest/gtest.h>

#include "designer/printing/print_run.h"
#include "document/document.h"
#include "document/undo_action.h"
#include "document/upcalls.h"
#include "docwin/clipboard.h"
#include "docwin/mouse.h"
#include "foundation/file_stream.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/object_layout.h"
#include "ole/ole_objects.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/screenshot.h"
#include "support/test_tiles.h"
#include "support/undo_judge.h"
#include "text/border_dialogs.h"

namespace {

// What a new tile of the test server measures.
constexpr SIZE kTileSize = {600, 300};

SIZE SizeOf(const OleObject& object) {
    return {Width(object.Box()), Height(object.Box())};
}

// Reads a pixel of the window, so it tests what was painted and not what is stored. Settling first
// lets outstanding repaints finish, and the middle of the box keeps clear of its frame.
COLORREF ShownColour(TestBoard& test, const OleObject& object) {
    test.Settle();
    const RECT box = object.Box();
    const POINT middle = test.InWindow({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    return GetPixel(ScopedWindowDc(test.view.window).Get(), middle.x, middle.y);
}

void RunVerb(TestBoard& test, OleObject& object, int verb) {
    // The command carries only the verb's number, so the object it is meant for must be selected
    // first.
    ObjSelect(test.view, &object);
    test.Command(cmd::FirstVerb + verb);
}

// Writes the field directly, outside the editing commands, and so has to ask for the repaint
// itself.
void MoveBy(TestBoard& test, OleObject& object, int dx) {
    object.x += dx;
    InvalidateRect(test.view.window, nullptr, TRUE);
}

// Drop targets receive their points in screen coordinates, so a point goes from page to window to
// screen.
POINTL OnScreen(TestBoard& test, POINT onPage) {
    POINT point = test.InWindow(onPage);
    ClientToScreen(test.view.window, &point);
    return {point.x, point.y};
}

// Picks an entry in the list of one of the system's dialogs, once that shows, and confirms it.
void AnswerSystemDialog(const char* title, const char* entry) {
    // Static because the timer callback can't capture and runs after this function has returned.
    static struct {
        const char* title;
        const char* entry;
    } answer;
    answer = {title, entry};
    // Started before the dialog exists: the dialog runs its own message loop, which delivers the
    // timer while the command that opened it waits.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND dialog = FindWindowA("#32770", answer.title);
        // The dialog isn't showing yet, or hasn't been found, so the timer stays on and tries
        // again.
        if (!IsWindowVisible(dialog))
            return;
        // Stopped before the dialog is answered, so it's answered once.
        KillTimer(nullptr, timer);
        // Wine's control ids are not the documented ones.
        HWND list = FindWindowExA(dialog, nullptr, "ListBox", nullptr);
        // Skips list boxes on hidden parts of the dialog.
        while (list && !IsWindowVisible(list))
            list = FindWindowExA(dialog, list, "ListBox", nullptr);
        // The message selects the first entry that begins with the text and returns a negative
        // value if there is none.
        EXPECT_TRUE(list && SendMessageA(list, LB_SELECTSTRING, -1, AsParam(answer.entry)) >= 0);
        SaveScreenshot(dialog, answer.title);
        // Posted, not sent, so the callback returns before the dialog begins to close.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
}

void PutDibOnClipboard() {
    const struct {
        // Two by two pixels of 32 bits, at 100 pixels per metre, which makes the picture 2 cm wide
        // and high.
        BITMAPINFOHEADER header{sizeof header, 2, 2, 1, 32, BI_RGB, 0, 100, 100, 0, 0};
        DWORD pixels[4] = {0xff00, 0xff00, 0xff00, 0xff00};
    } dib;
    // The clipboard takes movable memory only.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof dib);
    std::memcpy(LockedGlobal(block).Get(), &dib, sizeof dib);
    // Once the data is set the block belongs to the system and must not be freed here.
    ASSERT_TRUE(OpenClipboard(nullptr) && EmptyClipboard() && SetClipboardData(CF_DIB, block) && CloseClipboard());
}

}  // namespace

TEST(OleObjectsSample, InsertCopyReopenAndDelete) {
    {
        TestBoard test;
        // This test goes through the system's own dialog, so the server must be registered to be
        // listed there.
        RegisterTileServer();
        AnswerSystemDialog("Insert Object", "Test Tile");
        test.Command(cmd::OleTool);
        // A click without a drag leaves the size to the object, and the frame then follows it.
        test.Click({600, 800});
        const OleObject& tile = *OleObjectsOf(test.doc).at(0);
        EXPECT_EQ(SizeOf(tile), kTileSize);
        EXPECT_TRUE(tile.flags.HasAll({ObjectFlag::ScaleWithObject, ObjectFlag::KeepProportions}));
        ASSERT_TRUE(test.SaveAs("one.lbn"));
        test.Command(cmd::Copy);
        test.Command(cmd::Paste);
        // Moves the copy by more than a tile's width of 600, so that neither tile covers the
        // other's middle.
        MoveBy(test, *OleObjectsOf(test.doc).at(1), 1200);
        ASSERT_TRUE(test.SaveAs("two.lbn"));
    }
    TestBoard test("two.lbn");
    test.Command(cmd::SelectTool);
    const auto tiles = OleObjectsOf(test.doc);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(ShownColour(test, *tiles[1]), kNewTileColour);
    RunVerb(test, *tiles[1], tile_verb::Recolour);
    // The two tiles share nothing after reopening: changing one must leave the other's colour
    // alone.
    EXPECT_EQ(ShownColour(test, *tiles[0]), kNewTileColour);
    EXPECT_EQ(ShownColour(test, *tiles[1]), kEditedTileColour);
    // Makes the call a server makes when it opens its window, so the screenshot shows one tile in
    // that state.
    tiles[0]->node->line->OnShowWindow(TRUE);
    test.Settle();
    SaveScreenshot(AppTopWindow(), "ole-objects");

    for (OleObject* tile : tiles) {
        ObjSelect(test.view, tile);
        test.Press(VK_DELETE);
    }
    EXPECT_TRUE(OleObjectsOf(test.doc).empty());
    // With the last object gone, the design must still take other shapes and be saved.
    test.Command(cmd::RectangleTool);
    test.Drag({600, 800}, {900, 1100});
    ASSERT_TRUE(test.SaveAs("none.lbn"));
}

TEST(OleObjectsSample, Print) {
    TestBoard test;
    // Prints while the object counts as open in its server.
    InsertTile(test).node->line->OnShowWindow(TRUE);
    DesignPrintOptions options{.quantityMode = QuantityMode::Pages, .endSide = 1};
    DprComputeQuantities(test.Design(), options, LabelsDiffer::No);
    EXPECT_TRUE(DprPrintWith(test.Design(), test.view, options));
}

TEST(OleObjects, ADraggedFrameKeepsItsSizeAndCancellingSaysNothing) {
    TestBoard test;
    UseTileServer();
    test.Command(cmd::OleTool);
    test.Drag({600, 800}, {2400, 1200});
    const OleObject& tile = *OleObjectsOf(test.doc).at(0);
    // The drag spans 2400 - 600 = 1800 units; the tolerance leaves room for rounding to pixels and
    // snapping.
    EXPECT_NEAR(SizeOf(tile).cx, 1800, 60);
    // A size drawn by hand stands, so neither flag that ties the frame to the object is set.
    EXPECT_FALSE(tile.flags.HasAny({ObjectFlag::ScaleWithObject, ObjectFlag::KeepProportions}));
    test.Undo();

    // A script without steps: it expects no message box when the insertion is cancelled.
    const DialogScript noMessages;
    KitDialogs().insertObject = [](OLEUIINSERTOBJECTA&) -> UINT { return OLEUI_CANCEL; };
    test.Command(cmd::OleTool);
    test.Click({600, 800});
    EXPECT_EQ(CntLastInsertResult(), InsertResult::Cancelled);
    EXPECT_TRUE(OleObjectsOf(test.doc).empty());
}

TEST(OleObjects, TheFrameAndTheServerFollowEachOther) {
    TestBoard test;
    OleObject& tile = InsertTile(test);
    RunVerb(test, tile, tile_verb::Widen);
    // The verb doubles the server's width, and the frame follows from 600 to 1200.
    EXPECT_EQ(SizeOf(tile), (SIZE{2 * kTileSize.cx, kTileSize.cy}));

    // A server that is not running hears of the new size later, and its answer changes nothing.
    CntLineClose(*tile.node->line, CloseMode::SaveIfDirty);
    tile.width += kTileSize.cx;
    ObjUpdateLayout(test.doc, tile, kNoPage, ObjectUpdate::Relayout);
    // The frame is now 1800 wide, but the stored extent still holds the 2540 that belongs to 1200.
    EXPECT_EQ(TileOf(tile).stored.extent, (SIZE{2540, 635}));
    RunVerb(test, tile, tile_verb::Look);
    // Running the verb starts the server, which is then told the new size: 1800 * 1270 / 600 =
    // 3810.
    EXPECT_EQ(TileOf(tile).stored.extent, (SIZE{3810, 635}));
    EXPECT_EQ(SizeOf(tile), (SIZE{3 * kTileSize.cx, kTileSize.cy}));
}

TEST(OleObjects, AVerbThatChangesNothingRecordsNothingAndLeavesTheDesignUnchanged) {
    const struct {
        const char* what;
        int verb;
        bool readOnly;
        HRESULT failure;
    } cases[] = {
        {"a verb that never changes it", tile_verb::Look, false, S_OK},
        {"a server that opened it read only", tile_verb::Recolour, true, S_OK},
        {"a verb that fails", tile_verb::Widen, false, E_FAIL},
    };
    // The failing verb would otherwise stop the test at its prompt.
    KitDialogs().prompt = [](int, HWND, const char*, const char*) { return IDOK; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBoard test;
        OleObject& tile = InsertTile(test);
        TileOf(tile).readOnly = c.readOnly;
        TileOf(tile).failure = c.failure;
        // Compared by difference, since inserting the tile may already have run a verb.
        const int verbsBefore = TileOf(tile).verbsRun;
        const UndoVerdict verdict = JudgeUndo(test, [&] { RunVerb(test, tile, c.verb); });
        EXPECT_EQ(TileOf(tile).verbsRun, verbsBefore + 1);
        EXPECT_EQ(verdict.fault, "");
        EXPECT_EQ(verdict.outcome, UndoOutcome::ChangedNothing);
        // An earlier undo step must survive a verb that changes nothing.
        EXPECT_FALSE(verdict.droppedEarlierUndo);
    }
}

TEST(OleObjects, WhatItsServerSavesFromItsOwnWindowMarksTheDesignModified) {
    TestBoard test;
    OleObject& tile = InsertTile(test);
    ContainerLine& line = *tile.node->line;
    line.OnShowWindow(TRUE);
    // Inserting the tile has already marked the design, so the mark is cleared to see the server's
    // save set it.
    test.doc.modified = false;
    EXPECT_EQ(line.SaveObject(), S_OK);
    // Lets notices that are still queued arrive before the mark is read.
    test.Settle();
    EXPECT_TRUE(test.doc.modified);
    line.OnShowWindow(FALSE);
}

TEST(OleObjects, AChangeAfterASaveIsSavedInTheSameFileOrAnother) {
    {
        TestBoard test;
        InsertTile(test);
        ASSERT_TRUE(test.SaveAs("tile.lbn"));
    }
    const struct {
        const char* what;
        const char* file;
        bool serverSaves;
    } cases[] = {
        {"the same file", "opened.lbn", false},
        {"the same file, once the server has saved the change itself", "opened.lbn", true},
        {"another file", "other.lbn", false},
        {"another file, once the server has saved the change itself", "other.lbn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case may overwrite the file, so each starts from a fresh copy of the untouched
        // design.
        ASSERT_TRUE(CopyFileA("tile.lbn", "opened.lbn", FALSE));
        {
            TestBoard test("opened.lbn");
            OleObject& tile = *OleObjectsOf(test.doc).at(0);
            // Unchanged since it was read, the object is first saved as its storage holds it, and then works there.
            ASSERT_TRUE(test.SaveAs(c.file));
            // Changes the object after the first save, when it works in the file just written.
            RunVerb(test, tile, tile_verb::Recolour);
            if (c.serverSaves) {
                // The server has then nothing left to save, yet the design's next save must still
                // carry the change.
                EXPECT_EQ(tile.node->line->SaveObject(), S_OK);
            }
            ASSERT_TRUE(test.SaveAs(c.file));
        }
        // Opened only after the first board has closed, so the colour must come from the file.
        TestBoard reopened(c.file);
        EXPECT_EQ(ShownColour(reopened, *OleObjectsOf(reopened.doc).at(0)), kEditedTileColour);
    }
}

TEST(OleObjects, AnObjectThatIsNotSavedIsToldOfForItsCause) {
    const struct {
        HRESULT failure;
        const char* told;
        const char* picture;
    } cases[] = {
        {RPC_E_CALL_REJECTED, "Could not save object!", "ole-object-refused"},  // its program is busy
        {STG_E_MEDIUMFULL, "Write error, Disk Full?", "ole-object-disk-full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        TestBoard test;
        OleObject& tile = InsertTile(test);
        // Changes the object, so that saving the design has to ask its server and meets the
        // failure set below.
        RunVerb(test, tile, tile_verb::Recolour);
        TileOf(tile).saveFailure = c.failure;
        {
            DialogScript script;
            script.Then([&](const DialogUser& box) {
                box.Screenshot(c.picture);
                EXPECT_EQ(box.Message(), c.told);
                box.Answer(IDOK);
            });
            EXPECT_FALSE(test.SaveAs("tile.lbn"));
        }
        TileOf(tile).saveFailure = S_OK;
        // The failed attempt must leave object and design usable, so the same save works once the
        // cause is gone.
        EXPECT_TRUE(test.SaveAs("tile.lbn"));
    }
}

// Scaling applies the change of natural size to the frame: from 100 to 200 wide turns 300 into
// 600. Keeping proportions fits the new shape into the frame: 300 by 100 is three to one, so 300
// by 150 becomes 300 by 100. Without a flag, or when a natural size of zero gives no ratio, the
// frame stays as it is.
TEST(OleObjects, TheFlagsDecideHowAFrameFollowsItsObject) {
    using enum ObjectFlag;
    const struct {
        ObjectFlags flags;
        SIZE old, natural, fitted;
    } cases[] = {
        {ScaleWithObject, {100, 100}, {200, 100}, {600, 150}},
        {KeepProportions, {100, 100}, {300, 100}, {300, 100}},
        {{}, {100, 100}, {200, 100}, {300, 150}},
        {ScaleWithObject, {0, 0}, {200, 100}, {300, 150}},
        {KeepProportions, {100, 100}, {0, 0}, {300, 150}},
    };
    for (const auto& c : cases) {
        OleObject object;
        object.flags = c.flags;
        object.insets = {10, 30, 10, 30};
        // The insets take 20 from the width and 60 from the height, which leaves the 300 by 150
        // that the cases start from.
        object.SetBox({0, 0, 320, 210});
        object.fittedSize = {300, 150};
        object.naturalSize = c.old;
        EXPECT_EQ(OclFollowNaturalSize(object, c.natural), c.fitted) << &c - cases;
    }
}

TEST(OleObjects, AnObjectIsPastedAfterItsDesignHasClosed) {
    {
        TestBoard source;
        OleObject& tile = InsertTile(source);
        RunVerb(source, tile, tile_verb::Recolour);
        // The board closes right after this, so the clipboard must hold the object's data and not
        // refer to the design.
        CntCopyToClipboard(*source.doc.container, *tile.node);
    }
    TestBoard test;
    test.Command(cmd::SelectTool);
    test.Command(cmd::Paste);
    EXPECT_EQ(ShownColour(test, *OleObjectsOf(test.doc).at(0)), kEditedTileColour);

    KitDialogs().pasteSpecial = [](OLEUIPASTESPECIALA& request) -> UINT {
        request.nSelectedIndex = 0;
        // Asks for the same object as an icon, which must show in the aspect of the new line.
        request.dwFlags |= PSF_CHECKDISPLAYASICON;
        return OLEUI_OK;
    };
    test.Command(cmd::PasteSpecial);
    EXPECT_EQ(OleObjectsOf(test.doc).at(1)->node->line->aspect, DWORD{DVASPECT_ICON});
}

TEST(OleObjects, PasteSpecialKeepsTheDataOfAnObjectWhoseProgramIsMissing) {
    {
        TestBoard test;
        RunVerb(test, InsertTile(test), tile_verb::Recolour);
        ASSERT_TRUE(test.SaveAs("tile.lbn"));
    }
    // As on a machine without the program: OLE then loads the object through its default handler.
    wchar_t key[kPathSize] = L"CLSID\\";
    // Appends the class id in braces to the key; the size passed is what remains of the buffer
    // after the prefix.
    StringFromGUID2(kTileClass, key + wcslen(key), kPathSize - wcslen(key));
    // Later tests need the server too, so its registration must be put back, as is done below.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, key), ERROR_SUCCESS);
    {
        TestBoard test("tile.lbn");
        CntCopyToClipboard(*test.doc.container, *OleObjectsOf(test.doc).at(0)->node);
        KitDialogs().pasteSpecial = [](OLEUIPASTESPECIALA& request) -> UINT {
            // Picks the first format offered.
            request.nSelectedIndex = 0;  // the object itself
            return OLEUI_OK;
        };
        test.Command(cmd::SelectTool);
        test.Command(cmd::PasteSpecial);
        ASSERT_TRUE(test.SaveAs("pasted.lbn"));
    }
    // With the server registered again, both tiles can be loaded and their stored colour read.
    RegisterTileServer();
    TestBoard test("pasted.lbn");
    const auto tiles = OleObjectsOf(test.doc);
    ASSERT_EQ(tiles.size(), 2u);
    for (OleObject* tile : tiles) {
        ASSERT_TRUE(CntLineLoad(*tile->node->line));
        EXPECT_EQ(TileOf(*tile).stored.colour, kEditedTileColour);
    }
}

TEST(OleObjects, PasteSpecialMakesAPictureOfABitmap) {
    TestBoard test;
    PutDibOnClipboard();
    // The ordinary paste takes no picture from this clipboard, so only the special one can bring
    // it in.
    EXPECT_FALSE(CntCanPaste(kPictureFormats));

    AnswerSystemDialog("Paste Special", "Picture (DIB)");
    test.Command(cmd::PasteSpecial);
    EXPECT_TRUE(As<PictureObject>(test.view.currentObject));
    ASSERT_TRUE(test.SaveAs("picture.lbn"));
    // The picture is no OLE object, so the file needs no compound storage.
    EXPECT_NE(FileKind(*ScopedFile(FileOpen("picture.lbn", FileMode::Read))), StreamKind::Compound);
}

TEST(OleObjects, ADropLandsAtItsMark) {
    TestBoard test;
    const auto dragged = CntMakeClipboardDocument(*test.doc.container, *InsertTile(test).node);
    IDropTarget& target = test.doc.container->dropTarget;
    // The refusal shows that the view's window already has a drop target.
    EXPECT_EQ(RegisterDragDrop(test.view.window, &target), DRAGDROP_E_ALREADYREGISTERED);

    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target.DragEnter(&dragged->data, 0, OnScreen(test, {1500, 700}), &effect);
    // No key is held, so a move is chosen from the two effects allowed.
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
    const POINTL place = OnScreen(test, {1800, 900});
    target.DragOver(0, place, &effect);
    SaveScreenshot(AppTopWindow(), "ole-drop-mark");
    EXPECT_EQ(target.Drop(&dragged->data, 0, place, &effect), S_OK);
    // The drop must also end the tracking of its mark, or the view would remain in a drag.
    EXPECT_EQ(WpvMouseTrack().state, DragState::Idle);

    const RECT box = OleObjectsOf(test.doc).at(1)->Box();
    // The point went through whole pixels on its way, so the position is compared with some
    // tolerance.
    EXPECT_NEAR(box.left, 1800, 20);
    EXPECT_NEAR(box.top, 900, 20);
    test.Undo();
    // Undo removes the dropped tile and leaves the one that was dragged.
    EXPECT_EQ(OleObjectsOf(test.doc).size(), 1u);
}

TEST(OleObjects, TakeABorderThatIsSavedDrawnAndShownAgain) {
    constexpr int kLine = 50;
    const auto expectLines = [](const BorderBox& border) {
        for (const BorderLine& line : {border.top, border.bottom, border.left, border.right})
            EXPECT_EQ(line, BdrPresetLine(3));
    };
    {
        TestBoard test;
        OleObject& tile = InsertTile(test);
        const Margins insets = tile.insets;
        const BorderBox before = tile.border;
        ObjSelect(test.view, &tile);
        // Empties the undo slot, so what it holds afterwards comes from the border command.
        UndoDiscard();
        DialogScript script;
        script.Then([](const DialogUser& dialog) {
            dialog.Click(border_dialog::id::Presets + 3);
            dialog.Ok();
        });
        test.Command(cmd::Borders);
        expectLines(tile.border);
        // The frame keeps its size and the object gives the lines room.
        EXPECT_EQ(SizeOf(tile), kTileSize);
        EXPECT_EQ(tile.insets,
                  (Margins{insets.left + kLine, insets.top + kLine, insets.right + kLine, insets.bottom + kLine}));
        // The lines take 50 on each side, leaving 500 by 200 of the 600 by 300: 500 * 1270 / 600 =
        // 1058 and 200 * 1270 / 600 = 423.
        EXPECT_EQ(TileOf(tile).stored.extent, (SIZE{1058, 423}));
        const RECT box = tile.Box();
        // Half a line's width in from the left edge, so the pixel lies in the middle of the line,
        // where it must be black.
        const POINT onLine = test.InWindow({box.left + kLine / 2, (box.top + box.bottom) / 2});
        test.Settle();
        EXPECT_EQ(GetPixel(ScopedWindowDc(test.view.window).Get(), onLine.x, onLine.y), 0u);
        SaveScreenshot(test.window, "ole-bordered");
        ASSERT_TRUE(UndoGetSlot());
        EXPECT_EQ(UndoGetSlot()->action, static_cast<int>(UndoAction::EditObject));
        ASSERT_TRUE(UndoPerform());
        const OleObject& undone = *OleObjectsOf(test.doc).at(0);
        EXPECT_EQ(undone.border, before);
        EXPECT_EQ(undone.insets, insets);
        // A second call undoes the undo, so the design is saved with its border.
        ASSERT_TRUE(UndoPerform());
        ASSERT_TRUE(test.SaveAs("bordered.lbn"));
    }
    TestBoard test("bordered.lbn");
    OleObject& tile = *OleObjectsOf(test.doc).at(0);
    expectLines(tile.border);
    ObjSelect(test.view, &tile);
    // Clears the slot, so that a cancelled dialog that recorded something would show.
    UndoDiscard();
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        // The dialog must recognise the lines read from the file as the preset they were made
        // with.
        EXPECT_TRUE(dialog.IsChecked(border_dialog::id::Presets + 3));
        dialog.Cancel();
    });
    test.Command(cmd::Borders);
    EXPECT_EQ(UndoGetSlot(), nullptr) << "a cancelled dialog changes nothing";
    EXPECT_FALSE(test.doc.modified);
}
