/*
 * Walks the words of a metafile record by record, works out where drawing records keep their
 * points, and cuts the list off at the first record that claims more than it holds. WmfNextRecord
 * takes records off the front of a span, and WmfTruncateBad hands them to IsSound, which compares
 * counts, bitmaps and object indexes with the record's size and the header's object count. Point
 * records are measured by WmfPointsOf, which also tells the rewriting code which words to change.
 * Records are views into the metafile, so writing to one changes the metafile itself.
 */
#include "graphics/pictures/metafile/records.h"

#include <algorithm>

#include "platform/imaging/dib.h"

namespace {

constexpr int16_t kMemoryMetafile = 1;
constexpr int16_t kVersionWithDibs = 0x0300;

constexpr size_t kPenWords = 5;
constexpr size_t kBrushWords = 4;
constexpr size_t kFontWordsBeforeName = 9;

constexpr size_t WordsFor(size_t bytes) {
    return (bytes + 1) / 2;
}

/// Whether the record holds all of the DIB that begins at a parameter, or the given number of its rows.
bool HoldsDib(const MetafileRecord& record, size_t at, size_t colourUse, std::optional<size_t> rows = {}) {
    // A span may not be cut beyond its end, so a record too short to reach the DIB is turned away
    // first.
    if (at >= record.parameters.size())
        return false;
    const MetafileWords words = record.parameters.subspan(at);
    const std::span bytes(reinterpret_cast<const uint8_t*>(words.data()), words.size_bytes());
    const auto layout = DibReadLayout(bytes, static_cast<UINT>(colourUse));
    if (!layout)
        return false;
    // Only uncompressed rows have a fixed length, so a number of rows lowers the demand for BI_RGB
    // alone.
    const bool banded = rows && layout->header.biCompression == BI_RGB;
    return (banded ? *rows * layout->rowSize : layout->pixelSize) <= bytes.size() - layout->pixelOffset;
}

/// The same for a device bitmap, whose description is `at` and whose rows begin at `rowsAt`.
bool HoldsBitmap(const MetafileRecord& record, size_t at, size_t rowsAt) {
    const size_t format = record.Count(at + 4);
    // Rows are padded to whole words: 10 pixels of 1 plane and 4 bits are 40 bits, and (40 + 15) /
    // 16 gives 3 words. The 64 bits are for the product with the height below.
    const uint64_t rowWords = (uint64_t{record.Count(at + 1)} * LOBYTE(format) * HIBYTE(format) + 15) / 16;
    return rowsAt + rowWords * record.Count(at + 2) <= record.parameters.size();
}

/// Each band is a count, its top and bottom, that many edges, and the count again.
bool HoldsRegion(const MetafileRecord& record) {
    constexpr size_t kBandCountAt = 5;
    size_t end = 11;
    // A band with 2 edges moves the end from 11 to 17. The walk stops once the end has passed the
    // record, however many bands are claimed.
    for (size_t band = 0; band < record.Count(kBandCountAt) && end <= record.parameters.size(); ++band)
        end += record.Count(end) + 4;
    return end <= record.parameters.size();
}

size_t ParametersNeeded(const MetafileRecord& record) {
    switch (record.function) {
    // Playback reads these parameters whatever the record's size says.
    case META_SETBKMODE:
    case META_SETMAPMODE:
    case META_SETROP2:
    case META_SETRELABS:
    case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE:
    case META_SETTEXTCHAREXTRA:
    case META_SETTEXTALIGN:
    case META_RESTOREDC:
    case META_RESIZEPALETTE: return 1;
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
    case META_SETTEXTJUSTIFICATION:
    case META_SETMAPPERFLAGS:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_OFFSETCLIPRGN:
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT: return 2;
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: return 4;
    case META_PATBLT: return 6;
    case META_CREATEPENINDIRECT: return kPenWords;
    case META_CREATEBRUSHINDIRECT: return kBrushWords;
    case META_CREATEFONTINDIRECT: return kFontWordsBeforeName;
    // With a box and 5 characters, the text begins at 8 and takes 3 words, so 11 are needed.
    // Character spacing behind the text is not demanded.
    case META_EXTTEXTOUT: return WmfTextBoxOf(record).End() + WordsFor(record.Count(2));
    case META_ESCAPE: return 2 + WordsFor(record.Count(1));
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE: return 2 + 2 * record.Count(1);
    // Point records need everything up to their last point. A function without points comes out at
    // 0 and passes at any size.
    default: return WmfPointsOf(record).End();
    }
}

bool IsSound(const MetafileRecord& record, size_t objectCount) {
    // A copy without a bitmap has as many parameters as the high byte of its function says.
    const bool withoutBitmap = record.parameters.size() == HIBYTE(record.function);
    switch (record.function) {
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_INVERTREGION:
    case META_PAINTREGION: return !record.parameters.empty() && record.Count(0) < objectCount;
    // Index 0 passes even when the metafile has no objects.
    case META_SELECTCLIPREGION: return !record.parameters.empty() && record.Count(0) < std::max<size_t>(objectCount, 1);
    case META_SELECTPALETTE:
    case META_FILLREGION:
    case META_FRAMEREGION: return std::max(record.Count(0), record.Count(1)) < objectCount;
    case META_CREATEREGION: return HoldsRegion(record);
    case META_STRETCHDIB: return HoldsDib(record, 11, record.Count(2));
    case META_SETDIBTODEV: return HoldsDib(record, 9, record.Count(0), record.Count(1));
    case META_DIBSTRETCHBLT: return withoutBitmap || HoldsDib(record, 10, DIB_RGB_COLORS);
    // META_DIBBITBLT is 0x0940, so exactly 9 parameters mean that there is no bitmap to look for.
    case META_DIBBITBLT: return withoutBitmap || HoldsDib(record, 8, DIB_RGB_COLORS);
    case META_DIBCREATEPATTERNBRUSH: return HoldsDib(record, 2, record.Count(1));
    case META_STRETCHBLT: return withoutBitmap || HoldsBitmap(record, 10, 15);
    case META_BITBLT: return withoutBitmap || HoldsBitmap(record, 8, 13);
    case META_CREATEPATTERNBRUSH: return HoldsBitmap(record, 0, 16);
    default: return ParametersNeeded(record) <= record.parameters.size();
    }
}

PointRun PointsOfPolygons(const MetafileRecord& record) {
    // The number of polygons is followed by a point count for each and then by the points. Counts
    // of 3 and 4 give a run that starts at 3, has 7 points and ends at 17.
    const size_t polygons = record.Count(0);
    uint64_t points = 0;
    for (size_t i = 1; i <= std::min(polygons, record.parameters.size()); ++i)
        points += record.Count(i);
    // More than the record can hold is too many, and need not be counted exactly.
    return {1 + polygons, static_cast<size_t>(std::min<uint64_t>(points, record.Size())), PointRun::XFirst};
}

}  // namespace

