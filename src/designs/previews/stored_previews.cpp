/*
 * Reads preview blocks out of template files and draws them. PrvDrawBlock takes a block from a
 * small cache, which is filled through PrvReadBlock, and passes its body to DrawBitmap or
 * DrawList. A list is a colour table followed by records of pictures, lines and shapes; each
 * record is rebuilt as a page object and handed to the object painters, while PrvGetColour answers
 * from the table of the list in progress. A false result means that a block could not be read or
 * drawn.
 */
#include "designs/previews/stored_previews.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "designs/navigation.h"
#include "document/page_object.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "foundation/container.h"
#include "foundation/file_stream.h"
#include "foundation/pack_stream.h"
#include "foundation/util.h"
#include "graphics/blit.h"
#include "objects/geometry.h"
#include "objects/painting/object_painter.h"
#include "platform/base/text.h"
#include "platform/imaging/dib.h"

namespace {

constexpr std::string_view kTag = "QVLBPRVHDR";
// The tag takes 10 bytes, kind and flags one each, then come two that are ignored and a body
// length of two.
constexpr size_t kBlockHeadSize = 16;
constexpr uint8_t kBitmapKind = 2;
constexpr uint8_t kCompressedFlag = 1;
// Six fields of two bytes: type, flags, x, y, width and height.
constexpr size_t kRecordHeadSize = 12;
constexpr size_t kUnusedPictureBytes = 128;
constexpr size_t kBitmapPrefixSize = 2;

struct CacheSlot {
    char path[kPathSize] = "";
    uint32_t offset = 0;
    unsigned lastUse = 0;  ///< 0 while the slot is free.
    PreviewBlock block{};
};

// The result points into a slot and holds only until a later miss reuses that slot. A failed read
// stores nothing, so the next request goes to the file again.
const PreviewBlock* CachedBlock(const char* path, uint32_t offset) {
    static std::array<CacheSlot, 10> slots;
    static unsigned clock = 0;
    auto slot = std::ranges::find_if(
        slots, [&](const CacheSlot& other) { return other.offset == offset && std::strcmp(other.path, path) == 0; });
    if (slot == slots.end()) {
        std::optional<PreviewBlock> block = PrvReadBlock(path, offset);
        if (!block)
            return nullptr;
        // Free slots have a lastUse of 0 and are therefore taken before the least recently used
        // one.
        slot = std::ranges::min_element(slots, {}, &CacheSlot::lastUse);
        CopyText(slot->path, path);
        slot->offset = offset;
        slot->block = std::move(*block);
    }
    slot->lastUse = ++clock;
    return &slot->block;
}

// Bitmaps

// Whether all that the header promises lies within the bytes, in a form that the drawing takes.
bool IsWholeDib(std::span<const uint8_t> bytes) {
    constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    const std::optional<DibLayout> layout = DibReadLayout(bytes);
    if (!layout)
        return false;
    const BITMAPINFOHEADER& dib = layout->header;
    const bool packed =
        (dib.biCompression == BI_RLE4 && dib.biBitCount == 4) || (dib.biCompression == BI_RLE8 && dib.biBitCount == 8);
    // A negative height passes, as it marks a bitmap stored from the top down. At most 256 colours
    // may be declared, and a packed bitmap must have the depth that its encoding requires.
    if (dib.biSize != sizeof dib || dib.biWidth < 1 || dib.biHeight == 0 || dib.biClrUsed > 1 << CHAR_BIT ||
        std::ranges::count(kDepths, dib.biBitCount) == 0 || (dib.biCompression != BI_RGB && !packed))
        return false;
    return layout->pixelSize <= bytes.size() - layout->pixelOffset;
}

bool DrawBitmap(std::span<const uint8_t> body, DrawContext& context, const RECT& rect) {
    if (body.size() < kBitmapPrefixSize + sizeof(BITMAPINFOHEADER) || !IsWholeDib(body.subspan(kBitmapPrefixSize)))
        return false;
    // The header begins two bytes into the body, where it need not be aligned for a
    // BITMAPINFOHEADER, so the bitmap moves to memory of its own.
    const MemArray<uint8_t> aligned(body.size() - kBitmapPrefixSize);
    if (!aligned)
        return false;
    std::ranges::copy(body.subspan(kBitmapPrefixSize), aligned.data());
    return PalDrawDib(context, *reinterpret_cast<const BITMAPINFOHEADER*>(aligned.data()), nullptr, rect);
}

// Display lists

// The colour table of the list that is being drawn.
std::span<const uint8_t> listColours;

// A braced list evaluates its items from left to right, so the reads here and in the functions
// below follow the stored order. Arguments in parentheses would not guarantee that.
Margins ReadMargins(ByteReader& in) {
    return {in.I16(), in.I16(), in.I16(), in.I16()};
}

BorderLine ReadLine(ByteReader& in) {
    return {static_cast<LineKind>(in.U8()), in.U8(), in.I16(), in.I16(), in.I16()};
}

ShadeRecord ReadShade(ByteReader& in) {
    return {in.U8(), in.U8(), in.U8(), in.U8(), in.U8(), in.U8()};
}

void ReadPictureRecord(ByteReader& in, PictureRecord& picture) {
    picture.kind = static_cast<PictureKind>(in.I16());
    picture.offset = in.I32();
    picture.length = in.I32();
    picture.angle = in.U16() % kFullTurn;
    picture.reductionOption = in.U8();
    picture.secondOption = in.U8();
    picture.flags = FlagSet<PictureFlag>::FromBits(in.U16()).Without(PictureFlag::PrivateFile);
    picture.inkColour = in.U32();
    picture.paperColour = in.U32();
    for (int* number : {&picture.naturalWidth, &picture.naturalHeight, &picture.renderWidth, &picture.renderHeight})
        *number = in.I16();
    picture.crop = {in.I16(), in.I16(), in.I16(), in.I16()};
    picture.depth = in.I16();
    in.I16();  // A hint at the cache of the program that wrote it.
}

template <typename Record>
Record WithHead(const PageObject& head) {
    // Emptied first, so that fields which a list does not store hold no chance values.
    Record record{};
    static_cast<PageObject&>(record) = head;
    return record;
}

bool DrawPicture(ByteReader& in, const PageObject& head, const char* path, DrawContext& context) {
    auto object = WithHead<PictureObject>(head);
    object.wrap = ReadMargins(in);
    object.insets = ReadMargins(in);
    object.border = {ReadLine(in), ReadLine(in), ReadLine(in), ReadLine(in), in.I16()};
    object.shade = ReadShade(in);
    object.foreground = in.U8();
    object.background = in.U8();
    object.embeddedLength = in.I32();
    object.embeddedPosition = in.I32();
    in.Skip(kUnusedPictureBytes);
    ReadPictureRecord(in, object.picture);
    const PictureKind kind = object.picture.kind;
    if (!in.Ok() || kind == PictureKind::MemoryDib || kind < PictureKind::Raster || kind > PictureKind::Jpeg)
        return false;
    // The record names no file: its picture is looked up in the template file that holds the list.
    CopyText(object.picture.path, path);
    object.innerSize = {Width(object.Box()), Height(object.Box())};
    ObjFitInnerBox(object);
    return RndDrawPicture(object, nullptr, context, Medium::Screen) != PaintResult::Failed;
}

bool DrawLine(ByteReader& in, const PageObject& head, DrawContext& context) {
    auto line = WithHead<LineObject>(head);
    line.colour = in.U8();
    in.Skip(1);
    line.penWidth = in.I16();
    if (in.Ok())
        RndDrawLine(line, nullptr, context, Medium::Screen);
    return in.Ok();
}

bool DrawShape(ByteReader& in, const PageObject& head, DrawContext& context) {
    auto shape = WithHead<ShapeObject>(head);
    in.Skip(2);
    shape.fill = ReadShade(in);
    shape.outline = ReadLine(in);
    // The record of an ellipse ends here. Reading corner sizes for it too would eat into the next
    // record.
    if (head.type == ObjectType::Ellipse)
        return in.Ok() && RndDrawEllipse(shape, nullptr, context, Medium::Screen);
    shape.corner = {in.U16(), in.U16()};
    return in.Ok() && RndDrawRectangle(shape, nullptr, context, Medium::Screen);
}

bool DrawList(std::span<const uint8_t> body, const char* path, DrawContext& context, POINT origin) {
    ByteReader in(body);
    // Each colour takes four bytes. The table is a view into the body, which must therefore stay
    // in memory until the list is drawn.
    const ScopedValue colours(listColours, in.Bytes(in.U16() * sizeof(uint32_t)));
    bool drawn = in.Ok();
    while (drawn && in.Remaining() >= kRecordHeadSize) {
        const int type = in.I16();
        // An unknown type ends the list without counting as a failure. Its length is not known, so
        // no record behind it could be found.
        if (type < static_cast<int>(ObjectType::Picture) || type > static_cast<int>(ObjectType::Ellipse))
            break;
        PageObject head;
        head.type = static_cast<ObjectType>(type);
        head.flags = ObjectFlags::FromBits(in.U16()).Without({ObjectFlag::Anchored, ObjectFlag::GroupMember});
        head.x = origin.x + in.I16();  // What bleeds begins before the label.
        head.y = origin.y + in.I16();
        head.width = in.U16();
        head.height = in.U16();
        drawn = head.type == ObjectType::Picture ? DrawPicture(in, head, path, context)
                : head.type == ObjectType::Line  ? DrawLine(in, head, context)
                                                 : DrawShape(in, head, context);
    }
    return drawn;
}

}  // namespace

