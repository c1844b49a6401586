// Every command of the editor's context menu and key table that records an undo on a range of text (within a paragraph,
// across paragraphs, whole paragraphs), and a paste of another program's text and picture, with the memory layer
// refusing one allocation after another: each run ends as without refusals, or leaves the document as it was, says so
// once and leaves nothing over. `./test` refuses the first places and a fixed slice of the rest; PLUMTAG_REFUSALS=all
// every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/manager/dialog.h"
#include "docwin/module.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "platform/base/clock.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "support/context_dialogs.h"
#include "support/dialog_changes.h"
#include "support/refusal_sweep.h"
#include "support/refused_windows.h"
#include "support/test_clock.h"
#include "support/test_editor.h"
#include "text/para_formatting.h"

namespace {

constexpr char kText[] = "Plums and pears\nare ripe in the autumn";
constexpr int kSlice = 5;

// Recording the undo and the first changes meet the first refusals.
constexpr int kFirstPlaces = 6;

/// The bytes with the numbers of private picture files blanked, since each paste takes a new one.
std::string WithoutPictureNumbers(std::string bytes) {
    constexpr std::string_view kPrefix = "QVPIC";
    for (size_t at = bytes.find(kPrefix); at != std::string::npos; at = bytes.find(kPrefix, at + 1)) {
        for (size_t digit = at + kPrefix.size(); digit < bytes.size() && std::isdigit(bytes[digit]) != 0; ++digit)
            bytes[digit] = '0';
    }
    return bytes;
}

/// A picture that cannot be painted for want of memory turns placeholders on, as the message then says; the paste has
/// been done all the same.
std::string PastedPictureBytes(Document& doc) {
    const ScopedValue asShown(doc.flags, doc.flags.Without(DocFlag::PicturePlaceholders));
    return WithoutPictureNumbers(DocumentBytes(doc));
}

void AddCommand(std::vector<int>& commands, int id) {
    if (id > 0 && id < cmd::FirstWindow && std::ranges::count(commands, id) == 0)
        commands.push_back(id);
}

void CollectMenu(HMENU menu, std::vector<int>& commands) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (HMENU popup = GetSubMenu(menu, position))
            CollectMenu(popup, commands);
        else
            AddCommand(commands, static_cast<int>(GetMenuItemID(menu, position)));
    }
}

/// The commands of the context menu, and those that the keys of the editor's table give.
std::vector<int> EditorCommands() {
    std::vector<int> commands;
    const ScopedMenu menu(AppLoadMenu(AppMainModule, menu::EditorContext));
    CollectMenu(menu.Get(), commands);
    AccelTable* table = AccelLoad(AppMainModule, accel::Editor);
    for (const KeyCode modifiers :
         {0, key::Shift, key::Ctrl, key::Alt, key::Ctrl | key::Shift, key::Alt | key::Shift}) {
        for (int virtualKey = 1; virtualKey < 0xFF; ++virtualKey)
            AddCommand(commands, AccelLookup(*table, modifiers | virtualKey));
    }
    MemFree(table);
    return commands;
}

/// A new editor of the sample text with these keys pressed from its start, with nothing to undo and nothing modified.
void Restart(std::unique_ptr<TestEditor>& editor, std::span<const KeyCode> keys) {
    editor.reset();
    editor = std::make_unique<TestEditor>(kText);
    editor->Press(key::Ctrl | VK_HOME);
    for (const KeyCode key : keys)
        editor->Press(key);
    editor->Settle();
    UndoDiscard();
    editor->doc.modified = false;
}

}  // namespace

/// The kinds of text selection, by the keys that make them from the start of the text.
struct Selection {
    const char* name;
    std::vector<KeyCode> keys;
};

const Selection kSelections[] = {
    {"whole paragraphs", {key::Shift | VK_DOWN}},
    {"within a paragraph", {key::Ctrl | VK_RIGHT, key::Ctrl | key::Shift | VK_RIGHT}},
    {"across paragraphs", {key::Ctrl | VK_RIGHT, key::Shift | VK_DOWN, key::Ctrl | key::Shift | VK_RIGHT}},
};

