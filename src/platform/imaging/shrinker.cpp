#include "platform/imaging/shrinker.h"

#include <algorithm>

#include "platform/imaging/pixels.h"

namespace {

constexpr int kSamplesPerSide = 4;

/// The source pixels, at most `kSamplesPerSide` of a run of them, that stand for one pixel of the result.
bool IsSampled(int source, int sourceSize, int targetSize) {
    const int64_t target = int64_t{source} * targetSize / sourceSize;
    const int64_t first = (target * sourceSize + targetSize - 1) / targetSize;
    const int64_t end = ((target + 1) * sourceSize + targetSize - 1) / targetSize;
    const int64_t step = std::max<int64_t>(1, (end - first) / kSamplesPerSide);
    return (source - first) % step == 0 && (source - first) / step < kSamplesPerSide;
}

}  // namespace

ImageShrinker::ImageShrinker(Image& result, int sourceWidth, int sourceHeight)
    : result_(result),
      sourceHeight_(sourceHeight),
      sums_(static_cast<size_t>(result.Width()) * kChannels),
      counts_(static_cast<size_t>(result.Width())) {
    for (int x = 0; x < sourceWidth; ++x) {
        if (!IsSampled(x, sourceWidth, result.Width()))
            continue;
        columns_.push_back(x);
        targets_.push_back(static_cast<int>(int64_t{x} * result.Width() / sourceWidth));
        ++counts_[targets_.back()];
    }
}

bool ImageShrinker::Wants(int y) const {
    return IsSampled(y, sourceHeight_, result_.Height());
}

void ImageShrinker::Add(int y, const uint8_t* colours) {
    if (colours) {
        for (const int column : targets_) {
            uint64_t* sum = &sums_[static_cast<size_t>(column) * kChannels];
            for (int channel = 0; channel < kChannels; ++channel)
                sum[channel] += *colours++;
        }
        ++rowsIn_;
    }
    const int target = TargetRow(y);
    if (y + 1 == sourceHeight_ || TargetRow(y + 1) != target)
        Write(target);
}

int ImageShrinker::TargetRow(int y) const {
    return static_cast<int>(int64_t{y} * result_.Height() / sourceHeight_);
}

void ImageShrinker::Write(int target) {
    uint8_t* out = result_.Row(target);
    for (size_t column = 0; column < counts_.size(); ++column) {
        const uint64_t count = uint64_t{counts_[column]} * rowsIn_;
        for (int channel = 0; channel < kChannels; ++channel)
            *out++ = static_cast<uint8_t>((sums_[column * kChannels + channel] + count / 2) / count);
    }
    std::ranges::fill(sums_, 0);
    rowsIn_ = 0;
}
