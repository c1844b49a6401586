// OLE objects on their way between a page and other programs: by the clipboard, or dragged.
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/clipboard.h"
#include "docwin/text_hit.h"
#include "docwin/undo.h"
#include "foundation/clipboard.h"
#include "foundation/util.h"
#include "graphics/feedback.h"
#include "objects/editing/drag.h"
#include "objects/painting/page_mapping.h"
#include "ole/container_objects.h"
#include "ole/ole_objects.h"
#include "runtime/window_creation.h"

namespace {

/// Where a pasted object waits until the paste places it.
constexpr RECT kHeldBox{1200, 1200, 7200, 12000};

bool OclHoldOnClipboard(DocView& view, ContainerNode* node) {
    OleObject* object = node ? OclNewObject(view, *node, kHeldBox, kNoPage, ObjectSize::Natural) : nullptr;
    if (object)
        WpvClipHoldObject(*view.document, object);
    return object != nullptr;
}

/// Makes an object of what OLE holds on the clipboard and puts it on the program's own clipboard.
bool OclPasteFromClipboard(DocView& view) {
    Document& doc = *view.document;
    return doc.container && OclHoldOnClipboard(view, CntPaste(*doc.container));
}

// A corner whose two arms end in dashes. Drawing it again removes it.
void OclDrawDropMark(DocView& view) {
    const MappedPage dc(view, WpvMouseTrack().dragPage);
    if (!dc)
        return;
    const struct { int start, length; } strokesInPixels[] = {{0, 12}, {14, 2}, {18, 2}, {22, 2}, {26, 2}};
    const POINT corner = TopLeft(objDrag.tracked);
    const SIZE thickness = RndPixels(*dc, 1);
    for (const auto& stroke : strokesInPixels) {
        const SIZE start = RndPixels(*dc, stroke.start);
        const SIZE length = RndPixels(*dc, stroke.length);
        GfxInvertRect(*dc, RectAt(corner.x, corner.y + start.cy, thickness.cx, length.cy));
        GfxInvertRect(*dc, RectAt(corner.x + start.cx, corner.y, length.cx, thickness.cy));
    }
}

void HideDropMark(DocView& view) {
    MouseTrack& track = WpvMouseTrack();
    if (track.state != DragState::ForeignDrag)
        return;
    OclDrawDropMark(view);
    track.state = DragState::Idle;
}

/// False when the mark cannot be placed, and the drop is refused.
bool ShowDropMark(DocView& view, POINT point) {
    ScreenToClient(view.window, &point);
    const int page = WpvPageAtY(view, point.y);
    const std::optional<POINT> corner = WpvWindowToPage(view.document->mainFlow, view, page, point);
    if (!corner) {
        HideDropMark(view);
        return false;
    }
    const RECT box = RectAt(corner->x, corner->y, kUnitsPerInch, kUnitsPerInch);

    MouseTrack& track = WpvMouseTrack();
    if (track.state == DragState::ForeignDrag && track.dragPage == page && objDrag.tracked == box)
        return true;
    HideDropMark(view);
    track.state = DragState::ForeignDrag;
    track.dragPage = page;
    objDrag.tracked = box;
    OclDrawDropMark(view);
    return true;
}

}  // namespace

bool OclCopyToClipboard(Document& doc, OleObject& object) {
    // OLE opens the clipboard itself.
    ClipClose();
    if (doc.container && object.node)
        CntCopyToClipboard(*doc.container, *object.node);
    return ClipOpen(AppTopWindow());
}

bool OclPaste(DocView& view) {
    return OclPasteFromClipboard(view) && WpvPasteObjects(*view.document, view, kPasteInWindow);
}

bool OclPasteSpecial(DocView& view) {
    Document& doc = *view.document;
    if (!doc.container)
        return false;
    const PasteChoice choice = CntPasteSpecial(view.window, *doc.container, kPictureFormats);
    const ViewDc context(view);
    const bool taken = choice.pictureFormat != 0;
    const bool held =
        taken ? WpvClipTakePicture(doc, view, choice.pictureFormat) : OclHoldOnClipboard(view, choice.node);
    const bool pasted = held && WpvPasteObjects(doc, view, kPasteInWindow);
    // A picture taken for this paste alone would keep its private file until the program ends.
    if (taken && held)
        WpvClipClear();
    if (!pasted)
        return false;
    WpvSyncSelectionMode(view);
    doc.modified = true;
    return true;
}

bool OclRegisterDropTarget(DocView& view) {
    ContainerDocument* container = view.document->container;
    if (!container || !view.window)
        return false;
    container->window = view.window;
    return CntRegisterDropTarget(view.window, *container);
}

bool OclDropFeedback(DocView& view, const POINT* point) {
    if (point)
        return ShowDropMark(view, *point);
    HideDropMark(view);
    return true;
}

bool OclPlaceDropped(DocView& view, ContainerNode& node) {
    Document& doc = *view.document;
    OleObject* object = OclNewObject(view, node, objDrag.tracked, kNoPage, ObjectSize::Natural);
    if (!object || !WpvInsertObjectCopy(doc, view, *object, nullptr, WpvMouseTrack().dragPage, 0, 0, {}))
        return false;
    UndRecordObjects(view, UndoAction::PasteObjects);
    WpvSyncSelectionMode(view);
    doc.modified = true;
    return true;
}
