// The stored form of paragraphs: a head, the text, its anchored objects, and its lines.
#include "text/paragraphs.h"

#include <string_view>

#include "document/body/body.h"
#include "document/body/content.h"
#include "document/body/sweep.h"
#include "document/inline_codes.h"
#include "foundation/memory.h"

namespace {

constexpr size_t kHeadSize = 14;
constexpr size_t kOldHeadSize = 12;
constexpr size_t kLineSize = 28;

/// Up to this revision the head was shorter, and flows had no closing paragraph.
constexpr int kRevisionShortHead = 89;
// In files this old the lines come before the anchored objects; in newer ones the objects come
// first.
constexpr int kRevisionLinesFirst = 87;

/// In those files: a position stands in place of the lines.
constexpr ParaFlag kLinesElsewhere = ParaFlag::Filling;

// Seven 16-bit numbers, in this order, make the 14 bytes of kHeadSize. The level word comes last
// and is missing from the 12 bytes of the older head.
void TransferHead(RecordIo& io, Paragraph& paragraph) {
    io.U16(paragraph.flags);
    for (int* field :
         {&paragraph.length, &paragraph.lineCount, &paragraph.format, &paragraph.section, &paragraph.pageLayout})
        io.U16(*field);
    io.StopSwapping();
    io.I16(paragraph.levelWord);
}

// The top bit of the stored ascent says whether the piece overflows: 0x80C8 means an ascent of 200
// and an overflow. Of the area only the lower 13 bits count, so 0x2005 gives area 5. The ascent
// and its mark are put together before the transfer and taken apart after it, in both directions.
void TransferPiece(RecordIo& io, TextLine& piece) {
    constexpr int kAreaMask = 0x1FFF;
    constexpr int kOverflowMark = 0x8000;
    int place = piece.area;
    int ascent = (piece.ascent & ~kOverflowMark) | (piece.overflows ? kOverflowMark : 0);
    io.U16(place);
    io.I16(piece.x, piece.textTop);
    io.U16(ascent);
    io.I16(piece.textHeight, piece.width, piece.left, piece.right, piece.format);
    io.U16(piece.flags);
    io.U16(piece.offset);
    io.U16(piece.length);
    io.I16(piece.top, piece.pitch);
    piece.area = place & kAreaMask;
    piece.overflows = (ascent & kOverflowMark) != 0;
    piece.ascent = static_cast<int16_t>(ascent & ~kOverflowMark);
}

/// Reverses consecutive numbers of these sizes, as far as `room` goes.
void SwapNumbers(char* at, int room, std::initializer_list<int> sizes) {
    // Stops at the first number that does not fit whole. With room for 5 bytes and three numbers
    // of 2, two are reversed and the last byte stays.
    for (const int size : sizes) {
        if ((room -= size) < 0)
            return;
        std::reverse(at, at + size);
        at += size;
    }
}

/// Reverses all the numbers of a code of `size` bytes.
void SwapCode(char* code, int size) {
    // Reversing is its own opposite, so reading and writing share this function. `size` must have
    // been found beforehand, because the length inside a field is itself reversed along the way.
    if (*code == kFormatCode)
        SwapNumbers(code + code_at::FormatValue, size, {2, 2});
    if (*code != kFieldCode)
        return;
    SwapNumbers(code + code_at::FieldLength, size, {2});
    SwapNumbers(code + size - kTrailerLengthFromEnd, size, {2});
    char* body = code + kFieldHeadSize;
    // Leaves out the frame, so that numbers missing from a short body are not looked for in the
    // trailer.
    const int room = size - kFieldFrameSize;
    switch (FieldKindOf(code)) {
    case FieldKind::Merge: return SwapNumbers(body, room, {2, 2, 2});
    case FieldKind::PageNumber: return SwapNumbers(body, room, {2});
    case FieldKind::DateTime: return SwapNumbers(body, room, {2, 2, 4});
    case FieldKind::Counter: return SwapNumbers(body, room, {4, 4, 4, 4});
    default: return;
    }
}

/// The size of the stored code or character with which `text` begins; 0 when it is not whole.
int StoredUnitSize(std::string_view text) {
    size_t size = 1;
    if (text[0] == kFormatCode || text[0] == kAnchorCode) {
        size = text[0] == kFormatCode ? kFormatCodeSize : kAnchorCodeSize;
    } else if (text[0] == kFieldCode) {
        // The length is in the byte order of the file, since the text is measured before it is
        // swapped. It counts only the body, and the frame is added.
        size = ByteReader(AsBytes(text.substr(1)), RecByteOrder()).U16() + kFieldFrameSize;
        if (size > text.size() || text[size - 4] != kFieldTrailerMark || text.substr(size - 3, 2) != text.substr(1, 2))
            return 0;
    }
    // Each code ends with the byte with which it begins. A plain character passes, being its own
    // end, and a zero byte is refused.
    return text[0] != 0 && size <= text.size() && text[size - 1] == text[0] ? static_cast<int>(size) : 0;
}

/// Checks the codes of a text that has been read, and brings them into the form that they have in memory.
bool AdoptText(Paragraph& paragraph) {
    const bool hasObjects = paragraph.flags.HasAny(kParaOwnsObjects | ParaFlag::HasNumbering);
    for (int offset = 0, size = 0; offset < paragraph.length; offset += size) {
        char* unit = paragraph.text + offset;
        size = StoredUnitSize({unit, static_cast<size_t>(paragraph.length - offset)});
        // A size of 0 would keep the loop at the same offset without end. Anchor codes are
        // accepted only when the head's flags allow for objects.
        if (size == 0 || (*unit == kAnchorCode && !hasObjects))
            return false;
        if (RecSwapped())
            SwapCode(unit, size);
        // What the file has in the place of the object is no use as a pointer; ReadObjects puts in
        // the real one.
        if (*unit == kAnchorCode)
            SetAnchorObject(unit, nullptr);
        if (*unit != kFormatCode || !RecIsOld(kRevisionPitch100))
            continue;
        FormatCode code = ReadFormatCode(unit);
        // Older files count spacing and width from zero, while in memory they are counted from the
        // normal pitch: a stored value equal to kNormalPitch becomes 0. The default value is a
        // mark and not an amount, so it is left alone.
        if ((code.attribute == CharAttr::Spacing || code.attribute == CharAttr::Width) && code.value != kDefaultValue)
            code.value -= kNormalPitch;
        WriteFormatCode(unit, code);
    }
    return true;
}

bool ReadObjects(TextFlow& flow, Paragraph& paragraph, FileStream& stream, const char* path) {
    // The walk goes on to the remaining anchor codes even after a failure. This turns those calls
    // into nothing, so no further object is read from the stream.
    bool read = true;
    ParForEachCode(paragraph, kAnchorCode, [&](char* code) {
        PageObject* object = read ? RecReadObject(*flow.document, nullptr, stream, path) : nullptr;
        read = object != nullptr;
        if (!read)
            return;
        object->flags.Set(ObjectFlag::Anchored);
        object->anchorFlow = &flow;
        object->anchorParagraph = &paragraph;
        paragraph.flags.Set(ParaFlag::HasObjects);
        SetAnchorObject(code, object);
    });
    return read;
}

bool ReadLines(Paragraph& paragraph, FileStream& stream) {
    return std::ranges::all_of(paragraph.Lines(),
                               [&](TextLine& piece) { return RecReadRecord(stream, kLineSize, piece, TransferPiece); });
}

bool ReadLinesElsewhere(Paragraph& paragraph, FileStream& stream) {
    int32_t position = 0;
    if (!RecReadRecord(stream, sizeof position, position, [](RecordIo& io, int32_t& value) { io.I32(value); }))
        return false;
    // Taken after the position has been read, so that reading goes on behind it and not behind the
    // lines, which are somewhere else in the file.
    const int32_t next = FileTell(stream);
    return RecSeekToRead(stream, position) && ReadLines(paragraph, stream) && RecSeekToRead(stream, next);
}

/// Whether the piece shows what it claims to. `unit` is where the code or character with its first byte begins.
bool PieceFits(const Paragraph& paragraph, const TextLine& piece, int unit) {
    const std::string_view text(paragraph.text + piece.offset, piece.length);
    const char first = paragraph.text[unit];
    // The piece of an object covers its anchor code exactly.
    if (piece.flags.Has(LineFlag::Object))
        return piece.flags.Has(LineFlag::Group) && first == kAnchorCode && unit == piece.offset &&
               piece.length == kAnchorCodeSize && !piece.flags.Has(LineFlag::ExplicitEnd);
    // A group piece without an object lies inside a field, after its first byte and before its
    // last.
    if (piece.flags.Has(LineFlag::Group))
        return first == kFieldCode && piece.offset > unit && piece.End() < unit + ParUnitSize(paragraph, unit);

    const auto isCode = [](char c) { return c <= kOptionalHyphen; };
    if (unit != piece.offset || std::ranges::any_of(text, isCode))
        return false;
    // At the end of the text this is the closing zero. A piece with an explicit end may be empty,
    // as between two tabs; any other has to show something.
    const char after = paragraph.text[piece.End()];
    return piece.flags.Has(LineFlag::ExplicitEnd) ? after == 0 || after == kTabChar || after == kLineBreak
                                                  : !text.empty();
}

/// Whether the stored lines are those of the whole text as it is. Tells its objects in which piece they stand.
bool AdoptLines(const Paragraph& paragraph) {
    const std::span<const TextLine> pieces = paragraph.Lines();
    if (pieces.empty() || paragraph.flags.Has(ParaFlag::NeedsLayout) ||
        !pieces.front().flags.HasAll({LineFlag::LineStart, LineFlag::SegmentStart}) ||
        !pieces.back().flags.Has(LineFlag::ParagraphEnd))
        return false;

    int unit = 0;
    int reached = 0;
    for (const TextLine& piece : pieces) {
        // Pieces may leave gaps, as for a tab between two of them, but may not overlap or go back:
        // after a piece that ends at 10, one at 11 passes and one at 9 does not.
        if (piece.offset < reached || piece.End() > paragraph.length)
            return false;
        // Moves on to the code or character that contains the piece's first byte. If a field takes
        // up bytes 4 to 9, a piece at 7 leaves `unit` at 4. It never goes back, so the text is
        // walked once for all pieces.
        while (unit < paragraph.length && unit + ParUnitSize(paragraph, unit) <= piece.offset)
            unit += ParUnitSize(paragraph, unit);
        if (!PieceFits(paragraph, piece, unit))
            return false;
        // Needs the objects to be in place already, which holds because ReadParagraph fails when
        // one is missing.
        if (piece.flags.Has(LineFlag::Object))
            AnchorObject(paragraph.text + unit)->anchorLine = static_cast<int>(&piece - pieces.data());
        reached = piece.End();
    }
    return true;
}

Paragraph* NewParagraph(Document& doc, int length, int lineCount, Paragraph* previous) {
    Paragraph* paragraph = ParNew(doc, length, lineCount);
    if (!paragraph) {
        RecOutOfMemory();
    } else if (previous) {
        paragraph->prev = previous;
        paragraph->number = previous->number + 1;
        previous->next = paragraph;
    }
    return paragraph;
}

Paragraph* ReadParagraph(TextFlow& flow, Paragraph* previous, FileStream& stream, const char* path) {
    Paragraph head = {};
    if (!RecHasMemory() ||
        !RecReadRecord(stream, RecIsOld(kRevisionShortHead) ? kOldHeadSize : kHeadSize, head, TransferHead))
        return nullptr;
    // The text follows the head, and in today's files its lines come after it.
    const bool linesFollow = !head.flags.Has(kLinesElsewhere) || !RecIsOld(kRevisionLinesFirst);
    // Text and lines are tested together before memory is taken: 100 characters and 3 lines need
    // 184 bytes. Lines that stand elsewhere are not counted, as they do not come after the text.
    if (!RecCountFits(stream, head.length + (linesFollow ? int64_t{head.lineCount} * kLineSize : 0), 1))
        return nullptr;
    Paragraph* paragraph = NewParagraph(*flow.document, head.length, head.lineCount, previous);
    if (!paragraph)
        return nullptr;
    // Copied field by field, because the head has no text and no links, and assigning it whole
    // would wipe out those that NewParagraph has set.
    paragraph->flags = head.flags.Without(kParaTransient);
    paragraph->levelWord = head.levelWord;
    paragraph->lineCount = head.lineCount;
    paragraph->format = head.format;
    paragraph->section = head.section;
    paragraph->pageLayout = head.pageLayout;

    if (!RecRead(stream, std::span(reinterpret_cast<uint8_t*>(paragraph->text), head.length)) ||
        !(AdoptText(*paragraph) || RecReadFailed()))
        return nullptr;
    if (!RecIsOld(kRevisionLinesFirst))
        return ReadObjects(flow, *paragraph, stream, path) && ReadLines(*paragraph, stream) ? paragraph : nullptr;
    const bool linesRead =
        head.flags.Has(kLinesElsewhere) ? ReadLinesElsewhere(*paragraph, stream) : ReadLines(*paragraph, stream);
    return linesRead && ReadObjects(flow, *paragraph, stream, path) ? paragraph : nullptr;
}

/// Text that is not laid out has no lines to mark what its codes refer to.
void MarkFormatCode(Document& doc, const FormatCode& code) {
    if (code.attribute == CharAttr::Style)
        RecMarkCharFormat(doc, code.value);
    else if (code.attribute == CharAttr::Face)
        RecMarkFace(doc, code.value);
    else if (code.attribute == CharAttr::Colour)
        RecMarkColour(doc, code.value);
}

/// Copies the text as it is stored, and gives its length. An anchor code without an object is left out.
int StoredText(const Paragraph& paragraph, char* text) {
    char* stored = text;
    for (int offset = 0, size = 0; offset < paragraph.length; offset += size) {
        const char* unit = paragraph.text + offset;
        size = ParUnitSize(paragraph, offset);
        // ReadObjects expects one object for each anchor code, and WriteObjects skips the same
        // codes, so the two stay in step.
        if (*unit == kAnchorCode && !AnchorObject(unit))
            continue;
        std::copy_n(unit, size, stored);
        // Changes the copy only. An address in memory would mean nothing in the file.
        if (*unit == kAnchorCode)
            SetAnchorObject(stored, nullptr);
        if (RecSwapped())
            SwapCode(stored, size);
        stored += size;
    }
    return static_cast<int>(stored - text);
}

bool HasObjects(const Paragraph& paragraph) {
    bool found = false;
    ParForEachCode(paragraph, kAnchorCode, [&](const char* code) { found = found || AnchorObject(code); });
    return found;
}

bool WriteObjects(Document& doc, const Paragraph& paragraph, FileStream& stream) {
    bool written = true;
    ParForEachCode(paragraph, kAnchorCode, [&](const char* code) {
        if (PageObject* object = AnchorObject(code))
            written = written && RecWriteObject(doc, *object, stream);
    });
    return written;
}

void MarkParagraph(Document& doc, const Paragraph& paragraph) {
    RecMarkParaFormat(doc, paragraph.format);
    RecMarkSection(doc, paragraph.section);
    ParForEachCode(paragraph, kFormatCode, [&](const char* code) { MarkFormatCode(doc, ReadFormatCode(code)); });
    for (const TextLine& piece : paragraph.Lines())
        RecMarkCharFormat(doc, piece.format);
}

bool WriteParagraph(Document& doc, const Paragraph& paragraph, FileStream& stream, StoreLines lines) {
    const MemArray<char> text(paragraph.length);
    if (!text)
        return RecOutOfMemory();
    // A copy, so that the changes for the file do not touch the paragraph. Its length becomes that
    // of the stored text, which is shorter when anchor codes were left out.
    Paragraph head = paragraph;
    head.flags.Clear(kParaTransient);
    head.flags.Assign(ParaFlag::HasObjects, HasObjects(paragraph));
    head.length = StoredText(paragraph, text.data());
    head.lineCount = lines == StoreLines::Yes ? paragraph.lineCount : 0;

    MarkParagraph(doc, paragraph);
    return RecWriteRecord(stream, head, TransferHead) &&
           RecWrite(stream, AsBytes({text.data(), static_cast<size_t>(head.length)})) &&
           WriteObjects(doc, paragraph, stream) && std::ranges::all_of(head.Lines(), [&](const TextLine& piece) {
               return RecWriteRecord(stream, piece, TransferPiece);
           });
}

}  // namespace

