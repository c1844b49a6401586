/*
 * Creates text frames from the document's defaults, copies them, and keeps the flow inside a frame
 * fitted to its box. A drag goes through TfrPlace to TfrCreate, which sets up shape, flags,
 * defaults, insets and flow in that order, since the later steps read what the earlier ones set.
 * From then on TfrLayoutFrame carries the frame's size over to its area of the flow and marks the
 * lines stale when size or insets differ. That area can be larger than the frame, where the text
 * may grow or is aligned downwards.
 */
#include "objects/frames/text_frame.h"

#include <algorithm>

#include "document/document.h"
#include "document/preferences.h"
#include "docwin/object_copy.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "foundation/memory_heap.h"
#include "objects/allocation.h"
#include "objects/editing/drag.h"
#include "objects/frames/flows.h"
#include "objects/frames/navigation.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/painting/borders.h"
#include "text/layout.h"

namespace {

constexpr int kSmallestDraggedSize = 2;

// A frame that the user draws starts in the first paragraph style, which is never deleted.
constexpr int kFirstStyle = 0;

// The flags must be set before this runs, because a top or bottom frame overrides the default
// vertical fit.
void TakeDefaults(TextFrame& frame, const FrameDefaults& defaults) {
    frame.border = defaults.border;
    frame.shade = defaults.shade;
    frame.options = defaults.options;
    frame.navigationOrder = defaults.navigationOrder;
    frame.maxWidth = defaults.maxWidth;
    frame.minWidth = defaults.minWidth;
    frame.maxHeight = defaults.maxHeight;
    frame.minHeight = defaults.minHeight;
    if (frame.flags.Has(ObjectFlag::TopFrame))
        frame.options.verticalFit = FrameFit::KeepStart;
    else if (frame.flags.Has(ObjectFlag::BottomFrame))
        frame.options.verticalFit = FrameFit::KeepEnd;
}

// However small the frame, a unit is left for the text.
void LeaveRoom(int& before, int& after, int size) {
    // With size 10, before 12 and after 5, before becomes 8 and after becomes 1, which leaves 1.
    // The first inset is cut first, and the second takes what remains.
    before = std::min(before, size - 2);
    after = std::min(after, size - before - 1);
}

// Reads the border and the inner size, so both must be set before. The result counts from the
// frame's outer edge, with the border's width included.
Margins InsetsFor(const TextFrame& frame, const Margins& textMargins) {
    const Margins lines = RndBorderWidths(frame.border);
    Margins insets = {lines.left + textMargins.left, lines.top + textMargins.top, lines.right + textMargins.right,
                      lines.bottom + textMargins.bottom};
    LeaveRoom(insets.left, insets.right, frame.innerSize.cx);
    LeaveRoom(insets.top, insets.bottom, frame.innerSize.cy);
    return insets;
}

// The height in which the text of a frame that follows it may be laid out.
int RoomToGrow(const TextFrame& frame) {
    // A maximum of 0 means that none is set. One that is set wins over the room on the page.
    if (frame.maxHeight != 0)
        return frame.maxHeight;
    const TextFlow& pages = frame.flow->document->mainFlow;
    if (frame.page >= 0 && frame.page < pages.areaCount) {
        const RECT text = Inset(pages.areas[frame.page].rect, pages.areas[frame.page].insets);
        // A top frame grows down to where the page's text begins: with its box at 50 and the text
        // at 200 it has 150. A bottom frame grows up to the end of the text in the same way. At
        // least 1 is given even if the two overlap.
        if (frame.flags.Has(ObjectFlag::TopFrame))
            return std::max<int>(1, text.top - frame.Box().top);
        if (frame.flags.Has(ObjectFlag::BottomFrame))
            return std::max<int>(1, frame.Box().bottom - text.bottom);
    }
    return frame.innerSize.cy;
}

// Text that is aligned downwards keeps the start that it has, with all of the frame's room below it.
int AreaHeight(const TextFrame& frame, Margins& insets) {
    if (frame.options.verticalFit != FrameFit::None)
        return RoomToGrow(frame);
    const int height = frame.innerSize.cy;
    const VerticalAlignment alignment = frame.flow->Alignment();
    // Doubles the room between the insets: a height of 100 with insets of 10 and 10 gives 180, of
    // which 160 is for text instead of 80.
    if (alignment == VerticalAlignment::Spread)
        return 2 * height - insets.Vertical();
    const Paragraph* first = frame.flow->first;
    if (alignment == VerticalAlignment::Top || !first || first->lineCount == 0)
        return height;
    // The top inset moves to the first line, and the area grows by as much, so the room for text
    // stays the same. With height 100, top inset 10 and the first line at 40, the area is 130 high
    // and still has 90 below its top inset.
    insets.top = first->lines[0].top;
    return height + insets.top - frame.insets.top;
}

}  // namespace

