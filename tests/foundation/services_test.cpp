/*
 * Exercises small services that keep state between calls: the pending undo action, the busy level,
 * the clipboard and mouse capture, besides some pure arithmetic and letter case functions. The
 * undo tests and the capture test pass a string as context, and their callbacks append to it, so a
 * single comparison proves which callbacks ran, in what order and how often. The undo slot is
 * shared by the whole process, so each undo test ends with nothing pending.
 */
#include <gtest/gtest.h>

#include "foundation/busy.h"
#include "foundation/capture_tracker.h"
#include "foundation/clipboard.h"
#include "foundation/undo_slot.h"
#include "foundation/util.h"

namespace {

// The test framework builds a new fixture for each test, so the window is destroyed even when an
// assertion leaves the test early. The aliases below only give the suites their own names. The
// window is never shown.
struct WithWindow : testing::Test {
    ~WithWindow() override { DestroyWindow(window); }

    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
};

using Busy = WithWindow;
using Clipboard = WithWindow;
using CaptureTracking = WithWindow;

// The context must point to a std::string that outlives the pending action or the tracker, as
// nothing checks the cast.
std::string& LogOf(void* context) {
    return *static_cast<std::string*>(context);
}

/// Logs what it is asked, and records a redo under the next number.
int LoggingUndo(UndoSlot& slot, UndoRequest request, std::span<char>) {
    // Recording the redo here replaces the pending action while this one is still running. The
    // line after it logs the old number, so the slot passed in must not change under the callback:
    // performing 2 logs "undo2" and leaves 3 pending.
    if (request == UndoRequest::Perform)
        UndoSet(slot.action + 1, slot.data, LoggingUndo);
    LogOf(slot.data) += (request == UndoRequest::Perform ? " undo" : " discard") + std::to_string(slot.action);
    return 5;
}

}  // namespace

