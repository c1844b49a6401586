/*
 * Reads and writes the section of a design file that names its template and holds the sheet and
 * the contents of its blocks. Reading takes the head first, finds the template, builds the record
 * from it or from the stored sheet, and then fills the blocks: the items first, since the map they
 * produce steers the reading of the cells. Without a view it stops at the record and leaves the
 * blocks unread. Writing goes through the same fields in one fixed form, so the two halves must
 * change together.
 */
#include "designs/files/layout_section.h"

#include <algorithm>
#include <cstring>

#include "designer/attach_design.h"
#include "designs/cells.h"
#include "designs/files/template_blocks.h"
#include "designs/registry.h"
#include "designs/texts.h"
#include "dialogs/message_box.h"
#include "document/body/body.h"
#include "foundation/file_system.h"
#include "res/designs.h"
#include "res/foundation.h"

namespace {

// The file versions with which the section changed.
namespace since {
// Each number is the first version with the change. ReadContents turns away family 1 above version
// 70, so the higher ones matter only for files with a lower family number.
constexpr int TemplateFlags = 63;
constexpr int NoBleed = 64;
constexpr int NoGeometry = 67;
constexpr int FixedName = 68;
constexpr int LayoutsAsInMemory = 87;
constexpr int NoDesignType = 91;
}  // namespace since

constexpr int kFixedNameSize = 81;
// The reader tests for kNoContent alone, so any other value announces content.
constexpr int kContentFollows = 0;
constexpr int kNoContent = -1;
// Kind, flags and content mark take 2 bytes each, the length 4 and the name's size 1.
constexpr int kItemHeadSize = 11;  // Without the name.
// Flags and content mark take 4 bytes, the length 4, the value pair 4 and the paragraph format 2.
constexpr int kValueHeadSize = 14;
constexpr int kUnmatched = -1;
// With its terminator such a name takes 255 bytes, the most that its one-byte size can tell.
constexpr size_t kMaxItemName = 254;

// Gives the five numbers in file order, for reading and writing alike. They are pointers, so that
// callers can store through them and can pick out the layout by its address.
auto NumbersOf(auto& choices) {
    return std::array{&choices.layout, &choices.accent, &choices.font, &choices.size, &choices.colour};
}

// All that comes before the blocks.
struct SectionHead {
    char templateName[kPathSize] = "";
    TemplateCreator creator{};
    int blockCount = 0;
    int stock = 0;
    // Set only from files that are older than since::NoGeometry. Without it a design cannot be
    // built unless its template is found.
    std::optional<SheetLayout> layout;
    ZoomSteps zoomSteps = kDefaultZoomSteps;
    bool plain = false;
    int layoutShift = 1;  ///< What to add to a stored layout.
};

// From since::FixedName on the name fills a fixed field; before that a count precedes it. On
// failure `out` is left as it was.
void ReadTemplateName(FieldReader& in, int version, std::span<char> out) {
    std::array<uint8_t, kPathSize> bytes;
    const size_t size = version >= since::FixedName ? kFixedNameSize : in.U16();
    if (!in.Require(size <= bytes.size()) || !in.Bytes(std::span(bytes).first(size)))
        return;
    ByteReader text({bytes.data(), size});
    // Text without a terminator inside its field fails this reader, which is then reported as
    // damage.
    const std::string_view path = text.TerminatedText();
    // Only the file's name counts: templates are looked for nowhere but in their folder.
    if (in.Require(text.Ok()))
        CopyText(out, path.substr(path.find_last_of("\\/:") + 1));
}

void ReadSheet(FieldReader& in, int version, SectionHead& head) {
    SheetLayout& layout = head.layout.emplace();
    SheetHeader& sheet = layout.sheet;
    sheet.sides = in.U16();
    sheet.parts = in.U16();
    for (int& zoom : head.zoomSteps)
        zoom = in.U16();
    sheet.width = static_cast<int>(in.U32());
    sheet.height = static_cast<int>(in.U32());
    sheet.flags = FlagSet<SheetFlag>::FromBits(static_cast<uint16_t>(in.U16()));
    sheet.blockCount = in.U16();
    // The block count is still unchecked here, so the loop is held to the array. A count that is
    // too large is left for the check below to refuse.
    for (int block = 0; block < std::min(sheet.blockCount, kMaxBlocks); ++block) {
        std::array<uint8_t, kStoredGeometrySize> bytes{};
        // From since::NoBleed on the last two bytes of a geometry are not stored. They stay zero
        // from the initialisation, so one parser serves both forms.
        in.Bytes(std::span(bytes).first(bytes.size() - (version >= since::NoBleed ? sizeof(int16_t) : 0)));
        ByteReader geometry(bytes);
        layout.blocks[block] = DsnReadGeometry(geometry, GeometryOrder::GridFirst);
    }
    in.Require(DsnIsValidLayout(layout) && std::ranges::min(head.zoomSteps) >= 1 &&
               head.blockCount <= sheet.blockCount);
}

SectionHead ReadHead(FieldReader& in, int version) {
    SectionHead head;
    ReadTemplateName(in, version, head.templateName);
    head.creator = {in.U16(), in.U16()};
    // This word and the one after the stock are passed over; WriteHead puts zeros there.
    in.U16();
    head.blockCount = in.U16();
    head.stock = in.U16();
    in.U16();
    if (version < since::NoGeometry)
        ReadSheet(in, version, head);
    if (version < since::NoDesignType) {
        head.plain = in.U16() != 0;
        // A file older than since::LayoutsAsInMemory stores its layouts one lower unless it is
        // plain. From since::NoDesignType on the default of 1 stands, as this branch is not
        // entered.
        head.layoutShift = !head.plain && version < since::LayoutsAsInMemory ? 1 : 0;
    }
    return head;
}

// Leaves the path empty for a blank design, and for one whose template is gone.
void FindTemplate(const SectionHead& head, std::span<char> missingTemplate, std::span<char> path) {
    path[0] = 0;
    if (!*head.templateName)
        return;
    RegFilePath(RegKind(RegistryId::Templates), RegistryExtension::None, head.templateName, path);
    if (PathExists(path.data()))
        return;
    // The full path is handed out before it is cleared below, so a caller can name or look for the
    // file.
    if (!missingTemplate.empty())
        CopyText(missingTemplate, path.data());
    MsgBox(GetFocus(), DsnFormat(str::TemplateNotFound, head.templateName).c_str(), DsnText(str::ErrorCaption).c_str(),
           MB_OK | MB_ICONSTOP);
    path[0] = 0;
}

// A null blankZoom marks a design that has a template. For a blank one the stored layout is
// dereferenced, so the caller must make sure that there is one.
DesignRecord* BuildRecord(const SectionHead& head, int version, const char* templatePath, const LayoutTarget& target) {
    const DesignSource source{
        .templatePath = templatePath,
        .stock = head.stock,
        .plain = head.plain,
        .blankZoom = *templatePath ? nullptr : &head.zoomSteps,
        .layout = head.layout ? &*head.layout : nullptr,
        .layoutFlags = version >= since::TemplateFlags ? GivenFlags::FromTemplate : GivenFlags::Keep};
    // With a view the design is attached to the document and shown; without one just the
    // template's information is read, below.
    if (target.view)
        return DcmAttachDesign(target.rulersFrame, target.document, *target.view, source);

    Document& document = target.document;
    document.design = source.blankZoom ? TplMakeBlankDesign(document, head.zoomSteps, *source.layout)
                                       : TplReadTemplate(document, templatePath, TemplateRead::Information,
                                                         source.layout, source.layoutFlags);
    if (document.design)
        DsnSetStockColour(*document.design, head.stock);
    return document.design;
}

// The items and designs of one block. The template may have changed since the file was written, so items are matched
// by name, and values of items that it no longer has are passed over.
class BlockReader {
public:
    BlockReader(FieldReader& in, const char* path, DesignRecord& design, int index)
        : in_(in),
          path_(path),
          design_(design),
          document_(*design.document),
          index_(index),
          block_(design.blocks[index]) {}