TextFrame* TfrCreate(Document& doc, DocView& view, const RECT& box, const Margins& textMargins, int page,
                     ObjectFlags flags, bool otherSide, int paraFormat) {
    // The scoped block owns the frame until Release at the end, so the early returns need not free
    // it.
    ScopedHeapBlock<TextFrame> frame(MemHeapNew<TextFrame>(*doc.objectHeap));
    if (!frame)
        return nullptr;
    ObjInitShape(ObjectType::TextFrame, *frame, box, page, doc.frameDefaults.wrap);
    ObjTakeDesignKeys(*frame, view);
    frame->flags = flags;
    TakeDefaults(*frame, doc.frameDefaults);
    frame->innerSize = {Width(box), Height(box)};
    frame->insets = InsetsFor(*frame, textMargins);

    // A frame without a page has a negative page number, but its flow needs a valid one and takes
    // page 0.
    frame->flow = TfrNewFlow(doc, std::max(page, 0), box, frame->insets, frame.Get(), paraFormat);
    if (!frame->flow)
        return nullptr;
    frame->flow->flags.Assign(FlowFlag::Master, frame->IsOnMaster());
    LayRunFlow(*frame->flow, view);

    const PageList masterList = otherSide ? PageList::FacingMaster : PageList::Master;
    if (page >= 0 && !ObjLinkToPage(doc, *frame, nullptr, page, frame->IsOnMaster() ? masterList : PageList::Own)) {
        // The flow was made separately from the frame's block and has to be released before that
        // block is given up.
        TfrReleaseFlow(*frame);
        return nullptr;
    }
    doc.modified = true;
    return frame.Release();
}

bool TfrPlace(Document& doc, DocView& view, const RECT& box, int page, ObjectFlags flags, bool activate, bool otherSide,
              int paraFormat) {
    WpvSetSelectionShown(view, false);
    view.selectionMode = SelectionMode::Caret;
    TextFrame* frame = TfrCreate(doc, view, box, doc.frameDefaults.insets, page, flags, otherSide, paraFormat);
    if (!frame)
        return false;
    // Without activation the caret and the tool stay as they are; just the surrounding text is
    // laid out again.
    if (!activate) {
        ObjReflowAround(doc, *frame);
        return true;
    }

    TfrActivateAt(*frame->flow, view, FlowEnd::Start);
    if (!AppPrefs().docFlags.Has(DocPref::StickyTools))
        WpvSetTool(view, Tool::Text);
    WpvSetSelectionShown(view, true);
    ObjIntroduce(view, *frame);
    return true;
}

void TfrCreateFromDrag(Document& doc, DocView& view) {
    // A drag of less than 2 units in either direction creates nothing, so a mere click leaves no
    // tiny frame behind.
    const RECT box = objDrag.tracked;
    if (Width(box) >= kSmallestDraggedSize && Height(box) >= kSmallestDraggedSize)
        TfrPlace(doc, view, box, WpvMouseTrack().dragPage, ObjectFlag::WrapBeside, true, false,
                 doc.paraStyles[kFirstStyle].format);
}

TextFrame* TfrCopy(Document& target, Document& source, const TextFrame& frame, bool withFlow) {
    ScopedHeapBlock<TextFrame> copy(ObjNew<TextFrame>(target));
    if (!copy)
        return nullptr;
    *copy = frame;
    ObjDetachCopy(*copy);
    // The assignment has copied the source's flow pointer too. It is dropped before anything can
    // fail, so the copy never refers to a flow that belongs to the original.
    copy->flow = nullptr;
    // Colours need translating just between two documents; within one they stay valid.
    if (&source != &target &&
        !(WpvRemapBoxColors(source, target, copy->border) && WpvRemapShadeColors(source, target, &copy->shade, 1)))
        return nullptr;

    if (withFlow && frame.flow) {
        copy->flow = TfrCopyFlow(target, copy.Get(), source, *frame.flow, frame.areaIndex, frame.areaIndex == 0);
        if (!copy->flow)
            return nullptr;
        // The copied flow is new and starts with this frame, whichever area the original had in
        // its own flow.
        copy->areaIndex = 0;
    }
    return copy.Release();
}

void TfrLayoutFrame(TextFrame& frame, bool force) {
    // Must come first, since the widths and heights below are taken from the inner size that it
    // derives.
    ObjFitInnerBox(frame);
    if (!frame.flow)
        return;
    TextFlow& flow = *frame.flow;
    FlowArea& area = flow.areas[frame.areaIndex];

    const FrameFit fit = frame.options.horizontalFit;
    // Lines may be laid out wider than the frame. With an inner width of 200 and a maximum of 500
    // they get 500, while the area itself stays 200 wide unless the fit is AtMaximum.
    area.layoutWidth = fit != FrameFit::None && frame.maxWidth != 0 ? frame.maxWidth : frame.innerSize.cx;
    const int width = fit == FrameFit::AtMaximum ? area.layoutWidth : frame.innerSize.cx;
    Margins insets = frame.insets;
    const int height = AreaHeight(frame, insets);
    // Compared before the area is overwritten below. Position is left out, so a frame that has
    // merely moved keeps its lines.
    const bool changed = width != Width(area.rect) || height != Height(area.rect) || insets != area.insets;

    const RECT inner = ObjGetInnerBox(frame);
    area.rect = RectAt(inner.left, inner.top, width, height);
    area.insets = insets;
    area.page = std::max(frame.page, 0);
    if (force || changed) {
        flow.lineSpread = 0;
        flow.staleLines = true;
    }
    TfrRefreshStaleLines(flow);
}

// The flow knows whole quarter turns alone: a frame turned by one and a half quarters has its text
// flow set to one. The box is not refitted here.
void TfrSetAngle(TextFrame& frame, int angle) {
    frame.angle = angle;
    if (frame.flow)
        frame.flow->SetQuarterTurns(ObjQuarterTurns(angle));
}
