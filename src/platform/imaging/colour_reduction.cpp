// Reducing an image to a colour table: the table by median cut, the pixels by nearest colour or error diffusion.

#include <array>
#include <bit>
#include <vector>

#include "platform/imaging/pixels.h"

namespace {

using Colour = std::array<int, kChannels>;

// Colour space is divided into cells, whose colours are treated alike.
constexpr int kCellBits = 5;
// The product binds tighter than the shift: 5 bits for each of 3 channels make 1 << 15 = 32,768
// cells.
constexpr int kCellCount = 1 << kCellBits * kChannels;

Colour ChannelsOf(const RGBQUAD& entry) {
    return {entry.rgbBlue, entry.rgbGreen, entry.rgbRed};
}

RGBQUAD EntryOf(const Colour& colour) {
    return {static_cast<BYTE>(colour[0]), static_cast<BYTE>(colour[1]), static_cast<BYTE>(colour[2])};
}

int CellOf(const Colour& colour) {
    constexpr int kDropped = 8 - kCellBits;
    // Joins the top five bits of each channel: {255, 128, 8} gives 31 << 10 | 16 << 5 | 1 =
    // 32,257. Channels must lie within 0 to 255, or the index leaves the tables sized by
    // kCellCount.
    return (colour[0] >> kDropped) << 2 * kCellBits | (colour[1] >> kDropped) << kCellBits | colour[2] >> kDropped;
}

/// A number of pixels and their colours added up.
struct Tally {
    uint64_t count = 0;
    std::array<uint64_t, kChannels> sum{};

    void Add(const Tally& other) {
        count += other.count;
        for (int channel = 0; channel < kChannels; ++channel)
            sum[channel] += other.sum[channel];
    }
    // Rounds down, and needs a count above zero; OccupiedCells drops the empty cells for this
    // reason.
    int Mean(int channel) const { return static_cast<int>(sum[channel] / count); }
};

std::vector<Tally> OccupiedCells(const Image& image) {
    std::vector<Tally> cells(kCellCount);
    const std::span<const RGBQUAD> colours = image.Colours();
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            const RGBQUAD pixel = ColourAt(row, x, image.Depth(), colours);
            // The sums keep all eight bits of each channel, so a mean is finer than the cell it
            // belongs to.
            cells[CellOf(ChannelsOf(pixel))].Add({1, {pixel.rgbBlue, pixel.rgbGreen, pixel.rgbRed}});
        }
    }
    std::erase_if(cells, [](const Tally& cell) { return cell.count == 0; });
    return cells;
}

/// The cells that one entry of the table stands for.
struct Cluster {
    explicit Cluster(std::span<Tally> members) : cells(members) {
        for (const Tally& cell : cells)
            total.Add(cell);
        for (int channel = 0; channel < kChannels; ++channel) {
            uint64_t squares = 0;
            for (const Tally& cell : cells) {
                const int distance = cell.Mean(channel) - total.Mean(channel);
                // The arithmetic is unsigned, but a negative distance wraps twice and comes out
                // right: 2 * -3 * -3 is 18.
                squares += cell.count * distance * distance;
            }
            if (squares > error) {
                error = squares;
                widestChannel = channel;
            }
        }
    }

    // A view into the vector that ChooseColours holds. Splitting only reorders cells within a
    // view, so the clusters never overlap.
    std::span<Tally> cells;
    Tally total;
    uint64_t error = 0;  ///< Along the widest channel.
    int widestChannel = 0;
};

/// Fills the table from its start, and gives the part that the image needs.
std::span<RGBQUAD> ChooseColours(const Image& image, std::span<RGBQUAD> table) {
    std::vector<Tally> cells = OccupiedCells(image);
    std::vector<Cluster> clusters{Cluster(cells)};
    while (clusters.size() < table.size()) {
        Cluster& worst = *std::ranges::max_element(clusters, {}, &Cluster::error);
        // The largest error is zero, so no cluster can gain from a split, and the table stays
        // shorter than allowed. This also ensures that a cluster to be split has at least two
        // cells.
        if (worst.error == 0)
            break;
        const int channel = worst.widestChannel;
        const int mean = worst.total.Mean(channel);
        // The view is kept apart because worst is overwritten before the second half is taken, and
        // emplace_back may move the clusters, after which worst must not be used.
        const std::span<Tally> members = worst.cells;
        const auto firstAbove = std::partition(members.begin(), members.end(),
                                               [&](const Tally& cell) { return cell.Mean(channel) <= mean; });
        // Rounded means can put every cell on the low side: sums of 19 and 21 over two pixels each
        // have means 9 and 10, and the joint mean is 40 / 4 = 10. The clamp then leaves one cell
        // for the second half, so neither is empty.
        const size_t cut = std::clamp<size_t>(firstAbove - members.begin(), 1, members.size() - 1);
        worst = Cluster(members.first(cut));
        clusters.emplace_back(members.subspan(cut));
    }
    std::ranges::transform(clusters, table.begin(), [](const Cluster& cluster) {
        return EntryOf({cluster.total.Mean(0), cluster.total.Mean(1), cluster.total.Mean(2)});
    });
    return table.first(clusters.size());
}

