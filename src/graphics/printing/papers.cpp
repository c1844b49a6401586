/*
 * Builds the lists of papers and bins that a printer offers. Papers start from the driver's
 * parallel lists, and `PrnCompletePapers` fills in from built-in string lists what the driver
 * leaves out, so an unknown printer still gets the standard papers. Bins have no such substitute:
 * `ReadBins` gathers the names, ids and current bin, and its failure becomes an empty or absent
 * answer. Bin lists shown to users have the default entry in front, which shifts their indices by
 * one against the driver's ids.
 */
#include "graphics/printing/papers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/resource_file.h"
#include "graphics/printing/spooler.h"
#include "platform/base/text.h"
#include "res/graphics.h"

namespace {

constexpr int kDriverBinNameLength = 24;

// `DC_BINNAMES` returns an array of such fixed fields, so the size must be exactly 24 characters.
struct DriverBinName {
    char text[kDriverBinNameLength];  ///< Not terminated when it is full.
};

/// One of the string lists that describe the standard papers.
class BuiltInList {
public:
    explicit BuiltInList(int id) : texts_(RsxLoadStringList(RsxSource::Shared, id, count_)) {}

    std::span<const char* const> Texts() const { return {texts_.Get(), static_cast<size_t>(count_)}; }
    // An index past the end gives an empty text, which `ParseSize` rejects and which stands for a
    // missing name.
    const char* At(int index) const { return index < count_ ? Texts()[index] : ""; }

private:
    // Must stay declared before `texts_`: members are initialised in this order, and loading the
    // texts sets the count. The other way round, the 0 would overwrite it.
    int count_ = 0;
    ScopedMem<const char*> texts_;
};

std::vector<uint16_t> PrnPaperIdsFromTable() {
    const BuiltInList list(string_list::PaperIds);
    std::vector<uint16_t> ids;
    for (const char* text : list.Texts()) {
        // Texts that do not begin with a number are passed over.
        if (unsigned id; std::sscanf(text, "%u", &id) == 1)
            ids.push_back(static_cast<uint16_t>(id));
    }
    return ids;
}

// A text such as "[2100 x 2970]" gives 2100 by 2970. Whatever does not parse leaves a 0 and so
// fails the test, though `size` is written all the same.
bool ParseSize(const char* text, SIZE& size) {
    int width = 0, length = 0;
    std::sscanf(text, "[%d x %d]", &width, &length);
    size = {width, length};
    return width > 0 && length > 0;
}

/// The built-in size of each id. Paper 256 and ids beyond the list have none.
std::vector<std::optional<SIZE>> PrnPaperSizesFromTable(std::span<const uint16_t> ids) {
    const BuiltInList list(string_list::PaperSizes);
    std::vector<std::optional<SIZE>> sizes;
    for (const uint16_t id : ids) {
        SIZE size{};
        // The id itself is the index into the list. The result keeps one entry for each id, so
        // that both can be read by the same position.
        const bool known = id != DMPAPER_USER && ParseSize(list.At(id), size);
        sizes.push_back(known ? std::optional(size) : std::nullopt);
    }
    return sizes;
}

/// The built-in name of each id, empty where the list has none.
std::vector<std::string> PrnPaperNamesFromTable(std::span<const uint16_t> ids) {
    const BuiltInList list(string_list::PaperNames);
    std::vector<std::string> names;
    for (const uint16_t id : ids)
        names.emplace_back(id == DMPAPER_USER ? "" : list.At(id));
    return names;
}

struct Bins {
    PrinterNames names;
    std::vector<WORD> ids;
    int current = 0;
};

std::optional<Bins> ReadBins(const char* printer) {
    Bins bins;
    if (!PrnResolveNames(printer, bins.names))
        return std::nullopt;
    const SpoolerHandle handle = PrnOpenHandle(bins.names.device);
    PrinterSettings settings;
    if (!handle || !PrnReadSettings(handle.Get(), bins.names, settings))
        return std::nullopt;
    // The field is a signed short while the ids are unsigned. Without the cast, a bin such as
    // 0x8001 would be -32767 and never match its id of 32769.
    bins.current = static_cast<WORD>(settings.Devmode().dmDefaultSource);
    bins.ids = PrnGetCapabilityList<WORD>(bins.names, DC_BINS);
    return bins.ids.empty() ? std::nullopt : std::optional(bins);
}

int BinIdAt(const std::vector<WORD>& ids, int index) {
    // An index out of range gives the first bin, and an empty list gives 0.
    return ids.empty() ? 0 : ids[index >= 0 && index < std::ssize(ids) ? index : 0];
}

}  // namespace

