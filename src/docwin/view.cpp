/*
 * Keeps every view made here in a list of all views, which the search by path walks, and in a list
 * of its document. Drawing goes through a context counted in `dcUses`: the outermost acquisition
 * fetches and prepares it, and the last release gives it back, while a view without a window
 * borrows the module's band. A range is shown by inverting pixels, so `selectionShown` has to
 * agree with the screen. Code that changes the tool, the mode or the range therefore hides the
 * selection first and shows it again afterwards.
 */
#include "docwin/view.h"

#include <algorithm>

#include "document/document.h"
#include "document/preferences.h"
#include "docwin/module.h"
#include "docwin/rulers/ruler.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "graphics/memory_context.h"
#include "objects/frames/navigation.h"
#include "objects/painting/handles.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/text_painter.h"
#include "platform/base/text.h"
#include "text/font_cache.h"

namespace {

/// How far inside the window the corner of the text lies in a new view.
constexpr int kHomeInset = 120;

/// Enough for the name of the client class, which is all that a window's class is compared with.
constexpr size_t kClassNameSize = 32;

// New views go in front, so a search meets the latest one first.
DocView* allViews = nullptr;

// Shows and hides alike, since inverting the same pixels twice restores them. Call it only when
// the state really changes.
void InvertRange(DocView& view) {
    if (!view.window)
        return;
    // Until the layout has placed both ends, only painting can tell which pixels belong to the range.
    if (!view.anchor.IsPlaced() || !view.caret.IsPlaced()) {
        InvalidateRect(view.window, nullptr, FALSE);
        return;
    }
    if (ViewDc context{view})
        RndDrawSelection(*context, *view.activeFlow, view, kNoAreaMapped, view.anchor, view.caret);
}

// For a null window the name stays empty and does not match.
bool IsMdiClient(HWND window) {
    char name[kClassNameSize] = "";
    GetClassNameA(window, name, sizeof name);
    return EqualNoCase(name, "MDIClient");
}

}  // namespace

DocView* WpvFirstView() {
    return allViews;
}

DocView* WpvCreateView(HWND window, Document& document) {
    DocView* view = MemNew<DocView>();
    if (!view)
        return nullptr;
    view->window = window;
    // Set before the calls below, because `WpvHomeView` reads the document's page layouts.
    view->document = &document;
    view->zoom = kZoomActualSize;
    view->textTool = true;
    view->flags = AppPrefs().viewFlags;
    view->charBarDirty = view->paraBarDirty = true;
    WpvHomeView(*view);
    TfrActivateFlow(document.mainFlow, *view);

    view->nextInDocument = std::exchange(document.views, view);
    view->nextView = std::exchange(allViews, view);
    return view;
}

void WpvInitView(DocView& view) {
    view.selectionMode = SelectionMode::Caret;
    view.selectionShown = false;
    view.tool = Tool::Text;
    view.textTool = true;
    view.currentObject = nullptr;
    view.selectedCount = 0;
    view.currentPage = 0;
    view.zoom = kZoomActualSize;
    view.zoomMode = ZoomMode::Explicit;
    view.bounds = {0, 0, INT16_MAX, INT16_MAX};
    view.boundsOffset = {};
    view.scrollLimits = {-INT16_MAX, INT16_MAX, -INT32_MAX, INT32_MAX};
    WpvHomeView(view);
    // A context is present only while somebody holds it; it then has to follow the zoom just
    // reset.
    if (view.dc)
        GfxSetLogicalResolution(*view.dc, kUnitsPerInch, kUnitsPerInch);

    // The text in which the caret stood may have gone with the document's earlier contents.
    TextFlow& mainFlow = view.document->mainFlow;
    view.activeFlow = &mainFlow;
    view.findFlow = nullptr;
    if (mainFlow.first) {
        WpvPutCaret(view, *mainFlow.first, 0);
        view.anchor = view.caret;
    }
    RulControl(view.hRuler, RulerCommand::SetScale, kZoomActualSize);
    RulVControl(view.vRuler, RulerCommand::SetScale, kZoomActualSize);
}

void WpvFreeView(DocView* view) {
    if (!view)
        return;
    // A view without a window only borrows its context, so there is nothing to release.
    if (view->window && view->dc) {
        FmtReleaseFontSelection(*view->dc);
        GfxReleaseContext(view->dc);
    }
    if (view->document)
        view->document->views = nullptr;
    // Walking the links rather than the views lets the head be removed like any other entry.
    for (DocView** link = &allViews; *link; link = &(*link)->nextView) {
        if (*link == view) {
            *link = view->nextView;
            break;
        }
    }
    MemFree(view);
}

DrawContext* WpvGetDC(DocView& view) {
    if (!view.document)
        return nullptr;
    // Only the outermost call fetches a context. After two calls `dcUses` is 2, and only the
    // second release gives the context back.
    if (view.dcUses == 0) {
        view.dc = view.window ? GfxGetWindowContext(view.window) : WpvModule().band;
        if (!view.dc)
            return nullptr;
        // The band is taken as it is, without being set up for this view.
        if (view.window)
            WpvSetupDC(*view.dc, view);
    }
    // Counted only on success, so a call that returned null needs no release.
    ++view.dcUses;
    return view.dc;
}

void WpvReleaseDC(DocView& view) {
    // The order matters: the count also falls for a view without a window, but its band then stays
    // in place.
    if (view.dcUses == 0 || --view.dcUses > 0 || !view.window)
        return;
    // The font has to leave the context before the context itself goes.
    FmtReleaseFontSelection(*view.dc);
    GfxReleaseContext(std::exchange(view.dc, nullptr));
}

