/*
 * Reads the part of a template's block that follows its geometry: items, then stock renditions,
 * then layouts with their variant tables. One BlockReader holds the stream, the design and the
 * block while the three steps run in file order, since layouts are checked against the items and
 * stocks are counted from the design. The first failure sticks to the FieldReader; loops stop on
 * it, so callers test the reader rather than each result. Reading item content is a separate
 * function, because it needs only a document and no block. Most content stays in the template's
 * document, but rendition artwork moves to the design's document.
 */
#include "designs/files/template_blocks.h"

#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/body/body.h"
#include "document/document.h"
#include "docwin/object_copy.h"
#include "foundation/container.h"
#include "platform/base/text.h"

namespace {

constexpr int kFirstShapeKey = -10;
constexpr int kFirstVersionWithOneName = 62;

// The least that an entry takes in the file: an item's kind and the length of its name; a layout's five counts.
constexpr size_t kStoredItemSize = 2 * sizeof(int16_t);
constexpr size_t kStoredLayoutSize = 5 * sizeof(int16_t);
/// A rendition of a stock: its count of objects and its flags.
constexpr size_t kStoredRenditionSize = 2 * sizeof(uint16_t);

// Gives null both when the stream yields no object and when the object fails its check, and marks
// the reader as failed in either case. On a reader that has already failed it leaves the stream
// alone.
PageObject* ReadObject(FieldReader& in, Document& document, const char* path) {
    PageObject* object = in.Ok() ? RecReadObject(document, nullptr, in.Stream(), path) : nullptr;
    if (!in.Track(object != nullptr) || !in.Require(RecCheckObject(document, *object)))
        return nullptr;
    // Whatever page and state came from the file are dropped, so the object belongs to no page
    // until a caller places it.
    object->page = kNoPage;
    object->state = {};
    return object;
}

class BlockReader {
public:
    BlockReader(FieldReader& in, const char* path, TemplateForm form, DesignRecord& design, DesignBlock& block)
        : in_(in), path_(path), form_(form), design_(design), source_(*design.templateDocument), block_(block) {}

    void TplReadItems(int count) {
        block_.items = ReadTable<DesignItem>(count, kStoredItemSize, [&](DesignItem& item) { TplReadItem(item); });
    }

    // The number of stocks is not stored here. It comes from the design's own table, so the sheet
    // must have been read before.
    void TplReadBlockStocks() {
        block_.stocks = ReadTable<BlockStock>(CountOf(design_.stocks), sizeof(BlockStock::name),
                                              [&](BlockStock& stock) { TplReadBlockStock(stock); });
    }

    void TplReadLayouts(int count) {
        DsnSetShapeKeyBase(kFirstShapeKey);
        block_.layouts =
            ReadTable<DesignLayout>(count, kStoredLayoutSize, [&](DesignLayout& layout) { TplReadLayout(layout); });
    }

private:
    /// `storedSize` is the least that each entry takes in the file.
    template <typename T, typename Read>
    std::span<T> ReadTable(int count, size_t storedSize, Read read) {
        const std::span<T> table = in_.NewTable<T>(source_, count, storedSize);
        // Entries after a failure stay as the new table made them, so a table may be only partly
        // filled when the reader is no longer Ok.
        for (size_t index = 0; index < table.size() && in_.Ok(); ++index)
            read(table[index]);
        return table;
    }

    const char* TplReadString() { return in_.Text(source_, in_.U16()); }

    void TplReadItem(DesignItem& item) {
        item.kind = static_cast<ItemKind>(in_.I16());
        item.flags = ItemFlag::Present;
        item.defaultContent = DsnReadItemContent(in_, source_, item.kind, path_);
        if (item.defaultContent.object)
            item.defaultContent.object->objectFlags.Set(DesignFlag::TemplateContent);
        item.name = TplReadString();
        // Creator 1/61 stores two names for an item. From 1/62, and for other creator families,
        // one name is stored and both pointers share it, so no second string may be read.
        item.secondName = form_.Before(kFirstVersionWithOneName) ? TplReadString() : item.name;
    }

