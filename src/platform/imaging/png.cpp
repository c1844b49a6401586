/*
 * Reads PNG files with zlib, row by row, into a true-colour image of the size asked for.
 * PngReadHeader checks the header, and PngDecode takes it and walks the same bytes again. One
 * Chunks cursor serves first the loop that gathers palette and transparency, then RowReader, which
 * goes on through the data chunks, inflates them and undoes the filters. RowColours puts the
 * columns that the shrinker names over white, and the shrinker takes them from there. RowReader
 * holds two rows at a time, so the picture is not inflated as a whole.
 */
#include "platform/imaging/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/imaging/pixels.h"
#include "platform/imaging/shrinker.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeaderDataSize = 13;
constexpr size_t kChunkFrame = 12;  // Length, name and check sum.
constexpr int kMaxPaletteSize = 256;
constexpr int kMaxBitDepth = 16;

namespace colour_type {
constexpr int Grey = 0;
constexpr int Rgb = 2;
constexpr int Indexed = 3;
constexpr int GreyAlpha = 4;
constexpr int Rgba = 6;
}  // namespace colour_type

namespace filter {
constexpr int None = 0;
constexpr int Sub = 1;
constexpr int Up = 2;
constexpr int Average = 3;
constexpr int Paeth = 4;
}  // namespace filter

uint32_t BigEndian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Packs a name the way BigEndian reads one, so that names compare as numbers: "IDAT" is
// 0x49444154. The array of five counts the closing zero.
constexpr uint32_t ChunkName(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint8_t(name[3]);
}

int SamplesPerPixel(int colourType) {
    switch (colourType) {
    case colour_type::Rgb: return 3;
    case colour_type::GreyAlpha: return 2;
    case colour_type::Rgba: return 4;
    default: return 1;
    }
}

// Colour types outside the five are refused here, which lets PixelOf take whatever its other cases
// leave over as Rgba.
bool IsAllowedDepth(int colourType, int depth) {
    switch (colourType) {
    case colour_type::Grey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == kMaxBitDepth;
    case colour_type::Indexed: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case colour_type::Rgb:
    case colour_type::GreyAlpha:
    case colour_type::Rgba: return depth == 8 || depth == kMaxBitDepth;
    default: return false;
    }
}

struct Chunk {
    uint32_t name;
    std::span<const uint8_t> data;
};

/// The chunks of a file in order; an end that is cut short ends them.
class Chunks {
public:
    // The file must be at least as long as the signature, or the subtractions in Next would wrap.
    // Both keep their sense from then on, as at_ moves only by lengths that were found to fit.
    explicit Chunks(std::span<const uint8_t> file) : file_(file), at_(kSignature.size()) {}

    std::optional<Chunk> Next() {
        if (file_.size() - at_ < kChunkFrame)
            return std::nullopt;
        const uint32_t length = BigEndian(&file_[at_]);
        // The length is compared with what is left instead of being added to the position, so a
        // value near the 32-bit limit cannot overflow. With 24 bytes left, a chunk may hold 12 at
        // most.
        if (length > file_.size() - at_ - kChunkFrame)
            return std::nullopt;
        const Chunk chunk{BigEndian(&file_[at_ + 4]), file_.subspan(at_ + 8, length)};
        at_ += kChunkFrame + length;
        return chunk;
    }

private:
    std::span<const uint8_t> file_;
    size_t at_;
};

/// What a pixel's colour is made of before it is put over white.
struct Colours {
    // Entries that the file does not give stay black. With all 256 in place, an index of up to 8
    // bits is in range however short the file's palette is.
    std::array<RGBQUAD, kMaxPaletteSize> palette{};
    std::array<uint8_t, kMaxPaletteSize> paletteAlpha{};
    // Holds samples as the file stores them, before they are scaled. A grey key uses the first
    // entry only.
    std::optional<std::array<uint16_t, 3>> transparent;  ///< The one grey or colour that is not there.
};

// Mixes in whole numbers: alpha 255 keeps the channel and alpha 0 gives white. Channel 100 at
// alpha 128 loses 155 * 128 / 255 = 77 from 255, which gives 178.
uint8_t OverWhite(int channel, int alpha) {
    return static_cast<uint8_t>(kChannelMax - (kChannelMax - channel) * alpha / kChannelMax);
}

