// The frame of a body, which is its header and its directory, and the records that hold the document's settings.
#include "document/body/body.h"

#include <cstring>

#include "document/body/content.h"
#include "document/body/sweep.h"
#include "document/doc_view.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "foundation/memory.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/text.h"
#include "text/font_cache.h"
#include "text/layout.h"

namespace {

constexpr uint32_t kMagic = 0x3141592D;
// Four bytes of magic and three 16-bit fields make 10. The sizes here must match what the Transfer
// functions below move: an entry is 2 + 2 + 4 bytes, and the grid 4 + 4 + 1 + 1 + 1 with one byte
// skipped.
constexpr size_t kHeaderSize = 10;
constexpr size_t kEntrySize = 8;
constexpr size_t kGapAfterDirectory = 4;

constexpr size_t kMergeLinkHeadSize = 4;
constexpr size_t kFlagsSize = 4;
constexpr size_t kGridSize = 12;
constexpr size_t kFrameDefaultsSize = 70;
constexpr size_t kOldFrameDefaultsSize = 68;
constexpr size_t kPrinterNameSize = 140;

/// The stored lines of bodies from this revision back are no longer those that the layout makes.
constexpr int kRevisionOtherLayout = 89;

// The values are the type numbers stored in the directory, so they must not change. A number that
// kDirectoryOrder does not list, such as 16, is passed over when a body is read.
enum class Record : uint16_t {
    Faces = 0,
    CharFormats = 1,
    ParaFormats = 2,
    CharStyles = 3,
    MainFlow = 4,
    ParaStyles = 5,
    TabSets = 6,
    Bullets = 7,
    BorderSets = 8,
    MergeLink = 9,
    PageLayouts = 10,
    Pages = 11,
    Sections = 12,
    Flags = 13,
    Grid = 14,
    Printer = 15,
    FrameDefaults = 19,
    Colours = 27,
    OriginPath = 31,
};

/// The merge link comes last, since only some bodies have one.
constexpr Record kDirectoryOrder[] = {
    Record::Faces,   Record::CharFormats,   Record::ParaFormats, Record::CharStyles, Record::ParaStyles,
    Record::TabSets, Record::Bullets,       Record::BorderSets,  Record::Sections,   Record::PageLayouts,
    Record::Pages,   Record::MainFlow,      Record::Flags,       Record::OriginPath, Record::Grid,
    Record::Printer, Record::FrameDefaults, Record::Colours,     Record::MergeLink};

/// Each table is written after all that can mark its entries as used.
constexpr Record kWriteOrder[] = {Record::OriginPath,  Record::CharStyles,    Record::ParaStyles,  Record::PageLayouts,
                                  Record::Pages,       Record::MainFlow,      Record::Flags,       Record::Grid,
                                  Record::Printer,     Record::MergeLink,     Record::ParaFormats, Record::Bullets,
                                  Record::CharFormats, Record::Faces,         Record::TabSets,     Record::BorderSets,
                                  Record::Sections,    Record::FrameDefaults, Record::Colours};

struct Header {
    uint32_t magic;
    int version;
    int revision;
    int entryCount;
};

// The reader goes by `position` alone, so records may lie in another order than their entries.
struct Entry {
    Record type;
    int count;  ///< Of a table's entries, or of another record's bytes.
    int32_t position;
};

// Serves for reading and for writing alike, as the other Transfer functions do, so the order of
// the calls is the layout in the file. The header is read before the body's version and revision
// are set, so nothing here may depend on them.
void TransferHeader(RecordIo& io, Header& header) {
    io.U32(header.magic);
    io.U16(header.version);
    io.U16(header.revision);
    io.U16(header.entryCount);
}

void TransferEntry(RecordIo& io, Entry& entry) {
    io.U16(entry.type);
    io.U16(entry.count);
    io.I32(entry.position);
}

void TransferMergeLink(RecordIo& io, Document* doc) {
    io.StopSwapping();
    io.I16(doc->mergeKind, doc->mergeRecordSaved);
}

void TransferFlags(RecordIo& io, Document* doc) {
    io.StopSwapping();
    io.U16(doc->flags);
    io.U16(doc->flags2);
}

void TransferGrid(RecordIo& io, Document* doc) {
    io.I32(doc->gridStepX);
    io.I32(doc->gridStepY);
    io.U8(doc->snapToGrid);
    io.U8(doc->snapFlags);
    io.U8(doc->snapTolerance);
    io.Skip(1);
}

// The options go through a plain word. When reading, the last line puts the word just read into
// the defaults; when writing, it puts back the value taken out at the start.
void TransferFrameDefaults(RecordIo& io, FrameDefaults& defaults) {
    uint16_t options = defaults.options.Word();
    io.StopSwapping();
    io.Sides(defaults.wrap);
    io.Sides(defaults.insets);
    TransferBox(io, defaults.border);
    // Old bodies hold a shade of 4 bytes, which is why their record has a size of its own, 68 in
    // place of 70.
    TransferShade(io, defaults.shade, io.Old(kRevisionShade4) ? 4 : sizeof(ShadeRecord));
    io.U16(options);
    io.I16(defaults.navigationOrder, defaults.maxWidth, defaults.minWidth, defaults.maxHeight, defaults.minHeight,
           defaults.angle);
    defaults.options = FrameOptions::FromWord(options);
}

// Reading

class BodyReader {
public:
    // Only references and the path pointer are kept, so all three must outlive the call to Read.
    // Each body needs a new reader, since nothing clears `seen_`.
    BodyReader(Document& doc, FileStream& stream, const char* path) : doc_(doc), stream_(stream), path_(path) {}

