// Turns the stored form of a dialog's fields into native records. Every offset and count is checked here, so that the
// runtime can trust what it is given.
#include "dialogs/fields/field_table.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "dialogs/fields/field_kinds.h"
#include "dialogs/manager/dialog.h"
#include "foundation/memory.h"
#include "foundation/memory_heap.h"
#include "foundation/resource_file.h"
#include "foundation/told_failures.h"
#include "platform/base/bytes.h"

namespace {

// The sum of what ReadField takes: type 2, flags 4, id, count and value 2 each, data 4, stride and
// two aux words 2 each, text 4.
constexpr size_t kStoredFieldSize = 26;
// ReadPages uses only the first 16 bytes of each, but has to step by the whole size.
constexpr size_t kStoredPageSize = 34;
constexpr size_t kStoredPointerSize = 4;
constexpr size_t kStoredNumberSize = 2;
constexpr size_t kStaticTextSize = 512;

/// Stands before the fields in their block. Everything else that belongs to the table is in the heap.
struct TableHead {
    MemHeap* heap;
    uint8_t* stored;  ///< A copy of the stored records and their data area, which holds the texts and their buffers.
};

// The members stand in file order, because ReadField fills them by position.
struct StoredField {
    uint32_t data;
    int stride;
    int aux1;
    int aux2;
    uint32_t text;
};

/// The tables that are being loaded, innermost first, by which a page that leads back to one of them is caught.
struct Nesting {
    int dialogId;
    // Points to a record in a calling load, so it holds only while that load runs.
    const Nesting* outer;

    bool Includes(int id) const { return id == dialogId || (outer && outer->Includes(id)); }
};

// The linked blocks lie in the heaps of their tables, so each must leave this list before its heap
// is destroyed.
ColourListDesc* firstColourList = nullptr;

// Works only for the pointer that ParseTable returned, since the head lies directly before the
// first field. A pointer to a later field would give garbage.
TableHead* HeadOf(DialogField* fields) {
    return reinterpret_cast<TableHead*>(fields) - 1;
}

MemArray<uint8_t> LoadRecord(HMODULE module, int dialogId) {
    return RsxLoadRecord(module ? RsxSource::Program : RsxSource::Shared, dialogId, RsxType::DialogFields);
}

DialogField* ParseTable(HMODULE module, const Nesting& nesting, std::span<const uint8_t> body, int& count);

/// Gives the three general words the names that they have in a field of this type.
void TakeWords(DialogField& field, const StoredField& stored) {
    // Two signed 16-bit numbers share the data word, the lower one first: 0x000A0001 gives min 1
    // and max 10.
    if (IsNumberEdit(field.type)) {
        field.min = SignedLow(stored.data);
        field.max = SignedHigh(stored.data);
        field.step = LOWORD(stored.text);
        field.rangeMessage = HIWORD(stored.text);
    } else if (IsPageSize(field.type)) {
        field.width = SignedLow(stored.data);
        field.height = SignedHigh(stored.data);
    }

    if (NumberFormOf(field.type) != NumberForm::None || IsPageSize(field.type)) {
        // A stored scale of 0 becomes 1.
        field.scale = std::max(stored.aux1, 1);
        field.places = stored.aux2;
    } else if (field.type != FieldType::Action) {
        field.textLimit = stored.aux1;
        field.textSize = stored.aux2;
    }

    // This must follow the block above: for a Text field it replaces the limit just taken from
    // aux1 with the one in the stride word.
    if (IsNumberEdit(field.type) || field.type == FieldType::Text) {
        field.textLimit = stored.stride;
    } else if (field.type == FieldType::Action) {
        field.width = stored.stride;
        field.height = stored.aux2;
    } else if (field.type == FieldType::MixedCheck) {
        field.mixedMask = stored.stride;
    } else {
        field.stride = stored.stride;
    }
}

// Reads records and the data they point to through one reader over one span, so offsets count from
// the first record. A failure stays in the reader, and the loops stop when Ok() turns false.
// Methods that follow an offset move the reader, so whoever needs more afterwards has to seek
// again.
class TableParser {
public:
    TableParser(HMODULE module, const Nesting& nesting, MemHeap& heap, std::span<uint8_t> stored)
        : module_(module), nesting_(nesting), heap_(heap), stored_(stored), reader_(stored) {}

