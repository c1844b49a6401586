// Making a design record: from a template file, or blank.
#include <algorithm>
#include <vector>

#include "designs/cells.h"
#include "designs/custom_templates.h"
#include "designs/design_file.h"
#include "designs/files/template_blocks.h"
#include "document/body/body.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "foundation/container.h"
#include "foundation/file_stream.h"
#include "graphics/brush.h"
#include "graphics/colour_list.h"
#include "objects/allocation.h"
#include "platform/base/text.h"
#include "res/designs.h"
#include "res/foundation.h"

namespace {

// The numbers are the types in the file's directory, so they must not change. A type that is not
// listed is passed over when reading.
enum class TemplateRecord : uint16_t {
    Faces = 0,
    CharFormats = 1,
    ParaFormats = 2,
    CharStyles = 3,
    ParaStyles = 4,
    TabSets = 5,
    Bullets = 6,
    BorderSets = 7,
    Areas = 8,
    Sections = 9,
    Layout = 10,
    Creator = 13,
    MergeLink = 14,
    Colours = 15,
};

// The creator versions with which the stored form changed.
namespace since {
// Compared through TemplateForm, these hold for creator family 1. A template from 1/65, for
// example, has no bleed and two previews for each stock, but still a 32-bit block length and no
// round flag.
constexpr int Oldest = 61;
constexpr int NoBleed = 64;
constexpr int ShortStocks = 65;
constexpr int RoundFlag = 66;
constexpr int ShortBlockLength = 69;
constexpr int WordInLayout = 70;
constexpr int Unsupported = 71;
}  // namespace since

// The form assumed until a Creator record is read. Being above all the versions here, it selects
// the newest form of each field; the refusal of unsupported versions is made only while reading
// that record.
constexpr TemplateCreator kUnknownCreator{1, 100};
constexpr int kShortStockPreviews = 2;
// Three 16-bit values stand ahead of the path.
constexpr int kMergeLinkHeadSize = 6;

// Where a layout is given, TplApplySheet takes these flags from it and leaves the design's others
// alone.
constexpr FlagSet<SheetFlag> kUserFlags{SheetFlag::Landscape, SheetFlag::NoBaseTemplate, SheetFlag::ChosenCategory};
// These are the template's to decide, and are added even when the caller's flags are kept.
constexpr FlagSet<SheetFlag> kDesignerFlags{SheetFlag::PlainLayoutHidden, SheetFlag::DesignTypeChoice,
                                            SheetFlag::PrintableArtwork};
constexpr FlagSet<VaryCategory> kDefaultVaryMask{VaryCategory::Stock, VaryCategory::Layout, VaryCategory::Accent,
                                                 VaryCategory::Font, VaryCategory::Size};

using ScopedDesign = ScopedHandle<DesignRecord*, DsnFree>;

// The record is allocated in its own template document, so the two share a lifetime. Until the
// record exists nothing else owns that document, so it is freed here if the allocation fails.
DesignRecord* NewDesignRecord(Document& document) {
    Document* templateDocument = TplNewTemplateDoc();
    void* memory = templateDocument ? ObjAlloc(*templateDocument, sizeof(DesignRecord)) : nullptr;
    if (!memory) {
        if (templateDocument)
            WpvFreeDocument(templateDocument);
        return nullptr;
    }
    auto* design = new (memory) DesignRecord();
    design->kind = SheetOwnerKind::Design;
    design->document = &document;
    design->templateDocument = templateDocument;
    design->viewMode = DesignViewMode::FullSheet;
    design->varyMask = kDefaultVaryMask;
    // A blank design never reads any texts, so these start as valid empty strings rather than
    // null.
    design->descriptions = {"", ""};
    design->furtherText = "";
    return design;
}

void TplApplySheet(DesignRecord& design, const SheetLayout& layout) {
    // Worked out before the sheet is assigned, because the assignment overwrites the flags that
    // are needed here.
    const FlagSet<SheetFlag> flags = (layout.sheet.flags & kUserFlags) | design.sheet.flags.Without(kUserFlags);
    design.sheet = layout.sheet;
    design.sheet.flags = flags;
    for (int block = 0; block < layout.sheet.blockCount; ++block)
        design.blocks[block].geometry = layout.blocks[block];
}

// The colours of an earlier template's artwork, which a saved design brings along, make room for this one's.
void TplClearColourSlots(Document& document) {
    for (NamedColour& colour : document.colours) {
        // Just the first character changes. The entry keeps its place in the table, so the indices
        // of other colours don't shift.
        if (colour.name[0] == kLastUndefinedMark)
            colour.name[0] = kEmptyColourMark;
    }
}

// Reads one template file into a design that already exists. When not reading it whole, it takes
// the creator and the layout's head and geometry but passes over the tables and block contents.
class TemplateReader {
public:
    TemplateReader(FileStream& stream, const char* path, TemplateRead mode, const SheetLayout* given,
                   GivenFlags givenFlags, DesignRecord& design)
        : in_(stream),
          path_(path),
          whole_(mode == TemplateRead::Whole),
          given_(given),
          keepsGivenFlags_(given && givenFlags == GivenFlags::Keep),
          design_(design),
          source_(*design.templateDocument) {}