    // Takes in the whole directory, then the records in the order in which the directory lists
    // them, and checks the document last. The `&&`-like chain of tests stops at the first failure,
    // so the check never runs on a body that is only partly read.
    bool Read(int entryCount) {
        // The count comes from the file, so it is held against the stream before memory is taken
        // for it. A count of 19, for instance, asks for 152 bytes.
        if (!RecCountFits(stream_, entryCount, kEntrySize))
            return false;
        MemArray<Entry> directory(entryCount);
        if (!directory)
            return RecOutOfMemory();
        const auto readEntry = [&](Entry& entry) { return RecReadRecord(stream_, kEntrySize, entry, TransferEntry); };
        // The entries lie one behind the other, and ReadListed moves the stream, so all of them
        // are read before the first record is. RecCheckDocument gives no message of its own;
        // RecReadFailed does that and makes the result false.
        if (!std::ranges::all_of(directory, readEntry) ||
            !std::ranges::all_of(directory, [&](const Entry& entry) { return ReadListed(entry); }) ||
            !(RecCheckDocument(doc_) || RecReadFailed()))
            return false;

        char printer[kPrinterNameSize];
        // Stored lines were broken for the printer that the body names. If another one is current
        // now, they no longer fit and the text is laid out again. When PrnGetCurrent gives no
        // printer, the stored lines stay, unless the revision is too old.
        if (RecIsOld(kRevisionOtherLayout) || (PrnGetCurrent(printer) && !EqualNoCase(printer, printer_)))
            doc_.flags.Set(DocFlag::NeedsRelayout);
        return true;
    }

private:
    // An unknown type counts as success, so its record is simply ignored. A known type may come
    // once: a second record would be read over what the first one filled in. A type that the
    // directory lacks is not noticed here, and its part of the document stays as it was.
    bool ReadListed(const Entry& entry) {
        const auto known = std::ranges::find(kDirectoryOrder, entry.type);
        if (known == std::end(kDirectoryOrder))
            return true;
        // The exchange marks the slot and gives its former state, so the first record of a type
        // passes and the second fails.
        if (std::exchange(seen_[known - kDirectoryOrder], true))
            return RecReadFailed();
        return RecHasMemory() && RecSeekToRead(stream_, entry.position) && ReadRecord(entry.type, entry.count);
    }

    // For a table `count` is the number of entries, for the texts, the merge link and the flags
    // the number of bytes. The main flow, the grid and the frame defaults do not use it, as their
    // sizes come from elsewhere.
    bool ReadRecord(Record type, int count) {
        switch (type) {
        case Record::Faces: return RecReadFonts(doc_, count, stream_);
        case Record::CharFormats: return RecReadCharFormats(doc_, count, stream_);
        case Record::ParaFormats: return RecReadParaFormats(doc_, count, stream_);
        case Record::CharStyles: return RecReadCharStyles(doc_, count, stream_);
        case Record::MainFlow: return ReadMainFlow();
        case Record::ParaStyles: return RecReadParaStyles(doc_, count, stream_);
        case Record::TabSets: return RecReadTabSets(doc_, count, stream_);
        case Record::Bullets: return RecReadBullets(doc_, count, stream_);
        case Record::BorderSets: return RecReadBorderSets(doc_, count, stream_);
        case Record::MergeLink: return ReadMergeLink(count);
        case Record::PageLayouts: return RecReadAreas(doc_, count, stream_, path_);
        case Record::Pages: return RecReadPages(doc_, count, stream_, path_);
        case Record::Sections: return RecReadTable12(doc_, count, stream_);
        case Record::Flags: return ReadFlags(count);
        case Record::Grid: return ReadSettings(kGridSize, TransferGrid);
        case Record::Printer: return ReadText(printer_, count);
        case Record::FrameDefaults:
            return RecReadRecord(stream_, RecIsOld(kRevisionShade4) ? kOldFrameDefaultsSize : kFrameDefaultsSize,
                                 doc_.frameDefaults, TransferFrameDefaults);
        case Record::Colours: return RecReadTable27(doc_, count, stream_);
        case Record::OriginPath: return ReadText(doc_.sourcePath, count);
        }
        return true;
    }

