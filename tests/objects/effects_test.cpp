// The suite `EffectSample` prints for effects_test.py to look at.
#include <gtest/gtest.h>

#include "database/merge/merge_link.h"
#include "designer/design_printing.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/test_files.h"
#include "graphics/colour_list.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/print_job.h"
#include "objects/editing/selection.h"
#include "objects/effects/effect_drawing.h"
#include "objects/effects/field_escapes.h"
#include "objects/effects/text_effect.h"
#include "objects/geometry.h"
#include "objects/page_lists.h"
#include "objects/painting/object_painter.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/printers.h"
#include "support/screenshot.h"
#include "support/test_board.h"
#include "support/test_canvas.h"
#include "text/format_tables.h"

namespace {

constexpr RECT kBox = {1200, 1200, 4800, 2400};

// Selects the object and runs its properties dialog, which a DialogScript queued beforehand has to
// answer. False means that the dialog was cancelled.
bool Edit(TestCanvas& canvas, PageObject& object) {
    ObjSelect(canvas.view, &object);
    return ObjEditProperties(canvas.doc, canvas.view, object, kPropertiesVerb);
}

// The path, kind and flag must be set before the field list is loaded from them. With
// MergeFirstRecord the first line of the list names the fields but still counts as a record, so
// the data begins at record 2.
void Link(Document& doc, DocView& view, const std::string& list) {
    WriteWholeFile("list.csv", list);
    PathFull(doc.mergePath, "list.csv");
    doc.mergeKind = static_cast<int>(MergeKind::Text);
    doc.flags.Set(DocFlag::MergeFirstRecord);
    ASSERT_TRUE(MrgLoadFieldList(doc, &view));
}

TEST(TextEffects, ADragMakesOneThatIsEditedUndoneAndSaved) {
    {
        TestBoard test;
        const POINT corner = TopLeft(test.designs.Item(0, 0, "Name")->Box());
        // Cleared so that the click alone is judged: without a drag it must leave the document
        // untouched.
        test.doc.modified = false;
        test.Command(cmd::TextEffectTool);
        test.Click(corner);
        EXPECT_FALSE(test.doc.modified);

        test.Command(cmd::TextEffectTool);
        test.Drag(corner, {corner.x + 2000, corner.y + 600});
        const auto* made = As<EffectObject>(test.view.currentObject);
        ASSERT_TRUE(made);
        EXPECT_STREQ(made->effect.expandedText, "Your Text Here");
        SaveScreenshot(test.window, "effects-new");
        DialogScript script;
        // Closing asks whether to save, as the drag has changed the document. Cancel keeps the
        // window open for the steps that follow. The text fits both "Save" and "save".
        script.ThenMessage("ave", IDCANCEL);
        SendMessageA(test.window, WM_CLOSE, 0, 0);

        script.Then([](const DialogUser& dialog) {
            dialog.Type(effect_dialog::id::Text, "Plums");
            dialog.Ok();
        });
        ASSERT_TRUE(ObjEditProperties(test.doc, test.view, *test.view.currentObject, kPropertiesVerb));
        EXPECT_STREQ(made->effect.expandedText, "Plums");
        // Takes back the new text alone, so the file is expected to hold the text that the drag
        // gave the object.
        test.Undo();
        ASSERT_TRUE(test.SaveAs("effect.lbn"));
    }
    const TestBoard again("effect.lbn");
    const std::vector<PageObject*> objects = again.designs.Objects(0, 0);
    const auto saved = std::ranges::find(objects, ObjectType::TextEffect, &PageObject::type);
    ASSERT_NE(saved, objects.end());
    EXPECT_STREQ(As<EffectObject>(*saved)->effect.text, "Your Text Here");
}

TEST(TextEffects, ExpandTheirFieldsForEachRecord) {
    TestCanvas canvas;
    Document& doc = canvas.doc;
    const std::string longValue(300, 'x');
    Link(doc, canvas.view, "First,Last\nAda,Plumley\nBo," + longValue + "\n");
    // Passed by reference to each expansion, which may replace it. The lambda copies the result
    // into a string because the next call uses the same block.
    char* block = nullptr;
    const auto expanded = [&](const char* text) {
        return TfxExpandFields(doc, text, block) ? std::string(block) : "?";
    };
    // While no merge source is open, a field shows its name in braces. The keyword is matched in
    // either case.
    EXPECT_EQ(expanded("{merge(0)} {MERGE(1)}"), "{First} {Last}");

    const ScopedMergeSource source(MrgOpenForDocument(doc));
    ASSERT_TRUE(source && MrgSetRange(*source, 2, 3) && MrgRewind(*source, MergePass::Range));
    // Declared after source and so destroyed before it: the document gets its old pointer back
    // before the source is closed.
    const ScopedValue open(doc.mergeSource, source.Get());
    doc.mergeRecord = 2;
    EXPECT_EQ(expanded("{merge(0)} {MERGE(1)}"), "Ada Plumley");
    // A missing number counts as 0, and one past the end takes the last field.
    EXPECT_EQ(expanded("{MERGE()}{MERGE(99)}"), "AdaPlumley");
    // What is not exactly a field stays as it was typed: a blank before the brace, a negative
    // number, a missing brace. USERINFO with a number as high as 999 does expand, to nothing.
    EXPECT_EQ(expanded("{MERGE(0) }{MERGE(-1)}{USERINFO(999)}{MERGE(0)"), "{MERGE(0) }{MERGE(-1)}{MERGE(0)");
    ASSERT_TRUE(MrgNextRecord(*source));
    doc.mergeRecord = 3;
    EXPECT_EQ(expanded("{merge(0)} {MERGE(1)}"), "Bo " + longValue);
}

TEST(TextEffects, WhiteIsTheStocksColourOnlyOnTheScreen) {
    TestCanvas canvas;
    canvas.doc.screenWhite = RGB(255, 255, 0);
    EffectObject& object = canvas.AddEffect(kBox, "I");
    object.effect.textFill.foreground = kWhiteIndex;
    for (const auto& [medium, colour] :
         {std::pair(Medium::Screen, canvas.doc.screenWhite), {Medium::Printer, kWhite}}) {
        canvas.Paint();
        TfxDrawObject(object, canvas.view, *canvas.view.dc, medium);
        EXPECT_EQ(canvas.ColourAt({3000, 1800}), colour);
    }
}

// A copy within its document keeps the indexes; in another one they name the same face and colours there.
TEST(TextEffects, CopiesTakeTheirFaceAndColoursAlong) {
    TestCanvas canvas;
    TestDocument other;
    // Takes up a place in the other document's table first, so that Liberation Serif gets a
    // different index there and an index copied unchanged is caught.
    FmtInternFace(other.doc, "Liberation Mono");
    EffectObject& object = canvas.AddEffect(kBox, "Plum");
    EffectData& effect = object.effect;
    effect.face = FmtInternFace(canvas.doc, "Liberation Serif");
    // A name that the other document does not have yet, so the copy has to bring the colour along
    // instead of reusing the index.
    CopyText(canvas.doc.colours[kRedIndex].name, "Plum red");
    effect.textOutlineColour = effect.shapeOutlineColour = kRedIndex;
    effect.textFill.foreground = effect.shadowFill.background = effect.shapeFill.foreground = kRedIndex;
    object.shade.foreground = object.border.left.colour = kRedIndex;

    for (Document* target : {&canvas.doc, &other.doc}) {
        EffectObject* copy = TfxCopy(*target, canvas.doc, object);
        ASSERT_TRUE(copy);
        const EffectData& copied = copy->effect;
        EXPECT_TRUE(copied.text != effect.text && std::string_view(copied.text) == "Plum");
        EXPECT_EQ(TfxFaceName(*target, copied), "Liberation Serif");
        EXPECT_EQ(copied.face == effect.face, target == &canvas.doc);
        for (const int colour : {copied.textOutlineColour, copied.shapeOutlineColour, copied.textFill.foreground,
                                 copied.shadowFill.background, copied.shapeFill.foreground, copy->shade.foreground,
                                 copy->border.left.colour}) {
            EXPECT_EQ(TextIn(target->colours[colour].name), "Plum red");
            EXPECT_EQ(colour == kRedIndex, target == &canvas.doc);
        }
        ObjDestroy(*target, *copy);
    }
}

// A face that the other document cannot store fails the copy, which would otherwise name no face at all.
TEST(TextEffects, ACopyWhoseFaceCannotBeStoredIsRefused) {
    TestCanvas canvas;
    EffectObject& object = canvas.AddEffect(kBox, "Plum");
    object.effect.face = FmtInternFace(canvas.doc, "Liberation Serif");
    TestDocument other;
    MemSimulateFailures(1000);
    // Faces fill the other document's table until it cannot grow.
    int face = 0;
    // FmtInternFace gives a negative index once the table cannot take another face. The limit of
    // 10000 ends the loop if that never happens.
    while (face < 10000 && FmtInternFace(other.doc, "Face " + std::to_string(face)) >= 0)
        ++face;
    EffectObject* copy = TfxCopy(other.doc, canvas.doc, object);
    // Turned off before the assertions, since ASSERT_LT returns early and would leave later tests
    // with failing memory.
    MemSimulateFailures(0);
    MemSetReserve();
    ASSERT_LT(face, 10000) << "never refused";
    // The message is built only when the expectation fails, and then copy is not null.
    EXPECT_FALSE(copy) << TfxFaceName(other.doc, copy->effect);
}

TEST(EffectDialogs, ChangeTheEffectOnOk) {
    using namespace effect_dialog;
    TestCanvas canvas;
    // The position dialog counts from the corner of these bounds, at 1200 units to the inch: 1 in
    // is 600 + 1200 = 1800, which is kBox moved right by 600.
    canvas.view.bounds = {600, 600, 9000, 9000};
    EffectObject& object = canvas.AddEffect(kBox, "Your Text Here");
    object.effect.shapeFill = {0, shade_kind::Tint, 30, 0, kRedIndex, kWhiteIndex};

    // The steps are queued in the order in which the dialogs come up: the effect's own, the
    // outline, the shadow, the position, then the four messages that the last one raises.
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Entries(id::Shape).size(), size_t{kShapeRowCount});
        EXPECT_EQ(dialog.Entries(id::Fit).size(), 1u);
        dialog.Type(id::Text, "Orchard Supplies");
        dialog.Choose(id::Shape, "Recede right");
        // Choosing a shape also sets the fit that goes with it, so a different fit has to be
        // chosen after the shape.
        EXPECT_EQ(dialog.Text(id::Fit), "In perspective");
        dialog.Choose(id::Shape, "Top arc 5");
        EXPECT_EQ(dialog.Text(id::Fit), "Fill the whole path");
        dialog.Choose(id::Fit, "Natural width");
        dialog.Choose(id::Alignment, "Right");
        dialog.Choose(id::Face, "Liberation Serif");
        dialog.Choose(id::Style, "Bold");
        dialog.Click(id::ShapeOutline);
        dialog.Click(id::Shadow);
        dialog.Screenshot("effects-dialog");
        dialog.Click(id::Position);
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        dialog.Click(effect_outline_dialog::id::Width3);
        dialog.Choose(effect_outline_dialog::id::Colour, kRedIndex);
        dialog.Screenshot("effects-outline-dialog");
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Title(), "Character Shadow");
        dialog.Cancel();
    });
    script.Then([](const DialogUser& dialog) {
        using namespace effect_position_dialog::id;
        dialog.Screenshot("effects-position-dialog");
        // Each refused value is replaced by an accepted one before the next, so every click on OK
        // here meets a single error. Turned by 45.5 degrees about its top left corner, the box
        // reaches 1200 * sin 45.5 = 856 further left, to 344, outside the bounds at 600. The right
        // inset may equal the width of 3600 but not pass it. An inch at the bottom and 0.1 in at
        // the top together exceed the height of 1200.
        const struct {
            int id;
            const char *refused, *accepted;
        } steps[] = {{Angle, "45.5", "0"},
                     {InsetTop, "-0.1 in", "0.1 in"},
                     {InsetRight, "3.01 in", "3 in"},
                     {InsetBottom, "1 in", "0"}};
        for (const auto& step : steps) {
            dialog.Type(step.id, step.refused);
            dialog.Click(IDOK);
            dialog.Type(step.id, step.accepted);
        }
        // An inch from the bounds the box begins at 1800, so the angle refused before now reaches
        // only to 944 and is accepted.
        dialog.Type(Left, "1 in");
        dialog.Type(Angle, "45.5");
        dialog.Type(TextRight, "12.5");
        dialog.Type(ShadowX, "-2");
        dialog.Click(IDOK);
    });
    for (const char* text :
         {"design bounds", "cannot be negative", "the width of the frame", "the height of the frame"})
        script.ThenMessage(text);
    ASSERT_TRUE(Edit(canvas, object));

    const EffectData& effect = object.effect;
    EXPECT_STREQ(effect.text, "Orchard Supplies");
    EXPECT_EQ(TfxFaceName(canvas.doc, effect), "Liberation Serif");
    EXPECT_EQ(WeightClassOf(FontFlags::FromBits(effect.style)), kBoldWeightClass);
    EXPECT_EQ(std::tuple(effect.shapeRow, effect.fitMode, effect.alignment),
              std::tuple(20, fit_mode::Natural, EffectAlignment::Right));
    EXPECT_EQ(std::tuple(effect.shapeOutlineWidth, effect.shapeOutlineColour), std::tuple(25, kRedIndex));
    // 45.5 degrees is kept as 4550 hundredths, 12.5 and -2 percent as 125 and -20 thousandths.
    EXPECT_EQ(std::tuple(effect.angle, effect.margins.right, effect.shadowDx), std::tuple(4550, 125, -20));
    EXPECT_TRUE(object.insets == (Margins{0, 120, 3600, 0}));
    EXPECT_EQ(ObjGetInnerBox(object), Moved(kBox, 600, 0));
    // The inner box stays unturned, while Box() is the upright rectangle around it once it is
    // turned.
    EXPECT_EQ(object.Box(), ObjTurnedBounds(ObjGetInnerBox(object), 4550));
}

