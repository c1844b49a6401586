/*
 * Keeps a correction for each of the last few printers and turns it into page coordinates.
 * CalLoadCurrent moves the current printer's entry to the first slot and copies it to CalCurrent,
 * which others change in place; CalSaveCurrent writes it back to that slot. CalScale, CalOffset
 * and CalFeedShift only compute, from the entry they are given.
 */
#include "designer/printing/calibration.h"

#include <algorithm>
#include <optional>

#include "foundation/busy.h"
#include "foundation/profile_names.h"
#include "foundation/util.h"
#include "graphics/printing/print_job.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kEntryCount = 6;
constexpr int kTextSize = 256;
constexpr int kScaleUnit = 1000;
constexpr int kLargestNumber = 9999;

// The stored feed flags.
constexpr int kAlignmentBits = 0x03;
constexpr int kAlwaysManualBit = 0x04;

// Set by each CalLoadCurrent and read by CalSaveCurrent, which would otherwise write an entry that
// belongs to no printer into the first slot.
bool currentIsLoaded = false;

// Takes the piece up to the next comma off the text.
int TakeNumber(std::string_view& text, int fallback) {
    const std::string_view piece = text.substr(0, text.find(','));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    std::optional<int> value;
    // Characters other than digits are skipped, and a minus anywhere in the piece makes it
    // negative: "12,-5" gives 12, then -5. The limit is applied at each digit, so a long number
    // stops at 9999 and cannot overflow. A piece without digits gives the fallback.
    for (char c : piece) {
        if (c >= '0' && c <= '9')
            value = std::min(value.value_or(0) * 10 + (c - '0'), kLargestNumber);
    }
    if (!value)
        return fallback;
    return piece.find('-') == piece.npos ? *value : -*value;
}

// The quotes allow commas in a printer's name. Without a pair of quotes the name is empty and the
// text is left where it was.
std::string_view TakeQuotedName(std::string_view& text) {
    const size_t open = text.find('"');
    const size_t close = open == text.npos ? open : text.find('"', open + 1);
    if (close == text.npos)
        return {};
    const std::string_view name = text.substr(open + 1, close - open - 1);
    text.remove_prefix(close + 1);
    // Drops the comma after the closing quote, so that the next call starts at the first number.
    TakeNumber(text, 0);
    return name;
}

CalibrationEntry ReadEntry(int number) {
    char text[kTextSize];
    PnmGetStringN(ProfileName::Calibrate, ProfileName::CData, number, "", text);
    return CalParse(text);
}

void WriteEntry(int number, const CalibrationEntry& entry) {
    PnmSetStringN(ProfileName::Calibrate, ProfileName::CData, number,
                  *entry.printer ? CalFormat(entry).c_str() : nullptr);
}

// Entries hold upright axes; on a turned page the two trade places.
POINT OnPage(int horizontal, int vertical, PageTurn turn) {
    return turn == PageTurn::Portrait ? POINT{horizontal, vertical} : POINT{vertical, horizontal};
}

}  // namespace

CalibrationEntry CalParse(std::string_view text) {
    CalibrationEntry entry;
    CopyText(entry.printer, TakeQuotedName(text));
    // The order is that of CalFormat, and the two must change together. Each field's default
    // serves as its own fallback.
    for (int* number : {&entry.verticalOffset, &entry.horizontalOffset, &entry.verticalScale, &entry.horizontalScale,
                        &entry.paperSource})
        *number = TakeNumber(text, *number);
    const int feed = TakeNumber(text, 0);
    // A feed of 6 means FarEdge (2) plus always manual (4). The two bits can also give 3, which is
    // no alignment and leaves None.
    if ((feed & kAlignmentBits) <= static_cast<int>(FeedAlignment::FarEdge))
        entry.alignment = static_cast<FeedAlignment>(feed & kAlignmentBits);
    entry.alwaysManual = (feed & kAlwaysManualBit) != 0;
    return entry;
}

