/*
 * Times text effects on the screen and the printing of merged labels that carry a photograph and a
 * text effect. For the labels, Decorate first adds both objects to the design, then PrintRecords
 * writes a list, makes it the document's merge source and prints it. The smaller print run comes
 * first, because the memory figures build on a peak that the whole process shares.
 */
#include <gtest/gtest.h>
#include <windows.h>

// It needs the header above.
#include <psapi.h>

#include "database/merge/merge_link.h"
#include "designer/design_printing.h"
#include "figures.h"
#include "foundation/test_files.h"
#include "objects/effects/field_escapes.h"
#include "objects/effects/text_effect.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "support/dialog_script.h"
#include "support/test_board.h"
#include "support/test_canvas.h"

namespace {

// The peak covers the life of the process and never falls. A difference of two calls is therefore
// only the growth beyond all that ran before: the run of 1,000 records shows what it needs on top
// of the run of 250.
double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / 1e6;
}

TEST(TextEffect, OnTheScreen) {
    TestCanvas canvas;
    EffectObject& object = canvas.AddEffect({600, 600, 6600, 3600}, "Orchard Supplies");
    object.effect.shapeRow = 9;
    object.effect.textOutlineWidth = 16;
    object.effect.shadowFill = object.effect.textFill;
    // Nothing about the object changes between the two calls, so a faster second drawing comes
    // from what the first left behind.
    const auto draw = [&] { TfxDrawObject(object, canvas.view, *canvas.view.dc, Medium::Screen); };
    ReportFigure("A text effect of 5 x 2.5 inches, first drawing", Milliseconds(draw), "ms");
    ReportFigure("The same, second drawing", Milliseconds(draw), "ms");
}

// Makes each label show a photograph, and its record's name on an arch.
void Decorate(TestBoard& test) {
    const PageObject& name = *test.designs.Item(0, 0, "Name");
    const POINT corner = TopLeft(name.Box());
    // Dragging with this tool creates the effect, which is then picked up as the view's current
    // object.
    test.Command(cmd::TextEffectTool);
    test.Drag(corner, {corner.x + 1600, corner.y + 600});
    auto* object = As<EffectObject>(test.view.currentObject);
    ASSERT_TRUE(object && TfxStoreText(test.doc, "{MERGE(0)}", object->effect.text));
    object->effect.shapeRow = 9;

    PictureRecord record = {.path = "photograph.jpg", .flags = PictureFlag::FullColour};
    ASSERT_EQ(PicLoad(nullptr, record), PictureStatus::Ok);
    // The effect is 1600 wide, so an offset of 1700 leaves a gap of 100 between it and the
    // picture.
    RECT box = RectAt(corner.x + 1700, corner.y, 800, 600);
    PictureObject* picture = PctCreateObject(test.doc, test.view, record, box, name.page, 0, PictureFit::Stretch);
    ASSERT_TRUE(picture && ObjLinkToPage(test.doc, *picture, nullptr, name.page));
    ObjTakeDesignKeys(*picture, test.view);
}

void PrintRecords(TestBoard& test, int records) {
    const std::string count = std::to_string(records);
    std::string list = "Name,Town\n";
    for (int record = 0; record < records; ++record)
        list += "Grower " + std::to_string(record) + ",Greengage\n";
    WriteWholeFile("list.csv", list);
    // The document gets a full path, which doesn't depend on the current directory.
    GetFullPathNameA("list.csv", sizeof test.doc.mergePath, test.doc.mergePath, nullptr);
    test.doc.mergeKind = static_cast<int>(MergeKind::Text);
    test.doc.flags.Set(DocFlag::MergeFirstRecord);
    ASSERT_TRUE(MrgLoadFieldList(test.doc, &test.view));

    // Answers the dialog that printing opens; nobody is there to press OK.
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    const double before = PeakMegabytes();
    const double time = Milliseconds([&] { EXPECT_TRUE(DprPrintDesigns(test.Design(), test.view)); });
    ReportFigure((count + " merged labels with a JPEG and a text effect").c_str(), time / records, "ms each");
    ReportFigure((count + " such labels raise the peak of memory by").c_str(), PeakMegabytes() - before, "MB");
}

TEST(EffectSample, MergedLabels) {
    TestBoard test;
    Decorate(test);
    PrintRecords(test, 250);
    PrintRecords(test, 1000);
}

}  // namespace
