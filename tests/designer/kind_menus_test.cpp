// The menus and the format strip of a design offer each kind of selection the items that work on it: the outline items
// go by what the selected objects can draw, Ungroup by a group, the strip's text tools by text, and every other item
// reads the same whatever kind is selected. Every kind that the Insert menu makes is tried, in every popup of the
// design's menu and of the editor's context menu, in the menu that a right click on it opens and in the format strip,
// so that a kind added later must be named here.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "designer/module.h"
#include "designer/windows/board_windows.h"
#include "dialogs/manager/items.h"
#include "dialogs/strips/strip_record.h"
#include "docwin/module.h"
#include "objects/editing/hit_test.h"
#include "objects/editing/selection.h"
#include "objects/frames/flows.h"
#include "platform/base/scoped.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "support/dialog_script.h"
#include "support/object_kinds.h"
#include "support/promise_walk.h"
#include "support/test_board.h"

namespace {

/// The kind that the Insert menu names for an object of another program.
constexpr char kOtherProgramsObject[] = "Object";

/// The format strip's tools that work on text, the vertical alignment of a frame's text among them.
const std::set<int> kTextTools = {
    cmd::FontList,       cmd::SizeBox,         cmd::StripBold,        cmd::StripItalic,   cmd::StripUnderline,
    cmd::StripAlignLeft, cmd::StripAlignRight, cmd::StripAlignCentre, cmd::StripJustify,  cmd::ColourList,
    cmd::TextAtTop,      cmd::TextAtTop + 1,   cmd::TextAtTop + 2,    cmd::TextAtTop + 3,
};
constexpr int kVerticalAlignments = 4;

/// The items whose state follows the kind of what is selected.
bool IsKindItem(int id) {
    return id == cmd::Borders || id == cmd::Lines || id == cmd::Shades || id == cmd::Ungroup || kTextTools.contains(id);
}

struct KindItems {
    const char* selection;
    std::set<int> enabled;  ///< Of the kind items.
};

std::set<int> TextItems() {
    std::set<int> items = kTextTools;
    items.insert({cmd::Borders, cmd::Shades});
    return items;
}

// A group offers what any of its members can take: it is made of the first two kinds of the Insert menu.
const KindItems kExpected[] = {
    {"a caret in the text", TextItems()},
    {"nothing selected", {cmd::Borders, cmd::Lines, cmd::Shades}},
    {"Text Frame", {cmd::Borders, cmd::Shades}},
    {"Picture", {cmd::Borders}},
    {"Text Effect", {}},
    {kOtherProgramsObject, {cmd::Borders, cmd::Shades}},
    {"Line", {cmd::Lines}},
    {"Rectangle", {cmd::Lines, cmd::Shades}},
    {"Rounded Rectangle", {cmd::Lines, cmd::Shades}},
    {"Ellipse", {cmd::Lines, cmd::Shades}},
    {"Group", {cmd::Borders, cmd::Shades, cmd::Ungroup}},
};

struct ItemState {
    std::string text;  ///< As the item reads, or the number of a strip's tool.
    bool enabled;
};

/// Stands for the command of an item that opens a submenu of its own.
constexpr int kSubmenu = -1;

/// Each item by the title of its popup and its command.
using MenuStates = std::map<std::pair<std::string, int>, ItemState>;

std::string PopupTitle(HMENU menu, int position) {
    char text[100] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

/// Opens every popup of a menu as the user does, and notes how each of its items is offered.
void NoteStates(TestBoard& test, HMENU menu, const std::string& prefix, MenuStates& states) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        HMENU popup = GetSubMenu(menu, position);
        if (!popup)
            continue;
        const std::string title = prefix + PopupTitle(menu, position);
        test.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), position);
        for (int item = 0; item < GetMenuItemCount(popup); ++item) {
            const auto id = static_cast<int>(GetMenuItemID(popup, item));
            if (GetSubMenu(popup, item))
                states[{title, kSubmenu}] = {PopupTitle(popup, item),
                                             !(GetMenuState(popup, item, MF_BYPOSITION) & MF_GRAYED)};
            else if (id > 0)
                states[{title, id}] = {PlainItemText(popup, id),
                                       !(GetMenuState(popup, item, MF_BYPOSITION) & MF_GRAYED)};
        }
    }
}

/// Notes how each tool of a strip is offered, by its command.
void NoteStripStates(TestBoard& test, HWND window, const std::string& title, MenuStates& states) {
    test.Settle();
    const HeldStrip strip(window);
    ASSERT_TRUE(strip);
    for (int group = 0; group < strip->groups.count; ++group) {
        const StripGroup& tools = strip->groups[group];
        for (int offset = 0; offset < std::max(tools.count, 1); ++offset) {
            const int id = ToolRef{group, offset}.ControlId();
            if (RECT place; DgiGetRect(strip->Window(), id, place))
                states[{title, tools.firstCommand + offset}] = {"tool " + std::to_string(tools.firstCommand + offset),
                                                                DgiIsEnabled(strip->Window(), id)};
        }
    }
}

