/*
 * Drives the dialog that defines named colours, alone and from a form's colour field, and checks
 * the functions that keep its list. The dialogs are modal, so a test first queues the user's part
 * in the script, one step per dialog in the order they open, and then makes the call that opens
 * them. The expectations after that call see what the closed dialogs left behind.
 */
#include <gtest/gtest.h>

#include "dialogs/colours/define_colours.h"
#include "dialogs/colours/named_colours.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "foundation/memory_heap.h"
#include "platform/base/text.h"
#include "res/dialogs.h"
#include "support/dialog_script.h"
#include "support/test_dialogs.h"

namespace {

namespace id = colours_dialog::id;

class Colours : public testing::Test {
protected:
    void SetUp() override {
        UseTestDialogs();
        // Name and colour follow from the index, so expected values can be worked out: row 15 is
        // RGB(180, 65, 0), and row 3 has red 36.
        for (int i = 0; i < count; ++i) {
            FormatText(rows[i].name, "Colour %d", i);
            rows[i].colour = RGB(12 * i, 200 - 9 * i, i % 3 * 120);
        }
    }

    static std::string Numbers(const DialogUser& dialog) {
        std::string numbers;
        for (int edit : {id::Red, id::Green, id::Blue, id::Hue, id::Saturation, id::Luminance})
            numbers += dialog.Text(edit) + " ";
        return numbers;
    }

    // Members are initialised in the order of declaration: the rows need both the heap and the
    // count, which must stay above them.
    ScopedHeap heap{MemHeapCreate(heap_params::Dialog)};
    int count = 19;
    NamedColour* rows = MemHeapAllocArray<NamedColour>(*heap, count);
    DialogScript script;
};

}  // namespace

TEST_F(Colours, TheNumbersFollowEachOtherAndThePickers) {
    script.Then([](const DialogUser& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(id::Delete));
        dialog.Type(id::Red, "255");
        dialog.Type(id::Green, "128");
        dialog.Type(id::Blue, "0");
        EXPECT_EQ(Numbers(dialog), "255 128 0 20 240 120 ");
        dialog.Screenshot("define_colours");
        dialog.Click(77);
        EXPECT_EQ(Numbers(dialog), "130 130 130 160 0 122 ");

        const auto point = [&](int control, POINT at) {
            for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
                SendMessage(GetDlgItem(dialog.Window(), control), message, 0, PackPoint(at));
        };
        point(id::Spectrum, {0, 0});
        // Luminance falls to 0, which is black, yet hue 0 and saturation 240 stay as picked,
        // though black itself has neither.
        point(id::LuminanceBar, {2, 900});
        EXPECT_EQ(Numbers(dialog), "0 0 0 0 240 0 ");
        dialog.Choose(id::Colours, 16);
        EXPECT_TRUE(dialog.IsEnabled(id::Delete));
        dialog.Cancel();
    });
    DefineColoursRequest request{15, count, 0, rows};
    EXPECT_FALSE(ClrDefineColours(nullptr, request));
}

// The first sixteen colours may be changed, but neither deleted nor given a new name.
TEST_F(Colours, TheTypedNameDecidesWhatTheButtonsMayDo) {
    script.Then([](const DialogUser& dialog) {
        // Delete goes by the typed name, not the selection: with 15 selected, "Colour 17" may be
        // deleted and "Colour 3" may not. Modify with an unknown name would rename the selected
        // colour, so "Plum" allows it at 16 but not at 15.
        const struct {
            int selected;
            const char* name;
            bool add, modify, remove;
        } cases[] = {
            {15, "Colour 17", false, true, true}, {15, "Colour 3", false, true, false},
            {15, "Plum", true, false, false},     {16, "Plum", true, true, false},
            {16, "", false, false, false},
        };
        for (const auto& c : cases) {
            dialog.Choose(id::Colours, c.selected);
            dialog.Type(id::Name, c.name);
            EXPECT_EQ(dialog.IsEnabled(id::Add), c.add) << c.name << " at " << c.selected;
            EXPECT_EQ(dialog.IsEnabled(id::Modify), c.modify) << c.name << " at " << c.selected;
            EXPECT_EQ(dialog.IsEnabled(id::Delete), c.remove) << c.name << " at " << c.selected;
        }
        // The list still has 16 selected, but Modify changes entry 3, whose name was typed, and
        // selects it.
        dialog.Type(id::Name, "Colour 3");
        dialog.Type(id::Red, "7");
        dialog.Click(id::Modify);
        dialog.Ok();
    });
    DefineColoursRequest request{15, count, 0, rows};
    ASSERT_TRUE(ClrDefineColours(nullptr, request));
    EXPECT_EQ(request.selected, 3);
    EXPECT_EQ(GetRValue(request.entries[3].colour), 7);
    EXPECT_EQ(GetRValue(rows[3].colour), 36) << "the caller's own list stays as it was";
    MemFree(request.entries);
}

