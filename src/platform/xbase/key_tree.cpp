/*
 * Keeps the sorted entries of one tag in a tree of nodes and moves them between memory and file
 * blocks. PlaceIn steers Insert, Remove and Rank downwards in the tag's own direction. Changes
 * recurse to a leaf, and the nodes on that path are recounted on the way back, which also marks
 * them for saving. Load builds nodes from claimed blocks and refuses keys out of order; Save
 * writes children before their parent, which must hold their page numbers.
 */
#include "platform/xbase/key_tree.h"

#include <algorithm>

#include "platform/base/bytes.h"

namespace xbase {
namespace {

constexpr int kNodeHeadSize = 8;
constexpr int kNumberSize = 4;
/// Beyond the depth of any sound tree; it keeps a damaged index from running the loading deep.
constexpr int kMaxDepth = 40;

// An empty vector gives an empty half, so a split can treat entries and children alike, whichever
// of the two the node has.
template <typename Item>
std::vector<Item> TakeSecondHalf(std::vector<Item>& items) {
    const auto middle = items.begin() + items.size() / 2;
    std::vector<Item> half(std::make_move_iterator(middle), std::make_move_iterator(items.end()));
    items.erase(middle, items.end());
    return half;
}

}  // namespace

// Adds up the counts that the children hold, so they must be recounted before their parent.
void KeyTree::Node::Recount() {
    count = static_cast<int>(entries.size());
    for (const NodePointer& child : children)
        count += child->count;
    changed = true;
}

KeyTree::KeyTree(IndexPages& pages, int keyLength, bool descending)
    : pages_(&pages),
      keyLength_(keyLength),
      capacity_(Capacity(keyLength, pages.BlockSize())),
      descending_(descending) {}

// Rounds the key up to whole groups of four bytes: a key of 10 takes 4 + 12 = 16 bytes.
int KeyTree::ItemSize(int keyLength) {
    return kNumberSize + (keyLength + kNumberSize - 1) / kNumberSize * kNumberSize;
}

// One number is set aside for the last child of a branch, which has no key. With blocks of 1024
// bytes and items of 16, (1024 - 8 - 4) / 16 gives 63 keys.
int KeyTree::Capacity(int keyLength, int blockSize) {
    return (blockSize - kNodeHeadSize - kNumberSize) / ItemSize(keyLength);
}

/// The entry's place in a leaf, or the child of a branch to which it belongs.
size_t KeyTree::PlaceIn(const Node& node, const KeyEntry& entry) const {
    const auto isBefore = [&](const KeyEntry& other) { return Before(other, entry); };
    if (node.IsLeaf())
        return std::ranges::partition_point(node.entries, isBefore) - node.entries.begin();
    const auto first = node.children.begin();
    // The last child is left out of the search, so an entry beyond all keys still gets a child to
    // go to.
    return std::ranges::partition_point(first, node.children.end() - 1, isBefore, &Node::Last) - first;
}

// The rank must lie from 0 to Count() - 1, or the walk runs past the children. With children of 3
// and 5 keys, rank 4 skips the first and becomes rank 1 in the second.
const KeyEntry& KeyTree::At(int rank) const {
    const Node* node = root_.get();
    while (!node->IsLeaf()) {
        auto child = node->children.begin();
        for (; rank >= (*child)->count; ++child)
            rank -= (*child)->count;
        node = child->get();
    }
    return node->entries[rank];
}

int KeyTree::Rank(const KeyEntry& entry) const {
    int rank = 0;
    const Node* node = root_.get();
    while (!node->IsLeaf()) {
        const size_t place = PlaceIn(*node, entry);
        for (size_t child = 0; child < place; ++child)
            rank += node->children[child]->count;
        node = node->children[place].get();
    }
    return rank + static_cast<int>(PlaceIn(*node, entry));
}

/// Gives the second half of the node when it had to be split.
KeyTree::NodePointer KeyTree::InsertBelow(Node& node, KeyEntry& entry) {
    const size_t place = PlaceIn(node, entry);
    if (!node.IsLeaf()) {
        // The entry goes down by reference and is moved from only in the leaf. A child that split
        // gives back its upper half, which belongs right after it.
        if (NodePointer sibling = InsertBelow(*node.children[place], entry))
            node.children.insert(node.children.begin() + place + 1, std::move(sibling));
    } else if (place == node.entries.size() || node.entries[place] != entry) {
        node.entries.insert(node.entries.begin() + place, std::move(entry));
    }

    NodePointer half;
    // A branch may have one child more than it has keys. At a capacity of 4, a leaf splits when it
    // reaches 5 entries, into 2 and 3, and a branch at 6 children, into 3 and 3.
    if (node.entries.size() > capacity_ || node.children.size() > capacity_ + 1) {
        half = std::make_unique<Node>(Node{TakeSecondHalf(node.entries), TakeSecondHalf(node.children)});
        half->Recount();
    }
    node.Recount();
    return half;
}

// The tree grows at the top: a split root becomes the first child of a new one. The new root has
// page 0 until it is saved, so RootPage() must be read after Save.
void KeyTree::Insert(KeyEntry entry) {
    if (NodePointer half = InsertBelow(*root_, entry)) {
        NodePointer oldRoot = std::exchange(root_, std::make_unique<Node>());
        root_->children.push_back(std::move(oldRoot));
        root_->children.push_back(std::move(half));
        root_->Recount();
    }
}

// Page 0 means that the node was never saved and has no block to give back.
void KeyTree::Release(const Node& node) {
    if (node.page != 0)
        pages_->Free(node.page);
}

// Nodes are not joined when they thin out, only dropped when they are empty. Packing the table builds the tree anew.
void KeyTree::RemoveBelow(Node& node, const KeyEntry& entry) {
    const size_t place = PlaceIn(node, entry);
    if (!node.IsLeaf()) {
        Node& child = *node.children[place];
        RemoveBelow(child, entry);
        // An empty child cannot stay: Last() needs an entry below each child, and LoadNode rejects
        // a child without keys.
        if (child.count == 0) {
            Release(child);
            node.children.erase(node.children.begin() + place);
        }
    } else if (place < node.entries.size() && node.entries[place] == entry) {
        node.entries.erase(node.entries.begin() + place);
    }
    node.Recount();
}

void KeyTree::Remove(const KeyEntry& entry) {
    RemoveBelow(*root_, entry);
    // A root with a single child only adds a level, so the child takes its place, again and again
    // if need be. RootPage() changes with it.
    while (root_->children.size() == 1) {
        Release(*root_);
        root_ = std::move(root_->children[0]);
    }
}

KeyTree::NodePointer KeyTree::LoadNode(uint32_t page, int depth, int recordCount, const KeyEntry*& previous) {
    const std::vector<uint8_t> block = pages_->Claim(page);
    ByteReader in(block);
    const uint32_t keyCount = in.U32();
    // A block that Claim refused is empty and has no count to read, so a bad pointer ends the
    // loading here.
    if (!in.Ok() || keyCount > capacity_ || depth > kMaxDepth)
        return nullptr;
    const auto numberAt = [&](uint32_t item) {
        in.Seek(kNodeHeadSize + item * ItemSize(keyLength_));
        return in.U32();
    };

    auto node = std::make_unique<Node>();
    const bool isBranch = numberAt(keyCount) != 0;
    for (uint32_t item = 0; isBranch && item <= keyCount; ++item) {
        NodePointer child = LoadNode(numberAt(item), depth + 1, recordCount, previous);
        if (!child || child->count == 0)
            return nullptr;
        node->children.push_back(std::move(child));
    }
    // `previous` points into this vector while later leaves are read, so the room is reserved
    // first; a reallocation would leave it dangling.
    node->entries.reserve(isBranch ? 0 : keyCount);
    for (uint32_t item = 0; !isBranch && item < keyCount; ++item) {
        const auto record = static_cast<int>(numberAt(item));
        const KeyEntry& entry = node->entries.emplace_back(KeyEntry{std::string(AsText(in.Bytes(keyLength_))), record});
        // The order is checked across leaves too, and strictly, so an entry that occurs twice
        // fails the load.
        if (record < 1 || record > recordCount || (previous && !Before(*previous, entry)))
            return nullptr;
        previous = &entry;
    }
    node->Recount();
    node->page = page;
    // Recount has just marked the node as changed, but it still matches its block.
    node->changed = false;
    return node;
}

bool KeyTree::Load(uint32_t rootPage, int recordCount) {
    const KeyEntry* previous = nullptr;
    NodePointer root = LoadNode(rootPage, 0, recordCount, previous);
    if (!root)
        return false;
    root_ = std::move(root);
    return true;
}

bool KeyTree::SaveNode(Node& node) {
    if (!node.changed)
        return true;
    // The children go first, because a new one gets its page only when it is saved. After a
    // failure this node stays marked, so the next Save tries again.
    if (!std::ranges::all_of(node.children, [this](const NodePointer& child) { return SaveNode(*child); }))
        return false;

    std::vector<uint8_t> block(pages_->BlockSize());
    ByteWriter out(block);
    // A branch with 3 children stores 2 keys; the loop below writes 3 numbers and leaves the last
    // without a key.
    const size_t keyCount = node.IsLeaf() ? node.entries.size() : node.children.size() - 1;
    out.U32(static_cast<uint32_t>(keyCount));
    for (size_t item = 0; item < node.entries.size() + node.children.size(); ++item) {
        out.Seek(kNodeHeadSize + item * ItemSize(keyLength_));
        out.U32(node.IsLeaf() ? node.entries[item].record : node.children[item]->page);
        if (item < keyCount)
            out.Bytes(AsBytes(node.IsLeaf() ? node.entries[item].key : node.children[item]->Last().key));
    }
    if (node.page == 0)
        node.page = pages_->Allocate();
    node.changed = !pages_->Write(node.page, block);
    return !node.changed;
}

bool KeyTree::Save() {
    return SaveNode(*root_);
}

}  // namespace xbase
