// The stored form of the format tables.
#include "document/body/body.h"
#include "document/body/record_io.h"
#include "document/body/sweep.h"
#include "foundation/memory.h"
#include "graphics/colour_list.h"
#include "objects/allocation.h"
#include "text/font_cache.h"
#include "text/format_tables.h"

namespace {

// Bytes that one record takes in the file. A character format, for example, has four shorts (8),
// the bits (2), six bytes, the raise and the cache slot, which makes 18; without `extra` it is 16.
constexpr size_t kFaceSize = 32;
constexpr size_t kCharFormatSize = 18;
constexpr size_t kOldCharFormatSize = 16;
constexpr size_t kParaFormatSize = 28;
constexpr size_t kCharStyleSize = 38;
constexpr size_t kParaStyleSize = 42;
constexpr size_t kTabSetHeadSize = 4;
constexpr size_t kTabStopSize = 4;
constexpr size_t kBulletSize = 14;
constexpr size_t kBorderSetSizeWithoutShade = 52;
constexpr size_t kSectionSize = 4;
constexpr size_t kColourSize = 36;

constexpr int kRevisionShortCharFormat = 80;
constexpr int kRevisionByteParaFlags = 88;

/// `storedSize` is the least that each entry takes in the file.
template <typename Entry, typename Read>
bool ReadEntries(Document& doc, DocTable<Entry>& table, int count, FileStream& stream, size_t storedSize, Read read) {
    // An empty table counts as a failed read, so a caller whose table may be empty has to test the
    // count first, as the tab sets do.
    if (count <= 0)
        return RecReadFailed();
    // The count comes from the file, so it is checked against the stream before memory is taken
    // for it.
    if (!RecCountFits(stream, count, storedSize))
        return false;
    // The entries are read in file order and reading stops at the first failure, with `table` not
    // yet touched.
    auto* entries = static_cast<Entry*>(ObjAllocTable(doc, MemArraySize<Entry>(count)));
    if (!entries || !std::all_of(entries, entries + count, read))
        return false;
    // The old block goes with the heap. Until then a body that turns out to be damaged can go back to it.
    table = {entries, count};
    return true;
}

template <typename Entry, typename Layout>
bool ReadTable(Document& doc, DocTable<Entry>& table, int count, FileStream& stream, size_t size, Layout layout) {
    return ReadEntries(doc, table, count, stream, size,
                       [&](Entry& entry) { return RecReadRecord(stream, size, entry, layout); });
}

// Gives the number of entries written, or 0 after a failure. An empty table gives 0 too, so the
// result alone cannot tell the two apart.
template <typename Entry, typename Layout>
int WriteTable(const DocTable<Entry>& table, FileStream& stream, Layout layout) {
    const auto write = [&](const Entry& entry) { return RecWriteRecord(stream, entry, layout); };
    return std::ranges::all_of(table, write) ? table.count : 0;
}

void TransferFace(RecordIo& io, FontFace& face) {
    io.Text(face.name);
    io.U8(face.pitchAndFamily);
    io.U8(face.charSet);
}

// One function describes the record for both reading and writing, so a change to the order of the
// calls changes the file format in both directions.
void TransferCharFormat(RecordIo& io, CharFormat& format) {
    const bool isShort = io.Old(kRevisionShortCharFormat);
    io.I16(format.style, format.face, format.size);
    if (!isShort)
        io.I16(format.extra);
    io.U16(format.bits);
    for (uint8_t* byte :
         {&format.mixed, &format.smallCaps, &format.colour, &format.spacing, &format.width, &format.raiseSize})
        io.U8(*byte);
    io.I8(format.raise);
    io.U8(format.cacheSlot);

    if (isShort) {
        // A negative size was the mark of a free entry.
        format.cacheSlot = format.size < 0 ? CharFormat::kFreeSlot : 0;
        // The sign has to be read before it is dropped: a stored -200 becomes a free entry of size
        // 200.
        format.size = static_cast<int16_t>(std::abs(format.size));
        format.raiseSize = 0;
    }
    // Both fields are bytes, so the subtraction wraps: a stored value below `kNormalPitch` comes
    // out 256 above the plain difference.
    if (io.Old(kRevisionPitch100)) {
        format.spacing -= kNormalPitch;
        format.width -= kNormalPitch;
    }
}

void TransferParaFormat(RecordIo& io, ParaFormat& format) {
    io.StopSwapping();
    // Either layout puts four bytes ahead of the twelve shorts. The old one spends a byte each on
    // flags, mixed, level and the free mark; the newer one widens the flags to two bytes and keeps
    // the mark inside them. The record is therefore 28 bytes in both, and one size constant
    // serves.
    if (io.Old(kRevisionByteParaFlags)) {
        bool isFree = false;
        io.U8(format.flags);
        io.U8(format.mixed);
        io.U8(format.level);
        io.U8(isFree);
        format.flags |= isFree ? ParaFormat::kFreeFlag : 0;
    } else {
        io.U16(format.flags);
        io.U8(format.mixed);
        io.U8(format.level);
        io.ResumeSwapping();
    }
    io.I16(format.leftIndent, format.rightIndent, format.firstIndent, format.spaceBefore, format.spaceAfter,
           format.lineSpacing, format.style, format.charFormat, format.tabSet, format.bullet, format.relayout,
           format.borderSet);
}

void TransferCharStyle(RecordIo& io, CharStyle& style) {
    io.Text(style.name);
    io.I16(style.basedOn, style.shortcut);
    io.U16(style.flags);
    io.I16(style.format);
    io.U16(style.sizePercent);
    io.U32(style.mask);
}

void TransferParaStyle(RecordIo& io, ParaStyle& style) {
    io.Text(style.name);
    io.I16(style.basedOn, style.next, style.shortcut);
    io.U16(style.flags);
    io.I16(style.format);
    io.U32(style.mask);
    io.U32(style.charMask);
}

// The count doubles as the free mark. A free set is stored with INT16_MIN, and any negative count
// read back gives a free set with 0 stops, while a stored 3 gives a used set with 3.
void TransferTabSetHead(RecordIo& io, TabSet& set) {
    int16_t count = set.free ? INT16_MIN : set.count;
    io.I16(count, set.defaultInterval);
    set.free = count < 0;
    set.count = std::max<int16_t>(count, 0);
}

void TransferTabStop(RecordIo& io, TabStop& stop) {
    constexpr int kKindMask = 3;
    io.U8(stop.type);
    io.U8(stop.leader);
    io.I16(stop.position);
    // Only the low two bits are kept, so a damaged byte cannot give a value above 3: a stored 6
    // becomes 2.
    stop.type = static_cast<TabType>(static_cast<int>(stop.type) & kKindMask);
    stop.leader = static_cast<TabLeader>(static_cast<int>(stop.leader) & kKindMask);
}

// The free mark travels in bit 0x80 of the kind. A stored 0x81 is read as kind 1 and free, and
// bits above 0x80 are dropped.
void TransferBullet(RecordIo& io, BulletFormat& bullet) {
    constexpr int kFreeFlag = 0x80;
    int kind = static_cast<int>(bullet.kind) | (bullet.free ? kFreeFlag : 0);
    io.U16(kind);
    io.I16(bullet.size, bullet.x, bullet.y, bullet.colour, bullet.character, bullet.charFormat);
    bullet.kind = static_cast<BulletKind>(kind & (kFreeFlag - 1));
    bullet.free = (kind & kFreeFlag) != 0;
}

void TransferBorderSet(RecordIo& io, BorderSet& set) {
    TransferLine(io, set.between);
    TransferBox(io, set.box);
    io.ResumeSwapping();
    io.I16(set.leftDistance, set.topDistance, set.rightDistance, set.bottomDistance);
    TransferShade(io, set.shade);
    io.U8(set.extent);
    io.U8(set.flags);
    // What follows converts older forms to the current one, so it applies to reading only.
    if (!io.Reading())
        return;

    RecUpgradeBoxColour(set.box);
    // Comes after the box colour has been upgraded, because the line between paragraphs takes its
    // colour from the top line.
    if (io.Old(kRevisionOneBoxColour))
        set.between.colour = set.box.top.colour;
    RecUpgradeDoubleLine(set.box.top);
    RecUpgradeDoubleLine(set.box.left);
    RecUpgradeTint(set.shade);
}

void TransferSection(RecordIo& io, SectionEntry& section) {
    io.U16(section.flags);
    io.I16(section.number);
}

void TransferColour(RecordIo& io, NamedColour& colour) {
    io.StopSwapping();
    io.Text(colour.name);
    io.U32(colour.colour);
}

}  // namespace