    // The chain is in file order. Objects for another document than the template's are copied there.
    PageObject* TplReadObjectChain(Document& target, int count) {
        PageObject* first = nullptr;
        PageObject* last = nullptr;
        for (int index = 0; index < count && in_.Ok(); ++index) {
            PageObject* object = ReadObject(in_, source_, path_);
            // The exchange puts the copy in the object's place and destroys the original. If
            // copying fails, the object becomes null and the test below ends the chain as a
            // failure.
            if (object && &target != &source_) {
                PageObject* copy = WpvCopyObject(target, source_, *object, true);
                ObjDestroy(source_, *std::exchange(object, copy));
            }
            // The objects linked so far are still returned, so the chain stays whole up to the
            // failure.
            if (!in_.Track(object != nullptr))
                break;
            object->prev = last;
            object->next = nullptr;
            (last ? last->next : first) = object;
            last = object;
        }
        return first;
    }

    void TplReadBlockStock(BlockStock& stock) {
        std::array<uint8_t, sizeof stock.name> name;
        in_.Bytes(name);
        CopyText(stock.name, ByteReader(name).FixedText(name.size()));

        // Its colours get hidden names, so that they neither clash with the user's nor show in the lists.
        const ScopedValue ownColours(WpvTemplateColourMode(), true);
        // The colour mode set above lasts to the end of the method and so covers the copying of
        // all renditions into the design's document.
        stock.renditions = ReadTable<StockRendition>(in_.U16(), kStoredRenditionSize, [&](StockRendition& rendition) {
            const int count = in_.I16();
            rendition.flags = static_cast<uint16_t>(in_.U16());
            rendition.objects = TplReadObjectChain(*design_.document, count);
            for (PageObject& object : ObjectChain(rendition.objects))
                DsnMakePlain(object);
        });
    }

    void TplReadLayout(DesignLayout& layout) {
        // The five counts stand together ahead of the tables. Four must be kept, because the base
        // entries are read between their counts and their sets; the fifth is used at once.
        const int accents = in_.I16();
        const int fonts = in_.I16();
        const int sizes = in_.I16();
        const int colours = in_.I16();
        layout.baseEntries = TplReadVariantList<ObjectVariant>(in_.I16());
        layout.accentSets = TplReadVariants<ObjectVariant>(accents);
        layout.fontSets = TplReadVariants<CharFormatVariant>(fonts);
        layout.sizeSets = TplReadVariants<SizeVariant>(sizes);
        layout.colourSets = TplReadVariants<ColourVariant>(colours);
    }

    template <typename Entry>
    std::span<VariantSet<Entry>> TplReadVariants(int setCount) {
        // Each set starts with its own count, unlike the base entries, whose count comes from the
        // layout's head. That count is the least a set can take.
        return ReadTable<VariantSet<Entry>>(
            setCount, sizeof(uint16_t), [&](VariantSet<Entry>& set) { set = TplReadVariantList<Entry>(in_.U16()); });
    }

    template <typename Entry>
    VariantSet<Entry> TplReadVariantList(int count) {
        // An empty set is refused, so a set that was read well has at least one entry.
        in_.Require(count >= 1);
        return ReadTable<Entry>(count, sizeof(uint64_t), [&](Entry& entry) {
            entry.stocks = ReadMask();
            // Decided at compile time: only entry types with a font mask have one in the file,
            // directly after the stock mask.
            if constexpr (requires { entry.fonts; })
                entry.fonts = ReadMask();
            // The sides come from the template's sheet, not from the design's, because the file
            // holds one variant for each side of the template.
            for (int side = 0; side < design_.templateSheet.sides; ++side)
                TplReadVariant(entry, side);
        });
    }

    ChoiceMask ReadMask() {
        // The low half is read in a statement of its own, since the operands of | have no fixed
        // order of evaluation. Stored words 1 and 2 give 0x200000001, that is, bits 0 and 33.
        const uint64_t low = in_.U32();
        return {low | uint64_t{in_.U32()} << 32};
    }

    // One element for each item. Only those of items with paragraphs are ever used, so only they have to be sound.
    template <typename Element, typename Read, typename Test>
    Element* ReadItemValues(Read read, Test isSound) {
        const DesignItem* item = block_.items.data();
        const auto readOne = [&](Element& element) {
            element = read();
            // The item pointer moves on with each element, whatever the item's kind, because the
            // increment stands before the ||. This relies on ReadTable filling elements in index
            // order.
            in_.Require(DsnItemClass(item++->kind) != ItemKind::Paragraphs || isSound(element));
        };
        // A bare pointer is returned; its length is that of the block's items, which must
        // therefore be read first.
        return ReadTable<Element>(CountOf(block_.items), 0, readOne).data();
    }

