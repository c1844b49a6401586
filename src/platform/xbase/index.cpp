/*
 * Keeps the tags of a table's index, each a key tree with a header block of its own, in one file
 * of equally large blocks. An index is either defined anew from definitions or opened from a file,
 * and both ways pass through the same check of each tag. Changes to records go to the trees by way
 * of Update, and Save then writes the trees and the blocks that point to them. All tags share one
 * page store, so the longest key decides the block size for everyone.
 */
#include "platform/xbase/index.h"

#include <algorithm>

#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace xbase {
namespace {

constexpr uint8_t kVersion = 2;
constexpr char kCharacterKeys = 'C';
constexpr int kMinBlockPages = 2;
constexpr int kMaxBlockPages = 32;
constexpr size_t kMaxTags = 47;

namespace file_header {
constexpr size_t kTableNameSize = 16;
constexpr size_t BlockPages = 20;
constexpr size_t TagCount = 28;
constexpr size_t PageCount = 32;
constexpr size_t TagTable = 544;
constexpr size_t kTagEntrySize = 32;
}  // namespace file_header

namespace tag_header {
constexpr size_t Format = 8;
constexpr size_t KeyLength = 12;
constexpr size_t Unique = 23;  ///< The key expression follows.
constexpr size_t HasFilter = 245;
constexpr size_t FilterText = 762;

constexpr uint8_t kDescending = 0x08;
constexpr uint8_t kPlainFormat = 0x10;
constexpr uint8_t kUnique = 0x40;
}  // namespace tag_header

// One byte more than the longest expression, for the zero that ends it. The key thus fills the
// bytes 24 to 243 of a tag's header.
constexpr size_t kExpressionSize = kMaxExpressionLength + 1;

/// The fewest pages, in steps of the least block, that hold a node of such keys that can still be split.
int BlockPagesFor(int keyLength) {
    int pages = kMinBlockPages;
    // Longer keys leave room for fewer items in a node, so the block grows by two pages at a time
    // until enough fit.
    while (KeyTree::Capacity(keyLength, pages * kPageSize) < KeyTree::kMinCapacity)
        pages += kMinBlockPages;
    return pages;
}

/// The entries are also linked as a search tree by name, numbered from 1. The entry before the first points to its
/// root.
void WriteTagTable(ByteWriter& out, std::span<const Tag> tags) {
    struct Links {
        uint8_t before, after, parent;
    };
    // Sized once, because link points into the elements while the tree grows; 0 stands for no
    // entry.
    std::vector<Links> links(tags.size() + 1);
    // A table holds at most kMaxTags entries, so every number fits the byte that links it.
    for (size_t entry = 1; entry <= tags.size(); ++entry) {
        // Each tag walks down from the root to a free link. NAME, CITY, ZIP in this order make
        // NAME the root, entry 1; CITY, entry 2, goes before it and ZIP, entry 3, after it. The
        // root's parent stays 0.
        uint8_t* link = &links[0].after;
        while (*link != 0) {
            const uint8_t parent = links[entry].parent = *link;
            const bool before = tags[entry - 1].definition.name < tags[parent - 1].definition.name;
            link = before ? &links[parent].before : &links[parent].after;
        }
        *link = static_cast<uint8_t>(entry);
    }

    for (size_t entry = 0; entry <= tags.size(); ++entry) {
        // Entry 0 lies one entry ahead of the table proper, at 544 - 32 = 512, and the first tag
        // at 544.
        out.Seek(file_header::TagTable - file_header::kTagEntrySize + entry * file_header::kTagEntrySize);
        out.U32(entry > 0 ? tags[entry - 1].headerPage : 0);
        out.FixedText(entry > 0 ? tags[entry - 1].definition.name : "", kNameSize);
        out.U8(tag_header::kPlainFormat);
        out.U8(links[entry].before);
        out.U8(links[entry].after);
        out.U8(links[entry].parent);
        out.U8(kVersion);
        out.U8(kCharacterKeys);
    }
}

}  // namespace

// An empty record belongs to no tag. Update relies on this when there is no record before or after
// a change.
bool Tag::Includes(std::string_view record) const {
    return !record.empty() && (filter == Filter::AllRecords || record[0] != kDeletedMark);
}

bool Index::AddTag(const TagDefinition& definition, std::span<const Field> fields, uint32_t headerPage) {
    const std::optional<KeyExpression> key = KeyExpression::Parse(definition.key, fields);
    const std::optional<Filter> filter = ParseFilter(definition.filter);
    // A name must be shorter than its space in the tag table and must not differ from another only
    // by case, since tags are looked up without regard to it.
    const bool named = !definition.name.empty() && definition.name.size() < kNameSize && !FindTag(definition.name);
    // The missing key is tested first, because the last condition asks it for its length. That
    // condition refuses a key too long for the block size, which was settled when the index was
    // made.
    if (!key || !filter || !named || tags_.size() == kMaxTags || BlockPagesFor(key->Length()) > pages_.BlockPages())
        return false;
    tags_.push_back({definition, *key, *filter, KeyTree(pages_, key->Length(), definition.descending), headerPage});
    return true;
}

