// The named lists that a user edits in a design, the colours and the paragraph styles, edited at their first, a middle
// and their last entry: what the format strip lists and gives, what the dialogs list, what the text shows, and what
// comes back with the saved design.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "dialogs/fields/field.h"
#include "document/paragraph.h"
#include "docwin/strip_items.h"
#include "graphics/colour_list.h"
#include "platform/base/text.h"
#include "res/dialogs.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/text.h"
#include "support/dialog_script.h"
#include "support/layout_walk.h"
#include "support/object_kinds.h"
#include "support/test_board.h"
#include "support/test_editor.h"

namespace {

using Names = std::vector<std::string>;

/// The entries of a list of the format strip.
Names Rows(int list) {
    Names rows;
    const int count = static_cast<int>(SendToStrip(list, combo_msg::GetCount));
    for (int row = 0; row < count; ++row) {
        char text[kItemTextSize] = "";
        SendToStrip(list, combo_msg::GetItemText, row, AsParam(text));
        rows.emplace_back(text);
    }
    return rows;
}

/// Chooses an entry of a list of the format strip, as a click on it does.
void ChooseRow(TestBoard& test, int list, size_t row) {
    SendToStrip(list, combo_msg::SetCurrent, static_cast<WPARAM>(row));
    test.Command(list);
}

/// Puts the caret at the start of the design's text, or selects one of the letters of `kLetters` in it.
void ToLetter(TestBoard& test, int letter = -1) {
    test.Press(key::Ctrl | VK_HOME);
    if (letter >= 0) {
        test.Press(VK_RIGHT, 2 * letter);
        test.Press(key::Shift | VK_RIGHT);
    }
    test.Settle();
}

/// Five words of one letter each, which the design's frame shows on one line.
constexpr char kLetters[] = "a b c d e";
constexpr int kLetterCount = 5;

/// What a list of the format strip shows for each letter of `kLetters`.
Names ShownFor(TestBoard& test, int list) {
    Names shown;
    for (int letter = 0; letter < kLetterCount; ++letter) {
        ToLetter(test, letter);
        shown.push_back(test.StripText(list));
    }
    return shown;
}

Names Without(Names names, size_t place) {
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(place));
    return names;
}

// Colours

namespace colours = colours_dialog::id;

/// The colours before this one are fixed; a new design has five more.
constexpr size_t kFirstOwnColour = 16;
constexpr int kOwnColours = 5;

void TypeColour(const DialogUser& dialog, const char* name, COLORREF colour) {
    dialog.Type(colours::Name, name);
    dialog.Type(colours::Red, std::to_string(GetRValue(colour)));
    dialog.Type(colours::Green, std::to_string(GetGValue(colour)));
    dialog.Type(colours::Blue, std::to_string(GetBValue(colour)));
}

/// Opens Define Colors from the last row of the strip's colour list, with the caret and no range, so that the colour
/// that the dialog ends on colours no text. The dialog must list the colours of the strip that the user may change.
void DefineColours(TestBoard& test, const std::function<void(const DialogUser&)>& step) {
    ToLetter(test);
    const Names rows = Rows(cmd::ColourList);
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Entries(colours::Colours), Names(rows.begin() + kFirstOwnColour, rows.end() - 1));
        step(dialog);
    });
    ChooseRow(test, cmd::ColourList, rows.size() - 1);
}

/// The strip lists these colours and Define Colors, every row gives the colour that it names, and the dialog lists
/// them too.
void ExpectColours(TestBoard& test, const Names& expected) {
    Names rows = expected;
    rows.emplace_back("Define Colors");
    EXPECT_EQ(Rows(cmd::ColourList), rows);
    ToLetter(test);
    // Rows that stood one off would make the row of the last colour open Define Colors, and no dialog may appear.
    const DialogScript noDialog;
    for (size_t row = 0; row < expected.size(); ++row) {
        ChooseRow(test, cmd::ColourList, row);
        EXPECT_EQ(TextIn(test.doc.colours[test.view.caretCharFormat.colour].name), expected[row]) << "row " << row;
    }
    DefineColours(test, [](const DialogUser& dialog) { dialog.Cancel(); });
}

