// The suite `LabelSample` prints for printing_test.py to measure.
#include <gtest/gtest.h>

#include <fstream>

#include "database/merge/merge_source.h"
#include "designer/module.h"
#include "designer/printing/calibration.h"
#include "designer/printing/print_run.h"
#include "designer/sheet_painting.h"
#include "designs/model/design_objects.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/record.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "graphics/printing/printer_names.h"
#include "objects/allocation.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/window_creation.h"
#include "support/dialog_script.h"
#include "support/printer_lists.h"
#include "support/test_board.h"
#include "support/test_canvas.h"
#include "support/test_document.h"
#include "support/test_frame.h"
#include "text/fields/fields.h"

namespace {

using namespace print_dialog;

// The side of the mark in design units. At 1200 units to the inch, which makes the 300 of
// ArtworkStaysOnItsLabel a quarter of an inch, it is a tenth of an inch.
constexpr int kMarkSize = 120;

// Leaves a design with nothing but a small square in the middle of each side.
void KeepOnlyMark(TestDesign& test, int block) {
    const DesignRecord& design = test.Design();
    const RECT label = DsnDesignRect(design.blocks[block].geometry, 0, Bleed::Without);
    // An empty rectangle at the middle of the label, which Inflated grows by 60 units each way. On
    // a label from 0 to 3000 the middle is 1500 and the mark runs from 1440 to 1560.
    const RECT centre = RectAt((label.left + label.right) / 2, (label.top + label.bottom) / 2, 0, 0);
    test.MakeCurrent(block, 0);
    for (int side = 0; side < design.sheet.sides; ++side) {
        // Each side is emptied before its mark is linked, so the loop cannot destroy the new mark.
        for (PageObject* object : DsnObjectsOf(test.doc, side, block, 0))
            DsnDestroyObject(test.doc, *object);
        ShapeObject& mark = *ObjNew<ShapeObject>(test.doc);
        ObjInitShape(ObjectType::Rectangle, mark, Inflated(centre, kMarkSize / 2, kMarkSize / 2), side);
        mark.outline = WpvModule().defaultLine;
        mark.fill = WpvModule().defaultShade;
        // Gives the mark the same block and design numbers that DsnObjectsOf was asked for above.
        DsnSetDesignKeys(mark, block, 0);
        ObjLinkToPage(test.doc, mark, nullptr, side);
    }
}

// Prints with no dialog: the options are filled in here and go straight to DprPrintWith. A failed
// print is only an EXPECT, so a caller that goes through many templates carries on with the next
// one, and the message names the one that failed.
void PrintMarkedSheet(const char* templatePath) {
    TestDesign test(templatePath);
    for (int block = 0; block < test.Design().sheet.blockCount; ++block)
        KeepOnlyMark(test, block);
    // The end side is the stock's own number of sides, so that a two-sided stock has its second
    // side's marks printed too.
    DesignPrintOptions options{.quantityMode = QuantityMode::Pages, .endSide = test.Design().sheet.sides};
    DprComputeQuantities(test.Design(), options, LabelsDiffer::No);
    EXPECT_TRUE(DprPrintWith(test.Design(), test.view, options)) << templatePath;
}

// A place on the fixture's sheet, in hundredths of the preview.
void ClickPreview(const DialogUser& dialog, int across, int down) {
    RECT box;
    DgiGetRect(dialog.Window(), id::Preview, box);
    // The item's left and top are added because the click is sent to the dialog window and not to
    // the preview. In a box 200 wide that starts at 10, an `across` of 80 gives 10 + 160 = 170.
    const LPARAM point = PackPoint({box.left + Width(box) * across / 100, box.top + Height(box) * down / 100});
    SendMessageA(dialog.Window(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(dialog.Window(), WM_LBUTTONUP, 0, point);
}

// Runs the print command with `choose` as the user of the Print dialog, then presses OK. The step
// is scripted before the command, which does not come back until the dialog has been answered.
// Holding `choose` by reference is enough, as the script ends with this function.
void Print(TestBoard& test, const DialogScript::Step& choose) {
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        choose(dialog);
        dialog.Ok();
    });
    test.Command(cmd::Print);
}

void PrintFromSixthLabel(TestBoard& test, const char* copies, const char* pages) {
    Print(test, [&](const DialogUser& dialog) {
        dialog.Type(id::Quantity, copies);
        // The click comes after the quantity and before the page count is read, so `pages` has to
        // allow for both.
        ClickPreview(dialog, 80, 20);
        EXPECT_EQ(dialog.Text(id::Pages), pages);
        dialog.Screenshot("print-dialog");
    });
}

// The first line names the fields.
void LinkList(TestBoard& test, const char* lines, const char* name = "list.txt") {
    // The temporary stream closes at the end of this statement, so the whole list is on disk
    // before it is read below.
    std::ofstream(name) << lines;
    PathFull(test.doc.mergePath, name);
    test.doc.mergeKind = static_cast<int>(MergeKind::TabText);
    test.doc.flags.Set(DocFlag::MergeFirstRecord);
    // Comes last, as the path, the kind and the first-record flag describe the list that it loads.
    MrgLoadFieldList(test.doc, &test.view);
}

}  // namespace