std::unique_ptr<Index> Index::Define(std::span<const TagDefinition> definitions, std::span<const Field> fields) {
    // The first pass only finds the longest key, as the block size must be known before the index
    // exists. A key that cannot be parsed is passed over here and makes AddTag fail in the second
    // pass.
    int longestKey = 0;
    for (const TagDefinition& definition : definitions) {
        if (const std::optional<KeyExpression> key = KeyExpression::Parse(definition.key, fields))
            longestKey = std::max(longestKey, key->Length());
    }
    auto index = std::make_unique<Index>(BlockPagesFor(longestKey), kHeaderPages);
    // A copy, since the name is turned to capitals in place and the caller's definitions are
    // const.
    for (TagDefinition definition : definitions) {
        CharUpperA(definition.name.data());
        if (!index->AddTag(definition, fields, index->pages_.Allocate()))
            return nullptr;
    }
    return index;
}

bool Index::LoadTag(std::string_view name, uint32_t headerPage, std::span<const Field> fields, int recordCount) {
    const std::vector<uint8_t> block = pages_.Claim(headerPage);
    ByteReader in(block);
    const uint32_t rootPage = in.U32();
    in.Seek(tag_header::Format);
    const uint8_t format = in.U8();
    const uint8_t keyType = in.U8();
    in.Seek(tag_header::KeyLength);
    const int keyLength = in.U16();

    TagDefinition definition{std::string(name), "", ""};
    definition.descending = (format & tag_header::kDescending) != 0;
    in.Seek(tag_header::Unique);
    definition.unique = in.U8() != 0;
    definition.key = in.FixedText(kExpressionSize);
    in.Seek(tag_header::HasFilter);
    if (in.U8() != 0) {
        in.Seek(tag_header::FilterText);
        definition.filter = in.FixedText(kExpressionSize);
    }
    // The stored key length must equal the one computed from the table's present fields, so an
    // index made for other field widths is refused. The tag has to be added before its tree can be
    // loaded, and a failure may leave it in the list; Open then drops the whole index.
    return in.Ok() && keyType == kCharacterKeys && AddTag(definition, fields, headerPage) &&
           tags_.back().expression.Length() == keyLength && tags_.back().keys.Load(rootPage, recordCount);
}

std::unique_ptr<Index> Index::Open(const std::string& path, std::span<const Field> fields, int recordCount) {
    File file = File::Open(path);
    uint8_t header[kHeaderPages * kPageSize];
    if (!file || !file.Read(0, header) || header[0] != kVersion || file.Size() > INT32_MAX)
        return nullptr;
    ByteReader in(header);
    in.Seek(file_header::BlockPages);
    const int blockPages = in.U16();
    in.Seek(file_header::TagCount);
    const size_t tagCount = in.U16();
    if (blockPages < kMinBlockPages || blockPages > kMaxBlockPages || tagCount > kMaxTags)
        return nullptr;

    // The size is asked for before the file is moved into the page store, and the store needs the
    // file before any tag is loaded.
    auto index = std::make_unique<Index>(blockPages, static_cast<uint32_t>(file.Size() / kPageSize));
    index->pages_.file = std::move(file);
    for (size_t entry = 0; entry < tagCount; ++entry) {
        in.Seek(file_header::TagTable + entry * file_header::kTagEntrySize);
        // Read in a statement of its own, because the page comes before the name in the entry and
        // the order in which arguments are evaluated is not fixed.
        const uint32_t headerPage = in.U32();
        if (!index->LoadTag(in.FixedText(kNameSize), headerPage, fields, recordCount))
            return nullptr;
    }
    // Has to wait until all tags are loaded: a block that had not been claimed yet would pass for
    // a free one.
    index->pages_.CollectUnclaimed();
    return index;
}