void DrawRectangle(TestBoard& test) {
    test.Command(cmd::RectangleTool);
    const POINT corner{test.doc.gridOrigin.x + 300, test.doc.gridOrigin.y + 200};
    test.Drag(corner, {corner.x + 600, corner.y + 300});
}

bool Shows(HWND window, COLORREF colour) {
    const std::vector<uint32_t> pixels = WindowPixels(window);
    const uint32_t wanted = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    return std::ranges::any_of(pixels, [&](uint32_t pixel) { return (pixel & 0xFFFFFF) == wanted; });
}

// Each letter of the text has one of the design's own colours but the first, a middle or the last of them, which is
// deleted. After saving and reopening, a new colour takes the place that it left, and is then given another name
// and colour. The other letters keep theirs all along.
TEST(NamedColours, EditedAtAnyPlaceTheOthersKeepTheirPlacesAndTheirText) {
    constexpr COLORREF kDamson = RGB(200, 30, 120);
    constexpr COLORREF kSloe = RGB(30, 90, 200);
    for (const int own : {0, kOwnColours / 2, kOwnColours - 1}) {
        SCOPED_TRACE("own colour " + std::to_string(own));
        const size_t place = kFirstOwnColour + own;
        Names colours;
        Names shown;
        {
            TestBoard test;
            test.Type(kLetters);
            for (int letter = 0; letter < kLetterCount; ++letter) {
                ToLetter(test, letter);
                ChooseRow(test, cmd::ColourList, letter == own ? 0 : kFirstOwnColour + letter);
            }
            colours = Rows(cmd::ColourList);
            colours.pop_back();
            shown = ShownFor(test, cmd::ColourList);
            DefineColours(test, [&](const DialogUser& dialog) {
                dialog.Choose(colours::Colours, colours[place].c_str());
                dialog.Click(colours::Delete);
                dialog.Ok();
            });
            colours = Without(colours, place);
            ExpectColours(test, colours);
            EXPECT_EQ(ShownFor(test, cmd::ColourList), shown);
            EXPECT_TRUE(test.doc.modified);
            ASSERT_TRUE(test.SaveAs("colours.lbn"));
        }
        TestBoard reopened("colours.lbn");
        EXPECT_EQ(ShownFor(reopened, cmd::ColourList), shown);
        ExpectColours(reopened, colours);

        DefineColours(reopened, [](const DialogUser& dialog) {
            TypeColour(dialog, "Damson", kDamson);
            dialog.Click(colours::Add);
            dialog.Ok();
        });
        colours.insert(colours.begin() + static_cast<std::ptrdiff_t>(place), "Damson");
        ExpectColours(reopened, colours);
        EXPECT_EQ(ShownFor(reopened, cmd::ColourList), shown);
        ToLetter(reopened, own);
        ChooseRow(reopened, cmd::ColourList, place);
        shown[own] = "Damson";
        ToLetter(reopened);
        EXPECT_TRUE(Shows(reopened.view.window, kDamson));

        DefineColours(reopened, [](const DialogUser& dialog) {
            dialog.Choose(colours::Colours, "Damson");
            TypeColour(dialog, "Sloe", kSloe);
            dialog.Click(colours::Modify);
            dialog.Ok();
        });
        colours[place] = shown[own] = "Sloe";
        ExpectColours(reopened, colours);
        EXPECT_TRUE(Shows(reopened.view.window, kSloe));
        EXPECT_FALSE(Shows(reopened.view.window, kDamson));
        EXPECT_EQ(ShownFor(reopened, cmd::ColourList), shown);
    }
}

