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

void ClickFirstUnchecked(const DialogUser& dialog, int first, std::initializer_list<int> choices) {
    for (const int choice : choices) {
        if (!dialog.IsChecked(first + choice))
            return dialog.Click(first + choice);
    }
}

// Moves a position field a little, as typed.
void Nudge(const DialogUser& dialog, int field) {
    char moved[32];
    std::snprintf(moved, sizeof moved, "%.2f", std::atof(dialog.Text(field).c_str()) + 0.1);
    dialog.Type(field, moved);
}

// What the user changes in each dialog that these commands open, found by its title: something that the object has
// not got yet.
void ChangeSomething(const DialogUser& dialog) {
    const std::string title = dialog.Title();
    const struct {
        const char* title;
        int positionField;
    } moved[] = {
        {"Text Frame Properties", frame_dialog::id::Left},    {"Picture Properties", picture_dialog::id::Left},
        {"Rectangle Properties", rectangle_dialog::id::Left}, {"Ellipse Properties", rectangle_dialog::id::Left},
        {"Group Properties", group_dialog::id::Left},         {"Object Frame", object_frame_dialog::id::Left},
        {"Line Properties", line_dialog::id::StartX},
    };
    bool known = true;
    if (title == "Border") {
        ClickFirstUnchecked(dialog, border_dialog::id::Presets, {3, 5});
    } else if (title == "Line Style") {
        ClickFirstUnchecked(dialog, line_style_dialog::id::Widths, {5, 6});
    } else if (title == "Shading") {
        ClickFirstUnchecked(dialog, shade_dialog::id::Tints, {4, 6});
    } else if (title == "Text Effect Properties") {
        const int shapes = static_cast<int>(dialog.Entries(effect_dialog::id::Shape).size());
        dialog.Choose(effect_dialog::id::Shape, (dialog.Current(effect_dialog::id::Shape) + 3) % shapes);
    } else {
        known = false;
        for (const auto& entry : moved) {
            if (title == entry.title) {
                Nudge(dialog, entry.positionField);
                known = true;
            }
        }
    }
    if (!known) {
        ADD_FAILURE() << "no change is known for the dialog " << title;
        return dialog.Cancel();
    }
    dialog.Ok();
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
