/*
 * Sets up, holds and tears down what the views share: brushes, ruler fonts, the format and status
 * strips, page defaults and an off-screen band for drawing. The functions work on the one
 * DocModule behind WpvModule, which WpvInitModule fills and WpvShutdown empties of its drawing
 * objects, menus and lists. The band doubles as the reference context when there is no printer, so
 * code that replaces or deletes either has to compare the two. When colours, units or the printer
 * change, the open views are walked to bring them into line.
 */
#include "docwin/module.h"

#include <algorithm>
#include <array>
#include <vector>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/strips/control_strip.h"
#include "document/document.h"
#include "document/preferences.h"
#include "docwin/clipboard.h"
#include "docwin/field_lists.h"
#include "docwin/idle.h"
#include "docwin/rulers/ruler.h"
#include "docwin/status_bar.h"
#include "docwin/view.h"
#include "foundation/clipboard.h"
#include "foundation/intl.h"
#include "foundation/memory.h"
#include "foundation/profile.h"
#include "foundation/profile_names.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/memory_context.h"
#include "graphics/printing/current_printer.h"
#include "graphics/upcalls.h"
#include "objects/painting/colours.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"
#include "text/bullet_defaults.h"
#include "text/layout.h"

namespace {

constexpr int kBandHeight = 250;
constexpr int kRulerFontSize = 10;
constexpr char kClipboardFormatName[] = "QVLXLDOC";
constexpr char kFormatStripSection[] = "QVFormatStrip";

constexpr COLORREF kDarkRed = RGB(0x7F, 0, 0);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kDarkCyan = RGB(0, 0x7F, 0x7F);

// Documents and views go on using the page brush and the band that they were given, so those that have been
// replaced are kept until the end.
std::vector<Brush*> formerPageBrushes;
std::vector<DrawContext*> formerBands;

void WpvCreateModuleBrushes(HINSTANCE instance) {
    DocModule& module = WpvModule();
    ModuleBrushes& brushes = module.brushes;
    brushes.darkRed = BrushCreateSolid(kDarkRed);
    brushes.red = BrushCreateSolid(kRed);
    brushes.darkCyan = BrushCreateSolid(kDarkCyan);
    brushes.guide = BrushCreateSolid(kDarkCyan);
    brushes.lightGrey = BrushCreateSolid(kLightGrey);
    brushes.white = BrushCreateSolid(kWhite);
    // Makes the page brush and chooses the workspace brush. It has to follow the light grey brush,
    // which becomes the workspace around a white page.
    WpvSetPageColors(module.foregroundColour, module.pageColour);
    brushes.hollow = BrushCreate({.style = BrushStyle::Hollow});
    for (int i = 0; i < kBasicColourCount; ++i) {
        brushes.basic[i] = BrushCreateSolid(module.basicColours[i]);
        brushes.basicPens[i] = PenCreateSimple(PS_SOLID, 1, module.basicColours[i]);
    }
    brushes.guidePen = PenCreateSimple(PS_SOLID, 1, kDarkCyan);
    for (int i = 0; i < kFillPatternCount; ++i) {
        // The bitmaps are found by counting up from the first id, so the resources need
        // consecutive ids in the order of the fill patterns, for the screen and the printer alike.
        brushes.screenPatterns[i] = AppLoadBitmap(instance, bitmap::ScreenHorizontal + i);
        brushes.printerPatterns[i] = AppLoadBitmap(instance, bitmap::PrinterHorizontal + i);
    }
    brushes.anchorMark = AppLoadBitmap(instance, bitmap::AnchorMark);
    // Stock brushes are borrowed, so WpvDestroyModuleBrushes leaves these four out.
    brushes.highlight = BrushGetStock(StockBrush::ButtonHighlight);
    brushes.face = BrushGetStock(StockBrush::ButtonFace);
    brushes.shadow = BrushGetStock(StockBrush::ButtonShadow);
    brushes.frame = BrushGetStock(StockBrush::WindowFrame);
}

void WpvDestroyModuleBrushes() {
    WpvFlushBrushCache();
    // Taking the whole set out leaves the module with empty brushes, so nothing can reach a
    // destroyed one through it.
    const ModuleBrushes brushes = std::exchange(WpvModule().brushes, {});
    // The workspace brush is not listed because it is only another pointer to the light grey brush
    // or to a stock one; destroying it here would free the light grey brush twice.
    for (Brush* brush : {brushes.darkRed, brushes.red, brushes.darkCyan, brushes.guide, brushes.lightGrey,
                         brushes.white, brushes.hollow, brushes.page})
        BrushDestroy(brush);
    std::ranges::for_each(std::exchange(formerPageBrushes, {}), BrushDestroy);
    std::ranges::for_each(brushes.basic, BrushDestroy);
    std::ranges::for_each(brushes.basicPens, PenDestroy);
    PenDestroy(brushes.guidePen);
    std::ranges::for_each(brushes.screenPatterns, closers::GdiObject);
    std::ranges::for_each(brushes.printerPatterns, closers::GdiObject);
    DeleteObject(brushes.anchorMark);
}

// Keeps the resolution and the size of one and of seven pixels in document units. The axes are
// worked out apart, since their resolutions may differ: at 96 dots per inch a pixel is
// kUnitsPerInch / 96 units.
void ReadScreenMetrics(const DrawContext& screen) {
    const SIZE dpi{GfxGetDeviceCaps(screen, LOGPIXELSX), GfxGetDeviceCaps(screen, LOGPIXELSY)};
    const auto inUnits = [&](int pixels) {
        return SIZE{UtilMulDiv(pixels, kUnitsPerInch, dpi.cx), UtilMulDiv(pixels, kUnitsPerInch, dpi.cy)};
    };
    WpvModule().screen = {dpi, inUnits(1), inUnits(7)};
}

/// The names in a list are longer than its box in the strip is wide.
void WidenList(HWND strip, int command, int pixels) {
    // The present size is read first and only the width grows, so calling this twice for a list
    // widens it twice.
    RECT list{};
    StripItemMessage(strip, command, combo_msg::GetListRect, 0, AsParam(&list));
    const RECT size{0, 0, Width(list) + pixels, Height(list)};
    StripItemMessage(strip, command, combo_msg::SetListSize, 0, AsParam(&size));
}

// The format strip is finished before the status strip is made. A failure of either gives false,
// which WpvInitModule passes on.
bool CreateStrips(DocModule& module) {
    constexpr int kMoreForNames = 75;
    constexpr int kMoreForStyles = 50;
    module.formatStrip = StripCreate(module.instance, AppTopWindow(), strip::Format, strip_window::Format,
                                     kFormatStripSection, 0, str::FormatStripTitle, StripClass::Control);
    if (!module.formatStrip)
        return false;
    StripItemMessage(module.formatStrip, cmd::LeftTabs, button_msg::SetCheck, 1);
    WidenList(module.formatStrip, cmd::FontList, kMoreForNames);
    WidenList(module.formatStrip, cmd::ColourList, kMoreForNames);
    WidenList(module.formatStrip, cmd::StyleList, kMoreForStyles);
    if (AppPrefs().docFlags.Has(DocPref::FlatRulers))
        StripSetToolImages(module.formatStrip, cmd::LeftTabs, image::FlatLeftTab);

    module.statusStrip = StripCreate(module.instance, AppTopWindow(), strip::EditorStatus, strip_window::Status,
                                     nullptr, 0, nullptr, StripClass::Status);
    return module.statusStrip != nullptr;
}

// Called once for each ruler, so that each has a font of its own; WpvShutdown destroys both.
FontRecord* CreateRulerFont() {
    FontDesc desc{.size = kRulerFontSize, .flags = MakeFontFlags(kNormalWeightClass, FontFamily::Swiss)};
    CopyText(desc.faceName, "Arial");
    return FontCreate(nullptr, desc);
}

bool UsesMetricSystem() {
    return IntlCurrent().measure == MeasureSystem::Metric;
}

/// Stops at a view whose drawing context cannot be had.
template <typename Visit>
void ForEachView(Visit visit) {
    for (DocView* view = WpvFirstView(); view; view = view->nextView) {
        // The context lasts for the length of the visit and is released before the next view.
        // Since the walk can end early, a step that has to reach all views needs a loop of its
        // own, as in WpvPrinterChanged.
        const ViewDc context(*view);
        if (!context)
            return;
        visit(*view, *view->document);
    }
}

// The colour is written as a decimal number with red in the lowest byte: pure red is saved as 255
// and white as 16777215.
void SaveColour(const char* key, COLORREF colour) {
    char text[kNumberTextSize];
    FormatText(text, "%ld", static_cast<long>(colour));
    PrfSetString(kAppSection, key, text);
}

}  // namespace