COLORREF PrvGetColour(int index) {
    ByteReader table(listColours);
    // Index 3 starts at byte 12. A negative index goes to the end of the table, where there is no
    // colour left to read.
    table.Seek(index >= 0 ? index * sizeof(uint32_t) : listColours.size());
    return table.U32();
}

std::optional<PreviewBlock> PrvReadBlock(const char* path, uint32_t offset) {
    const ScopedFile file(FileOpen(path, FileMode::Read));
    std::array<uint8_t, kBlockHeadSize> bytes;
    // FileSeek gets a signed 32-bit position, so a larger offset is refused before the cast.
    if (!file || offset > INT32_MAX || !FileSeek(*file, static_cast<int32_t>(offset)) || !RecReadRaw(*file, bytes))
        return std::nullopt;
    ByteReader head(bytes);
    const bool tagged = AsText(head.Bytes(kTag.size())) == kTag;
    const uint8_t kind = head.U8();
    const bool compressed = head.U8() & kCompressedFlag;
    head.U16();
    // The length is that of the unpacked body, at most 65535 bytes. A kind below kBitmapKind is
    // taken for a list.
    PreviewBlock block{kind == kBitmapKind, MemArray<uint8_t>(head.U16())};
    if (!tagged || kind > kBitmapKind || !block.body)
        return std::nullopt;

    // This runs while a window paints, where a message box would come back with every repaint.
    const ScopedFile unpacked(compressed ? FilePackOpenRead(*file) : nullptr);
    if (!RecReadRaw(unpacked ? *unpacked : *file, block.body))
        return std::nullopt;
    return block;
}

bool PrvDrawBlock(const char* path, uint32_t offset, DrawContext& context, const RECT& rect) {
    if (!path || offset == 0)
        return true;
    const PreviewBlock* block = CachedBlock(path, offset);
    if (!block)
        return false;
    // Preview is added to the modes already set, and only for the time of this drawing.
    const ScopedValue mode(DsnPaintingMode(), DsnPaintingMode() | PaintingMode::Preview);
    const bool drawn =
        block->isBitmap ? DrawBitmap(block->body, context, rect) : DrawList(block->body, path, context, TopLeft(rect));
    // With previews switched off the block has still been drawn; only the answer changes.
    return drawn && AppPrefs().designFlags.Has(DesignPref::NewBackground);
}
