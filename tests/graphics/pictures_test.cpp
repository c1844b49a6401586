/*
 * Tests loading, drawing, caching and printing of pictures. Most tests write a small picture of
 * four coloured quadrants, load it with PictureOf or PictureIn, draw it on a canvas in memory and
 * compare the middle of each quadrant. The render cache is shared by the pictures, so some tests
 * flush it or depend on the order of lookups. The PictureSample tests print to the current printer
 * or leave files and lines of output to be looked at.
 */
#include <windows.h>

// It needs the header above.
#include <psapi.h>

#include <filesystem>
#include <functional>

#include "foundation/file_system.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/palette.h"
#include "graphics/picture_files.h"
#include "graphics/pictures/eps.h"
#include "graphics/pictures/jpeg/jpeg.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/print_job.h"
#include "platform/imaging/image.h"

namespace {

constexpr RECT kArea = {0, 0, 80, 80};

Quadrants Shown(PictureRecord& picture) {
    // A new canvas for each call, so nothing drawn earlier can pass for the picture.
    const Canvas canvas(200, 200);
    EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, 80, 80));
    return QuadrantsOf(canvas, kArea);
}

void SaveCanvas(Canvas& canvas, SIZE size, const std::string& path) {
    const ScopedImage image = ImageCreate(size.cx, size.cy, kTrueColourDepth);
    GetDIBits(canvas->dc, static_cast<HBITMAP>(GetCurrentObject(canvas->dc, OBJ_BITMAP)), 0, size.cy, image->Pixels(),
              reinterpret_cast<BITMAPINFO*>(image.Get()), DIB_RGB_COLORS);
    // The block goes out as it lies in memory, header and then pixels, without the header of a BMP
    // file.
    WriteWholeFile(path.c_str(), {reinterpret_cast<char*>(image.Get()), sizeof(Image) + image->header.biSizeImage});
}

/// Two rows of a metafile, a bitmap and an EPS at each angle, the second row with its left half and a tenth cropped.
void DrawTurnedAndCropped(DrawContext& context) {
    // From here on positions are in 1200ths of an inch on screen and paper alike, so one set of
    // numbers serves both.
    GfxSetLogicalResolution(context, kUnitsPerInch, kUnitsPerInch);
    int y = 1200;
    for (const std::string& file : {QuadrantMetafile(), QuadrantBmp(), EpsWithPreview(QuadrantBmp())}) {
        // Crops are in hundredths of a percent of each side, so 5000 is half and 1000 a tenth.
        for (const RECT crop : {RECT{}, RECT{5000, 1000, 1000, 1000}}) {
            PictureRecord picture = PictureOf(file);
            picture.crop = crop;
            int x = 1200;
            for (const int angle : {0, 9000, 18000, 27000, 3000}) {
                // Only the metafile is drawn at 30 degrees; the row of the other kinds ends after
                // the quarter turns.
                if (angle == 3000 && picture.kind != PictureKind::Metafile)
                    continue;
                GfxSetRotation(context, 0);
                // The place on the page is found without rotation and then expressed in the turned
                // coordinates. With x and y used directly, each angle would move the picture
                // elsewhere on the page.
                const POINT device = GfxLogToDevPoint(context, {x, y});
                GfxSetRotation(context, angle);
                const POINT corner = GfxDevToLogPoint(context, device);
                EXPECT_TRUE(PicDraw(context, picture, corner.x, corner.y, 800, 600));
                x += 1800;
            }
            y += 1800;
        }
    }
    // The caller's context must not stay turned at the last angle.
    GfxSetRotation(context, 0);
}

}  // namespace