void RecMarkParagraphs(Document& doc, const Paragraph* first) {
    for (const Paragraph* paragraph = first; paragraph; paragraph = paragraph->next)
        MarkParagraph(doc, *paragraph);
}

// Only the counts are set to 0. The flags on each paragraph and on the document ask for a new
// layout.
void RecDropLines(Document& doc, Paragraph* first) {
    for (Paragraph* paragraph = first; paragraph; paragraph = paragraph->next) {
        paragraph->lineCount = 0;
        paragraph->flags.Set(ParaFlag::NeedsLayout);
    }
    doc.flags.Set(DocFlag::NeedsRelayout);
}

Paragraph* RecAppendEmptyParagraph(Document& doc, Paragraph* last) {
    doc.flags.Set(DocFlag::NeedsRelayout);
    return NewParagraph(doc, 0, 1, last);
}

Paragraph* RecReadParagraphs(TextFlow& flow, int count, FileStream& stream, const char* path,
                             const uint32_t* positions) {
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    bool linesFit = true;
    for (int index = 0; index < count; ++index) {
        // Going back could make a small file read the same bytes without end.
        const int32_t position = positions ? static_cast<int32_t>(positions[index]) : FileTell(stream);
        if (positions && !(position >= FileTell(stream) ? RecSeekToRead(stream, position) : RecReadFailed()))
            return nullptr;
        last = ReadParagraph(flow, last, stream, path);
        if (!last)
            return nullptr;
        first = first ? first : last;
        // One paragraph whose lines do not fit settles it for all: after that no lines are
        // checked, and below they are dropped from the whole flow.
        linesFit = linesFit && AdoptLines(*last);
    }
    if (!first) {
        RecReadFailed();
        return nullptr;
    }
    if (!linesFit)
        RecDropLines(*flow.document, first);
    // Comes after the dropping, so the added paragraph keeps its one line.
    return !RecIsOld(kRevisionShortHead) || RecAppendEmptyParagraph(*flow.document, last) ? first : nullptr;
}

// Gives the number of paragraphs written, or -1 on failure; 0 is the valid result for an empty
// chain.
int RecWriteParagraphs(Document& doc, const Paragraph* first, FileStream& stream, StoreLines lines,
                       uint32_t** positions) {
    int count = 0;
    for (const Paragraph* paragraph = first; paragraph; paragraph = paragraph->next)
        ++count;
    MemArray<uint32_t> places(positions ? count : 0);
    if (!places) {
        RecOutOfMemory();
        return -1;
    }

    int index = 0;
    for (const Paragraph* paragraph = first; paragraph; paragraph = paragraph->next) {
        if (positions)
            places[index++] = FileTell(stream);
        if (!WriteParagraph(doc, *paragraph, stream, lines))
            return -1;
    }
    // The caller gets the array only when everything has been written; on the earlier returns it
    // stays with `places`.
    if (positions)
        *positions = places.Release();
    return count;
}