// The module is made at the first call with its default values, and later calls return the same
// one.
DocModule& WpvModule() {
    static DocModule module;
    return module;
}

// Stops at the first step that fails and returns false, leaving what was made so far in the
// module.
bool WpvInitModule(HINSTANCE instance, bool classesRegistered) {
    DocModule& module = WpvModule();
    module.instance = instance;
    WpvCreateModuleBrushes(instance);
    // The ruler classes are registered only when the caller says that they are not there yet.
    if (!WpvLoadPageDefaults() || (!classesRegistered && !RulRegisterClasses(instance)))
        return false;
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    // The band is as wide as the screen and has a fixed height. It must exist before the printer
    // is chosen, because it may have to serve as reference context.
    if (!screen || !WpvMakeBandBitmap(*screen, GfxGetDeviceCaps(*screen, HORZRES), kBandHeight))
        return false;

    WpvInitBorderEdges(std::array{&module.defaultLine});
    module.defaultLine.kind = LineKind::Single;
    BdrBorderSetClear(module.defaultBorder);
    WpvInitShade(module.defaultShade);
    NumLoadBulletDefaults();
    module.hRulerFont = CreateRulerFont();
    module.vRulerFont = CreateRulerFont();
    module.metricRulers = UsesMetricSystem();
    module.clipboardFormat = ClipRegisterFormat(kClipboardFormatName);
    WpvLoadFieldLists();
    PrnSelect(nullptr);
    // Without a printer, layout measures against the band. The face list is then rebuilt, now that
    // the reference context has changed.
    if (!PrnReferenceContext) {
        PrnReferenceContext = module.band;
        PrnRebuildFaceList();
    }
    return CreateStrips(module);
}