    // itemMap turns the position of an item in the file into its index in the template's block, or
    // -1. ReadCell goes through it later, so this has to run before DsnReadBlockCells.
    void DsnReadBlockItems() {
        block_.allAlike = in_.U16() != 0;
        block_.itemMap = in_.NewTable<int16_t>(*design_.templateDocument, in_.U16(), kItemHeadSize);
        for (int16_t& mapped : block_.itemMap)
            mapped = static_cast<int16_t>(ReadItem());
        // An item of the template that no item of the file was matched to is one the design did
        // not have, so it is marked as not present.
        for (int item = 0; item < CountOf(block_.items); ++item) {
            if (std::ranges::find(block_.itemMap, item) == block_.itemMap.end())
                block_.items[item].flags.Clear(ItemFlag::Present);
        }
    }

    // A count of 0 is valid and leaves the block marked as not generated.
    void DsnReadBlockCells(int layoutShift, bool templateDiffers) {
        const int count = in_.U16();
        if (count == 0 || !in_.Require(count <= kMaxDesignsPerBlock) || !in_.Track(DsnResizeCells(block_, count)))
            return;
        block_.geometry.flags.Clear(BlockFlag::NotGenerated);
        for (int index = 0; index < count && in_.Ok(); ++index) {
            // Later cells get their items set up first, because ReadValue frees the content it
            // replaces.
            if (index > 0 && !in_.Track(DsnInitCellItems(design_, index_, index, 0)))
                return;
            // The count grows before the cell is read, so it includes a cell that fails halfway.
            block_.designCount = index + 1;
            ReadCell(block_.cells[index], layoutShift, templateDiffers);
        }
    }

private:
    // Case is ignored: with items "Logo" and "Name", "name" gives 1. An empty name takes the first
    // item. Only the first match is looked at, and if its class differs the item counts as
    // unmatched.
    int DsnMapFileItem(std::string_view name, ItemKind kind) const {
        const auto found = std::ranges::find_if(
            block_.items, [&](const DesignItem& item) { return name.empty() || EqualNoCase(item.name, name); });
        const bool matches = found != block_.items.end() && DsnItemClass(found->kind) == DsnItemClass(kind);
        return matches ? static_cast<int>(found - block_.items.begin()) : kUnmatched;
    }

