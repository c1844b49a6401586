/*
 * Checks how pictures travel between the clipboard, files and the stream of a design. The fixture
 * keeps the clipboard open for the length of a test; a test puts data there, by hand or through
 * ImgValidate, has it saved to a file, and checks the record that comes back or draws it and
 * compares its four quadrants. The tests at the end need no clipboard: they copy picture files
 * into a stream, plain or packed, and into a device that runs out of room.
 */
#include "objects/pictures/picture_data.h"

#include "foundation/clipboard.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/stream_device.h"
#include "graphics/picture_files.h"
#include "res/objects.h"

namespace {

// The clipboard takes movable memory only. The lock is a temporary that ends with its statement,
// so the block is unlocked before it is handed on; after SetClipboardData succeeds the system owns
// it.
HGLOBAL Block(const std::string& bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    bytes.copy(LockedGlobal<char>(block).Get(), bytes.size());
    return block;
}

class Clipboard : public testing::Test {
protected:
    void SetUp() override {
        StartProgramForTests();
        // The clipboard was opened when the fixture was constructed, before SetUp. If that failed,
        // emptying is not tried and the test stops here.
        ASSERT_TRUE(scope_ && ClipEmpty());
    }

    // Format 0 leaves the choice among the formats on offer to PctSaveClipboard. The record comes
    // back even when saving failed, with the failure already reported.
    PictureRecord Saved(const char* path, UINT format = 0) {
        PictureRecord picture = {.flags = PictureFlag::FullColour};
        CopyText(picture.path, path);
        EXPECT_EQ(PctSaveClipboard(picture, format), 0);
        return picture;
    }

private:
    ClipScope scope_{GetDesktopWindow()};
};

using ClipboardSample = Clipboard;

/// Has room for the header of a compressed stream, but not for a chunk.
class NearlyFullDisk final : public StreamDevice {
public:
    StreamKind Kind() const override { return StreamKind::Plain; }
    int Read(std::span<uint8_t>) override { return kFileFailed; }
    bool Unget(uint8_t) override { return false; }
    bool Seek(int32_t, SeekOrigin) override { return true; }
    int32_t Tell() override { return used_; }
    bool Flush() override { return true; }
    // No error is shown here, nor by Flush or Close, so a caller learns of the full disk only from
    // what Write returns.
    bool HasError() const override { return false; }
    bool Close() override { return true; }

    int Write(std::span<const uint8_t> bytes) override {
        // Refused bytes count as well, so the disk stays full: after 20 bytes, a write of 10 fails
        // at 30, and then even a single byte fails.
        used_ += bytes.size();
        return used_ <= 24 ? static_cast<int>(bytes.size()) : kFileFailed;
    }

private:
    int used_ = 0;
};

// The record is taken by value, so whatever drawing does to it stays out of the caller's record.
Quadrants Shown(PictureRecord picture) {
    const Canvas canvas(80, 80);
    EXPECT_TRUE(PicDraw(*canvas, picture, 0, 0, 80, 80));
    return QuadrantsOf(canvas, {0, 0, 80, 80});
}

}  // namespace

TEST_F(Clipboard, PicturesComeBackAsTheyWent) {
    PictureRecord nothing = {.path = "nothing"};
    EXPECT_EQ(PctSaveClipboard(nothing, 0), str::BadPictureFile);
    EXPECT_FALSE(PathExists("nothing"));

    PictureRecord eps = PictureOf(kQuadrantEps), bitmap = PictureOf(QuadrantBmp()),
                  metafile = PictureOf(QuadrantMetafile());
    // An EPS file without a preview has no form to offer the clipboard, so it is turned down. The
    // bitmap and the metafile below are both put there, side by side.
    EXPECT_FALSE(ImgValidate(eps));
    ASSERT_TRUE(ImgValidate(bitmap) && ImgValidate(metafile));
    ClipClose();  // Now the system offers a device bitmap as well.
    ASSERT_TRUE(ClipOpen(GetDesktopWindow()));
    for (const auto& [name, format] : {std::pair{"best", 0}, {"dib", CF_DIB}, {"bitmap", CF_BITMAP}}) {
        const PictureRecord saved = Saved(name, format);
        // Left to choose, the function prefers the metafile to the bitmap that is there with it.
        EXPECT_EQ(saved.kind, format == 0 ? PictureKind::Metafile : PictureKind::Raster);
        EXPECT_EQ(Shown(saved), kQuadrants) << name;
    }
}

// Another program's damaged picture is a bad picture; only a file that cannot be written blames the disk.
TEST_F(Clipboard, TheMessageNamesWhatWentWrong) {
    const BITMAPINFOHEADER palette = {sizeof palette, 4, 4, 1, 8, BI_RGB};  // 256 colours, and room for 4.
    const std::string shortTable = std::string(reinterpret_cast<const char*>(&palette), sizeof palette) + "0123";
    const METAFILEPICT noMetafile = {MM_ANISOTROPIC, 2540, 2540, nullptr};
    // A DIB on the clipboard is a bitmap file without its file header, so cutting that off gives
    // good data.
    const std::string good = QuadrantBmp().substr(sizeof(BITMAPFILEHEADER));
    const struct {
        UINT format;
        std::string bytes;
        int refusedChange, complaint;  ///< Counted from 1: opening the file, then writing it.
    } cases[] = {
        {CF_DIB, shortTable, 0, str::BadPictureFile},
        {CF_DIB, "BM", 0, str::BadPictureFile},
        {CF_METAFILEPICT, {reinterpret_cast<const char*>(&noMetafile), sizeof noMetafile}, 0, str::BadPictureFile},
        {CF_DIB, good, 1, str::CannotCreateTempPicture},
        {CF_DIB, good, 2, str::CannotCreateTempPicture},
    };
    for (const auto& c : cases) {
        // Without this, the DIB of an earlier case would still be on offer beside the metafile and
        // could be saved in its place.
        ClipEmpty();
        SetClipboardData(c.format, Block(c.bytes));
        PictureRecord picture = {.path = "pasted"};
        // The second argument is how many changes pass first: 1 becomes 0, which refuses the
        // opening, and 2 becomes 1, which lets the file open and refuses the write.
        if (c.refusedChange)
            FileSimulateFailures(1, c.refusedChange - 1);
        EXPECT_EQ(PctSaveClipboard(picture, 0), c.complaint) << c.format << " " << c.bytes.size();
        FileSimulateFailures(0);
        // Even when the file had been opened before the failure, nothing may be left of it.
        EXPECT_FALSE(PathExists("pasted"));
    }
}

