#include "objects/object_layout.h"

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/format_strip.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "objects/editing/selection.h"
#include "objects/effects/text_effect.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "objects/painting/handles.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "objects/pictures/picture_object.h"
#include "text/layout.h"
#include "text/positions.h"

namespace {

// Handles lie up to two pixels outside an object, and rounding can add one.
constexpr int kInvalidMarginPixels = 3;

void LayOutFrame(Document& doc, TextFrame& frame, bool relayout) {
    TfrLayoutFrame(frame, relayout);
    if (DocView* view = doc.views) {
        if (view->activeFlow == frame.flow)
            WpvShowCaret(*view);
        FmtFormatBarDeferSync(*view);
    }
}

bool LayOutContent(Document& doc, PageObject& object, int page, ObjectUpdates updates) {
    const bool relayout = updates.Has(ObjectUpdate::Relayout);
    if (auto* ole = As<OleObject>(&object))
        return OclFitExtent(doc, *ole);
    if (auto* frame = As<TextFrame>(&object))
        LayOutFrame(doc, *frame, relayout);
    else if (auto* group = As<GroupObject>(&object))
        GrpMoveMembers(doc, *group, page, updates.Has(ObjectUpdate::Redraw));
    else if (auto* picture = As<PictureObject>(&object); picture && relayout)
        PctLayout(*picture);
    else if (auto* effect = As<EffectObject>(&object); effect && relayout)
        TfxLayout(*effect);
    return true;
}

// The line before may now have room for the first word.
void InvalidateFromLineBefore(TextFlow& flow, TextPos position) {
    PosPrevLine(position, SkipGroup::No, OnFirstLine::GoToStart);
    LayInvalidateFrom(flow, &position);
}

void ReflowAnchor(const PageObject& object) {
    if (!object.anchorFlow || !object.anchorParagraph)
        return;
    TextPos position{};
    position.paragraph = object.anchorParagraph;
    position.number = object.anchorParagraph->number;
    PosParagraphHome(position);
    InvalidateFromLineBefore(*object.anchorFlow, position);
}

bool LayoutWillReach(const TextFlow& flow, int area) {
    if (!flow.IsPending())
        return false;
    const TextPos& restart = flow.restart;
    return !restart.paragraph ||
           (restart.line < restart.paragraph->lineCount && restart.paragraph->lines[restart.line].area < area);
}

void ReflowMainText(TextFlow& flow, int page) {
    if (page < flow.areaCount && !LayoutWillReach(flow, page) && flow.areas[page].start.paragraph)
        InvalidateFromLineBefore(flow, flow.areas[page].start);
}

/// Marks the text of a frame that flows around the objects of its page, and of every such frame that a group holds
/// however deeply; tells whether there was any.
bool MarkFlowingText(PageObject& object) {
    if (auto* group = As<GroupObject>(&object)) {
        bool marked = false;
        for (PageObject& member : ObjectChain(group->firstMember))
            marked = MarkFlowingText(member) || marked;
        return marked;
    }
    auto* frame = As<TextFrame>(&object);
    if (!frame || !frame->flow || !frame->flags.Has(ObjectFlag::FlowsAround))
        return false;
    LayInvalidateFrom(*frame->flow, nullptr);
    return true;
}

// A frame in a group lies in no page list, yet its text flows around the objects of the page all the same.
void ReflowFrames(const PageEntry* entry) {
    if (!entry)
        return;
    for (PageObject& object : ObjectChain(entry->first))
        MarkFlowingText(object);
}

int FirstPageOfSameLayout(const Document& doc, int page) {
    while (page > 0 && doc.pages[page - 1].layout == doc.pages[page].layout)
        --page;
    return page;
}

}  // namespace

bool ObjUpdateLayout(Document& doc, PageObject& object, int page, ObjectUpdates updates) {
    const bool reflow = updates.Has(ObjectUpdate::Reflow);
    if (page >= 0 && page != object.page) {
        if (reflow)
            ObjReflowAround(doc, object);
        if (!ObjMoveToPage(doc, object, page))
            return false;
    }

    const bool laidOut = LayOutContent(doc, object, page >= 0 ? page : object.page, updates);
    if (GroupObject* group = GroupOf(&object); group && updates.Has(ObjectUpdate::Group))
        GrpUpdateBounds(doc, *group);
    if (reflow)
        ObjReflowAround(doc, object);
    if (updates.Has(ObjectUpdate::Redraw) && !object.IsAnchored() && doc.views)
        ObjRedraw(*doc.views, object);
    return laidOut;
}

void ObjReflowAround(Document& doc, PageObject& object) {
    if (object.IsAnchored()) {
        ReflowAnchor(object);
        return;
    }
    // Text that flows around the other objects meets them elsewhere once its frame, or a group that holds it, has
    // moved, whether or not other text flows around the frame.
    const bool ownText = MarkFlowingText(object);
    const bool affects = object.Wrapping() != WrapMode::None && ObjPageEntry(doc, object.page);
    if (affects) {
        const int page = object.IsOnMaster() ? FirstPageOfSameLayout(doc, object.page) : object.page;
        ReflowMainText(doc.mainFlow, page);
        ReflowFrames(&doc.pages[page]);
        // On facing pages the object's own master list need not be the one of the first page that shows it.
        if (object.IsOnMaster())
            ReflowFrames(ObjEntryOf(doc, object));
    }

    if ((ownText || affects) && doc.layoutState == DocLayoutState::Idle) {
        LayQueueDocument(doc);
        doc.layoutState = DocLayoutState::Visible;
    }
}

void ObjRedraw(DocView& view, PageObject& object) {
    const MappedPage dc(view, object.page);
    if (!dc)
        return;
    RndDrawObject(*view.document, view, object, object.page, *dc, PaintFlag::EraseFirst);
    if (ShowsHandles(view.tool) && object.state.selected)
        ObjPaintHandles(view, object, *dc, false, true);
    ObjInvalidate(view, object);
}

void ObjInvalidate(DocView& view, const PageObject& object) {
    if (const MappedPage dc{view, object.page})
        RndInvalidateRect(view, *dc, ObjGetRect(object, ObjectRect::OuterOnPage), kInvalidMarginPixels);
}

void ObjRepaint(DocView& view, const PageObject& object) {
    if (!object.IsAnchored() && object.Wrapping() == WrapMode::None)
        ObjInvalidate(view, object);
    else if (const MappedPage dc{view, object.page})
        RndEraseObjectArea(*view.document, object, *dc);
}

void ObjIntroduce(DocView& view, PageObject& object) {
    if (const MappedPage dc{view, object.page})
        RndDrawObject(*view.document, view, object, object.page, *dc, PaintFlag::EraseFirst);
    // The erasing reaches into the neighbours, and nothing else repaints after an object that text ignores.
    ObjInvalidate(view, object);
    ObjSelect(view, &object);
    UndRecordObjects(view, UndoAction::NewObject);
    ObjReflowAround(*view.document, object);
}

bool ObjPlaceNew(Document& doc, DocView& view, PageObject& object, int page) {
    if (!ObjLinkToPage(doc, object, nullptr, page)) {
        ObjDestroy(doc, object);
        return false;
    }
    ObjIntroduce(view, object);
    return true;
}
