// Opening a design, linking a merge file and pasting what another program put on the clipboard, from the editor, with
// the memory layer and the disk refusing at one place after another: each run ends as without refusals, or leaves the
// document as it was, says so once and leaves nothing over. The file commands are given through what they call once
// their dialogs have given a name. `./test` refuses a fixed slice of the places; PLUMTAG_REFUSALS=all every one.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "database/merge/merge_link.h"
#include "designs/upcalls.h"
#include "docwin/view.h"
#include "foundation/path.h"
#include "foundation/undo_slot.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "support/dialog_changes.h"
#include "support/refusal_sweep.h"
#include "support/test_board.h"
#include "support/test_editor.h"

namespace {

constexpr int kSlice = 5;

// Taking what the other program put on the clipboard, recording the undo and the first changes of a paste meet the
// first refusals, and painting what it pasted the later ones: all of them are refused also in a slice.
constexpr int kPastePlaces = 13;

/// The text and objects as a save writes them, and the document's merge link, which lives beside them.
std::string WithMergeLink(Document& doc) {
    return DocumentBytes(doc) + "|" + doc.mergePath + "|" + std::to_string(doc.mergeKind) + "|" +
           std::to_string(doc.flags.Has(DocFlag::MergeFirstRecord));
}

}  // namespace

TEST(RefusalSweep, OpeningLinkingAMergeFileAndPastingFromTheEditorAreRefusedCleanly) {
    const int stride = RefusalStride(kSlice);
    StartDesignerForTests();
    {
        TestBoard design;
        ASSERT_TRUE(design.SaveAs("opened.lbn"));
    }
    std::ofstream("list.txt") << "Name\tTown\nAda\tLondon\nBob\tParis\n";
    char list[kPathSize];
    PathFull(list, "list.txt");

    std::unique_ptr<TestEditor> editor;
    // The design that a run has opened.
    const auto opened = [&]() -> Document* {
        for (DocView* view = WpvFirstView(); view; view = view->nextView) {
            if (view->document && view->document != &editor->doc && view->document->design)
                return view->document;
        }
        return nullptr;
    };
    std::function<void()> prepare;
    const auto restart = [&] {
        while (Document* other = opened()) {
            other->modified = false;
            SendMessageA(other->design->board->board, WM_CLOSE, 0, 0);
        }
        editor.reset();
        editor = std::make_unique<TestEditor>("Plums and pears");
        prepare();
        editor->Settle();
        UndoDiscard();
        editor->doc.modified = false;
    };
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> act;
        int firstPlaces = 0;
    } actions[] = {
        {"Open", [] {}, [&] { AppOpenDocument("opened.lbn", true, false); }},
        {"Set Merge File", [] {}, [&] { MrgSetFile(editor->doc, editor->view, list, MergeKind::TabText, true); }},
        {"Paste text", [] { PutForeignText("Quinces"); }, [&] { editor->Command(cmd::Paste); }, kPastePlaces},
        {"Paste picture", [] { PutForeignPicture(); }, [&] { editor->Command(cmd::Paste); }, kPastePlaces},
    };
    for (const auto& action : actions) {
        prepare = action.prepare;
        const RefusalSubject subject{.restart = restart,
                                     .act =
                                         [&] {
                                             action.act();
                                             editor->Settle();
                                         },
                                     .bytes =
                                         [&] {
                                             Document* other = opened();
                                             return WithMergeLink(editor->doc) + "|" +
                                                    (other ? WithMergeLink(*other) : std::string("none"));
                                         },
                                     .modified = [&] { return editor->doc.modified; },
                                     .dialogs = ChangeSomething,
                                     .firstPlaces = action.firstPlaces,
                                     .paintPlaceholders = [&] { return PaintPlaceholders(editor->view, *editor); }};
        SweepRefusals(action.what, subject, Refuser::Memory, stride);
        SweepRefusals(action.what, subject, Refuser::Disk, stride);
    }
    prepare = [] {};
    restart();
    editor.reset();
}
