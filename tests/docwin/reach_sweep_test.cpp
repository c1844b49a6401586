// Every format and property command that the menus offer for a selected object of some kind reaches that object: what
// it changes is saved and shown. Where the kind cannot take a command, the menu greys it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/document.h"
#include "objects/editing/selection.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/text.h"
#include "support/dialog_changes.h"
#include "support/dialog_script.h"
#include "support/object_kinds.h"
#include "support/screenshot.h"
#include "support/test_editor.h"

namespace {

constexpr char kSaved[] = "reach.lbn";
constexpr char kReopened[] = "reopened.lbn";

std::string BytesOf(const char* path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

struct Seen {
    std::string file;
    std::vector<uint32_t> screen;
    std::vector<uint32_t> reopened;
};

std::vector<uint32_t> ShownWhenReopened() {
    std::ofstream(kReopened, std::ios::binary) << BytesOf(kSaved);
    TestBoard reopened(kReopened);
    RedrawWindow(reopened.view.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    reopened.Settle();
    return WindowPixels(reopened.view.window);
}

// The design as saved and as shown with nothing selected, so that handles do not count.
Seen Look(TestBoard& test) {
    PageObject* current = test.view.currentObject;
    ObjSelect(test.view, nullptr);
    RedrawWindow(test.view.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test.Settle();
    Seen seen{"", WindowPixels(test.view.window)};
    EXPECT_TRUE(test.SaveAs(kSaved));
    seen.file = BytesOf(kSaved);
    seen.reopened = ShownWhenReopened();
    ObjSelect(test.view, current);
    test.Settle();
    return seen;
}

// An object of another program paints the whole of its box, so its shading shows only in its margins.
void GiveMargins(TestBoard& test) {
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        for (const int margin : {object_frame_dialog::id::MarginLeft, object_frame_dialog::id::MarginRight,
                                 object_frame_dialog::id::MarginTop, object_frame_dialog::id::MarginBottom})
            dialog.Type(margin, "0.1");
        dialog.Ok();
    });
    test.Command(cmd::ObjectProperties);
}

}  // namespace

TEST(ReachSweep, EveryOfferedFormatReachesEveryKindOfObject) {
    std::vector<ObjectKind> kinds;
    std::vector<int> commands;
    {
        const TestBoard probe;
        kinds = ObjectKinds(probe.doc.menu);
        commands = PopupCommands(probe.doc.menu, "Format");
    }
    // The properties, which the Edit menu holds, set the position, size, turn and wrap.
    commands.push_back(cmd::ObjectProperties);
    ASSERT_GE(kinds.size(), 9u);
    ASSERT_GE(commands.size(), 15u);

    int applied = 0;
    int greyed = 0;
    for (const ObjectKind& kind : kinds) {
        TestBoard test;
        if (kind.Make(test).type == ObjectType::Ole)
            GiveMargins(test);
        HMENU menu = test.doc.menu;
        Look(test);  // Whatever a first showing still brings is no change of a command's.
        std::string reached;
        for (const int command : commands) {
            const std::string name = PlainItemText(menu, command);
            SCOPED_TRACE(kind.name + ", " + name);
            const char* popup = command == cmd::ObjectProperties ? "Edit" : "Format";
            if (IsGreyed(test, menu, popup, command)) {
                ++greyed;
                continue;
            }
            const Seen before = Look(test);
            {
                DialogScript script;
                script.ThenEvery(ChangeSomething);
                test.Command(command);
            }
            const Seen after = Look(test);
            EXPECT_TRUE(after.file != before.file) << "the saved design is the same";
            EXPECT_TRUE(after.screen != before.screen) << "the screen is the same";
            EXPECT_TRUE(after.reopened != before.reopened) << "the saved design shows the same when opened";
            test.Settle();
            reached += (reached.empty() ? "" : ", ") + name;
            ++applied;
        }
        SaveScreenshot(test.window, ("reach-" + kind.name).c_str());
        std::printf("%s: %s\n", kind.name.c_str(), reached.empty() ? "nothing" : reached.c_str());
    }
    std::printf("%zu kinds, %zu commands: %d applied and changed the object, %d greyed\n", kinds.size(),
                commands.size(), applied, greyed);
    EXPECT_GT(applied, 0);
}