    // The pointer to the document acts as the record, so that the layout functions can fill its
    // fields directly.
    bool ReadSettings(size_t size, void (*layout)(RecordIo&, Document*)) {
        Document* doc = &doc_;
        return RecReadRecord(stream_, size, doc, layout);
    }

    // At most one byte less than the buffer is read, and the zeros filled in before end the text.
    // With a stored size of 200, `printer_` takes 139 bytes and its last stays 0. The rest can
    // stay unread, because each record is found by its position.
    bool ReadText(std::span<char> text, size_t size) {
        std::ranges::fill(text, 0);
        return RecRead(stream_, {reinterpret_cast<uint8_t*>(text.data()), std::min(size, text.size() - 1)});
    }

    bool ReadMainFlow() {
        // A new flow takes the place of the old one without freeing it. RecReadBody still holds
        // the old areas in its copy and decides which block to free.
        doc_.mainFlow = {.document = &doc_};
        return RecReadFlow(doc_.mainFlow, stream_, path_);
    }

    bool ReadMergeLink(size_t size) {
        // The subtraction below is unsigned, so a size under 4 would wrap round to a huge one. A
        // size of 20 means a head of 4 bytes and a path of 16, stored without an ending zero.
        if (size < kMergeLinkHeadSize)
            return RecReadFailed();
        return ReadSettings(kMergeLinkHeadSize, TransferMergeLink) &&
               ReadText(std::span(doc_.mergePath, kPathSize), size - kMergeLinkHeadSize);
    }

    // The bits that belong to the running program are saved first, because the transfer overwrites
    // both words. A longer record is read only as far as its first 4 bytes.
    bool ReadFlags(size_t size) {
        // These tell of this run and of this reading, not of the document.
        const FlagSet<DocFlag> relayout = doc_.flags & DocFlag::NeedsRelayout;
        const FlagSet<DocFlag2> running = doc_.flags2 & FlagSet{DocFlag2::OwnDevice, DocFlag2::Loading};
        if (!ReadSettings(std::min(size, kFlagsSize), TransferFlags))
            return false;
        // RecReadBody clears NeedsRelayout before it reads, so a bit found here was set by a
        // record that came earlier in the same body. It must survive whatever the file says.
        doc_.flags = doc_.flags.Without(DocFlag::Transient) | relayout;
        // Loading is set during any read, so a stored Loading bit changes nothing, and RecReadBody
        // clears it at the end.
        doc_.flags2 = doc_.flags2.Without({DocFlag2::OwnDevice, DocFlag2::SavingCopy}) | running;
        return true;
    }

