/*
 * Tests printer names, cached settings, papers, bins and print jobs. The tests use the printers
 * set up on the machine, and CurrentPrinter starts the program and names the default one as device
 * and port with a comma between. Pages are measured in 1200ths of an inch and papers in tenths of
 * a millimetre. The PrintSample tests send real pages to the printer, while the others look at
 * values or discard their job.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "docwin/module.h"
#include "graphics/canvas.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/printing/current_printer.h"
#include "graphics/printing/job_block.h"
#include "graphics/printing/paper_fitting.h"
#include "graphics/printing/spooler.h"
#include "graphics/shapes.h"
#include "graphics/upcalls.h"
#include "runtime/system_flags.h"

namespace {

std::string CurrentPrinter() {
    StartProgramForTests();
    char printer[kPrinterTextSize];
    EXPECT_TRUE(PrnGetCurrent(printer));
    return printer;
}

PrintJobSettings LetterJob() {
    return {.pageWidth = 10200, .pageHeight = 13200};
}

}  // namespace

TEST(PrinterNames, DefaultsKeepTheirFirstPortAndChoicesAListedOne) {
    char text[kPrinterTextSize] = "A printer whose name is longer than thirty-five characters,driver,LPT1:,LPT2:";
    // The driver and the second port are dropped, and the long name is not cut.
    PrnNormaliseDefault(text);
    EXPECT_STREQ(text, "A printer whose name is longer than thirty-five characters,LPT1:");
    // The port is found whatever its case and comes back as the caller wrote it. One that is not
    // listed gives way to the first.
    EXPECT_EQ(PrnPickDriverPort("LPT1:,FILE:", "file:"), "file:");
    EXPECT_EQ(PrnPickDriverPort("LPT1:,FILE:", "LPT3:"), "LPT1:");
}

TEST(PrinterNames, AStaleChoiceFallsBack) {
    const std::string printer = CurrentPrinter();
    char text[kPrinterTextSize];
    // The printer exists but not on this port, so the choice stays usable with a port that is
    // listed. This expects the machine's current printer to be the one called PDF.
    PrnSaveChoice("PDF,LPT7:");
    EXPECT_EQ(PrnGetSavedChoice(text), SavedChoice::Usable);
    EXPECT_EQ(text, printer);
    PrnSaveChoice("Gone,LPT1:");
    // With the printer itself gone nothing can be saved from the choice, and the default stays
    // current.
    EXPECT_EQ(PrnGetSavedChoice(text), SavedChoice::None);
    EXPECT_EQ(CurrentPrinter(), printer);

    std::vector<std::string> listed;
    // The callback has no room for captures, so the list travels through the untyped pointer.
    const auto collect = [](const char* name, void* list) { static_cast<decltype(listed)*>(list)->push_back(name); };
    ASSERT_TRUE(PrnEnumPrinters(collect, &listed, true));
    EXPECT_EQ(listed.front(), "Default:" + printer);
    // The default is listed twice, once marked in front and once under its plain name.
    EXPECT_EQ(std::ranges::count(listed, printer), 1);
}

TEST(PrinterNames, LongDeviceNamesStayWhole) {
    StartProgramForTests();
    // The name is longer than the 32 characters a DEVMODE has for it, so a name taken from there
    // would come back cut.
    char name[] = "The label printer beside the window on the second floor";
    char port[] = "LPT1:", driver[] = "PDF", processor[] = "WinPrint", dataType[] = "RAW";
    PRINTER_INFO_2A queue{.pPrinterName = name,
                          .pPortName = port,
                          .pDriverName = driver,
                          .pPrintProcessor = processor,
                          .pDatatype = dataType};
    const SpoolerHandle added(AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&queue)));
    ASSERT_TRUE(added);
    // Declared after the handle and so run before it closes, since DeletePrinter needs it open.
    const ScopeExit remove([&] { DeletePrinter(added.Get()); });

    const ScopedPrinter printer(PrnOpen(nullptr, (std::string(name) + ",LPT1:").c_str()));
    ASSERT_TRUE(printer);
    EXPECT_STREQ(printer->names.device, name);
    EXPECT_NE(PrnGetBinId(*printer, 0), 0);
}

TEST(PrinterSettings, ReachLaterJobsAndOutliveAFlushWhileHeld) {
    const std::string printer = CurrentPrinter();
    // Opens the printer anew each time, as the next job would, so it sees what the cache gives out
    // at that moment.
    const auto copiesOfNextJob = [&] {
        return ScopedPrinter(PrnOpen(nullptr, printer.c_str()))->settings.Devmode().dmCopies;
    };
    PrinterInfo info;
    ASSERT_TRUE(PrnCacheGet(printer.c_str(), info));
    EXPECT_EQ(info.settings->Devmode().dmFields, 0u);
    // The settings are shared with the cache and not copied, so this change reaches jobs opened
    // later.
    info.settings->Devmode().dmCopies = 7;
    PrnCacheFlush();
    // PrnCacheGet still holds the entry, so the flush has to wait for PrnCacheUnlock.
    EXPECT_EQ(copiesOfNextJob(), 7);
    PrnCacheUnlock();
    // Once released, the entry is dropped, and the next job starts from the printer's own single
    // copy.
    EXPECT_EQ(copiesOfNextJob(), 1);
    EXPECT_EQ(PrnOpen(nullptr, "Gone,LPT1:"), nullptr);
}

TEST(CurrentPrinter, GivesTheReferenceContextAndSortedFaces) {
    StartProgramForTests();
    ASSERT_TRUE(PrnSelect(""));
    EXPECT_TRUE(GfxIsInfoContext(*PrnReferenceContext));
    EXPECT_EQ(GfxGetLogicalResolution(*PrnReferenceContext), (POINT{1200, 1200}));
    const auto faces = PrnInstalledFaces.Faces();
    ASSERT_GT(faces.size(), 3u);
    for (size_t i = 1; i < faces.size(); ++i)
        EXPECT_LT(lstrcmpiA(faces[i - 1].name, faces[i].name), 0) << faces[i].name;
}

TEST(CurrentPrinter, WithoutAnyTheOffScreenContextMeasures) {
    StartProgramForTests();
    char device[kPrinterTextSize] = "";
    // The default printer is remembered here and written back at the end, because the setting
    // outlives the test.
    GetProfileStringA("windows", "device", "", device, sizeof device);
    ASSERT_TRUE(WriteProfileStringA("windows", "device", ""));
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    // The off-screen context has to exist before PrnSelect can fall back on it.
    ASSERT_TRUE(WpvMakeBandBitmap(*screen, 640, 64));
    ASSERT_EQ(PrnReferenceContext, nullptr);

    // The selection fails, yet it must leave a context to measure with and a list of faces.
    EXPECT_FALSE(PrnSelect(nullptr));
    EXPECT_EQ(PrnReferenceContext, WpvOffscreenContext());
    EXPECT_FALSE(PrnInstalledFaces.Faces().empty());
    WriteProfileStringA("windows", "device", device);
}

TEST(Papers, GapsInTheDriversAnswerComeFromTheBuiltInLists) {
    StartProgramForTests();
    // The driver gives numbers only. 1 and 9 get size and name from the built-in lists, 256 stands
    // for a user-defined size and only sets the flag, and 200 is dropped because nothing tells its
    // size.
    const PaperList list = PrnCompletePapers({.ids = {1, 256, 200, 9}});
    ASSERT_EQ(list.papers.size(), 2u);
    EXPECT_TRUE(list.customSize);
    EXPECT_EQ(list.papers[0].size, (SIZE{2159, 2794}));
    EXPECT_EQ(list.papers[1].id, 9);
    EXPECT_EQ(list.papers[1].size, (SIZE{2100, 2970}));
    EXPECT_STREQ(list.papers[1].name, "A4 210 x 297 mm");

    DriverPapers full{{256, 200}, {{1, 1}, {500, 700}}, {{}, {}}};
    // All 64 characters are used and no null ends the name, so reading it must stop at the field's
    // end.
    std::ranges::fill(full.names[1].text, 'x');
    // Paper 256 is not listed, so the paper numbered 200 comes first.
    const Paper own = PrnCompletePapers(full).papers.at(0);
    EXPECT_EQ(own.size, (SIZE{500, 700}));
    EXPECT_EQ(own.name, std::string(64, 'x'));
    EXPECT_EQ(std::ssize(PrnGetPapers("Gone,LPT1:").papers), PrnPaperCount("Gone,LPT1:"));
}

TEST(Papers, BinsBeginWithTheCurrentOne) {
    const std::string printer = CurrentPrinter();
    const auto bins = PrnGetBins(printer.c_str());
    ASSERT_GE(bins.size(), 2u);
    EXPECT_TRUE(std::string_view(bins[0].text).starts_with("Default:"));
    EXPECT_EQ(PrnBinIsManual(printer.c_str(), 0), false);
    // An unknown printer gives no answer, which is not the same as a bin that is not manual.
    EXPECT_EQ(PrnBinIsManual("Gone,LPT1:", 0), std::nullopt);
}

TEST(PaperFitting, PrefersFittingThenTurnedThenUserDefinedThenLarger) {
    // Papers are 1, Letter, and 300, which is 1524 x 1016. A page of 4800 x 7200 units is 1016 x
    // 1524 and so fits paper 300 turned. A page of 4800 x 2400 is 1016 x 508 and fits neither; it
    // gets a user-defined size, with the sides exchanged when turned, or else the larger Letter.
    const struct {
        unsigned width, height;
        bool portrait, custom;
        int paper, orientation;
        // The extra is what the chosen paper has beyond the page, in millimetres: 2159 less 508
        // tenths gives 165. It is negative when the page is slightly wider than the paper.
        SIZE userSize, extra;
    } cases[] = {
        {10200, 13200, true, true, 1, 1, {}, {}},
        {13200, 10200, false, true, 1, 2, {}, {}},
        {10150, 13150, true, true, 1, 1, {}, {}},
        {4800, 7200, true, true, 300, 2, {}, {}},
        {4800, 2400, false, true, 256, 2, {508, 1016}, {}},
        {4800, 2400, true, true, 256, 1, {1016, 508}, {}},
        {4800, 2400, false, false, 1, 2, {}, {165, 178}},
        {10220, 2400, true, false, 1, 1, {}, {-1, 229}},
        {30000, 30000, true, false, 0, 1, {}, {}},
        // A millimetre either way is still the paper; two are not.
        {10205, 13200, true, true, 1, 1, {}, {}},
        {10063, 13200, true, true, 256, 1, {2130, 2794}, {}},
        {10252, 13200, true, true, 256, 1, {2170, 2794}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.custom ? " custom" : ""));
        PrintJobSettings job{.portrait = c.portrait, .pageWidth = c.width, .pageHeight = c.height};
        DEVMODEA devmode{};
        PrnFitPaper({{{1, {2159, 2794}}, {300, {1524, 1016}}}, c.custom}, true, job, devmode);
        EXPECT_EQ(devmode.dmPaperSize, c.paper);
        EXPECT_EQ(devmode.dmOrientation, c.orientation);
        // The job follows the orientation that was chosen, even where the page asked for the other
        // one.
        EXPECT_EQ(job.portrait, c.orientation == DMORIENT_PORTRAIT);
        EXPECT_EQ((SIZE{devmode.dmPaperWidth, devmode.dmPaperLength}), c.userSize);
        EXPECT_EQ((SIZE{job.extraWidth, job.extraLength}), c.extra);
    }
}

TEST(PrintJobs, FilePortTakesNoCopyCountAndNtClipsNoPaths) {
    PrintJobSettings settings = LetterJob();
    DrawContext* context = PrnBeginJob(CurrentPrinter().c_str(), settings, nullptr);
    ASSERT_NE(context, nullptr);
    // The job began without a name, and the default is written back into the settings.
    EXPECT_STREQ(settings.documentName, "Unititled Corvalin Document");
    EXPECT_FALSE(PrnBeginClipPath(*context));
    EXPECT_EQ(PrnSetCopyCount(*context, 3), 3);
    context->job->printToFile = true;
    // A job that goes to a file refuses a copy count, and 0 says so.
    EXPECT_EQ(PrnSetCopyCount(*context, 3), 0);
    // Discarded and not ended, so the test prints nothing.
    PrnDiscardJob(context);
}

TEST(PrintSample, TwoLetterPages) {
    PrintJobSettings settings = LetterJob();
    DrawContext* page = PrnBeginJob(CurrentPrinter().c_str(), settings, [] { return true; });
    ASSERT_NE(page, nullptr);
    // The paper is derived from the page size alone, as the settings name none.
    EXPECT_EQ(page->job->settings.Devmode().dmPaperSize, DMPAPER_LETTER);
    ASSERT_TRUE(PrnSelect(nullptr));
    const ScopedFont font(FontCreate(PrnReferenceContext, TestFace(200)));
    FontSetCurrent(*page, font.Get());

    ASSERT_TRUE(PrnStartPage(*page));
    // Justified text is spread between the left and right edges of this rectangle.
    const RECT line{1200, 2200, 6000, 2500};
    GfxDrawText(*page, line.left, 2400, TextOption::Justify, &line, "Plum and damson jam");
    GfxSetRotation(*page, kQuarterTurn);
    // The axes turn with the text, so a point on the page can have a negative y.
    GfxDrawText(*page, 6000, -1200, {}, nullptr, "Turned");
    // Set back before the page ends, so that nothing later is drawn turned.
    GfxSetRotation(*page, 0);
    ASSERT_TRUE(PrnEndPage(*page));

    ASSERT_TRUE(PrnStartPage(*page));
    const ScopedBrush brush(BrushCreate({BrushStyle::GradientAcross, kBlack, BrushPercents(100, 100), kWhite}));
    GfxFillRect(*page, {1200, 1200, 8400, 2400}, brush.Get());
    ASSERT_TRUE(PrnEndPage(*page));
    EXPECT_TRUE(PrnEndJob(page));
}

namespace {

void PrintChangingCopies() {
    // The wider side comes first here, which goes with portrait being false.
    PrintJobSettings settings{.documentName = "Jam", .portrait = false, .pageWidth = 13200, .pageHeight = 10200};
    DrawContext* page = PrnBeginJob(CurrentPrinter().c_str(), settings, nullptr);
    ASSERT_NE(page, nullptr);
    const ScopedFont font(FontCreate(nullptr, TestFace(100)));
    FontSetCurrent(*page, font.Get());
    for (const char* word : {"First", "Second"}) {
        ASSERT_TRUE(PrnStartPage(*page));
        GfxDrawText(*page, 1200, 1200, {}, nullptr, word);
        ASSERT_TRUE(PrnEndPage(*page));
        // The count is changed between pages while the job stays open, and the answer has to be
        // the count that was asked for.
        EXPECT_EQ(PrnSetCopyCount(*page, 2), 2);
    }
    EXPECT_TRUE(PrnEndJob(page));
}

}  // namespace

TEST(PrintSample, CopiesChangeOnNt) {
    PrintChangingCopies();
}

TEST(PrintSample, CopiesChangeOnWindows95) {
    StartProgramForTests();
    // The flag is cleared after the start and before the job begins, so that the same two pages
    // can be compared with those of the test above.
    AppSystemFlags.Clear(SystemFlag::WindowsNt);
    PrintChangingCopies();
}
