/*
 * Builds the list of formats offered for a kind of field, each entry pairing the text shown with
 * the format it stands for. Fill replaces the standard entries, and SetCustom keeps at most one
 * further entry behind them. Date and time pictures are shown as samples of a single moment.
 */
#include "docwin/fields/format_list.h"

#include <algorithm>
#include <cstring>

#include "document/upcalls.h"
#include "foundation/resource_file.h"
#include "platform/base/clock.h"
#include "res/docwin.h"
#include "res/text.h"

namespace {

/// So many entries at the top may be named, being the formats of the regional settings.
constexpr size_t kNamedSamples = 2;

int ListOf(FieldChoice choice) {
    switch (choice) {
    case FieldChoice::Date:
    case FieldChoice::AutoDate: return string_list::DateFormats;
    case FieldChoice::Time:
    case FieldChoice::AutoTime: return string_list::TimeFormats;
    case FieldChoice::FileName: return string_list::FileNameFormats;
    case FieldChoice::UserInfo: return string_list::UserInfoNames;
    case FieldChoice::Counter: return string_list::CounterFormats;
    // Merge fields do not get here, since Fill takes their names from the document.
    default: return string_list::NumberingFormats;
    }
}

}  // namespace

FieldFormatList::FieldFormatList() {
    // The clock is read once, so samples made later still agree with those already listed.
    FldSplitTimeStamp(static_cast<uint32_t>(ClockNow()), date_, time_);
}

void FieldFormatList::Fill(Document& doc, FieldChoice choice) {
    int count = 0;
    const ScopedMem<const char*> list(choice == FieldChoice::Merge
                                          ? MrgGetFieldNames(doc, count)
                                          : RsxLoadStringList(RsxSource::Program, ListOf(choice), count));
    const std::span<const char* const> stored(list.Get(), count);

    choice_ = choice;
    entries_.clear();
    if (IsDateOrTime(choice)) {
        AddSamples(stored);
    } else {
        for (int entry = 0; entry < count; ++entry) {
            // The last stored counter format is not offered.
            const bool spare = choice == FieldChoice::Counter && entry == count - 1;
            if (!spare && !(choice == FieldChoice::UserInfo && entry == kHiddenUserEntry))
                entries_.push_back({stored[entry], stored[entry]});
        }
    }
    standardCount_ = entries_.size();
}

void FieldFormatList::AddSamples(std::span<const char* const> stored) {
    // The first half of the list holds names and the second half their pictures in the same order.
    // Eight strings make four pairs, of which three are listed; the last name only supplies a
    // length.
    const auto names = stored.first(stored.size() / 2);
    const auto pictures = stored.last(names.size());
    // Adding to the entry instead of subtracting from the size keeps an empty list from wrapping
    // around.
    for (size_t entry = 0; entry + 1 < names.size(); ++entry) {
        const std::string_view name = names[entry];
        // The stored name's length limits the sample.
        std::string sample = Sample(pictures[entry], name.size());
        // Only the part in brackets is taken over: a name "(abc)xyz" adds " (abc)" to the sample.
        if (entry < kNamedSamples && name.starts_with('('))
            sample.append(" ").append(name.substr(0, name.find(')') + 1));
        entries_.push_back({sample, pictures[entry]});
    }
    customSampleLength_ = names.empty() ? 0 : std::strlen(names.back());
}

std::string FieldFormatList::Sample(std::string_view picture, size_t maxLength) const {
    std::vector<char> text(maxLength + 1);
    FldFormatDateTime(picture, text, date_, time_);
    return text.data();
}

// The pointers hold until the entries change or Texts is called again.
const char* const* FieldFormatList::Texts() {
    texts_.clear();
    for (const Entry& entry : entries_)
        texts_.push_back(entry.text.c_str());
    return texts_.data();
}

int FieldFormatList::Find(std::string_view format) const {
    // Compares the formats and not the texts shown, which for dates are samples.
    const auto found = std::ranges::find(entries_, format, &Entry::format);
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

int FieldFormatList::SetCustom(std::string_view format) {
    // Drops an earlier custom entry's place or makes room for the first. The format must not point
    // into an entry, since resizing may move them.
    entries_.resize(standardCount_ + 1);
    entries_.back() = {IsDateOrTime(choice_) ? Sample(format) : std::string(format), std::string(format)};
    return Count() - 1;
}
