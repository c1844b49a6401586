// Reading, copying and writing placeable metafiles.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "graphics/pictures/metafile/metafile.h"
#include "graphics/pictures/metafile/rewriting.h"
#include "graphics/pictures/picture_source.h"
#include "platform/base/bytes.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kHiMetricPerInch = 2540;

// `stored` keeps the header's raw bytes, so that a copy can repeat them exactly, including those
// that are not parsed.
struct PlaceableHeader {
    RECT frame{};
    int unitsPerInch = 0;
    std::array<uint8_t, kPlaceableHeaderSize> stored{};
};

std::span<uint8_t> BytesOf(MetafileWords words) {
    return {reinterpret_cast<uint8_t*>(words.data()), words.size_bytes()};
}

std::optional<PlaceableHeader> ReadPlaceableHeader(FileStream& stream) {
    PlaceableHeader header;
    ByteReader reader(header.stored);
    // The reader was set on the buffer while it was still empty. The key may be taken only once
    // the file has filled it, which the order of the two conditions ensures.
    if (!FileReadAll(stream, header.stored) || reader.U32() != kPlaceableKey)
        return std::nullopt;
    reader.Skip(sizeof(WORD));
    // The values lie in the file as left, top, right and bottom. Braces guarantee that the four
    // reads happen in that order.
    header.frame = {reader.I16(), reader.I16(), reader.I16(), reader.I16()};
    header.unitsPerInch = reader.U16();
    return header;
}

bool WritePlaceableHeader(FileStream& stream, SIZE extent, int unitsPerInch) {
    std::array<uint8_t, kPlaceableHeaderSize> bytes{};
    ByteWriter writer(bytes);
    writer.U32(kPlaceableKey);
    writer.Zeros(3 * sizeof(WORD));  // The handle, and the frame's left and top.
    writer.I16(extent.cx);
    writer.I16(extent.cy);
    writer.U16(unitsPerInch);
    return FileWriteAll(stream, bytes);
}

/// Reads the metafile's own header, and gives its size in words, or 0 when that is impossible. Writers often get the
/// size wrong, so in a file of its own the file's length counts.
size_t ReadMetafileHeader(FileStream& stream, bool fileOfItsOwn, MetafileWords header) {
    // Measured before the header is read, because the size in words counts from the header's
    // start.
    const int32_t available = FileLength(stream) - FileTell(stream);
    if (available <= 0 || !FileReadAll(stream, BytesOf(header)))
        return 0;
    const size_t availableWords = available / sizeof(WORD);
    // The corrected size is written into the caller's header, so it also reaches the loaded block
    // or the copied file. An embedded metafile keeps its own figure, as other data may follow it.
    if (fileOfItsOwn)
        WmfPutLong(header, metafile_header::Size, availableWords);
    const size_t size = WmfLongAt(header, metafile_header::Size);
    // The lower bound lets callers subtract the header's length without wrapping round, and the
    // upper one keeps them from reading past the end of the file.
    return size >= kMetafileHeaderWords && size <= availableWords ? size : 0;
}

/// The whole metafile, with room for an end record behind it.
MemArray<int16_t> ReadMetafile(FileStream& stream, bool fileOfItsOwn) {
    std::array<int16_t, kMetafileHeaderWords> header{};
    const size_t size = ReadMetafileHeader(stream, fileOfItsOwn, header);
    MemArray<int16_t> words(size + kRecordHeadWords);
    // The stream already stands behind the header, so only the rest is read, into its place
    // further on. The tests for size and memory must come first, because the subspan is valid only
    // after them.
    if (size == 0 || !words || !FileReadAll(stream, BytesOf(words.Span().first(size).subspan(header.size()))))
        return {};
    std::ranges::copy(header, words.begin());
    return words;
}

int UnitsPerInchOf(const METAFILEPICT& picture) {
    switch (picture.mm) {
    case MM_TEXT: return GfxScreenResolution().x;
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return kHiMetricPerInch;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    // Negative extents give only the proportions; such a picture is made an inch wide.
    case MM_ISOTROPIC:
    // An extent of -300 gives 300 units per inch, and so a width of one inch, with the height in
    // the same units. The limit is there because the lowest 32-bit number has no positive
    // counterpart.
    case MM_ANISOTROPIC: return picture.xExt >= 0 ? kHiMetricPerInch : -std::max<int>(picture.xExt, -INT32_MAX);
    // A header written with 0 units is turned down by WmfGetInfo and WmfLoad.
    default: return 0;
    }
}

/// The frame has 16 bits, so a large picture is described in coarser units.
bool WriteHeaderFor(FileStream& stream, const METAFILEPICT& picture) {
    const int64_t width = std::llabs(picture.xExt);
    const int64_t height = std::llabs(picture.yExt);
    const int64_t unitsPerInch = std::max(UnitsPerInchOf(picture), 1);
    // Rounded up, so that the larger side fits. For 50000 by 30000 at 2540 per inch the divisor is
    // 2, which leaves 1270 units per inch and a frame of 25000 by 15000.
    const int64_t divisor = std::max<int64_t>((std::max(width, height) + INT16_MAX - 1) / INT16_MAX, 1);
    const int64_t coarser = std::max<int64_t>(unitsPerInch / divisor, 1);
    const auto scaled = [&](int64_t extent) {
        // The limit matters when the units cannot get coarse enough, because `coarser` stops at 1.
        return static_cast<LONG>(std::min<int64_t>(extent * coarser / unitsPerInch, INT16_MAX));
    };
    return WritePlaceableHeader(stream, {scaled(width), scaled(height)},
                                UnitsPerInchOf(picture) != 0 ? static_cast<int>(coarser) : 0);
}

}  // namespace

