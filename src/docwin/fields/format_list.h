// The formats that the field dialog offers for one kind of field.
#pragma once

#include <string>
#include <vector>

#include "text/fields/date_pictures.h"

struct Document;

/// In the order of the dialog's list.
enum class FieldChoice { ListNumber, Date, Time, FileName, UserInfo, Merge, AutoDate, AutoTime, Counter };

constexpr bool IsDateOrTime(FieldChoice choice) {
    return choice == FieldChoice::Date || choice == FieldChoice::Time || choice == FieldChoice::AutoDate ||
           choice == FieldChoice::AutoTime;
}

/// The entry of the user information that is never offered.
inline constexpr int kHiddenUserEntry = 3;

class FieldFormatList {
public:
    /// All samples show the time at which the list was made.
    FieldFormatList();

    void Fill(Document& doc, FieldChoice choice);

    int Count() const { return static_cast<int>(entries_.size()); }

    /// What the list shows, valid until it is changed.
    const char* const* Texts();

    /// The picture of a date or time, or the text of a counter.
    const std::string& Format(int entry) const { return entries_[entry].format; }

    /// The entry with this format, or -1.
    int Find(std::string_view format) const;

    /// Puts a format into the one entry behind the standard ones, and gives its index.
    int SetCustom(std::string_view format);

    std::string Sample(std::string_view picture) const { return Sample(picture, customSampleLength_); }

private:
    struct Entry {
        std::string text;
        std::string format;
    };

    std::string Sample(std::string_view picture, size_t maxLength) const;
    void AddSamples(std::span<const char* const> stored);

    FieldChoice choice_ = FieldChoice::ListNumber;
    DateRecord date_;
    TimeRecord time_;
    std::vector<Entry> entries_;
    std::vector<const char*> texts_;
    size_t standardCount_ = 0;
    size_t customSampleLength_ = 0;
};