namespace {

/// Each kind of selection is a test of its own, so that each keeps well within the time that a test may take, also on a
/// loaded machine.
void SweepEditorCommandsOnText(const Selection& kind) {
    const int stride = RefusalStride(kSlice);
    std::unique_ptr<TestEditor> editor;
    const auto restart = [&] {
        Restart(editor, kind.keys);
        // What a paste brings, from another program, differs from what it replaces.
        PutForeignText("Quinces");
    };
    const std::vector<int> commands = [] {
        const TestEditor probe;
        return EditorCommands();
    }();
    ASSERT_GT(commands.size(), 30u);

    int swept = 0;
    std::string covered;
    for (const int command : commands) {
        restart();
        bool dialog = false;
        {
            DialogScript script;
            script.ThenEvery([&](const DialogUser& shown) {
                dialog = true;
                ChangeSomethingIfKnown(shown);
            });
            editor->Command(command);
        }
        if (!UndoGetSlot())
            continue;
        const RefusalSubject subject{.restart = restart,
                                     .act = [&, command] { editor->Command(command); },
                                     .bytes = [&] { return DocumentBytes(editor->doc); },
                                     .modified = [&] { return editor->doc.modified; },
                                     .dialogs = ChangeSomething,
                                     .firstPlaces = kFirstPlaces};
        // Filling a dialog meets many refusals, any of which may leave it short: on the first kind of selection
        // every place is refused.
        SweepRefusals("command " + std::to_string(command) + " on text " + kind.name, subject, Refuser::Memory,
                      dialog && &kind == kSelections ? 1 : stride);
        covered += (covered.empty() ? "" : ", ") + std::to_string(command);
        ++swept;
    }
    std::printf("%d of %zu commands record an undo on text %s and were swept: %s\n", swept, commands.size(), kind.name,
                covered.c_str());
    EXPECT_GT(swept, 10) << kind.name;
    editor.reset();
}

}  // namespace

static_assert(std::size(kSelections) == 3, "a test below for each kind of selection");

TEST(RefusalSweep, EditorCommandsOnWholeParagraphsAreRefusedCleanly) {
    SweepEditorCommandsOnText(kSelections[0]);
}

TEST(RefusalSweep, EditorCommandsOnTextWithinAParagraphAreRefusedCleanly) {
    SweepEditorCommandsOnText(kSelections[1]);
}

TEST(RefusalSweep, EditorCommandsOnTextAcrossParagraphsAreRefusedCleanly) {
    SweepEditorCommandsOnText(kSelections[2]);
}

// What Insert Date and Insert Time write, and so which of their allocations a refusal meets, depends on the clock:
// every place is refused on each kind of selection, at times of day and of the year whose texts differ in length.
TEST(RefusalSweep, InsertedDatesAndTimesAreRefusedCleanlyAtAnyTime) {
    // 29 December 2026 11:47:05, 1 May 2026 09:05:00 and 30 September 2026 22:59:59, universal time.
    constexpr int64_t kClocks[] = {kTestClock, 1777626300, 1790809199};
    std::unique_ptr<TestEditor> editor;
    const Selection* selection = nullptr;
    for (const int64_t clock : kClocks) {
        ClockFix(clock);
        for (const Selection& kind : kSelections) {
            selection = &kind;
            for (const int command : {cmd::InsertDate, cmd::InsertTime}) {
                const RefusalSubject subject{.restart = [&] { Restart(editor, selection->keys); },
                                             .act = [&, command] { editor->Command(command); },
                                             .bytes = [&] { return DocumentBytes(editor->doc); },
                                             .modified = [&] { return editor->doc.modified; },
                                             .dialogs = ChangeSomething};
                const RefusalTally tally = SweepRefusals(
                    "command " + std::to_string(command) + " at " + std::to_string(clock) + " on text " + kind.name,
                    subject, Refuser::Memory);
                EXPECT_GT(tally.refused, 0);
            }
        }
    }
    ClockFix(kTestClock);
    editor.reset();
}

// Another program's picture, pasted into text, becomes a picture of the document's own.
TEST(RefusalSweep, PasteOfAnotherProgramsPictureIntoTextIsRefusedCleanly) {
    std::unique_ptr<TestEditor> editor;
    const auto restart = [&] {
        Restart(editor, std::array{key::Ctrl | VK_RIGHT});
        PutForeignPicture();
    };
    const RefusalSubject subject{.restart = restart,
                                 .act = [&] { editor->Command(cmd::Paste); },
                                 .bytes = [&] { return PastedPictureBytes(editor->doc); },
                                 .modified = [&] { return editor->doc.modified; },
                                 .dialogs = ChangeSomething,
                                 .firstPlaces = kFirstPlaces};
    const RefusalTally memory = SweepRefusals("Paste of a picture", subject, Refuser::Memory, RefusalStride(kSlice));
    // Its private copy is a file that the paste writes.
    const RefusalTally disk = SweepRefusals("Paste of a picture", subject, Refuser::Disk);
    editor.reset();
    EXPECT_GT(memory.runs, 0);
    EXPECT_GT(disk.runs, 0);
}