    bool TplReadTemplateBody() {
        // These settings are shared with the code that reads objects and outlive this reader, so
        // the caller must hold a ScopedReaderState.
        RecSetSwapped(false);
        RecSetBodyVersion(in_.U16());
        RecSetBodyRevision(in_.U16());

        // The layout refers to all the tables, so it is read last wherever it stands.
        std::optional<uint32_t> layoutOffset;
        // The layout is read in the form known when its directory entry came up. With the entries
        // Layout, then Creator 1/65, it is still read as 1/100, even though the reading itself
        // happens after the loop.
        TemplateForm layoutForm = form_;
        for (const DirectoryEntry& entry : DsnReadDirectory(in_, in_.U16(), ByteOrder::Little)) {
            if (static_cast<TemplateRecord>(entry.type) == TemplateRecord::Layout) {
                layoutOffset = entry.offset;
                layoutForm = form_;
            } else if (in_.Track(!MemReserveGone() || WpvCheckMemory(GetFocus())) && in_.Seek(entry.offset)) {
                in_.Track(ReadRecord(static_cast<TemplateRecord>(entry.type), entry.length));
            }
        }
        form_ = layoutForm;
        // A template without a layout is refused. The tables are checked only in a whole read,
        // since otherwise they were never loaded.
        if (in_.Ok() && in_.Require(layoutOffset && (!whole_ || RecCheckTables(source_))) && in_.Seek(*layoutOffset))
            TplReadLayoutRecord();
        return in_.Ok();
    }

private:
    // For a table, the directory's length is the number of its entries.
    bool ReadRecord(TemplateRecord type, int length) {
        using TableReader = bool (*)(Document&, int, FileStream&);
        static constexpr std::pair<TemplateRecord, TableReader> kTables[] = {
            {TemplateRecord::Faces, RecReadFonts},
            {TemplateRecord::CharFormats, RecReadCharFormats},
            {TemplateRecord::ParaFormats, RecReadParaFormats},
            {TemplateRecord::CharStyles, RecReadCharStyles},
            {TemplateRecord::ParaStyles, RecReadParaStyles},
            {TemplateRecord::TabSets, RecReadTabSets},
            {TemplateRecord::Bullets, RecReadBullets},
            {TemplateRecord::BorderSets, RecReadBorderSets},
            {TemplateRecord::Sections, RecReadTable12},
            {TemplateRecord::Colours, RecReadTable27},
        };
        // Wanted in both modes, because the creator decides how the layout's fields are laid out.
        if (type == TemplateRecord::Creator)
            return ReadCreator();
        if (!whole_)
            return true;
        if (type == TemplateRecord::MergeLink)
            return ReadMergeLink(length);
        if (type == TemplateRecord::Areas)
            return RecReadAreas(source_, length, in_.Stream(), path_);
        const auto table = std::ranges::find(kTables, type, &std::pair<TemplateRecord, TableReader>::first);
        // An unknown type counts as read, so it does not make the template fail.
        return table == std::end(kTables) || table->second(source_, length, in_.Stream());
    }

