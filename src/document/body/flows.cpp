// The stored form of a text flow: a head, the paragraphs, and the areas.
#include "document/body/body.h"
#include "document/body/content.h"
#include "document/body/sweep.h"
#include "foundation/memory_heap.h"
#include "objects/painting/alignment.h"
#include "text/paragraphs.h"

namespace {

constexpr int kRevisionHeadWithoutPositions = 87;
constexpr int kRevisionHeadWithoutWholeSpread = 86;
constexpr int kRevisionAreaWithoutWidth = 99;
constexpr int kRevisionStaleMainWidth = 83;

constexpr size_t kAreaSize = 30;
// Records without the width have 28 bytes.
constexpr size_t kAreaSizeWithoutWidth = kAreaSize - sizeof(int16_t);
// Stands in an area's 16-bit paragraph field for "none", so no paragraph may have this number.
// RecWriteFlow therefore refuses a flow of 65535 paragraphs or more.
constexpr int kNoParagraph = 0xFFFF;

struct FlowHead {
    int paragraphCount;
    int areaCount;
    FlagSet<FlowFlag> flags;
    int32_t areaPosition;   ///< 0 when the areas follow the paragraphs.
    int32_t tablePosition;  ///< Of a list of the paragraphs' positions, or 0.
    int16_t wholeSpread;
    uint16_t spreadFraction;
};

// The file cannot hold the pointer in the area's start, so the paragraph's number stands for it.
struct StoredArea {
    int paragraph;
    FlowArea area;
};

// The three counts and flags with the spread's fraction make 8 bytes, the two positions bring that
// to 16, and the whole part of the spread to 18. These sizes must follow the conditions in
// TransferHead.
size_t HeadSize() {
    static constexpr SizeUntil kOlder[] = {{kRevisionHeadWithoutPositions, 8}, {kRevisionHeadWithoutWholeSpread, 16}};
    return RecSizeFor(kOlder, 18);
}

void TransferHead(RecordIo& io, FlowHead& head) {
    io.U16(head.paragraphCount);
    io.U16(head.areaCount);
    io.U16(head.flags);
    io.StopSwapping();
    // Fields that an old head lacks keep the 0 that RecReadFlow gave them. A position of 0 then
    // says that the areas follow the paragraphs and that there is no list of positions.
    if (!io.Old(kRevisionHeadWithoutPositions)) {
        io.I32(head.areaPosition);
        io.I32(head.tablePosition);
    }
    if (!io.Old(kRevisionHeadWithoutWholeSpread))
        io.I16(head.wholeSpread);
    io.U16(head.spreadFraction);
}

void TransferArea(RecordIo& io, StoredArea& stored) {
    FlowArea& area = stored.area;
    for (int* field : {&stored.paragraph, &area.start.offset, &area.start.format, &area.start.line, &area.start.column})
        io.U16(*field);
    io.I16(area.page);
    io.Sides(area.rect);
    io.Sides(area.insets);
    io.StopSwapping();
    io.I16(area.layoutWidth);
    // An old record ends before the width, so the width of the rectangle takes its place.
    if (io.Old(kRevisionAreaWithoutWidth))
        area.layoutWidth = Width(area.rect);
}

bool ReadText(TextFlow& flow, const FlowHead& head, FileStream& stream, const char* path) {
    MemArray<uint32_t> positions;
    if (head.tablePosition != 0) {
        // The list lies elsewhere in the file, so the stream comes back here for the paragraphs
        // once the list is read.
        const int32_t next = FileTell(stream);
        if (!RecSeekToRead(stream, head.tablePosition) || !RecCountFits(stream, head.paragraphCount, sizeof(uint32_t)))
            return false;
        if (!positions.Resize(head.paragraphCount))
            return RecOutOfMemory();
        const auto read = [&](uint32_t& position) {
            return RecReadRecord(stream, sizeof position, position,
                                 [](RecordIo& io, uint32_t& value) { io.U32(value); });
        };
        if (!std::ranges::all_of(positions, read) || !RecSeekToRead(stream, next))
            return false;
    }
    flow.first = RecReadParagraphs(flow, head.paragraphCount, stream, path, positions.data());
    if (!flow.first)
        return false;
    Paragraph* last = ParLast(flow.first);
    // A flow ends with an empty paragraph that is not also its first. A single empty paragraph
    // therefore gets another behind it, while three of which the last is empty stay as they are.
    return (last != flow.first && last->length == 0) || RecAppendEmptyParagraph(*flow.document, last);
}

bool StartFits(const TextPos& start) {
    // An offset or column may equal the length, which is the place behind the last character, but
    // the line must exist: with 3 lines, 0 to 2 pass. The line is tested before it is used to find
    // the column's limit.
    return start.offset <= start.paragraph->length && start.line < start.paragraph->lineCount &&
           start.column <= start.paragraph->lines[start.line].length;
}

/// Lines that are only a cache can be made again, so a start that does not fit them is no reason to refuse a file.
void CheckAreaStarts(TextFlow& flow) {
    const std::span areas(flow.areas, flow.areaCount);
    // The first area must have a start; later ones may lack it, as they do when the text ends
    // before them. One start that does not fit gives up the lines of the whole flow.
    if (areas[0].start.paragraph &&
        std::ranges::all_of(areas, [](const FlowArea& area) { return !area.start.paragraph || StartFits(area.start); }))
        return;
    RecDropLines(*flow.document, flow.first);
    // The old starts refer to lines that are gone. Only the first area gets a new one, at the
    // first paragraph.
    for (FlowArea& area : areas)
        area.start = {};
    areas[0].start.paragraph = flow.first;
}

/// As for a flow that is made in memory, the main flow's areas are a block of their own.
bool AllocateAreas(TextFlow& flow, int count) {
    // RecReadBody frees the main flow's block by itself with MemFree, so it must not come from the
    // table heap, as the areas of other flows do.
    flow.areas = flow.IsMain() ? MemAllocGlobalArray<FlowArea>(count)
                               : MemHeapAllocArray<FlowArea>(*flow.document->tableHeap, count);
    // When memory runs out the count is 0, so that later loops over the areas find none.
    flow.areaCount = flow.areas ? count : 0;
    return flow.areas || RecOutOfMemory();
}

bool ReadAreas(TextFlow& flow, int count, FileStream& stream) {
    // Tested with the smaller size of 28 bytes, which holds for old and new records alike.
    if (!RecCountFits(stream, count, kAreaSizeWithoutWidth) || !AllocateAreas(flow, count))
        return false;
    Paragraph* paragraph = flow.first;
    for (FlowArea& area : std::span(flow.areas, count)) {
        StoredArea stored = {};
        if (!RecReadRecord(stream, RecIsOld(kRevisionAreaWithoutWidth) ? kAreaSizeWithoutWidth : kAreaSize, stored,
                           TransferArea))
            return false;
        area = stored.area;
        if (stored.paragraph == kNoParagraph) {
            area.start = {};
            continue;
        }
        // The areas follow the text, so one walk through the chain serves them all. The walk stays
        // on the paragraph it found, as several areas can start in the same one: with paragraphs
        // numbered in order, starts at 0, 2 and 2 are found, but 0 after 2 fails.
        while (paragraph && paragraph->number != stored.paragraph)
            paragraph = paragraph->next;
        if (!paragraph)
            return RecReadFailed();
        area.start.paragraph = paragraph;
        // The number and the section are taken from the paragraph itself, so they agree with the
        // text that was read.
        area.start.number = paragraph->number;
        area.section = paragraph->section;
    }
    if (flow.IsMain() && RecIsOld(kRevisionStaleMainWidth))
        flow.areas[0].layoutWidth = Width(flow.areas[0].rect);
    CheckAreaStarts(flow);
    return true;
}

bool WriteAreas(const TextFlow& flow, FileStream& stream) {
    // Each search begins at the paragraph found last. The number counts places in the chain,
    // starting at 0, and does not rely on the numbers held in the paragraphs.
    const Paragraph* paragraph = flow.first;
    int number = 0;
    for (const FlowArea& area : std::span(flow.areas, flow.areaCount)) {
        // While layout is pending an area may still name a paragraph that is gone, so it is only compared.
        const Paragraph* found = area.start.paragraph ? paragraph : nullptr;
        int foundNumber = number;
        for (; found && found != area.start.paragraph; found = found->next)
            ++foundNumber;

        // If the search runs to the end, the area is stored without a paragraph and with an empty
        // start. The place of the last success is kept for the next area.
        StoredArea stored = {found ? foundNumber : kNoParagraph, area};
        if (found) {
            paragraph = found;
            number = foundNumber;
            // An area's start refers to a character format too, and without this mark the sweep
            // could free it.
            RecMarkCharFormat(*flow.document, area.start.format);
        } else {
            stored.area.start = {};
        }
        if (!RecWriteRecord(stream, stored, TransferArea))
            return false;
    }
    return true;
}

void MarkComplete(TextFlow& flow) {
    flow.state = FlowState::Complete;
    flow.keepLines = TextFlow::kKeepAllLines;
}

}  // namespace