/// Finds the entry of a table that is closest to a colour, searching once for each cell.
class NearestEntry {
public:
    explicit NearestEntry(std::span<const RGBQUAD> table) : table_(table) {}

    int operator()(const Colour& colour) {
        // The first colour met in a cell settles the answer for all its colours, so results can
        // depend on the order of the pixels. The table must not change while this object is in
        // use.
        int16_t& known = known_[CellOf(colour)];
        if (known == kUnknown) {
            const auto distance = [&](const RGBQUAD& entry) {
                const Colour other = ChannelsOf(entry);
                int squares = 0;
                for (int channel = 0; channel < kChannels; ++channel)
                    squares += (colour[channel] - other[channel]) * (colour[channel] - other[channel]);
                return squares;
            };
            known = static_cast<int16_t>(std::ranges::min_element(table_, {}, distance) - table_.begin());
        }
        return known;
    }

private:
    static constexpr int16_t kUnknown = -1;

    std::span<const RGBQUAD> table_;
    std::vector<int16_t> known_ = std::vector<int16_t>(kCellCount, kUnknown);
};

/// Floyd and Steinberg's shares of each pixel's error, in sixteenths, for this row and the next.
class Diffusion {
public:
    // A spare column on each side lets Spread write left and right of the edge pixels without a
    // test; pixel x is kept at x + 1.
    explicit Diffusion(int width) : here_(width + 2), below_(width + 2) {}

    Colour Corrected(int x, Colour colour) const {
        for (int channel = 0; channel < kChannels; ++channel)
            colour[channel] = std::clamp(colour[channel] + here_[x + 1][channel] / 16, 0, kChannelMax);
        return colour;
    }

    void Spread(int x, const Colour& wanted, const Colour& got) {
        for (int channel = 0; channel < kChannels; ++channel) {
            const int error = wanted[channel] - got[channel];
            // The shares 7, 3, 5 and 1 add up to 16, and the division waits until Corrected. An
            // error of 16 adds 112 for the right neighbour, which is shifted by 112 / 16 = 7.
            here_[x + 2][channel] += 7 * error;
            below_[x][channel] += 3 * error;
            below_[x + 1][channel] += 5 * error;
            below_[x + 2][channel] += error;
        }
    }

    void NextRow() {
        // The errors gathered for the next row become current, and the used row is cleared to
        // gather anew.
        here_.swap(below_);
        std::ranges::fill(below_, Colour{});
    }

private:
    std::vector<Colour> here_;
    std::vector<Colour> below_;
};

}  // namespace

ScopedImage ImageReduceColours(const Image& image, int colours, Reduction mode) {
    const int depth = std::countr_zero(static_cast<unsigned>(colours));
    ScopedImage result = ImageCreate(image.Width(), image.Height(), depth);
    // Only powers of two pass: 16 gives depth 4, while 10 gives depth 1, whose colour count is not
    // 10.
    if (!result || DibColourCount(depth) != colours)
        return {};
    std::span<RGBQUAD> table = result->Colours();
    if (depth == 1)
        table[1] = kWhiteEntry;
    else
        table = ChooseColours(image, table);

    // The table has been narrowed to the entries chosen, so unused ones cannot be picked.
    NearestEntry nearest(table);
    Diffusion diffusion(image.Width());
    const std::span<const RGBQUAD> sourceColours = image.Colours();
    for (int y = 0; y < image.Height(); ++y, diffusion.NextRow()) {
        const uint8_t* row = image.Row(y);
        uint8_t* out = result->Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            const RGBQUAD pixel = ColourAt(row, x, image.Depth(), sourceColours);
            const int grey = Brightness(pixel);
            const Colour wanted = diffusion.Corrected(x, depth == 1 ? Colour{grey, grey, grey} : ChannelsOf(pixel));
            const int index = nearest(wanted);
            PutIndex(out, x, depth, index);
            // Without this call the stored errors stay zero, and Corrected returns each colour
            // unchanged, so one loop serves both modes.
            if (mode == Reduction::Diffused)
                diffusion.Spread(x, wanted, ChannelsOf(table[index]));
        }
    }
    return result;
}