/// The dialog layouts of the program with a colour list that ends in Define Colors.
std::set<int> LayoutsOfferingDefineColours() {
    std::set<int> layouts;
    EachLayoutId([&](HMODULE module, int id) {
        const FieldTable fields(module, id);
        const auto offers = [](const DialogField& field) {
            return field.type == FieldType::TextCombo && field.flags.Has(FieldFlag::ColourList) &&
                   !field.flags.Has(FieldFlag::NoDefineColours);
        };
        if (fields && std::ranges::any_of(fields.All(), offers))
            layouts.insert(id);
    });
    return layouts;
}

/// What a dialog that lists the design's colours is opened on: text, or an object of a kind made with its tool.
void Prepare(TestBoard& test, const char* kind) {
    if (!kind) {
        test.Type(kLetters);
        return;
    }
    const std::vector<ObjectKind> kinds = DrawnObjectKinds();
    const auto made = std::ranges::find(kinds, std::string(kind), &ObjectKind::name);
    ASSERT_NE(made, kinds.end()) << kind;
    made->Make(test);
}

// A dialog's colour list changes the design's colours at once, whether the dialog, and the dialogs that led to it,
// are then confirmed or not; the strip then lists them as they are, and the design counts as changed. Every dialog
// that offers Define Colors in a list of the design's colours is here, those that another dialog's button opens too.
TEST(NamedColours, DeletedFromADialogsListLeaveTheStripAndMarkTheDesign) {
    const struct {
        int layout;        ///< The dialog with the list.
        const char* kind;  ///< Null for text.
        int command;
        std::vector<int> buttons;  ///< Clicked in turn to reach the dialog with the list.
        int field;
    } dialogs[] = {
        // clang-format off
        {char_dialog::Dialog, nullptr, cmd::FormatCharacter, {}, char_dialog::id::Colour},
        {bullet_dialog::Dialog, nullptr, cmd::FormatBullets, {}, bullet_dialog::id::Colour},
        {paragraph_border_dialog::Dialog, nullptr, cmd::Borders, {}, paragraph_border_dialog::id::Colour},
        {line_style_dialog::Dialog, nullptr, cmd::Borders, {paragraph_border_dialog::id::LineStyle},
         line_style_dialog::id::Colour},
        {shade_dialog::Dialog, nullptr, cmd::Shades, {}, shade_dialog::id::Background},
        {custom_shade_dialog::Dialog, nullptr, cmd::Shades, {shade_dialog::id::Custom},
         custom_shade_dialog::id::SecondColour},
        {rectangle_dialog::Dialog, "Rectangle", cmd::ObjectProperties, {}, rectangle_dialog::id::Colour},
        {ellipse_dialog::Dialog, "Ellipse", cmd::ObjectProperties, {}, ellipse_dialog::id::Colour},
        {border_dialog::Dialog, "Text Frame", cmd::Borders, {}, border_dialog::id::Colour},
        {line_dialog::Dialog, "Line", cmd::ObjectProperties, {}, line_dialog::id::Colour},
        {effect_outline_dialog::Dialog, "Text Effect", cmd::ObjectProperties, {effect_dialog::id::TextOutline},
         effect_outline_dialog::id::Colour},
        // clang-format on
    };
    std::set<int> offered = LayoutsOfferingDefineColours();
    for (const auto& [layout, kind, command, buttons, field] : dialogs) {
        offered.erase(layout);
        SCOPED_TRACE(std::to_string(command) + " " + (kind ? kind : "text") + ", field " + std::to_string(field));
        TestBoard test;
        Prepare(test, kind);
        const Names rows = Rows(cmd::ColourList);
        const size_t place = kFirstOwnColour + kOwnColours / 2;
        test.doc.modified = false;
        DialogScript script;
        for (const int button : buttons) {
            script.Then([button](const DialogUser& dialog) {
                dialog.Click(button);
                dialog.Cancel();
            });
        }
        script.Then([field = field](const DialogUser& dialog) {
            dialog.Choose(field, "Define Colors");
            dialog.Cancel();
        });
        script.Then([&](const DialogUser& dialog) {
            dialog.Choose(colours::Colours, rows[place].c_str());
            dialog.Click(colours::Delete);
            dialog.Ok();
        });
        test.Command(command);
        EXPECT_EQ(Rows(cmd::ColourList), Without(rows, place));
        EXPECT_TRUE(test.doc.modified);
    }
    EXPECT_EQ(offered, std::set<int>()) << "dialogs whose colour list no case opens";
}

