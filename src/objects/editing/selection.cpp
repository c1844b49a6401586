/*
 * Keeps three pieces of state in step: the selected flag of each object, the view's selectedCount
 * and currentObject, and the handles on the screen. The flag changes through SetSelected, which
 * adjusts the count and the handles along with it. ObjSelectionScope works out the list to walk
 * from the current object unless the view has a group scope, so the code here asks for the scope
 * before it clears currentObject. The ruler marks follow from the bounds of the selected objects,
 * and are left alone while a SelectionBatch is open.
 */
#include "objects/editing/selection.h"

#include "document/document.h"
#include "docwin/mouse.h"
#include "docwin/rulers/ruler.h"
#include "docwin/selection.h"
#include "graphics/context.h"
#include "graphics/geometry.h"
#include "objects/geometry.h"
#include "objects/painting/handles.h"
#include "objects/painting/page_mapping.h"
#include "text/positions.h"

namespace {

// Shared by all views, and counts nested batches: marks are updated only while it is 0.
int openBatches = 0;

bool HandlesShown(const DocView& view) {
    return view.selectionShown && (ShowsHandles(view.tool) || view.selectionMode == SelectionMode::Objects);
}

void SetSelected(DocView& view, PageObject& object, bool selected) {
    // std::exchange gives back the old flag, so an object already in the wanted state leaves the
    // count and the handles untouched.
    if (std::exchange(object.state.selected, selected) == selected)
        return;
    view.selectedCount += selected ? 1 : -1;
    if (HandlesShown(view))
        ObjDrawHandles(view, object, selected);
}

// Both objects must lie in the same list: neither anchored, both on a master or both not, in the
// same group or in none, and the new one on the view's current page. Otherwise ObjSelect replaces
// the selection instead of extending it.
bool CanJoinSelection(const DocView& view, const PageObject& object) {
    const PageObject* current = view.currentObject;
    return current && !current->IsAnchored() && !object.IsAnchored() && current->IsOnMaster() == object.IsOnMaster() &&
           GroupOf(current) == GroupOf(&object) && object.page == view.currentPage;
}

// Leaving a group also takes away the frames that all its members show.
void ClearSelection(DocView& view, const GroupObject* nextGroup) {
    // Remembered here because ObjSelectAll sets currentObject to null.
    PageObject* previous = view.currentObject;
    ObjSelectAll(view, false);
    if (view.selectionShown && GroupOf(previous) && GroupOf(previous) != nextGroup) {
        // The old current object is put back just while the frames of its group are taken away.
        const ScopedValue scope(view.currentObject, previous);
        ObjDrawAllHandles(view, false);
    }
}

// Makes the first selected object the current one.
void ObjPickCurrent(DocView& view) {
    // The scope must be taken before currentObject is cleared, since it may depend on it. When
    // nothing in it is selected, currentObject stays null.
    const ObjectChain scope = ObjSelectionScope(view);
    view.currentObject = nullptr;
    for (PageObject& object : scope) {
        if (object.state.selected) {
            view.currentObject = &object;
            return;
        }
    }
}

void ToggleSelected(DocView& view, PageObject& object, bool entersGroup) {
    view.currentObject = &object;
    view.currentPage = object.page;
    if (entersGroup && HandlesShown(view))
        ObjDrawAllHandles(view, true);
    SetSelected(view, object, !object.state.selected);
    // An object that was toggled off cannot stay current. It is still the current one at this
    // point, which lets ObjPickCurrent find its list.
    if (!object.state.selected)
        ObjPickCurrent(view);
}

}  // namespace

ObjectChain ObjSelectionScope(const DocView& view) {
    PageObject* current = view.groupScope ? view.groupScope : view.currentObject;
    if (const GroupObject* group = GroupOf(current))
        return ObjectChain(group->firstMember);
    // The chain stops before the next object, so it holds this one alone.
    if (current && current->IsAnchored())
        return ObjectChain(current, current->next);
    if (current && current->IsOnMaster()) {
        const PageEntry* master = ObjEntryOf(*view.document, *current);
        return ObjectChain(master ? master->first : nullptr);
    }
    return ObjectChain(ObjFirstOnPage(view));
}

void ObjSelect(DocView& view, PageObject* object, Selecting how) {
    const bool extend = how == Selecting::Extend && object && CanJoinSelection(view, *object);
    // Choosing an object that is selected already keeps the whole selection and just moves the
    // current object. A request to extend that cannot join ends here as well.
    if (!extend && object && object->state.selected) {
        view.currentObject = object;
        return;
    }

    const GroupObject* group = GroupOf(object);
    // Worked out before ClearSelection, which sets currentObject to null: afterwards every member
    // would seem to enter its group anew.
    const bool entersGroup = group && group != GroupOf(view.currentObject);
    if (!extend)
        ClearSelection(view, group);
    if (object)
        ToggleSelected(view, *object, entersGroup);
    ObjUpdateRulerMarks(view);
}