void WpvShutdown() {
    DocModule& module = WpvModule();
    // The job is stopped first, so that it cannot run on strips, fonts or brushes that are being
    // taken down.
    WpvStopIdleJob();
    WpvClipClear();
    FmtFlushFontCache(nullptr);
    // Without a printer the reference context is the band itself, which is deleted just below;
    // deleting it here too would free it twice.
    if (PrnReferenceContext != module.band)
        GfxDeleteMemContext(PrnReferenceContext);
    PrnReferenceContext = nullptr;
    GfxDeleteMemContext(std::exchange(module.band, nullptr));
    std::ranges::for_each(std::exchange(formerBands, {}), GfxDeleteMemContext);
    WpvDestroyModuleBrushes();
    FontDestroy(std::exchange(module.hRulerFont, nullptr));
    FontDestroy(std::exchange(module.vRulerFont, nullptr));
    MemFree(std::exchange(PrnInstalledFaces, {}).entries);
    // Either menu may never have been made, so only those that exist are destroyed, and their
    // handles are cleared.
    for (HMENU* menu : {&module.documentMenu, &module.contextMenu}) {
        if (*menu)
            AppDestroyMenu(std::exchange(*menu, nullptr));
    }
    WpvFreeFieldLists();
}

bool WpvLoadPageDefaults() {
    DocModule& module = WpvModule();
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    if (!screen)
        return false;
    ReadScreenMetrics(*screen);
    // A device with more than 8 bits per pixel reports -1 colours, hence the test for a negative
    // count. On a screen with too few colours all basic colours but white become black, so that
    // they stay visible on a white page.
    if (const int colours = GfxGetDeviceCaps(*screen, NUMCOLORS); colours >= 0 && colours < kBasicColourCount)
        std::ranges::replace_if(
            module.basicColours, [](COLORREF colour) { return colour != kWhite; }, kBlack);

    const auto read = [](int key, int fallback) { return PrfGetInt(str::DefaultPageSection, key, fallback); };
    // A default-made page supplies the value for any key that the profile lacks.
    const DefaultPage usual;
    module.defaultPage = {
        read(str::PageWidthKey, usual.width),
        read(str::PageLengthKey, usual.length),
        {read(str::LeftMarginKey, usual.margins.left), read(str::TopMarginKey, usual.margins.top),
         read(str::RightMarginKey, usual.margins.right), read(str::BottomMarginKey, usual.margins.bottom)}};
    // The fallback comes from a fresh DocModule and not from the current one, so an interval read
    // earlier does not become the new default.
    module.defaultTabInterval = read(str::DefaultTabKey, DocModule().defaultTabInterval);
    return true;
}