// A rectangle pasted from another design brings a colour that this one lacks into the place that a deleted colour
// left, and the strip lists it there.
TEST(NamedColours, OneThatAPastedObjectBringsTakesAFreePlaceInTheStrip) {
    const size_t place = kFirstOwnColour + kOwnColours / 2;
    Names colours;
    {
        TestBoard test;
        colours = Rows(cmd::ColourList);
        DefineColours(test, [&](const DialogUser& dialog) {
            dialog.Choose(colours::Colours, colours[place].c_str());
            dialog.Click(colours::Delete);
            dialog.Ok();
        });
        ASSERT_TRUE(test.SaveAs("free.lbn"));
    }
    TestBoard source;
    DefineColours(source, [](const DialogUser& dialog) {
        TypeColour(dialog, "Teal", RGB(0, 128, 128));
        dialog.Click(colours::Add);
        dialog.Ok();
    });
    DrawRectangle(source);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(rectangle_dialog::id::Colour, "Teal");
        dialog.Ok();
    });
    source.Command(cmd::ObjectProperties);
    source.Command(cmd::Copy);

    TestBoard target("free.lbn");
    target.Command(cmd::Paste);
    colours[place] = "Teal";
    EXPECT_EQ(Rows(cmd::ColourList), colours);
}

// Paragraph styles

namespace paragraph = paragraph_dialog::id;

/// Puts the caret at the start of a paragraph of the design's text.
void ToParagraph(TestBoard& test, int paragraph) {
    test.Press(key::Ctrl | VK_HOME);
    test.Press(VK_DOWN, paragraph);
    test.Settle();
}

/// Opens the paragraph dialog with the caret in the first paragraph, which it must list these styles for, defines
/// styles there with `step`, if any, and leaves it with Done, which applies nothing to the paragraph. `more` plays the
/// dialogs that the step opens.
void EditStyles(TestBoard& test, const Names& listed, const std::function<void(const DialogUser&)>& step,
                const std::function<void(DialogScript&)>& more = {}) {
    ToParagraph(test, 0);
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Entries(paragraph::Style), listed);
        if (step) {
            dialog.Click(paragraph::Define);
            step(dialog);
            EXPECT_EQ(dialog.Text(IDCANCEL), "&Done");
        }
        dialog.Cancel();
    });
    if (more)
        more(script);
    test.Command(cmd::FormatParagraph);
}

void SaveStyle(const DialogUser& dialog, const char* name, const char* leftIndent) {
    dialog.Type(paragraph::Style, name);
    dialog.Type(paragraph::LeftIndent, leftIndent);
    dialog.Click(paragraph::Save);
}

/// What the strip's style list shows for each paragraph, with the paragraph's left indent.
Names ShownStyles(TestBoard& test, int paragraphs) {
    Names shown;
    for (int number = 0; number < paragraphs; ++number) {
        ToParagraph(test, number);
        const Paragraph& paragraph = *test.view.caret.position.paragraph;
        shown.push_back(test.StripText(cmd::StyleList) + " " +
                        std::to_string(test.doc.paraFormats[paragraph.format].leftIndent));
    }
    return shown;
}

/// The strip and the paragraph dialog list these styles, and each row of the strip gives the first paragraph the style
/// that it names, with that style's left indent.
void ExpectStyles(TestBoard& test, const Names& expected, const Names& indents) {
    EXPECT_EQ(Rows(cmd::StyleList), expected);
    EditStyles(test, expected, {});
    for (size_t row = 0; row < expected.size(); ++row) {
        ToParagraph(test, 0);
        ChooseRow(test, cmd::StyleList, row);
        EXPECT_EQ(ShownStyles(test, 1)[0], expected[row] + " " + indents[row]) << "row " << row;
    }
}