TEST(Pictures, EveryKindIsFoundAndShownWhereverItsDataLies) {
    const struct {
        std::string file;
        PictureKind kind;
        SIZE natural;
        // Two inches by one give 192 x 96 at 96 pixels to the inch, from 2000 units at 1000 to the
        // inch as from 144 points at 72. The raster picture keeps its own 40 x 20 pixels.
        int depth;
    } cases[] = {{QuadrantMetafile(), PictureKind::Metafile, {192, 96}, 1},
                 {EpsWithPreview(QuadrantBmp()), PictureKind::Eps, {192, 96}, 1},
                 {QuadrantBmp(), PictureKind::Raster, {40, 20}, 24}};
    for (const auto& c : cases) {
        // The data lies alone, between other bytes, packed between other bytes, and plain though
        // flagged as compressed. The last must still load.
        for (PictureRecord picture : {PictureOf(c.file), PictureOf("head" + c.file + "tail", 4),
                                      PictureOf("head" + Packed(c.file) + "tail", 4, PictureFlag::Compressed),
                                      PictureOf(c.file, 0, PictureFlag::Compressed)}) {
            SCOPED_TRACE(picture.path);
            EXPECT_EQ(picture.kind, c.kind);
            EXPECT_TRUE((SIZE{picture.naturalWidth, picture.naturalHeight}) == c.natural);
            EXPECT_EQ(picture.depth, c.depth);
            EXPECT_EQ(Shown(picture), kQuadrants);
        }
    }
    PctDeleteTempFile();
}

// Compressed data is unpacked in memory, so a disk that takes nothing, such as a full one, still shows the pictures
// inside a design and the splash window's logo.
TEST(Pictures, CompressedPicturesShowWhileTheDiskTakesNothing) {
    constexpr int kEveryChange = 1000;
    const struct {
        std::string file;
        SIZE natural;
    } cases[] = {{QuadrantBmp(), {40, 20}}, {EpsWithPreview(QuadrantBmp()), {192, 96}}};
    int written = 0;
    for (const auto& c : cases) {
        const std::string path = "packed-picture" + std::to_string(++written);
        // The file is written before the failures begin, because Packed and WriteWholeFile need
        // the disk themselves. For the same reason PictureOf cannot be used here.
        WriteWholeFile(path.c_str(), "head" + Packed(c.file));
        FileSimulateFailures(kEveryChange);
        PictureRecord picture = PictureIn(path.c_str(), 4, PictureFlag::Compressed);
        EXPECT_FALSE(picture.flags.Has(PictureFlag::LoadFailed)) << path;
        EXPECT_TRUE((SIZE{picture.naturalWidth, picture.naturalHeight}) == c.natural) << path;
        EXPECT_EQ(Shown(picture), kQuadrants) << path;
        // Ends the failures, so that the next case can write its file.
        FileSimulateFailures(0);
    }
}

TEST(Pictures, TwoPackedPreviewsOfOneFileAreKeptApart) {
    constexpr Quadrants kOther = {kBlue, kBlue, kRed, kRed};
    const std::string first = Packed(EpsWithPreview(QuadrantBmp()));
    // Both pictures share one path and differ only in their offset. A preview remembered by path
    // alone would show the first one's colours for the second.
    PictureRecord one = PictureOf(first + Packed(EpsWithPreview(QuadrantBmp(kOther))), 0, PictureFlag::Compressed);
    PictureRecord two = PictureIn(one.path, first.size(), PictureFlag::Compressed);
    EXPECT_EQ(Shown(one), kQuadrants);
    EXPECT_EQ(Shown(two), kOther);
    PctDeleteTempFile();
}

TEST(Pictures, TurnsAndCropsAgreeBetweenKindsOnBothKindsOfScreen) {
    const struct {
        int angle;
        RECT crop;
        Quadrants expected;
    } cases[] = {
        {9000, {}, {kBlue, kRed, kYellow, kGreen}},
        {18000, {}, {kYellow, kBlue, kGreen, kRed}},
        {27000, {}, {kGreen, kYellow, kRed, kBlue}},
        {0, {5000, 0, 0, 0}, {kGreen, kGreen, kYellow, kYellow}},
        {9000, {0, 0, 0, 5000}, {kRed, kRed, kGreen, kGreen}},
        {0, {5000, 0, 5000, 0}, kQuadrants},
    };
    // The picture turns about the point it is drawn at. At 90 degrees its width runs down and its
    // height to the left, so it must start at (80, 0) to cover the same square.
    const POINT corners[] = {{0, 0}, {80, 0}, {80, 80}, {0, 80}};
    for (const bool palette : {false, true}) {
        for (PictureRecord picture : {PictureOf(QuadrantMetafile()), PictureOf(QuadrantBmp())}) {
            const Canvas canvas(80, 80);
            // Renderings made for the other kind of screen must not be used again.
            PicCacheFlush();
            // The first picture of the second round installs the palette, and the next one finds
            // it in use.
            ASSERT_TRUE(!palette || PalInUse() || PalInstall());
            for (const auto& c : cases) {
                picture.angle = c.angle;
                picture.crop = c.crop;
                const POINT corner = corners[c.angle / kQuarterTurn];
                EXPECT_TRUE(PicDraw(*canvas, picture, corner.x, corner.y, 80, 80));
                EXPECT_EQ(QuadrantsOf(canvas, kArea), c.expected) << picture.path << " at " << c.angle;
            }
        }
    }
}

