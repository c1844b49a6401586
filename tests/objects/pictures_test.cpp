/*
 * Follows pictures from their files to the page: private copies of part of a file, the size a new
 * picture takes, merge pictures whose path comes from a list of fields, and pictures turned,
 * cropped or left without their file. The tests that paint create an object, link it to the first
 * page, act on it through the view as a mouse would, and paint. The colours near the corners then
 * tell which part of the picture is shown and which way it is turned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "document/upcalls.h"
#include "docwin/tools.h"
#include "graphics/memory_context.h"
#include "graphics/picture_files.h"
#include "graphics/printing/printer_names.h"
#include "objects/page_lists.h"
#include "objects/painting/object_painter.h"
#include "objects/pictures/merge_picture.h"
#include "objects/pictures/picture_object.h"
#include "objects/pictures/private_copy.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "support/dialog_script.h"
#include "support/test_canvas.h"

namespace {

// Reads in binary, so line ends stay as they are. A file that cannot be opened gives an empty
// string.
std::string Contents(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator(file), {}};
}

// The colours painted just inside the four corners of a rectangle of the page.
Quadrants ShownNear(TestCanvas& canvas, const RECT& rect) {
    canvas.Paint();
    const RECT r = Inflated(rect, -100, -100);
    // The order is top left, top right, bottom left, bottom right, the same as in the expected
    // Quadrants.
    return {canvas.ColourAt({r.left, r.top}), canvas.ColourAt({r.right, r.top}), canvas.ColourAt({r.left, r.bottom}),
            canvas.ColourAt({r.right, r.bottom})};
}

TEST(PrivateCopies, HoldARangeOfAFile) {
    StartDocumentsForTests();
    std::ofstream("source.bin") << "0123456789";
    // PctCopyToTemp writes the copy's name over the source's in path, so the lambda works on a
    // buffer of its own and returns what it holds afterwards.
    const auto copy = [](const char* source, int offset, int length, int error = 0) {
        char path[kPathSize];
        CopyText(path, source);
        EXPECT_EQ(PctCopyToTemp(path, offset, length), error);
        return std::string(path);
    };
    EXPECT_EQ(copy("source.bin", 2, 3), AppProgramFolder + std::string("QVPIC1.TMP"));
    EXPECT_EQ(Contents("QVPIC1.TMP"), "234");
    // Bytes 8 to 10 are asked for, but the file ends with byte 9. The short copy counts as an
    // error, the path still names the source, and no second temporary file is left.
    EXPECT_EQ(copy("source.bin", 8, 3, str::TempFileWriteError), "source.bin");
    EXPECT_FALSE(std::filesystem::exists("QVPIC2.TMP"));
    copy("missing.bin", 0, 0, str::FileNotFound);

    // With the program's folder out of reach the copy has to go somewhere else. A length of 0
    // means up to the end, so offset 7 gives 789.
    CopyText(AppProgramFolder, "C:\\a folder that cannot be written\\");
    const std::string elsewhere = copy("source.bin", 7, 0);
    EXPECT_EQ(Contents(elsewhere.c_str()), "789");
    std::filesystem::remove(elsewhere);
}

TEST(PictureObjects, TakeTheirOwnSizeAsFarAsItFits) {
    const struct {
        // A pixel takes 12.5 units, so 96 by 48 becomes 1200 by 600. 960 by 480 would be 12000
        // wide and is cut to the box's 3000, keeping its proportions, though its height of 1500
        // passes the box. The tall one stops at 32647 on the page: 30647 high, so 306 wide. A
        // picture without a size gets one pixel, rounded to 13.
        SIZE pixels;
        RECT box;
    } cases[] = {
        {{96, 48}, {1000, 2000, 2200, 2600}},
        {{960, 480}, {1000, 2000, 4000, 3500}},
        {{100, 10000}, {1000, 2000, 1306, 32647}},
        {{0, 0}, {1000, 2000, 1013, 2013}},
    };
    TestDocument test;
    for (const auto& c : cases) {
        RECT box = {1000, 2000, 4000, 3000};
        const PictureRecord record = {.naturalWidth = c.pixels.cx, .naturalHeight = c.pixels.cy};
        PictureObject* picture = PctCreateObject(test.doc, test.view, record, box, 0, 120, PictureFit::Natural);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Box(), c.box);
        // The new picture is at the head of the document's list, and destroying it must unlink it:
        // the list is empty again for the next case.
        EXPECT_EQ(test.doc.pictures, picture);
        ObjDestroy(test.doc, *picture);
        EXPECT_EQ(test.doc.pictures, nullptr);
    }
}

TEST(MergePictures, TakeTheirPathFromTheShownRecord) {
    TestDocument test;
    const std::string tooLong(258, 'x');
    // With values present, the list holds the values first and then the names in the same order,
    // so with a count of 3 the name at index 3 belongs to the value at index 0.
    const char* list[] = {"plum.bmp", "D:\\art\\pear.bmp", tooLong.c_str(), "Fruit", "Other", "Long"};
    const ScopedValue fields(test.doc.mergeFields, list);
    test.doc.mergeFieldCount = 3;
    test.doc.mergeListHasValues = true;
    test.doc.flags.Set(DocFlag::ShowMergeData);
    const auto pathOf = [&](const char* name) {
        // Filled beforehand, so that the empty result for a path that is too long has to be
        // written and cannot come from a buffer left alone.
        char path[kPicturePathSize] = "stale";
        PctMergePicturePath(test.doc, path, name);
        return std::string(path);
    };
    // Names match whatever their case. A value with a folder of its own replaces the whole path,
    // as for Other below, and a name that is not in the list falls back to the first field.
    EXPECT_EQ(pathOf("C:\\photos\\{FRUIT}"), "C:\\photos\\plum.bmp");
    EXPECT_EQ(pathOf("C:\\photos\\{Other}"), "D:\\art\\pear.bmp");
    EXPECT_EQ(pathOf("C:\\photos\\{Unknown}"), "C:\\photos\\plum.bmp");
    EXPECT_EQ(pathOf("C:\\photos\\{Long}"), "");

    // The list now starts at the names and has no values, so the field's own name stands in the
    // path.
    test.doc.mergeFields = list + 3;
    test.doc.mergeListHasValues = false;
    EXPECT_EQ(pathOf("C:\\photos\\{Other}"), "C:\\photos\\Other") << "a list of names only";
}

TEST(MergePictures, KeepTheirProportionsAndFallBackToThePlaceholder) {
    TestCanvas canvas;
    WriteWholeFile("wide.bmp", QuadrantBmp());
    const char* list[] = {"wide.bmp", "Photo"};
    const ScopedValue fields(canvas.doc.mergeFields, list);
    canvas.doc.mergeFieldCount = 1;
    canvas.doc.mergeListHasValues = true;
    canvas.doc.flags.Set(DocFlag::ShowMergeData);
    RECT box = RectAt(1000, 1000, 1200, 1200);
    PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, {}, box, 0, 120, PictureFit::Stretch);
    ASSERT_TRUE(ObjLinkToPage(canvas.doc, picture, nullptr, 0));
    // The record points into this local array. The scoped value is declared after the canvas and
    // so ends before it, which keeps the document from being torn down with a pointer to a dead
    // array.
    char name[] = "{Photo}";
    const ScopedValue field(picture.mergeField, name);
    picture.flags.Set(ObjectFlag::KeepProportions);

    ASSERT_TRUE(PctUpdateMergePicture(canvas.doc, picture));
    canvas.Paint();
    // The picture is twice as wide as high, so in a square box of 1200 it fills the width and only
    // 600 of the height, ending at 1600. The last two points lie 25 above and 25 below that edge.
    EXPECT_EQ(canvas.ColourAt({1025, 1025}), kRed);
    EXPECT_EQ(canvas.ColourAt({2175, 1575}), kYellow);
    EXPECT_EQ(canvas.ColourAt({2175, 1625}), kWhite);

    list[0] = "missing.bmp";
    // A missing file is no failure of the update: it succeeds and puts the placeholder's path in
    // the record.
    ASSERT_TRUE(PctUpdateMergePicture(canvas.doc, picture));
    EXPECT_EQ(picture.picture.path, AppProgramFolder + std::string("LBAPP.MRG"));
}

TEST(PictureObjects, ShowWhatTheMouseMadeOfThem) {
    TestCanvas canvas;
    RECT box = {1000, 1000, 3000, 2000};
    PictureObject& picture =
        *PctCreateObject(canvas.doc, canvas.view, PictureOf(QuadrantBmp()), box, 0, 120, PictureFit::Stretch);
    ASSERT_TRUE(ObjLinkToPage(canvas.doc, picture, nullptr, 0));
    const auto shown = [&] { return ShownNear(canvas, picture.Box()); };
    EXPECT_EQ(shown(), kQuadrants);

    canvas.Click({2000, 1500});
    WpvSetTool(canvas.view, Tool::Rotate);
    // Seen from the centre at 2000, 1500 the corner goes from 1000 right and 500 down to 500 left
    // and 1000 down, a quarter turn clockwise. The box of 2000 by 1000 becomes 1000 by 2000 about
    // the same centre.
    canvas.Drag({3000, 2000}, {1500, 2500});
    ASSERT_EQ(picture.Box(), (RECT{1500, 500, 2500, 2500}));
    EXPECT_EQ(shown(), (Quadrants{kBlue, kRed, kYellow, kGreen})) << "a quarter turn";

    WpvSetTool(canvas.view, Tool::Select);
    // With Control held, dragging an edge crops instead of sizing. The top half of the turned box
    // holds the picture's left half, so only green and yellow remain.
    canvas.Drag({2000, 500}, {2000, 1500}, MK_CONTROL);
    ASSERT_EQ(picture.Box(), (RECT{1500, 1500, 2500, 2500}));
    EXPECT_EQ(shown(), (Quadrants{kYellow, kGreen, kYellow, kGreen})) << "its left half is cropped away";
}

// However far a crop went, dragging its edge back out beyond where the picture began brings the whole picture back at
// its own size, never squeezed: as far as the picture goes, and no farther.
TEST(PictureObjects, ComeBackWholeFromACropToTheOtherEdge) {
    // Large enough that the one part in a hundred that a crop leaves still has a handle at each edge.
    constexpr RECT kWhole = {1000, 1000, 9000, 8000};
    constexpr SIZE kWindow = {900, 800};
    enum class Edge { Left, Right, Top, Bottom };
    const auto handleOf = [](const RECT& box, Edge edge) {
        const POINT middle = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        switch (edge) {
        case Edge::Left: return POINT{box.left, middle.y};
        case Edge::Right: return POINT{box.right, middle.y};
        case Edge::Top: return POINT{middle.x, box.top};
        default: return POINT{middle.x, box.bottom};
        }
    };
    const struct {
        const char* what;
        Edge edge;
        // Positions on the page: cropTo lies near or beyond the opposite edge, and backTo lies
        // beyond the edge where the picture began, such as 100 for a left edge at 1000.
        POINT cropTo, backTo;
    } cases[] = {
        {"left past the right edge", Edge::Left, {9900, 4500}, {100, 4500}},
        {"left nearly to the right edge", Edge::Left, {8950, 4500}, {100, 4500}},
        {"right nearly to the left edge", Edge::Right, {1025, 4500}, {9900, 4500}},
        {"bottom past the top edge", Edge::Bottom, {5000, 100}, {5000, 9500}},
        {"top nearly to the bottom edge", Edge::Top, {5000, 7950}, {5000, 100}},
    };
    for (const auto& c : cases) {
        TestCanvas canvas(Tool::Select, kWindow);
        RECT box = kWhole;
        PictureObject& picture =
            *PctCreateObject(canvas.doc, canvas.view, PictureOf(QuadrantBmp()), box, 0, 120, PictureFit::Stretch);
        ASSERT_TRUE(ObjLinkToPage(canvas.doc, picture, nullptr, 0));
        canvas.Click({5000, 4500});
        canvas.Drag(handleOf(kWhole, c.edge), c.cropTo, MK_CONTROL);
        // The crop must have taken effect, or coming back whole would prove nothing.
        ASSERT_NE(picture.Box(), kWhole) << c.what;

        // The edge has moved, so its handle is worked out again from the present box.
        canvas.Drag(handleOf(picture.Box(), c.edge), c.backTo, MK_CONTROL);
        EXPECT_EQ(picture.Box(), kWhole) << c.what;
        EXPECT_EQ(picture.picture.crop, (RECT{})) << c.what;
        EXPECT_EQ(ShownNear(canvas, kWhole), kQuadrants) << c.what;
    }
}

// A linked file may be deleted, or its drive go away, or another program replace it, while its design is open. It then
// shows and prints as the file now is: one of another kind through its own reader, one that is gone or holds no picture
// as a grey box, without a word, since that is no want of memory.
TEST(PictureObjects, WhoseFileIsGoneOrReplacedShowWhatItNowHolds) {
    const struct {
        const char* what;
        std::optional<std::string> bytes;
        COLORREF shown;
    } cases[] = {
        {"deleted", std::nullopt, kLightGrey},
        {"a metafile", QuadrantMetafile(), kRed},
        {"no picture", std::string(200, 'x'), kLightGrey},
    };
    constexpr POINT kTopLeftQuarter = {1500, 1250};
    for (const auto& c : cases) {
        TestCanvas canvas;
        RECT box = {1000, 1000, 3000, 2000};
        PictureObject& picture =
            *PctCreateObject(canvas.doc, canvas.view, PictureOf(QuadrantBmp({kBlue, kBlue, kBlue, kBlue})), box, 0, 120,
                             PictureFit::Stretch);
        ASSERT_TRUE(ObjLinkToPage(canvas.doc, picture, nullptr, 0));
        // Painted once while the file is intact, so that whatever is kept from reading it is in
        // place when the file changes.
        canvas.Paint();
        ASSERT_EQ(canvas.ColourAt(kTopLeftQuarter), kBlue);

        if (c.bytes) {
            // The old time is read before the file is overwritten and then moved on by a minute,
            // so the new file has a different time even when both were written within one tick of
            // the clock.
            const auto written = std::filesystem::last_write_time(picture.picture.path);
            WriteWholeFile(picture.picture.path, *c.bytes);
            std::filesystem::last_write_time(picture.picture.path, written + std::chrono::minutes(1));
        } else {
            ASSERT_TRUE(DeleteFileA(picture.picture.path));
        }
        std::vector<std::string> told;
        DialogScript script;
        // Answers any message box so that none can hold up the test, and notes its text for the
        // check at the end.
        script.ThenEvery([&](const DialogUser& message) {
            told.push_back(message.Message());
            message.Answer(told.back().find("continue") != std::string::npos ? IDNO : IDOK);
        });
        canvas.Paint();
        // An error may be kept back while painting and shown later, so it is called for here,
        // while the script still listens.
        FramePendingError(0);
        EXPECT_EQ(canvas.ColourAt(kTopLeftQuarter), c.shown) << c.what;
        EXPECT_FALSE(canvas.doc.flags.Has(DocFlag::PicturePlaceholders)) << c.what;
        EXPECT_FALSE(canvas.doc.modified) << c.what;

        char printer[kPrinterTextSize];
        ASSERT_TRUE(PrnGetCurrent(printer));
        // An information context stands for the printer without starting a job, so no paper is
        // used.
        const ScopedMemContext paper(GfxCreateInfoContext(printer));
        ASSERT_TRUE(paper);
        EXPECT_EQ(RndDrawPicture(picture, &canvas.view, *paper, Medium::Printer), PaintResult::Done) << c.what;
        // The text after the check is put together only when it fails, and then told holds at
        // least one message, so front has something to return.
        EXPECT_TRUE(told.empty()) << c.what << ": " << told.front();
    }
}

}  // namespace
