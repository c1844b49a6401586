/*
 * Matches a page's size against a printer's papers and writes the choice into the driver's
 * settings. Sizes are held in tenths of a millimetre but compared in whole ones, with a small
 * tolerance. `PrnFitPaper` tries an exact fit both ways round before it takes a user-defined size
 * or a larger paper, and tells the job what is left over. `PrnMatchOrientation` uses the same
 * search only to learn which way round a page would go.
 */
#include "graphics/printing/paper_fitting.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Cutting off the tenths can turn a difference of 0.1 mm into a whole millimetre: 2100 gives 210,
// but 2099 gives 209.
constexpr int kToleranceMm = 1;

SIZE Turned(SIZE size) {
    return {size.cy, size.cx};
}

SIZE WholeMillimetres(SIZE tenths) {
    return {tenths.cx / kTenthMmPerMm, tenths.cy / kTenthMmPerMm};
}

/// A page as it lies on the paper: across its width and along its length.
SIZE OnPaper(SIZE page, bool portrait) {
    return portrait ? page : Turned(page);
}

/// By how many whole millimetres a paper exceeds what is needed.
SIZE Excess(const Paper& paper, SIZE needed) {
    const SIZE has = WholeMillimetres(paper.size), wants = WholeMillimetres(needed);
    return {has.cx - wants.cx, has.cy - wants.cy};
}

template <typename Test>
const Paper* FindPaper(const PaperList& list, SIZE needed, Test accepts) {
    // The first paper in the list's order wins, and both its sides have to pass. The result points
    // into `list`, so it lives no longer than that.
    const auto found = std::ranges::find_if(list.papers, [&](const Paper& paper) {
        const SIZE excess = Excess(paper, needed);
        return accepts(excess.cx) && accepts(excess.cy);
    });
    return found == list.papers.end() ? nullptr : &*found;
}

/// A paper of the page's size. `portrait` is turned over when there is one only the other way round.
const Paper* FindFitting(const PaperList& list, SIZE page, bool& portrait) {
    // The page's own way round is tried first. A page of 2970 x 2100 marked as portrait finds no
    // such paper, but turned it fits one of 2100 x 2970, and `portrait` becomes false. Without a
    // match it keeps its value.
    for (const bool way : {portrait, !portrait}) {
        if (const Paper* paper =
                FindPaper(list, OnPaper(page, way), [](int mm) { return std::abs(mm) <= kToleranceMm; })) {
            portrait = way;
            return paper;
        }
    }
    return nullptr;
}

void SetPaper(DEVMODEA& devmode, int id) {
    devmode.dmPaperSize = static_cast<short>(id);
    // A size left over from the user's settings would override the paper.
    devmode.dmFields = (devmode.dmFields | DM_PAPERSIZE) & ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
}

void SetUserPaper(DEVMODEA& devmode, SIZE size) {
    // Has to come first, since `SetPaper` clears the marks of width and length that are set below.
    SetPaper(devmode, DMPAPER_USER);
    // The fields are 16 bits wide, so a side stops at 32767, about 3.27 m.
    devmode.dmPaperWidth = static_cast<short>(std::min<LONG>(size.cx, INT16_MAX));
    devmode.dmPaperLength = static_cast<short>(std::min<LONG>(size.cy, INT16_MAX));
    devmode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
}

}  // namespace

void PrnFitPaper(const PaperList& list, bool canTurn, PrintJobSettings& job, DEVMODEA& devmode) {
    // Page units become tenths of a millimetre: 12240 units at 1440 per inch are 8.5 inches, or
    // 2159.
    const SIZE page{static_cast<LONG>(UtilMulDivU(job.pageWidth, kTenthMmPerInch, job.resolutionX)),
                    static_cast<LONG>(UtilMulDivU(job.pageHeight, kTenthMmPerInch, job.resolutionY))};
    // May turn `job.portrait` over, so the orientation and `needed` are worked out only
    // afterwards.
    const Paper* fitting = FindFitting(list, page, job.portrait);
    if (canTurn) {
        devmode.dmOrientation = job.portrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        devmode.dmFields |= DM_ORIENTATION;
    }
    const SIZE needed = OnPaper(page, job.portrait);
    SIZE excess{};
    if (fitting) {
        SetPaper(devmode, fitting->id);
    } else if (list.customSize) {
        // A driver that cannot turn the page gets the size as the page has it.
        SetUserPaper(devmode, canTurn ? needed : page);
    } else if (const Paper* larger = FindPaper(list, needed, [](int mm) { return mm >= -kToleranceMm; })) {
        // The tolerance applies here too, so an excess can be -1. If no paper is large enough, the
        // paper in the settings stays as it was and the excess is 0.
        SetPaper(devmode, larger->id);
        excess = Excess(*larger, needed);
    }
    job.extraWidth = excess.cx;
    job.extraLength = excess.cy;
}

std::optional<bool> PrnMatchOrientation(const char* printer, int width, int height, bool portrait) {
    const PaperList list = PrnGetPapers(printer);
    if (list.papers.empty())
        return std::nullopt;
    // Only the change to `portrait` matters here; when no paper fits, the caller gets its own
    // value back. Width and height are in tenths of a millimetre.
    FindFitting(list, {width, height}, portrait);
    return portrait;
}