    template <typename Test>
    int16_t* TplReadItemFormats(Test isSound) {
        return ReadItemValues<int16_t>([&] { return static_cast<int16_t>(in_.I16()); }, isSound);
    }

    // A key that names no item of this block is replaced by 0 instead of failing the template, so
    // later lookups cannot go astray.
    void CheckItemKey(PageObject& object) const {
        DsnSetItemKey(object, DsnItemKeyOf(object));
        if (object.designSlot > 0 && DsnItemIndexOf(block_.items, object) == kNoItemIndex)
            DsnSetItemKey(object, 0);
    }

    void TplReadVariant(ObjectVariant& entry, int side) {
        entry.objects[side] = TplReadObjectChain(source_, in_.U16());
        // The whole tree is visited, so parts inside groups get their keys checked too.
        for (PageObject& object : ObjectChain(entry.objects[side]))
            DsnVisitTree(object, [&](PageObject& part) { CheckItemKey(part); });
        VarNumberObjects(entry.objects[side], 1);
        // These become the formats of the design's paragraphs, so they may hold no mixed value.
        entry.paraFormats[side] = TplReadItemFormats(
            [&](int format) { return RecCheckParaFormat(source_, format) && !source_.paraFormats[format].IsFree(); });
    }

    void TplReadVariant(CharFormatVariant& entry, int side) {
        entry.values[side] = TplReadItemFormats(
            [&](int format) { return RecCheckCharFormat(source_, format) && !source_.charFormats[format].IsFree(); });
    }

    void TplReadVariant(SizeVariant& entry, int side) {
        entry.values[side] = TplReadItemFormats([](int size) { return size >= 0; });
    }

    void TplReadVariant(ColourVariant& entry, int side) {
        const auto read = [&] {
            // An element takes four bytes: the colour, one byte passed over, and a 16-bit border
            // set.
            const auto colour = static_cast<uint8_t>(in_.U8());
            in_.U8();
            return ColourElement{colour, static_cast<int16_t>(in_.I16())};
        };
        entry.values[side] = ReadItemValues<ColourElement>(
            read, [&](const ColourElement& element) { return source_.borderSets.Has(element.borderSet); });
    }

    FieldReader& in_;
    const char* path_;
    TemplateForm form_;
    DesignRecord& design_;
    Document& source_;
    DesignBlock& block_;
};

}  // namespace

void TplReadBlockContents(FieldReader& in, const char* path, TemplateForm form, DesignRecord& design,
                          DesignBlock& block, BlockCounts counts) {
    BlockReader reader(in, path, form, design, block);
    reader.TplReadItems(counts.items);
    reader.TplReadBlockStocks();
    reader.TplReadLayouts(counts.layouts);
}

ItemContent DsnReadItemContent(FieldReader& in, Document& document, ItemKind kind, const char* path) {
    ItemContent content{};
    if (kind == ItemKind::Text) {
        content.text = in.Text(document, in.U16());
    } else if (kind == ItemKind::Object) {
        content.object = ReadObject(in, document, path);
        // Only a picture that isn't empty is kept. Anything else is destroyed and the content left
        // null, which does not count as a failure, so reading goes on.
        if (content.object &&
            (!As<PictureObject>(content.object) || content.object->flags.Has(ObjectFlag::EmptyPicture)))
            ObjDestroy(document, *std::exchange(content.object, nullptr));
    } else if (const int count = in.U16(); count > 0) {
        // Reached for all kinds but text and object. A count of zero leaves the paragraphs null
        // without a failure.
        content.paragraphs = RecReadParagraphs(document.mainFlow, count, in.Stream(), path, nullptr);
        if (in.Track(content.paragraphs != nullptr))
            in.Require(RecCheckParagraphs(document, content.paragraphs));
    }
    // After a failure the caller gets empty content, never a half-read one.
    return in.Ok() ? content : ItemContent{};
}

ScopedReaderState::ScopedReaderState()
    : swapped_(RecSwapped()), version_(RecBodyVersion()), revision_(RecBodyRevision()) {}

// Runs on every way out of the scope, so an early return can't leave a template's settings behind
// for the file around it.
ScopedReaderState::~ScopedReaderState() {
    RecSetSwapped(swapped_);
    RecSetBodyVersion(version_);
    RecSetBodyRevision(revision_);
}