TEST(Pictures, TwoColourDrawingUsesInkAndPaper) {
    PictureRecord picture = PictureOf(QuadrantBmp({kBlack, kWhite, kWhite, kBlack}));
    // Without this flag black becomes the ink and white the paper.
    picture.flags.Clear(PictureFlag::FullColour);
    picture.inkColour = kYellow;
    picture.paperColour = kBlue;
    const Quadrants expected = {kYellow, kBlue, kBlue, kYellow};
    EXPECT_EQ(Shown(picture), expected);

    const Canvas printer(80, 80);
    // The canvas passes for a printer within this scope, so the printer's way of drawing can be
    // checked pixel by pixel.
    const ScopedValue asPrinter(printer->kind, ContextKind::Printer);
    EXPECT_TRUE(PicDraw(*printer, picture, 0, 0, 80, 80));
    EXPECT_EQ(QuadrantsOf(printer, kArea), expected);
}

TEST(Pictures, WhatCannotBeLoadedIsAGreyBox) {
    PictureRecord missing = PictureIn("missing.bmp");
    // PictureIn drops the status, so the load is tried again to see it.
    EXPECT_EQ(PicLoad(nullptr, missing), PictureStatus::CannotOpen);
    EXPECT_EQ(Shown(missing)[0], kLightGrey);
    PictureRecord noDib = {.kind = PictureKind::MemoryDib};
    EXPECT_EQ(PicLoad(nullptr, noDib), PictureStatus::UnknownFormat);

    // An empty file, a metafile with zero units to the inch, and bounding boxes that are zero
    // wide, too large for a number, or put off to the end. The last two have a good box, but one
    // begins with a long line without the PostScript mark and the other has code before the box.
    for (const std::string& file :
         {std::string(), Metafile({{META_MOVETO, 0, 0}}, 0), std::string("%!\n%%BoundingBox: 5 5 5 90\n"),
          std::string("%!\n%%BoundingBox: 0 0 1e999 9\n"), std::string("%!\n%%BoundingBox: (atend)\n"),
          "%" + std::string(600, 'x') + "\n%%BoundingBox: 0 0 9 9\n",
          std::string("%!\ncode\n%%BoundingBox: 0 0 9 9\n")}) {
        PictureRecord picture = PictureOf(file);
        EXPECT_EQ(PicLoad(nullptr, picture), PictureStatus::UnknownFormat) << file;
    }

    PictureRecord readOnly = PictureOf(QuadrantBmp());
    // A read-only file must still be readable, so nothing may ask for write access to it.
    SetFileAttributesA(readOnly.path, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(PicGetInfo(nullptr, readOnly), PictureStatus::Ok);
}

TEST(Pictures, RasterRenderingsAreLimited) {
    // A large picture is rendered at most 1000 wide here, and a small one no larger than it is by
    // nature unless the flag allows it.
    const struct {
        SIZE natural, target;
        bool beyondNatural;
        SIZE rendered;
    } cases[] = {{{3000, 3000}, {2000, 400}, false, {1000, 400}},
                 {{50, 80}, {100, 100}, false, {50, 80}},
                 {{50, 80}, {100, 100}, true, {100, 100}}};
    PictureRecord picture = PictureOf(QuadrantBmp());
    const Canvas canvas(10, 10);
    for (const auto& c : cases) {
        // The sizes are set by hand, which spares the test a file of 3000 x 3000 pixels.
        picture.naturalWidth = c.natural.cx;
        picture.naturalHeight = c.natural.cy;
        picture.flags.Assign(PictureFlag::BeyondNaturalSize, c.beyondNatural);
        EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, c.target.cx, c.target.cy));
        EXPECT_TRUE((SIZE{picture.renderWidth, picture.renderHeight}) == c.rendered);
        // One shorter side is enough to set the flag.
        EXPECT_EQ(picture.flags.Has(PictureFlag::RenderedSmaller), c.rendered != c.target);
    }
}

