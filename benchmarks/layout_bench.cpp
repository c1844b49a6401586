/*
 * Times a full layout after each of 20 small insertions at the start of one long paragraph.
 */
#include <gtest/gtest.h>

#include "figures.h"
#include "support/test_document.h"
#include "text/layout.h"
#include "text/paragraphs.h"

namespace {

TEST(Layout, OneByteChangeInALongParagraph) {
    constexpr int kRounds = 20;
    std::string text;
    while (text.size() < 60000)
        text += "Labels, cards and envelopes. ";
    TestDocument test(text);

    const double time = Milliseconds([&] {
        for (int round = 0; round < kRounds; ++round) {
            // Replaces nothing with one byte at offset 0, so all text behind it shifts; 20 rounds
            // lengthen it by just 20 bytes.
            ASSERT_TRUE(ParReplaceText(test.Para(0), 0, 0, std::string_view("x")));
            LayInvalidateFrom(test.Flow(), nullptr);
            test.Layout();
        }
    });
    ReportFigure("Layout after a change at the start of 60,000 bytes", time / kRounds, "ms", 50);
}

}  // namespace
