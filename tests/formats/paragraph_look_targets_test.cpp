// The dialogs that give paragraphs their tab stops, bullets, borders and shading, judged field by field: each field
// changed alone changes only what it names of the paragraph's records. Each dialog opens on a paragraph whose looks
// were given by the same dialog before, so that every field starts from a value of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/body/body.h"
#include "objects/painting/alignment.h"
#include "res/text.h"
#include "support/field_sweep.h"
#include "support/test_editor.h"
#include "text/format_dialogs.h"

namespace {

constexpr char kSetQuestion[] = "Set changes to current tab stop?";

/// Three paragraphs, the middle one selected: the one that the dialogs change.
struct LooksEditor : TestEditor {
    LooksEditor() {
        SetText("a\nbb\nc");
        Select(1, 0, 1, 2);
    }

    ParaFormat& Format() { return doc.paraFormats[Para(1).format]; }

    /// Runs the paragraph dialog of that kind with `user` in it.
    void Run(ParaDialogKind kind, const UserStep& user, const char* answeredYes = nullptr) {
        RunScripted(
            user, [&] { EXPECT_TRUE(FmtParaDialog(doc, view, Flow(), kind)); }, answeredYes);
    }
};

/// What the tab stops of a paragraph are, apart from where they are kept.
struct TabsSeen {
    int interval;
    std::vector<TabStop> stops;
};

TabsSeen TabsOf(LooksEditor& editor) {
    const TabSet& set = editor.doc.tabSets[editor.Format().tabSet];
    return {set.defaultInterval, {set.Stops().begin(), set.Stops().end()}};
}

/// "position" when the stops stand elsewhere, and the "type" or "leader" of a stop that stayed where it was.
MemberChanges TabChanges(const TabsSeen& a, const TabsSeen& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("interval", a.interval, b.interval);
    const auto positions = [](const TabsSeen& tabs) {
        std::vector<int> at;
        for (const TabStop& stop : tabs.stops)
            at.push_back(stop.position);
        return at;
    };
    note("position", positions(a) != positions(b), false);
    for (const TabStop& before : a.stops) {
        for (const TabStop& after : b.stops) {
            if (after.position != before.position)
                continue;
            note("type", static_cast<int>(before.type), static_cast<int>(after.type));
            note("leader", static_cast<int>(before.leader), static_cast<int>(after.leader));
        }
    }
    return changed;
}

JudgedDialog TabsDialog() {
    using namespace tabs_dialog::id;
    return {"Tabs",
            tabs_dialog::Dialog,
            {
                // A new position, type or leader is set when the dialog is confirmed, after a question.
                {Position, "position"},
                {Type, "type"},
                {Leader, "leader"},
                {Interval, "interval"},
                // The stops to be cleared are only shown.
                {Cleared, ""},
            },
            [](const UserStep& user) {
                LooksEditor editor;
                // A right stop filled with dots, which the dialog shows first, and a plain one after it.
                editor.Run(ParaDialogKind::Tabs, [](const DialogUser& dialog) {
                    dialog.Type(Position, "0.5");
                    dialog.Choose(Type, static_cast<int>(TabType::Right));
                    dialog.Choose(Leader, static_cast<int>(TabLeader::Dots));
                    dialog.Click(Set);
                    dialog.Type(Position, "3.25");
                    dialog.Click(Set);
                    dialog.Type(Interval, "0.3");
                    dialog.Ok();
                });
                const TabsSeen before = TabsOf(editor);
                editor.Run(ParaDialogKind::Tabs, user, kSetQuestion);
                return TabChanges(before, TabsOf(editor));
            },
            // The stops may lie anywhere in the text's width.
            {{Position, "1.75"}}};
}

/// A bullet as a user sees it: its character by face and size rather than by the index of its format.
struct BulletSeen {
    BulletFormat bullet;
    int face, faceSize;
    int leftIndent;
};

BulletSeen BulletOf(LooksEditor& editor) {
    const BulletFormat& bullet = editor.doc.bullets[editor.Format().bullet];
    const bool lettered = bullet.charFormat > 0 && editor.doc.charFormats.Has(bullet.charFormat);
    const CharFormat* letter = lettered ? &editor.doc.charFormats[bullet.charFormat] : nullptr;
    return {bullet, letter ? letter->face : -1, letter ? letter->size : -1, editor.Format().leftIndent};
}

MemberChanges BulletChanges(const BulletSeen& a, const BulletSeen& b) {
    MemberChanges changed;
    const auto note = NoteInto(changed);
    note("kind", static_cast<int>(a.bullet.kind), static_cast<int>(b.bullet.kind));
    note("size", a.bullet.size, b.bullet.size);
    note("across", a.bullet.x, b.bullet.x);
    note("down", a.bullet.y, b.bullet.y);
    note("colour", a.bullet.colour, b.bullet.colour);
    note("character", a.bullet.character, b.bullet.character);
    note("face", a.face, b.face);
    note("faceSize", a.faceSize, b.faceSize);
    note("leftIndent", a.leftIndent, b.leftIndent);
    return changed;
}

JudgedDialog BulletsDialog() {
    using namespace bullet_dialog::id;
    return {"Bullets",
            bullet_dialog::Dialog,
            {
                // The second kind of three, a diamond, takes the size of the round one that the dialog showed.
                {Kind, "kind"},
                {RoundSamples, "size"},
                {RoundSize, "size"},
                {DiamondSamples, "kind size"},
                {DiamondSize, "kind size"},
                // Any change to the character makes the bullet a character of the face and size shown.
                {Character, "kind character"},
                {Face, "kind face"},
                {FaceSize, "kind faceSize"},
                {Across, "across leftIndent"},
                {Down, "down"},
                {Colour, "colour"},
                // It keeps the bullet for the Bullet button, which is no part of the document.
                {Remember, ""},
            },
            [](const UserStep& user) {
                LooksEditor editor;
                // A character bullet first, so that its face and size are kept, and then a round one of a size that no
                // sample has.
                editor.Run(ParaDialogKind::Bullets, [](const DialogUser& dialog) {
                    dialog.Type(Character, "65");
                    dialog.Type(FaceSize, "14");
                    dialog.Ok();
                });
                editor.Run(ParaDialogKind::Bullets, [](const DialogUser& dialog) {
                    dialog.Type(RoundSize, "6.5 pt");
                    dialog.Type(Across, "0.3");
                    dialog.Type(Down, "1.5 pt");
                    dialog.Choose(Colour, 2);
                    dialog.Ok();
                });
                const BulletSeen before = BulletOf(editor);
                editor.Run(ParaDialogKind::Bullets, user);
                return BulletChanges(before, BulletOf(editor));
            }};
}

/// What a paragraph's border set holds, by the names of its sides.
MemberChanges BorderChanges(const BorderSet& a, const BorderSet& b) {
    MemberChanges changed;
    NoteLine("between", a.between, b.between, changed);
    NoteLine("top", a.box.top, b.box.top, changed);
    NoteLine("bottom", a.box.bottom, b.box.bottom, changed);
    NoteLine("left", a.box.left, b.box.left, changed);
    NoteLine("right", a.box.right, b.box.right, changed);
    const auto note = NoteInto(changed);
    note("distance.left", a.leftDistance, b.leftDistance);
    note("distance.top", a.topDistance, b.topDistance);
    note("distance.right", a.rightDistance, b.rightDistance);
    note("distance.bottom", a.bottomDistance, b.bottomDistance);
    note("extent", static_cast<int>(a.extent), static_cast<int>(b.extent));
    NoteShade(a.shade, b.shade, changed);
    return changed;
}

BorderSet BorderSetOf(LooksEditor& editor) {
    return editor.doc.borderSets[editor.Format().borderSet];
}

/// A paragraph with a thin-thick line above and below, distances that all differ, a shading of 50 per cent of one
/// colour over another, and a further shading dialog where `moreShading` is given; then the dialog of `kind`, run on it
/// with `user`, and what that changed.
MemberChanges ChangeLooks(ParaDialogKind kind, const UserStep& user, const UserStep& moreShading = nullptr) {
    LooksEditor editor;
    editor.Run(ParaDialogKind::Borders, [](const DialogUser& dialog) {
        using namespace paragraph_border_dialog::id;
        dialog.Choose(Sides, 5);
        dialog.Click(Presets + 6);
        dialog.Type(LeftDistance, "7.5 pt");
        dialog.Type(TopDistance, "8.5 pt");
        dialog.Type(RightDistance, "9.5 pt");
        dialog.Type(BottomDistance, "10.5 pt");
        dialog.Choose(Extent, 1);
        dialog.Ok();
    });
    editor.Run(ParaDialogKind::Shading, [](const DialogUser& dialog) {
        using namespace shade_dialog::id;
        dialog.Click(Tints + 4);
        dialog.Choose(Foreground, 3);
        dialog.Choose(Background, 5);
        dialog.Ok();
    });
    if (moreShading)
        editor.Run(ParaDialogKind::Shading, moreShading);
    const BorderSet before = BorderSetOf(editor);
    editor.Run(kind, user);
    return BorderChanges(before, BorderSetOf(editor));
}

JudgedDialog ParagraphBordersDialog() {
    using namespace paragraph_border_dialog::id;
    return {"Paragraph Borders",
            paragraph_border_dialog::Dialog,
            {
                // The sides are those that the next change of line goes to.
                {Sides, ""},
                {Kind, "top bottom kind"},
                {Colour, "top bottom colour"},
                {Presets, "top bottom widths"},
                {LeftDistance, "distance.left"},
                {TopDistance, "distance.top"},
                {RightDistance, "distance.right"},
                {BottomDistance, "distance.bottom"},
                {Extent, "extent"},
            },
            [](const UserStep& user) { return ChangeLooks(ParaDialogKind::Borders, user); }};
}

JudgedDialog ShadingDialog() {
    using namespace shade_dialog::id;
    return {"Shading",
            shade_dialog::Dialog,
            {
                {Fill, "kind"},
                {Percent, "firstPercent"},
                {Tints, "firstPercent"},
                {Patterns, "kind"},
                {Foreground, "foreground"},
                {Background, "background"},
                {Gradient, "kind firstPercent"},
            },
            [](const UserStep& user) { return ChangeLooks(ParaDialogKind::Shading, user); }};
}

/// A step of the shading dialog that runs `user` in the custom shading dialog and confirms both.
UserStep InCustomShading(const UserStep& user) {
    return [user](const DialogUser& shading) {
        DialogScript inner;
        inner.Then(user);
        shading.Click(shade_dialog::id::Custom);
        shading.Ok();
    };
}

JudgedDialog CustomShadingDialog() {
    using namespace custom_shade_dialog::id;
    return {"Custom Shading",
            custom_shade_dialog::Dialog,
            {
                {FirstTints, "firstPercent"},
                {FirstPercent, "firstPercent"},
                {FirstColour, "foreground"},
                {SecondTints, "secondPercent"},
                {SecondPercent, "secondPercent"},
                {SecondColour, "background"},
                {Gradient, "kind"},
            },
            [](const UserStep& user) {
                // Opened from the shading dialog, which then keeps what it gave back, on a fill of two colours: the
                // tint of the second counts for those alone.
                const UserStep gradient = [](const DialogUser& custom) {
                    custom.Choose(custom_shade_dialog::id::Gradient, 1);
                    custom.Click(custom_shade_dialog::id::SecondTints + 4);
                    custom.Ok();
                };
                return ChangeLooks(ParaDialogKind::Shading, InCustomShading(user), InCustomShading(gradient));
            }};
}

const FieldSweepAddition kParagraphLooks([] {
    return FieldSweepPart{
        .judged = {TabsDialog(), BulletsDialog(), ParagraphBordersDialog(), ShadingDialog(), CustomShadingDialog()},
        .ownTest = true};
});

}  // namespace

