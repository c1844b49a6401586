/*
 * Reads, edits and writes a small binary file of entries that goes with a template; an entry holds
 * a sheet layout, a stock, a paper colour, previews and three texts. A set is parsed whole into a
 * caller's heap and written back whole, so its entries live no longer than that heap. One bad
 * entry makes the whole set unreadable. Saving and deleting go through EditFile, which has a heap
 * for just that call, while CstApplyToTemplate leaves the entries with the design. ReadEntry,
 * WriteEntry and StoredSize describe the same bytes and must change together.
 */
#include "designs/custom_templates.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "designs/files/file_io.h"
#include "designs/registry.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "foundation/file_system.h"
#include "foundation/memory_heap.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "foundation/write_refusals.h"
#include "platform/base/text.h"
#include "res/foundation.h"

namespace {

// The magic text and the two zero words that follow it.
constexpr std::string_view kSignature("QVLXCUSTOMTEMPLATE\0\0\0\0", 22);
// The signature takes 22 bytes, the kind 2 and the entry count 2, which leaves 16 for the name.
constexpr size_t kHeaderSize = 42;
// Runs from the flags to the preview offsets, which fill kMaxBlocks slots whatever the block
// count. The lengths of the three texts are counted apart.
constexpr size_t kEntryHeadSize = 62;
constexpr size_t kTextLengthsSize = 3 * sizeof(uint16_t);
constexpr unsigned kLastFileNumber = 0xFFFF;

bool HasSignature(std::span<const uint8_t> bytes) {
    return AsText(bytes).starts_with(kSignature);
}

// A failed copy fails the reader and still gives an empty text, so callers can take data() without
// a check of their own.
std::string_view ReadText(ByteReader& in, MemHeap& heap) {
    const char* text = CstCopyText(heap, AsText(in.Bytes(in.U16())));
    if (!text)
        in.Fail();
    return text ? text : "";
}

// Unlike the other texts, this one holds zeros.
void ReadCategories(ByteReader& in, CustomTemplateEntry& entry) {
    const std::string_view stored = AsText(in.Bytes(in.U16()));
    // Zeros separate the paths, so "A\0B" has one zero and two paths. An empty text may stand for
    // no path or for one empty path, so a count of 0 or 1 passes with it.
    const int paths = stored.empty() ? 1 : static_cast<int>(std::ranges::count(stored, '\0')) + 1;
    const char* copy = CstCopyText(*entry.heap, stored);
    if (!copy || entry.categoryCount < 0 || entry.categoryCount > paths)
        return in.Fail();
    entry.categories = {copy, stored.size()};
}

void ReadEntry(ByteReader& in, CustomBase base, CustomTemplateEntry& entry) {
    SheetHeader& sheet = entry.layout.sheet;
    sheet.flags = FlagSet<SheetFlag>::FromBits(in.U16());
    for (int* number : {&sheet.width, &sheet.height, &sheet.sides, &sheet.parts, &sheet.blockCount})
        *number = in.U16();
    // The block count bounds the loops and array indexes below, so it has to be checked before its
    // first use.
    if (!DsnIsValidSheet(sheet))
        return in.Fail();
    // Has to be read before the texts, because ReadCategories checks it against the paths it
    // finds.
    entry.categoryCount = in.I16();
    entry.paper = DsnReadPaperColour(in);
    entry.stock = in.U16();
    for (int block = 0; block < kMaxBlocks; ++block) {
        const uint32_t offset = in.U32();
        entry.previews[block] = block < sheet.blockCount ? offset : 0;
    }
    entry.name = ReadText(in, *entry.heap).data();
    entry.description = ReadText(in, *entry.heap).data();
    ReadCategories(in, entry);
    for (int block = 0; block < sheet.blockCount; ++block)
        entry.layout.blocks[block] = DsnReadGeometry(in, GeometryOrder::GridLast);
    if (!DsnIsValidLayout(entry.layout))
        in.Fail();

    if (base == CustomBase::HasTemplate)
        sheet.flags.Clear(SheetFlag::NoBaseTemplate);
    // With no category left to keep, clearing the flag lets CstRefreshFromTemplate fill in those
    // of the design.
    if (entry.categoryCount == 0)
        sheet.flags.Clear(SheetFlag::ChosenCategory);
}

// The entries have room for one more.
CustomTemplateSet* NewSet(MemHeap& heap, size_t count) {
    auto* set = MemHeapNew<CustomTemplateSet>(heap);
    auto* entries = MemHeapAllocArray<CustomTemplateEntry>(heap, count + 1);
    if (!set || !entries)
        return nullptr;
    set->entries = {entries, count};
    // The spare element past the span is not set up here. CstSaveEntry overwrites it as a whole
    // when it takes it into use.
    for (CustomTemplateEntry& entry : set->entries) {
        entry = {};
        entry.heap = &heap;
    }
    return set;
}

CustomTemplateSet* ParseSet(std::span<const uint8_t> bytes, MemHeap& heap, CustomBase base) {
    if (!HasSignature(bytes))
        return nullptr;
    ByteReader in(bytes);
    in.Skip(kSignature.size());
    // Kind and name wait in locals because the set can be allocated only once the entry count,
    // which follows them, is known.
    const int kind = in.U16();
    const std::string_view name = in.FixedText(sizeof CustomTemplateSet::name);
    CustomTemplateSet* set = NewSet(heap, in.U16());
    if (!set)
        return nullptr;
    set->kind = kind;
    CopyText(set->name, name);
    // Failures stay in the reader and are looked at once, after the loop. A set that failed
    // halfway is left to its heap.
    for (CustomTemplateEntry& entry : set->entries)
        ReadEntry(in, base, entry);
    return in.Ok() ? set : nullptr;
}

// The order is that of the file, and ReadEntry reads the texts in the same one.
std::array<std::string_view, 3> TextsOf(const CustomTemplateEntry& entry) {
    return {entry.name, entry.description, entry.categories};
}

// With two blocks, a name of 2 bytes, no description and 3 bytes of categories this gives 62 + 6 +
// 5 = 73, plus two stored geometries.
size_t StoredSize(const CustomTemplateEntry& entry) {
    size_t size = kEntryHeadSize + kTextLengthsSize + entry.layout.sheet.blockCount * kStoredGeometrySize;
    for (std::string_view text : TextsOf(entry))
        size += text.size();
    return size;
}

void WriteEntry(ByteWriter& out, const CustomTemplateEntry& entry) {
    const SheetHeader& sheet = entry.layout.sheet;
    out.U16(sheet.flags.Bits());
    for (int number : {sheet.width, sheet.height, sheet.sides, sheet.parts, sheet.blockCount, entry.categoryCount})
        out.I16(number);
    DsnWritePaperColour(out, entry.paper);
    out.U16(entry.stock);
    for (int block = 0; block < kMaxBlocks; ++block)
        out.U32(block < sheet.blockCount ? entry.previews[block] : 0);
    for (std::string_view text : TextsOf(entry)) {
        out.U16(static_cast<uint32_t>(text.size()));
        out.Bytes(AsBytes(text));
    }
    for (const BlockGeometry& block : entry.layout.Blocks())
        DsnWriteGeometry(out, block, GeometryOrder::GridLast);
}

// Tells whether the entry changed.
bool CstRefreshFromTemplate(const DesignRecord& design, std::string_view categories, CustomTemplateEntry& entry) {
    const CustomTemplateEntry before = entry;
    // The template may have fewer stocks than when the entry was saved: with 10 stocks, a stored
    // 12 becomes 9. The design must have at least one.
    entry.stock = std::min(entry.stock, CountOf(design.stocks) - 1);
    const StockEntry& stock = design.stocks[entry.stock];
    entry.paper = stock.Paper();
    std::copy_n(stock.previews.begin(), entry.layout.sheet.blockCount, entry.previews.begin());
    // Categories that were chosen for the entry are kept. Otherwise it takes a view of the
    // caller's text, which must therefore live as long as the entry.
    if (!entry.layout.sheet.flags.Has(SheetFlag::ChosenCategory)) {
        entry.categoryCount = CountOf(design.listings);
        entry.categories = categories;
    }
    return entry.stock != before.stock || entry.paper != before.paper || entry.previews != before.previews ||
           entry.categoryCount != before.categoryCount || entry.categories != before.categories;
}

// Listings "A" and "B" give "A\0B", without a zero at the end, which is the form ReadCategories
// counts.
std::string JoinedCategories(const DesignRecord& design) {
    std::string paths;
    for (const TemplateListing& listing : design.listings)
        paths.append(listing.category).push_back('\0');
    if (!paths.empty())
        paths.pop_back();
    return paths;
}

// Reads a file for a change, lets `change` have its entries, and stores the result. A missing or foreign file counts
// as empty; one that is ours but unreadable may hold the only copy of the user's measurements, and is left alone.
template <typename Change>
bool EditFile(const char* templatePath, Change change) {
    char path[kPathSize];
    CstFilePath(templatePath, path);
    const ScopedHeap heap(MemHeapCreate(heap_params::Templates));
    CustomTemplateSet* set = nullptr;
    if (heap) {
        // DsnLoadFile gives nothing both for a missing file and for one it cannot read, so
        // existence is asked separately. Only the missing one may start an empty set.
        const bool exists = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
        const auto bytes = exists ? DsnLoadFile(path) : std::nullopt;
        if (bytes && HasSignature(*bytes))
            set = ParseSet(*bytes, *heap, CustomBase::AsStored);
        else if (bytes || !exists)
            set = NewSet(*heap, 0);
    }
    if (!set) {
        WpvError(GetFocus(), heap ? str::ReadError : str::OutOfMemory);
        return false;
    }
    // A change that declines ends the edit with the file untouched and without a message.
    if (!change(set->entries))
        return false;
    // Once the last entry is gone the file is deleted rather than written with a header alone.
    const bool stored = set->entries.empty() ? FileDelete(path) : CstWriteSet(path, *set);
    if (!stored)
        WpvError(GetFocus(), FileWriteFailureText());
    return stored;
}

}  // namespace

