// Small pictures for tests, and what a canvas shows of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/pack_stream.h"
#include "foundation/test_files.h"
#include "graphics/canvas.h"
#include "graphics/pictures/picture.h"
#include "platform/base/bytes.h"

inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kYellow = RGB(255, 255, 0);

/// Top left, top right, bottom left, bottom right.
using Quadrants = std::array<COLORREF, 4>;
// Four different colours, so that each turn, mirroring or crop gives an arrangement of its own.
inline constexpr Quadrants kQuadrants = {kRed, kGreen, kBlue, kYellow};

inline Quadrants QuadrantsOf(const Canvas& canvas, const RECT& area) {
    // Samples the middle of each quadrant, away from edges where scaling may blend colours. For an
    // area from 0 to 80 these are 20 and 60.
    const int left = area.left + Width(area) / 4, right = area.right - Width(area) / 4;
    const int top = area.top + Height(area) / 4, bottom = area.bottom - Height(area) / 4;
    return {canvas.At(left, top), canvas.At(right, top), canvas.At(left, bottom), canvas.At(right, bottom)};
}

/// A function, then its parameters.
using Record = std::vector<int>;

/// A placeable metafile of 2000 x 1000 units, two inches wide, without an end record.
inline std::string Metafile(const std::vector<Record>& records, int unitsPerInch = 1000) {
    std::string body;
    for (const Record& record : records) {
        // A record's size is in words and counts itself: two words for the size, then the function
        // and its parameters. META_MOVETO with two parameters gives 5.
        body += LittleEndian(record.size() + 2);
        for (const int word : record)
            body += LittleEndian(word, 2);
    }
    std::string file = LittleEndian(0x9AC6CDD7);
    // After the key come a handle, the bounds, the units per inch, two reserved words and a
    // checksum, then the type, header size and version of the plain header. The checksum stays 0,
    // so these files load only while the loader does not insist on it.
    for (const int word : {0, 0, 0, 2000, 1000, unitsPerInch, 0, 0, 0, 1, 9, 0x300})
        file += LittleEndian(word, 2);
    // The size is in words, 9 for the header and the rest for the records. The header also
    // announces room for 8 objects, which bounds the indexes that records may use.
    return file + LittleEndian(9 + body.size() / 2) + LittleEndian(8, 2) + LittleEndian(100) + LittleEndian(0, 2) +
           body;
}

inline Record FontRecordWith(int escapement) {
    // The escapement is in tenths of a degree, unlike a picture's angle in hundredths. The face
    // name is packed two characters to a word, low byte first, and the zero high byte of the last
    // word ends it.
    return {META_CREATEFONTINDIRECT, -120, 0, escapement, 0, FW_NORMAL, 0, 0, 0, 0, 0x7241, 0x6169, 'l'};
}

inline std::string QuadrantMetafile() {
    std::vector<Record> records = {{META_SETWINDOWORG, 0, 0}, {META_SETWINDOWEXT, 1000, 2000}};
    for (int i = 0; i < 4; ++i) {
        // For i = 3 this gives left 1000 and top 500, the bottom right quadrant.
        const int left = i % 2 * 1000, top = i / 2 * 500;
        records.push_back({META_CREATEBRUSHINDIRECT, BS_SOLID, LOWORD(kQuadrants[i]), HIWORD(kQuadrants[i]), 0});
        // A new object takes the lowest free index, so the brushes are 0 to 3 and the font further
        // down is 4. Adding an object before them would shift these numbers.
        records.push_back({META_SELECTOBJECT, i});
        records.push_back({META_RECTANGLE, top + 500, left + 1000, top, left});
    }
    // The text begins at (20, 20) and is about 120 units high, so it ends above the row at 250
    // where QuadrantsOf samples the upper quadrants.
    records.insert(records.end(),
                   {FontRecordWith(0), {META_SELECTOBJECT, 4}, {META_TEXTOUT, 4, 0x6C50, 0x6D75, 20, 20}});
    return Metafile(records);
}