TEST(LabelSample, EveryTemplateOfTheLibrary) {
    StartFrameForTests();
    std::ifstream list("templates.txt");
    // The file holds one template path to a line, and each gets a TestDesign of its own, so that
    // no template prints with what an earlier one left.
    for (std::string path; std::getline(list, path);)
        PrintMarkedSheet(path.c_str());
}

TEST(LabelSample, StartPosition) {
    TestBoard test;
    test.Choose(cmd::LayoutList, 1);
    // With everything selected, the typed name replaces the text instead of being added to it.
    test.Command(cmd::SelectAll);
    test.Type("Ada");
    // Starting at the sixth label leaves five places empty, which the page count must include. On
    // a sheet of 30, for example, 60 copies take 65 places and so 3 pages instead of 2, and 120
    // take 125 and so 5 pages instead of 4.
    PrintFromSixthLabel(test, "60", "3");
    PrintFromSixthLabel(test, "120", "5");
    // The preview is not clicked here, so this print begins wherever the dialog puts the start
    // when it opens.
    Print(test, [](const DialogUser& dialog) { dialog.Type(id::Quantity, "90"); });
}

TEST(LabelSample, Calibrated) {
    TestBoard test;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(calibrate_dialog::id::HorizontalOffset, "-2");
        dialog.Type(calibrate_dialog::id::VerticalOffset, "1");
        dialog.Type(calibrate_dialog::id::VerticalScale, "20");
        // The sheet is asked for while the dialog is still open, so the offsets and the scale have
        // to be typed before this click.
        dialog.Click(calibrate_dialog::id::PrintSheet);
        dialog.Screenshot("calibrate-dialog");
        dialog.Ok();
    });
    test.Command(cmd::Calibrate);
    // Done after the calibration dialog has closed, so the design's own print shows bare marks
    // under the values that OK stored.
    KeepOnlyMark(test.designs, 0);
    Print(test, [](const DialogUser& dialog) { dialog.Click(id::PageCount); });
}

// Stretched by a tenth down the paper, a stock of two parts shows where each part's labels go.
TEST(LabelSample, CalibrationSheetOfTwoParts) {
    std::string path;
    std::getline(std::ifstream("templates.txt"), path);
    TestDesign test(path.c_str());
    // Stops here if the file names another stock, since the sheet would then show nothing about a
    // second part.
    ASSERT_EQ(test.Design().sheet.parts, 2);
    // A tenth is written as 100, so the scale counts in thousandths. The fields not named keep
    // their defaults, and the earlier calibration comes back when the test ends, so that later
    // prints are not stretched.
    const ScopedValue stretched(CalCurrent(), CalibrationEntry{.verticalScale = 100});
    CalPrintSheet(DsnGetLayout(test.Design()));
}