/// A point of the window at which a click meets the object, or, without one, meets none.
std::optional<POINT> PointOn(TestBoard& test, const PageObject* object) {
    if (!object) {
        constexpr POINT kCorner = {2, 2};
        return ObjFindAtPoint(test.view, kCorner, SeeThrough::Nothing) ? std::nullopt : std::optional(kCorner);
    }
    constexpr int kSteps = 16;
    const RECT box = object->Box();
    for (int down = 1; down < kSteps; ++down) {
        for (int across = 1; across < kSteps; ++across) {
            const POINT at =
                test.InWindow({box.left + Width(box) * across / kSteps, box.top + Height(box) * down / kSteps});
            if (ObjFindAtPoint(test.view, at, SeeThrough::Nothing) == object)
                return at;
        }
    }
    return std::nullopt;
}

/// What the menu offers that a right click on the object opens, or on no object.
void NoteRightClick(TestBoard& test, const PageObject* object, MenuStates& states) {
    const std::optional<POINT> at = PointOn(test, object);
    ASSERT_TRUE(at) << "no point of the window meets what is to be clicked";
    const ScopedMenu context(AppLoadMenu(AppMainModule, menu::EditorContext));
    const ScopedValue loaded(WpvModule().contextMenu, context.Get());
    const std::vector<OfferedItem> items = RightClickMenuItems(test.view.window, *at);
    ASSERT_FALSE(items.empty()) << "a right click opens no menu";
    for (const OfferedItem& item : items)
        states[{"right click", item.id}] = {item.text, item.enabled};
    test.Settle();
}

MenuStates StatesOf(TestBoard& test, const PageObject* object) {
    const ScopedMenu context(AppLoadMenu(AppMainModule, menu::EditorContext));
    MenuStates states;
    NoteStates(test, test.doc.menu, "", states);
    NoteStates(test, context.Get(), "context menu ", states);
    NoteStripStates(test, test.doc.formatStrip, "format strip", states);
    NoteRightClick(test, object, states);
    return states;
}

const KindItems* ExpectedFor(const std::string& selection) {
    for (const KindItems& expected : kExpected) {
        if (selection == expected.selection)
            return &expected;
    }
    return nullptr;
}

bool IsVerb(int id) {
    return id >= cmd::FirstVerb && id <= cmd::LastVerb;
}

/// A new text effect records no undo, so Undo is left out of the items that every object must share.
bool IsObject(const std::string& selection) {
    return selection != "a caret in the text" && selection != "nothing selected";
}

/// The popups that show a kind item, and how they offer it.
std::string KindItemsShown(const MenuStates& states) {
    std::string shown;
    for (const auto& [where, item] : states) {
        if (IsKindItem(where.second))
            shown += where.first + " > " + item.text + (item.enabled ? "" : " (greyed)") + "\n";
    }
    return shown;
}

}  // namespace

TEST(KindMenus, OfferEachKindOfSelectionItsOwnItemsAndTheSameOthers) {
    std::vector<ObjectKind> kinds;
    {
        const TestBoard probe;
        kinds = ObjectKinds(probe.doc.menu);
    }
    ASSERT_GE(kinds.size(), 3u);
    std::map<std::string, MenuStates> bySelection;
    {
        TestBoard test;
        test.Type("Ada");
        bySelection["a caret in the text"] = StatesOf(test, TfrFlowOwner(*test.view.activeFlow));
        test.Command(cmd::SelectTool);
        ObjSelect(test.view, nullptr);
        test.Settle();
        bySelection["nothing selected"] = StatesOf(test, nullptr);
    }
    for (const ObjectKind& kind : kinds) {
        TestBoard test;
        const PageObject& made = kind.Make(test);
        bySelection[kind.name] = StatesOf(test, &made);
    }

    const MenuStates& first = bySelection.at(kinds.front().name);
    for (const auto& [selection, states] : bySelection) {
        SCOPED_TRACE(selection);
        const KindItems* expected = ExpectedFor(selection);
        ASSERT_TRUE(expected) << "a kind that the table does not name";
        int kindItemsSeen = 0;
        for (const auto& [where, item] : states) {
            const auto& [popup, id] = where;
            if (IsKindItem(id)) {
                ++kindItemsSeen;
                EXPECT_EQ(item.enabled, expected->enabled.contains(id)) << popup << " > " << item.text;
            } else if (IsObject(selection) && id != cmd::Undo && !IsVerb(id) && first.contains(where)) {
                EXPECT_EQ(item.enabled, first.at(where).enabled)
                    << popup << " > " << item.text << " differs from its state on a " << kinds.front().name;
            }
        }
        EXPECT_GT(kindItemsSeen, 0);
        // The item after Properties lists the verbs of an object of another program, and only of that.
        for (const std::string popup : {"&Edit", "context menu Object"}) {
            const auto verbs = states.find({popup, kSubmenu});
            const bool offersVerbs = verbs != states.end() && verbs->second.enabled;
            EXPECT_EQ(offersVerbs, selection == kOtherProgramsObject) << popup;
            EXPECT_EQ(states.contains({popup, cmd::FirstVerb}), selection != kOtherProgramsObject) << popup;
        }
        // A right click on an object opens the menu of objects, which shows the verbs in place of the greyed item.
        if (IsObject(selection)) {
            for (const int id : {cmd::Borders, cmd::Lines, cmd::Shades, cmd::Ungroup})
                EXPECT_TRUE(states.contains({"right click", id})) << "a right click leaves out item " << id;
            const auto verb = states.find({"right click", cmd::FirstVerb});
            ASSERT_NE(verb, states.end());
            EXPECT_EQ(verb->second.enabled, selection == kOtherProgramsObject) << verb->second.text;
        }
        if (selection == "Group")
            std::printf("kind menus on a group:\n%s", KindItemsShown(states).c_str());
    }
    std::printf("kind menus: %zu selections, %zu items of the menus each\n", bySelection.size(), first.size());
}

