// Raster files that another program wrote without one of the parts that their format lets them leave out. The
// system's codecs are handed what the program cannot read itself, and a codec that reads half of such a file must
// cost the user no more than that picture: it is refused, or shown, and the program goes on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "foundation/test_files.h"
#include "graphics/picture_files.h"

namespace {

using Bytes = std::string;

/// A GIF of one pixel with the tables asked for; the pixel's code stream is the same either way.
Bytes Gif(const char* version, bool fileTable, bool ownTable, const Bytes& extensions = "") {
    const Bytes table = Bytes("\xFF\x00\x00\x00\x00\xFF", 6);  // two colours: red and blue
    const char tableFlag = '\x80';
    Bytes gif = Bytes(version) + LittleEndian(1, 2) + LittleEndian(1, 2) + (fileTable ? tableFlag : '\0') +
                Bytes(2, '\0') + (fileTable ? table : "") + extensions;
    gif += '\x2C' + LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(1, 2) +
           (ownTable ? tableFlag : '\0') + (ownTable ? table : "");
    return gif + Bytes("\x02\x02\x44\x01\x00\x3B", 6);
}

const Bytes kControlExtension = Bytes("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);

/// A TIFF entry: tag, type (3 a short, 4 a long), count and the value itself.
Bytes Entry(int tag, int type, int count, uint32_t value) {
    return LittleEndian(tag, 2) + LittleEndian(type, 2) + LittleEndian(count) + LittleEndian(value);
}

enum Tag {
    Width = 256,
    Height = 257,
    Bits = 258,
    Packing = 259,
    Photometric = 262,
    Strips = 273,
    Samples = 277,
    RowsPerStrip = 278,
    StripBytes = 279,
    Colours = 320
};

/// A TIFF of 2 x 2 grey or palette pixels without the tag `left` (0 for none). The pixels follow the directory.
Bytes Tiff(int photometric, int left) {
    constexpr int kShort = 3, kLong = 4;
    constexpr int kPalette = 3;
    const int entryCount = photometric == kPalette ? 10 : 9;
    const uint32_t pixels = 8 + 2 + 12 * entryCount + 4;
    const uint32_t colours = pixels + 4;
    const struct {
        int tag, type, count;
        uint32_t value;
    } entries[] = {
        {Width, kShort, 1, 2},
        {Height, kShort, 1, 2},
        {Bits, kShort, 1, 8},
        {Packing, kShort, 1, 1},
        {Photometric, kShort, 1, static_cast<uint32_t>(photometric)},
        {Strips, kLong, 1, pixels},
        {Samples, kShort, 1, 1},
        {RowsPerStrip, kShort, 1, 2},
        {StripBytes, kLong, 1, 4},
        {Colours, kShort, 3 * 256, colours},
    };
    Bytes directory;
    int written = 0;
    for (const auto& entry : entries) {
        if (written == entryCount)
            break;
        ++written;
        directory +=
            entry.tag == left ? Entry(0xFFFE, kShort, 1, 0) : Entry(entry.tag, entry.type, entry.count, entry.value);
    }
    Bytes tiff = "II*" + Bytes(1, '\0') + LittleEndian(8) + LittleEndian(entryCount, 2) + directory + LittleEndian(0);
    tiff += Bytes("\x00\x01\x01\x00", 4);
    if (photometric == kPalette)
        tiff += Bytes(3 * 256 * 2, '\x80');
    return tiff;
}

/// An 8-bit BMP of one pixel whose header promises colours that the file does not hold.
Bytes BmpWithoutColours(int depth, DWORD compression) {
    const Bytes header = LittleEndian(40) + LittleEndian(1) + LittleEndian(1) + LittleEndian(1, 2) +
                         LittleEndian(depth, 2) + LittleEndian(compression) + std::string(20, '\0');
    const Bytes pixels(4, '\x01');
    return "BM" + LittleEndian(14 + 40 + 4) + LittleEndian(0) + LittleEndian(14 + 40) + header + pixels;
}

/// A JPEG fixture without its segments of one marker, which a decoder may do without (or must refuse).
Bytes JpegWithout(uint8_t marker) {
    const Bytes sound =
        ReadWholeFile((std::string(std::getenv("PLUMTAG_SOURCE")) + "\\tests\\fixtures\\pictures\\grey.jpg").c_str());
    Bytes kept = sound.substr(0, 2);
    size_t at = 2;
    while (at + 4 <= sound.size() && static_cast<uint8_t>(sound[at]) == 0xFF) {
        const auto code = static_cast<uint8_t>(sound[at + 1]);
        if (code == 0xDA) {  // the scan runs to the end
            kept += sound.substr(at);
            break;
        }
        const size_t length = 2 + (static_cast<uint8_t>(sound[at + 2]) << 8 | static_cast<uint8_t>(sound[at + 3]));
        if (code != marker)
            kept += sound.substr(at, length);
        at += length;
    }
    return kept;
}

Bytes BigEndian(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

Bytes PngChunk(const char* name, const Bytes& body) {
    const Bytes named = name + body;
    const uLong check = crc32(0, reinterpret_cast<const Bytef*>(named.data()), static_cast<uInt>(named.size()));
    return BigEndian(static_cast<uint32_t>(body.size())) + named + BigEndian(static_cast<uint32_t>(check));
}

/// An interlaced PNG of 2 x 2 pixels, which the system's codec reads, with the chunks `extra` before its data.
Bytes InterlacedPng(int colourType, int samples, const Bytes& extra) {
    // Each pass that has pixels is its own small picture: (0,0), then (1,0) and (0,1) of the later passes.
    const Bytes pixel(static_cast<size_t>(samples), '\x01');
    const Bytes rows = '\0' + pixel + '\0' + pixel + '\0' + pixel + pixel;
    Bytes packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    const Bytes header = BigEndian(2) + BigEndian(2) + Bytes{8, char(colourType), 0, 0, 1};
    return Bytes("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + extra + PngChunk("IDAT", packed) +
           PngChunk("IEND", "");
}

enum class Expect { Shown, Refused, Either };

}  // namespace

TEST(LackingParts, EveryRasterKindIsShownOrRefusedAndTheProgramGoesOn) {
    constexpr int kPalette = 3, kGrey = 1;
    const struct {
        const char* name;
        Bytes file;
        Expect expect;
    } cases[] = {
        {"GIF87a without any colour table", Gif("GIF87a", false, false), Expect::Refused},
        {"GIF89a without any colour table", Gif("GIF89a", false, false, kControlExtension), Expect::Refused},
        {"GIF with only its picture's table", Gif("GIF89a", false, true, kControlExtension), Expect::Shown},
        {"GIF with only the file's table", Gif("GIF87a", true, false), Expect::Shown},
        {"GIF cut off before its picture", Gif("GIF87a", true, false).substr(0, 19), Expect::Refused},
        {"TIFF of a palette without its colours", Tiff(kPalette, Colours), Expect::Either},
        {"TIFF without its photometric", Tiff(kGrey, Photometric), Expect::Either},
        {"TIFF without its bits per sample", Tiff(kGrey, Bits), Expect::Either},
        {"TIFF without its strip sizes", Tiff(kGrey, StripBytes), Expect::Either},
        {"TIFF without its strips", Tiff(kGrey, Strips), Expect::Either},
        {"TIFF without its rows per strip", Tiff(kGrey, RowsPerStrip), Expect::Either},
        {"BMP of 8 bits without colours", BmpWithoutColours(8, BI_RGB), Expect::Either},
        {"BMP of 16 bits without masks", BmpWithoutColours(16, BI_BITFIELDS), Expect::Either},
        {"BMP of 8 bits run-length packed without colours", BmpWithoutColours(8, BI_RLE8), Expect::Either},
        {"interlaced PNG of a palette without its colours", InterlacedPng(3, 1, ""), Expect::Refused},
        {"interlaced PNG of a palette without colours, with transparency",
         InterlacedPng(3, 1, PngChunk("tRNS", "\x80")), Expect::Refused},
        {"interlaced grey PNG with a suggested palette only",
         InterlacedPng(0, 1, PngChunk("sPLT", Bytes("p\0\x08", 3))), Expect::Either},
        {"JPEG without its Huffman tables", JpegWithout(0xC4), Expect::Either},
        {"JPEG without its quantisation tables", JpegWithout(0xDB), Expect::Either},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRecord picture = PictureOf(c.file);
        const bool shown = !picture.flags.Has(PictureFlag::LoadFailed);
        if (c.expect != Expect::Either) {
            EXPECT_EQ(shown, c.expect == Expect::Shown);
        }
        // Drawing reads the pixels and their colours, which is where a codec meets what is missing.
        const Canvas canvas(20, 20);
        PicDraw(*canvas, picture, 0, 0, 20, 20);
        PicRelease(picture);
    }
    PicCacheFlush();
}