// The calibration sheet of the stock named in the file that the Python test wrote, as the stock is.
TEST(LabelSample, CalibrationSheet) {
    std::string path;
    std::getline(std::ifstream("templates.txt"), path);
    TestDesign test(path.c_str());
    // Nothing is put into CalCurrent here, so the sheet prints with the calibration that is in
    // force.
    CalPrintSheet(DsnGetLayout(test.Design()));
}

TEST(LabelSample, CropMarksAndCounters) {
    TestBoard test;
    ASSERT_TRUE(FldInsertCounter(test.view, 7, 7, 99, 1, {}));
    test.Settle();
    // Both prints come from one board, so whatever the first leaves in the counter or the print
    // options is there when the second begins.
    for (const char* copies : {"4", "2"}) {
        Print(test, [&](const DialogUser& dialog) {
            dialog.Type(id::Quantity, copies);
            dialog.Click(id::CropMarks);
        });
    }
}

// Text that the Character dialog made 14 points, raised by nothing at 80 %, with its last word then made superscript:
// that word alone prints smaller.
TEST(LabelSample, RaisedText) {
    namespace id = char_dialog::id;
    TestBoard test;
    test.Type("Plain Raised");
    // Selects the typed line, so that the Character dialog formats both words.
    test.Press(key::Shift | VK_HOME);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::Size, "14");
        // Turns to the dialog's other page before the controls on it are used.
        dialog.Choose(id::Pages, 1);
        dialog.Click(id::Position + 1);
        dialog.Type(id::Raise, "0");
        dialog.Type(id::RaiseSize, "80");
        dialog.Ok();
    });
    test.Command(cmd::FormatCharacter);
    // End drops the selection and puts the caret after the text; Ctrl+Shift+Left then selects back
    // over the last word alone.
    test.Press(VK_END);
    test.Press(key::Shift | key::Ctrl | VK_LEFT);
    test.Command(cmd::Superscript);
    // The dialog's name is written out because `id` means the Character dialog's items inside this
    // test.
    Print(test, [](const DialogUser& dialog) { dialog.Type(print_dialog::id::Quantity, "1"); });
}

// The name flows around the other objects of its label and lies in a group with the street; a rectangle is drawn over
// the middle of its line. The place of the rectangle on the label, in points, goes to "rectangle.txt".
TEST(LabelSample, TextInAGroupFlowsAroundARectangleDrawnOverIt) {
    constexpr int kPointsPerInch = 72;
    TestBoard test;
    test.designs.Type(0, 0, "Name", "plum plum plum");
    auto& name = *As<TextFrame>(test.designs.Item(0, 0, "Name"));
    name.flags.Set(ObjectFlag::FlowsAround);
    GroupObject& group = MakeGroup(test.doc, name.page, {&name, test.designs.Item(0, 0, "Street")});
    group.SetWrapping(WrapMode::None);
    // The group gets the block and design numbers of the label that its two members came from.
    DsnSetDesignKeys(group, 0, 0);
    test.Settle();

    const RECT label = DsnDesignRect(test.Design().blocks[0].geometry, 0, Bleed::Without);
    const RECT line = ObjGetRect(name, ObjectRect::Box);
    test.Command(cmd::RectangleTool);
    // The rectangle is 200 units wide and starts 900 from the label's left edge. It stays 25 units
    // inside the top and bottom of the name's box, so the text has room to flow only at its two
    // sides.
    test.Drag({label.left + 900, line.top + 25}, {label.left + 1100, line.bottom - 25});
    test.Settle();
    const PageObject* drawn = test.view.currentObject;
    // The drag has to leave the new rectangle as the current object. Without this check a missed
    // drag would write the place of something else, or read through a null pointer.
    ASSERT_TRUE(drawn && drawn->type == ObjectType::Rectangle);

    // The place is read back from the object, not taken from the drag, and moved so that the
    // label's top left corner is 0, 0.
    const RECT box = Moved(ObjGetRect(*drawn, ObjectRect::Box), -label.left, -label.top);
    std::ofstream place("rectangle.txt");
    // Written as left, top, right, bottom. The division is done in double to keep parts of a
    // point: at 1200 units to the inch, 25 units are 1.5 points, where whole numbers would give 1.
    for (int edge : {box.left, box.top, box.right, box.bottom})
        place << edge * kPointsPerInch / static_cast<double>(kUnitsPerInch) << " ";
    // Closed now so that the numbers are on disk before the print starts.
    place.close();
    Print(test, [](const DialogUser& dialog) { dialog.Type(id::Quantity, "1"); });
}