// Only a frame whose height stays as it is has room to align its text in: for each way that the frame dialog offers a
// height to follow the text, the strip's vertical alignment is offered or not.
TEST(KindMenus, TheStripAlignsTextOnlyInAFrameThatKeepsItsHeight) {
    namespace id = frame_dialog::id;
    TestBoard test;
    test.Type("Ada");
    std::vector<std::string> fits;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        fits = dialog.Entries(id::VerticalFit);
        dialog.Cancel();
    });
    test.Command(cmd::ObjectProperties);
    ASSERT_GE(fits.size(), 2u);
    for (int fit = 0; fit < std::ssize(fits); ++fit) {
        SCOPED_TRACE(fits[fit]);
        script.Then([&](const DialogUser& dialog) {
            dialog.Choose(id::VerticalFit, fit);
            dialog.Ok();
        });
        test.Command(cmd::ObjectProperties);
        test.Press(VK_END);
        MenuStates states;
        NoteStripStates(test, test.doc.formatStrip, "format strip", states);
        for (int button = 0; button < kVerticalAlignments; ++button)
            EXPECT_EQ(states.at({"format strip", cmd::TextAtTop + button}).enabled, fits[fit] == "Stays as it is");
        EXPECT_TRUE(states.at({"format strip", cmd::FontList}).enabled);
    }
}

// The menu of the board's bars offers text and objects each their own items: only objects can be deselected, and
// only while one is; only a bar can be hidden. Every category of the variation is offered where it has more than one
// choice, which is every category of the fixture.
TEST(KindMenus, TheBarMenuOffersTextAndObjectsTheirOwnItems) {
    using Items = std::vector<std::string>;
    const ScopedMenu barMenu(AppLoadMenu(AppMainModule, menu::BoardPopup));
    const ScopedValue loaded(BrdPopupMenu, barMenu.Get());
    const Items vary = {"&Stock", "&Layout", "&Accent", "&Font", "Si&ze", "&Color"};
    const auto with = [&](Items first) {
        first.insert(first.end(), vary.begin(), vary.end());
        return first;
    };
    enum class Place { VariationBar, DesignBar, Desk };
    const struct {
        const char* selection;
        Place place;
        Items items;  ///< A greyed one in parentheses.
    } cases[] = {
        {"a caret in the text", Place::VariationBar, with({"&Hide"})},
        {"a caret in the text", Place::DesignBar, with({"&Hide"})},
        {"a caret in the text", Place::Desk, with({"(&Hide)"})},
        {"a selected frame", Place::VariationBar, with({"&Hide", "&Deselect All"})},
        {"a selected frame", Place::Desk, with({"(&Hide)", "&Deselect All"})},
        {"nothing selected", Place::VariationBar, with({"&Hide", "(&Deselect All)"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " " + std::to_string(static_cast<int>(c.place)));
        TestBoard test;
        test.Type("Ada");
        if (c.selection != std::string("a caret in the text"))
            test.Command(cmd::SelectTool);
        if (c.selection == std::string("nothing selected"))
            ObjSelect(test.view, nullptr);
        test.Settle();
        const RECT desk = BrdGetDeskArea(test.board);
        const POINT middle = {(desk.left + desk.right) / 2, (desk.top + desk.bottom) / 2};
        const POINT at = c.place == Place::VariationBar ? POINT{middle.x, desk.bottom + 2}
                         : c.place == Place::DesignBar  ? POINT{desk.left - 2, middle.y}
                                                        : middle;
        Items items;
        for (const OfferedItem& item : RightClickMenuItems(test.window, at))
            items.push_back(item.enabled ? item.text : "(" + item.text + ")");
        EXPECT_EQ(items, c.items);
    }
}