TEST(Arithmetic, ScalingRoundsHalvesAwayFromZero) {
    // Halves go away from zero: -7 * 10 / 4 is -17.5 and gives -18. A zero divisor gives 0, and
    // 100000 * 100000 needs more than 32 bits before the division brings it back to 333333.
    const struct {
        int a, b, c, result;
    } cases[] = {
        {1, 1, 2, 1},     {-1, 1, 2, -1},   {1, 1, 3, 0}, {2, 1, -3, -1},
        {-7, 10, 4, -18}, {7, -10, -4, 18}, {5, 5, 0, 0}, {100000, 100000, 30000, 333333},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilMulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
    // Operands have 16 fraction bits, so this is -0.5 * 0.5 = -0.25. The tiny negative product on
    // the next line goes down to -1, not to 0, unlike the rounding above.
    EXPECT_EQ(UtilFixMul(-0x8000, 0x8000), -0x4000);
    EXPECT_EQ(UtilFixMul(-1, 1), -1);
}

TEST(Arithmetic, VectorAngles) {
    // Angles are hundredths of a degree, counted from the positive b axis towards positive a, so
    // (1, 0) is 9000. A null vector gives 0. (-1, 1000) lies just short of a full turn and is
    // expected as 0, and INT_MIN has no positive counterpart in an int.
    const struct {
        int a, b, angle;
    } cases[] = {
        {0, 0, 0},      {1, 100, 57},    {99, 100, 4471}, {1, 0, 9000},  {100, -2, 9115},
        {0, -1, 18000}, {-1, -1, 22500}, {-1, 0, 27000},  {-1, 1000, 0}, {INT_MIN, INT_MAX, 31500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilVectorAngle(c.a, c.b), c.angle) << c.a << "," << c.b;
}

TEST(LetterCase, IsIgnoredForAccentsToo) {
    char text[] = "\xC9T\xC9";
    GfxStrLower(text);
    EXPECT_STREQ(text, "\xE9t\xE9");
    EXPECT_EQ(GfxCompareNoCase("Abcdef", "aBCxyz", 3), 0);
    // The fourth letters decide, d before x. Below, the limit of 9 exceeds both texts, so the
    // comparison must stop at the end of the shorter one, which sorts first.
    EXPECT_LT(GfxCompareNoCase("Abcdef", "aBCxyz", 4), 0);
    EXPECT_LT(GfxCompareNoCase("ab", "ABC", 9), 0);
}

TEST(Undo, EachActionEndsExactlyOnce) {
    std::string log;
    UndoSet(1, &log, LoggingUndo);
    UndoSet(2, &log, LoggingUndo);
    // The callback's result is passed on. Performing 2 records 3 as its redo, which the empty
    // UndoSet then discards.
    EXPECT_EQ(UndoPerform(), 5);
    EXPECT_EQ(UndoGetSlot()->action, 3);
    UndoSet(0, nullptr, nullptr);
    EXPECT_EQ(UndoGetSlot(), nullptr);
    // With nothing pending, performing gives 0 while discarding still reports success with 1.
    EXPECT_EQ(UndoPerform(), 0);
    EXPECT_EQ(UndoDiscard(), 1);
    EXPECT_EQ(log, " discard1 undo2 discard3");
}

TEST(Undo, AHoldKeepsThePendingActionForACommandThatChangesNothing) {
    std::string log;
    UndoSet(1, &log, LoggingUndo);
    {
        const UndoHold hold;
        // The hold has set action 1 aside, so recording 2 does not discard it, and taking 2 back
        // makes 1 pending again.
        UndoSet(2, &log, LoggingUndo);
        UndoTakeBack();
    }
    ASSERT_NE(UndoGetSlot(), nullptr);
    EXPECT_EQ(UndoGetSlot()->action, 1);
    {
        const UndoHold hold;
        const UndoHold inner;
        // Nothing is taken back here, so action 1 is finally discarded and 3 remains once both
        // holds have ended.
        UndoSet(3, &log, LoggingUndo);
    }
    EXPECT_EQ(UndoGetSlot()->action, 3);
    {
        const UndoHold hold;
        UndoTakeBack();
    }
    EXPECT_EQ(UndoGetSlot()->action, 3) << "nothing was recorded meanwhile";
    // Without a hold, taking back simply discards the pending action.
    UndoTakeBack();
    EXPECT_EQ(UndoGetSlot(), nullptr);
    EXPECT_EQ(log, " discard2 discard1 discard3");
}

TEST(Undo, AHoldGivesNothingBackOnceAChangeHasBeenMadeAfterIt) {
    std::string log;
    UndoSet(1, &log, LoggingUndo);
    {
        const UndoHold hold;
        UndoSet(2, &log, LoggingUndo);
        {
            // A step of the same command that turns out to change nothing.
            const UndoHold inner;
            // Recording 3 discards 2, whose change stays in the document. Taking 3 back therefore
            // must not revive 1, which described the state before 2.
            UndoSet(3, &log, LoggingUndo);
            UndoTakeBack();
        }
        EXPECT_EQ(UndoGetSlot(), nullptr) << "the first action does not fit the document that the second one left";
    }
    UndoSet(4, &log, LoggingUndo);
    {
        const UndoHold hold;
        UndoSet(6, &log, LoggingUndo);
        // Performing 6 records 7 as its redo. Taking back discards 7 but leaves 4 aside, to be
        // discarded later.
        UndoPerform();
        UndoTakeBack();
        EXPECT_EQ(UndoGetSlot(), nullptr) << "an undo made meanwhile";
    }
    EXPECT_EQ(log, " discard2 discard3 discard1 undo6 discard7 discard4");
}

TEST(Undo, AHoldGivesBackWhatItSetAsideToACommandThatUndidItsOwnChange) {
    std::string log;
    UndoSet(1, &log, LoggingUndo);
    {
        const UndoHold hold;
        UndoSet(2, &log, LoggingUndo);
        UndoPerform();
        // UndoTakeBack gives nothing back after an undo. This call does, because the caller knows
        // that the document is as it was before the hold: redo 3 is discarded and 1 returns.
        UndoGiveBackHeld();
    }
    ASSERT_NE(UndoGetSlot(), nullptr);
    EXPECT_EQ(UndoGetSlot()->action, 1);
    UndoDiscard();
    UndoGiveBackHeld();
    EXPECT_EQ(UndoGetSlot(), nullptr) << "without a hold there is nothing to give back";
    EXPECT_EQ(log, " undo2 discard3 discard1");
}

TEST_F(Busy, OnlyTheOutermostLevelActs) {
    const HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    SetCursor(cross);
    // If this drove the level below zero, the outer scope below would no longer count as the
    // outermost.
    UtilBusy(nullptr, 0);  // An end too many does no harm.
    {
        BusyScope outer(window);
        { BusyScope inner(window); }
        // Stock cursors are shared, so loading one again gives the same handle and handles can be
        // compared. The inner scope has ended by now and must not have restored anything.
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
        EXPECT_EQ(GetCapture(), window);
    }
    EXPECT_EQ(GetCursor(), cross);
    EXPECT_EQ(GetCapture(), nullptr);

    SetCapture(window);
    { BusyScope busy(window); }
    EXPECT_EQ(GetCapture(), window) << "a capture that it did not take";
}

TEST_F(Clipboard, BuffersCarryExactlyWhatWasWritten) {
    const UINT format = ClipRegisterFormat("Plumtag test");
    const ClipScope clipboard(window);
    ASSERT_TRUE(clipboard && ClipEmpty());
    ClipBuffer* written = ClipNewBuffer(format);
    // 70000 bytes exceed what 16 bits can count, and 0xFF must later read back as 255 and not as
    // the failure value -1.
    for (int i = 0; i < 70000; ++i)
        ASSERT_TRUE(ClipWriteChar(*written, 0xFF));
    // From the end, the offset counts backwards, and the result is the position before the move.
    // Writing 4 bytes at 69998 thus gives 70002 in total.
    EXPECT_EQ(ClipSeek(*written, 2, SeekOrigin::End), 70000);
    EXPECT_EQ(ClipWrite(*written, "plum", 4), 4);
    ASSERT_TRUE(ClipPutBuffer(written));

    const ScopedClipBuffer view(ClipGetData(format));
    EXPECT_EQ(ClipBytes(*view).size(), 70002u);
    EXPECT_EQ(ClipWrite(*view, "x", 1), -1);
    // Moves to 69997, the last 0xFF before "plum". Both refused seeks must leave the position
    // there, or the reads below would not meet that byte and then the word.
    ClipSeek(*view, 5, SeekOrigin::End);
    EXPECT_EQ(ClipSeek(*view, -1, SeekOrigin::Current), -1);
    EXPECT_EQ(ClipSeek(*view, 65000, SeekOrigin::Start), -1);
    EXPECT_EQ(ClipReadChar(*view), 255);
    char text[9] = "";
    EXPECT_EQ(ClipRead(*view, text, 8), 4);
    EXPECT_STREQ(text, "plum");
    EXPECT_EQ(ClipReadChar(*view), -1);

    EXPECT_TRUE(ClipPutBuffer(ClipNewBuffer(CF_DIF)));
    EXPECT_TRUE(ClipHasFormat(CF_DIF)) << "announced, though empty";
}

TEST_F(CaptureTracking, EndsWithExactlyOneCallback) {
    const struct {
        UINT message;
        WPARAM key;
        const char* log;
    } cases[] = {
        {WM_LBUTTONUP, 0, "accept-7"},
        {WM_KEYDOWN, VK_RETURN, "accept-7"},
        {WM_KEYDOWN, VK_ESCAPE, "cancel"},
        {WM_RBUTTONDOWN, 0, "cancel"},
        {WM_QUIT, 0, "cancel"},
    };
    for (const auto& c : cases) {
        std::string log;
        CaptureTracker tracker{
            .window = window,
            .context = &log,
            .onAccept = [](CaptureTracker& t, POINT at) { LogOf(t.context) += "accept" + std::to_string(at.x); },
            .onCancel = [](CaptureTracker& t) { LogOf(t.context) += "cancel"; },
        };
        // Both messages are queued beforehand, so the tracking loop finds its end without any
        // user. The closing message carries point 0, yet -7 is expected, so the accepted point
        // comes from the last move and keeps its sign.
        PostMessageA(window, WM_MOUSEMOVE, 0, PackPoint({-7, 2}));
        PostMessageA(window, c.message, c.key, 0);
        const bool accepted = UtilTrackCapture(tracker);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(accepted, log != "cancel");
        EXPECT_EQ(GetCapture(), nullptr);
    }
}