    bool ReadCreator() {
        // A braced list is evaluated from left to right, so the family is read before the version.
        design_.creator = form_.creator = {in_.U16(), in_.U16()};
        if (form_.From(since::Unsupported)) {
            if (whole_)
                WpvError(GetFocus(), str::UnsupportedFormat);
            return false;
        }
        // Up to version 69 the flags and the word stand in this record; from 70 the word is read
        // with the layout. The negated From also takes this branch for other creator families,
        // where Before would not.
        if (!form_.From(since::WordInLayout)) {
            in_.Bytes(design_.creatorFlags);
            design_.creatorWord = in_.U16();
        }
        return form_.creator.version >= since::Oldest && design_.creatorFlags[1] == 0;
    }

    bool ReadMergeLink(int length) {
        source_.flags.Assign(DocFlag::MergeFirstRecord, in_.U16() != 0);
        source_.mergeKind = in_.U16();
        source_.mergeRecordSaved = std::max(in_.I16(), 0);
        // The path has no length of its own. A record of 20 bytes, for instance, leaves 14 for it;
        // fewer than 6 makes the length negative and fails.
        const int nameLength = length - kMergeLinkHeadSize;
        const char* name =
            in_.Require(nameLength >= 0 && nameLength <= kPathSize) ? in_.Text(source_, nameLength) : nullptr;
        return name && CopyText(source_.mergePath, name);
    }

    void TplReadLayoutRecord() {
        for (int& zoom : design_.zoomSteps) {
            // A zoom step of zero fails the template.
            zoom = in_.U16();
            in_.Require(zoom >= 1);
        }
        if (form_.From(since::WordInLayout))
            design_.creatorWord = in_.U16();
        TplReadTexts();
        const FlagSet<SheetFlag> stored = ReadSheet();
        for (StockEntry& stock : design_.stocks)
            ReadStock(stock);
        // Must come before the blocks, as ReadGeometry adds these flags to each block's own.
        // Earlier creators' bit is ignored.
        if (form_.From(since::RoundFlag) && stored.Has(SheetFlag::RoundStaggered))
            addedBlockFlags_ = {BlockFlag::Round, BlockFlag::Staggered};
        TplReadBlocks();
    }

    // After a failure this gives an empty text instead of null, so the data pointers kept from it
    // can be used as strings.
    std::string_view ReadCountedText() {
        const int length = in_.U16();
        const char* text = in_.Text(source_, length);
        return text ? std::string_view(text, length) : "";
    }

    // Takes the first of several terminated texts off their block.
    const char* NextName(std::string_view& names) {
        const char* name = names.data();
        in_.Require(!names.empty());
        // Taking "ab" off a block of six bytes, "ab" and "cd" each with its terminator, removes
        // three and leaves three. The min covers a last text that fills its block without a
        // counted terminator, where size + 1 would overrun it.
        names.remove_prefix(std::min(std::string_view(name).size() + 1, names.size()));
        return name;
    }

    void TplReadTexts() {
        // The count comes ahead of the texts but the listings' stock numbers after them, so the
        // table is made here and filled at the end. The names point into the two text blocks.
        design_.listings = in_.NewTable<TemplateListing>(source_, in_.U16(), sizeof(uint16_t));
        std::string_view categories = ReadCountedText();
        std::string_view names = ReadCountedText();
        design_.descriptions[0] = ReadCountedText().data();
        design_.furtherText = ReadCountedText().data();
        design_.descriptions[1] = ReadCountedText().data();
        for (TemplateListing& listing : design_.listings)
            listing = {NextName(categories), NextName(names), in_.U16()};
    }

