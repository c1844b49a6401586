/*
 * Turns the entropy-coded data into rows of pixels. JpgDecodeRows drives the work: at the first
 * row of a strip, DecodeStrip pulls symbols from the bit reader, undoes prediction and
 * quantisation, and lets the inverse transform write samples into the strip, from which ConvertRow
 * then makes pixels for the sink. The reader's position, the predictors and the restart count
 * carry over from strip to strip, so strips must be decoded in order and once each. Damage sets a
 * lasting failure in the reader, and the rows of the strip where it is found are not delivered.
 */
#include "graphics/pictures/jpeg/scan.h"

#include <algorithm>
#include <bit>

#include "foundation/memory.h"
#include "graphics/pictures/jpeg/idct.h"

namespace {

constexpr size_t kWindowSize = 4000;
constexpr int kLevelShift = 128;
// A run of 0 and a size of 0. A failed symbol decode returns it too, so a damaged block ends at
// once.
constexpr int kEndOfBlock = 0;

/// Where each coefficient of the file's zig-zag order lies in its block.
constexpr auto kNaturalOrder = [] {
    std::array<uint8_t, kJpgBlockSize> order{};
    size_t next = 0;
    for (int diagonal = 0; diagonal < 2 * kJpgBlockSide - 1; ++diagonal) {
        for (int step = 0; step <= diagonal; ++step) {
            // Even diagonals run upwards and odd ones downwards. Diagonal 1 gives 1 and 8,
            // diagonal 2 gives 16, 9 and 2.
            const int row = diagonal % 2 ? step : diagonal - step;
            const int column = diagonal - row;
            // Diagonals in the lower right half reach beyond the block, and those places are not
            // part of the order.
            if (row < kJpgBlockSide && column < kJpgBlockSide)
                order[next++] = static_cast<uint8_t>(row * kJpgBlockSide + column);
        }
    }
    return order;
}();

/// The coded data as bits. Failure is sticky; after it the bits are zeros.
class BitReader {
public:
    explicit BitReader(FileStream& stream) : stream_(stream) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    /// Up to 16 bits.
    int JpgGetBits(int count) {
        // The unread bits are the lowest `pending_` bits of `bits_`. Bytes are loaded only while
        // too few are pending, so at most 23 bits are held and 32 suffice. With 3 pending and 9
        // wanted, one byte makes 11, and 2 remain.
        for (; pending_ < count; pending_ += 8)
            bits_ = bits_ << 8 | DataByte();
        pending_ -= count;
        return static_cast<int>(bits_ >> pending_ & ((1u << count) - 1));
    }

    /// Goes on behind the next restart marker.
    void Restart() {
        // Fewer than eight bits can be left over here, which are the padding before the marker. No
        // whole byte has been read ahead, so the marker is still to come.
        pending_ = 0;
        for (int previous = 0; ok_;) {
            const int byte = Byte();
            if (previous == jpeg_marker::Prefix && byte >= jpeg_marker::FirstRestart &&
                byte <= jpeg_marker::EndOfImage) {
                // The search also stops at a start or end of image, and that counts as failure.
                // Otherwise a lost restart marker would let it run on past the picture.
                ok_ = byte <= jpeg_marker::LastRestart;
                return;
            }
            previous = byte;
        }
    }

private:
    uint8_t Byte() {
        // Both are 0 at first, so the first call fills the window. They are 0 again after the data
        // has ended, and then `ok_` keeps the stream from being read once more.
        if (position_ == filled_) {
            position_ = 0;
            filled_ = ok_ ? std::max(FileRead(window_.data(), 1, window_.size(), stream_), 0) : 0;
            if (filled_ == 0) {
                Fail();
                return 0;
            }
        }
        return window_[position_++];
    }

    /// A marker where bits are due means that data is missing.
    uint8_t DataByte() {
        const uint8_t byte = Byte();
        // A data byte equal to the prefix is followed by a stuffing byte, which is swallowed here.
        // The second read happens only behind a prefix.
        if (byte == jpeg_marker::Prefix && Byte() != jpeg_marker::Stuffing)
            Fail();
        return byte;
    }