    int ReadItem() {
        const int64_t start = in_.Position();
        const auto kind = static_cast<ItemKind>(in_.I16());
        const auto flags = FlagSet<ItemFlag>::FromBits(static_cast<uint16_t>(in_.U16()));
        const bool hasContent = in_.I16() != kNoContent;
        const uint32_t length = in_.U32();
        std::array<uint8_t, UINT8_MAX> name{};
        const size_t nameSize = std::max(in_.U8(), 1);
        in_.Bytes(std::span(name).first(nameSize));

        // A length covers the whole item from `start`, so a jump passes over any content. "Logo"
        // needs at least 11 + 5 = 16. With a length of 0 the content has to be parsed to find its
        // end, and is then freed.
        if (length != 0 && in_.Require(length >= kItemHeadSize + nameSize)) {
            in_.Seek(start + length);
        } else if (hasContent) {
            ItemContent unused = DsnReadItemContent(in_, document_, kind, path_);
            DsnFreeItemContent(document_, unused);
        }
        const int item = in_.Ok() ? DsnMapFileItem(ByteReader(name).FixedText(nameSize), kind) : kUnmatched;
        if (item != kUnmatched) {
            // The stored kind replaces the template's within the same class, so that ReadValue
            // parses content as the kind it was written with.
            block_.items[item].kind = kind;
            block_.items[item].flags = flags;
        }
        return item;
    }