TEST(Pictures, APrivateFileGoesWithItsLastRecord) {
    WriteWholeFile("private.bmp", QuadrantBmp());
    PictureRecord first, second;
    PicSetFile(first, "private.bmp", 0, true);
    // The record is given its own path again. Releasing the old file before taking the new one
    // would delete the very file that is wanted.
    PicSetFile(first, first.path, 0, true);
    PicCopyRecord(first, second);
    // The copy still refers to the file, so it has to stay.
    PicRelease(first);
    EXPECT_TRUE(PathExists("private.bmp"));
    // Moving the last record to another file gives up the private one, which is then deleted.
    PicSetFile(second, "saved.lbl", 100, false);
    EXPECT_FALSE(PathExists("private.bmp"));
    EXPECT_EQ(PicLinkFind("PRIVATE.BMP"), 0);
}

TEST(RenderCache, ARenderingLastsUntilItsFileChanges) {
    PictureRecord picture = PictureOf(QuadrantBmp());
    // This puts the rendering into the cache.
    Shown(picture);
    const auto written = std::filesystem::last_write_time(picture.path);
    WriteWholeFile(picture.path, QuadrantBmp({kBlue, kBlue, kBlue, kBlue}));
    // With the old time put back, the change cannot be noticed, so the four colours that come next
    // prove that the rendering was taken from the cache.
    std::filesystem::last_write_time(picture.path, written);
    EXPECT_EQ(Shown(picture), kQuadrants);
    std::filesystem::last_write_time(picture.path, written + std::chrono::minutes(1));
    EXPECT_EQ(Shown(picture)[0], kBlue);
}

// A larger picture put in place of a linked one while its design is open would be shown at the old one's size.
TEST(RenderCache, AFileReplacedByAnotherIsMeasuredAgain) {
    PictureRecord picture = PictureOf(PixelBmp(2, 2, [](int, int) { return kRed; }));
    const Canvas canvas(40, 40);
    EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, 40, 40));
    const auto written = std::filesystem::last_write_time(picture.path);
    WriteWholeFile(picture.path, PixelBmp(40, 40, [](int x, int) { return x / 4 % 2 ? kBlue : kRed; }));
    // The time is moved on by a minute, since two writes close together might carry the same one.
    std::filesystem::last_write_time(picture.path, written + std::chrono::minutes(1));

    EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, 40, 40));
    EXPECT_EQ(SIZE(picture.naturalWidth, picture.naturalHeight), SIZE(40, 40));
    std::string stripes;
    // Samples the middle of each stripe four pixels wide, at 2, 6 and so on up to 38. Rendered at
    // the old 2 x 2 pixels, the stripes would be lost.
    for (int x = 2; x < 40; x += 4)
        stripes += canvas.At(x, 20) == kRed ? 'R' : canvas.At(x, 20) == kBlue ? 'B' : '?';
    EXPECT_EQ(stripes, "RBRBRBRBRB");
}