TEST(FieldTargets, EachFieldOfAParagraphLookDialogChangesOnlyWhatItNames) {
    JudgeEveryDialog(kParagraphLooks);
}

// Each entry of the alignment list of the tabs dialog, and of the paragraph dialog's tab page, places the text after a
// tab as its name says, on a number whose four alignments all differ.
TEST(TabsDialog, EachAlignmentPlacesTheTextAsItsNameSays) {
    constexpr int kChar = TestDocument::kCharWidth;
    constexpr int kStop = 2400;
    constexpr int kTabsPage = 3;
    const struct {
        ParaDialogKind kind;
        int page, position, type, set;
    } dialogs[] = {
        {ParaDialogKind::Tabs, -1, tabs_dialog::id::Position, tabs_dialog::id::Type, tabs_dialog::id::Set},
        {ParaDialogKind::Format, kTabsPage, paragraph_dialog::id::TabPosition, paragraph_dialog::id::TabType,
         paragraph_dialog::id::TabSet},
    };
    const struct {
        const char* entry;
        int x;  // of the text after the tab, from the start of the line
    } cases[] = {
        {"Left", kStop},
        {"Right", kStop - 6 * kChar},
        {"Center", kStop - 3 * kChar},
        // The text up to its decimal point ends at the stop.
        {"Decimal", kStop - 2 * kChar},
    };
    for (const auto& d : dialogs) {
        for (const auto& c : cases) {
            TestEditor editor;
            editor.UseFixedWidths();
            editor.SetText("a\t1.2345");
            editor.UseFixedWidths();
            RunScripted(
                [&](const DialogUser& dialog) {
                    if (d.page >= 0)
                        dialog.Choose(paragraph_dialog::id::Pages, d.page);
                    dialog.Type(d.position, "2");
                    dialog.Choose(d.type, c.entry);
                    dialog.Click(d.set);
                    dialog.Ok();
                },
                [&] { EXPECT_TRUE(FmtParaDialog(editor.doc, editor.view, editor.Flow(), d.kind)); });
            editor.Layout();
            Paragraph& paragraph = editor.Para(0);
            RndAlignPieces(editor.doc.mainFlow, paragraph, 0, paragraph.lineCount);
            ASSERT_GE(paragraph.lineCount, 2) << c.entry;
            EXPECT_EQ(paragraph.lines[1].x - paragraph.lines[0].x, c.x) << c.entry << " in dialog " << d.type;
        }
    }
}
