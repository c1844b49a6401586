/*
 * Times typing inside one very long paragraph, then checks that the editor comes to rest
 * afterwards.
 */
#include <gtest/gtest.h>

#include "figures.h"
#include "runtime/idle_jobs.h"
#include "support/test_editor.h"
#include "text/layout.h"

namespace {

TEST(Editing, KeystrokeInALongParagraph) {
    std::string text;
    while (text.size() < 20000)
        text += "the quick brown fox jumps over the lazy dog ";
    TestEditor editor(text);
    editor.Press(VK_DOWN, 10);

    // A key is answered when the line with the caret is on the screen again.
    constexpr int kKeys = 200;
    double total = 0;
    for (int i = 0; i < kKeys; ++i) {
        total += Milliseconds([&] {
            // Every sixth key is a space, which makes words of five letters.
            editor.Type(i % 6 == 5 ? " " : "x");
            LayRunUntilCaretShown(editor.Flow(), editor.view);
        });
        // Left outside the timing, so that work still pending isn't charged to the next key.
        editor.Settle();
    }
    ReportFigure("A keystroke in a paragraph of 20,000 characters", total / kKeys, "ms", 16);

    // The target of 0.5 allows no turn at all; the limit ends the loop if jobs never run out.
    int turns = 0;
    while (turns < kKeys && AppRunIdleJob())
        ++turns;
    ReportFigure("Idle turns once the editor has caught up", turns, "turns", 0.5);
}

}  // namespace