    bool Ok() const { return reader_.Ok(); }

    void ReadField(DialogField& field, int position) {
        // Seeks every time, because the previous field may have left the reader in the data area.
        // Field 2 starts at byte 52.
        reader_.Seek(position * kStoredFieldSize);
        field.type = static_cast<FieldType>(reader_.U16());
        // Every field starts out as Changed, whatever its stored bits say.
        field.flags = FieldFlags::FromBits(reader_.U32()) | FieldFlag::Changed;
        field.id = reader_.U16();
        field.count = reader_.U16();
        field.value = reader_.I16();
        // Braces guarantee that the reads run from left to right. In a call with parentheses their
        // order would be open, and the words could be swapped.
        const StoredField stored{reader_.U32(), reader_.U16(), reader_.U16(), reader_.U16(), reader_.U32()};
        // Checked before TakeWords, which picks the meaning of the words by type. It relies on
        // Text and FolderChooser being the first and last enumerators.
        if (field.type < FieldType::Text || field.type > FieldType::FolderChooser)
            return reader_.Fail();

        TakeWords(field, stored);
        // These types have used up both words as numbers, which must not be followed as offsets.
        if (IsNumberEdit(field.type) || IsPageSize(field.type))
            return;
        // Offset 0 is the first record itself, so it can stand for no data.
        if (const size_t offset = LOWORD(stored.data))
            ReadData(field, offset);
        if (const size_t offset = LOWORD(stored.text))
            ReadText(field, offset);
        if (char* spare = field.type == FieldType::Static ? New<char>(kStaticTextSize) : nullptr)
            field.spareBuffer = {spare, kStaticTextSize};
    }

private:
    template <typename T>
    T* New(int count = 1) {
        // The objects are never destroyed one by one; their memory goes with the heap. Whatever
        // they own outside it, such as page layouts and nested tables, DrtFreeFields has to
        // release by itself.
        T* block = MemHeapAllocArray<T>(heap_, count);
        if (block)
            std::uninitialized_value_construct_n(block, count);
        else
            reader_.Fail();
        return block;
    }

    /// Null unless that many bytes lie there.
    char* BytesAt(size_t offset, size_t size) {
        // Seek and Skip serve only to have the reader check the range. The result points into the
        // table's own writable copy.
        reader_.Seek(offset);
        reader_.Skip(size);
        return Ok() ? reinterpret_cast<char*>(stored_.data() + offset) : nullptr;
    }

    char* TextAt(size_t offset) {
        reader_.Seek(offset);
        return BytesAt(offset, reader_.TerminatedText().size() + 1);
    }

    void ReadText(DialogField& field, size_t offset) {
        // Here the text offset leads to `value` 32-bit numbers, not to text. With count 10 and
        // value 3, ten slots are made and the first three are filled.
        if (field.type == FieldType::MultiList) {
            field.selection = New<int>(std::max(field.count, field.value));
            reader_.Seek(offset);
            for (int i = 0; Ok() && i < field.value; ++i)
                field.selection[i] = reader_.I32();
        } else if (const char* text = TextAt(offset)) {
            // The size grows to fit the text and its terminator: "abc" with a stored size of 0
            // gets 4. A larger stored size stays, and then that many bytes must lie in the record.
            field.textSize = std::max(field.textSize, static_cast<int>(std::strlen(text)) + 1);
            field.text = BytesAt(offset, field.textSize);
        }
    }

