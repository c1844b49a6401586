// The production index of a table: a dBASE IV ".mdx" file with a tree of character keys for each of its tags.
#pragma once

#include "platform/xbase/expression.h"
#include "platform/xbase/key_tree.h"

namespace xbase {

struct TagDefinition {
    std::string name;
    std::string key;
    std::string filter;
    bool unique = false;
    bool descending = false;
};

struct Tag {
    TagDefinition definition;
    KeyExpression expression;
    Filter filter;
    KeyTree keys;
    uint32_t headerPage;

    bool Includes(std::string_view record) const;
    KeyEntry EntryOf(std::string_view record, int number) const { return {expression.KeyOf(record), number}; }
};

class Index : NonCopyable {
public:
    /// An empty index that is in no file yet. Null when a definition is not valid.
    static std::unique_ptr<Index> Define(std::span<const TagDefinition> definitions, std::span<const Field> fields);

    /// Null for a file that is missing, is damaged, or uses what this engine cannot keep up to date.
    static std::unique_ptr<Index> Open(const std::string& path, std::span<const Field> fields, int recordCount);

    /// Writes all of a new index, in the place of any file of that name.
    [[nodiscard]] bool SaveAs(const std::string& path, std::string_view tableName);

    /// Writes what has changed.
    [[nodiscard]] bool Save();

    bool Writable() const { return pages_.file.Writable(); }
    std::vector<TagDefinition> Definitions() const;
    const Tag* FindTag(std::string_view name) const;

    /// Whether another record has one of this one's unique keys.
    bool HasDuplicateOf(std::string_view record, int number) const;

    /// Follows the change of a record. `before` is empty for a new one.
    void Update(int number, std::string_view before, std::string_view after);

    Index(int blockPages, uint32_t pageCount) : pages_(blockPages, pageCount) {}

private:
    bool AddTag(const TagDefinition& definition, std::span<const Field> fields, uint32_t headerPage);
    bool LoadTag(std::string_view name, uint32_t headerPage, std::span<const Field> fields, int recordCount);
    bool SaveTag(Tag& tag);

    IndexPages pages_;
    std::vector<Tag> tags_;
};

}  // namespace xbase