bool RecReadFonts(Document& doc, int count, FileStream& stream) {
    if (!ReadTable(doc, doc.faces, count, stream, kFaceSize, TransferFace))
        return false;
    // Face indexes now stand for the faces just read, so fonts cached for this document under the
    // old table must go.
    FmtFlushFontCache(&doc);
    // A face in use that the system lacks will be shown with another one, whose widths differ, so
    // the stored line breaks cannot be relied on. Free entries do not matter here.
    if (std::ranges::any_of(doc.faces,
                            [](const FontFace& face) { return !face.IsFree() && !WpvFindSystemFace(face.name); }))
        doc.flags.Set(DocFlag::NeedsRelayout);
    return true;
}

bool RecReadCharFormats(Document& doc, int count, FileStream& stream) {
    // Has to follow the same revision test as `TransferCharFormat`, or the record size and the
    // fields read from it would disagree.
    const size_t size = RecIsOld(kRevisionShortCharFormat) ? kOldCharFormatSize : kCharFormatSize;
    return ReadTable(doc, doc.charFormats, count, stream, size, TransferCharFormat);
}

bool RecReadParaFormats(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.paraFormats, count, stream, kParaFormatSize, TransferParaFormat);
}

bool RecReadCharStyles(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.charStyles, count, stream, kCharStyleSize, TransferCharStyle);
}

