#include "docwin/alerts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/files/open_databases.h"
#include "database/merge/merge_link.h"
#include "database/records/cursor.h"
#include "database/table/table.h"
#include "designs/design.h"
#include "dialogs/manager/dialog.h"
#include "document/body/record_io.h"
#include "docwin/pane.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/told_failures.h"
#include "foundation/undo_slot.h"
#include "objects/painting/object_painter.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "res/objects.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/layout_walk.h"
#include "support/message_boxes.h"
#include "support/refusal_sweep.h"
#include "support/refused_windows.h"
#include "support/test_dialogs.h"
#include "support/test_editor.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kOutOfMemory = {"Out of memory"};

// A request refused while the reserve is held is asked once more.
constexpr int kRequestsWithReserve = 2;

// No layout of the resources has this number.
constexpr int kNoSuchDialog = 32123;

}  // namespace

TEST(ShortageMessages, ANewFailureIsToldThoughAnEarlierOneWasToldJustBefore) {
    MessageBoxLog boxes;
    // Failures that are not a refused request of the memory layer, each as the program meets it.
    const struct {
        const char* what;
        std::function<void()> fail;
    } failures[] = {
        {"a view without a drawing context", [] { WpvCommandRefused(nullptr, cmd::Bold); }},
        // The system refused the request, and the reserve answered it: a loader then stops.
        {"a reserve given back for a request",
         [] {
             MemSimulateFailures(1);
             MemFree(MemAlloc(sizeof(int)));
             MemSimulateFailures(0);
             EXPECT_FALSE(RecHasMemory());
         }},
        // The reserve could not be set aside again, and the user was warned of that before.
        {"a reserve that cannot be set aside again",
         [] {
             MemSimulateFailures(1);
             EXPECT_FALSE(MemSetReserve());
             MemSimulateFailures(0);
             EXPECT_FALSE(RecHasMemory());
         }},
    };
    // What the user was told before, in another command or another document.
    const struct {
        const char* what;
        std::function<void()> tell;
    } earlier[] = {
        {"a refused request",
         [] {
             EXPECT_EQ(MemAlloc(kMemMaxBlock + 1), nullptr);
             WpvError(nullptr, str::OutOfMemory);
         }},
        {"a message of its own", [] { WpvError(nullptr, str::ReadError); }},
    };
    for (const auto& before : earlier) {
        for (const auto& failure : failures) {
            before.tell();
            ASSERT_EQ(boxes.Take().size(), 1u) << before.what;
            failure.fail();
            EXPECT_EQ(boxes.Take(), kOutOfMemory) << failure.what << " after " << before.what;
            // The callers that then give up add nothing to it.
            WpvError(nullptr, str::OutOfMemory);
            EXPECT_EQ(boxes.Take(), Texts{}) << failure.what << " after " << before.what;
            MemSetReserve();
        }
    }
}

TEST(ShortageMessages, AFailureOfAnotherKindIsNotBlamedOnMemoryThatRanShortBefore) {
    TestEditor editor;
    MessageBoxLog boxes;
    std::ofstream("unreadable.txt") << "";
    // Failures for want of something other than memory, some told in words of their own and some not at all.
    const struct {
        const char* what;
        std::function<void()> fail;
    } failures[] = {
        {"a merge file that cannot be read",
         [&] { EXPECT_FALSE(MrgSetFile(editor.doc, editor.view, "unreadable.txt", MergeKind::TabText, true)); }},
        {"a database that is not there", [] { EXPECT_EQ(DbOpenFile("absent.qvd", OpenAs::Itself), nullptr); }},
        {"a dialog without its layout",
         [] { EXPECT_EQ(DlgRunModal(AppMainModule, kNoSuchDialog, nullptr, nullptr), -1); }},
    };
    for (const auto& failure : failures) {
        failure.fail();
        const Texts alone = boxes.Take();
        ASSERT_NE(alone, kOutOfMemory) << failure.what;
        // A request refused, both times that it was asked, and done without by its caller: memory ran short, but
        // nothing failed.
        MemSetReserve();
        MemSimulateFailures(kRequestsWithReserve);
        EXPECT_EQ(MemAlloc(sizeof(int)), nullptr);
        MemSimulateFailures(0);
        ASSERT_TRUE(MemRanShort());
        failure.fail();
        EXPECT_EQ(boxes.Take(), alone) << failure.what;
        MemSetReserve();
    }
}