TEST_F(Colours, ABoundListTakesNewColoursAndSkipsDeletedOnes) {
    const FieldTable fields(AppMainModule, form::Dialog);
    fields[form::Colour].SetValue(16);
    // Bound by address, because the dialog adds a row: the count here goes from 19 to 20.
    DrtBindRowList({&rows, &count}, fields[form::Colour]);

    script.Then([&](const DialogUser& form) {
        form.Choose(form::id::Colour, "Define Colors");
        EXPECT_EQ(form.Text(form::id::Colour), "Plum");
        form.Choose(form::id::Colour, "Colour 18");
        DgiSetFocus(form.Window(), form::id::Colour);
        for (int pressed : {VK_DOWN, VK_END})
            form.Press(pressed);
        // The keys open the colours dialog a second time, at Colour 18; the last step cancels it,
        // and the field keeps that colour.
        form.Press(VK_RETURN);
        EXPECT_EQ(form.Text(form::id::Colour), "Colour 18");
        form.Ok();
    });
    script.Then([](const DialogUser& colours) {
        // With 16 gone, 15 is selected. Plum therefore takes the typed red 99 with green 65 and
        // blue 0 of row 15.
        colours.Click(id::Delete);
        colours.Type(id::Name, "Plum");
        colours.Type(id::Red, "99");
        // The first OK raises the question about the unsaved colour, and Cancel there returns to
        // this dialog. The second is answered with Add and closes it.
        colours.Ok();
        colours.Ok();
    });
    script.Then([](const DialogUser& question) {
        EXPECT_FALSE(question.IsEnabled(unsaved_colour_dialog::id::Modify));
        question.Cancel();
    });
    script.Then([](const DialogUser& question) { question.Click(unsaved_colour_dialog::id::Add); });
    script.Then([](const DialogUser& colours) {
        EXPECT_EQ(colours.Text(id::Name), "Colour 18");
        colours.Cancel();
    });

    EXPECT_TRUE(fields.Run(nullptr));
    // A deleted colour keeps its slot, so Colour 18 is still at 18 and Plum goes to 19.
    EXPECT_EQ(fields[form::Colour].value, 18);
    ASSERT_EQ(count, 20);
    EXPECT_FALSE(rows[16].IsDefined());
    EXPECT_EQ(ClrListColourOf("Plum", rows, count), RGB(99, 65, 0));
}

TEST(NamedColours, AFullListStillFillsItsEmptySlots) {
    NamedColour* entries = nullptr;
    int count = 0;
    while (ClrListAdd(entries, count, "x", 1, 2, 3) >= 0) {
    }
    EXPECT_EQ(count, kMaxNamedColours);
    entries[3].name[0] = kDeletedColourMark;
    entries[7].name[0] = kEmptyColourMark;
    // Slot 3 is passed over: a deleted slot is not filled again, only an empty one.
    EXPECT_EQ(ClrListAdd(entries, count, "Plum", 1, 2, 3), 7);
    // Names are compared with their case, so the "Plum" just added is not found.
    EXPECT_EQ(ClrListFind(entries, count, "plum"), -1);
}
