#include "docwin/alerts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/merge/merge_link.h"
#include "designs/cells.h"
#include "designs/design.h"
#include "docwin/pane.h"
#include "foundation/memory.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "support/message_boxes.h"
#include "support/test_editor.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kOutOfMemory = {"Out of memory"};

}  // namespace

TEST(ShortageMessages, ANewFailureIsToldThoughAnEarlierOneWasToldJustBefore) {
    MessageBoxLog boxes;
    DesignBlock block{};
    // Failures that are not a refused request of the memory layer, each as the program meets it.
    const struct {
        const char* what;
        std::function<void()> fail;
    } failures[] = {
        {"a view without a drawing context", [] { WpvCommandRefused(nullptr, cmd::Bold); }},
        {"more designs than a block holds", [&] { EXPECT_FALSE(DsnResizeCells(block, kMaxDesignsPerBlock + 1)); }},
    };
    // What the user was told before, in another command or another document.
    const struct {
        const char* what;
        std::function<void()> tell;
    } earlier[] = {
        {"a refused request",
         [] {
             EXPECT_EQ(MemAlloc(kMemMaxBlock + 1), nullptr);
             WpvError(nullptr, str::OutOfMemory);
         }},
        {"a message of its own", [] { WpvError(nullptr, str::ReadError); }},
    };
    for (const auto& before : earlier) {
        for (const auto& failure : failures) {
            before.tell();
            ASSERT_EQ(boxes.Take().size(), 1u) << before.what;
            failure.fail();
            EXPECT_EQ(boxes.Take(), kOutOfMemory) << failure.what << " after " << before.what;
            // The callers that then give up add nothing to it.
            WpvError(nullptr, str::OutOfMemory);
            EXPECT_EQ(boxes.Take(), Texts{}) << failure.what << " after " << before.what;
        }
    }
}

TEST(ShortageMessages, AFileThatCannotBeReadIsNotBlamedOnMemoryThatRanShortBefore) {
    TestEditor editor;
    MessageBoxLog boxes;
    std::ofstream("unreadable.txt") << "";
    const auto link = [&] {
        EXPECT_FALSE(MrgSetFile(editor.doc, editor.view, "unreadable.txt", MergeKind::TabText, true));
        return boxes.Take();
    };
    const Texts alone = link();
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_NE(alone, kOutOfMemory);
    // A request that the emergency reserve rescued: memory ran short, but nothing failed.
    MemSimulateFailures(1);
    MemFree(MemAlloc(sizeof(int)));
    MemSimulateFailures(0);
    ASSERT_TRUE(MemRanShort());
    EXPECT_EQ(link(), alone);
    MemSetReserve();
}
