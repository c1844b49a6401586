// The space of an ".mdx" file. It is addressed in pages of 512 bytes, and used in blocks of a fixed number of pages.
#pragma once

#include <vector>

#include "platform/xbase/file.h"

namespace xbase {

inline constexpr int kPageSize = 512;

/// The header and the table of tags come first.
inline constexpr uint32_t kHeaderPages = 4;

class IndexPages {
public:
    /// For a file that has `pageCount` pages now.
    IndexPages(int blockPages, uint32_t pageCount);

    int BlockPages() const { return blockPages_; }
    int BlockSize() const { return blockPages_ * kPageSize; }
    uint32_t PageCount() const { return static_cast<uint32_t>(used_.size()); }

    /// Reads a block and counts it as used. Gives nothing for one that lies outside the file or was claimed before, so
    /// that no chain of damaged pointers can go round in a circle.
    std::vector<uint8_t> Claim(uint32_t page);

    /// When all is read: what nobody has claimed is free.
    void CollectUnclaimed();

    uint32_t Allocate();
    void Free(uint32_t page) { free_.push_back(page); }

    [[nodiscard]] bool Write(uint32_t page, std::span<const uint8_t> bytes) {
        return file.Write(int64_t{page} * kPageSize, bytes);
    }

    File file;

private:
    bool TryUse(uint32_t page);

    int blockPages_;
    std::vector<bool> used_;
    std::vector<uint32_t> free_;
};

}  // namespace xbase