bool Index::SaveTag(Tag& tag) {
    // The tree goes first and the header that points to its root after it; if the tree cannot be
    // saved, the old header stays.
    if (!tag.keys.Save())
        return false;
    const TagDefinition& definition = tag.definition;
    const int keyLength = tag.expression.Length();
    const uint8_t unique = definition.unique ? tag_header::kUnique : 0;

    std::vector<uint8_t> block(pages_.BlockSize());
    ByteWriter out(block);
    out.U32(tag.keys.RootPage());
    out.Seek(tag_header::Format);
    // A unique, descending tag gets 0x10 | 0x40 | 0x08 = 0x58. LoadTag takes only the direction
    // from here, and uniqueness from its own byte.
    out.U8(tag_header::kPlainFormat | unique | (definition.descending ? tag_header::kDescending : 0));
    out.U8(kCharacterKeys);
    out.Seek(tag_header::KeyLength);
    out.U16(keyLength);
    out.U16(KeyTree::Capacity(keyLength, pages_.BlockSize()));
    out.U16(0);  // Says that the keys are no dates.
    out.U16(KeyTree::ItemSize(keyLength));
    out.Seek(tag_header::Unique);
    out.U8(unique);
    out.FixedText(definition.key, kExpressionSize);
    out.Seek(tag_header::HasFilter);
    out.U8(tag.filter != Filter::AllRecords);
    out.U8(tag.keys.Count() > 0);
    out.Seek(tag_header::FilterText);
    out.FixedText(definition.filter, kExpressionSize);
    return pages_.Write(tag.headerPage, block);
}

bool Index::Save() {
    // Stops at the first tag that fails, and the page count in the file's header is then left as
    // it was.
    if (!std::ranges::all_of(tags_, [this](Tag& tag) { return SaveTag(tag); }))
        return false;
    // The file's chain of free blocks is left empty: they are found again whenever it is opened.
    constexpr size_t kFreeChainSize = 2 * sizeof(uint32_t);
    // 4 + 8 + 3 = 15 bytes, written over the header from byte 32 on. The tag table is not touched,
    // so only SaveAs can record a different set of tags.
    uint8_t space[sizeof(uint32_t) + kFreeChainSize + kStampSize] = {};
    ByteWriter out(space);
    out.U32(pages_.PageCount());
    out.Zeros(kFreeChainSize);
    WriteToday(out);
    return pages_.file.Write(file_header::PageCount, space);
}

bool Index::SaveAs(const std::string& path, std::string_view tableName) {
    uint8_t header[kHeaderPages * kPageSize] = {};
    ByteWriter out(header);
    // Most fields follow one another without a seek, so their order is the layout: version, 3
    // bytes of date and 16 of name put the block pages at 20, and the tag count lands at 28, where
    // Open looks for them.
    out.U8(kVersion);
    WriteToday(out);
    out.FixedText(tableName, file_header::kTableNameSize);
    out.U16(pages_.BlockPages());
    out.U16(pages_.BlockSize());
    out.U8(true);          // A production index.
    out.U8(kMaxTags + 1);  // The entries of the tag table, the one before the first included.
    out.U16(file_header::kTagEntrySize);
    out.U16(static_cast<uint32_t>(tags_.size()));
    WriteTagTable(out, tags_);

    // From here on the index belongs to the new file, and later calls of Save write there. Save
    // adds the page count to the header just written, and Commit comes last, so that a caller may
    // move the finished file into place.
    pages_.file = File::Create(path);
    return pages_.file && pages_.Write(0, header) && Save() && pages_.file.Commit();
}

std::vector<TagDefinition> Index::Definitions() const {
    std::vector<TagDefinition> definitions;
    for (const Tag& tag : tags_)
        definitions.push_back(tag.definition);
    return definitions;
}

// The pointer leads into the list of tags and does not outlast the adding of another.
const Tag* Index::FindTag(std::string_view name) const {
    const auto found =
        std::ranges::find_if(tags_, [&](const Tag& tag) { return EqualNoCase(tag.definition.name, name); });
    return found == tags_.end() ? nullptr : &*found;
}

bool Index::HasDuplicateOf(std::string_view record, int number) const {
    for (const Tag& tag : tags_) {
        if (!tag.definition.unique || !tag.Includes(record))
            continue;
        // An equal key lies on one side of the record's own place.
        const KeyEntry entry = tag.EntryOf(record, number);
        const int place = tag.keys.Rank(entry);
        // The limits keep to ranks that exist: at place 0 there is no entry before, and at a place
        // equal to the count there is none after. An entry with the record's own number is no
        // duplicate.
        for (int rank = std::max(place - 1, 0); rank <= place && rank < tag.keys.Count(); ++rank) {
            if (const KeyEntry& other = tag.keys.At(rank); other.key == entry.key && other.record != number)
                return true;
        }
    }
    return false;
}

// The old key is removed before the new one is added, so an unchanged key ends up in the tree
// once. If a record gets its deletion mark, a tag for live records loses the key, while one for
// all records removes it and puts it back.
void Index::Update(int number, std::string_view before, std::string_view after) {
    for (Tag& tag : tags_) {
        if (tag.Includes(before))
            tag.keys.Remove(tag.EntryOf(before, number));
        if (tag.Includes(after))
            tag.keys.Insert(tag.EntryOf(after, number));
    }
}

}  // namespace xbase