// Three styles, each with its own left indent, are given to three paragraphs after a first that stays Normal. The
// first, the middle or the last of them is redefined, renamed and deleted, and one is added after it; the paragraphs
// show their styles all along and after saving and reopening.
TEST(ParagraphStyles, EditedAtAnyPlaceTheOthersKeepTheirPlacesAndTheirParagraphs) {
    constexpr int kParagraphs = 4;
    for (const int place : {1, 2, 3}) {
        SCOPED_TRACE("style " + std::to_string(place));
        Names styles = {"Normal", "Alpha", "Beta", "Gamma"};
        Names indents = {"0", "120", "240", "360"};
        Names shown;
        {
            TestBoard test;
            test.Type("a\nb\nc\nd");
            EditStyles(test, {"Normal"}, [](const DialogUser& dialog) {
                SaveStyle(dialog, "Alpha", "0.1 in");
                SaveStyle(dialog, "Beta", "0.2 in");
                SaveStyle(dialog, "Gamma", "0.3 in");
            });
            for (int number = 1; number < kParagraphs; ++number) {
                ToParagraph(test, number);
                ChooseRow(test, cmd::StyleList, number);
            }
            for (int number = 0; number < kParagraphs; ++number)
                shown.push_back(styles[number] + " " + indents[number]);
            ASSERT_EQ(ShownStyles(test, kParagraphs), shown);

            const std::string victim = styles[place];
            EditStyles(test, styles, [&](const DialogUser& dialog) {
                dialog.Choose(paragraph::Style, victim.c_str());
                dialog.Type(paragraph::LeftIndent, "0.5 in");
                dialog.Click(paragraph::Save);
            });
            indents[place] = "600";
            shown[place] = victim + " 600";
            EXPECT_EQ(ShownStyles(test, kParagraphs), shown);

            EditStyles(
                test, styles,
                [&](const DialogUser& dialog) {
                    dialog.Choose(paragraph::Style, victim.c_str());
                    dialog.Click(paragraph::Rename);
                },
                [](DialogScript& script) {
                    script.Then([](const DialogUser& rename) {
                        rename.Type(rename_style_dialog::id::NewName, "Delta");
                        rename.Ok();
                    });
                });
            styles[place] = "Delta";
            shown[place] = "Delta 600";
            EXPECT_EQ(Rows(cmd::StyleList), styles);
            EXPECT_EQ(ShownStyles(test, kParagraphs), shown);

            // The paragraph keeps its looks, under the style that the deleted one was based on.
            EditStyles(
                test, styles,
                [](const DialogUser& dialog) {
                    dialog.Choose(paragraph::Style, "Delta");
                    dialog.Click(paragraph::Delete);
                },
                [](DialogScript& script) { script.ThenMessage("Delete paragraph style 'Delta'?"); });
            styles = Without(styles, place);
            indents = Without(indents, place);
            shown[place] = "Normal 600";
            EXPECT_EQ(Rows(cmd::StyleList), styles);
            EXPECT_EQ(ShownStyles(test, kParagraphs), shown);

            EditStyles(test, styles, [](const DialogUser& dialog) { SaveStyle(dialog, "Epsilon", "0.4 in"); });
            styles.emplace_back("Epsilon");
            indents.emplace_back("480");
            EXPECT_EQ(ShownStyles(test, kParagraphs), shown);
            EXPECT_TRUE(test.doc.modified);
            ASSERT_TRUE(test.SaveAs("styles.lbn"));
        }
        TestBoard reopened("styles.lbn");
        EXPECT_EQ(ShownStyles(reopened, kParagraphs), shown);
        ExpectStyles(reopened, styles, indents);
    }
}

}  // namespace
