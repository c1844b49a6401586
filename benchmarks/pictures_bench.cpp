/*
 * Times pictures from file to screen and printer: a photograph repeated on a sheet of labels, a
 * PNG and a JPEG of 144 million pixels, and small pictures drawn over and over. The printing tests
 * begin a job on the current printer, start a page, draw, then end page and job in that order.
 * Decoding and file queries are also timed by themselves, to show what share of the drawing they
 * could account for.
 */
#include <gtest/gtest.h>
#include <windows.h>

// It needs the header above.
#include <psapi.h>

#include <string>
#include <vector>

#include "figures.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "graphics/canvas.h"
#include "graphics/picture_files.h"
#include "graphics/pictures/jpeg/jpeg.h"
#include "graphics/pictures/picture.h"
#include "graphics/pictures/raster.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/print_job.h"
#include "platform/base/text.h"
#include "support/program_start.h"

namespace {

// The highest working set since the process started, which never falls. It is reported as it
// stands, so tests that ran earlier in the same process can have set it.
double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / 1e6;
}

}  // namespace

TEST(PictureSample, PhotographOnThirtyLabels) {
    StartProgramForTests();
    PictureRecord picture = {.path = "photograph.jpg", .flags = PictureFlag::FullColour};
    ASSERT_EQ(PicLoad(nullptr, picture), PictureStatus::Ok);
    const ScopedFile file(FileOpen(picture.path, FileMode::Read));
    // The decoded picture is a global memory block that the caller owns; it is freed at once,
    // within the time measured.
    ReportFigure("Decoding a photograph of 800 x 600", Milliseconds([&] { GlobalFree(JpgDecodeToDib(*file, 0)); }),
                 "ms");

    PrintJobSettings settings = {.pageWidth = 10200, .pageHeight = 13200};
    char printer[kPrinterTextSize];
    ASSERT_TRUE(PrnGetCurrent(printer));
    DrawContext* page = PrnBeginJob(printer, settings, [] { return true; });
    // The order of the test matters: without a job there is no context to start a page on.
    ASSERT_TRUE(page && PrnStartPage(*page));
    // Three columns and ten rows: label 29 is at 300 + 2 * 3300 = 6900 across and 600 + 9 * 1200 =
    // 11400 down, and ends at 12450, still on the page of 13200.
    const auto print = [&] {
        for (int label = 0; label < 30; ++label)
            EXPECT_TRUE(PicDraw(*page, picture, 300 + label % 3 * 3300, 600 + label / 3 * 1200, 1400, 1050));
    };
    ReportFigure("Printing it on 30 labels", Milliseconds(print), "ms");

    // What the printer's driver takes for the pixels alone, to set against the decoding that printing repeats.
    const ScopedGlobal decoded(JpgDecodeToDib(*file, 0));
    ASSERT_TRUE(decoded);
    // Uses the same places and sizes as the printing above, so that the two times differ by the
    // work on the picture and not by the output.
    const auto hand = [&] {
        for (int label = 0; label < 30; ++label)
            EXPECT_TRUE(ImgDrawFromMemory(*page, decoded.Get(), picture,
                                          RectAt(300 + label % 3 * 3300, 600 + label / 3 * 1200, 1400, 1050)));
    };
    ReportFigure("Handing the decoded picture to the printer 30 times", Milliseconds(hand), "ms");
    EXPECT_TRUE(PrnEndPage(*page) && PrnEndJob(page));
}

// A small file that holds a picture of very many pixels, on a label of 2 x 1.5 inches.
void ReportLargePicture(const char* path, const std::string& kind) {
    StartProgramForTests();
    PictureRecord picture = {.path = "", .flags = PictureFlag::FullColour};
    CopyText(picture.path, path);
    const auto report = [&](const std::string& what, double value, const char* unit) {
        ReportFigure((kind + " of 12000 x 12000 pixels: " + what).c_str(), value, unit);
    };
    // Runs first, since the record it fills is the one that all later steps draw from.
    report("reading what it is", Milliseconds([&] { EXPECT_EQ(PicLoad(nullptr, picture), PictureStatus::Ok); }), "ms");
    const Canvas canvas(800, 600);
    report("showing it at 400 x 300 pixels",
           Milliseconds([&] { EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, 400, 300)); }), "ms");
    // Draws from the same record at twice the width and height, so whatever the first drawing kept
    // has only a quarter of the pixels wanted here.
    report("showing it again, zoomed to 800 x 600",
           Milliseconds([&] { EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, 800, 600)); }), "ms");

    PrintJobSettings settings = {.pageWidth = 10200, .pageHeight = 13200};
    char printer[kPrinterTextSize];
    ASSERT_TRUE(PrnGetCurrent(printer));
    DrawContext* page = PrnBeginJob(printer, settings, [] { return true; });
    ASSERT_TRUE(page && PrnStartPage(*page));
    // At 1200 units to the inch, 2400 x 1800 is the label's 2 x 1.5 inches.
    report("printing it", Milliseconds([&] { EXPECT_TRUE(PicDraw(*page, picture, 600, 600, 2400, 1800)); }), "ms");
    EXPECT_TRUE(PrnEndPage(*page) && PrnEndJob(page));
    // Read last, so that it covers loading, both drawings and printing. For scale, 12000 x 12000
    // pixels at three bytes each come to 432 MB.
    report("memory at its peak", PeakMegabytes(), "MB");
}

TEST(PictureSample, HugePngOnALabel) {
    ReportLargePicture("huge.png", "PNG");
}

TEST(PictureSample, HugeJpegOnALabel) {
    ReportLargePicture("huge.jpg", "JPEG");
}

namespace {

// Scrolling a page of pictures draws each from its rendering again and again, and asks each time whether the picture's
// file has changed since.
TEST(PictureDrawing, FromItsRenderingAgain) {
    constexpr int kPictures = 40;
    constexpr int kPaints = 50;
    std::vector<PictureRecord> pictures;
    for (int number = 0; number < kPictures; ++number)
        pictures.push_back(PictureOf(QuadrantBmp(), 0));
    const Canvas canvas(40, 40);
    // Draws each picture once before the clock starts, so that the timed loop finds the renderings
    // already made.
    for (PictureRecord& picture : pictures)
        ASSERT_TRUE(PicDraw(*canvas, picture, 0, 0, 40, 40));
    const double total = Milliseconds([&] {
        for (int paint = 0; paint < kPaints; ++paint)
            for (PictureRecord& picture : pictures)
                PicDraw(*canvas, picture, 0, 0, 40, 40);
    });
    // 40 pictures painted 50 times are 2,000 drawings, so a total of 100 ms means 50 us for each.
    ReportFigure("Drawing a picture from its rendering", total * 1000 / (kPictures * kPaints), "us");
    // Repeats only the query for the file's time, as often as above, to set it against the whole
    // drawing.
    const double asked = Milliseconds([&] {
        for (int paint = 0; paint < kPaints; ++paint)
            for (const PictureRecord& picture : pictures)
                PathFileTime(picture.path);
    });
    ReportFigure("Asking for the time of its file", asked * 1000 / (kPictures * kPaints), "us");
}

}  // namespace