TEST_F(Clipboard, AMetafileKeepsItsSizeBeyondSixteenBits) {
    const struct {
        // Extents count hundredths of a millimetre, so 2540 is an inch and gives 96 pixels; 50800
        // is 20 inches and gives 1920. Negative extents state proportions only: 3 to 2 at a width
        // of 96 gives 64.
        SIZE extent, natural;
    } cases[] = {{{2540, 1270}, {96, 48}}, {{-3, -2}, {96, 64}}, {{50800, 25400}, {1920, 960}}};
    for (const auto& c : cases) {
        const HDC recorder = CreateMetaFileA(nullptr);
        LineTo(recorder, 9, 9);
        const METAFILEPICT data = {MM_ANISOTROPIC, c.extent.cx, c.extent.cy, CloseMetaFile(recorder)};
        SetClipboardData(CF_METAFILEPICT, Block({reinterpret_cast<const char*>(&data), sizeof data}));
        const PictureRecord saved = Saved("saved");
        EXPECT_TRUE((SIZE{saved.naturalWidth, saved.naturalHeight}) == c.natural) << saved.naturalWidth;
    }
}

// Another program reads the clipboard's extent in hundredths of a millimetre, whatever units the file counts in.
TEST_F(Clipboard, AMetafileGoesOutAtItsOwnSize) {
    // A metafile record holds its parameters in reverse, so the line goes to x 1900, y 900, inside
    // a picture of 2000 by 1000 units.
    const std::vector<Record> lines = {{META_LINETO, 900, 1900}};
    for (const int unitsPerInch : {1000, 2540, 96}) {
        PictureRecord picture = PictureOf(Metafile(lines, unitsPerInch));
        ASSERT_TRUE(ImgValidate(picture));
        const auto* data = static_cast<const METAFILEPICT*>(GlobalLock(GetClipboardData(CF_METAFILEPICT)));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->mm, MM_ANISOTROPIC);
        // At 1000 units to the inch the width of 2000 becomes 5080, and at 2540 it stays 2000. At
        // 96 it is nearly 52917, more than a signed sixteen-bit number holds.
        EXPECT_EQ(data->xExt, UtilMulDiv(2000, 2540, unitsPerInch)) << unitsPerInch;
        EXPECT_EQ(data->yExt, UtilMulDiv(1000, 2540, unitsPerInch)) << unitsPerInch;
        GlobalUnlock(GetClipboardData(CF_METAFILEPICT));
        const PictureRecord back = Saved("back");
        EXPECT_EQ((std::pair{back.naturalWidth, back.naturalHeight}),
                  (std::pair{picture.naturalWidth, picture.naturalHeight}))
            << unitsPerInch;
    }
}

TEST_F(ClipboardSample, SavesDibs) {
    for (const std::string name : {"indexed", "masks"}) {
        ClipEmpty();
        SetClipboardData(CF_DIB, Block(ReadWholeFile((name + ".dib").c_str())));
        Saved((name + ".bmp").c_str());
    }
}

TEST(PictureData, EveryKindCanBeStoredPlainOrPacked) {
    for (const std::string& bytes : {QuadrantMetafile(), EpsWithPreview(QuadrantBmp()), QuadrantBmp()}) {
        for (const bool compress : {false, true}) {
            // A new record for each pass, since the copy sets its Compressed flag.
            PictureRecord picture = PictureOf(bytes);
            ScopedFile design(FileOpen("design", FileMode::Write));
            // The four bytes in front mean that the picture does not start at the stream's
            // beginning, as in a real design.
            EXPECT_TRUE(FileWriteAll(*design, AsBytes("head")) && PctCopyIntoStream(*design, picture, compress));
            // Closes the file, so that all of it is on disk before it is read back.
            design.Reset();
            EXPECT_EQ(ReadWholeFile("design"), "head" + (compress ? Packed(bytes) : bytes));
            EXPECT_EQ(picture.flags.Has(PictureFlag::Compressed), compress);
            EXPECT_EQ(Shown(picture), kQuadrants) << "it still names the plain file";
        }
    }
}

TEST(PictureData, ADiskThatFillsInTheLastChunkFailsTheCopy) {
    PictureRecord picture = PictureOf(QuadrantBmp());
    const ScopedFile design(FileLinkStream(*MemNew<NearlyFullDisk>(), "design"));
    EXPECT_FALSE(PctCopyIntoStream(*design, picture, true));
    // Bytes were sent to the device, so the failure did not come from opening or reading the
    // picture.
    EXPECT_GT(FileTell(*design), 0) << "the copy began";
}