    FileStream& stream_;
    std::array<uint8_t, kWindowSize> window_;
    int position_ = 0;
    int filled_ = 0;
    uint32_t bits_ = 0;
    int pending_ = 0;
    bool ok_ = true;
};

/// The next symbol: a run of zeros in its high half, and the number of bits of a value in its low half.
int JpgDecodeHuffman(BitReader& reader, const HuffmanTable& table) {
    int code = 0;
    int index = 0;
    for (const int count : table.counts) {
        // `code` is kept relative to the first code of the current length, and `index` to that
        // length's first symbol. With counts 0, 2, 1 the bits 100 give 1, then 2, which is past
        // the two codes and leaves 0, then 0, which is below 1: the symbol is number 2.
        code = 2 * code + reader.JpgGetBits(1);
        if (code < count)
            return table.symbols[index + code];
        code -= count;
        index += count;
    }
    reader.Fail();
    return kEndOfBlock;
}

int ReadValue(BitReader& reader, int symbol) {
    const int size = symbol & 0x0F;
    const int bits = reader.JpgGetBits(size);
    // A leading 0 bit marks a negative value. Of three bits, 101 is 5 and 010 is 2 + 1 - 8 = -5.
    // Size 0 is tested first because the shift would otherwise be by -1.
    return size == 0 || bits >> (size - 1) ? bits : bits + 1 - (1 << size);
}

uint8_t Clamped(int level) {
    return static_cast<uint8_t>(std::clamp(level, 0, UINT8_MAX));
}

/// Decodes one row of minimum coded units at a time, into a strip of samples for each component.
class StripDecoder {
public:
    // The width is rounded up to whole units: 17 pixels in units of 16 take two units and a stride
    // of 32. Each component gets a plane of the full strip size, though subsampled chroma fills
    // only its top left part. The headers are kept by reference and must outlive the decoder.
    StripDecoder(FileStream& stream, const JpegHeaders& headers)
        : headers_(headers),
          luma_(headers.components[0]),
          reader_(stream),
          unitsAcross_((headers.width - 1) / (luma_.blocksAcross * kJpgBlockSide) + 1),
          stride_(unitsAcross_ * luma_.blocksAcross * kJpgBlockSide),
          samples_(stride_ * StripHeight() * headers.componentCount) {}

    bool HasMemory() const { return static_cast<bool>(samples_); }
    int StripHeight() const { return luma_.blocksDown * kJpgBlockSide; }

    bool DecodeStrip() {
        for (int unit = 0; unit < unitsAcross_ && reader_.Ok(); ++unit) {
            // The marker is looked for only when another unit is due, so none is needed behind the
            // last one. With an interval of 2, the third unit finds the count at 2, and the count
            // becomes 1 because that unit is already included.
            if (headers_.restartInterval != 0 && unitsSinceRestart_++ == headers_.restartInterval) {
                reader_.Restart();
                // Behind a restart the DC differences count from zero again.
                predictors_ = {};
                unitsSinceRestart_ = 1;
            }
            for (int component = 0; component < headers_.componentCount; ++component)
                DecodeBlocks(component, unit);
        }
        return reader_.Ok();
    }

    /// A row of the strip as DIB pixels. Each chroma sample serves all the pixels that it covers.
    void ConvertRow(int row, uint8_t* out) const {
        const int8_t* luma = SampleRow(0, row);
        if (headers_.componentCount == 1) {
            std::transform(luma, luma + headers_.width, out, [](int level) { return level + kLevelShift; });
            return;
        }
        // With two luma blocks down, rows 6 and 7 of the strip share chroma row 3.
        const int8_t* blueChroma = SampleRow(1, row / luma_.blocksDown);
        const int8_t* redChroma = SampleRow(2, row / luma_.blocksDown);
        // The shift stands for division by `blocksAcross`, which holds for powers of two: 1 gives
        // 0 and 2 gives 1.
        const int shift = std::countr_zero(static_cast<unsigned>(luma_.blocksAcross));
        for (int x = 0; x < headers_.width; ++x) {
            const int y = luma[x] + kLevelShift;
            // Chroma stays centred on zero, as the formulas need it. The bytes go out as blue,
            // green and red. With `y` at 200 and `cr` at 100, red is 200 + 140 and is clamped to
            // 255.
            const int cb = blueChroma[x >> shift];
            const int cr = redChroma[x >> shift];
            // JFIF's factors, in 1024ths.
            *out++ = Clamped(y + (1814 * cb >> 10));
            *out++ = Clamped(y - (352 * cb >> 10) - (731 * cr >> 10));
            *out++ = Clamped(y + (1436 * cr >> 10));
        }
    }

private:
    int8_t* SampleRow(int component, int row) const { return &samples_[(component * StripHeight() + row) * stride_]; }