PaperList PrnCompletePapers(const DriverPapers& driver) {
    const std::vector<uint16_t> ids = driver.ids.empty() ? PrnPaperIdsFromTable() : driver.ids;
    // The driver's names are used only if there is one for each id, and its sizes only if the
    // names are used as well. With 5 ids, 5 names and 3 sizes, the names are the driver's and the
    // sizes built in.
    const bool driverNames = !driver.ids.empty() && driver.names.size() >= ids.size();
    const bool driverSizes = driverNames && driver.sizes.size() >= ids.size();
    const auto standardSizes = driverSizes ? std::vector<std::optional<SIZE>>() : PrnPaperSizesFromTable(ids);
    const auto standardNames = driverNames ? std::vector<std::string>() : PrnPaperNamesFromTable(ids);

    PaperList list;
    for (size_t i = 0; i < ids.size(); ++i) {
        Paper paper{.id = ids[i]};
        // The user-defined id only sets the flag; it never becomes an entry of its own.
        list.customSize = list.customSize || paper.id == DMPAPER_USER;
        if (paper.id == 0 || paper.id == DMPAPER_USER)
            continue;
        // Without a size the paper is left out, so that no later one takes it.
        if (driverSizes)
            paper.size = driver.sizes[i];
        else if (standardSizes[i])
            paper.size = *standardSizes[i];
        else
            continue;
        CopyText(paper.name, driverNames ? TextIn(driver.names[i].text) : standardNames[i]);
        list.papers.push_back(paper);
    }
    return list;
}

PaperList PrnGetPapers(const char* printer) {
    DriverPapers driver;
    // If the printer's names cannot be resolved, `driver` stays empty and the built-in lists
    // supply everything.
    if (PrinterNames names; PrnResolveNames(printer, names)) {
        driver.ids = PrnGetCapabilityList<uint16_t>(names, DC_PAPERS);
        driver.sizes = PrnGetCapabilityList<SIZE>(names, DC_PAPERSIZE);
        driver.names = PrnGetCapabilityList<DriverPapers::Name>(names, DC_PAPERNAMES);
    }
    return PrnCompletePapers(driver);
}

int PrnPaperCount(const char* printer) {
    PrinterNames names;
    // Counts the ids as they come, including any that `PrnCompletePapers` leaves out, so the
    // number can exceed the length of `PrnGetPapers`.
    const size_t count = PrnResolveNames(printer, names) ? PrnGetCapabilityList<uint16_t>(names, DC_PAPERS).size() : 0;
    return static_cast<int>(count ? count : PrnPaperIdsFromTable().size());
}

std::vector<BinName> PrnGetBins(const char* printer) {
    const auto bins = ReadBins(printer);
    const auto names =
        bins ? PrnGetCapabilityList<DriverBinName>(bins->names, DC_BINNAMES) : std::vector<DriverBinName>();
    if (names.empty())
        return {};
    std::vector<BinName> list(names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i)
        CopyText(list[i + 1].text, TextIn(names[i].text));
    // A current bin that is not among the ids gives the list's length here. The name list may also
    // be shorter than the id list, so the index is checked against both before it is used.
    const size_t current = std::ranges::find(bins->ids, bins->current) - bins->ids.begin();
    const bool listed = current < std::min(bins->ids.size(), names.size());
    PrnDefaultEntryText(list[0].text, listed ? list[current + 1].text : "");
    return list;
}

std::optional<bool> PrnBinIsManual(const char* printer, int bin) {
    const auto bins = ReadBins(printer);
    if (!bins)
        return std::nullopt;
    // Entry 0 is the default and stands for the current bin; entry 3 is the driver's third, at
    // index 2.
    const int id = bin == 0 ? bins->current : BinIdAt(bins->ids, bin - 1);
    return id == DMBIN_MANUAL || id == DMBIN_ENVMANUAL;
}

// `index` counts the driver's bins from 0, without the default entry that `PrnGetBins` puts in
// front.
int PrnGetBinId(const PrinterRecord& record, int index) {
    return BinIdAt(PrnGetCapabilityList<WORD>(record.names, DC_BINS), index);
}