    void ReadCell(DesignCell& cell, int layoutShift, bool templateDiffers) {
        // The shift applies to the layout alone: a stored 2 with a shift of 1 becomes 3. Negative
        // results become 0.
        for (int* choice : NumbersOf(cell.choices))
            *choice = std::max(in_.I16() + (choice == &cell.choices.layout ? layoutShift : 0), 0);
        cell.flags = FlagSet<CellFlag>::FromBits(static_cast<uint16_t>(in_.U16()));
        for (int* entry : NumbersOf(cell.entries)) {
            // The number is read even when it is dropped, to keep the place in the file. Entries
            // refer to the template's lists, so they do not hold when the creator differs.
            const int stored = in_.I16();
            *entry = templateDiffers ? -1 : stored;
        }
        cell.spare = in_.I16();

        std::vector<int> removed;
        for (int count = in_.U16(); count > 0 && in_.Ok(); --count)
            removed.push_back(in_.I16());
        in_.Track(in_.Ok() && DsnSetRemovedShapes(document_, cell, removed));
        // Values are stored in the order of the file's items, not the template's, and unmatched
        // ones must be stepped over too.
        for (int item : block_.itemMap)
            ReadValue(cell, item);
    }

    void ReadValue(DesignCell& cell, int item) {
        const int64_t start = in_.Position();
        CellItem value{};
        value.flags = FlagSet<ItemFlag>::FromBits(static_cast<uint16_t>(in_.U16()));
        const bool hasContent = in_.I16() != kNoContent;
        const uint32_t length = in_.U32();
        value.valuePair = {in_.I16(), in_.I16()};
        value.paraFormat = in_.I16();
        if (item == kUnmatched) {
            // Nothing is known of this value's content, so its length is the only way past it, and
            // one shorter than the head is damage.
            if (in_.Require(length >= kValueHeadSize))
                in_.Seek(start + length);
            return;
        }
        if (hasContent)
            value.saved = DsnReadItemContent(in_, document_, block_.items[item].kind, path_);
        // The cell may already hold content from its set-up or from an earlier value for the same
        // item. It is freed before the new value takes its place.
        DsnFreeItemContent(document_, cell.items[item].saved);
        cell.items[item] = value;
    }