/// Inflates the picture's data and gives its rows one by one, unfiltered.
class RowReader {
public:
    // Each buffer has one byte more than a row, for the filter type in front. The filters look
    // back by whole bytes, so pixels smaller than a byte count as one. The size of previous_ comes
    // from current_, which must therefore stay declared before it.
    RowReader(Chunks& chunks, const PngHeader& header)
        : chunks_(chunks),
          bytesPerPixel_(std::max(1, SamplesPerPixel(header.colourType) * header.bitDepth / 8)),
          current_(RowBytes(header) + 1),
          previous_(current_.size()) {
        ok_ = inflateInit(&stream_) == Z_OK;
    }
    ~RowReader() { inflateEnd(&stream_); }
    // A copy would share zlib's state with the original, and both destructors would end it.
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Rounds up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2.
    static size_t RowBytes(const PngHeader& header) {
        return (size_t{static_cast<uint32_t>(header.width)} * SamplesPerPixel(header.colourType) * header.bitDepth +
                7) /
               8;
    }

    /// The first data chunk, once the chunks before it have been read.
    void Begin(std::span<const uint8_t> data) { Feed(data); }

    /// The next row, or null when the data is damaged or ends too soon.
    const uint8_t* Next() {
        // The last row becomes the one above, already unfiltered, and its predecessor's buffer is
        // written over. The pointer returned for a row is therefore good only until the next call,
        // and no row can be left out.
        std::swap(current_, previous_);
        stream_.next_out = current_.data();
        stream_.avail_out = static_cast<uInt>(current_.size());
        // The chunks cut the compressed stream at any point, so one row may need several of them,
        // and one chunk may hold many rows.
        while (ok_ && stream_.avail_out > 0) {
            if (stream_.avail_in == 0 && !FeedNext())
                return nullptr;
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // The stream may end exactly where a row is full. An end before that means that rows
            // are missing, and counts as damage.
            ok_ = result == Z_OK || (result == Z_STREAM_END && stream_.avail_out == 0);
        }
        return ok_ && Unfilter() ? current_.data() + 1 : nullptr;
    }

private:
    // zlib takes a pointer to non-const bytes but does not write through it. The size fits in uInt
    // because a chunk's length has 32 bits.
    void Feed(std::span<const uint8_t> data) {
        stream_.next_in = const_cast<Bytef*>(data.data());
        stream_.avail_in = static_cast<uInt>(data.size());
    }

    // Goes on where the loop in PngDecode stopped, since both use the same cursor. A chunk of
    // another name ends the data, because data chunks follow each other without a gap.
    bool FeedNext() {
        const std::optional<Chunk> chunk = chunks_.Next();
        if (!chunk || chunk->name != ChunkName("IDAT"))
            return false;
        Feed(chunk->data);
        return true;
    }

    // Picks the neighbour nearest to left + up - upLeft; the order of the tests settles ties for
    // left, then up. Left 100, up 120 and upLeft 110 give 110, which is upLeft itself. The
    // estimate can run from -255 to 510, hence the ints.
    static uint8_t Paeth(int left, int up, int upLeft) {
        const int estimate = left + up - upLeft;
        const int toLeft = std::abs(estimate - left);
        const int toUp = std::abs(estimate - up);
        const int toUpLeft = std::abs(estimate - upLeft);
        if (toLeft <= toUp && toLeft <= toUpLeft)
            return static_cast<uint8_t>(left);
        return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
    }

    // Works in place from left to right, so that row[i - step] is already restored when it is
    // needed. Sums wrap at 256 by design of the format: 200 + 100 gives 44. An unknown filter type
    // fails the row.
    bool Unfilter() {
        uint8_t* row = current_.data() + 1;
        const uint8_t* above = previous_.data() + 1;
        const size_t size = current_.size() - 1;
        const size_t step = bytesPerPixel_;
        switch (current_[0]) {
        case filter::None: break;
        case filter::Sub:
            for (size_t i = step; i < size; ++i)
                row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
            break;
        case filter::Up:
            for (size_t i = 0; i < size; ++i)
                row[i] = static_cast<uint8_t>(row[i] + above[i]);
            break;
        // The first pixel has nothing to its left.
        case filter::Average:
            for (size_t i = 0; i < std::min(step, size); ++i)
                row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
            // The sum of the two neighbours is halved as an int, before anything is cut to a byte:
            // 200 and 100 give 150.
            for (size_t i = step; i < size; ++i)
                row[i] = static_cast<uint8_t>(row[i] + (row[i - step] + above[i]) / 2);
            break;
        case filter::Paeth:
            // With left and upLeft both zero, Paeth would choose the byte above, so it is added
            // directly.
            for (size_t i = 0; i < std::min(step, size); ++i)
                row[i] = static_cast<uint8_t>(row[i] + above[i]);
            for (size_t i = step; i < size; ++i)
                row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - step], above[i], above[i - step]));
            break;
        default: return false;
        }
        return true;
    }

    Chunks& chunks_;
    size_t bytesPerPixel_;
    std::vector<uint8_t> current_;
    std::vector<uint8_t> previous_;  ///< Zeros above the first row.
    z_stream stream_{};
    bool ok_ = false;
};