// For "abc" four bytes are allocated and three are written. The last one, the terminator, stays as
// the heap allocation leaves it.
const char* CstCopyText(MemHeap& heap, std::string_view text) {
    char* copy = MemHeapAllocArray<char>(heap, text.size() + 1);
    if (copy)
        std::ranges::copy(text, copy);
    return copy;
}

// A template's file has the template's path with another extension. An empty path asks for a new
// name instead: numbers are tried from 0000 to ffff in hexadecimal until one is free. The name is
// not claimed, and `out` is empty when none fits or is free.
void CstFilePath(const char* templatePath, std::span<char> out) {
    const RegistryKind& kind = RegKind(RegistryId::Templates);
    if (*templatePath) {
        PathSetExtension(templatePath, out, kCustomTemplateExtension);
        GfxStrLower(out.data());
        return;
    }
    for (unsigned number = 0; number <= kLastFileNumber; ++number) {
        if (!FormatText(out, "%s%s%04x%s", kind.folder, kind.customPrefix, number, kCustomTemplateExtension))
            break;
        GfxStrLower(out.data());
        if (GetFileAttributesA(out.data()) == INVALID_FILE_ATTRIBUTES)
            return;
    }
    out[0] = 0;
}

CustomTemplateSet* CstReadSet(const char* path, MemHeap& heap, CustomBase base) {
    const auto bytes = DsnLoadFile(path);
    return bytes ? ParseSet(*bytes, heap, base) : nullptr;
}

