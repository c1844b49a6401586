/*
 * Checks that a document gives back every memory block it took, both after being created, started
 * anew with a card-sized page and freed, and when creation is refused memory partway.
 */
#include "document/document.h"

#include <gtest/gtest.h>

#include "foundation/memory.h"
#include "graphics/colour_list.h"
#include "support/test_document.h"

namespace {

TEST(Document, StartsOverOnALivingRecord) {
    StartDocumentsForTests();
    // Blocks that a first document leaves allocated fall into the baseline, not the difference
    // measured below.
    WpvFreeDocument(WpvCreateDocument(nullptr));
    const int blocks = MemBlockCount();

    Document* doc = WpvCreateDocument(nullptr);
    const PageSetup card = {{0, 0, 4200, 2400}, Margins::All(100)};
    ASSERT_TRUE(WpvNewDocument(*doc, &card, 7));
    for (const int count :
         {doc->faces.count, doc->paraStyles.count, doc->bullets.count, doc->borderSets.count, doc->pageCount})
        EXPECT_EQ(count, 1);
    EXPECT_EQ(doc->mainFlow.areas[0].rect, card.page);
    EXPECT_EQ(doc->colours[kRedIndex].colour, RGB(255, 0, 0));
    EXPECT_STREQ(doc->mergeFields[0], "First Name");
    WpvFreeDocument(doc);
    EXPECT_EQ(MemBlockCount(), blocks);
}

TEST(Document, LeavesNothingBehindWhenMemoryRunsOut) {
    StartDocumentsForTests();
    WpvFreeDocument(WpvCreateDocument(nullptr));
    const int blocks = MemBlockCount();
    Document* doc = nullptr;
    for (int granted = 0; !doc; ++granted) {
        // Round 0 refuses the very first request, round 3 the fourth, and so on until creation
        // succeeds.
        MemSimulateFailures(1000, granted);
        doc = WpvCreateDocument(nullptr);
        MemSimulateFailures(0);
        WpvFreeDocument(doc);
        // A refused request may have used up the reserve, so it is restored before counting.
        MemSetReserve();
        ASSERT_EQ(MemBlockCount(), blocks) << granted;
    }
}

}  // namespace
