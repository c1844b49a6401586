// What all document views share: cursors, brushes, the band bitmap, the two strips, screen metrics and defaults.
// The shell starts the module once, before the first document is made, and shuts it down after the last has gone.
#pragma once

#include <array>

#include "document/border.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "platform/base/win32.h"

struct AccelTable;
struct Brush;
struct FontRecord;
struct Pen;

inline constexpr int kBasicColourCount = 8;
inline constexpr int kFillPatternCount = 13;

struct ModuleBrushes {
    Brush* darkRed;
    Brush* red;
    Brush* darkCyan;
    Brush* guide;  ///< Inverts the bar of a guide that is being dragged.
    Brush* lightGrey;
    Brush* white;
    Brush* hollow;
    Brush* page;
    Brush* workspace;  ///< Fills the window around the pages.
    Brush* highlight;  ///< This and the next three are stock brushes in the system's colours.
    Brush* face;
    Brush* shadow;
    Brush* frame;
    std::array<Brush*, kBasicColourCount> basic;
    std::array<Pen*, kBasicColourCount> basicPens;
    Pen* guidePen;
    std::array<HBITMAP, kFillPatternCount> screenPatterns;
    std::array<HBITMAP, kFillPatternCount> printerPatterns;
    HBITMAP anchorMark;  ///< Stands in a line of text for a floating object.
};

struct ScreenMetrics {
    SIZE pixelsPerInch{96, 96};
    SIZE unitsPerPixel{13, 13};
    SIZE sevenPixels{88, 88};  ///< In units.
};

/// The page of a new design, as the profile gives it.
struct DefaultPage {
    int width = kLetterPage.right, length = kLetterPage.bottom;
    RECT margins{1200, 1200, 1200, 1200};
};

struct DocModule {
    HINSTANCE instance = nullptr;
    ScreenMetrics screen;
    bool metricRulers = false;

    DrawContext* band = nullptr;  ///< `BandBitmap`: pages are painted through it, and windowless views draw into it.
    SIZE bandSize{};

    ModuleBrushes brushes{};
    COLORREF foregroundColour = 0;
    COLORREF pageColour = RGB(255, 255, 255);

    /// Black, blue, cyan, green, magenta, red, yellow, white; only black and white on a screen with too few colours.
    std::array<COLORREF, kBasicColourCount> basicColours{0x000000, 0xFF0000, 0xFFFF00, 0x00FF00,
                                                         0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF};

    HWND formatStrip = nullptr;  ///< That of the active document; at first the module's own.
    HWND statusStrip = nullptr;
    HMENU documentMenu = nullptr;  ///< Loaded by the designer's windows, destroyed here.
    HMENU windowMenu = nullptr;
    HMENU contextMenu = nullptr;  ///< Of the panes and rulers; null in a run that only prints.
    AccelTable* accel = nullptr;  ///< Loaded by the shell.
    UINT clipboardFormat = 0;
    FontRecord* hRulerFont = nullptr;
    FontRecord* vRulerFont = nullptr;

    DefaultPage defaultPage;
    int defaultTabInterval = 600;
    BorderLine defaultLine{};  ///< New objects take these three; the dialogs change them when nothing is selected.
    ShadeRecord defaultShade{};
    BorderBox defaultBorder{};
};

DocModule& WpvModule();

/// Starts the module. What was made before a failure is released by `WpvShutdown`.
bool WpvInitModule(HINSTANCE instance, bool classesRegistered);
void WpvShutdown();

/// Reads the screen's metrics and the profile's default page.
bool WpvLoadPageDefaults();

bool WpvMakeBandBitmap(DrawContext& context, int width, int height);

/// Follows a change of the display.
bool WpvCheckScreenSize();

/// Sets the colours of all pages on the screen. May be called before the module starts.
void WpvSetPageColors(COLORREF foreground, COLORREF page);

/// Follows a change of the regional settings: the rulers' unit, and the fields that show dates.
void WpvApplyUnitsChange();

void WpvSaveViewSettings();

/// The key of the application section that holds whether guides are shown in new views (1) or hidden (0).
inline constexpr char kGuidesShownKey[] = "Guides";

/// One of the editor's cursors, by its resource id.
HCURSOR WpvCursor(int id);
HCURSOR WpvToolCursor(Tool tool);