// The stock's artwork is a quarter of an inch larger than the labels all round, enough to fill the gaps.
TEST(LabelSample, ArtworkStaysOnItsLabel) {
    constexpr int kSpill = 300;
    TestBoard test;
    KeepOnlyMark(test.designs, 0);
    const BlockGeometry& geometry = test.Design().blocks[0].geometry;
    ShapeObject& spill = *ObjNew<ShapeObject>(test.doc);
    // Placed from the label's own corner at 0, 0, so the rectangle runs from -300 to 300 past the
    // label's width and height. It is not linked to a page: only the artwork entry below points to
    // it.
    ObjInitShape(ObjectType::Rectangle, spill,
                 Inflated(RectAt(0, 0, geometry.labelWidth, geometry.labelHeight), kSpill, kSpill), 0);
    spill.fill = {.kind = shade_kind::Tint, .firstPercent = 100, .foreground = kBlackIndex};
    StockRendition artwork[] = {{.flags = kFullColourArtwork << 1, .objects = &spill}};
    BlockStock& stock = test.Design().blocks[0].stocks[test.Design().stock];
    // Locals end in reverse order, so the stock has its own renditions back before the array that
    // the span looks at and the board itself are gone.
    const ScopedValue ownArtwork(stock.renditions, std::span(artwork));

    DesignPrintOptions options{.printArtwork = true};
    DprComputeQuantities(test.Design(), options, LabelsDiffer::No);
    EXPECT_TRUE(DprPrintWith(test.Design(), test.view, options));
}

TEST(LabelSample, TwoSidesFromAFile) {
    {
        // The board lives only in this block, so the print further down works from the saved file
        // with no window of the design open.
        TestBoard test(kTwoBlockTemplate);
        // Two duplicates make three designs, which the loop numbers 0 to 2. Front and back of a
        // design carry the same number, F1 and B1 for instance, so the printed sides can be
        // matched.
        test.Duplicate(2);
        for (int index = 0; index < 3; ++index) {
            test.designs.Type(0, index, "Front", "F" + std::to_string(index));
            test.designs.Type(0, index, "Back", "B" + std::to_string(index));
        }
        ASSERT_TRUE(test.SaveAs("cards.lbn"));
    }
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Title(), "Print - cards.lbn");
        // Both choices must be off. That a stock of two blocks takes no crop marks is also a row
        // in the table of OffersEachKindOfStockItsOwnOptions.
        EXPECT_FALSE(dialog.IsEnabled(id::CurrentDesign) || dialog.IsEnabled(id::CropMarks));
        EXPECT_EQ(dialog.Text(id::Pages), "2/2");
        // Asks for the pause between the sides, which brings up the second dialog that the script
        // answers.
        dialog.Click(id::Prompt);
        dialog.Screenshot("print-file-dialog");
        dialog.Ok();
    });
    script.Then([](const DialogUser& dialog) {
        dialog.Screenshot("turn-paper-dialog");
        dialog.Ok();
    });
    BrdPrintDesignFile("cards.lbn");
}