TEST(EffectDialogs, KeepWhatTheyDoNotKnowAndAllThatIsCancelled) {
    using namespace effect_dialog;
    TestCanvas canvas;
    const std::string text = "Two\r\nlines " + std::string(2000, 'x');
    EffectObject& object = canvas.AddEffect(kBox, text.c_str());
    // This name is just the beginning of Liberation Serif, so a list that looks entries up by
    // their first letters would put another face in its place.
    const int face = object.effect.face = FmtInternFace(canvas.doc, "Libera");
    object.effect.style = 9;

    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::Text, "Other");
        dialog.Choose(id::Shape, 5);
        dialog.Cancel();
    });
    EXPECT_FALSE(Edit(canvas, object));
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(id::Style), "unknown");
        dialog.Ok();
    });
    // Confirmed without a change, the dialog has to keep the line break, the long text, the face
    // and the style that it cannot name. A value leaking from the cancelled dialog would show up
    // below as well, since nothing in between resets it.
    EXPECT_TRUE(Edit(canvas, object));
    EXPECT_EQ(object.effect.text, text);
    EXPECT_EQ(std::tuple(object.effect.face, object.effect.style, object.effect.shapeRow), std::tuple(face, 9, 0));
}

TEST(TextEffects, CanUseEveryFaceThatIsOffered) {
    TestCanvas canvas;
    EffectObject& object = canvas.AddEffect(kBox, "Plum\t\xE9");
    for (const InstalledFace& face : PrnInstalledFaces.Faces()) {
        EffectDrawing drawing;
        ASSERT_TRUE(TfxPrepareDrawing(canvas.doc, object.effect, drawing, face.name, Medium::Screen, Medium::Screen));
        // Only TrueType faces have outlines to bend, so the others need just get through the
        // preparation.
        EXPECT_TRUE(!face.IsTrueType() || TfxRender(*canvas.view.dc, kBox, drawing)) << face.name;
    }
}

