/*
 * Builds small outline trees and compares what they show with the rows expected, mostly as one
 * string that Rows makes from the visible nodes. For sorting, the Windows string comparison is the
 * reference: SystemOrder derives the siblings' order from it, and sort keys are checked against it
 * pair by pair. In the last test a tree fills a list box in a hidden window, where toggling
 * changes the tree and a separate refill updates the list.
 */
#include "controls/outline_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list_box.h"
#include "controls/upcalls.h"
#include "dialogs/manager/record.h"
#include "foundation/memory.h"
#include "runtime/modules.h"
#include "support/program_start.h"

namespace {

using ScopedTree = ScopedHandle<OutlineTree*, TreeDestroy>;

/// The visible nodes, each after a dot for every level that it lies deep.
std::string Rows(const OutlineTree& tree) {
    std::string rows;
    int depth = 0;
    // The call writes the node's level to depth before the body reads it, and null behind the last
    // visible node ends the loop. An empty name leaves a lone space.
    for (int index = 0; const OutlineNode* node = TreeVisibleNode(tree, index, &depth); ++index)
        rows += std::string(depth, '.') + node->name + " ";
    return rows;
}

// In both orders the pinned z leads, although b was added before it. Sorted turns b, a, c into a,
// b, c. AsAdded keeps b, a, c at the top level, but the children of z come newest first: y, added
// last, precedes x.
TEST(OutlineTree, OrdersSiblings) {
    for (const auto& [order, rows] :
         {std::pair{TreeOrder::Sorted, "z .x .y a b c "}, {TreeOrder::AsAdded, "z .y .x b a c "}}) {
        const ScopedTree tree(TreeCreate(order));
        TreeAddNode(*tree, nullptr, "b");
        OutlineNode* pinned = TreeAddNode(*tree, nullptr, "z", nullptr, {NodeFlag::Pinned, NodeFlag::Expanded});
        for (const char* name : {"a", "c"})
            TreeAddNode(*tree, nullptr, name);
        for (const char* name : {"x", "y"})
            TreeAddNode(*tree, pinned, name);
        EXPECT_EQ(Rows(*tree), rows);
    }
}

TEST(OutlineTree, ReusesANodeWithItsNewLook) {
    StartProgramForTests();
    const ScopedTree tree(TreeCreate());
    OutlineNode* node = TreeAddNode(*tree, nullptr, "fonts");
    using enum TreeAddOption;
    EXPECT_EQ(TreeAddNode(*tree, nullptr, "Fonts", nullptr, {}, {ReuseExisting, IgnoreCase, Respell}, 1130), node);
    EXPECT_EQ(Rows(*tree), "Fonts ");
    EXPECT_EQ(TreeNodeImageId(*node), 1130);
    // The only node now reads "Fonts", so a search that heeds the case finds no match and a second
    // node is made.
    EXPECT_NE(TreeAddNode(*tree, nullptr, "fonts", nullptr, {}, ReuseExisting), node);
}

/// Names that the system's comparison orders by more than their bytes: case, accents, ligatures, hyphens and
/// apostrophes (weighed last), digits as characters, an ignorable soft hyphen, equal names and the empty name; and
/// names whose keys are longer than most.
std::vector<std::string> TrickyNames() {
    // The order here is the order of insertion, which decides where equal names end up. "stra\xDF"
    // is cut before its e because a hex escape would take that e as one more digit.
    std::vector<std::string> names = {
        "Plum 315 Filing",
        "plum 315 filing",
        "Plum 31 Filing",
        "Plum 3150",
        "Plum 9",
        "Plum 10",
        "co-op",
        "coop",
        "Co-op",
        "co op",
        "its",
        "it's",
        "It's",
        "resume",
        "r\xE9sum\xE9",
        "R\xE9sum\xE9",
        "resum\xE9",
        "\xE6ther",
        "aether",
        "AEther",
        "stra\xDF"
        "e",
        "strasse",
        "\xD8rsted",
        "Orsted",
        "co\xAD"
        "op",
        "\x9C"
        "uvre",
        "oeuvre",
        "",
        " space",
        "_under",
        "(sorted by product)",
        "Address",
        "Address",
        "zeta",
        "Zeta",
        "\xC5ngstr\xF6m",
        "Angstrom",
    };
    for (const char* tail : {"-Op", "op", "\xC9t\xE9"})
        names.push_back(std::string(400, 'A') + tail);
    return names;
}

int Compare(const char* a, const char* b, bool ignoreCase) {
    return ignoreCase ? lstrcmpiA(a, b) : lstrcmpA(a, b);
}

/// The siblings' order that comparing each new name with the system's own comparison gives: a name goes after every
/// sibling that sorts before it or with it.
std::string SystemOrder(const std::vector<std::string>& names, bool ignoreCase) {
    std::vector<std::string> placed;
    for (const std::string& name : names) {
        auto place = placed.begin();
        // Equal names are passed as well, so the later one lands behind the earlier: ignoring the
        // case, "zeta" and then "Zeta" stay in that order.
        while (place != placed.end() && Compare(place->c_str(), name.c_str(), ignoreCase) <= 0)
            ++place;
        placed.insert(place, name);
    }
    std::string rows;
    for (const std::string& name : placed)
        rows += name + " ";
    return rows;
}

TEST(OutlineTree, SortsAndFindsNamesAsTheSystemComparesThem) {
    const auto sign = [](int order) { return (order > 0) - (order < 0); };
    const std::vector<std::string> names = TrickyNames();
    for (const bool ignoreCase : {false, true}) {
        FlagSet<TreeAddOption> options;
        if (ignoreCase)
            options.Set(TreeAddOption::IgnoreCase);
        const ScopedTree tree(TreeCreate());
        for (const std::string& name : names)
            TreeAddNode(*tree, nullptr, name.c_str(), nullptr, {}, options);
        EXPECT_EQ(Rows(*tree), SystemOrder(names, ignoreCase)) << "ignoring the case: " << ignoreCase;

        for (const std::string& a : names) {
            SortKey keyA = SortKeyMake(*tree->heap, a.c_str(), ignoreCase);
            const auto reuse = options | TreeAddOption::ReuseExisting;
            OutlineNode* found = TreeAddNode(*tree, nullptr, a.c_str(), nullptr, {}, reuse);
            // The node may be spelled otherwise than the name looked for: ignoring the case,
            // "co-op" may answer for "Co-op". So equality is judged by the same comparison, not by
            // the bytes.
            EXPECT_EQ(Compare(found->name, a.c_str(), ignoreCase), 0) << a;
            for (const std::string& b : names) {
                SortKey keyB = SortKeyMake(*tree->heap, b.c_str(), ignoreCase);
                ASSERT_TRUE(keyA.bytes && keyB.bytes);
                EXPECT_EQ(sign(SortKeyCompare(keyA, keyB)), sign(Compare(a.c_str(), b.c_str(), ignoreCase)))
                    << "'" << a << "' against '" << b << "', ignoring the case: " << ignoreCase;
                SortKeyFree(keyB);
            }
            SortKeyFree(keyA);
        }
        // A lookup that heeds the case, in a tree sorted without it.
        EXPECT_STREQ(TreeFindChild(*tree, nullptr, "plum 315 filing", TreeMissing::Fail)->name, "plum 315 filing");
    }
}

// Where memory for a name's key is refused, that name is compared by the system's comparison, and its siblings,
// which have keys, still sort and find it in the same order. The names are long enough for each key to need memory
// of its own from the system, which can then refuse it.
TEST(OutlineTree, ANameWithoutAKeySortsAndIsFoundAsWithOne) {
    constexpr size_t kKeyOfItsOwn = 700;
    std::vector<std::string> names;
    for (const std::string& tail : TrickyNames())
        names.push_back(std::string(kKeyOfItsOwn, 'a') + tail);
    const ScopedTree tree(TreeCreate());
    for (size_t index = 0; index < names.size(); ++index) {
        const bool refused = index % 2 == 1;
        MemSimulateFailures(refused ? 1 : 0);
        ASSERT_TRUE(TreeAddNode(*tree, nullptr, names[index].c_str())) << names[index];
        // Disarming returns the failures still pending. Zero shows that the refused request was
        // really made; for names at even indexes none was armed.
        EXPECT_EQ(MemSimulateFailures(0), 0) << "nothing asked for memory for '" << names[index] << "'";
    }
    EXPECT_EQ(Rows(*tree), SystemOrder(names, false));
    for (const std::string& name : names) {
        // The name looked for is refused a key too, so it meets siblings with and without one. The
        // failure is cleared right after, or one left unused would strike a later request.
        MemSimulateFailures(1);
        const OutlineNode* found = TreeFindChild(*tree, nullptr, name.c_str(), TreeMissing::Fail);
        MemSimulateFailures(0);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(lstrcmpA(found->name, name.c_str()), 0) << name;
    }
}

TEST(OutlineTree, FollowsPaths) {
    const ScopedTree tree(TreeCreate());
    OutlineNode* node = TreeFindPath(*tree, "A\\B\\C", TreeMissing::Create);
    EXPECT_STREQ(node->parent->parent->name, "A");
    EXPECT_EQ(TreeFindPath(*tree, "A\\B\\C", TreeMissing::Fail), node);
    EXPECT_EQ(TreeFindPath(*tree, "A\\X", TreeMissing::Fail), nullptr);
    // The backslash at the end opens one more part, whose name is empty.
    EXPECT_STREQ(TreeFindPath(*tree, "A\\", TreeMissing::Create)->name, "");
    // A name of 511 characters is still accepted; at 512 even Create gives null.
    EXPECT_NE(TreeFindPath(*tree, std::string(511, 'x'), TreeMissing::Create), nullptr);
    EXPECT_EQ(TreeFindPath(*tree, std::string(512, 'x'), TreeMissing::Create), nullptr);
}

TEST(OutlineTree, OpensFoldersAndPutsThemFirst) {
    const ScopedTree tree(TreeCreate());
    for (const char* path : {"a", "b\\c", "b\\d\\e", "f", "g\\h"})
        TreeFindPath(*tree, path, TreeMissing::Create);
    // Indexes count visible rows. Row 0 is a, which has no children to open; row 1 is b. Its child
    // d stays closed, so e does not appear.
    EXPECT_FALSE(TreeToggleNode(*tree, 0));
    EXPECT_TRUE(TreeToggleNode(*tree, 1));
    EXPECT_EQ(Rows(*tree), "a b .c .d f g ");
    TreeSortFoldersFirst(*tree);
    EXPECT_EQ(Rows(*tree), "b .d .c g a f ");

    std::string seen;
    // Returning false stops the walk, and TreeWalk returns false in turn. Leaves under closed
    // folders are visited too: e below d, then c, then h below g, before a and f are reached.
    const auto untilH = [](OutlineNode& node, void* user) {
        return !(*static_cast<std::string*>(user) += node.name).ends_with('h');
    };
    EXPECT_FALSE(TreeWalk(*tree, untilH, TreeVisit::LeavesOnly, &seen));
    EXPECT_EQ(seen, "ech");
}

TEST(OutlineTree, RefilledListShowsTheChildrenOfAnOpenedFolder) {
    constexpr int kList = 10;
    StartProgramForTests();
    ASSERT_TRUE(DlgRegisterHostClass("TreeHost", 0, DefWindowProcA, AppMainModule));
    HWND dialog = CreateWindowA("TreeHost", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, AppMainModule, nullptr);
    DialogRecord* record = DlgCreateRecord(dialog, 1, nullptr);
    DlgAttachRecord(dialog, record);
    const RECT fourRows = RectAt(0, 0, 100, 4 * DlgGetBaseUnits().cy);
    ASSERT_TRUE(DgiCreate(*record, GadgetKind::ListBox, nullptr, WS_VISIBLE, fourRows, kList, 0));
    const auto send = [&](UINT message, int index = 0) { return DgiSend(dialog, kList, message, index, 0); };

    const ScopedTree tree(TreeCreate());
    for (const char* path : {"a", "b", "c\\1", "c\\2", "d\\1", "d\\2", "d\\3", "d\\4", "d\\5"})
        TreeFindPath(*tree, path, TreeMissing::Create);
    EXPECT_TRUE(TreeFillList(*tree, dialog, kList));
    // Four rows fit. Opening c at row 2 adds rows 3 and 4, so the top moves to 1. Opening d at row
    // 5 adds five children, too many to fit, so d itself goes to the top. Closing d leaves 6 rows,
    // whose last possible top is 6 - 4 = 2; closing c leaves 4 rows, which all fit from 0.
    const struct { int toggled, count, top; } steps[] = {{2, 6, 1}, {5, 11, 5}, {5, 6, 2}, {2, 4, 0}};
    for (const auto& step : steps) {
        // The row is made current before the refill, which must keep it so. TreeToggleNode gets no
        // dialog, so the list shows the change only after TreeFillList.
        send(list_msg::SetCurrent, step.toggled);
        TreeToggleNode(*tree, step.toggled);
        EXPECT_TRUE(TreeFillList(*tree, dialog, kList));
        EXPECT_EQ(send(list_msg::GetCount), step.count);
        EXPECT_EQ(send(list_msg::GetTop), step.top);
        EXPECT_EQ(send(list_msg::GetCurrent), step.toggled);
    }
}

}  // namespace