// Makes the new band completely before it replaces the old one, so a failure leaves the module
// with the band that it had.
bool WpvMakeBandBitmap(DrawContext& context, int width, int height) {
    DrawContext* band = GfxCreateMemContext(context, width, height);
    if (!band)
        return false;
    GfxSetBackColour(*band, kTransparent);
    GfxSetLogicalResolution(*band, kUnitsPerInch, kUnitsPerInch);
    GfxSetTextAlign(*band, TA_BASELINE);

    DocModule& module = WpvModule();
    if (DrawContext* former = std::exchange(module.band, band)) {
        formerBands.push_back(former);
        // That the two are the same is how the program knows that there is no printer.
        if (PrnReferenceContext == former)
            PrnReferenceContext = band;
    }
    // WpvCheckScreenSize compares the screen with this width to see whether the band still fits.
    module.bandSize = {width, height};
    return true;
}

// True also when nothing had to be done: there is no band yet, or the screen is as wide as before.
// Only a change of width makes a new band, with the old height: going from 1024 to 1280 pixels
// gives one of 1280 by the same 250.
bool WpvCheckScreenSize() {
    const DocModule& module = WpvModule();
    const ScopedContext screen(GfxGetWindowContext(nullptr));
    if (!screen)
        return false;
    ReadScreenMetrics(*screen);
    const int width = GfxGetDeviceCaps(*screen, HORZRES);
    return !module.band || width == module.bandSize.cx || WpvMakeBandBitmap(*screen, width, module.bandSize.cy);
}

void WpvSetPageColors(COLORREF foreground, COLORREF page) {
    DocModule& module = WpvModule();
    ModuleBrushes& brushes = module.brushes;
    module.foregroundColour = foreground;
    module.pageColour = page;
    // The brush is made anew only for another page colour. A change of the foreground alone keeps
    // it, and the former list does not grow.
    if (!brushes.page || brushes.page->desc.colour != page) {
        if (Brush* former = std::exchange(brushes.page, BrushCreateSolid(page)))
            formerPageBrushes.push_back(former);
    }
    // The surroundings have to stand out from the page: light grey around a white page, white
    // around one of any other colour.
    brushes.workspace = page == kWhite ? brushes.lightGrey : BrushGetStock(StockBrush::White);
    // Documents hold their own pointer to the page brush, so they are given the new one before
    // they are repainted.
    for (DocView* view = WpvFirstView(); view; view = view->nextView) {
        view->document->pageBrush = brushes.page;
        WpvRepaint(*view);
    }
}

void WpvApplyUnitsChange() {
    // The exchange stores the present setting and returns the former one. Going from metric to
    // inches compares true with false, so the unit has changed.
    const bool unitChanged = std::exchange(WpvModule().metricRulers, UsesMetricSystem()) != UsesMetricSystem();
    ForEachView([&](DocView& view, Document& document) {
        if (unitChanged) {
            RulControl(view.hRuler, RulerCommand::SetScale, view.zoom, true);
            RulVControl(view.vRuler, RulerCommand::SetScale, view.zoom, true);
        }
        // Dates are laid out again even when the unit is the same.
        if (document.flags.Has(DocFlag::DateFields)) {
            // The flag is up only during this layout; left set, it would have later layouts
            // refresh the dates as well.
            document.flags.Set(DocFlag::RefreshDates);
            LayReformatDocument(document, view);
            document.flags.Clear(DocFlag::RefreshDates);
            WpvRepaint(view);
        }
    });
}

