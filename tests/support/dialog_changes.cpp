/*
 * Makes one real change in a property dialog, chosen by the dialog's title, and closes it. Presets
 * are switched to one not yet checked, an effect gets another shape, and the remaining known
 * dialogs have a position field moved. ChangeSomethingIfKnown does the work and reports whether
 * the title was known; ChangeSomething turns an unknown title into a test failure.
 */
#include "support/dialog_changes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "res/docwin.h"
#include "res/objects.h"
#include "res/text.h"

namespace {

// Where only one choice can be checked at a time, two candidates are enough: if `first` + 3 is
// checked already, `first` + 5 is clicked.
void ClickFirstUnchecked(const DialogUser& dialog, int first, std::initializer_list<int> choices) {
    for (const int choice : choices) {
        if (!dialog.IsChecked(first + choice))
            return dialog.Click(first + choice);
    }
}

// Moves a position field a little, as typed.
void Nudge(const DialogUser& dialog, int field) {
    char moved[32];
    // atof stops at the first character that is not part of the number, so a unit after it does no
    // harm: 1.25 becomes 1.35. Text without a number counts as 0 and gives 0.10.
    std::snprintf(moved, sizeof moved, "%.2f", std::atof(dialog.Text(field).c_str()) + 0.1);
    dialog.Type(field, moved);
}

}  // namespace

// The dialog is known by its title.
bool ChangeSomethingIfKnown(const DialogUser& dialog) {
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
        // Steps three entries on and wraps around: with 10 shapes, entry 8 leads to entry 1.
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
    known ? dialog.Ok() : dialog.Cancel();
    return known;
}

void ChangeSomething(const DialogUser& dialog) {
    // Read beforehand, since the dialog has been told to close by the time the failure is
    // reported.
    const std::string title = dialog.Title();
    if (!ChangeSomethingIfKnown(dialog))
        ADD_FAILURE() << "no change is known for the dialog " << title;
}