// Prints one sheet for each inner list, on paper of 8.5 by 11 inches in units of 1/1200 inch. The
// objects stay with the canvas.
void PrintPages(TestCanvas& canvas, const std::vector<std::vector<EffectObject*>>& pages) {
    PrintJobSettings settings{.pageWidth = 10200, .pageHeight = 13200};
    DrawContext* paper = PrnBeginJob("PDF,LPT1:", settings, nullptr);
    ASSERT_TRUE(paper);
    EXPECT_GE(GfxGetDeviceCaps(*paper, LOGPIXELSX), 600);
    for (const auto& page : pages) {
        ASSERT_TRUE(PrnStartPage(*paper));
        WpvSetupDC(*paper, canvas.view);
        for (EffectObject* object : page)
            EXPECT_EQ(RndDrawObject(canvas.doc, canvas.view, *object, 0, *paper, PaintFlag::Printing),
                      PaintResult::Done);
        EXPECT_TRUE(PrnEndPage(*paper));
    }
    EXPECT_TRUE(PrnEndJob(paper));
}

// A contact sheet, whose last five places show fills, shadows and angles; then every shape seven inches wide.
TEST(EffectSample, EveryShape) {
    TestCanvas canvas(Tool::Select, {816, 740});
    std::vector<std::vector<EffectObject*>> pages(1);
    for (int place = 0; place < 48; ++place) {
        EffectObject& object =
            canvas.AddEffect(RectAt(375 + place % 6 * 1600, 350 + place / 6 * 1100, 1450, 1000),
                             place >= 28 && place <= 30 ? "Plum Orchard\n1926\nFine Fruit" : "Your Text Here");
        pages[0].push_back(&object);
        EffectData& effect = object.effect;
        effect.shapeRow = place < kShapeRowCount ? place : 9;
        effect.shapeFill = {0, shade_kind::Tint, 15, 0, kRedIndex, kWhiteIndex};
        if (place < kShapeRowCount)
            continue;
        effect.style = kBoldWeightClass;
        effect.shapeFill = {};
        effect.textFill = {0, static_cast<uint8_t>(place % 2 ? shade_kind::FirstGradient : 4), 100, 100, kRedIndex, 1};
        effect.textOutlineWidth = effect.shapeOutlineWidth = place == 44 ? 12 : 0;
        effect.shadowFill = {0, shade_kind::Tint, 30, 0, kBlackIndex, kWhiteIndex};
        effect.angle = place == 46 ? 2000 : place == 47 ? kHalfTurn : 0;
        // The angle was set directly in the effect's data, so the outer box has to be worked out
        // again from the inner one.
        ObjFitInnerBox(object);
    }
    // The sheet is painted and saved before the large objects are added, as they would lie on top
    // of it.
    canvas.Paint();
    SaveScreenshot(canvas.view.window, "effects-every-shape");
    for (int row = 0; row < kShapeRowCount; ++row) {
        pages.push_back({&canvas.AddEffect(RectAt(900, 1200, 8400, 8400), "Your Text Here")});
        pages.back()[0]->effect.shapeRow = row;
    }
    PrintPages(canvas, pages);
}

