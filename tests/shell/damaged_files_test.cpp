// Damaged copies of every kind of file that the program reads are opened as the user would open them, and what was
// read is laid out and drawn. Each mutant is a sound file with a few bytes overwritten, cut out, repeated or cut off,
// chosen by a generator seeded with the kind, the run's seed and the mutant's number, so one can be replayed alone.
//
// The normal run tries a short fixed slice of each kind. A longer one is asked for in the environment:
//     PLUMTAG_MUTANTS="count [seed [first]]"  PLUMTAG_MUTANT_KINDS="design,jpeg"
// A mutant that takes longer than its time limit ends the process, naming itself, as does a crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "database/merge/merge_source.h"
#include "designer/board.h"
#include "designer/module.h"
#include "designs/chooser.h"
#include "designs/custom_templates.h"
#include "designs/registry.h"
#include "designs/upcalls.h"
#include "document/document.h"
#include "document/preferences.h"
#include "foundation/intl.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "graphics/canvas.h"
#include "graphics/picture_files.h"
#include "graphics/printing/print_job.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/idle_jobs.h"
#include "runtime/modules.h"
#include "runtime/startup_block.h"
#include "runtime/window_creation.h"
#include "shell/frame.h"
#include "shell/preferences.h"
#include "shell/recent_files.h"
#include "support/environment_lists.h"
#include "support/message_boxes.h"
#include "support/test_board.h"
#include "support/test_design.h"
#include "support/test_editor.h"
#include "support/test_form.h"
#include "text/languages.h"

namespace {

using Bytes = std::string;

// A hang is judged by the processor time that one mutant uses, which a loaded machine does not stretch as it stretches
// the clock. Generous for the checked build under Wine, where a sound design opens in well under a second.
constexpr double kHangSeconds = 30;
// Only a guard against a wait that never ends, and so uses no processor time: far beyond what a busy machine reaches.
constexpr double kWaitSeconds = 600;
constexpr int kSliceCount = 12;
// Worth a look, though not yet a hang; processor time too.
constexpr double kSlow = 3;

struct RunSize {
    int count = kSliceCount;
    uint32_t seed = 1;
    int first = 0;
};

RunSize AskedSize() {
    RunSize size;
    if (const char* asked = std::getenv("PLUMTAG_MUTANTS"))
        std::istringstream(asked) >> size.count >> size.seed >> size.first;
    return size;
}

/// A few changes of the kinds that readers trip over: stray bytes, extreme numbers, lost, doubled and missing ends.
Bytes Mutant(const Bytes& sound, std::mt19937& random) {
    Bytes bytes = sound;
    const auto anywhere = [&](size_t size) -> size_t {
        if (size == 0)
            return 0;
        // Headers and directories decide most, so half the changes fall into the first 512 bytes.
        const size_t span = random() % 2 ? std::min<size_t>(size, 512) : size;
        return random() % span;
    };
    static constexpr uint32_t kExtremes[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
    const int changes = 1 + random() % 4;
    for (int change = 0; change < changes && !bytes.empty(); ++change) {
        const size_t at = anywhere(bytes.size());
        switch (random() % 7) {
        case 0:
        case 1: bytes[at] = static_cast<char>(random()); break;
        case 2: {
            const uint32_t value = kExtremes[random() % std::size(kExtremes)];
            const size_t width = std::min<size_t>(bytes.size() - at, random() % 2 ? 2 : 4);
            bytes.replace(at, width, reinterpret_cast<const char*>(&value), width);
            break;
        }
        case 3: bytes.erase(at, 1 + random() % 16); break;
        case 4: bytes.insert(at, bytes.substr(anywhere(bytes.size()), 1 + random() % 32)); break;
        case 5: bytes.resize(at); break;
        default: bytes[at] = static_cast<char>(bytes[at] ^ (1 << random() % 8)); break;
        }
    }
    return bytes;
}

/// Processor time, user and kernel, that this process has used so far, in seconds.
double ProcessorSeconds() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
    };
    constexpr double kTicksPerSecond = 1e7;
    return (ticks(kernel) + ticks(user)) / kTicksPerSecond;
}

double ClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Ends the process when one mutant takes too long, since a hang would otherwise only be seen as the runner's timeout.
/// A loop that never ends keeps a processor busy, so the processor time tells it quickly however loaded the machine
/// is; the clock only catches a wait that never ends.
class Watchdog {
public:
    Watchdog() : thread_([this] { Watch(); }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }

    void Start(const char* kind, uint32_t seed, int number) {
        kind_ = kind;
        seed_ = seed;
        number_ = number;
        startedWork_ = ProcessorSeconds();
        startedClock_ = ClockSeconds();
    }

    /// The processor time used since the last start.
    double Worked() const { return ProcessorSeconds() - startedWork_; }

private:
    void Watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (Worked() > kHangSeconds)
                Stop("uses more than", kHangSeconds, "s of processor time");
            else if (ClockSeconds() - startedClock_ > kWaitSeconds)
                Stop("waits longer than", kWaitSeconds, "s");
        }
    }

    [[noreturn]] void Stop(const char* what, double limit, const char* unit) {
        std::fprintf(stderr, "HANG: %s mutant %u %d %s %.0f %s\n", kind_.load(), seed_.load(), number_.load(), what,
                     limit, unit);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
        ExitProcess(3);
    }

    std::atomic<bool> stop_ = false;
    std::atomic<const char*> kind_ = "";
    std::atomic<uint32_t> seed_ = 0;
    std::atomic<int> number_ = 0;
    std::atomic<double> startedWork_ = ProcessorSeconds();
    std::atomic<double> startedClock_ = ClockSeconds();
    std::thread thread_;
};

std::string Fixture(const char* name) {
    return std::string(std::getenv("PLUMTAG_SOURCE")) + "\\tests\\fixtures\\pictures\\" + name;
}

// Runs what is waiting, without asking for an end: a message box log keeps an idle job of its own.
void Settle() {
    constexpr int kTurns = 200;
    for (int turn = 0; turn < kTurns; ++turn) {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message != WM_MOUSEMOVE)
                DispatchMessageA(&message);
        }
        if (!AppRunIdleJob())
            return;
    }
}