std::optional<MetafileRecord> WmfNextRecord(MetafileWords& rest) {
    if (rest.size() < kRecordHeadWords)
        return std::nullopt;
    const size_t size = WmfLongAt(rest, 0);
    const auto function = static_cast<uint16_t>(rest[2]);
    // The size includes the head. A size of 0 would leave `rest` where it is, and a loop over the
    // records would never end.
    if (function == kEndRecord || size < kRecordHeadWords || size > rest.size())
        return std::nullopt;
    const MetafileRecord record = {function, rest.subspan(kRecordHeadWords, size - kRecordHeadWords)};
    rest = rest.subspan(size);
    return record;
}

PointRun WmfPointsOf(const MetafileRecord& record) {
    switch (record.function) {
    case META_LINETO:
    case META_MOVETO:
    case META_EXTTEXTOUT: return {0, 1};
    case META_FLOODFILL:
    case META_SETPIXEL: return {2, 1};
    case META_EXTFLOODFILL: return {3, 1};
    // The text lies between its length and the point: 5 characters take 3 words, so the point
    // begins at 4.
    case META_TEXTOUT: return {1 + WordsFor(record.Count(0)), 1};
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
    case META_ELLIPSE:
    case META_RECTANGLE: return {0, 2};
    // The first two parameters are the size of the corner ellipse, which is no position and must
    // not be mapped as one.
    case META_ROUNDRECT: return {2, 2};
    case META_ARC:
    case META_PIE:
    case META_CHORD: return {0, 4};
    case META_POLYGON:
    case META_POLYLINE: return {1, record.Count(0), PointRun::XFirst};
    case META_POLYPOLYGON: return PointsOfPolygons(record);
    default: return {};
    }
}

PointRun WmfTextBoxOf(const MetafileRecord& record) {
    // Without either option the run is empty and ends where it begins, which is where the text
    // then starts.
    return {kTextOptionsAt + 1, record.Count(kTextOptionsAt) & kTextBoxOptions ? 2u : 0u, PointRun::XFirst};
}

MetafileWords WmfTruncateBad(MetafileWords metafile) {
    const auto objectCount = static_cast<uint16_t>(metafile[metafile_header::ObjectCount]);
    // The room for the end record is kept out of the walk, so that record fits behind whatever is
    // accepted. The span must have at least 12 words, for the header and this room.
    MetafileWords rest = metafile.first(metafile.size() - kRecordHeadWords).subspan(kMetafileHeaderWords);
    size_t used = kMetafileHeaderWords;
    size_t largest = kRecordHeadWords;
    for (auto record = WmfNextRecord(rest); record && IsSound(*record, objectCount); record = WmfNextRecord(rest)) {
        // Counted apart from `rest`, which has already moved past a record that IsSound then
        // refuses.
        used += record->Size();
        largest = std::max(largest, record->Size());
    }
    if (used == kMetafileHeaderWords)
        return {};

    WmfPutLong(metafile, used, kRecordHeadWords);
    metafile[used + 2] = kEndRecord;
    used += kRecordHeadWords;
    metafile[metafile_header::Type] = kMemoryMetafile;
    metafile[metafile_header::HeaderSize] = kMetafileHeaderWords;
    metafile[metafile_header::Version] = kVersionWithDibs;
    // Both sizes are in words, and the total includes the header and the end record.
    WmfPutLong(metafile, metafile_header::Size, used);
    WmfPutLong(metafile, metafile_header::LargestRecord, largest);
    return metafile.first(used);
}