// The design's only merge field lies in the effect.
TEST(EffectSample, Merged) {
    TestBoard test;
    // Three records, the middle one without a letter, so the effect is also printed with an empty
    // text between two that draw.
    Link(test.doc, test.view, "Letter,Other\nI,\n,\nI,\n");
    const POINT corner = TopLeft(test.designs.Item(0, 0, "Name")->Box());
    test.Command(cmd::TextEffectTool);
    test.Drag(corner, {corner.x + 2400, corner.y + 900});
    ASSERT_TRUE(TfxStoreText(test.doc, "{MERGE(0)}", As<EffectObject>(test.view.currentObject)->effect.text));
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    EXPECT_TRUE(DprPrintDesigns(test.Design(), test.view));
}

TEST(EffectSample, Templates) {
    StartDesignerForTests();
    for (const std::string name : {"PLUM111", "PLUM201"}) {
        const std::string file = name + ".LBT";
        // FALSE lets the copy overwrite a template that an earlier run has left there.
        ASSERT_TRUE(CopyFileA(("TEMPLATE\\" + file).c_str(), TemplatePath(file.c_str()).c_str(), FALSE));
        TestBoard test(file.c_str());
        for (int layout = 0; layout < 3; ++layout) {
            test.designs.Choose(VariationCommand::Layout, layout);
            InvalidateRect(test.view.window, nullptr, TRUE);
            test.Settle();
            SaveScreenshot(test.window, ("effects-" + name + "-" + std::to_string(layout)).c_str());
            DialogScript script;
            script.Then([](const DialogUser& dialog) { dialog.Ok(); });
            EXPECT_TRUE(DprPrintDesigns(test.Design(), test.view));
        }
    }
}

}  // namespace
