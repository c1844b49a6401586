// The B-tree of one index tag. It is held in memory as a whole, where every node also knows how many keys lie below
// it: so a key is found by its rank as quickly as by its value. Saving writes only the nodes that have changed.
//
// In the file a node is one block: the number of keys, four unused bytes, and then for each key a number and the key,
// padded to four bytes. In a leaf the number is that of a record. In a branch it is the page of a child whose last key
// this is, and one more page follows without a key; that it is not 0 is what marks a branch.
#pragma once

#include <compare>
#include <memory>

#include "platform/xbase/index_pages.h"

namespace xbase {

struct KeyEntry {
    std::string key;
    int record;

    // The null-pointer lint mistakes the 0 that a defaulted comparison is tested against for a pointer.
    auto operator<=>(const KeyEntry&) const = default;  // NOLINT(modernize-use-nullptr)
};

class KeyTree {
public:
    /// An empty tree that has no place in the file yet.
    KeyTree(IndexPages& pages, int keyLength, bool descending);

    /// The bytes that a key takes in a block, and how many fit.
    static int ItemSize(int keyLength);
    static int Capacity(int keyLength, int blockSize);

    /// With fewer keys to a block, a full node could not be split.
    static constexpr int kMinCapacity = 4;

    /// Fails unless the keys are in order and belong to records that exist.
    [[nodiscard]] bool Load(uint32_t rootPage, int recordCount);
    [[nodiscard]] bool Save();

    uint32_t RootPage() const { return root_->page; }
    int Count() const { return root_->count; }

    /// Ranks count from 0.
    const KeyEntry& At(int rank) const;

    /// How many entries come before this one, which need not be in the tree.
    int Rank(const KeyEntry& entry) const;

    void Insert(KeyEntry entry);

    /// Does nothing for an entry that is not there.
    void Remove(const KeyEntry& entry);

private:
    struct Node;
    using NodePointer = std::unique_ptr<Node>;

    /// Has either entries or children. Only the root may be empty.
    struct Node {
        std::vector<KeyEntry> entries;
        std::vector<NodePointer> children;
        int count = 0;
        uint32_t page = 0;
        bool changed = true;  ///< Holds for all nodes above it too.

        bool IsLeaf() const { return children.empty(); }
        const KeyEntry& Last() const { return IsLeaf() ? entries.back() : children.back()->Last(); }
        void Recount();
    };

    bool Before(const KeyEntry& a, const KeyEntry& b) const { return descending_ ? b < a : a < b; }
    size_t PlaceIn(const Node& node, const KeyEntry& entry) const;
    NodePointer InsertBelow(Node& node, KeyEntry& entry);
    void RemoveBelow(Node& node, const KeyEntry& entry);
    void Release(const Node& node);
    NodePointer LoadNode(uint32_t page, int depth, int recordCount, const KeyEntry*& previous);
    bool SaveNode(Node& node);

    IndexPages* pages_;
    int keyLength_;
    size_t capacity_;
    bool descending_;
    NodePointer root_ = std::make_unique<Node>();
};

}  // namespace xbase
