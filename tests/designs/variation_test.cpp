/*
 * Tests what happens to the objects and texts of a design when a choice is made, an item is left
 * out, or designs are added, moved and deleted. A choice goes through TestDesign::Choose, which
 * rebuilds the current design from its cell: the choices, the item flags and saved texts, and the
 * list of removed shapes. The tests change that state or the objects, make a choice, and then look
 * at the objects that result. Objects are found by designSlot, which is positive for items and
 * negative for a layout's shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/object_copy.h"
#include "foundation/memory.h"
#include "graphics/brush.h"
#include "objects/allocation.h"
#include "support/dialog_script.h"
#include "support/test_design.h"
#include "text/format_tables.h"

namespace {

// Follows the first paragraph's format to its character format, so later paragraphs are not looked
// at. The item has to be present and be a text frame. The result refers into the document's own
// table.
const CharFormat& FormatOf(const TestDesign& test, int index, const char* item) {
    const TextFlow& flow = *As<TextFrame>(test.Item(0, index, item))->flow;
    return test.doc.charFormats[test.doc.paraFormats[flow.first->format].charFormat];
}

// Returns null when the design has no shape from its layout, as may happen until an accent is
// chosen.
PageObject* ShapeOf(const TestDesign& test, int index) {
    const auto objects = test.Objects(0, index);
    const auto shape = std::ranges::find_if(objects, [](PageObject* object) { return object->designSlot < 0; });
    return shape != objects.end() ? *shape : nullptr;
}

// Climbs from group to group until there is no further one, and returns the object itself if it is
// in none. The object must not be null.
PageObject& Outermost(PageObject* object) {
    return GroupOf(object) ? Outermost(GroupOf(object)) : *object;
}

void ExpectOnItsLabel(const TestDesign& test, int block, int index) {
    const DesignRecord& design = test.Design();
    const BlockGeometry& geometry = design.blocks[block].geometry;
    const RECT label = DsnDesignRect(geometry, index, Bleed::With);
    EXPECT_FALSE(test.Objects(block, index).empty()) << index;
    for (const PageObject* object : test.Objects(block, index)) {
        RECT both;
        const RECT box = object->Box();
        // The union equals the label only if the box adds nothing to it, that is, if the object
        // stays within the label and its bleed.
        UnionRect(&both, &label, &box);
        EXPECT_EQ(both, label) << "design " << index << " of block " << block;
        // Both sides of a sheet count as one here: with two sides, pages 2 and 3 both give sheet
        // 1, which must be the sheet that the design's index falls on.
        EXPECT_EQ(object->page / design.sheet.sides, index / geometry.PerSheet());
    }
}

}  // namespace

TEST(Variation, EveryChoiceChangesItsOwnThingAndKeepsTheText) {
    TestDesign test(kAddressTemplate);
    const DialogScript noQuestions;
    EXPECT_EQ(test.Cell(0, 0).choices.layout, 1);
    test.Type(0, 0, "Name", "Ada Lovelace");
    // Copied, because FormatOf returns a reference into the document's table and the choices below
    // may change what is there.
    const CharFormat original = FormatOf(test, 0, "Name");

    ASSERT_TRUE(test.Choose(VariationCommand::Font, 1));
    EXPECT_NE(FormatOf(test, 0, "Name").face, original.face);
    // Read after the font was chosen, so that the comparison shows the effect of the size alone.
    const int size = FormatOf(test, 0, "Name").size;
    ASSERT_TRUE(test.Choose(VariationCommand::Size, 1));
    EXPECT_LT(FormatOf(test, 0, "Name").size, size);
    ASSERT_TRUE(test.Choose(VariationCommand::Colour, 1));
    EXPECT_EQ(FormatOf(test, 0, "Name").colour, kRedIndex);
    ASSERT_TRUE(test.Choose(VariationCommand::Accent, 1));
    EXPECT_NE(ShapeOf(test, 0), nullptr);
    ASSERT_TRUE(test.Choose(VariationCommand::Layout, 2));
    // Layout 2 is stored as 3, because the first entry of the layout list cannot be chosen and
    // value 0 means entry 1. The other categories store the value as it was given.
    EXPECT_EQ(test.Cell(0, 0).choices, (DesignChoices{3, 1, 1, 1, 1}));
    ASSERT_TRUE(test.Choose(VariationCommand::Stock, 1));
    EXPECT_EQ(test.doc.screenWhite, RGB(255, 255, 0));

    EXPECT_EQ(test.Text(0, 0, "Name"), "Ada Lovelace");
    EXPECT_EQ(FormatOf(test, 0, "Name").colour, kRedIndex);
    // The layout has replaced the frames, so the caret must have moved to the new frame of the
    // same item.
    EXPECT_EQ(test.view.activeFlow->owner, test.Item(0, 0, "Name"));
    ExpectOnItsLabel(test, 0, 0);
    EXPECT_FALSE(test.Choose(VariationCommand::Layout, 2)) << "it is in force already";
    EXPECT_FALSE(test.Choose(VariationCommand::Stock, 2)) << "there is no such stock";
}

TEST(Variation, ABoardColourOfTheUsersOwnPaintsTheBoardButNotThePaper) {
    TestDesign test(kAddressTemplate);
    DesignRecord& design = test.Design();
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    DsnSetStockColour(design, 1);
    EXPECT_EQ(test.doc.screenWhite, kYellow);
    EXPECT_EQ(design.backgroundBrush, nullptr) << "a pure colour has a brush of the program's";

    constexpr COLORREF kBoard = RGB(200, 210, 230);
    // Puts the preference back when the test ends, so that other tests do not see this colour.
    const ScopedValue own(AppPrefs().pageRef, PreferredColour{kBoard, 1});
    // With -1 the colour comes from the preferences instead of a stock, and the design keeps the
    // number of its stock.
    DsnSetStockColour(design, -1);
    ASSERT_NE(design.backgroundBrush, nullptr);
    EXPECT_EQ(test.doc.pageBrush, design.backgroundBrush);
    EXPECT_EQ(design.backgroundBrush->desc.colour, kBoard);
    EXPECT_EQ(test.doc.screenWhite, kWhitePaper) << "white objects show white";
    EXPECT_EQ(design.stock, 1);
}

TEST(Variation, AStockReachesEveryDesignOfEveryBlock) {
    TestDesign test(kTwoBlockTemplate);
    // Block 0 comes last, so the view ends there. Duplicating at the end leaves it on the first
    // copy, design 1, and the choice of a stock has to bring it back to that place after visiting
    // the others.
    for (int block : {1, 0}) {
        test.MakeCurrent(block, 0);
        ASSERT_TRUE(DsnDuplicateDesign(test.Design(), test.view, 6, DuplicatePlace::AtEnd));
        // Serves as a mark: only a rebuild of this very design puts a valid entry back.
        test.Cell(block, 6).entries.layout = -1;
    }
    ASSERT_TRUE(test.Choose(VariationCommand::Stock, 1));
    for (int block : {0, 1}) {
        EXPECT_GE(test.Cell(block, 6).entries.layout, 0);
        ExpectOnItsLabel(test, block, 6);
    }
    EXPECT_TRUE(test.view.blockIndex == 0 && test.view.designIndex == 1);
}

TEST(Variation, APlainDesignHasOneFrameThatBelongsToTheUser) {
    const TestDesign test(kAddressTemplate, true);
    const auto objects = test.Objects(0, 0);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_FALSE(test.Design().Varies());
    EXPECT_FALSE(DsnIsFromLayout(*objects[0]));
}

// Sorted by their old order, the frames come as 1, 1, 2, 3. The tie between frames 1 and 2 goes to
// the one that is earlier in the chain. The group takes the number right after its member, which
// pushes frame 0 from 4 to 5. The shape uses up none of these numbers but gets a key from the base
// set before, and the result, 6, is the next free number.
TEST(Variation, NumbersFramesInTheirOrderAndGivesShapesTheirKeys) {
    TextFrame frames[4];
    ShapeObject shape;
    GroupObject group;
    const int orders[] = {3, 1, 1, 2};
    for (int index = 0; index < 4; ++index) {
        frames[index].type = ObjectType::TextFrame;
        frames[index].navigationOrder = orders[index];
    }
    shape.type = ObjectType::Ellipse;
    group.type = ObjectType::Group;
    group.firstMember = &frames[3];
    PageObject* chain[] = {&frames[0], &group, &frames[1], &shape, &frames[2]};
    for (int index = 0; index < 4; ++index)
        chain[index]->next = chain[index + 1];

    DsnSetShapeKeyBase(-10);
    EXPECT_EQ(VarNumberObjects(chain[0], 1), 6);
    const std::vector numbers{frames[1].navigationOrder, frames[2].navigationOrder, frames[3].navigationOrder,
                              group.navigationOrder,     frames[0].navigationOrder, shape.designSlot};
    EXPECT_EQ(numbers, (std::vector{1, 2, 3, 4, 5, -10}));
}

TEST(Inclusion, TheRestOfAGroupMovesUpIntoTheGap) {
    StartDesignsForTests();
    TestDesign test(TemplatePath("PLUM117.LBT").c_str());  // Business cards.
    // Looks at the layout in force before choosing another. Choose may return false for that same
    // layout, so its result is not checked.
    for (int layout = 0; !GroupOf(test.Item(0, 0, "Name")); ++layout) {
        ASSERT_LT(layout, 9) << "no layout has a group";
        test.Choose(VariationCommand::Layout, layout);
    }
    const int top = test.Item(0, 0, "Name")->y;
    ASSERT_GT(test.Item(0, 0, "Role")->y, top);
    // Slots count from 1 and items from 0. Clearing the flag moves nothing by itself; the choice
    // of a colour below rebuilds the design without the item.
    test.Cell(0, 0).items[test.Item(0, 0, "Name")->designSlot - 1].flags.Clear(ItemFlag::Present);
    ASSERT_TRUE(test.Choose(VariationCommand::Colour, 1));
    EXPECT_EQ(test.Item(0, 0, "Name"), nullptr);
    EXPECT_EQ(test.Item(0, 0, "Role")->y, top);
}

TEST(Variation, AsksBeforeEditsAreThrownAway) {
    TestDesign test(kAddressTemplate);
    // If the name is in a group, the group is what gets edited, so the outermost object is the one
    // to pass.
    PageObject& frame = Outermost(test.Item(0, 0, "Name"));
    // A begin and end with no change between them must not mark the design as edited. The second
    // pair, with x moved by 10, must.
    DsnObjectEditBegin(test.view, frame);
    DsnObjectEditEnd(test.view, frame);
    EXPECT_FALSE(test.Cell(0, 0).flags.Has(CellFlag::Edited));
    DsnObjectEditBegin(test.view, frame);
    frame.x += 10;
    DsnObjectEditEnd(test.view, frame);

    DialogScript script;
    // Queued before the font is chosen, yet meant for the layout: the font raises no question, so
    // this step is still waiting when the layout asks.
    script.Then([](const DialogUser& dialog) {
        dialog.Screenshot("regenerate_question");
        dialog.Cancel();
    });
    EXPECT_TRUE(test.Choose(VariationCommand::Font, 1)) << "a font leaves the objects where they are";
    EXPECT_FALSE(test.Choose(VariationCommand::Layout, 1));
    EXPECT_EQ(test.Cell(0, 0).choices.layout, 1);
    // Cancelling has to withdraw the choice as well, or it would remain pending for the block.
    EXPECT_TRUE(test.Design().blocks[0].pending.Empty());

    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    EXPECT_TRUE(test.Choose(VariationCommand::Layout, 1));
    EXPECT_FALSE(test.Cell(0, 0).flags.Has(CellFlag::Edited));
}

TEST(Inclusion, WhatWasDeletedStaysAwayUntilItIsPutBack) {
    TestDesign test(kAddressTemplate);
    const DialogScript noQuestions;
    ASSERT_TRUE(test.Choose(VariationCommand::Accent, 1));
    test.Type(0, 0, "Street", "1 Plum Lane");
    // Copied while the original still exists, to be put back once that has been removed.
    PageObject* shape = WpvCopyObject(test.doc, test.doc, *ShapeOf(test, 0), true);
    const int key = shape->designSlot;
    test.Remove(*ShapeOf(test, 0));
    // The new design takes over the list of removed shapes from design 0, so it is built without
    // the shape too.
    ASSERT_TRUE(DsnAppendDesign(test.Design(), test.view, 1, 0));
    EXPECT_TRUE(DsnIsRemovedShape(test.Cell(0, 1), key));
    EXPECT_TRUE(
        std::ranges::none_of(test.Objects(0, 1), [&](PageObject* object) { return object->designSlot == key; }));

    // Each design has a list of its own.
    test.MakeCurrent(0, 0);
    // Putting the shape back takes its key off the list of the current design only, and the shape
    // keeps the key that ties it to the layout.
    EXPECT_FALSE(VarObjectPlaced(test.doc, test.view, *shape));
    EXPECT_EQ(shape->designSlot, key);
    EXPECT_TRUE(test.Cell(0, 0).removedShapes.empty());
    EXPECT_TRUE(DsnIsRemovedShape(test.Cell(0, 1), key));

    // A second frame for an item that is there is just the user's own.
    auto* frame = As<TextFrame>(WpvCopyObject(test.doc, test.doc, *test.Item(0, 0, "Street"), true));
    EXPECT_FALSE(VarObjectPlaced(test.doc, test.view, *frame));
    EXPECT_FALSE(DsnIsFromLayout(*frame));
    EXPECT_EQ(frame->flow->itemKey, 0);
}

TEST(Inclusion, AnAbsentItemKeepsItsTextThroughEveryLayoutAndASave) {
    const DialogScript noQuestions;
    {
        TestDesign test(kAddressTemplate);
        ASSERT_TRUE(test.Choose(VariationCommand::Font, 1));
        test.Type(0, 0, "Name", "Ada");
        test.Cell(0, 0).items[0].flags.Clear(ItemFlag::Present);
        // The first layout is in force at the start, so this order makes every step a real change.
        // It also ends on layout 0, which lets the choice of layout 1 after reopening rebuild the
        // design.
        for (int layout : {1, 2, 0}) {
            ASSERT_TRUE(test.Choose(VariationCommand::Layout, layout));
            EXPECT_EQ(test.Item(0, 0, "Name"), nullptr);
            ExpectOnItsLabel(test, 0, 0);
        }
        ASSERT_TRUE(test.Save("absent.lbn"));
        // No object uses this paragraph format while the item is absent. It must still count as
        // used, or the kept text would lose its formatting when the entry is given out again.
        EXPECT_FALSE(test.doc.paraFormats[test.Cell(0, 0).items[0].saved.paragraphs->format].IsFree());
    }
    TestDesign test;
    ASSERT_TRUE(test.Open("absent.lbn"));
    test.Cell(0, 0).items[0].flags.Set(ItemFlag::Present);
    ASSERT_TRUE(test.Choose(VariationCommand::Layout, 1));
    EXPECT_EQ(test.Text(0, 0, "Name"), "Ada");
}

TEST(Inclusion, AnAllAlikeBlockSharesChoicesAndRemovals) {
    TestDesign test(kAddressTemplate);
    const DialogScript noQuestions;
    ASSERT_TRUE(DsnDuplicateDesign(test.Design(), test.view, 2, DuplicatePlace::AtEnd));
    ASSERT_TRUE(test.Choose(VariationCommand::Accent, 1));
    test.Design().blocks[0].allAlike = true;
    // Setting allAlike changes no design yet. This choice carries those of the current design, the
    // accent among them, over to the others.
    ASSERT_TRUE(test.Choose(VariationCommand::AllChoices, 0));
    // The key is read before the shape is removed, since it is needed to look the shape up in the
    // lists of the other designs.
    const int key = ShapeOf(test, 1)->designSlot;
    test.Remove(*ShapeOf(test, 1));
    for (int index : {0, 2}) {
        EXPECT_EQ(test.Cell(0, index).choices.accent, 1);
        EXPECT_EQ(test.Objects(0, index).size(), test.Objects(0, 1).size());
        EXPECT_TRUE(DsnIsRemovedShape(test.Cell(0, index), key));
    }
}

TEST(Inclusion, AnEffectKeepsItsFieldsWhenItsItemHoldsParagraphs) {
    TestDesign test(kAddressTemplate);
    constexpr char kText[] = "Hello{MERGE(2)}, {USERINFO(1)} {MERGE(x)}";
    auto& effect = *ObjNew<EffectObject>(test.doc);
    effect.type = ObjectType::TextEffect;
    effect.designSlot = 1;
    effect.effect.text = WpvStrDup(test.doc, kText);
    CellItem* values = test.Cell(0, 0).items;
    ASSERT_TRUE(VarSaveObjectContent(test.doc, test.Design().blocks[0].items, values, effect));
    // The comma follows "Hello", which has 5 characters, and the first field, which takes 43 in
    // the saved paragraph against 10 as written. Refreshing the effect must turn it back into
    // exactly the written form, including the field whose argument is no number.
    EXPECT_EQ(values[0].saved.paragraphs->text[5 + 43], ',');
    ASSERT_TRUE(DsnRefreshObject(test.Design(), test.doc, effect, values, {}));
    EXPECT_STREQ(effect.effect.text, kText);
}

TEST(DesignList, DuplicatesMovesAndDeletesWithTheirObjects) {
    TestDesign test(kAddressTemplate);
    DesignRecord& design = test.Design();
    const auto names = [&] {
        std::string all;
        for (int index = 0; index < design.blocks[0].designCount; ++index) {
            all += test.Text(0, index, "Name");
            ExpectOnItsLabel(test, 0, index);
        }
        return all;
    };
    for (char name : std::string("abc")) {
        test.Type(0, test.view.designIndex, "Name", {&name, 1});
        // For "a" and "b" the step past the last design appends one and moves to it. For "c" it
        // stops there and returns false.
        EXPECT_EQ(DsnMoveCurrent(test.doc, test.view, 1, 0, name == 'c' ? AtLastDesign::Stop : AtLastDesign::Append),
                  name != 'c');
    }
    test.MakeCurrent(0, 1);
    // Three designs and 28 copies make 31, which no longer fit on one page. The copies go in
    // beside the current design, so the 29 designs named "b" stay together.
    ASSERT_TRUE(DsnDuplicateDesign(design, test.view, 28, DuplicatePlace::AtCurrent));
    EXPECT_EQ(names(), "a" + std::string(29, 'b') + "c");
    EXPECT_EQ(test.view.designIndex, 1);
    EXPECT_EQ(test.doc.pageCount, 2);

    // This would delete all 31 designs, and a block has to keep at least one.
    EXPECT_FALSE(DsnDeleteDesigns(design, 0, 0, 31));
    ASSERT_TRUE(DsnDeleteDesigns(design, 0, 1, 28));
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(test.doc.pageCount, 1);
    ASSERT_TRUE(DsnDeleteDesigns(design, 0, 1, 2));
    // Design 1, the current one, is gone, so the view has to move to a design that still exists.
    EXPECT_EQ(test.view.designIndex, 0);
}

TEST(DesignList, BlocksShareTheirSheets) {
    TestDesign test(kTwoBlockTemplate);
    DesignRecord& design = test.Design();
    ASSERT_TRUE(DsnDuplicateDesign(design, test.view, 1, DuplicatePlace::AtEnd));
    EXPECT_FALSE(DsnMoveCurrent(test.doc, test.view, 0, -1, AtLastDesign::Stop));
    ASSERT_TRUE(DsnMoveCurrent(test.doc, test.view, 0, 1, AtLastDesign::Stop));
    ASSERT_TRUE(DsnDuplicateDesign(design, test.view, 4, DuplicatePlace::AtEnd));
    const size_t objects = test.Objects(1, 4).size();

    // The view is in block 1 meanwhile.
    ASSERT_TRUE(DsnDeleteDesigns(design, 0, 0, 1));
    // Block 0 is down to one design, but the five of block 1 still need two sheets of two sides,
    // so all four pages stay.
    EXPECT_EQ(test.doc.pageCount, 4);
    EXPECT_EQ(test.Objects(1, 4).size(), objects);
    ExpectOnItsLabel(test, 0, 0);
    ExpectOnItsLabel(test, 1, 4);
}

TEST(DesignList, ANewSheetTakesBothSidesAlong) {
    TestDesign test(kTwoBlockTemplate);
    DesignRecord& design = test.Design();
    ASSERT_TRUE(DsnDuplicateDesign(design, test.view, 1, DuplicatePlace::AtEnd));
    const std::vector<PageObject*> objects = test.Objects(0, 1);
    std::vector<RECT> expected;
    for (const PageObject* object : objects)
        expected.push_back(Moved(object->Outer(), 120, 0));
    ASSERT_EQ(objects.back()->page, 1);

    SheetLayout layout = DsnGetLayout(design);
    layout.blocks[0].originX += 120;
    // The objects are moved while design.blocks still holds the old geometry. The new one is
    // stored only afterwards, so that the next call starts from where the objects now are.
    ASSERT_TRUE(DsnApplySheet(design, layout));
    design.blocks[0].geometry = layout.blocks[0];
    for (size_t index = 0; index < objects.size(); ++index)
        EXPECT_EQ(objects[index]->Outer(), expected[index]);

    // Design 1 moves to page 1, which until now was the side that is dropped.
    const auto outside = std::ranges::count(objects, 0, &PageObject::page);
    layout.blocks[0].columns = 1;
    layout.sheet.sides = 1;
    ASSERT_TRUE(DsnApplySheet(design, layout));
    design.blocks[0].geometry = layout.blocks[0];
    design.sheet = layout.sheet;
    EXPECT_EQ(std::ssize(test.Objects(0, 1)), outside);
    ExpectOnItsLabel(test, 0, 1);
}

TEST(DesignList, ABlockHoldsItsStatedNumberOfDesigns) {
    TestDesign test(kAddressTemplate);
    // One design is there already, so this fills the block exactly to its limit. The next
    // insertion must show the message and leave the count alone.
    ASSERT_TRUE(DsnInsertDesigns(test.Design(), 0, 1, kMaxDesignsPerBlock - 1, 0));
    DialogScript script;
    script.ThenMessage("This block holds no more designs.");
    EXPECT_FALSE(DsnInsertDesigns(test.Design(), 0, 0, 1, -1));
    EXPECT_EQ(test.Design().blocks[0].designCount, kMaxDesignsPerBlock);
}