TEST(LabelSample, MergedRecords) {
    TestBoard test;
    // A long name with an ampersand, which the Print dialog names in full.
    LinkList(test, "Name\tTown\nAda\nBob\nCyd\n", "Orchard & Press customers of the spring sale 2026.txt");
    ASSERT_TRUE(MrgInsertFieldCode(test.view, 0, 20, {}));
    // Tab goes on to the next text of the label, so the counter does not land beside the merge
    // field.
    test.Press(VK_TAB);
    ASSERT_TRUE(FldInsertCounter(test.view, 1, 1, 99, 1, {}));
    test.Settle();

    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::Quantity, "2");
        dialog.Click(id::SomeRecords);
        dialog.Type(id::FromRecord, "2");
        // The list has three records, so 2 to 4 is out of range. The first OK brings up the
        // message scripted below and leaves the dialog open, and the range is then corrected to 2
        // to 3.
        dialog.Type(id::ToRecord, "4");
        dialog.Ok();
        dialog.Type(id::ToRecord, "3");
        // The ampersand is doubled because a Windows label would take a single one as the mark of
        // an underlined key.
        EXPECT_EQ(dialog.Text(id::MergeList), "List: Orchard && Press customers of the spring sale 2026.txt");
        dialog.Screenshot("print-dialog-merging");
        dialog.Ok();
    });
    script.ThenMessage("Invalid range of records entered.");
    test.Command(cmd::Print);

    // A start of 3 is typed and then All Records is chosen, so the number left in the box must not
    // shorten the print.
    Print(test, [](const DialogUser& dialog) {
        dialog.Click(id::SomeRecords);
        dialog.Type(id::FromRecord, "3");
        dialog.Click(id::AllRecords);
    });
    // Neither print may leave the list open behind it.
    EXPECT_EQ(test.doc.mergeSource, nullptr);
}

TEST(DesignPrinting, SaysWhenThereIsNothingToMerge) {
    TestBoard test;
    DialogScript script;
    // The first list has field names and no records, so its range is refused. The second has a
    // record, but nothing on the label uses a field, and the question about that is answered with
    // Cancel.
    for (const auto& [lines, message, answer] : {std::tuple("Name\tTown\n", "Invalid range", IDOK),
                                                 std::tuple("Name\tTown\nAda\n", "no merge fields", IDCANCEL)}) {
        LinkList(test, lines);
        script.Then([](const DialogUser& dialog) {
            // The message comes up inside this OK and the dialog is still there afterwards, so it
            // takes the Cancel to end the command.
            dialog.Ok();
            dialog.Cancel();
        });
        script.ThenMessage(message, answer);
        test.Command(cmd::Print);
    }
    EXPECT_EQ(test.doc.mergeSource, nullptr);
}

// Each dialog with a printer list stores the printer chosen in it at once; Cancel brings the earlier one back before
// the dialog goes.
TEST(DesignPrinting, CancelTakesThePrinterChoiceBackBeforeTheDialogGoes) {
    TestBoard test;
    for (const auto& [command, printerList] :
         {std::pair(cmd::Print, id::Printer), std::pair(cmd::Calibrate, calibrate_dialog::id::Printer)}) {
        SCOPED_TRACE(command);
        DialogScript script;
        script.Then(ChooseTheDefaultAndCancel(printerList));
        test.Command(command);
    }
    // Forgets the stored printer, so that the tests after this one begin with no choice.
    PrnSaveChoice(nullptr);
}

// A system may have printers and no default. Then each listed printer is a real one, and OK chooses the one shown.
TEST(DesignPrinting, WithoutADefaultPrinterTheOneListedIsChosen) {
    TestBoard test;
    char device[kPrinterTextSize];
    GetProfileStringA("windows", "device", "", device, sizeof device);
    WriteProfileStringA("windows", "device", "");
    // Puts the system's default printer back however the test ends, as the setting lies outside
    // the program and would outlast it.
    const ScopeExit restore([&] { WriteProfileStringA("windows", "device", device); });

    for (const bool choose : {true, false}) {
        // Clears what the round before stored. The second round expects an empty choice after
        // Cancel, which the printer chosen with OK in the first would spoil.
        PrnSaveChoice(nullptr);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.Entries(calibrate_dialog::id::Printer),
                      (std::vector<std::string>{"PDF on LPT1:", "Proofs on LPT2:"}));
            choose ? dialog.Ok() : dialog.Cancel();
        });
        test.Command(cmd::Calibrate);
        char chosen[kPrinterTextSize];
        PrnGetCurrent(chosen);
        // The list shows "PDF on LPT1:" while the stored choice joins the device and the port with
        // a comma. Nothing is picked in the list, so OK must take the entry that it opened with.
        EXPECT_STREQ(chosen, choose ? "PDF,LPT1:" : "");
    }
}

