// Making a true-colour image smaller while its rows are decoded, one by one from the top, so that the larger picture
// is never held. Each pixel of the result is the mean of up to a few source pixels each way among those that it
// covers: every row must still be decoded, but the rest of the pixels are passed over.
#pragma once

#include <span>
#include <vector>

#include "platform/imaging/image.h"

class ImageShrinker {
public:
    /// The result must be no larger than the source either way.
    ImageShrinker(Image& result, int sourceWidth, int sourceHeight);

    /// The source columns that count, in order.
    std::span<const int> Columns() const { return columns_; }

    /// Whether a source row counts.
    bool Wants(int y) const;

    /// Every source row comes here in turn: for one that counts, the blue, green and red of its columns that count,
    /// else null.
    void Add(int y, const uint8_t* colours);

private:
    int TargetRow(int y) const;
    void Write(int target);

    Image& result_;
    int sourceHeight_;
    std::vector<int> columns_;
    std::vector<int> targets_;  ///< The result's column of each column that counts.
    std::vector<uint64_t> sums_;
    std::vector<uint32_t> counts_;
    int rowsIn_ = 0;
};