    Document& doc_;
    FileStream& stream_;
    const char* path_;
    char printer_[kPrinterNameSize] = "";
    // Goes by the slot in kDirectoryOrder, not by the type's number, which can be larger than the
    // array.
    bool seen_[std::size(kDirectoryOrder)] = {};
};

/// Leaves a document that can still be painted and closed. What was read goes with its heaps.
void GoBack(Document& doc, const Document& before) {
    // The cache is flushed while the document still has the tables that were read, before the old
    // ones come back.
    FmtFlushFontCache(&doc);
    // Copies each named member back from `before`. Members not listed keep what was read, such as
    // the grid and the frame defaults. A new member that reading points at new memory has to join
    // this list, or it would be left pointing there.
    const auto restore = [&](auto... parts) { ((doc.*parts = before.*parts), ...); };
    restore(&Document::faces, &Document::charFormats, &Document::paraFormats, &Document::charStyles,
            &Document::paraStyles, &Document::tabSets, &Document::bullets, &Document::borderSets, &Document::colours,
            &Document::pageLayouts, &Document::sections, &Document::mainFlow, &Document::pages, &Document::pageCount,
            &Document::flags);
}

/// The views still stand in the text that has been replaced.
void ResetCarets(Document& doc) {
    // The flow is overwritten in place, so its address still tells which views stand in the main
    // text. Their caret and anchor get the same place, the start of the first paragraph, which
    // leaves no selection. Views in other flows are not touched.
    for (DocView* view = doc.views; view; view = view->nextInDocument) {
        if (view->activeFlow == &doc.mainFlow)
            view->caret = view->anchor = {.position = {.paragraph = doc.mainFlow.first}, .pageY = kNoPageY};
    }
}

// Writing

/// These give the record's size, or 0.
int WriteText(FileStream& stream, const char* text) {
    // The ending zero counts, so even an empty text gives 1 and is not mistaken for a failure.
    // "Display" gives 8.
    const size_t size = std::strlen(text) + 1;
    return RecWrite(stream, AsBytes({text, size})) ? static_cast<int>(size) : 0;
}

int WritePrinter(FileStream& stream) {
    char printer[kPrinterNameSize];
    return WriteText(stream, PrnGetCurrent(printer) ? printer : "Display");
}

int WriteMergeLink(Document& doc, FileStream& stream) {
    // The path goes out without its zero; ReadMergeLink works out its length from the record's
    // size. A path of 12 characters gives 16.
    const std::string_view path = doc.mergePath;
    const bool written = RecWriteRecord(stream, &doc, TransferMergeLink) && RecWrite(stream, AsBytes(path));
    return written ? static_cast<int>(kMergeLinkHeadSize + path.size()) : 0;
}

int WriteFrameDefaults(Document& doc, FileStream& stream) {
    // The colour table comes last in kWriteOrder, so marks made here are still in time for it.
    RecMarkColours(doc, doc.frameDefaults.border);
    RecMarkColours(doc, doc.frameDefaults.shade);
    return RecWriteRecord(stream, doc.frameDefaults, TransferFrameDefaults) ? kFrameDefaultsSize : 0;
}

// The result becomes the count in the directory, and WriteRecords takes 0 for a failure. A new
// type therefore needs a case here, one in ReadRecord, and a slot in both order lists.
int WriteRecord(Document& doc, FileStream& stream, Record type) {
    switch (type) {
    case Record::Faces: return RecWriteFonts(doc, stream);
    case Record::CharFormats: return RecWriteCharFormats(doc, stream);
    case Record::ParaFormats: return RecWriteParaFormats(doc, stream);
    case Record::CharStyles: return RecWriteCharStyles(doc, stream);
    // The flow keeps its own counts in its head. The 1 only says that the writing went well.
    case Record::MainFlow: return RecWriteFlow(doc.mainFlow, stream) ? 1 : 0;
    case Record::ParaStyles: return RecWriteParaStyles(doc, stream);
    case Record::TabSets: return RecWriteTabSets(doc, stream);
    case Record::Bullets: return RecWriteBullets(doc, stream);
    case Record::BorderSets: return RecWriteBorderSets(doc, stream);
    case Record::MergeLink: return WriteMergeLink(doc, stream);
    case Record::PageLayouts: return RecWriteAreas(doc, stream);
    case Record::Pages: return RecWritePages(doc, stream);
    case Record::Sections: return RecWriteTable12(doc, stream);
    case Record::Flags: return RecWriteRecord(stream, &doc, TransferFlags) ? kFlagsSize : 0;
    case Record::Grid: return RecWriteRecord(stream, &doc, TransferGrid) ? kGridSize : 0;
    case Record::Printer: return WritePrinter(stream);
    case Record::FrameDefaults: return WriteFrameDefaults(doc, stream);
    case Record::Colours: return RecWriteTable27(doc, stream);
    case Record::OriginPath: return WriteText(stream, doc.sourcePath);
    }
    return 0;
}

// Runs twice for each body, first to hold the place and then with the real entries, so both runs
// must write the same length. With 19 entries that is 10 + 152 + 4 = 166 bytes.
bool WriteDirectory(FileStream& stream, std::span<const Entry> directory) {
    constexpr uint8_t kGap[kGapAfterDirectory] = {};
    const Header header = {kMagic, kBodyVersion, kBodyRevision, static_cast<int>(directory.size())};
    return RecWriteRecord(stream, header, TransferHeader) &&
           std::ranges::all_of(directory,
                               [&](const Entry& entry) { return RecWriteRecord(stream, entry, TransferEntry); }) &&
           RecWrite(stream, kGap);
}

bool WriteRecords(Document& doc, FileStream& stream) {
    Entry entries[std::size(kDirectoryOrder)] = {};
    // Without a merge path the last slot falls away, and the directory has 18 entries. This works
    // only while MergeLink is last in kDirectoryOrder.
    const std::span directory(entries, std::size(entries) - (doc.mergePath[0] != 0 ? 0 : 1));
    // The body may begin anywhere in the stream, so the way back is remembered rather than taken
    // to be 0.
    const int32_t start = FileTell(stream);
    if (!WriteDirectory(stream, directory))
        return false;

    for (const Record type : kWriteOrder) {
        const size_t slot = std::ranges::find(kDirectoryOrder, type) - kDirectoryOrder;
        // Only the merge link can be meant here: its slot 18 lies outside a directory of 18
        // entries.
        if (slot >= directory.size())
            continue;
        // Taken before WriteRecord moves the stream on.
        const int32_t position = FileTell(stream);
        directory[slot] = {type, WriteRecord(doc, stream, type), position};
        if (directory[slot].count == 0)
            return false;
    }
    const int32_t end = FileTell(stream);
    // The stream is left behind the last record, not behind the directory, so a caller can go on
    // writing after the body.
    return RecSeekToWrite(stream, start) && WriteDirectory(stream, directory) && RecSeekToWrite(stream, end);
}

}  // namespace