TEST(RenderCache, EvictsTheLeastRecentlyUsedButKeepsTen) {
    const PictureRecord picture;
    // The angle serves as the number of the entry. A lookup creates what it does not find and
    // makes the entry the most recently used.
    const auto lookUp = [&](int number) {
        const PictureRenderKey key = {.picture = &picture, .angle = number};
        int hint = 70;
        return static_cast<RenderedPicture*>(PicCacheLookup(RenderKind::Picture, &key, hint));
    };
    const auto add = [&](int number, uint32_t bytes) {
        lookUp(number)->deviceWidth = 1;
        PicCacheAccount(lookUp(number), bytes);
    };
    // An entry just created lacks the width of 1 that add leaves as its mark. Asking therefore
    // changes the cache: a missing entry is put back, without the mark.
    const auto isKept = [&](int number) { return lookUp(number)->deviceWidth == 1; };

    PicCacheSetBudget(524'288);
    // Ten entries of 100,000 bytes are well over the budget, yet all ten must stay.
    for (int number = 0; number < 10; ++number)
        add(number, 100'000);
    // This also makes entry 0 the most recently used, so entry 1 is the next to go.
    EXPECT_TRUE(isKept(0));
    add(10, 100'000);
    EXPECT_TRUE(isKept(0) && isKept(2));
    // Asked last, because the question itself adds entry 1 again and might push out another.
    EXPECT_FALSE(isKept(1));

    PicCacheFlush();
    EXPECT_FALSE(isKept(0));
    // The cache holds 64 entries even when the last one is far larger than the budget. One more
    // then costs only the least recently used, again entry 1, since 0 has just been looked up.
    for (int number = 0; number < 64; ++number)
        add(number, number == 63 ? 4'000'000 : 100);
    EXPECT_TRUE(isKept(0));
    add(64, 100);
    EXPECT_TRUE(isKept(0) && isKept(2));
    EXPECT_FALSE(isKept(1));
}

TEST(Eps, APlainFileShowsThePlaceholderAndIsCopiedWithAHeader) {
    PictureRecord picture = PictureOf(kQuadrantEps);
    EXPECT_EQ(picture.kind, PictureKind::Eps);
    EXPECT_TRUE((SIZE{picture.naturalWidth, picture.naturalHeight}) == (SIZE{192, 96}));
    picture.length = kQuadrantEps.size();
    for (const ContextKind kind : {ContextKind::Memory, ContextKind::Printer}) {
        const Canvas canvas(160, 120);
        const ScopedValue drawnAs(canvas->kind, kind);
        EXPECT_TRUE(PicDraw(*canvas, picture, 4, 4, 144, 108));
        // The placeholder has to reach all four edges of the box and not go beyond them.
        EXPECT_EQ(canvas.Inked(), RectAt(4, 4, 144, 108));
    }

    // Both files are temporaries and closed at the end of this statement, so the copy is complete
    // when it is read back.
    EXPECT_TRUE(
        EpsCopy(*ScopedFile(FileOpen(picture.path, FileMode::Read)), *ScopedFile(FileOpen("copy", FileMode::Write))));
    // The header has 32 bytes: four for the mark, eight for the place and length of the
    // PostScript, and twenty zero bytes because there is no preview.
    EXPECT_EQ(ReadWholeFile("copy"), "\xC5\xD0\xD3\xC6" + LittleEndian(32) + LittleEndian(kQuadrantEps.size()) +
                                         std::string(20, '\0') + kQuadrantEps);
}

namespace {

/// A job of one Letter page on the current printer.
void PrintOnePage(const std::function<void(DrawContext&)>& draw) {
    // 10200 by 13200 are 8.5 by 11 inches at 1200 to the inch.
    PrintJobSettings settings = {.pageWidth = 10200, .pageHeight = 13200};
    char printer[kPrinterTextSize];
    ASSERT_TRUE(PrnGetCurrent(printer));
    DrawContext* page = PrnBeginJob(printer, settings, [] { return true; });
    ASSERT_TRUE(page && PrnStartPage(*page));
    draw(*page);
    EXPECT_TRUE(PrnEndPage(*page) && PrnEndJob(page));
}

}  // namespace

/// Reports on each file of the folder "in", and leaves what the screen shows of it, and what the JPEG decoder makes of
/// it.
TEST(PictureSample, EveryFile) {
    // The folder has to exist in the current directory, or the iterator throws.
    for (const auto& entry : std::filesystem::directory_iterator("in")) {
        const std::string name = entry.path().filename().string();
        // Packed, and among other data, as a design keeps it.
        PictureRecord picture =
            name.starts_with("stored")
                ? PictureOf("head" + Packed(ReadWholeFile(("in/" + name).c_str())), 4, PictureFlag::Compressed)
                : PictureIn(("in/" + name).c_str());
        const bool loaded = !picture.flags.Has(PictureFlag::LoadFailed);
        std::printf("FILE %s %d %d\n", name.c_str(), loaded ? static_cast<int>(picture.kind) : -1, picture.depth);
        // Flushed at once, so that the line is not lost if drawing this file ends the program.
        std::fflush(stdout);
        // The upper limit keeps the canvas small, and the lower one gives it a size even when
        // nothing was loaded.
        const SIZE size = {std::clamp(picture.naturalWidth, 1, 500), std::clamp(picture.naturalHeight, 1, 500)};
        Canvas canvas(size.cx, size.cy);
        if (PicDraw(*canvas, picture, 0, 0, size.cx, size.cy))
            SaveCanvas(canvas, size, name + ".shown.dib");
        if (picture.kind == PictureKind::Jpeg) {
            // Decodes the file from the folder and not picture.path, which for a stored picture
            // names the packed copy.
            const ScopedGlobal dib(JpgDecodeToDib(*ScopedFile(FileOpen(("in/" + name).c_str(), FileMode::Read)), 0));
            const LockedGlobal<char> bytes(dib.Get());
            WriteWholeFile((name + ".decoded.dib").c_str(), {bytes.Get(), bytes.ByteSize()});
        }
    }
    PctDeleteTempFile();
}

// Reports how much memory a large picture took at most, after it was read, shown and printed.
TEST(PictureSample, LargePictureShownAndPrinted) {
    PictureRecord picture = PictureIn("large");
    std::printf("NATURAL %d %d\n", picture.naturalWidth, picture.naturalHeight);
    constexpr SIZE kShown = {400, 300};
    Canvas canvas(kShown.cx, kShown.cy);
    EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, kShown.cx, kShown.cy));
    SaveCanvas(canvas, kShown, "large.shown.dib");
    std::printf("KIND %d\n", static_cast<int>(picture.kind));

    PrintOnePage([&](DrawContext& page) { EXPECT_TRUE(PicDraw(page, picture, 1200, 1200, 2400, 1800)); });

    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // This is the peak of the whole process, so the figure stands for this picture only when the
    // test is run alone.
    std::printf("PEAK %zu\n", static_cast<size_t>(counters.PeakWorkingSetSize));
}

TEST(PictureSample, OnScreenAndPaper) {
    constexpr SIZE kPage = {850, 1100};
    Canvas screen(kPage.cx, kPage.cy);
    // At 100 pixels to the inch, 850 x 1100 pixels are a Letter page, so the screen shows what the
    // paper gets.
    GfxSetDeviceResolution(*screen, 100, 100);
    DrawTurnedAndCropped(*screen);
    SaveCanvas(screen, kPage, "screen.dib");

    PrintOnePage(DrawTurnedAndCropped);
    WriteWholeFile("picture.eps", kQuadrantEps);
}

// A picture whose PostScript runs past the end of its file comes between two words of one page.
TEST(PictureSample, DamagedEpsAmongOthers) {
    const std::string sound = EpsWithPreview(QuadrantBmp());
    // The header still announces the full PostScript and a preview, but the file ends halfway
    // through the PostScript.
    WriteWholeFile("damaged.eps", sound.substr(0, 32 + kQuadrantEps.size() / 2));
    PrintJobSettings settings = {.pageWidth = 10200, .pageHeight = 13200};
    char printer[kPrinterTextSize];
    // Selecting the printer sets up the reference context that the font is created for below.
    ASSERT_TRUE(PrnGetCurrent(printer) && PrnSelect(nullptr));
    DrawContext* page = PrnBeginJob(printer, settings, [] { return true; });
    ASSERT_TRUE(page && PrnStartPage(*page));
    const ScopedFont font(FontCreate(PrnReferenceContext, TestFace(240)));
    FontSetCurrent(*page, font.Get());
    GfxDrawText(*page, 1200, 1200, {}, nullptr, "Before");
    PictureRecord picture = PictureIn("damaged.eps");
    ASSERT_EQ(picture.kind, PictureKind::Eps);
    // Whether this draws is left open. What counts is that the second word can still follow and
    // that the page and the job end well.
    PicDraw(*page, picture, 1200, 2400, 3600, 1800);
    PicRelease(picture);
    GfxDrawText(*page, 1200, 6000, {}, nullptr, "After");
    EXPECT_TRUE(PrnEndPage(*page) && PrnEndJob(page));
}
