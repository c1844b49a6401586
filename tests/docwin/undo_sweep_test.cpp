// Every editing command of the menus, the context menu and the keys, on every kind of selection for which it is
// offered: what it records is taken back byte for byte and done again, whatever the clipboard holds by then, and what
// changes nothing records nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "document/document.h"
#include "docwin/clipboard.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "foundation/undo_slot.h"
#include "objects/allocation.h"
#include "objects/anchored.h"
#include "objects/editing/guides.h"
#include "objects/editing/selection.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/navigation.h"
#include "objects/frames/text_frame.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_object.h"
#include "objects/shapes/shapes.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "support/command_walk.h"
#include "support/refusal_sweep.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_editor.h"
#include "support/test_tiles.h"
#include "support/undo_judge.h"
#include "text/border_dialogs.h"
#include "text/layout.h"
#include "text/positions.h"

namespace {

/// What changes nothing leaves the undo of the command before, but for these, which begin afresh on purpose: a drawing
/// tool, the spelling check and an object's properties dialog start anew.
constexpr int kDropEarlierUndo[] = {cmd::LineTool, cmd::RectangleTool, cmd::EllipseTool, cmd::RoundedRectangleTool,
                                    cmd::SpellCheck};

/// A copy of objects lets go of the undo before it, as their copies are made in the document; a copy of text keeps it.
bool MayDropEarlierUndo(int command, bool objectsSelected) {
    return std::ranges::count(kDropEarlierUndo, command) != 0 || (command == cmd::Copy && objectsSelected);
}

template <typename T>
T& Made(T* record) {
    if (!record)
        std::abort();
    return *record;
}

constexpr char kText[] = "one two\nthree four\nfive six";

/// The first label's objects, clear of its items.
constexpr RECT kBoxes[] = {{300, 300, 1300, 700}, {1500, 300, 2500, 700}, {300, 800, 1300, 1100}};

TextPos At(TextFlow& flow, int paragraph, int offset) {
    Paragraph* at = flow.first;
    while (paragraph-- > 0)
        at = at->next;
    TextPos pos = {.paragraph = at, .offset = offset};
    PosFromLineOffset(pos);
    return pos;
}

/// In a frame of its own that holds all of it, so that no paragraph is left beyond the frame's end.
void TypeText(TestBoard& test) {
    constexpr RECT kRoomy = {300, 200, 2800, 1150};
    TextFrame& frame = Made(TfrCreate(test.doc, test.view, kRoomy, {}, 0, {}, false, 0));
    TfrActivateAt(*frame.flow, test.view, FlowEnd::Start);
    test.Type(kText);
    test.Settle();
}

void SelectText(TestBoard& test, int anchorParagraph, int anchorOffset, int caretParagraph, int caretOffset) {
    TypeText(test);
    TextFlow& flow = *test.view.activeFlow;
    EXPECT_TRUE(WpvSetSelection(flow, test.view, At(flow, caretParagraph, caretOffset),
                                At(flow, anchorParagraph, anchorOffset), true));
    test.Settle();
}

PageObject& Link(TestBoard& test, PageObject& object) {
    EXPECT_TRUE(ObjLinkToPage(test.doc, object, nullptr, 0));
    return object;
}

PageObject& AddShape(TestBoard& test, ObjectType type, const RECT& box = kBoxes[0], SIZE corner = {}) {
    if (type == ObjectType::Line) {
        LineObject& line = *ObjNew<LineObject>(test.doc);
        line.type = ObjectType::Line;
        line.penWidth = 17;
        ObjSetLineEnds(line, box);
        return Link(test, line);
    }
    ShapeObject& shape = *ObjNew<ShapeObject>(test.doc);
    ObjInitShape(type, shape, box, 0);
    shape.outline = BdrPresetLine(1);
    shape.corner = corner;
    return Link(test, shape);
}

PageObject& AddFrame(TestBoard& test, const RECT& box = kBoxes[0]) {
    TextFrame& frame = Made(TfrCreate(test.doc, test.view, box, {}, 0, {}, false, 0));
    TfrActivateAt(*frame.flow, test.view, FlowEnd::Start);
    test.Type("frame");
    test.Settle();
    return frame;
}

PageObject& AddPicture(TestBoard& test, RECT box = kBoxes[0]) {
    const PictureRecord record = {.kind = PictureKind::Raster, .naturalWidth = 96, .naturalHeight = 48};
    return Link(test, Made(PctCreateObject(test.doc, test.view, record, box, 0, 120, PictureFit::Stretch)));
}

PageObject& AddEffect(TestBoard& test, const RECT& box = kBoxes[0]) {
    EffectObject& effect = *ObjNew<EffectObject>(test.doc);
    ObjInitShape(ObjectType::TextEffect, effect, box, 0);
    TfxInitObject(test.doc, effect, "Effect", {Width(box), Height(box)});
    return Link(test, effect);
}

PageObject& AddGroup(TestBoard& test) {
    PageObject* members[] = {&AddShape(test, ObjectType::Rectangle, kBoxes[0]),
                             &AddShape(test, ObjectType::Ellipse, kBoxes[1])};
    GroupObject& group = *ObjNew<GroupObject>(test.doc);
    ObjInitShape(ObjectType::Group, group, {}, 0);
    Link(test, group);
    PageObject* last = nullptr;
    for (PageObject* member : members) {
        ObjUnlinkFromPage(test.doc, *member);
        GrpAddMember(group, *member, std::exchange(last, member));
    }
    group.memberCount = static_cast<int>(std::size(members));
    group.table = ObjNew<GroupMemberEntry>(test.doc, std::size(members));
    GrpFillMemberTable(group, group.table, group.memberCount);
    GrpUpdateBounds(test.doc, group);
    return group;
}

void SelectObjects(TestBoard& test, std::initializer_list<PageObject*> objects) {
    test.Command(cmd::SelectTool);
    for (PageObject* object : objects)
        ObjSelect(test.view, object, object == *objects.begin() ? Selecting::Alone : Selecting::Extend);
    test.Settle();
}

/// Guides lie in the current label, across it from its corner.
constexpr int kMasterGuide = 600, kOwnGuide = 300;

/// A horizontal and a vertical guide of every page, and one of each of the first page's own, with nothing to undo.
void AddGuides(TestBoard& test) {
    Document& doc = test.doc;
    EXPECT_TRUE(SnapAddHGuide(doc, 0, doc.gridOrigin.y + kMasterGuide));
    EXPECT_TRUE(SnapAddVGuide(doc, 0, doc.gridOrigin.x + kMasterGuide));
    for (GuideKind kind : {GuideKind::Horizontal, GuideKind::Vertical}) {
        GuideList*& own = SnapGuidesOf(doc.pages[0], kind);
        own = static_cast<GuideList*>(ObjAlloc(doc, GuideList::SizeFor(1)));
        own->count = 1;
        own->Positions()[0] = kOwnGuide;
    }
    UndoDiscard();
    test.Command(cmd::SelectTool);
}

/// Where the mouse takes a guide: in the label's margin, clear of its objects.
POINT OnGuide(const Document& doc, GuideKind kind, int position) {
    constexpr int kAlong = 60;
    return kind == GuideKind::Horizontal ? POINT{doc.gridOrigin.x + kAlong, doc.gridOrigin.y + position}
                                         : POINT{doc.gridOrigin.x + position, doc.gridOrigin.y + kAlong};
}

/// The frame that the label's layout made for its first item.
PageObject& LabelFrame(TestBoard& test) {
    for (PageObject& object : ObjectChain(test.doc.pages[0].first)) {
        if (object.type == ObjectType::TextFrame && object.designSlot == 1)
            return object;
    }
    std::abort();
}

struct SelectionKind {
    const char* name;
    std::function<void(TestBoard&)> make;
};

const std::vector<SelectionKind>& SelectionKinds() {
    static const std::vector<SelectionKind> kinds = {
        {"caret in text", [](TestBoard& test) { SelectText(test, 1, 2, 1, 2); }},
        {"text in a paragraph", [](TestBoard& test) { SelectText(test, 0, 1, 0, 6); }},
        {"text across paragraphs", [](TestBoard& test) { SelectText(test, 0, 4, 1, 3); }},
        {"whole paragraphs", [](TestBoard& test) { SelectText(test, 0, 0, 2, 0); }},
        {"text frame", [](TestBoard& test) { SelectObjects(test, {&AddFrame(test)}); }},
        {"picture", [](TestBoard& test) { SelectObjects(test, {&AddPicture(test)}); }},
        {"line", [](TestBoard& test) { SelectObjects(test, {&AddShape(test, ObjectType::Line)}); }},
        {"rectangle", [](TestBoard& test) { SelectObjects(test, {&AddShape(test, ObjectType::Rectangle)}); }},
        {"rounded rectangle",
         [](TestBoard& test) {
             SelectObjects(test, {&AddShape(test, ObjectType::Rectangle, kBoxes[0], kDefaultCorner)});
         }},
        {"ellipse", [](TestBoard& test) { SelectObjects(test, {&AddShape(test, ObjectType::Ellipse)}); }},
        {"text effect", [](TestBoard& test) { SelectObjects(test, {&AddEffect(test)}); }},
        {"OLE object",
         [](TestBoard& test) {
             SelectObjects(test, {&InsertTile(test, {600, 800})});
         }},
        {"group", [](TestBoard& test) { SelectObjects(test, {&AddGroup(test)}); }},
        {"mixed selection",
         [](TestBoard& test) {
             PageObject& frame = AddFrame(test, kBoxes[0]);
             PageObject& line = AddShape(test, ObjectType::Line, kBoxes[1]);
             PageObject& picture = AddPicture(test, kBoxes[2]);
             SelectObjects(test, {&frame, &line, &picture});
         }},
        {"guides of every page and of the page's own", AddGuides},
        {"a frame of the label's layout", [](TestBoard& test) { SelectObjects(test, {&LabelFrame(test)}); }},
        {"object in text",
         [](TestBoard& test) {
             SelectText(test, 1, 2, 1, 2);
             ShapeObject& shape = *ObjNew<ShapeObject>(test.doc);
             ObjInitShape(ObjectType::Rectangle, shape, {0, 0, 300, 150}, kNoPage, {});
             ASSERT_TRUE(ObjInsertInline(test.view, shape, false));
             test.Settle();
             SelectObjects(test, {&shape});
         }},
    };
    return kinds;
}

/// The editing commands: all of the menus' Edit, Insert, Format and Tools, of the context menu, and of the keys,
/// but for those that work on files and windows.
std::vector<int> EditingCommands() {
    const std::vector<MenuEntry> menu = MenuCommands(menu::Designer);
    const auto isElsewhere = [&](int id) {
        return std::ranges::any_of(menu, [&](const MenuEntry& entry) {
            return entry.id == id && entry.popup != "Edit" && entry.popup != "Insert" && entry.popup != "Format" &&
                   entry.popup != "Tools";
        });
    };
    std::vector<int> commands;
    const auto add = [&](int id) {
        // Undo is what the sweep judges with; the others save, print, send or go to another window.
        constexpr int kNotEdits[] = {cmd::Undo, cmd::SaveTool,   cmd::Print,         cmd::ChoosePrinter,
                                     cmd::Send, cmd::NextWindow, cmd::PreviousWindow};
        if (!isElsewhere(id) && std::ranges::count(kNotEdits, id) == 0 && std::ranges::count(commands, id) == 0)
            commands.push_back(id);
    };
    for (const MenuEntry& entry : menu)
        add(entry.id);
    for (const MenuEntry& entry : MenuCommands(menu::EditorContext))
        add(entry.id);
    for (int id : KeyCommands(accel::Editor))
        add(id);
    return commands;
}

bool IsVerb(int command) {
    return command >= cmd::FirstVerb && command <= cmd::LastVerb;
}

/// The verbs that an object's menu lists as it opens, which the menu's resource cannot name.
void AddListedVerbs(const std::map<int, bool>& items, std::vector<int>& commands) {
    for (const auto& [id, enabled] : items) {
        if (IsVerb(id) && std::ranges::count(commands, id) == 0)
            commands.push_back(id);
    }
}

/// `PLUMTAG_UNDO_SWEEP=all` runs every case; without it, a fixed slice in which every command and every kind of
/// selection still comes up. Each verb of an object comes up with its one kind of selection.
bool InSlice(size_t command, size_t kind, int id) {
    static const bool all =
        std::getenv("PLUMTAG_UNDO_SWEEP") && std::string(std::getenv("PLUMTAG_UNDO_SWEEP")) == "all";
    constexpr size_t kStride = 3;
    return all || IsVerb(id) || (command + kind) % kStride == 0;
}

/// The sweep of the commands goes in this many shares of the kinds of selection, each a test of its own, so that each
/// keeps well within the time that a test may take, also on a loaded machine.
constexpr size_t kShares = 6;

/// Sweeps the kinds of selection whose place in the list leaves `share` over when divided by the number of shares.
void SweepEditingCommands(size_t share) {
    StartDesignerForTests();
    const std::vector<int> editing = EditingCommands();
    const std::vector<SelectionKind>& kinds = SelectionKinds();
    int cases = 0, recorded = 0, greyed = 0;
    std::map<int, int> covered, state;
    std::set<int> verbs;
    std::vector<std::string> faults;
    std::string swept;
    for (size_t k = share; k < kinds.size(); k += kShares) {
        swept += std::string(swept.empty() ? "" : ", ") + kinds[k].name;
        std::vector<int> commands = editing;
        for (size_t c = 0; c < commands.size(); ++c) {
            const int command = commands[c];
            if (!InSlice(c, k, command))
                continue;
            TestBoard test;
            kinds[k].make(test);
            const bool objectsSelected = test.view.selectedCount > 0;
            PutForeignText("pasted");
            const std::map<int, bool> enabled = EnabledItems(test.window, menu::Designer);
            AddListedVerbs(enabled, commands);
            const auto item = enabled.find(command);
            // A verb that this selection's menu does not list is not there to be chosen.
            if (IsVerb(command) && item == enabled.end())
                continue;
            if (IsVerb(command))
                verbs.insert(command);
            if (item != enabled.end() && !item->second) {
                ++greyed;
                continue;
            }
            ++cases;
            UndoDiscard();
            const std::string before = SavedNow(test);
            // Then what the clipboard held goes, as when something else is copied, and another program takes the
            // clipboard: an undo keeps for itself what it puts back.
            UndoVerdict verdict = JudgeUndo(test, [&] {
                RunAsUser(test, command);
                WpvClipClear();
                PutForeignText("copied since");
            });
            if (verdict.outcome == UndoOutcome::ChangedState) {
                // A change of the file without an undo is a setting, which the same command turns back.
                RunAsUser(test, command);
                if (UndoGetSlot() || test.doc.modified || SavedNow(test) != before)
                    verdict.fault = "changed the file without an undo, and a second time did not turn it back";
            }
            const std::string what = std::to_string(command) + " on " + kinds[k].name;
            if (!verdict.fault.empty())
                faults.push_back(what + ": " + verdict.fault);
            else if (verdict.droppedEarlierUndo && !MayDropEarlierUndo(command, objectsSelected))
                faults.push_back(what + ": changed nothing, but took away the undo of the command before");
            else if (verdict.outcome == UndoOutcome::Recorded)
                ++recorded, ++covered[command];
            else if (verdict.outcome == UndoOutcome::ChangedState)
                ++state[command];
        }
    }
    std::string names;
    for (const auto& [command, count] : covered)
        names += " " + std::to_string(command);
    names += "; settings that a second time turns back:";
    for (const auto& [command, count] : state)
        names += " " + std::to_string(command);
    names += "; verbs that the objects' menus list:";
    for (int verb : verbs)
        names += " " + std::to_string(verb);
    std::printf("undo sweep, share %zu of %zu: %zu commands on %s; %d cases (%d recorded, %d greyed); recorded by:%s\n",
                share + 1, kShares, editing.size(), swept.c_str(), cases, recorded, greyed, names.c_str());
    EXPECT_GT(cases, 0);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

/// The selection kind of that name.
const SelectionKind& KindNamed(std::string_view name) {
    const std::vector<SelectionKind>& kinds = SelectionKinds();
    const auto kind = std::ranges::find_if(kinds, [&](const SelectionKind& each) { return each.name == name; });
    if (kind == kinds.end())
        std::abort();
    return *kind;
}

}  // namespace

static_assert(kShares == 6, "a test below for each share");

TEST(UndoSweep, TakesBackAndRedoesEveryEditingCommandOnEverySelectionShare1) {
    SweepEditingCommands(0);
}

TEST(UndoSweep, TakesBackAndRedoesEveryEditingCommandOnEverySelectionShare2) {
    SweepEditingCommands(1);
}

TEST(UndoSweep, TakesBackAndRedoesEveryEditingCommandOnEverySelectionShare3) {
    SweepEditingCommands(2);
}

TEST(UndoSweep, TakesBackAndRedoesEveryEditingCommandOnEverySelectionShare4) {
    SweepEditingCommands(3);
}

TEST(UndoSweep, TakesBackAndRedoesEveryEditingCommandOnEverySelectionShare5) {
    SweepEditingCommands(4);
}

TEST(UndoSweep, TakesBackAndRedoesEveryEditingCommandOnEverySelectionShare6) {
    SweepEditingCommands(5);
}

TEST(UndoSweep, TakesBackAndRedoesTheDragsOfGuidesAndFrames) {
    StartDesignerForTests();
    struct Gesture {
        const char* name;
        int to;  ///< Where the guide is dropped, from the label's corner.
    };
    const Gesture gestures[] = {{"moved", 900}, {"dragged off the label", -400}};
    int cases = 0;
    for (const auto& [list, position] : {std::pair{"every page", kMasterGuide}, {"the page's own", kOwnGuide}}) {
        for (GuideKind kind : {GuideKind::Horizontal, GuideKind::Vertical}) {
            for (const Gesture& gesture : gestures) {
                SCOPED_TRACE(std::string(kind == GuideKind::Horizontal ? "a horizontal" : "a vertical") + " guide of " +
                             list + ", " + gesture.name);
                TestBoard test;
                AddGuides(test);
                std::string undoText;
                const UndoVerdict verdict = JudgeUndo(test, [&] {
                    test.Drag(OnGuide(test.doc, kind, position), OnGuide(test.doc, kind, gesture.to));
                    undoText = test.MenuItem(cmd::Undo);
                });
                EXPECT_TRUE(undoText.starts_with("&Undo Move Guide")) << undoText;
                EXPECT_EQ(verdict.fault, "");
                EXPECT_EQ(verdict.outcome, UndoOutcome::Recorded);
                ++cases;
            }
        }
    }
    const struct {
        const char* onto;
        bool withGuides;
        int at;  ///< From the label's corner.
        bool adds;
    } drops[] = {
        {"a page without guides", false, 450, true},
        {"a page with guides of every page and of its own", true, 450, true},
        {"a guide of every page", true, kMasterGuide, false},
    };
    for (const auto& drop : drops) {
        for (GuideKind kind : {GuideKind::Horizontal, GuideKind::Vertical}) {
            SCOPED_TRACE(std::string(kind == GuideKind::Horizontal ? "a horizontal" : "a vertical") +
                         " guide out of its ruler, onto " + drop.onto);
            TestBoard test;
            if (drop.withGuides)
                AddGuides(test);
            else
                test.Command(cmd::SelectTool);
            std::string undoText;
            const UndoVerdict verdict = JudgeUndo(test, [&] {
                test.DragOutOfRuler(kind == GuideKind::Vertical, OnGuide(test.doc, kind, drop.at));
                if (drop.withGuides && drop.adds && kind == GuideKind::Vertical)
                    SaveScreenshot(AppTopWindow(), "board-guide-out-of-the-ruler");
                undoText = test.MenuItem(cmd::Undo);
            });
            EXPECT_EQ(verdict.fault, "");
            if (drop.adds) {
                EXPECT_TRUE(undoText.starts_with("&Undo Add Guide")) << undoText;
                EXPECT_EQ(verdict.outcome, UndoOutcome::Recorded);
            } else {
                EXPECT_EQ(verdict.outcome, UndoOutcome::ChangedNothing);
                EXPECT_FALSE(verdict.droppedEarlierUndo);
            }
            ++cases;
        }
    }
    {
        SCOPED_TRACE("a frame of the label's layout, moved");
        TestBoard test;
        test.Command(cmd::SelectTool);
        const RECT box = LabelFrame(test).Box();
        const POINT inside = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        const UndoVerdict verdict = JudgeUndo(test, [&] { test.Drag(inside, {inside.x, inside.y + 60}); });
        EXPECT_EQ(verdict.fault, "");
        EXPECT_EQ(verdict.outcome, UndoOutcome::Recorded);
    }
    std::printf("undo sweep: %d drags of guides, out of the rulers among them, and one of a frame\n", cases);
}

// An undo that memory stops wherever it may be stopped either takes the change back whole, or leaves the design as the
// change left it and says so once. One change of each kind of undo record.
TEST(UndoSweep, AnUndoThatMemoryStopsIsWholeOrToldOnce) {
    StartDesignerForTests();
    const struct {
        const char* kind;
        int command;
    } cases[] = {
        {"caret in text", cmd::Paste},
        {"text in a paragraph", cmd::Bold},
        {"whole paragraphs", cmd::AlignRight},
        {"text across paragraphs", cmd::Cut},
        {"rectangle", cmd::Cut},
        {"mixed selection", cmd::SendToBack},
        {"group", cmd::Ungroup},
    };
    for (const auto& c : cases) {
        int refused = 0;
        for (int granted = 0;; ++granted) {
            const std::string what =
                std::string(c.kind) + ", command " + std::to_string(c.command) + ", request " + std::to_string(granted);
            TestBoard test;
            KindNamed(c.kind).make(test);
            PutForeignText("pasted");
            UndoDiscard();
            const std::string before = SavedNow(test);
            RunAsUser(test, c.command);
            test.Settle();
            const std::string after = SavedNow(test);
            ASSERT_NE(after, before) << what;
            const RefusedRun run = RunWithMemoryRefused(granted, [] { UndoPerform(); });
            test.Settle();
            // Done, it offers the redo, which the undo sweep judges; without memory for the redo it says so.
            const std::string item = test.MenuItem(cmd::Undo);
            if (item.starts_with("&Redo ") || item.starts_with("Re&do ")) {
                if (!run.met)
                    break;
                continue;
            }
            ASSERT_TRUE(run.met) << what << " offers no redo";
            const std::string now = SavedNow(test);
            if (now != before) {
                ++refused;
                EXPECT_TRUE(now == after) << what << ": partly undone";
            }
            EXPECT_EQ(run.told, std::vector<std::string>{"Out of memory"}) << what;
        }
        std::printf("%s, command %d: %d refusals stopped the undo\n", c.kind, c.command, refused);
    }
}