/// Turns rows of any kind into blue, green and red.
class RowColours {
public:
    // Keeps references to the header and colours and a view of the columns, so all three must
    // outlive the converter. The output has room for one row of chosen columns, and each Convert
    // writes over the one before.
    RowColours(const PngHeader& header, const Colours& colours, std::span<const int> columns)
        : header_(header), colours_(colours), columns_(columns), out_(columns.size() * kChannels) {}

    /// The colours of the chosen columns, in their order.
    const uint8_t* Convert(const uint8_t* row) {
        uint8_t* out = out_.data();
        for (const int x : columns_) {
            Put(out, PixelOf(row, x));
            out += kChannels;
        }
        return out_.data();
    }

private:
    struct Pixel {
        int red, green, blue, alpha;
    };

    // The index counts samples, not pixels. At 16 bits the high byte comes first; below 8 the
    // leftmost sample is in the highest bits. Sample 5 at 2 bits starts at bit 10, so it is byte 1
    // shifted right by 8 - 2 - 2 = 4.
    int Sample(const uint8_t* row, size_t index) const {
        const int depth = header_.bitDepth;
        if (depth == kMaxBitDepth)
            return row[2 * index] << 8 | row[2 * index + 1];
        if (depth == 8)
            return row[index];
        const size_t bit = index * depth;
        return row[bit / 8] >> (8 - depth - bit % 8) & ((1 << depth) - 1);
    }

    /// A sample of any depth as 0 to 255.
    int Scaled(int sample) const {
        // Sixteen bits keep their high byte. Smaller depths are stretched so that their largest
        // sample gives 255: at 2 bits, 2 becomes 2 * 255 / 3 = 170.
        const int depth = header_.bitDepth;
        return depth == kMaxBitDepth ? sample >> 8 : sample * kChannelMax / ((1 << depth) - 1);
    }

    // Must be given unscaled samples. At 16 bits 0x1200 and 0x1234 both scale to 0x12, yet only
    // the one that equals the key is transparent.
    bool IsTransparent(std::initializer_list<int> samples) const {
        return colours_.transparent && std::equal(samples.begin(), samples.end(), colours_.transparent->begin());
    }

    Pixel PixelOf(const uint8_t* row, int x) const {
        const size_t first = size_t{static_cast<uint32_t>(x)} * SamplesPerPixel(header_.colourType);
        switch (header_.colourType) {
        case colour_type::Grey: {
            const int grey = Sample(row, first);
            const int level = Scaled(grey);
            return {level, level, level, IsTransparent({grey}) ? 0 : kChannelMax};
        }
        case colour_type::Rgb: {
            const int red = Sample(row, first);
            const int green = Sample(row, first + 1);
            const int blue = Sample(row, first + 2);
            const int alpha = IsTransparent({red, green, blue}) ? 0 : kChannelMax;
            return {Scaled(red), Scaled(green), Scaled(blue), alpha};
        }
        case colour_type::Indexed: {
            const int index = Sample(row, first);
            const RGBQUAD& entry = colours_.palette[index];
            return {entry.rgbRed, entry.rgbGreen, entry.rgbBlue, colours_.paletteAlpha[index]};
        }
        case colour_type::GreyAlpha: {
            const int level = Scaled(Sample(row, first));
            return {level, level, level, Scaled(Sample(row, first + 1))};
        }
        default:
            return {Scaled(Sample(row, first)), Scaled(Sample(row, first + 1)), Scaled(Sample(row, first + 2)),
                    Scaled(Sample(row, first + 3))};
        }
    }

    // A true-colour DIB stores blue first, the reverse of the order in the file.
    static void Put(uint8_t* out, const Pixel& pixel) {
        out[0] = OverWhite(pixel.blue, pixel.alpha);
        out[1] = OverWhite(pixel.green, pixel.alpha);
        out[2] = OverWhite(pixel.red, pixel.alpha);
    }

    const PngHeader& header_;
    const Colours& colours_;
    std::span<const int> columns_;
    std::vector<uint8_t> out_;
};

void ReadPalette(std::span<const uint8_t> data, Colours& colours) {
    // Bytes that do not make up a whole entry are ignored, as are entries after the 256th.
    const size_t count = std::min<size_t>(data.size() / kChannels, kMaxPaletteSize);
    for (size_t i = 0; i < count; ++i)
        colours.palette[i] = {data[i * 3 + 2], data[i * 3 + 1], data[i * 3]};
}