bool RecReadParaStyles(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.paraStyles, count, stream, kParaStyleSize, TransferParaStyle);
}

// Each head is followed directly by its own stops, so a set with three stops takes 4 + 3 * 4 = 16
// bytes. The first size check can count only the heads; the stops are checked set by set.
bool RecReadTabSets(Document& doc, int count, FileStream& stream) {
    return ReadEntries(doc, doc.tabSets, count, stream, kTabSetHeadSize, [&](TabSet& set) {
        if (!RecReadRecord(stream, kTabSetHeadSize, set, TransferTabSetHead))
            return false;
        DocTable<TabStop> stops = {};
        if (set.count > 0 && !ReadTable(doc, stops, set.count, stream, kTabStopSize, TransferTabStop))
            return false;
        // Assigned even when there are no stops, so that such a set holds an empty pointer.
        set.stops = stops.entries;
        return true;
    });
}

bool RecReadBullets(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.bullets, count, stream, kBulletSize, TransferBullet);
}

bool RecReadBorderSets(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.borderSets, count, stream, kBorderSetSizeWithoutShade + RecShadeSize(),
                     TransferBorderSet);
}

bool RecReadTable12(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.sections, count, stream, kSectionSize, TransferSection);
}

bool RecReadTable27(Document& doc, int count, FileStream& stream) {
    return ReadTable(doc, doc.colours, count, stream, kColourSize, TransferColour);
}

// Marks nothing itself, but has to follow `RecWriteCharFormats`, which marks the faces in use.
int RecWriteFonts(Document& doc, FileStream& stream) {
    return WriteTable(doc.faces, stream, TransferFace);
}

// Passes marks on to the tables written later. Character styles, paragraph formats and bullets
// mark character formats, so they have to be written before this.
int RecWriteCharFormats(Document& doc, FileStream& stream) {
    for (const CharFormat& format : doc.charFormats) {
        RecMarkColour(doc, format.colour);
        if (!format.IsFree())
            RecMarkFace(doc, format.face);
    }
    return WriteTable(doc.charFormats, stream, TransferCharFormat);
}

int RecWriteParaFormats(Document& doc, FileStream& stream) {
    for (const ParaFormat& format : doc.paraFormats) {
        // A free format keeps nothing alive; following its references would hold entries that no
        // text needs.
        if (!format.IsFree())
            RecMarkReferences(doc, format);
    }
    return WriteTable(doc.paraFormats, stream, TransferParaFormat);
}

int RecWriteCharStyles(Document& doc, FileStream& stream) {
    for (const CharStyle& style : doc.charStyles) {
        if (!style.IsDeleted())
            RecMarkCharFormat(doc, style.format);
    }
    return WriteTable(doc.charStyles, stream, TransferCharStyle);
}

// Starts a chain that fixes the order of writing: paragraph styles mark paragraph formats, those
// mark character formats, and those mark faces. Writing a table before its holders would store
// entries as free that are still needed.
int RecWriteParaStyles(Document& doc, FileStream& stream) {
    for (const ParaStyle& style : doc.paraStyles)
        RecMarkParaFormat(doc, style.format);
    return WriteTable(doc.paraStyles, stream, TransferParaStyle);
}

int RecWriteTabSets(Document& doc, FileStream& stream) {
    for (const TabSet& set : doc.tabSets) {
        if (!RecWriteRecord(stream, set, TransferTabSetHead))
            return 0;
        // Compared with the count and not with 0, because a used set without stops correctly
        // writes 0 of them. A free set has no stops in the file, which matches the negative count
        // in its head.
        if (!set.free && WriteTable(DocTable<TabStop>{set.stops, set.count}, stream, TransferTabStop) != set.count)
            return 0;
    }
    return doc.tabSets.count;
}

// Runs before the character formats and the colours are written, since it marks entries of both.
int RecWriteBullets(Document& doc, FileStream& stream) {
    for (const BulletFormat& bullet : doc.bullets) {
        RecMarkColour(doc, bullet.colour);
        if (!bullet.free)
            RecMarkCharFormat(doc, bullet.charFormat);
    }
    return WriteTable(doc.bullets, stream, TransferBullet);
}

// Colours are marked for free sets as well, since their records are written with the indexes in
// them.
int RecWriteBorderSets(Document& doc, FileStream& stream) {
    for (const BorderSet& set : doc.borderSets) {
        RecMarkColour(doc, set.between.colour);
        RecMarkColours(doc, set.box);
        RecMarkColours(doc, set.shade);
    }
    return WriteTable(doc.borderSets, stream, TransferBorderSet);
}

int RecWriteTable12(Document& doc, FileStream& stream) {
    return WriteTable(doc.sections, stream, TransferSection);
}

// Comes after the character formats, bullets and border sets, which mark colours. The mark is part
// of the name, so it is stored with it.
int RecWriteTable27(Document& doc, FileStream& stream) {
    return WriteTable(doc.colours, stream, TransferColour);
}
