/*
 * Collects what the decoder needs from the segments in front of a JPEG's coded data.
 * JpgReadHeaders takes one marker after another, loads its whole segment and hands it to the
 * parser for its code, which fills in the shared JpegHeaders. The parsers refuse table numbers and
 * sizes that do not fit there; a segment that runs short is caught afterwards through the reader's
 * state. The frame must precede the scan, and on success the stream stands at the first coded
 * byte.
 */
#include "graphics/pictures/jpeg/headers.h"

#include <algorithm>
#include <numeric>

#include "foundation/memory.h"
#include "platform/base/bytes.h"
#include "platform/imaging/image.h"

namespace {

namespace marker = jpeg_marker;

constexpr int kSampleBits = 8;

struct Nibbles {
    size_t high;
    size_t low;
};

Nibbles ReadNibbles(ByteReader& reader) {
    const size_t byte = reader.U8();
    return {byte >> 4, byte & 0x0F};
}

bool ReadQuantisationTables(ByteReader& reader, JpegHeaders& headers) {
    // One segment may hold several tables, each 65 bytes long, or 129 with 16-bit entries.
    while (reader.Ok() && reader.Remaining() > 0) {
        const auto [precision, id] = ReadNibbles(reader);
        if (precision > 1 || id >= headers.quantisationTables.size())
            return false;
        for (uint16_t& entry : headers.quantisationTables[id])
            entry = precision ? reader.U16() : reader.U8();
    }
    return true;
}

bool ReadHuffmanTables(ByteReader& reader, JpegHeaders& headers) {
    while (reader.Ok() && reader.Remaining() > 0) {
        const auto [isAc, id] = ReadNibbles(reader);
        if (isAc > 1 || id >= headers.dcTables.size())
            return false;
        HuffmanTable& table = (isAc ? headers.acTables : headers.dcTables)[id];
        std::ranges::copy(reader.Bytes(table.counts.size()), table.counts.begin());
        const size_t symbolCount = std::accumulate(table.counts.begin(), table.counts.end(), size_t{0});
        // The counts come from the file and can add up to 16 * 255 = 4080, but only 256 symbols
        // fit.
        if (symbolCount > table.symbols.size())
            return false;
        std::ranges::copy(reader.Bytes(symbolCount), table.symbols.begin());
    }
    return true;
}

bool ReadComponent(ByteReader& reader, JpegHeaders& headers, int index) {
    reader.Skip(1);  // Its id.
    const auto [across, down] = ReadNibbles(reader);
    JpegComponent& component = headers.components[index];
    component.quantisationTable = reader.U8();
    // A lone component is coded block by block, whatever its factors say.
    if (headers.componentCount > 1) {
        component.blocksAcross = static_cast<int>(across);
        component.blocksDown = static_cast<int>(down);
    }
    // Factor bytes of 0x22, 0x11 and 0x11 pass, giving four blocks of the first component to one
    // of each other.
    const auto supported = [&](size_t factor) { return factor == 1 || (index == 0 && (factor == 2 || factor == 4)); };
    return supported(across) && supported(down) && component.quantisationTable < headers.quantisationTables.size();
}

bool ReadFrame(ByteReader& reader, JpegHeaders& headers) {
    // A component count other than 0 also marks that a frame has been read, so a second one is
    // refused.
    if (headers.componentCount != 0 || reader.U8() != kSampleBits)
        return false;
    headers.height = reader.U16();
    headers.width = reader.U16();
    headers.componentCount = reader.U8();
    // Two 16-bit sides can give 4294836225, too much for an int. A width or height of 0 is refused
    // here too.
    const int64_t pixels = int64_t{headers.width} * headers.height;
    if (pixels == 0 || pixels > kImageMaxPixels ||
        (headers.componentCount != 1 && headers.componentCount != kJpgMaxComponents))
        return false;
    for (int i = 0; i < headers.componentCount; ++i) {
        if (!ReadComponent(reader, headers, i))
            return false;
    }
    return true;
}

/// The scan must hold all components, which are taken to be in the frame's order.
bool ReadScanHeader(ByteReader& reader, JpegHeaders& headers) {
    constexpr size_t kProgressionSize = 3;
    if (headers.componentCount == 0 || reader.U8() != headers.componentCount)
        return false;
    for (JpegComponent& component : std::span(headers.components).first(headers.componentCount)) {
        reader.Skip(1);
        const auto [dc, ac] = ReadNibbles(reader);
        // Any selector but 0 becomes 1, which keeps the index within the two tables.
        component.dcTable = dc != 0;
        component.acTable = ac != 0;
    }
    // The last three bytes are not used, but their number shows that the segment fits its
    // component count.
    return reader.Remaining() == kProgressionSize;
}

bool ReadSegment(int code, ByteReader& reader, JpegHeaders& headers) {
    switch (code) {
    case marker::QuantisationTables: return ReadQuantisationTables(reader, headers);
    case marker::HuffmanTables: return ReadHuffmanTables(reader, headers);
    case marker::RestartInterval: headers.restartInterval = reader.U16(); return true;
    case marker::BaselineFrame:
    case marker::ExtendedFrame: return ReadFrame(reader, headers);
    case marker::StartOfScan: return ReadScanHeader(reader, headers);
    case marker::Comment: return true;
    default:
        // Application segments are skipped wherever they come. Other codes without a case are
        // skipped once the frame is known, except those in the range of the frame markers.
        if (code >= marker::FirstApplication && code <= marker::LastApplication)
            return true;
        // Before the frame, what is unknown is most likely a frame of another kind.
        return headers.componentCount != 0 && (code < marker::BaselineFrame || code > marker::LastFrame);
    }
}

/// The next marker that has a segment, or kFileFailed.
int ReadMarker(FileStream& stream) {
    while (FileGetChar(stream) == marker::Prefix) {
        int code = FileGetChar(stream);
        while (code == marker::Prefix)
            code = FileGetChar(stream);
        // These markers, the start of the image among them, carry no length, so a stream at or
        // just behind that start reads alike.
        if (code < marker::FirstRestart || code > marker::EndOfImage)
            return code;
    }
    return kFileFailed;
}

MemArray<uint8_t> ReadSegmentData(FileStream& stream) {
    std::array<uint8_t, 2> lengthField{};
    if (!FileReadAll(stream, lengthField))
        return {};
    const size_t length = ByteReader(lengthField, ByteOrder::Big).U16();
    // The length counts its own two bytes: 67 leaves 65, enough for one 8-bit quantisation table.
    // Less than 2 would wrap round in the subtraction.
    if (length < lengthField.size())
        return {};
    MemArray<uint8_t> data(length - lengthField.size());
    return data && FileReadAll(stream, data) ? std::move(data) : MemArray<uint8_t>();
}

}  // namespace

std::optional<JpegHeaders> JpgReadHeaders(FileStream& stream) {
    JpegHeaders headers;
    for (int code = 0; code != marker::StartOfScan;) {
        code = ReadMarker(stream);
        const MemArray<uint8_t> data = code != kFileFailed ? ReadSegmentData(stream) : MemArray<uint8_t>();
        ByteReader reader(data, ByteOrder::Big);
        // The parsers do not check each read, so the reader is asked at the end whether the data
        // ran out.
        if (!data || !ReadSegment(code, reader, headers) || !reader.Ok())
            return std::nullopt;
    }
    return headers;
}