/// A packed true-colour DIB of 40 x 20 pixels.
inline std::string QuadrantDib(const Quadrants& colours = kQuadrants) {
    // The 24 zero bytes are the rest of the 40-byte header: no compression, and sizes and colour
    // counts left open.
    std::string dib = LittleEndian(40) + LittleEndian(40) + LittleEndian(20) + LittleEndian(1, 2) +
                      LittleEndian(24, 2) + std::string(24, '\0');
    // Rows are stored from the bottom up.
    for (int y = 19; y >= 0; --y) {
        for (int x = 0; x < 40; ++x) {
            // For x = 5 and y = 12 the index is 1 * 2 + 0 = 2, bottom left.
            const COLORREF colour = colours[y / 10 * 2 + x / 20];
            // A DIB stores blue first and a COLORREF red first, so the two are swapped. A row of
            // 40 * 3 = 120 bytes is a multiple of four and needs no padding.
            dib += LittleEndian(RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)), 3);
        }
    }
    return dib;
}

/// A true-colour BMP file that has the colour `at(x, y)` at each pixel.
template <typename ColourAt>
std::string PixelBmp(int width, int height, ColourAt at) {
    // Rows are padded to a multiple of four bytes; a width of 2 takes 6 bytes and is stored in 8.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string dib = LittleEndian(40) + LittleEndian(width) + LittleEndian(height) + LittleEndian(1, 2) +
                      LittleEndian(24, 2) + std::string(24, '\0');
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += LittleEndian(RGB(GetBValue(at(x, y)), GetGValue(at(x, y)), GetRValue(at(x, y))), 3);
        row.resize(stride, '\0');
        dib += row;
    }
    // The pixels begin at 54, after 14 bytes of file header and 40 of bitmap header.
    return "BM" + LittleEndian(14 + dib.size()) + LittleEndian(0) + LittleEndian(54) + dib;
}

inline std::string QuadrantBmp(const Quadrants& colours = kQuadrants) {
    const std::string dib = QuadrantDib(colours);
    return "BM" + LittleEndian(14 + dib.size()) + LittleEndian(0) + LittleEndian(54) + dib;
}

/// Four quadrants in a box of 144 x 72 points that does not begin at the origin.
inline const std::string kQuadrantEps =
    "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 10 20 154 92\r\n"
    "1 0 0 setrgbcolor 10 56 72 36 rectfill 0 1 0 setrgbcolor 82 56 72 36 rectfill\r\n"
    "0 0 1 setrgbcolor 10 20 72 36 rectfill 1 1 0 setrgbcolor 82 20 72 36 rectfill\r\n"
    "showpage\r\n";

inline std::string EpsWithPreview(const std::string& preview) {
    // The header of 32 bytes gives offset and length of the PostScript, eight zero bytes for no
    // metafile, then offset and length of the preview. The offsets count from the header's start.
    return LittleEndian(0xC6D3D0C5) + LittleEndian(32) + LittleEndian(kQuadrantEps.size()) + std::string(8, '\0') +
           LittleEndian(32 + kQuadrantEps.size()) + LittleEndian(preview.size()) + LittleEndian(0) + kQuadrantEps +
           preview;
}

inline std::string Packed(const std::string& bytes) {
    {
        const ScopedFile file(FileOpen("packed.tmp", FileMode::Write));
        // Being declared last, the packing stream is closed first, while the file under it is
        // still open. Both are closed before the result is read.
        const ScopedFile packed(FilePackOpenWrite(*file));
        EXPECT_TRUE(FileWriteAll(*packed, AsBytes(bytes)));
    }
    return ReadWholeFile("packed.tmp");
}

/// A loaded full-colour picture on white paper; `LoadFailed` tells when it did not load.
inline PictureRecord PictureIn(const char* path, int offset = 0, FlagSet<PictureFlag> flags = {}) {
    StartProgramForTests();
    PictureRecord picture = {.flags = flags | PictureFlag::FullColour, .paperColour = kWhite};
    // The last argument says that the file is not private to the record, so releasing the picture
    // leaves it on disk.
    PicSetFile(picture, path, offset, false);
    PicLoad(nullptr, picture);
    return picture;
}

/// The same, in a new file.
inline PictureRecord PictureOf(const std::string& bytes, int offset = 0, FlagSet<PictureFlag> flags = {}) {
    // Each call writes a name of its own, so pictures made earlier keep their files. The names
    // have no extension, so the kind must be found from the contents.
    static int files = 0;
    const std::string path = "picture" + std::to_string(++files);
    WriteWholeFile(path.c_str(), bytes);
    return PictureIn(path.c_str(), offset, flags);
}
