// A key that changes nothing leaves everything as it was: every editing and moving key, alone and with Ctrl and
// Shift, pressed at every edge of a design's frame (the start and end of its text, an empty frame, an empty paragraph,
// the whole text selected, a caret just before and just after a field) and of a document's main text (the same, and a
// caret just before and just after a page break), as a user presses it. Where the text stays as it was, the
// document's modified flag, its undo and, for an editing key, the selection stay too; a moving key changes nothing but
// the selection; Esc, with nothing to cancel, changes nothing at all. A key that does change the text marks the
// document changed and can be undone.
//
// `./test` runs a slice of the cases; PLUMTAG_STILL_KEYS=all runs every one.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/frames/navigation.h"
#include "objects/frames/text_frame.h"
#include "platform/base/scoped.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "support/document_state.h"
#include "support/layout_walk.h"
#include "support/promise_walk.h"
#include "support/test_board.h"
#include "support/test_editor.h"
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

template <class Test>
struct Edge {
    const char* name;
    std::function<void(Test&)> make;
};

const Edge<TestBoard> kFrameEdges[] = {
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

/// "ab", a page break, then "cd", with the caret `back` places from the end.
void AroundAPageBreak(TestEditor& test, int back) {
    test.Type("ab");
    test.Press(key::Ctrl | VK_RETURN);
    test.Type("cd");
    test.Press(VK_LEFT, back);
}

// The main text of a document, which takes page breaks, where a design's frame takes none.
const Edge<TestEditor> kTextEdges[] = {
    {"the start of the text",
     [](TestEditor& test) {
         test.Type("ab\ncd");
         test.Press(key::Ctrl | VK_HOME);
     }},
    {"the end of the text", [](TestEditor& test) { test.Type("ab\ncd"); }},
    {"an empty text", [](TestEditor&) {}},
    {"an empty paragraph",
     [](TestEditor& test) {
         test.Type("ab\n\ncd");
         test.Press(VK_UP);
     }},
    {"the whole text selected",
     [](TestEditor& test) {
         test.Type("ab\ncd");
         test.Command(cmd::SelectAll);
     }},
    {"a caret just before a page break", [](TestEditor& test) { AroundAPageBreak(test, 3); }},
    {"a caret just after a page break", [](TestEditor& test) { AroundAPageBreak(test, 2); }},
};

enum class KeyKind { Editing, Moving, Cancelling };

constexpr int kSlice = 3;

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

Seen Look(TestEditor& test) {
    return {DocumentState(test.doc).saved, test.MenuItem(cmd::Undo), test.Selection(), test.doc.modified};
}

/// What pressing the key did that it must not do; empty when all is well.
std::string Verdict(const Seen& before, const Seen& after, KeyKind kind) {
    if (after.file != before.file) {
        if (kind != KeyKind::Editing)
            return "changes the text";
        if (!after.modified)
            return "changes the text without marking the document changed";
        if (after.undo == before.undo)
            return "changes the text, and the Edit menu still reads \"" + after.undo + "\"";
        return "";
    }
    std::string wrong;
    if (after.modified)
        wrong += ", marks the document changed";
    if (after.undo != before.undo)
        wrong += ", makes the Edit menu read \"" + after.undo + "\"";
    if (kind != KeyKind::Moving && after.selection != before.selection)
        wrong += ", moves the selection from \"" + before.selection + "\" to \"" + after.selection + "\"";
    return wrong.empty() ? "" : "changes nothing in the text, but" + wrong.substr(1);
}

/// Makes the edge afresh, presses the key there through the frame's loop and `table`, and judges what it did.
template <class Test>
std::string Judge(const Edge<Test>& edge, const StillKey& key, const AccelTable* table) {
    Test test;
    edge.make(test);
    test.Settle();
    UndoDiscard();
    test.doc.modified = false;
    const Seen before = Look(test);
    PressKey(key.key, AppTopWindow(), table ? table : theFrame.currentAccel);
    test.Settle();
    const Seen after = Look(test);
    test.doc.modified = false;
    return Verdict(before, after, key.kind);
}

/// Presses the keys at the edges, each edge another third of them in a slice, and notes what goes wrong.
template <class Test>
int SweepEdges(std::span<const Edge<Test>> edges, const char* where, const AccelTable* table,
               std::vector<std::string>& faults) {
    const std::vector<StillKey> keys = Keys();
    const bool all = SweepsAll("PLUMTAG_STILL_KEYS");
    int run = 0;
    for (size_t edgeIndex = 0; edgeIndex < edges.size(); ++edgeIndex) {
        for (size_t keyIndex = 0; keyIndex < keys.size(); ++keyIndex) {
            if (!all && (keyIndex + edgeIndex) % kSlice != 1)
                continue;
            ++run;
            if (const std::string fault = Judge(edges[edgeIndex], keys[keyIndex], table); !fault.empty())
                faults.push_back(std::string(where) + ", " + edges[edgeIndex].name + ": " +
                                 KeyName(keys[keyIndex].key) + " " + fault);
        }
    }
    std::printf("still keys%s: %zu keys at %zu edges of %s, %d cases run\n", all ? "" : " (a slice)", keys.size(),
                edges.size(), where, run);
    for (const auto& edge : edges)
        std::printf("  edge: %s\n", edge.name);
    return run;
}

}  // namespace

TEST(StillKeys, AKeyThatChangesNothingLeavesEverythingAsItWas) {
    StartDesignerForTests();
    std::vector<std::string> faults;
    SweepEdges<TestBoard>(kFrameEdges, "a design's frame", nullptr, faults);
    ReportBreaches(faults, {});
}

TEST(StillKeys, AKeyThatChangesNothingInADocumentsTextLeavesEverythingAsItWas) {
    StartDesignerForTests();
    const ScopedMem<AccelTable> table(AccelLoad(AppMainModule, accel::Editor));
    ASSERT_TRUE(table);
    std::vector<std::string> faults;
    SweepEdges<TestEditor>(kTextEdges, "a document's text", table.Get(), faults);
    ReportBreaches(faults, {});
}
