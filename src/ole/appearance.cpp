// An object's size and its picture.
#include "graphics/context.h"
#include "graphics/geometry.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/presentation.h"

namespace {

std::optional<SIZEL> ReadExtent(const ContainerLine& line) {
    SIZEL extent{};
    if (line.busy || !line.view || FAILED(line.view->GetExtent(line.aspect, -1, nullptr, &extent)))
        return std::nullopt;
    return extent;
}

bool DrawView(const ContainerLine& line, const DrawContext& dc, const RECT& pixels) {
    const ScopedDcState state(dc.dc);
    SetTextAlign(dc.dc, TA_LEFT);
    const RECTL bounds{pixels.left, pixels.top, pixels.right, pixels.bottom};
    const RECTL* window = dc.kind == ContextKind::Metafile ? &bounds : nullptr;
    return SUCCEEDED(line.view->Draw(line.aspect, -1, nullptr, nullptr, nullptr, dc.dc, &bounds, window, nullptr, 0));
}

}  // namespace

std::optional<SIZEL> CntGetExtent(const ContainerNode& node) {
    return ReadExtent(*node.line);
}

bool CntLineRefreshExtent(ContainerLine& line) {
    if (line.busy || !line.view)
        return false;
    const SIZEL extent = ReadExtent(line).value_or(SIZEL{});
    if (extent == line.extent)
        return false;
    line.extent = extent.cx > 0 || extent.cy > 0 ? extent : kDefaultExtent;
    return true;
}

bool CntSetExtent(ContainerNode& node, SIZEL extent) {
    ContainerLine& line = *node.line;
    if (!CntLineLoad(line))
        return false;
    line.extent = extent;
    const bool wasRunning = OleIsRunning(line.object.Get());
    line.extentPending = !wasRunning;
    if (wasRunning)
        line.object->SetExtent(line.aspect, &extent);
    else if (KitHasStatus(*line.object, line.aspect, OLEMISC_RECOMPOSEONRESIZE) && SUCCEEDED(CntLineRun(line)))
        CntLineClose(line, CloseMode::SaveIfDirty);  // Running it has handed it the pending extent.
    return true;
}

bool CntDrawLine(ContainerNode& node, DrawContext& dc, const RECT& rect) {
    ContainerLine& line = *node.line;
    if (!CntLineLoad(line))
        return false;
    const RECT pixels = GfxOrderCorners(GfxLogToDevRect(dc, rect));
    const bool drawn = DrawView(line, dc, pixels);
    if (line.serverWindowOpen && dc.kind != ContextKind::Printer)
        KitDrawShading(dc.dc, pixels);
    if (line.updateOption == OLEUPDATE_ALWAYS)
        CntLineBindIfRunning(line);
    return drawn;
}