bool CstWriteSet(const char* path, const CustomTemplateSet& set) {
    size_t size = kHeaderSize;
    for (const CustomTemplateEntry& entry : set.entries)
        size += StoredSize(entry);
    // The buffer has exactly the computed size, so StoredSize must agree with WriteEntry to the
    // byte.
    const MemArray<uint8_t> bytes(size);
    if (!bytes)
        return false;
    ByteWriter out(bytes);
    out.Bytes(AsBytes(kSignature));
    out.U16(set.kind);
    out.FixedText(set.name, sizeof set.name);
    out.U16(CountOf(set.entries));
    for (const CustomTemplateEntry& entry : set.entries)
        WriteEntry(out, entry);
    return DsnReplaceFile(path, bytes);
}

bool CstApplyToTemplate(DesignRecord& design, const char* templatePath) {
    char path[kPathSize];
    CstFilePath(templatePath, path);
    MemHeap& heap = *design.templateDocument->objectHeap;
    const CustomTemplateSet* set = CstReadSet(path, heap, CustomBase::HasTemplate);
    const std::string categories = JoinedCategories(design);
    // Entries keep a view of this text, so it is copied to the heap they live in; the local string
    // ends with this call.
    const char* keptCategories = set ? CstCopyText(heap, categories) : nullptr;
    if (!keptCategories)
        return false;

    // The design shares these entries with the set, so the refresh below changes them for both.
    design.customTemplates = set->entries;
    bool changed = false;
    for (CustomTemplateEntry& entry : set->entries)
        changed |= CstRefreshFromTemplate(design, {keptCategories, categories.size()}, entry);
    if (changed)
        CstWriteSet(path, *set);  // If this fails, the same is simply worked out again next time.
    return true;
}

// Numbers count from 1. With three entries, 2 replaces the second, while 0 or 4 appends a fourth
// in the spare place that NewSet left. The texts are not copied, as they are written before the
// call returns.
bool CstSaveEntry(const char* path, int number, const CustomTemplateEntry& entry) {
    return EditFile(path, [&](std::span<CustomTemplateEntry>& entries) {
        if (number < 1 || number > CountOf(entries)) {
            entries = {entries.data(), entries.size() + 1};
            number = CountOf(entries);
        }
        entries[number - 1] = entry;
        return true;
    });
}

bool CstDeleteEntry(const char* path, int number) {
    return EditFile(path, [&](std::span<CustomTemplateEntry>& entries) {
        // Numbers below 1 mean the first entry, and one past the end changes nothing.
        const int index = std::max(number, 1) - 1;
        if (index >= CountOf(entries))
            return false;
        // Deleting the second of A, B, C moves C down, and the shortened span drops the place left
        // over.
        std::shift_left(entries.begin() + index, entries.end(), 1);
        entries = entries.first(entries.size() - 1);
        return true;
    });
}