// The ways in which the program tells that an operation gave up for want of memory. Those that say nothing more are
// kept back when the user has heard of it; the others tell what became of the pictures, and are counted.
const struct {
    const char* what;
    std::function<void(const FailureMark& since)> tell;
    bool onlyShortage = true;
} kShortageTellers[] = {
    {"an error box", [](const FailureMark&) { WpvError(nullptr, str::OutOfMemory); }},
    {"an operation that gave up without a word", [](const FailureMark& since) { RecTellShortage(since); }},
    {"a dialog that could not be shown", [](const FailureMark& since) { DlgNotShown(nullptr, since); }},
    {"a table that memory ran short for",
     [](const FailureMark&) {
         const ScopedValue status(TblStatus, TableStatus::OutOfMemory);
         DbShowTableError(nullptr);
     }},
    {"pictures that could not be painted",
     [](const FailureMark&) {
         FrameSetPendingError(str::NoMemoryToPaintPictures);
         FrameShowPendingError(false);
     },
     false},
    {"a picture that could not be previewed",
     [](const FailureMark&) { RndAskPictureMemory(nullptr, PictureRecord{}, Medium::Screen); }, false},
};

TEST(ShortageMessages, ARefusedRequestIsToldOnceWhoeverTellsOfItFirst) {
    MessageBoxLog boxes;
    for (const auto& first : kShortageTellers) {
        for (const auto& then : kShortageTellers) {
            if (!then.onlyShortage)
                continue;
            const FailureMark mark;
            // Refused for its size, which is no less a want of memory to the user.
            EXPECT_EQ(MemAlloc(kMemMaxBlock + 1), nullptr);
            first.tell(mark);
            EXPECT_EQ(boxes.Take().size(), 1u) << first.what;
            then.tell(mark);
            EXPECT_EQ(boxes.Take(), Texts{}) << then.what << " after " << first.what;
        }
    }
}

TEST(ShortageMessages, ADialogWhoseWindowTheSystemRefusesSaysSoOnce) {
    UseTestDialogs();
    MessageBoxLog boxes;
    {
        const RefusedWindows refused(kDialogClass);
        EXPECT_EQ(DlgRunModal(AppMainModule, form::Dialog, nullptr, nullptr), -1);
        EXPECT_EQ(refused.Refused(), 1);
    }
    EXPECT_EQ(boxes.Take(), kOutOfMemory);
    // A modeless one alike; the caller that then gives up adds nothing.
    const FailureMark mark;
    {
        const RefusedWindows refused(kDialogClass);
        EXPECT_EQ(DlgCreateModeless(AppMainModule, form::Dialog, nullptr, nullptr), nullptr);
    }
    RecTellShortage(mark);
    EXPECT_EQ(boxes.Take(), kOutOfMemory);
}

// A key that the view cannot serve, since it gets no drawing context, changes nothing and is told once: a letter comes
// as a character alone, and any other key as a key stroke followed by its character.
TEST(ShortageMessages, AKeyThatTheViewCannotServeIsToldOnce) {
    TestEditor editor("text");
    MessageBoxLog boxes;
    const auto refused = [&](auto send) {
        MemSimulateFailures(kRequestsWithReserve);
        send();
        MemSimulateFailures(0);
        ASSERT_TRUE(MemSetReserve());
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&message);
    };
    const struct {
        const char* key;
        KeyCode stroke;  ///< 0 for a letter.
        char character;
        Texts told;
    } cases[] = {
        {"a letter", 0, 'a', kOutOfMemory},
        {"a digit", '5', '5', kOutOfMemory},
        {"a capital", key::Shift | 'A', 'A', kOutOfMemory},
        {"Backspace", VK_BACK, '\b', kOutOfMemory},
        {"a control character, which types nothing", 0, '\x01', Texts{}},
    };
    for (const auto& c : cases) {
        refused([&] {
            if (c.stroke == 0) {
                editor.Send(WM_CHAR, static_cast<uint8_t>(c.character));
                return;
            }
            // As the message loop delivers them: the character waits while the key stroke is served.
            PostMessageA(editor.view.window, WM_CHAR, static_cast<uint8_t>(c.character), 0);
            editor.Press(c.stroke);
        });
        EXPECT_EQ(boxes.Take(), c.told) << c.key;
        EXPECT_EQ(editor.Text(), "text") << c.key;
    }
}