TEST(DesignPrinting, TheOverflowCheckNamesTheRecord) {
    TestBoard test;
    LinkList(test, "Name\tTown\nAda\nAugusta Ada King Countess of Lovelace and her many other titles\nBob\n");
    ASSERT_TRUE(MrgInsertFieldCode(test.view, 0, 80, {}));
    test.Settle();
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    script.Then([](const DialogUser& dialog) {
        // Records count from 1 and the line of field names is not one of them, so Ada is record 1
        // and the long name record 2.
        EXPECT_EQ(dialog.Text(overflow_dialog::id::Place), "Design 1, Record 2");
        dialog.Ok();
    });
    test.Command(cmd::Print);
    // After OK in the overflow dialog the label still shows the record that did not fit, ready to
    // be mended.
    EXPECT_TRUE(TestDocument::ShownText(*As<TextFrame>(test.designs.Item(0, 0, "Name"))->flow).starts_with("Augusta"));
}

TEST(DesignPrinting, RefusesRangesOutsideTheBlock) {
    TestBoard test;
    // Makes 45 designs with the first one, so the 46 typed below is just one past the end.
    test.Duplicate(44);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(id::PageCount);
        EXPECT_EQ(dialog.Text(id::Quantity), "2") << "one page cannot hold all the designs";
        dialog.Click(id::SomeDesigns);
        dialog.Type(id::ToDesign, "46");
        dialog.Ok();
        // The refusal is shown and answered within the OK above. The dialog then stays open with
        // the caret back at the start of the range.
        EXPECT_EQ(dialog.FocusId(), id::FromDesign);
        dialog.Cancel();
    });
    script.ThenMessage("Invalid range of records entered.");
    test.Command(cmd::Print);
}

TEST(DesignPrinting, TheOverflowCheckLeadsToTheDesign) {
    TestBoard test;
    test.Duplicate(40);
    // Nothing overflows yet, so this print must pass with the Print dialog alone; the script has
    // no step for a second one.
    Print(test, [](const DialogUser&) {});

    test.Command(cmd::LastDesign);
    test.Type("one\ntwo\nthree\nfour");
    // Goes away from the overfull design, so that only the overflow check can account for the last
    // design being shown at the end.
    test.Command(cmd::FirstDesign);
    DialogScript script;
    script.Then([](const DialogUser& dialog) { dialog.Ok(); });
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(overflow_dialog::id::Place), "Design 41");
        dialog.Screenshot("overflow-dialog");
        dialog.Ok();
    });
    test.Command(cmd::Print);
    // The index counts from 0 and the dialog's text from 1, so 40 here is "Design 41".
    EXPECT_EQ(test.view.designIndex, 40);
    // A modal dialog disables the window that owns it, and the frame must be usable again after
    // two of them.
    EXPECT_TRUE(IsWindowEnabled(AppTopWindow()));
}

