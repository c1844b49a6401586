/*
 * Finds the text under a point in stages: the window's y gives the page, the page gives the point
 * in page units, a search of the objects gives a frame or else the main flow, and PosFromPoint
 * gives the position in that flow. The page's own objects are asked before those of its master,
 * and the main flow comes last. When no text is found, WpvPlaceCaretAt leaves the caret and the
 * active flow as they were.
 */
#include "docwin/text_hit.h"

#include <cstdlib>

#include "document/document.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "objects/editing/hit_test.h"
#include "objects/frames/navigation.h"
#include "objects/geometry.h"
#include "objects/page_lists.h"
#include "text/positions.h"

namespace {

// Walks a list of objects, with the members of groups, and keeps the best candidate so far. A
// direct hit has distance 0 and ends the walk, so the first in list order wins among overlapping
// objects. Equal distances also go to the earlier one. The search keeps its state, so each needs a
// new instance.
class FrameSearch {
public:
    FrameSearch(const DocView& view, POINT point, bool withPictures, bool nearest)
        : view_(view), point_(point), withPictures_(withPictures), nearest_(nearest) {}

    PageObject* In(PageObject* first) {
        for (PageObject* object = first; object && distance_ > 0; object = object->next) {
            if (object->designIndex == view_.designIndex && object->blockIndex == view_.blockIndex)
                Try(*object);
        }
        return best_;
    }

private:
    void Try(PageObject& object) {
        if (const GroupObject* group = As<GroupObject>(&object)) {
            // The result can be ignored, because the nested walk shares `best_` and `distance_`
            // with this one.
            In(group->firstMember);
        } else if (const TextFrame* frame = As<TextFrame>(&object)) {
            if (frame->options.storedOption)
                return;
            const RECT box = frame->Box();
            if (PtInRect(&box, point_))
                Offer(object, 0);
            else if (nearest_)
                Offer(object, std::abs(point_.y - box.top));
        } else if (withPictures_ && As<TurnableObject>(&object)) {
            if (ObjHitInnerRotated(object, point_, {}, ObjGetAngle(object)) != HitCode::None)
                Offer(object, 0);
        }
    }

    void Offer(PageObject& object, int distance) {
        if (distance < distance_) {
            distance_ = distance;
            best_ = &object;
        }
    }

    const DocView& view_;
    POINT point_;
    bool withPictures_;
    bool nearest_;
    PageObject* best_ = nullptr;
    int distance_ = INT16_MAX;
};

/// The frame's flow; `page` becomes the area of it that the frame shows.
TextFlow* WpvFrameFlow(TextFrame& frame, int& page) {
    // A master frame shows on many pages, and takes the one on which it was hit.
    frame.page = std::exchange(page, frame.areaIndex);
    return frame.flow;
}

}  // namespace

int WpvPageAtY(const DocView& view, int windowY) {
    return WpvPageAtViewOffset(view, view.originY + WpvUnitsY(view, windowY));
}

int WpvPageAtViewOffset(const DocView& view, int offset) {
    const Document& document = *view.document;
    int page = 0;
    // A page begins two gaps above its top. With a gap of 100 and the second page at 5000, offset
    // 4800 is on the second page and 4799 on the first. Offsets outside the document give the
    // first or the last page.
    while (page + 1 < document.pageCount && document.pages[page + 1].top - 2 * document.pageGap <= offset)
        ++page;
    return page;
}

bool WpvPlaceCaretAtWindowPoint(DocView& view, POINT windowPoint, FlagSet<TextHit> hits) {
    const int page = WpvPageAtY(view, windowPoint.y);
    const std::optional<POINT> point = WpvWindowToPage(view.document->mainFlow, view, page, windowPoint);
    return point && WpvPlaceCaretAt(view, *point, page, hits);
}

bool WpvPlaceCaretAt(DocView& view, POINT point, int page, FlagSet<TextHit> hits) {
    TextPos position{};
    TextFlow* flow = WpvFlowAtPoint(*view.document, view, position, point, page, hits);
    if (!flow || !position.paragraph)
        return false;
    // The caret's position has to belong to the active flow, so the flow is switched before the
    // position is stored.
    TfrActivateFlow(*flow, view);
    view.caret.position = position;
    WpvLocatePosition(*flow, view, view.caret);
    return true;
}

TextFlow* WpvFlowAtPoint(Document& document, DocView& view, TextPos& position, POINT point, int page,
                         FlagSet<TextHit> hits) {
    TextFlow* flow = nullptr;
    // WpvFrameFlow exchanges the page for the frame's area: a hit on page 4 in a frame that shows
    // area 2 sets the frame's page to 4 and `page` to 2. PosFromPoint thus gets an area index
    // either way, since in the main flow area and page have the same number.
    if (TextFrame* frame = As<TextFrame>(WpvObjectAtPoint(view, point, page, hits)))
        flow = WpvFrameFlow(*frame, page);
    else if (hits.Has(TextHit::MainFlow) && !document.flags.Has(DocFlag::NoMainFlow))
        flow = &document.mainFlow;
    if (flow)
        PosFromPoint(*flow, view, position, page, point.x, point.y, EndParagraph::Exclude, nullptr);
    return flow;
}

PageObject* WpvObjectAtPoint(DocView& view, POINT point, int page, FlagSet<TextHit> hits) {
    Document& document = *view.document;
    if (hits.Has(TextHit::PageObjects)) {
        const bool nearest = hits.Has(TextHit::NearestFrame);
        if (PageObject* frame = WpvFindFrameAt(document, view, document.pages[page], point, false, nearest))
            return frame;
    }
    // With NearestFrame the page's own search can succeed without a direct hit, and the master is
    // then not reached. The master itself is searched for direct hits only.
    if (!hits.Has(TextHit::MasterObjects) || document.flags2.Has(DocFlag2::NoMasterHits) ||
        !document.pageLayouts[0].ShowsMastersOn(page))
        return nullptr;
    const PageEntry* master = ObjGetMasterList(document, page);
    return master ? WpvFindFrameAt(document, view, *master, point, false, false) : nullptr;
}

PageObject* WpvFindFrameAt(Document&, DocView& view, const PageEntry& entry, POINT point, bool withPictures,
                           bool nearest) {
    return FrameSearch(view, point, withPictures, nearest).In(entry.first);
}

int WpvHitArea(const TextFlow& flow, const DocView& view, int page) {
    // The clamp covers a flow with fewer areas than the caret's area suggests: area 5 in a flow of
    // 3 gives 2.
    return flow.IsMain() ? page : std::min(view.caret.area, flow.areaCount - 1);
}
