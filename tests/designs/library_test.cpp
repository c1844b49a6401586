// The templates that come with the program.
#include <gtest/gtest.h>

#include "designs/model/design_objects.h"
#include "designs/previews/stored_previews.h"
#include "designs/registry/registry_parts.h"
#include "designs/stock_editor/stock_checks.h"
#include "foundation/file_system.h"
#include "graphics/context.h"
#include "graphics/memory_context.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/text_painter.h"
#include "support/dialog_script.h"
#include "support/test_design.h"

namespace {

// The tests at the end pass the shares 0 to 3, so a larger number here needs more tests, or some
// templates would go untried.
constexpr int kShares = 4;

// Every fourth, so that the work runs side by side.
std::vector<std::string> Templates(int share) {
    StartDesignsForTests();
    std::vector<std::string> paths;
    FileFindData found;
    int number = 0;
    for (bool more = FileFindFirst(TemplatePath("*.LBT").c_str(), found); more; more = FileFindNext(found)) {
        // The split goes by position in the listing: share 1 takes files 1, 5, 9 and so on. The
        // shares cover the whole folder only if the listing has the same order each time.
        if (number++ % kShares == share)
            paths.push_back(TemplatePath(found.name));
    }
    EXPECT_FALSE(paths.empty());
    return paths;
}

void ExpectTextFits(const TestDesign& test, int block) {
    for (const PageObject* object : test.Objects(block, 0)) {
        const auto* frame = As<TextFrame>(object);
        if (!frame)
            continue;
        const DesignChoices& c = test.Cell(block, 0).choices;
        // At least one line is required first, so that the overflow check has laid-out text to
        // look at.
        EXPECT_GT(frame->flow->first->lineCount, 0);
        EXPECT_FALSE(RndAreaOverflows(*frame->flow, 0, RndFlowAreaRect(*frame->flow, 0)))
            << frame->flow->first->text << " on stock " << test.Design().stock << " with the choices " << c.layout
            << c.accent << c.font << c.size << c.colour;
    }
}

// The text is most likely to overflow in the largest size, so that is tried with every font.
void TryEveryChoice(TestDesign& test, int block) {
    // Counts down, so that value 0 is in force when a category is done. The result of Choose is
    // ignored because it is false for a value that is in force already.
    const auto tryEach = [&](VariationCommand command, int count) {
        for (int value = count - 1; value >= 0; --value) {
            test.Choose(command, value);
            ExpectTextFits(test, block);
        }
    };
    test.MakeCurrent(block, 0);
    // Choose numbers the layouts from the second entry on, so value 0 stands for entry 1 and the
    // first entry is left out.
    const auto layouts = test.Design().blocks[block].layouts.subspan(1);
    EXPECT_GE(layouts.size(), 3u);
    tryEach(VariationCommand::Stock, CountOf(test.Design().stocks));
    for (int index = 0; index < CountOf(layouts); ++index) {
        // Besides keeping what the layout has, each category offers three looks of its own.
        const DesignLayout& layout = layouts[index];
        EXPECT_GE(std::min({layout.accentSets.size(), layout.fontSets.size(), layout.sizeSets.size(),
                            layout.colourSets.size()}),
                  3u)
            << "layout " << index;
        test.Choose(VariationCommand::Layout, index);
        // Value 0 keeps what the layout has, hence one more than the number of sets. With three
        // sets in each category, a layout gets 4 accents, 4 colours and 4 × 4 pairs of size and
        // font, which makes 24 text checks.
        tryEach(VariationCommand::Accent, CountOf(layouts[index].accentSets) + 1);
        tryEach(VariationCommand::Colour, CountOf(layouts[index].colourSets) + 1);
        for (int size = 0; size <= CountOf(layouts[index].sizeSets); ++size) {
            test.Choose(VariationCommand::Size, size);
            tryEach(VariationCommand::Font, CountOf(layouts[index].fontSets) + 1);
        }
    }
}

void ExpectPreviews(const DesignRecord& design) {
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    const ScopedMemContext context(GfxCreateMemContext(*screen, 100, 100));
    for (const StockEntry& stock : design.stocks) {
        for (int block = 0; block < design.sheet.blockCount; ++block) {
            EXPECT_NE(stock.previews[block], 0u);
            EXPECT_TRUE(PrvDrawBlock(design.templatePath, stock.previews[block], *context, {0, 0, 100, 100}));
        }
    }
}

void CheckShare(int share) {
    for (const std::string& path : Templates(share)) {
        SCOPED_TRACE(path);
        const DialogScript noMessages;
        TestDesign test(path.c_str());
        // The callback refuses, so a single reported problem is enough to fail the template.
        EXPECT_TRUE(
            CstCheckGeometry(DsnGetLayout(test.Design()), {}, StockCheck::Final, [](auto...) { return false; }));
        ExpectPreviews(test.Design());
        for (int block = 0; block < test.Design().sheet.blockCount; ++block)
            TryEveryChoice(test, block);

        // A failed ASSERT leaves CheckShare, so the remaining templates of this share are skipped
        // as well.
        ASSERT_TRUE(test.Save("saved.lbn"));
        TestDesign reopened;
        ASSERT_TRUE(reopened.Open("saved.lbn"));
        // The last layout tried was saved as the one in force, so going back to the first is a
        // real change and has to return true.
        EXPECT_TRUE(reopened.Choose(VariationCommand::Layout, 0));
    }
}

}  // namespace

TEST(Library, FirstQuarterBuildsWithEveryChoice) {
    CheckShare(0);
}

TEST(Library, SecondQuarterBuildsWithEveryChoice) {
    CheckShare(1);
}

TEST(Library, ThirdQuarterBuildsWithEveryChoice) {
    CheckShare(2);
}

TEST(Library, LastQuarterBuildsWithEveryChoice) {
    CheckShare(3);
}