// Reads the header, keeps a copy of the document, and lets BodyReader replace its contents. On
// success the old areas are freed and the carets reset; on failure GoBack restores the main parts
// from the copy.
bool RecReadBody(Document& doc, FileStream& stream, const char* path, bool swapped, BodyContainer container) {
    if (!WpvCheckMemory(GetFocus()))
        return false;
    if (container == BodyContainer::Open && FileKind(stream) == StreamKind::Compound)
        OclCreateContainer(doc, path, &stream);
    // The byte order must be set before the header is read, since the header's own fields follow
    // it.
    RecSetSwapped(swapped);
    doc.flags2.Set(DocFlag2::Loading);
    // Runs on every way out from here, so a failed read does not leave the document marked as
    // loading.
    const ScopeExit loaded([&] { doc.flags2.Clear(DocFlag2::Loading); });
    doc.flags.Clear(DocFlag::NeedsRelayout);

    // The body sits in a file of the program's own, so one that is not a body of a version known here is damage.
    Header header = {};
    if (!RecReadRecord(stream, kHeaderSize, header, TransferHeader))
        return false;
    if (header.magic != kMagic || header.version > kBodyVersion)
        return RecReadFailed();
    // The record functions ask for the version and revision through this state, so both are set
    // before the first record. The revision has no limit, because a higher one is only older.
    RecSetBodyVersion(header.version);
    RecSetBodyRevision(header.revision);
    doc.missingPictureAsked = false;

    // A message box runs the idle jobs, and these must not lay out what is half read.
    LayDequeueDocument(doc);
    // The copy shares the pointers of the document and does not duplicate what they point to.
    const Document before = doc;
    const bool read = BodyReader(doc, stream, path).Read(header.entryCount);
    // The main flow's areas are a block of their own, so one of the two must be freed by hand: the
    // old one after success, the new one after failure. Equal pointers mean that there is nothing
    // to free. This has to come before GoBack, which overwrites the pointer to the new block.
    if (doc.mainFlow.areas != before.mainFlow.areas)
        MemFree(read ? before.mainFlow.areas : doc.mainFlow.areas);
    if (read)
        ResetCarets(doc);
    else
        GoBack(doc, before);
    return read;
}

bool RecWriteBody(Document& doc, FileStream& stream, bool swapped) {
    RecSetSwapped(swapped);
    // Positions from an earlier write mean nothing in the file that is written now.
    for (auto* picture = As<PictureObject>(doc.pictures); picture; picture = picture->nextPicture)
        picture->embeddedPosition = 0;

    // The order matters: first the sweep marks the entries as unused, then those to be kept are
    // marked, and then the writers mark what they refer to. An entry that is still unmarked when
    // its table is written counts as free.
    RecMarkUnusedFormats(doc);
    DsnMarkKeptFormats(doc);
    if (!WriteRecords(doc, stream)) {
        // The writing stopped before all marks were made, so entries still in use could otherwise
        // be taken for free.
        RecMarkAllFormatsUsed(doc);
        return false;
    }
    FmtFlushUnusedFonts(doc);
    return true;
}