    FieldReader& in_;
    const char* path_;
    DesignRecord& design_;
    Document& document_;
    int index_;
    DesignBlock& block_;
};

// Writing

int DsnCountParagraphs(const Paragraph* paragraph) {
    int count = 0;
    for (; paragraph; paragraph = paragraph->next)
        ++count;
    return count;
}

void WriteContent(FieldWriter& out, Document& document, const ItemContent& content) {
    if (content.text) {
        out.CountedText(content.text);
    } else if (content.object) {
        out.Track(out.Ok() && RecWriteObject(document, *content.object, out.Stream()));
    } else {
        // Paragraphs carry no end mark of their own here, so their number goes first.
        out.U16(DsnCountParagraphs(content.paragraphs));
        out.Track(out.Ok() &&
                  RecWriteParagraphs(document, content.paragraphs, out.Stream(), StoreLines::No, nullptr) >= 0);
    }
}

void WriteValue(FieldWriter& out, Document& document, const CellItem& value) {
    const int32_t start = out.Position();
    out.U16(value.flags.Bits());
    out.U16(value.saved ? kContentFollows : kNoContent);
    const int32_t lengthPosition = out.Position();
    // Right for a value without content. Otherwise it is overwritten once the end is known: a
    // value at 100 with 50 bytes of content ends at 164, so 64 is written at 104, and the stream
    // then returns to 164.
    out.U32(kValueHeadSize);
    out.U16(value.valuePair.cx);
    out.U16(value.valuePair.cy);
    out.U16(value.paraFormat);
    if (!value.saved)
        return;
    WriteContent(out, document, value.saved);
    const int32_t end = out.Position();
    out.Seek(lengthPosition);
    out.U32(end - start);
    out.Seek(end);
}

void DsnWriteBlockItems(FieldWriter& out, const DesignBlock& block) {
    out.U16(block.allAlike);
    out.U16(CountOf(block.items));
    for (const DesignItem& item : block.items) {
        const std::string_view name = std::string_view(item.name).substr(0, kMaxItemName);
        const auto nameSize = static_cast<uint32_t>(name.size() + 1);
        out.U16(static_cast<uint16_t>(item.kind));
        out.U16(item.flags.Bits());
        // Items are written without content of their own; the contents go with the values of each
        // cell.
        out.U16(kNoContent);
        out.U32(kItemHeadSize + nameSize);
        out.U8(nameSize);
        if (!name.empty())
            out.Bytes(AsBytes(name));
        out.U8(0);
    }
}

// The shift taken off the layout is the first offered one, so with 1 a layout of 3 is stored as 2,
// and the reader adds it back.
void DsnWriteBlockCells(FieldWriter& out, Document& document, const DesignBlock& block, int layoutShift) {
    out.U16(block.designCount);
    for (const DesignCell& cell : block.Designs()) {
        for (const int* choice : NumbersOf(cell.choices))
            out.U16(*choice - (choice == &cell.choices.layout ? layoutShift : 0));
        out.U16(cell.flags.Bits());
        for (const int* entry : NumbersOf(cell.entries))
            out.U16(*entry);
        out.U16(cell.spare);
        out.U16(CountOf(cell.removedShapes));
        for (int key : cell.removedShapes)
            out.U16(key);
        // One value is written for each item, in the order of DsnWriteBlockItems, as the reader
        // pairs them by position.
        for (const CellItem& value : std::span(cell.items, block.items.size()))
            WriteValue(out, document, value);
    }
}

// Uses the older form that ReadHead knows: a counted name, a sheet, full geometries and the plain
// mark. The version stored with the file must therefore lie below since::NoBleed.
void WriteHead(FieldWriter& out, const DesignRecord& design) {
    const SheetHeader& sheet = design.sheet;
    out.CountedText(design.templatePath);
    for (int number : {design.creator.family, design.creator.version, 0, sheet.blockCount, design.stock, 0, sheet.sides,
                       sheet.parts})
        out.U16(number);
    for (int zoom : design.zoomSteps)
        out.U16(zoom);
    out.U32(sheet.width);
    out.U32(sheet.height);
    out.U16(sheet.flags.Bits());
    out.U16(sheet.blockCount);
    for (const DesignBlock& block : design.Blocks()) {
        std::array<uint8_t, kStoredGeometrySize> bytes;
        ByteWriter geometry(bytes);
        DsnWriteGeometry(geometry, block.geometry, GeometryOrder::GridFirst);
        out.Bytes(bytes);
    }
    out.U16(!design.Varies());
}

}  // namespace

bool DsnReadLayoutSection(FieldReader& in, int version, const LayoutTarget& target) {
    const SectionHead head = ReadHead(in, version);
    if (!in.Ok())
        return false;
    char templatePath[kPathSize];
    FindTemplate(head, target.missingTemplate, templatePath);
    // A file without a geometry of its own cannot do without its template.
    DesignRecord* design = *templatePath || head.layout ? BuildRecord(head, version, templatePath, target) : nullptr;
    if (!design)
        return false;

    // Stored layouts are moved only where the design hides its plain layout; elsewhere the numbers
    // hold as they are.
    const int layoutShift = design->sheet.flags.Has(SheetFlag::PlainLayoutHidden) ? head.layoutShift : 0;
    // A template that now has fewer blocks than the file cannot take them, and reading fails
    // instead of passing the end of the blocks.
    in.Require(head.blockCount <= design->sheet.blockCount);
    for (int block = 0; target.view && in.Ok() && block < head.blockCount; ++block) {
        BlockReader reader(in, target.path, *design, block);
        reader.DsnReadBlockItems();
        reader.DsnReadBlockCells(layoutShift, design->creator != head.creator);
    }
    // A record that was filled only in part is freed here, so the caller need not clean it up.
    if (!in.Ok())
        DsnFree(design);
    return in.Ok();
}

// Starts at the stream's current position. Failures stay in `out`, where the caller looks for
// them.
void DsnWriteLayoutSection(FieldWriter& out, Document& document, const DesignRecord& design) {
    WriteHead(out, design);
    for (const DesignBlock& block : design.Blocks()) {
        DsnWriteBlockItems(out, block);
        DsnWriteBlockCells(out, document, block, design.FirstOfferedLayout());
    }
}