void WpvSaveViewSettings() {
    const AppPreferences& preferences = AppPrefs();
    // Writes the masked bits and not 0 or 1: a setting that is on is saved as the value of its
    // flag, so a reader should test for nonzero.
    const auto save = [](ProfileName key, auto flags) { PnmSetInt(ProfileName::QVLayoutrix, key, flags.Bits()); };
    SaveColour("FGColor", WpvModule().foregroundColour);
    SaveColour("BGColor", WpvModule().pageColour);
    PrfSetInt(kAppSection, "PICSWDOC", (preferences.docFlags & DocPref::PicturesWithDocument).Bits());
    PrfSetInt(kAppSection, "PICSCOMP", (preferences.docFlags & DocPref::CompressPictures).Bits());
    save(ProfileName::DocBackup, preferences.docFlags & DocPref::Backup);
    save(ProfileName::NewWindow, preferences.docFlags & DocPref::NewWindow);
    save(ProfileName::OldRulerStyle, preferences.docFlags & DocPref::FlatRulers);
    save(ProfileName::FrameGrid, preferences.viewFlags & ViewFlag::FrameOutlines);
    save(ProfileName::PgfBreaks, preferences.viewFlags & ViewFlag::ParagraphMarks);
    save(ProfileName::HRuler, preferences.viewFlags & ViewFlag::HRuler);
    save(ProfileName::VRuler, preferences.viewFlags & ViewFlag::VRuler);
    // Saved the other way round: the profile tells whether guides are shown, the flag whether they
    // are hidden.
    PrfSetInt(kAppSection, kGuidesShownKey, !preferences.viewFlags.Has(ViewFlag::GuidesHidden));
    PnmSetInt(ProfileName::QVLayoutrix, ProfileName::Display, preferences.display);
}

HCURSOR WpvCursor(int id) {
    // The system loads each cursor of a module once, and hands out the same one from then on.
    return LoadCursorA(AppMainModule, MAKEINTRESOURCEA(id));
}

HCURSOR WpvToolCursor(Tool tool) {
    constexpr int kArrow = 0;
    // Indexed by the value of the tool, so the order has to match the Tool enumeration; a tool
    // added in its middle needs an entry at the same place here.
    constexpr int kCursors[] = {
        cursor::NoTool,
        cursor::Text,
        cursor::Text2,
        cursor::Text3,
        cursor::LineSelect,
        kArrow,
        cursor::TextFrameTool,
        cursor::PictureTool,
        cursor::ZoomTool,
        cursor::Cross,
        cursor::LineTool,
        cursor::RectangleTool,
        cursor::RoundedRectangleTool,
        cursor::EllipseTool,
        cursor::TextEffectTool,
        cursor::GroupSelectTool,
        cursor::GroupLinkTool,
        cursor::RotateTool,
        cursor::RotatePick,
        cursor::OleTool,
    };
    // The conversion turns a negative value into a very large one, so a single comparison catches
    // values on both sides of the table. With 20 entries, 0 to 19 are looked up and anything else
    // gets the arrow.
    const auto index = static_cast<size_t>(tool);
    const int id = index < std::size(kCursors) ? kCursors[index] : kArrow;
    return id == kArrow ? AppArrowCursor() : WpvCursor(id);
}

// The module keeps ownership of the band. A caller that holds it across a change of screen size
// still has a live context, as replaced bands are kept until WpvShutdown.
DrawContext* WpvOffscreenContext() {
    return WpvModule().band;
}

void WpvPrinterChanged() {
    WpvScheduleStripFill();
    // The former context is gone, so no document may keep it, whatever becomes of the layout.
    const auto follow = [](Document* document) {
        if (document && !document->flags2.Has(DocFlag2::OwnDevice))
            document->refDevice = PrnReferenceContext;
    };
    follow(WpvClipboard().document);
    // All documents get the new context before any is laid out. This loop needs no drawing
    // context, so it reaches the views that ForEachView below would miss if it stopped early.
    for (DocView* view = WpvFirstView(); view; view = view->nextView)
        follow(view->document);
    ForEachView([](DocView& view, Document& document) {
        if (!document.flags2.Has(DocFlag2::OwnDevice)) {
            LayReformatDocument(document, view);
            WpvRepaint(view);
        }
    });
}
