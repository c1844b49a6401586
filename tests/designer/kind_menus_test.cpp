// The menus of a design offer each kind of selection the items that work on it: the outline items go by what the
// selected objects can draw, Ungroup by a group, and every other item reads the same whatever kind is selected. Every
// kind that the Insert menu makes is tried, in every popup of the design's menu and of the editor's context menu, so
// that a kind added later must be named here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "objects/editing/selection.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "support/object_kinds.h"
#include "support/test_board.h"

namespace {

/// The items whose state follows the kind of what is selected.
const int kKindItems[] = {cmd::Borders, cmd::Lines, cmd::Shades, cmd::Ungroup};

struct KindItems {
    const char* selection;
    std::set<int> enabled;  ///< Of `kKindItems`.
};

// A group offers what any of its members can take: it is made of the first two kinds of the Insert menu.
const KindItems kExpected[] = {
    {"a caret in the text", {cmd::Borders, cmd::Shades}},
    {"nothing selected", {cmd::Borders, cmd::Lines, cmd::Shades}},
    {"Text Frame", {cmd::Borders, cmd::Shades}},
    {"Picture", {cmd::Borders}},
    {"Text Effect", {}},
    {"Object", {cmd::Borders, cmd::Shades}},
    {"Line", {cmd::Lines}},
    {"Rectangle", {cmd::Lines, cmd::Shades}},
    {"Rounded Rectangle", {cmd::Lines, cmd::Shades}},
    {"Ellipse", {cmd::Lines, cmd::Shades}},
    {"Group", {cmd::Borders, cmd::Shades, cmd::Ungroup}},
};

struct ItemState {
    std::string text;  ///< Without the mnemonic and the key.
    bool enabled;
};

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
            if (id > 0)
                states[{title, id}] = {PlainItemText(popup, id),
                                       !(GetMenuState(popup, item, MF_BYPOSITION) & MF_GRAYED)};
        }
    }
}

MenuStates StatesOf(TestBoard& test) {
    const ScopedMenu context(AppLoadMenu(AppMainModule, menu::EditorContext));
    MenuStates states;
    NoteStates(test, test.doc.menu, "", states);
    NoteStates(test, context.Get(), "context menu ", states);
    return states;
}

const KindItems* ExpectedFor(const std::string& selection) {
    for (const KindItems& expected : kExpected) {
        if (selection == expected.selection)
            return &expected;
    }
    return nullptr;
}

/// A new text effect records no undo, so Undo is left out of the items that every object must share.
bool IsObject(const std::string& selection) {
    return selection != "a caret in the text" && selection != "nothing selected";
}

bool IsKindItem(int id) {
    return std::ranges::find(kKindItems, id) != std::end(kKindItems);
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
        bySelection["a caret in the text"] = StatesOf(test);
        test.Command(cmd::SelectTool);
        ObjSelect(test.view, nullptr);
        test.Settle();
        bySelection["nothing selected"] = StatesOf(test);
    }
    for (const ObjectKind& kind : kinds) {
        TestBoard test;
        kind.Make(test);
        bySelection[kind.name] = StatesOf(test);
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
            } else if (IsObject(selection) && id != cmd::Undo && first.contains(where)) {
                EXPECT_EQ(item.enabled, first.at(where).enabled)
                    << popup << " > " << item.text << " differs from its state on a " << kinds.front().name;
            }
        }
        EXPECT_GT(kindItemsSeen, 0);
        if (selection == "Group")
            std::printf("kind menus on a group:\n%s", KindItemsShown(states).c_str());
    }
    std::printf("kind menus: %zu selections, %zu items of the menus each\n", bySelection.size(), first.size());
}