    void DecodeBlocks(int index, int unit) {
        const JpegComponent& component = headers_.components[index];
        for (int down = 0; down < component.blocksDown; ++down) {
            // A unit holds all blocks of a component together, row by row, so each unit starts
            // `blocksAcross` blocks further right.
            int8_t* samples = SampleRow(index, down * kJpgBlockSide) + unit * component.blocksAcross * kJpgBlockSide;
            for (int across = 0; across < component.blocksAcross; ++across)
                JpgIdctBlock(ReadBlock(component, predictors_[index]), samples + across * kJpgBlockSide, stride_);
        }
    }

    CoefficientBlock ReadBlock(const JpegComponent& component, int16_t& predictor) {
        const QuantisationTable& steps = headers_.quantisationTables[component.quantisationTable];
        const HuffmanTable& acTable = headers_.acTables[component.acTable];
        CoefficientBlock block{};
        // The DC value is coded as the difference from the component's previous block. The
        // predictor holds it before the quantisation step is applied, and must be kept that way.
        predictor += ReadValue(reader_, JpgDecodeHuffman(reader_, headers_.dcTables[component.dcTable]));
        block[0] = static_cast<int16_t>(steps[0] * predictor);
        for (int position = 1; position < kJpgBlockSize; ++position) {
            const int symbol = JpgDecodeHuffman(reader_, acTable);
            if (symbol == kEndOfBlock)
                break;
            // Symbol 0x23 at position 1 skips two zeros and puts a three-bit value at position 3.
            // Symbol 0xF0 skips 15 and stores a zero, so with the loop's own step it covers 16.
            position += symbol >> 4;
            const int value = ReadValue(reader_, symbol);
            // In damaged data a run can lead out of the block. The steps are in zig-zag order like
            // `position`; only the block itself is in natural order.
            if (position < kJpgBlockSize)
                block[kNaturalOrder[position]] = static_cast<int16_t>(steps[position] * value);
        }
        return block;
    }

    // The order of these members matters: the stride is computed from `luma_` and `unitsAcross_`,
    // and the size of `samples_` from the stride.
    const JpegHeaders& headers_;
    const JpegComponent& luma_;
    BitReader reader_;
    int unitsAcross_;
    size_t stride_;
    MemArray<int8_t> samples_;
    std::array<int16_t, kJpgMaxComponents> predictors_{};
    int unitsSinceRestart_ = 0;
};

}  // namespace

bool JpgDecodeRows(FileStream& stream, const JpegHeaders& headers, const JpegRowSink& sink) {
    StripDecoder decoder(stream, headers);
    if (!decoder.HasMemory())
        return false;
    for (int y = 0; y < headers.height; ++y) {
        const int rowInStrip = y % decoder.StripHeight();
        if (rowInStrip == 0 && !decoder.DecodeStrip())
            break;
        // An unwanted row costs no conversion, but its strip has to be decoded all the same, since
        // later strips depend on the reader's state.
        if (uint8_t* row = sink.buffer(y))
            decoder.ConvertRow(rowInStrip, row);
        sink.done(y);
    }
    return true;
}

bool JpgDecodeScan(FileStream& stream, const JpegHeaders& headers, std::span<uint8_t> pixels) {
    // The row size, padding included, comes from the span, which must therefore hold exactly the
    // picture's rows. Of 10 rows, row 0 goes to the last place, 9.
    const size_t rowSize = pixels.size() / headers.height;
    return JpgDecodeRows(stream, headers, {[&](int y) { return &pixels[(headers.height - 1 - y) * rowSize]; }});
}
