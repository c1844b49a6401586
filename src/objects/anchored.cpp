/*
 * Ties objects to a place in the text and works out where pictures stand. Insertion writes a code
 * that holds the object into the text at the caret. When layout reaches such a code, it gets the
 * object's size from here and then has the object placed on its line. A floating picture is also
 * linked into its flow area's chain, which later floating objects consult to step aside and which
 * the wrapping is collected from.
 */
#include "objects/anchored.h"

#include "document/doc_view.h"
#include "document/inline_codes.h"
#include "document/text_flow.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "docwin/undo.h"
#include "foundation/undo_slot.h"
#include "objects/frames/flows.h"
#include "objects/page_lists.h"
#include "objects/pictures/merge_picture.h"
#include "text/layout.h"

namespace {

// Edges that only touch do not count: a rectangle ending at 100 and one starting at 100 can stand
// side by side.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void StepAsideOf(PageObject* placed, const PageObject& object, POINT& place) {
    for (const PageObject& other : ObjectChain(placed)) {
        // The object may already be in the chain from an earlier layout, and must not step aside
        // for itself.
        if (&other != &object && Overlap(other.Outer(), RectAt(place.x, place.y, object.width, object.height)))
            place.x = object.anchorFlags.side == FloatSide::Left ? other.x + other.width : other.x - object.width;
    }
}

void AddToArea(FlowArea& area, PageObject& object) {
    // Repeated layout places the same object again. Linking it a second time would make the chain
    // run in a circle.
    for (const PageObject& other : ObjectChain(area.anchored)) {
        if (&other == &object)
            return;
    }
    object.prev = nullptr;
    object.next = std::exchange(area.anchored, &object);
    if (object.next)
        object.next->prev = &object;
}

}  // namespace

InlineSize ObjGetInlineSize(TextFlow& flow, PageObject& object) {
    if (auto* picture = As<PictureObject>(&object); picture && picture->mergeField)
        PctUpdateMergePicture(*flow.document, *picture);
    return {object.width, object.height, object.anchorFlags.placement};
}

void ObjPlaceAnchored(TextFlow& flow, PageObject& object, Paragraph& paragraph, const TextLine& line) {
    object.anchorFlow = &flow;
    object.anchorParagraph = &paragraph;
    // The index comes from pointer subtraction, so `line` must be an element of `paragraph.lines`
    // and not a copy.
    object.anchorLine = static_cast<int>(&line - paragraph.lines);
    if (object.type != ObjectType::Picture)
        return;

    POINT place = {line.x, line.textTop};
    switch (object.anchorFlags.placement) {
    // With the text top at 100, an ascent of 20 and a height of 50, the picture starts at 70 and
    // its bottom rests on the baseline at 120. Centred on the baseline, it would start at 95.
    case AnchorPlacement::OnBaseline: place.y += line.ascent - object.height; break;
    case AnchorPlacement::MiddleOnBaseline: place.y += line.ascent - object.height / 2; break;
    case AnchorPlacement::TopAtText: break;
    case AnchorPlacement::Floating: ObjPlaceFloating(flow, object, line, place); break;
    }

    // A picture in a text frame takes over the frame's design and block, so that it belongs to the
    // same label as its text.
    if (const TextFrame* frame = TfrFlowOwner(flow)) {
        object.designIndex = frame->designIndex;
        object.blockIndex = frame->blockIndex;
    }
    object.page = flow.areas[line.area].page;
    object.x = place.x;
    object.y = place.y;
}

void ObjPlaceFloating(TextFlow& flow, PageObject& object, const TextLine& line, POINT& place) {
    FlowArea& area = flow.areas[line.area];
    const FloatSide side = object.anchorFlags.side;
    // Without `keepsY` the object starts below its anchor line; otherwise it keeps the text top
    // that the caller passed in.
    if (!object.anchorFlags.keepsY)
        place.y = line.top + line.pitch;
    if (side == FloatSide::Left || side == FloatSide::Right) {
        place.x = side == FloatSide::Left ? line.left : line.right - object.width;
        StepAsideOf(area.anchored, object, place);
    }
    AddToArea(area, object);
    LayCollectWrapObjects(flow);
}

bool ObjInsertInline(DocView& view, PageObject& object, bool withUndo) {
    TextFlow& flow = *view.activeFlow;
    TextUndoRecord* undo = nullptr;
    // The undo record is made before the text changes. If that fails, nothing has been inserted
    // yet.
    if (withUndo) {
        UndoDiscard();
        undo = UndRecordText(flow, view, UndoAction::InsertObject);
        if (!undo)
            return false;
    }

    char code[kAnchorCodeSize];
    SetAnchorObject(code, &object);
    if (!WpvInsertText(flow, view, code, kAnchorCodeSize, WpvTypingFormat(view), true))
        return false;
    // Until its next layout finds the code, this is how the paragraph knows that it owns an object.
    view.caret.position.paragraph->flags.Set(kParaOwnsObjects);
    if (undo)
        UndMarkTextEnd(flow, view, *undo);

    // Changed only once the text holds the code, so a failed insertion leaves the object's
    // wrapping and flags as they were.
    object.SetWrapping(WrapMode::None);
    object.flags.Set(ObjectFlag::Anchored);
    WpvScrollToCaretPending() = true;
    return true;
}