    // Gives the flags as they are stored.
    FlagSet<SheetFlag> ReadSheet() {
        SheetHeader& sheet = design_.templateSheet;
        int stockCount = 0;
        for (int* number : {&sheet.width, &sheet.height, &stockCount, &sheet.blockCount, &sheet.sides, &sheet.parts})
            *number = in_.I16();
        const auto stored = FlagSet<SheetFlag>::FromBits(static_cast<uint16_t>(in_.U16()));
        // Other bits, such as the one for round, staggered labels, don't reach the sheet. The
        // caller gets them from the returned value.
        sheet.flags = stored & (kUserFlags | kDesignerFlags);

        const auto listsKnownStock = [&](const TemplateListing& listing) { return listing.stock < stockCount; };
        // The listings were read earlier, but can be checked only now that the stock count is
        // known. A given sheet may not have more blocks than the template: two against one fails.
        // After a failure there is no stock table, so the loop over the stocks does nothing.
        if (in_.Require(DsnIsValidSheet(sheet) && stockCount >= 1 && stockCount <= kMaxStocks &&
                        std::ranges::all_of(design_.listings, listsKnownStock) &&
                        design_.sheet.blockCount <= sheet.blockCount))
            design_.stocks = in_.NewTable<StockEntry>(source_, stockCount, 0);

        if (!given_)
            design_.sheet = sheet;
        // With given flags to keep, the template adds just its designer flags. In the other cases
        // its flags replace the design's, even where the given sheet's measures stay.
        design_.sheet.flags = keepsGivenFlags_ ? design_.sheet.flags | (sheet.flags & kDesignerFlags) : sheet.flags;
        return stored;
    }

    void ReadStock(StockEntry& stock) {
        std::array<uint8_t, 4 * sizeof(uint16_t)> head;
        in_.Bytes(head);
        ByteReader words(head);
        stock.coloured = LOBYTE(words.U16()) != 0;
        stock.colour = DsnReadPaperColour(words);
        // Up to version 64 there is a preview for every possible block; from 65 there are two, and
        // the rest keep their initial values.
        for (int block = 0; block < (form_.From(since::ShortStocks) ? kShortStockPreviews : kMaxBlocks); ++block)
            stock.previews[block] = in_.U32();
    }

    void TplReadBlocks() {
        // This changes the design's own document, not the template's, so it waits until everything
        // before the blocks has been read well, and is left out when the template is only looked
        // at.
        if (whole_ && in_.Ok())
            TplClearColourSlots(*design_.document);
        for (int index = 0; in_.Ok() && index < design_.templateSheet.blockCount; ++index)
            TplReadBlock(index);
    }

    BlockCounts ReadGeometry(BlockGeometry& block) {
        // The count of layouts stands ahead of the measures and the count of items behind them, so
        // both are picked up on the way.
        BlockCounts counts{};
        block.flags = FlagSet<BlockFlag>::FromBits(static_cast<uint16_t>(in_.U16())) | addedBlockFlags_;
        for (int* number : {&counts.layouts, &block.originX, &block.originY, &block.labelWidth, &block.labelHeight,
                            &block.gapX, &block.gapY, &block.columns, &block.rows})
            *number = in_.I16();
        // From version 64 nothing is stored for the bleed, so nothing may be read, or the item
        // count would come from the wrong place.
        block.bleed = form_.Before(since::NoBleed) ? in_.I16() : 0;
        counts.items = in_.I16();
        in_.Require(DsnIsValidBlock(block));
        return counts;
    }

    void TplReadBlock(int index) {
        DesignBlock& block = design_.blocks[index];
        const BlockCounts counts = ReadGeometry(block.templateGeometry);
        // Without a given layout the block takes all of the template's geometry. With one, its
        // measures stay, and flags and bleed come from the template unless the given flags are
        // kept.
        if (!given_) {
            block.geometry = block.templateGeometry;
        } else if (!keepsGivenFlags_) {
            block.geometry.flags = block.templateGeometry.flags;
            block.geometry.bleed = block.templateGeometry.bleed;
        }

        // The width must be right even in a whole read, which doesn't use the length, because the
        // contents follow directly.
        const uint32_t length = form_.From(since::ShortBlockLength) ? in_.U16() : in_.U32();
        if (!whole_) {
            in_.Skip(length);
            return;
        }
        TplReadBlockContents(in_, path_, form_, design_, block, counts);
        // Cells are built from the block's items, so this is tried only if the contents were read
        // well. A failure here fails the template.
        in_.Track(in_.Ok() && DsnResizeCells(block, 1) && DsnInitCellItems(design_, index, 0, 0));
    }