void ReadTransparency(std::span<const uint8_t> data, const PngHeader& header, Colours& colours) {
    if (header.colourType == colour_type::Indexed) {
        // One alpha for each palette entry. The list may be shorter than the palette, and the
        // entries after it stay opaque.
        std::copy_n(data.begin(), std::min<size_t>(data.size(), kMaxPaletteSize), colours.paletteAlpha.begin());
        return;
    }
    const size_t samples = header.colourType == colour_type::Grey ? 1 : 3;
    // Types with an alpha channel of their own take no key. A key has two bytes for each sample,
    // whatever the bit depth.
    if ((header.colourType != colour_type::Grey && header.colourType != colour_type::Rgb) || data.size() < samples * 2)
        return;
    std::array<uint16_t, 3> key{};
    for (size_t i = 0; i < samples; ++i)
        key[i] = static_cast<uint16_t>(data[2 * i] << 8 | data[2 * i + 1]);
    colours.transparent = key;
}

}  // namespace

int PngHeader::ImageDepth() const {
    const bool indexedOrGrey = colourType == colour_type::Grey || colourType == colour_type::Indexed;
    // Grey and indexed pictures keep a depth that an image can have. Depths of 2 and 16 have no
    // counterpart, so they count as true colour.
    return indexedOrGrey && (bitDepth == 1 || bitDepth == 4 || bitDepth == 8) ? bitDepth : kTrueColourDepth;
}

bool PngHasSignature(std::span<const uint8_t> file) {
    return file.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), file.begin());
}

std::optional<PngHeader> PngReadHeader(std::span<const uint8_t> file) {
    if (!PngHasSignature(file))
        return std::nullopt;
    Chunks chunks(file);
    const std::optional<Chunk> first = chunks.Next();
    // The exact size makes the reads up to data[12] below stay within the chunk.
    if (!first || first->name != ChunkName("IHDR") || first->data.size() != kHeaderDataSize)
        return std::nullopt;
    const uint8_t* data = first->data.data();
    const uint32_t width = BigEndian(data);
    const uint32_t height = BigEndian(data + 4);
    // A size beyond the range of int would turn negative here, but the checks that follow use the
    // unsigned values and refuse it.
    const PngHeader header{.width = static_cast<int>(width),
                           .height = static_cast<int>(height),
                           .bitDepth = data[8],
                           .colourType = data[9],
                           .interlaced = data[12] != 0};
    // A picture larger than any image may be is refused as the system's codec's would be.
    const bool sound = width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
                       uint64_t{width} * height <= kImageMaxPixels &&
                       IsAllowedDepth(header.colourType, header.bitDepth) && data[10] == 0 && data[11] == 0 &&
                       data[12] <= 1;
    return sound ? std::optional(header) : std::nullopt;
}

// The header must be the one that PngReadHeader gave for this file: it sets the row length and the
// meaning of the samples, and is not checked again. Interlaced pictures give a null image, as
// their rows are not stored in plain order.
ScopedImage PngDecode(std::span<const uint8_t> file, const PngHeader& header, SIZE size) {
    if (header.interlaced)
        return {};
    ScopedImage result = ImageCreate(size.cx, size.cy, kTrueColourDepth);
    if (!result)
        return {};

    Colours colours;
    // Opaque unless a transparency chunk says otherwise, so this has to come before the chunks are
    // read.
    colours.paletteAlpha.fill(kChannelMax);
    Chunks chunks(file);
    chunks.Next();
    std::optional<Chunk> chunk;
    // Palette and transparency count only ahead of the first data chunk, as rows are converted
    // while they are read. Other chunks are passed over.
    while ((chunk = chunks.Next()) && chunk->name != ChunkName("IDAT")) {
        if (chunk->name == ChunkName("PLTE"))
            ReadPalette(chunk->data, colours);
        else if (chunk->name == ChunkName("tRNS"))
            ReadTransparency(chunk->data, header, colours);
    }
    if (!chunk)
        return {};

    RowReader rows(chunks, header);
    rows.Begin(chunk->data);
    ImageShrinker shrinker(*result, header.width, header.height);
    RowColours converter(header, colours, shrinker.Columns());
    for (int y = 0; y < header.height; ++y) {
        // Every row is read, wanted or not, because the filters of the next one build on it; only
        // the conversion is saved. A damaged row gives up the whole picture, including the part
        // already done.
        const uint8_t* row = rows.Next();
        if (!row)
            return {};
        shrinker.Add(y, shrinker.Wants(y) ? converter.Convert(row) : nullptr);
    }
    return result;
}