// A key that edits text, pressed as a user would with each of its requests to the memory layer refused in turn, either
// does its edit or leaves the text as it was and says so once.
TEST(ShortageMessages, AnEditingKeyThatMemoryStopsIsToldOnce) {
    const struct {
        const char* name;
        KeyCode code;
        std::string done;
    } keys[] = {
        {"a letter", 'A', "teaxt"},    {"a digit", '5', "te5xt"},    {"Tab", VK_TAB, "te\txt"},
        {"Backspace", VK_BACK, "txt"}, {"Delete", VK_DELETE, "tet"}, {"Enter", VK_RETURN, "te\nxt"},
    };
    for (const auto& k : keys) {
        int refusals = 0;
        for (int granted = 0;; ++granted) {
            TestEditor editor("text");
            editor.Press(VK_RIGHT, 2);
            editor.Settle();
            bool met = false;
            const RefusedRun run = RunWithMemoryRefused(granted, [&] {
                PressKey(k.code);
                met = RefusalMet(Refuser::Memory);
            });
            if (!met)
                break;
            ++refusals;
            editor.Settle();
            const std::string text = editor.Text();
            if (text != k.done) {
                EXPECT_EQ(text, "text") << k.name << ", request " << granted;
                EXPECT_EQ(run.told, kOutOfMemory) << k.name << ", request " << granted;
            } else {
                EXPECT_LE(run.told.size(), 1u) << k.name << ", request " << granted;
            }
        }
        EXPECT_GT(refusals, 0) << k.name;
    }
}

// The editor sets the reserve aside again at the next key or command; when it cannot, it warns once, until it could.
// Without a reserve, text is not copied, so the key itself is refused, and told of unless the warning has just been.
TEST(ShortageMessages, AReserveThatCannotBeSetAsideAgainIsWarnedOfOnce) {
    TestEditor editor("text");
    const ViewDc held(editor.view);  // so that the first request of a key is the reserve's
    const Texts warning = {
        "The system is critically low on memory.\nPlease close some documents and/or windows before "
        "continuing."};
    const struct {
        bool reserveGoes;
        bool refused;
        Texts told;
        std::string text;
    } rounds[] = {
        {true, true, warning, "text"},
        {false, true, kOutOfMemory, "text"},
        {false, false, {}, "atext"},
        {true, true, warning, "aatext"},  // which goes on with the typing of the last round, and copies nothing
    };
    for (const auto& round : rounds) {
        // Jobs that the message's own loop would run, and that would set the reserve aside meanwhile, are done.
        editor.Settle();
        MessageBoxLog boxes;
        if (round.reserveGoes) {
            MemSimulateFailures(1);
            MemFree(MemAlloc(sizeof(int)));
        }
        MemSimulateFailures(round.refused ? 1 : 0);
        editor.Type("a");
        MemSimulateFailures(0);
        EXPECT_EQ(boxes.Take(), round.told) << &round - rounds;
        EXPECT_EQ(MemReserveGone(), round.refused) << &round - rounds;
        EXPECT_EQ(editor.Text(), round.text) << &round - rounds;
    }
    MemSetReserve();
}

// Undo whose view can have no drawing context changes nothing and says so once, and the action waits to be undone.
TEST(ShortageMessages, AnUndoThatCannotBeDoneIsToldAndStaysToBeDone) {
    for (int granted = 0, refused = 0;; ++granted) {
        TestEditor editor("text");
        editor.Type("ab");
        editor.Settle();
        const RefusedRun run =
            RunWithMemoryRefused(granted, [] { SendMessageA(AppTopWindow(), WM_COMMAND, cmd::Undo, 0); });
        if (editor.Text() == "text") {
            EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Redo Typing\tCtrl+Z") << granted;
            if (!run.met) {
                EXPECT_GT(refused, 0) << "the sweep reached no refusal that stopped the undo";
                break;
            }
            continue;
        }
        ++refused;
        EXPECT_EQ(editor.Text(), "abtext") << granted;
        EXPECT_EQ(run.told, kOutOfMemory) << granted;
        EXPECT_EQ(editor.MenuItem(cmd::Undo), "&Undo Typing\tCtrl+Z") << granted;
        editor.Undo();
        EXPECT_EQ(editor.Text(), "text") << granted;
    }
}