void WpvSetupDC(DrawContext& context, const DocView& view) {
    GfxSetLogicalResolution(context, view.zoom, view.zoom);
    GfxSetTextAlign(context, TA_BASELINE);
    GfxSetBackColour(context, kTransparent);
}

void WpvHomeView(DocView& view) {
    const Document& document = *view.document;
    if (document.pageLayouts.count == 0)
        return;
    const PageLayout& layout = document.pageLayouts[0];
    // Without a context the width cannot be converted. With 0 the text does not count as narrower
    // than the window, and the margins alone decide.
    const int windowWidth = view.dc ? WpvUnitsX(view, WpvClientRect(view).right) : 0;
    const int textWidth = layout.page.right - layout.margins.Horizontal();

    int left = layout.margins.left;
    int top = layout.margins.top;
    if (textWidth < windowWidth) {
        // Centres the column as far as the page's edge allows. With a left margin of 1440, a text
        // width of 9000 and a window of 10000, half the spare 1000 is taken off, which leaves 940;
        // a window of 12000 would give -60, so 0 is used.
        left = std::max(0, left - (windowWidth - textWidth) / 2);
        top /= 2;
    }
    view.originX = left - kHomeInset;
    view.originY = kUnitsPerInch + top - kHomeInset;
    if (view.dc)
        WpvSetScrollRanges(view);
}

std::optional<POINT> WpvWindowToPage(TextFlow& flow, DocView& view, int area, POINT windowPoint) {
    // Held across both calls, because the first sets the mapping by which the second converts the
    // point.
    ViewDc context(view);
    if (!context)
        return std::nullopt;
    RndMapPage(flow, view, area, *context);
    return GfxDevToLogPoint(*context, windowPoint);
}

int WpvRoundToDevice(int length, int deviceUnits, int unitsPerInch) {
    // To device units and back. With 96 device units and 1440 units to the inch, a length of 100
    // comes to 7 device units, and so to 105.
    return UtilMulDiv64(UtilMulDiv64(length, deviceUnits, unitsPerInch), unitsPerInch, deviceUnits);
}

bool WpvMakeDocDevice(DrawContext& context, Document& document) {
    if (document.flags2.Has(DocFlag2::OwnDevice))
        return true;
    DrawContext* device = GfxCreateMemContext(context, 1, 1);
    // The document keeps its former device and lacks the flag, so a later call tries again.
    if (!device)
        return false;
    GfxSetLogicalResolution(*device, kUnitsPerInch, kUnitsPerInch);
    document.refDevice = device;
    document.flags2.Set(DocFlag2::OwnDevice);
    // Fonts cached for the former device do not fit the new one.
    FmtFlushFontCache(&document);
    return true;
}

bool WpvKeepsToFrames(const Document& document) {
    return document.flags.HasAny({DocFlag::NoMainFlow, DocFlag::NearestFrame});
}

void WpvSyncSelectionMode(DocView& view) {
    const bool onObjects = view.currentObject != nullptr;
    if (!IsTextTool(view.tool) || onObjects == (view.selectionMode == SelectionMode::Objects))
        return;
    // Hidden under the old mode and shown under the new one, since the mode helps to decide what
    // is drawn. Changing it in between would leave the old marks on the screen.
    WpvSetSelectionShown(view, false);
    view.selectionMode = onObjects ? SelectionMode::Objects : SelectionMode::Caret;
    WpvSetSelectionShown(view, true);
}

void WpvSetSelectionShown(DocView& view, bool show) {
    // Handles and ranges are drawn only on a real change, for a second inversion would wipe out
    // the first. The caret is passed on even when the state stays the same.
    const bool changes = view.selectionShown != show;
    if (ShowsHandles(view.EffectiveTool())) {
        if (ViewDc context{view}; context && changes)
            ObjDrawAllHandles(view, show);
    } else if (!IsTextTool(view.tool)) {
        return;
    } else if (view.HasRange()) {
        if (changes)
            InvertRange(view);
    } else if (show) {
        WpvShowCaret(view);
    } else if (view.hasFocus) {
        WpvHideCaret(view);
    }
    view.selectionShown = show;
}

HWND WpvFindDocWindow(const char* path, const DocView* except) {
    if (!path)
        return nullptr;
    for (const DocView* view = allViews; view; view = view->nextView) {
        if (view != except && view->window && EqualNoCase(view->document->path, path))
            return view->window;
    }
    return nullptr;
}

HWND WpvActivateDocWindow(const char* path, const DocView* except) {
    const HWND window = WpvFindDocWindow(path, except);
    HWND child = window;
    // Climbs to the window directly below the MDI client, which is the one that WM_MDIACTIVATE
    // takes. If there is no such client above, `child` ends as null and nothing is activated, but
    // the window found is still returned.
    while (child && !IsMdiClient(GetParent(child)))
        child = GetParent(child);
    if (child) {
        SendMessageA(GetParent(child), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        if (IsIconic(child))
            SendMessageA(child, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    return window;
}

RECT WpvClientRect(const DocView& view) {
    RECT client{};
    if (view.window)
        GetClientRect(view.window, &client);
    return client;
}

void WpvRepaint(const DocView& view) {
    if (view.window)
        InvalidateRect(view.window, nullptr, TRUE);
}