bool RecReadFlow(TextFlow& flow, FileStream& stream, const char* path) {
    FlowHead head = {};
    if (!RecReadRecord(stream, HeadSize(), head, TransferHead))
        return false;
    // Later steps use the first area without asking whether it exists.
    if (head.areaCount == 0)
        return RecReadFailed();
    // The bits that tell the flow's kind were set by the caller, so those from the file are left
    // out. The others are added to them.
    flow.flags.Set(head.flags.Without(flow.flags.FromBits(TextFlow::kKindMask)));
    // Joins a signed whole part and a fraction of 65536ths. 1 and 0x8000 give 0x18000, or one and
    // a half; -1 and 0x8000 give minus a half.
    flow.lineSpread = head.wholeSpread * 0x10000 + head.spreadFraction;
    MarkComplete(flow);

    // The text comes before the areas, since these name its paragraphs by number.
    if (!ReadText(flow, head, stream, path))
        return false;
    // A stored position may only point at or beyond the end of the paragraphs. One that leads back
    // into what has been read is refused.
    if (head.areaPosition != 0 &&
        !(head.areaPosition >= FileTell(stream) ? RecSeekToRead(stream, head.areaPosition) : RecReadFailed()))
        return false;
    return ReadAreas(flow, head.areaCount, stream);
}

