// Printers shift the page and stretch it a little. The correction for each of the last six printers is kept in the
// settings, the most recently used first.
#pragma once

#include <string>
#include <string_view>

#include "designs/sheet.h"

/// Where a hand-fed sheet lies when the printer takes it for a larger paper.
enum class FeedAlignment : uint8_t { None, Centred, FarEdge };

/// Offsets count in twentieths of an inch.
inline constexpr int kCalibrationStep = 60;
inline constexpr int kNoPaperSource = -1;

/// The axes are those of the paper held upright. Scales are in thousandths.
struct CalibrationEntry {
    char printer[32] = "";
    int verticalOffset = 0;
    int horizontalOffset = 0;
    int verticalScale = 0;
    int horizontalScale = 0;
    int paperSource = kNoPaperSource;  ///< An entry of the printer's list of bins.
    FeedAlignment alignment = FeedAlignment::None;
    bool alwaysManual = false;  ///< Every paper source counts as a manual feed.
};

/// The form in the settings. Whatever cannot be read takes its default.
CalibrationEntry CalParse(std::string_view text);
std::string CalFormat(const CalibrationEntry& entry);

/// The entry of the current printer, as last loaded.
CalibrationEntry& CalCurrent();

/// False, with nothing changed, when there is no printer.
bool CalLoadCurrent();
/// Does nothing unless the last loading found a printer.
void CalSaveCurrent();

enum class PageTurn : uint8_t { Portrait, Landscape };

/// A place on the page is printed at `CalScale(place) - CalOffset(page)`: the page grows about its centre, and moves.
POINT CalScale(const CalibrationEntry& entry, POINT place, PageTurn turn);
POINT CalOffset(const CalibrationEntry& entry, SIZE page, PageTurn turn);
/// How far the page moves on a sheet fed by hand into a paper `spareWidthMm` wider than it: by all of the spare width
/// or half of it, as the alignment says, across the paper, which is down the page when the page is turned.
POINT CalFeedShift(const CalibrationEntry& entry, bool manualFeed, int spareWidthMm, PageTurn turn);

/// Prints rulers, instructions and the outlines of the labels as the current calibration places them.
void CalPrintSheet(const SheetLayout& layout);
