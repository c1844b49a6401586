/*
 * Keeps count of which pages of an index file are taken and hands out blocks. Loading claims each
 * block that a pointer reaches; CollectUnclaimed must follow the last Claim, since it frees the
 * rest, which Allocate uses up before it lengthens the file.
 */
#include "platform/xbase/index_pages.h"

#include <algorithm>

namespace xbase {

IndexPages::IndexPages(int blockPages, uint32_t pageCount) : blockPages_(blockPages), used_(pageCount) {}

bool IndexPages::TryUse(uint32_t page) {
    if (page < kHeaderPages || uint64_t{page} + blockPages_ > used_.size())
        return false;
    const auto first = used_.begin() + page;
    if (std::count(first, first + blockPages_, true) > 0)
        return false;
    std::fill_n(first, blockPages_, true);
    return true;
}

std::vector<uint8_t> IndexPages::Claim(uint32_t page) {
    std::vector<uint8_t> block(BlockSize());
    if (!TryUse(page) || !file.Read(int64_t{page} * kPageSize, block))
        block.clear();
    return block;
}

void IndexPages::CollectUnclaimed() {
    for (uint32_t page = kHeaderPages; page < PageCount(); ++page) {
        // TryUse marks the whole block, so its other pages fail here and it is freed just once.
        if (TryUse(page))
            Free(page);
    }
}

uint32_t IndexPages::Allocate() {
    if (free_.empty()) {
        free_.push_back(PageCount());
        used_.resize(used_.size() + blockPages_, true);
    }
    const uint32_t page = free_.back();
    free_.pop_back();
    return page;
}

}  // namespace xbase