bool WmfGetInfo(FileStream& stream, PictureRecord& picture) {
    const PictureData data(stream, picture.offset, picture.flags);
    const auto header = ReadPlaceableHeader(data.Stream());
    // The units per inch are the divisor below. A frame 5000 wide at 1000 per inch becomes 480
    // pixels on a screen of 96 per inch.
    if (!header || header->unitsPerInch == 0)
        return false;
    const POINT screen = GfxScreenResolution();
    PicDescribe(picture, PictureKind::Metafile, UtilMulDiv(Width(header->frame), screen.x, header->unitsPerInch),
                UtilMulDiv(Height(header->frame), screen.y, header->unitsPerInch), 1);
    return true;
}

LoadedMetafile WmfLoad(FileStream& stream, int32_t offset, FlagSet<PictureFlag> flags, const MetafileView& view) {
    const PictureData data(stream, offset, flags);
    const auto header = ReadPlaceableHeader(data.Stream());
    MemArray<int16_t> block =
        header && header->unitsPerInch != 0 ? ReadMetafile(data.Stream(), offset == 0) : MemArray<int16_t>();
    MetafileWords words = block ? WmfTruncateBad(block) : MetafileWords();
    if (words.empty())
        return {};

    const SIZE extent = {Width(header->frame), Height(header->frame)};
    MetafileFrame frame = {TopLeft(header->frame), extent};
    if (PicIsFreeAngle(view.angle)) {
        // `words` is only a view, and the block it looks into is replaced here. It has to be taken
        // anew from the new block, whose records are checked in their turn.
        block = WmfRotateFree(words, view, frame);
        words = block ? WmfTruncateBad(block) : MetafileWords();
    } else if (view.angle != 0 || view.crop != RECT{}) {
        // Quarter turns and crops change the records in place, so the same words stay in use and
        // only the frame is new.
        frame = WmfRotateQuarter(words, view, frame);
    }
    if (words.empty())
        return {};
    // SetMetaFileBitsEx makes a metafile from a copy of the bits, so the block may be freed on
    // return. The extent handed out is the header's, whatever the view.
    return {ScopedMetafile(SetMetaFileBitsEx(words.size_bytes(), BytesOf(words).data())), extent, header->unitsPerInch,
            frame};
}

bool WmfCopyBytes(FileStream& source, FileStream& destination, uint32_t count) {
    return count == 0 || FileCopyStream(source, destination, count);
}

bool WmfCopy(FileStream& source, FileStream& destination) {
    // The position has to be asked for before the header is read, which moves it.
    const bool fileOfItsOwn = FileTell(source) == 0;
    const auto placeable = ReadPlaceableHeader(source);
    std::array<int16_t, kMetafileHeaderWords> header{};
    const size_t size = placeable ? ReadMetafileHeader(source, fileOfItsOwn, header) : 0;
    // Both headers have been read, so the source stands at the first record and only the remaining
    // words are copied. A failure can leave part of the metafile in the destination.
    return size != 0 && FileWriteAll(destination, placeable->stored) && FileWriteAll(destination, BytesOf(header)) &&
           WmfCopyBytes(source, destination, (size - header.size()) * sizeof(WORD));
}

bool WmfWriteFromPict(FileStream& destination, HGLOBAL block) {
    const LockedGlobal<METAFILEPICT> picture(block);
    if (!picture || !picture->hMF)
        return false;
    // Called without a buffer, GetMetaFileBitsEx gives only the size. Nothing is written until the
    // second call has fetched the bits.
    const MemArray<uint8_t> bits(GetMetaFileBitsEx(picture->hMF, 0, nullptr));
    return bits && GetMetaFileBitsEx(picture->hMF, bits.size(), bits.data()) != 0 &&
           WriteHeaderFor(destination, *picture.Get()) && FileWriteAll(destination, bits);
}

bool PctClipPutMetafile(FileStream& stream, int32_t offset, FlagSet<PictureFlag> flags) {
    ScopedGlobal block(GlobalAlloc(GHND, sizeof(METAFILEPICT)));
    LoadedMetafile metafile = WmfLoad(stream, offset, flags);
    // The clipboard's extent is in hundredths of a millimetre.
    const auto hiMetric = [&](LONG extent) { return UtilMulDiv(extent, kHiMetricPerInch, metafile.unitsPerInch); };
    // The lock lasts until the end of this statement, so the block is unlocked again before the
    // clipboard gets it. The conversion divides by the units per inch, and runs only when the
    // metafile has loaded.
    if (const LockedGlobal<METAFILEPICT> picture(block.Get()); picture && metafile.handle)
        *picture.Get() = {MM_ANISOTROPIC, hiMetric(metafile.storedExtent.cx), hiMetric(metafile.storedExtent.cy),
                          metafile.handle.Get()};
    else
        return false;
    if (!SetClipboardData(CF_METAFILEPICT, block.Get()))
        return false;
    // The clipboard now owns the block and the metafile that it names, so neither may be freed
    // here. On the earlier returns both still belong to this function and are freed.
    block.Release();
    metafile.handle.Release();
    return true;
}