// A guide dragged out of either ruler, or added in either guides dialog, onto a page without a page layout of its own:
// what memory refuses on the way leaves no guide, no page layout and no undo, and is told once.
TEST(RefusalSweep, NewGuidesAreRefusedCleanly) {
    constexpr POINT kOnPage = {3000, 2400};
    constexpr POINT kWholePage = {10200, 13200};
    std::unique_ptr<TestEditor> editor;
    const auto restart = [&] {
        editor.reset();
        editor = std::make_unique<TestEditor>();
        editor->doc.cellLimit = kWholePage;
        editor->Command(cmd::SelectTool);
        UndoDiscard();
        editor->doc.modified = false;
    };
    const struct {
        const char* what;
        std::function<void()> act;
    } ways[] = {
        {"a guide out of the horizontal ruler", [&] { editor->DragOutOfRuler(false, kOnPage); }},
        {"a guide out of the vertical ruler", [&] { editor->DragOutOfRuler(true, kOnPage); }},
        {"a guide of the Horizontal Guides dialog", [&] { editor->Command(cmd::HorizontalGuides); }},
        {"a guide of the Vertical Guides dialog", [&] { editor->Command(cmd::VerticalGuides); }},
    };
    const auto addOne = [](const DialogUser& dialog) {
        dialog.Type(guides_dialog::id::Position, "1 in");
        dialog.Click(guides_dialog::id::Add);
        dialog.Ok();
    };
    for (const auto& way : ways) {
        const RefusalSubject subject{.restart = restart,
                                     .act = way.act,
                                     .bytes = [&] { return DocumentBytes(editor->doc); },
                                     .modified = [&] { return editor->doc.modified; },
                                     .dialogs = addOne};
        const RefusalTally tally = SweepRefusals(way.what, subject, Refuser::Memory);
        EXPECT_GT(tally.refused, 0) << way.what;
        EXPECT_GT(tally.completed, 0) << way.what;
    }
    editor.reset();
}

// A paragraph command changes one paragraph after another; refused at a later one, it takes back the earlier ones too.
// Each paragraph's indent differs, so that each needs a format of its own, and each is long enough to take a block of
// the system's of its own, so that growing it may be refused.
TEST(RefusalSweep, ParagraphCommandsRefusedPartOfTheWayAreTakenBackWhole) {
    constexpr int kParagraphs = 3;
    constexpr int kIndentApart = 300;
    constexpr size_t kLongParagraph = 2100;
    // The undo, the first paragraph and the second meet these.
    constexpr int kSecondParagraphPlaces = 8;
    const std::string paragraph(kLongParagraph, 'p');
    std::unique_ptr<TestEditor> editor;
    const auto restart = [&] {
        editor.reset();
        editor = std::make_unique<TestEditor>(paragraph + "\n" + paragraph + "\n" + paragraph);
        for (int paragraph = 0; paragraph < kParagraphs; ++paragraph) {
            editor->Select(paragraph, 0, paragraph, 0);
            FmtSetParaAttr(editor->view, ParaAttr::LeftIndent, kIndentApart * paragraph);
        }
        editor->Select(0, 0, kParagraphs - 1, 1);
        editor->Settle();
        UndoDiscard();
        editor->doc.modified = false;
    };
    for (const int command : {cmd::AddNumbering, cmd::ToggleBullets, cmd::IncreaseIndent, cmd::DecreaseFirstIndent}) {
        const RefusalSubject subject{.restart = restart,
                                     .act = [&, command] { editor->Command(command); },
                                     .bytes = [&] { return DocumentBytes(editor->doc); },
                                     .modified = [&] { return editor->doc.modified; },
                                     .dialogs = ChangeSomething,
                                     .firstPlaces = kSecondParagraphPlaces};
        const RefusalTally tally = SweepRefusals("paragraph command " + std::to_string(command), subject,
                                                 Refuser::Memory, RefusalStride(kSlice));
        EXPECT_GT(tally.refused, 0) << command;
    }
    editor.reset();
}

// The system may refuse a dialog's window for want of memory of its own. A command whose dialog cannot be made says so
// once, and leaves the document as it was.
TEST(RefusalSweep, EditorCommandsWhoseDialogWindowIsRefusedSaySoOnce) {
    std::unique_ptr<TestEditor> editor;
    const auto restart = [&] { Restart(editor, std::array{key::Shift | VK_DOWN}); };
    const std::vector<int> commands = [] {
        const TestEditor probe;
        return EditorCommands();
    }();
    std::string covered;
    for (const int command : commands) {
        restart();
        const std::string before = DocumentBytes(editor->doc);
        const RefusedDialog outcome = WithDialogWindowRefused([&] {
            editor->Command(command);
            editor->Settle();
        });
        if (!outcome.asked)
            continue;
        SCOPED_TRACE("command " + std::to_string(command));
        EXPECT_EQ(outcome.said, std::vector<std::string>{"Out of memory"});
        EXPECT_EQ(DocumentBytes(editor->doc), before);
        EXPECT_FALSE(editor->doc.modified);
        EXPECT_FALSE(UndoGetSlot()) << "an undo for what was not done";
        covered += (covered.empty() ? "" : ", ") + std::to_string(command);
    }
    std::printf("commands whose dialog was refused: %s\n", covered.c_str());
    EXPECT_FALSE(covered.empty());
    editor.reset();
}