    void ReadData(DialogField& field, size_t offset) {
        if (field.type == FieldType::TabPages) {
            ReadPages(field, offset);
        } else if (field.type == FieldType::TextCombo && field.flags.Has(FieldFlag::ColourList)) {
            ReadColourList(field, offset);
        } else if (NumberFormOf(field.type) != NumberForm::None) {
            // A stride of 0 means that the numbers are packed. Five of them then need 4 * 2 + 2 =
            // 10 bytes; the last needs only its own two, not a full stride.
            const size_t stride = field.stride ? field.stride : kStoredNumberSize;
            field.data = BytesAt(offset, field.count ? (field.count - 1) * stride + kStoredNumberSize : 0);
        } else if (field.flags.Has(FieldFlag::StringTable) && !HasTabPages(field.type) &&
                   field.type != FieldType::Tree) {
            ReadStringTable(field, offset);
        }
    }

    void ReadStringTable(DialogField& field, size_t offset) {
        const char** texts = New<const char*>(field.count);
        for (int i = 0; Ok() && i < field.count; ++i) {
            // Stored entries are 4-byte offsets, which become native pointers here. TextAt moves
            // the reader, hence a seek for each entry.
            reader_.Seek(offset + i * kStoredPointerSize);
            texts[i] = TextAt(reader_.U32());
        }
        field.data = texts;
        // The stored stride described the layout in the file, which the new pointer array no
        // longer has.
        field.stride = 0;
    }

    /// Only the numbers of the block mean anything in the file, and not even its count: the colours come at run time.
    void ReadColourList(DialogField& field, size_t offset) {
        auto* block = New<ColourFieldBlock>();
        if (!block)
            return;
        reader_.Seek(offset + kStoredPointerSize);
        block->ownsList = reader_.I16() != 0;
        block->selected = reader_.U16();
        reader_.Skip(kStoredNumberSize);
        block->start = reader_.U16();
        block->extraFixed = reader_.U16();
        block->defaultColour = reader_.U32();
        block->field = &field;
        // Linked at once, even though a later field may still fail: DrtFreeFields then finds the
        // block through `data` and unlinks it.
        block->next = std::exchange(firstColourList, block);
        // Converted to the base before it goes into an untyped pointer, so that it can be read
        // back as a ColourListDesc.
        field.data = static_cast<ColourListDesc*>(block);
    }

    void ReadPages(DialogField& field, size_t offset) {
        field.data = New<TabPageEntry>(field.count);
        for (TabPageEntry& page : field.Pages()) {
            reader_.Seek(std::exchange(offset, offset + kStoredPageSize));
            page.flags = FlagSet<TabPageFlag>::FromBits(reader_.U16());
            // These two describe the state of a running dialog, so a new table starts without them
            // even if the file has them set.
            page.flags.Clear({TabPageFlag::PaneCreated, TabPageFlag::SetUp});
            reader_.Skip(2 * kStoredPointerSize);
            // The caption offset and the page id are both read before TextAt moves the reader
            // away.
            const uint32_t caption = reader_.U32();
            page.pageId = reader_.U16();
            page.caption = TextAt(caption);
            if (Ok() && page.pageId)
                LoadPage(page);
        }
    }

    /// A page whose layout or fields are not there goes without them; one that memory ran short for fails the table,
    /// since its callers fill and read every page that the file gives.
    void LoadPage(TabPageEntry& page) {
        // Catches a page that contains itself or a dialog around it, which would recurse without
        // end. The same page may still appear twice side by side, since only enclosing tables are
        // compared.
        if (nesting_.Includes(page.pageId))
            return reader_.Fail();
        // A null result alone cannot tell a missing layout from a failed allocation, so the
        // failure count is compared before and after.
        const int failures = MemFailureCount();
        page.layout = DlgLoadTemplate(module_, page.pageId);
        if (const auto body = LoadRecord(module_, page.pageId)) {
            page.fields = ParseTable(module_, {page.pageId, &nesting_}, body, page.fieldCount);
            if (!page.fields)
                reader_.Fail();
        }
        if (MemFailureCount() != failures)
            reader_.Fail();
    }

