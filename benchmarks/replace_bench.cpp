/*
 * Two GoogleTest cases time a Replace All over a long text, and the speller's opening and first
 * suggestion, and report the times. The first also checks the resulting text, so a run that
 * replaced nothing fails.
 */
#include <gtest/gtest.h>

#include "figures.h"
#include "support/test_editor.h"
#include "text/find/flow_order.h"
#include "text/find/search.h"
#include "text/spelling/speller.h"

namespace {

TEST(Replace, ThousandsOfMatches) {
    // The paragraphs without a match keep apart the stretches that the undo record saves.
    std::string text;
    // A round adds four matches, so 1000 rounds make 4000.
    for (int i = 0; i < 1000; ++i)
        text += "the fox jumps over the dog, and the dog over the fox\nno match in this one\n";
    TestEditor editor(text);
    FndBeginAtFirstFrame(editor.view);
    const double time = Milliseconds([&] {
        EXPECT_TRUE(FndReplaceAll(editor.view, {"the"}, {"that"}, false));
        editor.Settle();
    });
    EXPECT_EQ(editor.Text().find("the"), std::string::npos);
    ReportFigure("Replace All with 4,000 matches, laid out again", time, "ms", 1000);
}

TEST(Spelling, FirstSuggestion) {
    const TestEditor editor;
    const Speller* speller = nullptr;
    ReportFigure("Opening the speller", Milliseconds([&] { speller = SplOpen(nullptr); }), "ms", 250);
    // A null speller ends the test here, before the calls below dereference it.
    ASSERT_TRUE(speller && !speller->Knows("seperate"));
    char suggestion[kSuggestionSize];
    ReportFigure("The first suggestion", Milliseconds([&] { speller->NextSuggestion(suggestion); }), "ms", 100);
    SplClose(speller);
}

}  // namespace