std::string CalFormat(const CalibrationEntry& entry) {
    char text[kTextSize];
    FormatText(text, "\"%s\",%d,%d,%d,%d,%d,%d", entry.printer, entry.verticalOffset, entry.horizontalOffset,
               entry.verticalScale, entry.horizontalScale, entry.paperSource,
               static_cast<int>(entry.alignment) | (entry.alwaysManual ? kAlwaysManualBit : 0));
    return text;
}

CalibrationEntry& CalCurrent() {
    static CalibrationEntry current;
    return current;
}

bool CalLoadCurrent() {
    const BusyScope busy(AppTopWindow(), str::LoadingCalibration);
    char printer[kPrinterTextSize];
    std::string_view device, port;
    currentIsLoaded = PrnGetCurrent(printer) && PrnSplitName(printer, device, port) && !device.empty();
    if (!currentIsLoaded)
        return false;

    CalibrationEntry fresh;
    CopyText(fresh.printer, device);
    std::array<CalibrationEntry, kEntryCount> entries;
    for (int number = 1; CalibrationEntry & entry : entries)
        entry = ReadEntry(number++);
    // The name is compared with the copy in the entry and not with device, so both sides have been
    // through the same 32-character field.
    auto found =
        std::ranges::find_if(entries, [&](const auto& entry) { return EqualNoCase(entry.printer, fresh.printer); });
    // With no match, found is the end, and stepping back replaces the last slot, the least
    // recently used.
    if (found == entries.end())
        *--found = fresh;
    // If the fourth entry matches, the order becomes 4, 1, 2, 3, 5, 6. The slots are numbered, so
    // all of them are written again.
    std::rotate(entries.begin(), found, found + 1);

    for (int number = 1; const CalibrationEntry& entry : entries)
        WriteEntry(number++, entry);
    CalCurrent() = entries.front();
    return true;
}

void CalSaveCurrent() {
    const BusyScope busy(AppTopWindow(), str::SettingCalibration);
    if (currentIsLoaded)
        WriteEntry(1, CalCurrent());
}

POINT CalScale(const CalibrationEntry& entry, POINT place, PageTurn turn) {
    const POINT scale = OnPage(entry.horizontalScale, entry.verticalScale, turn);
    return {place.x + UtilMulDiv(place.x, scale.x, kScaleUnit), place.y + UtilMulDiv(place.y, scale.y, kScaleUnit)};
}

POINT CalFeedShift(const CalibrationEntry& entry, bool manualFeed, int spareWidthMm, PageTurn turn) {
    if (entry.alignment == FeedAlignment::None || !(entry.alwaysManual || manualFeed))
        return {};
    // From millimetres to page units by way of tenths of a millimetre. A spare of 472 units shifts
    // the page by 236 when centred, and by 472 at the far edge.
    const int spare = UtilMulDiv(spareWidthMm * kTenthMmPerMm, kUnitsPerInch, kTenthMmPerInch);
    const int shift = entry.alignment == FeedAlignment::Centred ? spare / 2 : spare;
    return turn == PageTurn::Portrait ? POINT{shift, 0} : POINT{0, shift};
}

// Half the growth is taken off to keep the centre in place. For a width of 10000 and a scale of
// 10, CalScale takes 5000 to 5050 and the offset is 50, which gives 5000 again. A horizontal
// offset of 1 makes it 50 - 60 = -10, and the centre lands on 5060.
POINT CalOffset(const CalibrationEntry& entry, SIZE page, PageTurn turn) {
    const POINT scale = OnPage(entry.horizontalScale, entry.verticalScale, turn);
    const POINT offset = OnPage(entry.horizontalOffset, entry.verticalOffset, turn);
    return {UtilMulDiv(page.cx, scale.x, 2 * kScaleUnit) - offset.x * kCalibrationStep,
            UtilMulDiv(page.cy, scale.y, 2 * kScaleUnit) - offset.y * kCalibrationStep};
}
