// Print jobs, one at a time: `PrnBeginJob`, then `PrnStartPage`, drawing and `PrnEndPage` for each page, then
// `PrnEndJob`, or `PrnDiscardJob` after a failure or a cancel. Logical (0, 0) is the corner of the paper.
#pragma once

#include <optional>

#include "graphics/context.h"
#include "graphics/printing/printer_names.h"

/// Printers measure their papers in tenths of a millimetre.
inline constexpr int kTenthMmPerInch = 254;
inline constexpr int kTenthMmPerMm = 10;

/// The caller's wishes, some of which the job rewrites to say what it did.
struct PrintJobSettings {
    char documentName[kPathSize] = "";
    int resolutionX = 1200;  ///< Logical units per inch.
    int resolutionY = 1200;
    int copies = 1;  ///< Becomes 1 when the driver makes the copies.
    bool callerMakesCopies = false;
    bool printToFile = false;
    bool portrait = true;    ///< Turned over when only the rotated paper fits.
    unsigned pageWidth = 0;  ///< Logical units.
    unsigned pageHeight = 0;
    int bin = 0;         ///< An entry of `PrnGetBins`; 0 leaves the printer's own.
    int extraWidth = 0;  ///< Results: millimetres by which the paper taken is wider and longer than the page.
    int extraLength = 0;
};

/// Asked while the spooler works. True goes on printing.
using PrintContinueCallback = bool (*)();

/// Starts the document, or gives null. A printer that cannot be opened is reported to the user.
DrawContext* PrnBeginJob(const char* printer, PrintJobSettings& settings, PrintContinueCallback goOn);
bool PrnStartPage(DrawContext& context);
bool PrnEndPage(DrawContext& context);

/// Both delete the context.
bool PrnEndJob(DrawContext* context);
void PrnDiscardJob(DrawContext* context);

/// Takes effect at the next page. Returns the copies that the printer will make, or 0 when it cannot make any.
int PrnSetCopyCount(DrawContext& context, int copies);

/// What is drawn between the first two becomes the clip path, until the third. False where the printer cannot do it.
bool PrnBeginClipPath(DrawContext& context);
bool PrnEndClipPath(DrawContext& context);
bool PrnRestoreClip(DrawContext& context);

/// The portrait flag with which a page (in 0.1 mm) fits one of the printer's papers; nothing without a paper list.
std::optional<bool> PrnMatchOrientation(const char* printer, int width, int height, bool portrait);

/// Whether the driver knows a printer escape.
bool PrnSupportsEscape(HDC dc, int escape);