    FieldReader in_;
    const char* path_;
    bool whole_;
    const SheetLayout* given_;
    bool keepsGivenFlags_;
    DesignRecord& design_;
    Document& source_;
    TemplateForm form_{kUnknownCreator};
    FlagSet<BlockFlag> addedBlockFlags_;
};

}  // namespace

// The caller owns the result. Until the release at the end the handle frees the document on each
// early return, so a half-made one never gets out.
Document* TplNewTemplateDoc() {
    ScopedHandle<Document*, WpvFreeDocument> document(MemNew<Document>());
    if (!document || !WpvInitDocHeaps(*document) || !WpvLoadColorTable(*document))
        return nullptr;
    document->kind = DocKind::Design;
    document->isTemplate = true;
    document->mainFlow.document = document.Get();
    document->pageOutline = BrushGetStock(StockBrush::Black);
    document->snapFlags = {SnapFlag::Guides, SnapFlag::Centres};
    document->menu = WpvModule().documentMenu;
    document->windowMenu = WpvModule().windowMenu;
    return document.Release();
}

namespace {

DesignRecord* ReadTemplate(Document& document, const char* path, TemplateRead mode, const SheetLayout* layout,
                           GivenFlags flags) {
    const ScopedFile file(FileOpen(path, FileMode::Read));
    const std::optional<DocHeader> header = file ? RecReadHeader(*file) : std::nullopt;
    // Templates are read as little-endian, so a file with swapped byte order is refused here.
    if (!header || header->swapped || header->version > 1)
        return nullptr;
    ScopedDesign design(NewDesignRecord(document));
    if (!design)
        return nullptr;
    CopyText(design->templatePath, path);
    // Must come before reading, because the reader compares the template's block count with this
    // sheet's and merges its flags.
    if (layout)
        TplApplySheet(*design, *layout);

    // Declared before the reader runs, so the settings are put back on failure as well as on
    // success.
    const ScopedReaderState state;
    if (!TemplateReader(*file, path, mode, layout, flags, *design).TplReadTemplateBody())
        return nullptr;
    CstApplyToTemplate(*design, path);
    return design.Release();
}

}  // namespace

DesignRecord* TplReadTemplate(Document& document, const char* path, TemplateRead mode, const SheetLayout* layout,
                              GivenFlags flags) {
    // Taken before anything is read, so that a message shown along the way is noticed below and
    // the user isn't told twice.
    const FailureMark mark;
    DesignRecord* design = ReadTemplate(document, path, mode, layout, flags);
    // A design or a new one needs this template, so a template refused for any reason of its own, one that a device's
    // name stands in for among them, is damage, and the user hears so. The registry only looks.
    if (!design && mode == TemplateRead::Whole && RecFailuresTold() == mark.told) {
        // A shortage of memory gets its own message; anything else counts as a read error.
        if (mark.ShortageUntold())
            RecTellShortage(mark);
        else
            RecReportFailure(str::ReadError);
    }
    return design;
}

DesignRecord* TplMakeBlankDesign(Document& document, const ZoomSteps& zoomSteps, const SheetLayout& layout) {
    ScopedDesign design(NewDesignRecord(document));
    if (!design)
        return nullptr;
    design->zoomSteps = zoomSteps;
    // Set before the layout is applied, which keeps it, as it isn't among the user's flags.
    design->sheet.flags = SheetFlag::Blank;
    TplApplySheet(*design, layout);
    // No template supplies a sheet or geometry, so the design's own stand in for both and the two
    // sets agree from the start.
    design->templateSheet = design->sheet;
    for (DesignBlock& block : design->Blocks()) {
        block.templateGeometry = block.geometry;
        // On failure the handle frees the record, along with the blocks already done.
        if (!DsnResizeCells(block, 1))
            return nullptr;
    }
    return design.Release();
}