    HMODULE module_;
    const Nesting& nesting_;
    MemHeap& heap_;
    std::span<uint8_t> stored_;
    ByteReader reader_;
};

DialogField* ParseTable(HMODULE module, const Nesting& nesting, std::span<const uint8_t> body, int& count) {
    ByteReader reader(body);
    const int fieldCount = reader.U16();
    const auto stored = reader.Bytes(reader.Remaining());
    // Room for all records is checked before anything is allocated: three fields need 78 bytes.
    if (!reader.Ok() || fieldCount * kStoredFieldSize > stored.size())
        return nullptr;

    auto* head = static_cast<TableHead*>(MemAllocGlobal(sizeof(TableHead) + fieldCount * sizeof(DialogField)));
    if (!head)
        return nullptr;
    auto* fields = reinterpret_cast<DialogField*>(head + 1);
    std::uninitialized_value_construct_n(fields, fieldCount);
    // Set up only after the fields are constructed, because DrtFreeFields walks them. The head is
    // filled next, before the first return that would run this.
    ScopeExit discard([&] { DrtFreeFields(fields, fieldCount); });

    *head = {MemHeapCreate(heap_params::Dialog), MemAllocGlobalArray<uint8_t>(stored.size() + 1)};
    if (!head->heap || !head->stored)
        return nullptr;
    // The caller's body may go once loading ends, as the one in DrtLoadFields does, while the
    // fields keep pointing into this copy.
    std::ranges::copy(stored, head->stored);

    TableParser parser(module, nesting, *head->heap, {head->stored, stored.size()});
    for (int i = 0; parser.Ok() && i < fieldCount; ++i)
        parser.ReadField(fields[i], i);
    if (!parser.Ok())
        return nullptr;
    discard.Dismiss();
    // The caller's count is written only on success.
    count = fieldCount;
    return fields;
}

// Walks on to the end even after the block is unlinked, to learn whether another linked block uses
// the same entries. They are freed only if this block owns them and no other does.
void UnlinkColourList(const ColourListDesc& block) {
    bool shared = false;
    for (ColourListDesc** link = &firstColourList; *link;) {
        if (*link == &block) {
            *link = block.next;
        } else {
            shared = shared || (*link)->entries == block.entries;
            link = &(*link)->next;
        }
    }
    if (block.ownsList && !shared)
        MemFree(block.entries);
}

}  // namespace

ColourListDesc* DrtFirstColourList() {
    return firstColourList;
}

DialogField* DrtParseFields(HMODULE module, int dialogId, std::span<const uint8_t> body, int& count) {
    return ParseTable(module, {dialogId, nullptr}, body, count);
}

DialogField* DrtLoadFields(HMODULE module, int dialogId, int& count) {
    const FailureMark mark;
    const auto body = LoadRecord(module, dialogId);
    DialogField* fields = body ? DrtParseFields(module, dialogId, body, count) : nullptr;
    // The fields are loaded to show their dialog, which memory ran short for.
    if (!fields)
        DlgNotShown(GetFocus(), mark);
    return fields;
}

// Nested tables are freed by recursion through the pages. Colour lists must be unlinked before the
// heap goes, as their blocks and entries are reached through it, and the head goes last because
// the fields lie in the same allocation.
void DrtFreeFields(DialogField* fields, int count) {
    if (!fields)
        return;
    for (DialogField& field : std::span(fields, count)) {
        if (IsColourList(field))
            UnlinkColourList(field.Colours());
        for (TabPageEntry& page : field.Pages()) {
            MemFree(std::exchange(page.layout, nullptr));
            DrtFreeFields(std::exchange(page.fields, nullptr), std::exchange(page.fieldCount, 0));
        }
    }
    const TableHead* head = HeadOf(fields);
    MemHeapDestroy(head->heap);
    MemFree(head->stored);
    MemFree(head);
}