bool RecMakeEmptyFlow(TextFlow& flow, const FlowArea& area) {
    MarkComplete(flow);
    // Two empty paragraphs are needed, one to write in and the one that ends each flow, as in
    // ReadText.
    flow.first = RecAppendEmptyParagraph(*flow.document, nullptr);
    if (!flow.first || !RecAppendEmptyParagraph(*flow.document, flow.first))
        return false;
    if (!AllocateAreas(flow, 1))
        return false;
    flow.areas[0] = area;
    flow.areas[0].start.paragraph = flow.first;
    return true;
}

bool RecWriteFlow(const TextFlow& flow, FileStream& stream) {
    // This first head only holds the place. Its paragraph count and area position are still 0 and
    // are filled in by the second write below; the list position stays 0, as no list is written.
    FlowHead head = {.areaCount = flow.areaCount,
                     .flags = flow.flags,
                     .wholeSpread = static_cast<int16_t>(flow.lineSpread >> 16),
                     .spreadFraction = static_cast<uint16_t>(flow.lineSpread)};
    const int32_t start = FileTell(stream);
    if (!RecWriteRecord(stream, head, TransferHead))
        return false;
    RndAlignFlow(flow);
    head.paragraphCount = RecWriteParagraphs(*flow.document, flow.first, stream, StoreLines::Yes, nullptr);
    // A failed write gives -1, which passes this test and is caught below without a second
    // message.
    if (head.paragraphCount >= kNoParagraph)
        return RecWriteFailed();
    head.areaPosition = FileTell(stream);
    if (head.paragraphCount < 0 || !WriteAreas(flow, stream))
        return false;
    const int32_t end = FileTell(stream);
    // The head is written again at the same place and with the same size, and the stream then goes
    // back behind the areas, where the next record begins.
    return RecSeekToWrite(stream, start) && RecWriteRecord(stream, head, TransferHead) && RecSeekToWrite(stream, end);
}
