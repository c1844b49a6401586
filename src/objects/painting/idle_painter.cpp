// The pass that repaints a view from top to bottom after its layout, one band for each idle turn.
#include <algorithm>

#include "document/document.h"
#include "docwin/module.h"
#include "docwin/text_hit.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "objects/painting/band.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/page_painter.h"
#include "runtime/message_loop.h"

namespace {

constexpr int kLowestBand = 50;
constexpr int kBandStep = 25;
constexpr DWORD kSlowBandMs = 110;
constexpr DWORD kFastBandMs = 55;

// In pixels. It follows the speed of painting, so that a key never waits long.
int bandHeight = 250;

void AdaptBandHeight(DWORD elapsed, bool fullHeight) {
    if (elapsed > kSlowBandMs)
        bandHeight = std::max(bandHeight - kBandStep, kLowestBand);
    else if (elapsed < kFastBandMs && fullHeight)
        bandHeight = std::min<int>(bandHeight + kBandStep, WpvModule().bandSize.cy);
}

// `rest` is the part of the window that the pass has yet to paint. False when the pass is over.
bool PaintBand(Document& doc, DocView& view, DrawContext& dc, const RECT& rest) {
    const std::optional<RECT> caret = RndCaretInWindow(view);
    const int page = view.bandPage;
    if (!RndMapPage(doc.mainFlow, view, page, dc))
        return false;
    const int pageEnd = GfxLogToDevY(dc, RndGetPageRect(doc.mainFlow, page).bottom + doc.pageGap);
    if (pageEnd <= rest.top) {
        ++view.bandPage;
        return true;
    }
    if (AppKeyWaiting())
        return true;

    const int bottom = std::min<int>({rest.top + bandHeight, rest.bottom, pageEnd});
    const Band band(view, dc, {rest.left, rest.top, rest.right, bottom});
    band.Fill(BrushGetStock(StockBrush::Workspace));
    const DWORD start = GetTickCount();
    const PaintResult result = RndPaintPage(doc, view, page, band.Context(), PaintFlag::Interruptible, false);
    if (result != PaintResult::Done || AppKeyWaiting())
        return result != PaintResult::Failed;

    band.CopyToWindow({&rest, 1}, caret);
    AdaptBandHeight(GetTickCount() - start, Height(band.Rect()) == bandHeight);
    view.bandTop = band.Rect().bottom;
    if (view.bandTop == pageEnd)
        ++view.bandPage;
    return view.bandTop < rest.bottom;
}

}  // namespace

void RndPaintNextBand(Document& doc, DocView& view) {
    const ViewDc dc(view);
    if (!view.window || !dc || !WpvModule().band) {
        view.bandState = BandState::Idle;
        return;
    }
    if (view.bandState == BandState::Requested) {
        view.bandPage = WpvPageAtY(view, 0);
        view.bandTop = 0;
        view.bandState = BandState::Painting;
    }

    RECT rest = WpvClientRect(view);
    rest.top = view.bandTop;
    const bool pastLastPage = view.bandPage >= doc.mainFlow.areaCount;
    if (pastLastPage)
        GfxFillDevRect(*dc, rest, BrushGetStock(StockBrush::Workspace));
    if (pastLastPage || IsRectEmpty(&rest) || !PaintBand(doc, view, *dc, rest))
        view.bandState = BandState::Idle;
}
