/*
 * Moves stored records in and out of memory through a 128-byte buffer. When reading, Load fills it
 * and a layout function takes the fields out in order; when writing, the layout puts them in and
 * Store sends as many bytes as it advanced over. Older files differ in record size and in what
 * some fields mean, so size tables choose how much to load, and the upgrade functions correct
 * values once they have been read. Failures are reported to the user here and come back as false.
 */
#include "document/body/record_io.h"

#include "document/body/body.h"
#include "docwin/alerts.h"
#include "foundation/memory.h"
#include "foundation/write_refusals.h"
#include "platform/base/text.h"
#include "res/foundation.h"

namespace {

constexpr size_t kShadeSize = 6;

/// Old fills have both their colours in one byte.
void TransferPackedColours(RecordIo& io, ShadeRecord& shade) {
    // This works for reading alone: writing would put out 0 and overwrite the shade's colours.
    // 0xE3 gives foreground 3 and a transparent background, 0x73 gives 3 and 7.
    constexpr uint8_t kPackedTransparent = 14;
    uint8_t colours = 0;
    io.U8(colours);
    shade.foreground = colours & 0x0F;
    shade.background = colours >> 4 == kPackedTransparent ? kTransparentIndex : colours >> 4;
}

/// The oldest have one number: 0 for none, a tint's percent plus 1, or a pattern's kind plus 100.
void TransferLevel(RecordIo& io, ShadeRecord& shade) {
    constexpr uint8_t kFull = 100;
    uint8_t level = 0;
    io.U8(level);
    // Level 51 is a tint of 50 percent, 101 is one of 100, and 105 is pattern kind 5.
    const bool isTint = level >= 1 && level <= kFull + 1;
    shade.kind = isTint ? shade_kind::Tint : level == 0 ? shade_kind::None : level - kFull;
    shade.firstPercent = isTint ? level - 1 : kFull;
    shade.secondPercent = kFull;
}

}  // namespace

bool RecIsOld(int revision) {
    // Higher revisions are older: at the current body version, revision 85 is old for 84 but not
    // for 90. An earlier body version is old for every revision.
    return RecBodyVersion() < kBodyVersion || RecBodyRevision() >= revision;
}

size_t RecSizeFor(std::span<const SizeUntil> older, size_t current) {
    const auto old = std::ranges::find_if(older, [](const SizeUntil& entry) { return RecIsOld(entry.revision); });
    return old == older.end() ? current : old->size;
}

bool RecReadFailed() {
    return RecReportFailure(str::ReadError);
}

bool RecWriteFailed() {
    return RecReportFailure(FileWriteFailureText());
}

bool RecOutOfMemory() {
    return RecReportFailure(str::OutOfMemory);
}

bool RecHasMemory() {
    return !MemReserveGone() || RecOutOfMemory();
}

bool RecSeekToRead(FileStream& stream, int32_t position) {
    return (position >= 0 && FileSeek(stream, position)) || RecReadFailed();
}

bool RecSeekToWrite(FileStream& stream, int32_t position) {
    // Flushing first brings out a failed write of buffered data before the position moves.
    return (FileFlush(stream) && FileSeek(stream, position)) || RecWriteFailed();
}

bool RecordIo::Load(FileStream& stream, size_t size) {
    reading_ = true;
    return RecRead(stream, std::span(bytes_).first(size));
}

bool RecordIo::Store(FileStream& stream) const {
    return RecWrite(stream, std::span(bytes_).first(position_));
}

void RecordIo::Text(std::span<char> text) {
    const std::span field = std::span(bytes_).subspan(position_, text.size());
    if (reading_)
        CopyText(text, ByteReader(field).FixedText(field.size()));
    else
        ByteWriter(field).FixedText(TextIn(text), field.size());
    position_ += field.size();
}

uint32_t RecordIo::ReadNumber(size_t size) {
    ByteReader in({&bytes_.at(position_), size}, order_);
    position_ += size;
    // The value is unsigned here; the cast in Number restores the sign, so that 0xFFFF becomes -1
    // in an I16 field.
    return size == 1 ? in.U8() : size == 2 ? in.U16() : in.U32();
}

void RecordIo::WriteNumber(uint32_t value, size_t size) {
    ByteWriter out({&bytes_.at(position_), size}, order_);
    position_ += size;
    size == 1 ? out.U8(value) : size == 2 ? out.U16(value) : out.U32(value);
}

size_t RecShadeSize() {
    static constexpr SizeUntil kOlder[] = {{kRevisionShade2, 2}, {kRevisionShade4, 4}};
    return RecSizeFor(kOlder, kShadeSize);
}

void TransferLine(RecordIo& io, BorderLine& line) {
    io.U8(line.kind);
    io.U8(line.colour);
    io.I16(line.firstWidth, line.gap, line.secondWidth);
}

void TransferShade(RecordIo& io, ShadeRecord& shade, size_t storedSize) {
    // Six bytes begin with a reserved one and end with the two colours. Four hold the packed
    // colours, the kind and both percents; two hold the packed colours and a level.
    if (storedSize == kShadeSize)
        io.U8(shade.reserved);
    else
        TransferPackedColours(io, shade);
    if (storedSize == 2)
        return TransferLevel(io, shade);

    io.U8(shade.kind);
    io.U8(shade.firstPercent);
    io.U8(shade.secondPercent);
    if (storedSize == kShadeSize) {
        io.U8(shade.foreground);
        io.U8(shade.background);
    }
}

void TransferShade(RecordIo& io, ShadeRecord& shade) {
    TransferShade(io, shade, io.Reading() ? RecShadeSize() : kShadeSize);
}

void TransferBox(RecordIo& io, BorderBox& box) {
    for (BorderLine* line : {&box.top, &box.bottom, &box.left, &box.right})
        TransferLine(io, *line);
    io.StopSwapping();
    io.I16(box.spacing);
}

void RecUpgradeBoxColour(BorderBox& box) {
    if (!RecIsOld(kRevisionOneBoxColour))
        return;
    // A spacing of 0x0205 gives colour 5 and leaves 0x0200. A second call would set the colours to
    // 0, so a box must be upgraded once.
    box.top.colour = box.bottom.colour = box.left.colour = box.right.colour = LOBYTE(box.spacing);
    box.spacing &= ~0xFF;
}

void RecUpgradeDoubleLine(BorderLine& line) {
    constexpr int kRevisionInnerBarFirst = 78;
    if (RecIsOld(kRevisionInnerBarFirst) && line.kind == LineKind::Double)
        std::swap(line.firstWidth, line.secondWidth);
}

void RecUpgradeTint(ShadeRecord& shade) {
    constexpr int kRevisionTintOnWhite = 77;
    // RecIsOld would not do here, because it also holds for earlier body versions, whose tints
    // keep their background.
    if (RecBodyVersion() == kBodyVersion && RecBodyRevision() >= kRevisionTintOnWhite && shade.kind == shade_kind::Tint)
        shade.background = kWhiteIndex;
}