HWND FirstDocumentWindow() {
    for (HWND child = GetWindow(FrameMdiClient(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindow(child, GW_OWNER) == nullptr)
            return child;
    }
    return nullptr;
}

/// Whether the current mutant was read far enough to be shown, for the figures of a run.
bool wasShown = false;

/// Draws every document window, and does what a user would do first in it.
void DrawDocuments() {
    Settle();
    wasShown |= FirstDocumentWindow() != nullptr;
    for (HWND child = GetWindow(FrameMdiClient(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (SendMessageA(child, WM_COMMAND, cmd::QueryKind, 0) == kDatabaseWindowKind) {
            for (const int command : {cmd::NextRecord, cmd::LastRecord, cmd::PreviousRecord, cmd::FirstRecord}) {
                SendMessageA(child, WM_COMMAND, command, 0);
                UpdateWindow(child);
            }
        }
    }
    Settle();
}

/// Closes every document window without saving a design. A database asks whether it may close, and may.
void CloseDocuments() {
    const MessageBoxLog agreeing(IDYES);
    for (int windows = 0; HWND child = FirstDocumentWindow(); ++windows) {
        ASSERT_LT(windows, 50) << "a document window does not close";
        if (SendMessageA(child, WM_COMMAND, cmd::QueryKind, 0) == kDesignWindowKind) {
            if (const BoardData* board = BrdGetWindowData(child))
                board->document->modified = false;
        }
        SendMessageA(child, WM_CLOSE, 0, 0);
        if (IsWindow(child))
            SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(child), 0);
        Settle();
    }
}

/// A file that the program refuses is damage, whatever a damaged count or name inside it asks for.
void ExpectNoShortage(const std::vector<std::string>& told, const std::string& path) {
    EXPECT_EQ(std::ranges::count(told, "Out of memory"), 0) << path << " is damaged, and needed no memory";
}

/// Opens a file as the Open command would, and draws it.
void OpenAndDraw(const char* path) {
    {
        MessageBoxLog answering(IDCANCEL);
        AppOpenDocument(path, true, false);
        DrawDocuments();
        ExpectNoShortage(answering.Take(), path);
    }
    CloseDocuments();
}

/// Whether a template that makes no design must say why, as a damaged one must.
enum class Refusal : uint8_t { Any, Told };

/// A new design from a template, as the New dialog makes one.
void NewDesignFrom(const std::string& templatePath, Refusal refusal = Refusal::Any) {
    {
        MessageBoxLog answering(IDCANCEL);
        NewDesignChoice choice;
        CopyText(choice.path, templatePath);
        const bool made = DcmOpenDesignWindow(false, &choice, nullptr, nullptr, false) != nullptr;
        DrawDocuments();
        const std::vector<std::string> told = answering.Take();
        ExpectNoShortage(told, templatePath);
        // A template of a creator that is no longer supported is told so, as the only refusal in other words.
        const std::vector<std::vector<std::string>> refusals = {{"Error reading file"},
                                                                {"This old file format is no longer supported!"}};
        if (!made && refusal == Refusal::Told) {
            EXPECT_NE(std::ranges::find(refusals, told), refusals.end()) << templatePath << " made no design";
        }
    }
    CloseDocuments();
}

/// The New dialog shows the registry's trees and previews, and is cancelled.
void ShowChooser() {
    wasShown = RegLoadAll(RegistryLoad::Reload);
    const MessageBoxLog cancelling(IDCANCEL);
    AppNewDocument(AppTopWindow());
    Settle();
}

std::string InFolder(const char* name) {
    char path[kPathSize];
    PathFull(path, name);
    return path;
}

/// How to make the sound files of a kind, and what the user does with a damaged one.
struct FileKind {
    const char* name;
    /// Where the mutant goes.
    std::function<std::string()> path;
    std::function<std::vector<Bytes>()> seeds;
    std::function<void(const std::string& path)> use;
    /// Puts back what the sound file was, after each mutant.
    std::function<void()> restore = [] {};
};

// A sound file names other files as seen from the current folder, which is also the program's, so that its mutants are
// the same whichever folder they are made in.
std::string FromHere(const char* path) {
    const std::string here = InFolder(".") + "\\";
    return _strnicmp(path, here.c_str(), here.size()) == 0 ? path + here.size() : path;
}

Bytes DesignSeed() {
    TestBoard test;
    test.Type("Ada Lovelace\n12 Engine Row\nLondon");
    test.Duplicate(2);
    CopyText(test.Design().templatePath, FromHere(test.Design().templatePath));
    EXPECT_TRUE(test.SaveAs("seed.lbn"));
    return ReadWholeFile("seed.lbn");
}

/// A design that keeps a pasted picture inside itself, compressed, so that damage reaches the picture's data too.
Bytes PictureDesignSeed() {
    TestBoard test;
    const ScopedValue compressing(AppPrefs().docFlags, AppPrefs().docFlags | DocPref::CompressPictures);
    test.Command(cmd::SelectTool);
    PutForeignPicture();
    test.Command(cmd::Paste);
    CopyText(test.Design().templatePath, FromHere(test.Design().templatePath));
    EXPECT_TRUE(test.SaveAs("pictured.lbn"));
    const Bytes bytes = ReadWholeFile("pictured.lbn");
    EXPECT_NE(bytes.find("\x47\x52\x10\x38"), Bytes::npos) << "the picture is kept compressed";
    return bytes;
}

std::string DatabaseSeed() {
    const std::string path =
        MakeDatabase(kAddressList, "people",
                     {"Ann\tYoung\tPlum Ltd\t1 High St\t\tYork", "Bob\tAdams", "Cy\tZorn\t\t\t\tLeeds\tWY\tLS1"});
    const ScopedDatabase database(DbReadFile(path.c_str()));
    CopyText(database->tablePath, FromHere(database->tablePath));
    EXPECT_EQ(DbWriteFile(*database, path.c_str()), WriteOutcome::Written);
    return path;
}

/// A table of every field type that another program could have written, with its memos.
void ForeignTableFiles() {
    std::string data = "\x83\x7C\x01\x1F" + LittleEndian(2) + LittleEndian(33 + 32 * 5 + 1, 2) +
                       LittleEndian(1 + 10 + 8 + 10 + 1 + 10, 2) + std::string(20, '\0');
    const std::pair<const char*, std::pair<char, int>> fields[] = {
        {"NAME", {'C', 10}}, {"DAY", {'D', 8}}, {"PRICE", {'N', 10}}, {"PAID", {'L', 1}}, {"NOTE", {'M', 10}}};
    for (const auto& [name, shape] : fields) {
        std::string descriptor = name;
        descriptor.resize(32);
        descriptor[11] = shape.first;
        descriptor[16] = static_cast<char>(shape.second);
        descriptor[17] = shape.first == 'N' ? 2 : 0;
        data += descriptor;
    }
    data += '\r';
    data += " Plum      20240131     12.50T         1";
    data += "*Damson    19991231      0.05F         2";
    WriteWholeFile("list.dbf", data + '\x1A');
    std::string memos = LittleEndian(3) + std::string(508, '\0');
    memos += "A first memo\r\nof two lines\x1A";
    memos.resize(2 * 512);
    memos += "Second\x1A\x1A";
    memos.resize(3 * 512);
    WriteWholeFile("list.dbt", memos);
}

/// Reads every field of every record, as a merge does.
void MergeAll(const std::string& path, MergeKind kind) {
    const MessageBoxLog answering(IDCANCEL);
    const ScopedMergeSource source(MrgOpen(path.c_str(), kind));
    if (!source)
        return;
    wasShown = true;
    for (bool more = MrgRewind(*source, MergePass::All); more; more = MrgNextRecord(*source)) {
        for (int field = 0; field < source->fieldCount; ++field) {
            char text[256];
            MrgGetFieldText(*source, field, text);
            MrgTextLength(*source, field);
        }
    }
}

/// Loads a picture as a picture frame does, and draws it upright and turned.
void DrawPicture(const std::string& path) {
    for (const int angle : {0, 9000, 3000}) {
        PictureRecord picture = {.angle = angle, .flags = PictureFlag::FullColour, .paperColour = kWhite};
        PicSetFile(picture, path.c_str(), 0, false);
        PicLoad(nullptr, picture);
        const Canvas canvas(120, 90);
        if (!picture.flags.Has(PictureFlag::LoadFailed))
            wasShown |= PicDraw(*canvas, picture, 0, 0, 120, 90);
        PicRelease(picture);
    }
    // Renderings stay cached within a budget; what matters is that nothing outlives the cache.
    PicCacheFlush();
    PctDeleteTempFile();
}

constexpr int kInch = 1200;

/// Places a picture on a page as a print run does: upright, turned, and turned with crops.
void PlaceOnPaper(DrawContext& paper, const std::string& path) {
    const struct {
        int angle;
        RECT crop;
    } placings[] = {{0, {}}, {9000, {}}, {27000, {2500, 1000, 1000, 2500}}};
    for (const auto& placing : placings) {
        PictureRecord picture = {.flags = PictureFlag::FullColour, .paperColour = kWhite};
        picture.crop = placing.crop;
        PicSetFile(picture, path.c_str(), 0, false);
        PicLoad(nullptr, picture);
        GfxSetRotation(paper, placing.angle);
        if (!picture.flags.Has(PictureFlag::LoadFailed))
            wasShown |= PicDraw(paper, picture, 2 * kInch, 2 * kInch, 3 * kInch, 2 * kInch);
        PicRelease(picture);
    }
    GfxSetRotation(paper, 0);
}

/// A job of many pages, as a long merge prints, which is thrown away in the end. A job thrown away keeps its spool
/// file open with some spoolers until the program ends, so a job for each picture would run out of files.
class PaperJob {
public:
    ~PaperJob() { PrnDiscardJob(job_); }

    DrawContext* NextPage() {
        if (job_ && !PrnEndPage(*job_))
            return nullptr;
        if (!job_ || ++pages_ % kPagesPerJob == 0) {
            PrnDiscardJob(std::exchange(job_, nullptr));
            PrintJobSettings settings = {.pageWidth = 17 * kInch / 2, .pageHeight = 11 * kInch};
            char printer[kPrinterTextSize];
            if (!PrnGetCurrent(printer) || !(job_ = PrnBeginJob(printer, settings, [] { return true; })))
                return nullptr;
        }
        return PrnStartPage(*job_) ? job_ : nullptr;
    }

private:
    static constexpr int kPagesPerJob = 1000;
    DrawContext* job_ = nullptr;
    int pages_ = 0;
};

std::optional<PaperJob> paperJob;

/// Prints a picture on a page of a job that is thrown away: what counts is the code that the program sends to the
/// printer, not what the printer makes of a damaged picture. A printer without PostScript, which gets the picture's
/// preview as a raster, is played by a bitmap.
void PrintPicture(const std::string& path) {
    if (!paperJob)
        paperJob.emplace();
    DrawContext* page = paperJob->NextPage();
    ASSERT_TRUE(page);
    PlaceOnPaper(*page, path);

    constexpr int kDotsPerInch = 100;
    const Canvas raster(6 * kDotsPerInch, 5 * kDotsPerInch);
    GfxSetDeviceResolution(*raster, kDotsPerInch, kDotsPerInch);
    GfxSetLogicalResolution(*raster, kInch, kInch);
    raster->kind = ContextKind::Printer;
    PlaceOnPaper(*raster, path);
    raster->kind = ContextKind::Memory;
}

/// The screen and the printer read an EPS each in their own way.
void DrawAndPrintPicture(const std::string& path) {
    DrawPicture(path);
    PrintPicture(path);
}

/// A chunk of a PNG: its length, name, body and check sum.
Bytes PngChunk(const char* name, const Bytes& body) {
    const auto big = [](uint32_t value) {
        return Bytes{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const Bytes named = name + body;
    const uLong check = crc32(0, reinterpret_cast<const Bytef*>(named.data()), static_cast<uInt>(named.size()));
    return big(static_cast<uint32_t>(body.size())) + named + big(static_cast<uint32_t>(check));
}

/// A PNG of a picture larger than it is drawn, so that it is read row by row to the size shown. Its rows take every
/// filter in turn; `extra` are the chunks between the header and the data.
Bytes MakePng(int bitDepth, int colourType, int samples, const Bytes& extra = "") {
    constexpr int kWidth = 200, kHeight = 150, kFilters = 5;
    const size_t rowBytes = (size_t{kWidth} * samples * bitDepth + 7) / 8;
    Bytes rows;
    for (int y = 0; y < kHeight; ++y) {
        rows += char(y % kFilters);
        for (size_t x = 0; x < rowBytes; ++x)
            rows += char((x * 7 + y * 3) & 0xFF);
    }
    Bytes packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    const Bytes header = {0, 0, 0, char(kWidth), 0, 0, 0, char(kHeight), char(bitDepth), char(colourType), 0, 0, 0};
    return Bytes("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + extra + PngChunk("IDAT", packed) +
           PngChunk("IEND", "");
}

/// A PNG of each kind of pixel, with the chunks that colour them.
std::vector<Bytes> PngSeeds() {
    constexpr int kGrey = 0, kRgb = 2, kIndexed = 3, kGreyAlpha = 4, kRgba = 6, kColours = 16;
    Bytes palette;
    for (int i = 0; i < kColours; ++i)
        palette += Bytes{char(i * 16), char(255 - i * 16), char(i * 8)};
    return {MakePng(8, kRgb, 3), MakePng(16, kRgba, 4), MakePng(8, kGreyAlpha, 2),
            MakePng(16, kGrey, 1, PngChunk("tRNS", Bytes(2, '\0'))),
            MakePng(4, kIndexed, 1, PngChunk("PLTE", palette) + PngChunk("tRNS", Bytes(kColours, '\x80')))};
}

const std::string kTemplate = kAddressTemplate;
// Where the tests keep their templates.
constexpr char kFixtureFolder[] = "FIXTURE\\";

/// What start-up reads of the profile.
void ReadSettings() {
    PrfCloseAll();
    FrameReadPaths();
    IntlLoad();
    PrefLoad();
}

std::vector<FileKind> Kinds() {
    const auto one = [](Bytes bytes) { return [bytes] { return std::vector<Bytes>{bytes}; }; };
    const auto file = [](const char* path) { return [path] { return std::vector<Bytes>{ReadWholeFile(path)}; }; };
    const auto here = [](const char* name) { return [name] { return InFolder(name); }; };
    return {
        {"design", here("damaged.lbn"),
         [] {
             return std::vector<Bytes>{DesignSeed(), PictureDesignSeed()};
         },
         [](const std::string& path) { OpenAndDraw(path.c_str()); }},
        {"template", [] { return TemplatePath("DAMAGED.LBT"); },
         [] { return std::vector<Bytes>{ReadWholeFile(TemplatePath(kTemplate.c_str()).c_str())}; },
         [](const std::string& path) { NewDesignFrom(path, Refusal::Told); }},
        {"custom",
         [] {
             char path[kPathSize];
             CstFilePath(TemplatePath(kTemplate.c_str()).c_str(), path);
             return std::string(path);
         },
         [] {
             char path[kPathSize];
             CstFilePath(TemplatePath(kTemplate.c_str()).c_str(), path);
             for (const char* name : {"Tall", "Wide"})
                 EXPECT_TRUE(CstSaveEntry(path, 0, TestCustomStock(name)));
             return std::vector<Bytes>{ReadWholeFile(path)};
         },
         [](const std::string&) {
             RegKind(RegistryId::Templates).rebuild = true;
             RegLoadAll(RegistryLoad::Reload);
             NewDesignFrom(TemplatePath(kTemplate.c_str()));
         }},
        {"index", [] { return TemplatePath("design.lbx"); },
         [] {
             RegLoadAll(RegistryLoad::Reload);
             return std::vector<Bytes>{ReadWholeFile(TemplatePath("design.lbx").c_str())};
         },
         [](const std::string&) { ShowChooser(); }},
        {"database", here("people.qvd"), [] { return std::vector<Bytes>{ReadWholeFile(DatabaseSeed().c_str())}; },
         [](const std::string& path) { OpenAndDraw(path.c_str()); }},
        {"dbf", here("people.dbf"),
         [] {
             DatabaseSeed();
             return std::vector<Bytes>{ReadWholeFile("people.dbf")};
         },
         [](const std::string&) {
             OpenAndDraw(InFolder("people.qvd").c_str());
             MergeAll(InFolder("people.dbf"), MergeKind::Table);
         }},
        {"mdx", here("people.mdx"),
         [] {
             DatabaseSeed();
             return std::vector<Bytes>{ReadWholeFile("people.mdx")};
         },
         [](const std::string&) { OpenAndDraw(InFolder("people.qvd").c_str()); }},
        {"dbt", here("list.dbt"),
         [] {
             ForeignTableFiles();
             return std::vector<Bytes>{ReadWholeFile("list.dbt")};
         },
         [](const std::string&) { MergeAll(InFolder("list.dbf"), MergeKind::Table); }},
        {"merge text", here("list.csv"),
         one("FIRST,LAST,ADDRESS1,ADDRESS2,CITY\r\n"
             "Zoë,Müller,\"12, Rue Haute\",,Liège\r\n"
             "\"Bo \"\"Big\"\"\",Smith,1 Low St,Flat 2,York\r\n"
             "Ann,,,,\r\n"),
         [](const std::string& path) {
             MergeAll(path, MergeKind::Text);
             MergeAll(path, MergeKind::TabText);
         }},
        {"profile", [] { return std::string(AppProgramFolder) + AppBaseName + ".app"; },
         [] {
             // Made afresh: the files used last are named in full, and depend on the kinds tried before.
             PrfCloseAll();
             DeleteFileA((std::string(AppProgramFolder) + AppBaseName + ".app").c_str());
             AppLoadRecent();
             AppStartup = {};
             PrefSave();
             PrfCloseAll();
             return std::vector<Bytes>{ReadWholeFile((std::string(AppProgramFolder) + AppBaseName + ".app").c_str())};
         },
         [](const std::string&) {
             // The fixture is named in full, since a damaged profile may name another template folder.
             static const std::string fixture = TemplatePath(kTemplate.c_str());
             ReadSettings();
             NewDesignFrom(fixture);
         },
         [] {
             ReadSettings();
             CopyText(AppPrefs().templatesFolder, kFixtureFolder);
             RegSetupKinds();
         }},
        {"language", here("lang.db1"), file("lang.db1"),
         [](const std::string&) {
             // As at start-up, then as the language list offers each entry.
             LngRecheckFiles();
             LngStartup();
             static LanguageIndex index;
             wasShown = LngReadIndex(index);
             for (int entry = 0; wasShown && entry < index.count; ++entry)
                 LngAvailability(LngActivate(index.entries[entry].name));
             LngSpellerAvailable();
         },
         [] { LngStartup(); }},
        {"jpeg", here("damaged.jpg"),
         [] {
             return std::vector<Bytes>{ReadWholeFile(Fixture("photograph.jpg").c_str()),
                                       ReadWholeFile(Fixture("grey.jpg").c_str()),
                                       ReadWholeFile(Fixture("restarts.jpg").c_str())};
         },
         DrawPicture},
        {"png", here("damaged.png"), PngSeeds, DrawAndPrintPicture},
        {"metafile", here("damaged.wmf"), one(QuadrantMetafile()), DrawPicture},
        {"eps", here("damaged.eps"),
         [] {
             return std::vector<Bytes>{EpsWithPreview(ReadWholeFile(Fixture("preview.tif").c_str())), kQuadrantEps};
         },
         DrawAndPrintPicture},
    };
}

/// The kernel objects that the process holds. The system's own count is not kept under Wine.
int HandleCount() {
    constexpr uintptr_t kHandleStep = 4;
    constexpr uintptr_t kHighestLooked = 0x40000;
    int count = 0;
    for (uintptr_t value = kHandleStep; value <= kHighestLooked; value += kHandleStep) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    }
    return count;
}

/// Writes a file that the sweep opens. Each write gets a modification time a second later than the one before, as on
/// a slow machine, so that a cache or a check that goes by the file's time behaves the same on every run.
void WriteAgain(const std::string& path, const Bytes& bytes) {
    static const auto firstTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    static int writes = 0;
    WriteWholeFile(path.c_str(), bytes);
    std::error_code failed;
    std::filesystem::last_write_time(path, firstTime + std::chrono::seconds(++writes), failed);
    EXPECT_FALSE(failed) << path << " keeps its time";
}

/// A mutant that did harm stays in the build folder, to be looked at.
void Keep(const FileKind& kind, uint32_t seed, int number, const Bytes& mutant, const Bytes& sound) {
    const std::string folder = std::string(std::getenv("PLUMTAG_BUILD")) + "\\mutants";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string name = kind.name;
    std::ranges::replace(name, ' ', '-');
    const std::string path = folder + "\\" + name + "-" + std::to_string(seed) + "-" + std::to_string(number);
    WriteWholeFile(path.c_str(), mutant);
    WriteWholeFile((path + ".sound").c_str(), sound);
    std::printf("kept as %s\n", path.c_str());
}

void PrintTo(const FileKind& kind, std::ostream* out) {
    *out << kind.name;
}

/// Opens damaged copies of one kind of file.
void TryMutants(const FileKind& kind) {
    if (!EnvironmentListHas("PLUMTAG_MUTANT_KINDS", kind.name))
        GTEST_SKIP() << "not asked for";
    StartDatabasesForTests();
    const std::vector<Bytes> seeds = kind.seeds();
    const std::string path = kind.path();
    ASSERT_FALSE(seeds.empty() || seeds[0].empty()) << "no sound " << kind.name;

    const RunSize size = AskedSize();
    Watchdog watchdog;
    int shown = 0;
    // The renderings of pictures are kept by the file's time, so each rewrite of a file whose pictures are drawn adds
    // one until the cache is full. They are let go after each use, so that only what outlives the cache counts.
    const auto use = [&] {
        kind.use(path);
        PicCacheFlush();
    };
    const auto tryOne = [&](uint32_t runSeed, int number) -> Bytes {
        std::seed_seq mix{runSeed, static_cast<uint32_t>(number),
                          static_cast<uint32_t>(std::hash<std::string>()(kind.name))};
        std::mt19937 random(mix);
        const Bytes& seed = seeds[number % seeds.size()];
        watchdog.Start(kind.name, runSeed, number);
        std::fprintf(stderr, "mutant %s %u %d\n", kind.name, runSeed, number);
        const Bytes mutant = Mutant(seed, random);
        WriteAgain(path, mutant);
        wasShown = false;
        use();
        shown += wasShown;
        WriteAgain(path, seed);
        kind.restore();
        if (const double seconds = watchdog.Worked(); seconds > kSlow) {
            std::printf("slow: %s mutant %u %d uses %.1f s of processor time\n", kind.name, runSeed, number, seconds);
            Keep(kind, runSeed, number, mutant, seed);
        }
        return mutant;
    };

    // The sound files and a few mutants of another seed first, so that caches and first uses, such as that of the
    // first message, are not taken for leaks.
    for (const Bytes& seed : seeds) {
        WriteAgain(path, seed);
        use();
    }
    kind.restore();
    for (int number = 0; number < 4; ++number)
        tryOne(~size.seed, number);
    const ScopeExit endPaperJob([] { paperJob.reset(); });
    const int handles = HandleCount();
    int blocks = MemBlockCount();
    int leaks = 0;

    const auto began = std::chrono::steady_clock::now();
    const int shownBefore = shown;
    for (int number = size.first; number < size.first + size.count; ++number) {
        const Bytes mutant = tryOne(size.seed, number);
        if (testing::Test::HasFatalFailure())
            return;
        // A first use can fill a cache, so growth counts as a leak only when the same file grows it each time again.
        if (MemBlockCount() > blocks) {
            const int once = MemBlockCount();
            tryOne(size.seed, number);
            const int twice = MemBlockCount();
            tryOne(size.seed, number);
            if (const int thrice = MemBlockCount(); twice > once && thrice > twice) {
                ADD_FAILURE() << kind.name << " mutant " << number << " leaves " << thrice - twice << " blocks behind";
                Keep(kind, size.seed, number, mutant, seeds[number % seeds.size()]);
                if (++leaks == 10)
                    return;
            }
            blocks = MemBlockCount();
        }
    }
    std::printf("%s: %d mutants of seed %u from %d in %.0f s, %d of them shown\n", kind.name, size.count, size.seed,
                size.first, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                shown - shownBefore);
    // Counted over the whole run only, which a handle left behind by every mutant would soon outgrow.
    constexpr int kFirstUseHandles = 4;
    EXPECT_LT(HandleCount() - handles, std::max(size.count / 2, kFirstUseHandles)) << kind.name << " keeps handles";
}

// The kinds of file go in two tests, the first half and the rest, so that each keeps well within the time that a test
// may take, also on a loaded machine.
std::vector<FileKind> KindsOfHalf(bool second) {
    std::vector<FileKind> kinds = Kinds();
    const auto middle = kinds.begin() + static_cast<std::ptrdiff_t>(kinds.size() / 2);
    second ? kinds.erase(kinds.begin(), middle) : kinds.erase(middle, kinds.end());
    return kinds;
}

class Mutants : public testing::TestWithParam<FileKind> {};
class MutantsOfTheOtherHalf : public testing::TestWithParam<FileKind> {};

TEST_P(Mutants, AreRefusedOrShown) {
    TryMutants(GetParam());
}

TEST_P(MutantsOfTheOtherHalf, AreRefusedOrShown) {
    TryMutants(GetParam());
}

// A mutant is named by its run's seed and its number, and must come out the same when it is made again in another
// folder: so no sound file may hold the path of the folder where it was made.
TEST(MutantSeeds, HoldNoPathOfTheirFolder) {
    StartDatabasesForTests();
    char folder[kPathSize];
    GetCurrentDirectoryA(kPathSize, folder);
    const auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    for (const FileKind& kind : Kinds()) {
        for (const Bytes& seed : kind.seeds())
            EXPECT_EQ(lower(seed).find(lower(folder)), Bytes::npos) << kind.name << " holds " << folder;
        kind.restore();
    }
}

std::string KindName(const testing::TestParamInfo<FileKind>& info) {
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
}

INSTANTIATE_TEST_SUITE_P(FirstHalf, Mutants, testing::ValuesIn(KindsOfHalf(false)), KindName);
INSTANTIATE_TEST_SUITE_P(SecondHalf, MutantsOfTheOtherHalf, testing::ValuesIn(KindsOfHalf(true)), KindName);

}  // namespace