TEST(DesignPrinting, OffersAPlaceToStartOnlyWhereThePageHasMoreThanOneLabel) {
    StartDesignerForTests();
    constexpr char kEnvelope[] = "PLUM501.LBT";
    // The last argument lets the copy replace one that an earlier run left there.
    ASSERT_TRUE(CopyFileA((std::string("TEMPLATE\\") + kEnvelope).c_str(), TemplatePath(kEnvelope).c_str(), FALSE));
    for (const auto& [file, offered] : {std::pair(kAddressTemplate, true), std::pair(kEnvelope, false)}) {
        TestBoard test(file);
        Print(test, [&, offered = offered](const DialogUser& dialog) {
            const DialogRecord& record = *DlgGetRecord(dialog.Window());
            EXPECT_EQ(record.Item(DlgFindItem(record, id::StartHint))->IsVisible(), offered) << file;
            dialog.Screenshot(offered ? "print-dialog-labels" : "print-dialog-envelope");
            dialog.Cancel();
        });
    }
}

// The print options that only some kinds of stock can take are offered to those alone: crop marks to a sheet of one
// block of square labels, the two sides to a stock of two, the stock's artwork to one that has artwork to print.
TEST(DesignPrinting, OffersEachKindOfStockItsOwnOptions) {
    StartDesignerForTests();
    const struct {
        const char* file;
        const char* kind;
        bool artwork, cropMarks, twoSides;
    } cases[] = {
        {kAddressTemplate, "labels", false, true, false},
        {kAddressTemplate, "labels with artwork", true, true, false},
        {kTwoBlockTemplate, "two blocks on two sides", false, false, true},
        {"PLUM201.LBT", "folded card", false, true, true},
        {"PLUM114.LBT", "round labels", false, false, false},
        {"PLUM202.LBT", "staggered round labels", false, false, false},
        {"PLUM203.LBT", "two blocks", false, false, false},
        {"PLUM204.LBT", "two parts", false, true, false},
        {"PLUM501.LBT", "envelope", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const bool shipped = std::string_view(c.file).starts_with("PLUM");
        // For a file that does not begin with PLUM the `||` stops before the copy is tried, so
        // only the other names need a file in the TEMPLATE folder.
        ASSERT_TRUE(!shipped ||
                    CopyFileA(("TEMPLATE\\" + std::string(c.file)).c_str(), TemplatePath(c.file).c_str(), FALSE));
        TestBoard test(c.file);
        // Sets or clears the flag on the open design, which is how one template serves both as
        // plain labels and as labels with artwork.
        test.Design().sheet.flags.Assign(SheetFlag::PrintableArtwork, c.artwork);
        DialogScript script;
        script.Then([&](const DialogUser& dialog) {
            EXPECT_EQ(dialog.IsEnabled(id::CropMarks), c.cropMarks);
            EXPECT_EQ(dialog.IsEnabled(id::Artwork), c.artwork);
            for (const int side : {id::Outside, id::Inside})
                EXPECT_EQ(dialog.IsEnabled(side), c.twoSides) << side;
            dialog.Cancel();
        });
        test.Command(cmd::Print);
    }
}

// A close that another program posts to the design, while the Print dialog is up or while the design prints, comes
// only once the print has ended: carried out by the print's own serving of the queue, it would take the design away
// from under the print.
TEST(DesignPrinting, ACloseGivenWhileItPrintsWaitsForTheEnd) {
    TestBoard test;
    DialogScript script;
    script.Then([&](const DialogUser& dialog) {
        dialog.Type(id::Quantity, "1");
        // The close is posted in two ways, to the design's window and as the frame's Close
        // command. Both wait in the queue when OK starts the print.
        PostMessageA(test.window, WM_CLOSE, 0, 0);
        PostMessageA(AppTopWindow(), WM_COMMAND, cmd::Close, 0);
        dialog.Ok();
    });
    // Sent, not given as a command, which would serve the queue once the print is over.
    test.Send(WM_COMMAND, cmd::Print);
    ASSERT_TRUE(IsWindow(test.window)) << "the design closed while it printed";
    MSG message;
    // Finding the message still queued shows that the print passed it over without losing it.
    // PM_REMOVE also takes it out, so that it cannot close a window later, when the queue is next
    // served.
    EXPECT_TRUE(PeekMessageA(&message, test.window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "the close was lost";
    EXPECT_TRUE(PeekMessageA(&message, AppTopWindow(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) << "the command was lost";
}
