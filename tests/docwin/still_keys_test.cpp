// A key that changes nothing leaves everything as it was: every editing and moving key, alone and with Ctrl and
// Shift, pressed at every edge of a design's frame (the start and end of its text, an empty frame, an empty paragraph,
// the whole text selected, a caret just before and just after a field), as a user presses it. Where the text stays as
// it was, the design's modified flag, its undo and, for an editing key, the selection stay too; a moving key changes
// nothing but the selection; Esc, with nothing to cancel, changes nothing at all. A key that does change the text marks
// the design changed and can be undone.
//
// `./test` runs a slice of the cases; PLUMTAG_STILL_KEYS=all runs every one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/undo_slot.h"
#include "objects/frames/navigation.h"
#include "objects/frames/text_frame.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/layout_walk.h"
#include "support/promise_walk.h"
#include "support/test_board.h"
#include "support/undo_judge.h"
#include "text/fields/fields.h"

namespace {

/// A frame of its own on the first label, clear of its items, with the caret at the end of `text`.
void FrameWith(TestBoard& test, std::string_view text) {
    constexpr RECT kRoomy = {300, 200, 2800, 1150};
    TextFrame* frame = TfrCreate(test.doc, test.view, kRoomy, {}, 0, {}, false, 0);
    ASSERT_TRUE(frame);
    TfrActivateAt(*frame->flow, test.view, FlowEnd::Start);
    test.Type(text);
    test.Settle();
}

/// "ab", a field, then "cd", with the caret `back` places from the end.
void AroundAField(TestBoard& test, int back) {
    FrameWith(test, "ab");
    ASSERT_TRUE(FldInsertCounter(test.view, 1, 1, 99, 1, {}));
    test.Type("cd");
    test.Press(VK_LEFT, back);
}

struct Edge {
    const char* name;
    std::function<void(TestBoard&)> make;
};

const Edge kEdges[] = {
    {"the start of the text",
     [](TestBoard& test) {
         FrameWith(test, "ab\ncd");
         test.Press(key::Ctrl | VK_HOME);
     }},
    {"the end of the text", [](TestBoard& test) { FrameWith(test, "ab\ncd"); }},
    {"an empty frame", [](TestBoard& test) { FrameWith(test, ""); }},
    {"an empty paragraph",
     [](TestBoard& test) {
         FrameWith(test, "ab\n\ncd");
         test.Press(VK_UP);
     }},
    {"the whole text selected",
     [](TestBoard& test) {
         FrameWith(test, "ab\ncd");
         test.Command(cmd::SelectAll);
     }},
    {"a caret just before a field", [](TestBoard& test) { AroundAField(test, 3); }},
    {"a caret just after a field", [](TestBoard& test) { AroundAField(test, 2); }},
};

enum class KeyKind { Editing, Moving, Cancelling };

struct StillKey {
    KeyCode key;
    KeyKind kind;
};

std::vector<StillKey> Keys() {
    std::vector<StillKey> keys;
    for (KeyCode modifiers : {0, key::Ctrl}) {
        keys.push_back({modifiers | VK_DELETE, KeyKind::Editing});
        keys.push_back({modifiers | VK_BACK, KeyKind::Editing});
    }
    // A frame of one area takes no page or column break.
    keys.push_back({key::Ctrl | VK_RETURN, KeyKind::Editing});
    keys.push_back({key::Ctrl | key::Shift | VK_RETURN, KeyKind::Editing});
    for (KeyCode modifiers : {0, key::Shift, key::Ctrl, key::Ctrl | key::Shift}) {
        for (int moving : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT})
            keys.push_back({modifiers | moving, KeyKind::Moving});
    }
    keys.push_back({VK_ESCAPE, KeyKind::Cancelling});
    return keys;
}

struct Seen {
    std::string file, undo, selection;
    bool modified;
};

Seen Look(TestBoard& test) {
    return {SavedNow(test), test.MenuItem(cmd::Undo), test.Selection(), test.doc.modified};
}

/// What pressing the key at the edge did that it must not do; empty when all is well.
std::string Judge(const Edge& edge, const StillKey& key) {
    TestBoard test;
    edge.make(test);
    test.Settle();
    UndoDiscard();
    test.doc.modified = false;
    const Seen before = Look(test);
    PressKey(key.key, AppTopWindow(), theFrame.currentAccel);
    test.Settle();
    const Seen after = Look(test);
    test.doc.modified = false;

    if (after.file != before.file) {
        if (key.kind != KeyKind::Editing)
            return "changes the text";
        if (!after.modified)
            return "changes the text without marking the design changed";
        if (after.undo == before.undo)
            return "changes the text, and the Edit menu still reads \"" + after.undo + "\"";
        return "";
    }
    std::string wrong;
    if (after.modified)
        wrong += ", marks the design changed";
    if (after.undo != before.undo)
        wrong += ", makes the Edit menu read \"" + after.undo + "\"";
    if (key.kind != KeyKind::Moving && after.selection != before.selection)
        wrong += ", moves the selection from \"" + before.selection + "\" to \"" + after.selection + "\"";
    return wrong.empty() ? "" : "changes nothing in the text, but" + wrong.substr(1);
}

constexpr int kSlice = 3;

}  // namespace

TEST(StillKeys, AKeyThatChangesNothingLeavesEverythingAsItWas) {
    StartDesignerForTests();
    const std::vector<StillKey> keys = Keys();
    const bool all = SweepsAll("PLUMTAG_STILL_KEYS");
    int run = 0;
    std::vector<std::string> faults;
    for (size_t edgeIndex = 0; edgeIndex < std::size(kEdges); ++edgeIndex) {
        const Edge& edge = kEdges[edgeIndex];
        for (size_t keyIndex = 0; keyIndex < keys.size(); ++keyIndex) {
            const StillKey& key = keys[keyIndex];
            // Each edge takes another third of the keys.
            if (!all && (keyIndex + edgeIndex) % kSlice != 1)
                continue;
            ++run;
            if (const std::string fault = Judge(edge, key); !fault.empty())
                faults.push_back(std::string(edge.name) + ": " + KeyName(key.key) + " " + fault);
        }
    }
    std::printf("still keys%s: %zu keys at %zu edges of a design's frame, %d cases run\n", all ? "" : " (a slice)",
                keys.size(), std::size(kEdges), run);
    for (const Edge& edge : kEdges)
        std::printf("  edge: %s\n", edge.name);
    ReportBreaches(faults, {});
}