void ObjSelectAll(DocView& view, bool select) {
    PageObject* first = nullptr;
    for (PageObject& object : ObjSelectionScope(view)) {
        // The design limits what gets selected, but not what gets deselected, so objects of other
        // designs are cleared too.
        if (select && !ObjInViewDesign(object, view))
            continue;
        SetSelected(view, object, select);
        first = first ? first : &object;
    }
    if (!select) {
        view.currentObject = nullptr;
        view.selectedCount = 0;
    } else if (first) {
        view.currentObject = first;
    }
}

SelectionBatch::SelectionBatch(DocView& view) : view_(view) {
    ++openBatches;
}

SelectionBatch::~SelectionBatch() {
    // Must come before the update, which returns while a batch is open. Of nested batches, the
    // outermost brings the marks up to date.
    --openBatches;
    ObjUpdateRulerMarks(view_);
}

RECT ObjSelectionBounds(const DocView& view) {
    return ObjListBounds(ObjSelectionScope(view), BoundsOf::Selected);
}

void ObjSelectInBand(DocView& view, const RECT& band, UINT keys) {
    // The band adds only to a selection that lies in the same list.
    const int page = WpvMouseTrack().dragPage;
    const PageObject* current = view.currentObject;
    if (current && (current->page != page || current->IsMember() || current->IsAnchored() || current->IsOnMaster()))
        ObjSelect(view, nullptr);
    view.currentPage = page;

    const RECT ordered = GfxOrderCorners(band);
    for (PageObject& object : ObjectChain(ObjFirstOnPage(view))) {
        if (ObjInViewDesign(object, view) && ObjRectsMeet(ObjGetRect(object), ordered)) {
            const bool wasSelected = object.state.selected;
            // An object the band meets becomes selected if it was not. One that was selected stays
            // so, unless Ctrl is down, which deselects it.
            SetSelected(view, object, !wasSelected || !(keys & MK_CONTROL));
            if (!wasSelected)
                view.currentObject = &object;
        } else if (!(keys & (MK_SHIFT | MK_CONTROL))) {
            SetSelected(view, object, false);
        }
    }
    // The loop may have deselected the current object; the first one still selected then takes its
    // place.
    if (view.currentObject && !view.currentObject->state.selected)
        ObjPickCurrent(view);
}

bool ObjSelectAnchorText(DocView& view, const PageObject& object) {
    if (!object.anchorFlow || !object.anchorParagraph)
        return false;
    TextPos start{}, end{};
    // The range runs from the start of the anchor's line to the start of the next: for anchorLine
    // 2, from (2, 0) to (3, 0).
    PosInit(start, *object.anchorParagraph, object.anchorLine, 0);
    PosInit(end, *object.anchorParagraph, object.anchorLine + 1, 0);
    return WpvSetSelection(*object.anchorFlow, view, start, end, true);
}

bool ObjShowOnRulers(DocView& view, RECT marks, int page) {
    if (page != kWindowCoordinates) {
        // A page of 0 or more is mapped into the context first. With kMappedPage, which is -1, the
        // context's mapping is used as it stands.
        const ViewDc dc(view);
        if (!view.window || !dc || (page >= 0 && !RndMapPage(view.document->mainFlow, view, page, *dc)))
            return false;
        // The value for no mark must pass through unconverted, or it would become an ordinary
        // coordinate.
        const auto x = [&](int value) { return value == kNoRulerMark ? value : GfxLogToDevX(*dc, value); };
        const auto y = [&](int value) { return value == kNoRulerMark ? value : GfxLogToDevY(*dc, value); };
        marks = {x(marks.left), y(marks.top), x(marks.right), y(marks.bottom)};
    }
    RulControl(view.hRuler, RulerCommand::SetMarks, marks.left, marks.right);
    RulVControl(view.vRuler, RulerCommand::SetMarks, marks.top, marks.bottom);
    return true;
}

void ObjUpdateRulerMarks(DocView& view) {
    if (openBatches > 0 || (!view.hRuler && !view.vRuler))
        return;
    const PageObject* current = view.currentObject;
    // Without handles, a current object or a page for it, both rulers lose their marks. No page is
    // needed for that, hence the window coordinates.
    if (!ShowsHandles(view.tool) || !current || current->page < 0) {
        ObjShowOnRulers(view, {kNoRulerMark, kNoRulerMark, kNoRulerMark, kNoRulerMark}, kWindowCoordinates);
        return;
    }
    const POINT offset = ObjAnchorOffset(*current);
    ObjShowOnRulers(view, Moved(ObjSelectionBounds(view), offset.x, offset.y), current->page);
}
