// The page object that frames an OLE object: making, drawing, sizing and copying it, and the commands that work on it.
#include <cwchar>

#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/object_copy.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "objects/allocation.h"
#include "objects/editing/drag.h"
#include "objects/object_layout.h"
#include "objects/page_lists.h"
#include "objects/painting/borders.h"
#include "ole/container_objects.h"
#include "ole/ole_objects.h"
#include "res/ole.h"
#include "text/border_sets.h"

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kWholePercent = 100;

SIZE Scaled(SIZE size, int numerator, int denominator) {
    return {UtilMulDiv(size.cx, numerator, denominator), UtilMulDiv(size.cy, numerator, denominator)};
}

SIZE OclNaturalSize(SIZEL extent) {
    return Scaled(extent, kUnitsPerInch, kHimetricPerInch);
}

RECT ContentRect(const OleObject& object) {
    return Inset(object.Box(), object.insets);
}

bool IsEmpty(SIZE size) {
    return size.cx <= 0 || size.cy <= 0;
}

void OclOnExtentChanged(DocView& view, OleObject& object) {
    const std::optional<SIZEL> extent = CntGetExtent(*object.node);
    const SIZE natural = extent ? OclNaturalSize(*extent) : object.naturalSize;
    if (natural == object.naturalSize)
        return;
    const SIZE fitted = OclFollowNaturalSize(object, natural);
    object.naturalSize = natural;
    if (fitted == object.fittedSize)
        return;
    ObjRepaint(view, object);
    ObjInvalidate(view, object);
    object.fittedSize = fitted;
    object.width = fitted.cx + object.wrap.Horizontal() + object.insets.Horizontal();
    object.height = fitted.cy + object.wrap.Vertical() + object.insets.Vertical();
    ObjUpdateLayout(*view.document, object, kNoPage,
                    {ObjectUpdate::Relayout, ObjectUpdate::Reflow, ObjectUpdate::Group});
}

OleObject* OclCreateInserted(Document& doc, DocView& view, const RECT& box, int page) {
    ContainerNode* node = CntInsertObject(*doc.container);
    if (!node) {
        if (CntLastInsertResult() != InsertResult::Cancelled)
            WpvError(view.window, str::CannotCreateObject);
        return nullptr;
    }
    OleObject* object =
        OclNewObject(view, *node, box, page, IsRectEmpty(&box) ? ObjectSize::Natural : ObjectSize::OfBox);
    if (!object)
        return nullptr;
    doc.modified = true;
    const BorderBox& border = object->border = doc.frameDefaults.border;
    object->insets = {RndBorderWidth(border.left), RndBorderWidth(border.top), RndBorderWidth(border.right),
                      RndBorderWidth(border.bottom)};
    return object;
}

}  // namespace

OleObject* OclNewObject(DocView& view, ContainerNode& node, RECT box, int page, ObjectSize size) {
    Document& doc = *view.document;
    auto* object = ObjNew<OleObject>(doc);
    if (!object) {
        CntDeleteNode(*doc.container, &node);
        return nullptr;
    }
    object->naturalSize = OclNaturalSize(CntGetExtent(node).value_or(kDefaultExtent));
    if (size == ObjectSize::Natural) {
        // A frame without a size could be neither seen nor selected.
        const SIZE shown = IsEmpty(object->naturalSize) ? OclNaturalSize(kDefaultExtent) : object->naturalSize;
        box = RectAt(box.left, box.top, shown.cx, shown.cy);
        object->flags.Set({ObjectFlag::ScaleWithObject, ObjectFlag::KeepProportions});
    }
    object->node = &node;
    object->fittedSize = {Width(box), Height(box)};
    ObjTakeDesignKeys(*object, view);
    ObjInitShape(ObjectType::Ole, *object, box, page);
    CntNodeSetData(node, object);
    return object;
}

bool OclInsertObject(Document& doc, DocView& view) {
    const int page = WpvMouseTrack().dragPage;
    OleObject* object = doc.container ? OclCreateInserted(doc, view, RECT(objDrag.tracked), page) : nullptr;
    if (!object)
        return false;
    return ObjPlaceNew(doc, view, *object, page);
}

PaintResult OclDraw(DocView& view, OleObject& object, DrawContext& dc, PaintFlags flags) {
    const Document& doc = *view.document;
    RndDrawBox(&doc, dc, object.Box(), object.border, &object.shade, MediumOf(flags));
    const RECT content = ContentRect(object);
    const bool dropped = flags.Has(PaintFlag::Printing) && doc.flags.Has(DocFlag::PicturesDropped);
    if (object.node && !dropped && !IsRectEmpty(&content))
        CntDrawLine(*object.node, dc, content);
    return PaintResult::Done;
}

void OclApplyBorder(Document& doc, OleObject& object, const BorderBox& change) {
    BdrApplyObjectBorder(change, object.border, object.insets);
    OclFitExtent(doc, object);
}

bool OclFitExtent(Document&, OleObject& object) {
    const RECT content = ContentRect(object);
    const SIZE size{Width(content), Height(content)};
    if (!IsEmpty(size) && std::exchange(object.fittedSize, size) != size && object.node)
        CntSetExtent(*object.node, Scaled(size, kHimetricPerInch, kUnitsPerInch));
    return true;
}

SIZE OclFollowNaturalSize(const OleObject& object, SIZE natural) {
    const SIZE old = object.naturalSize;
    const SIZE fitted = object.fittedSize;
    // A server that has only taken the size of its frame must not be scaled by that factor a second time.
    if (IsEmpty(natural) || natural == fitted)
        return fitted;
    if (object.flags.Has(ObjectFlag::ScaleWithObject)) {
        if (IsEmpty(old))
            return fitted;
        return {UtilMulDiv(natural.cx, UtilMulDiv(fitted.cx, kWholePercent, old.cx), kWholePercent),
                UtilMulDiv(natural.cy, UtilMulDiv(fitted.cy, kWholePercent, old.cy), kWholePercent)};
    }
    if (object.flags.Has(ObjectFlag::KeepProportions)) {
        const int width = Width(ContentRect(object));
        return {width, UtilMulDiv(width, natural.cy, natural.cx)};
    }
    return fitted;
}

void OclDeleteObject(Document& doc, OleObject& object) {
    // A container that has been closed has deleted all its nodes.
    if (doc.container)
        CntDeleteNode(*doc.container, std::exchange(object.node, nullptr));
}

OleObject* OclCopyToDocument(Document& target, Document& source, const OleObject& object) {
    OleObject* copy = object.node && source.container && target.container ? ObjNew<OleObject>(target) : nullptr;
    if (!copy)
        return nullptr;
    *copy = object;
    ObjDetachCopy(*copy);
    // The border and the shading name their colours by the source's table, which the target's need not match.
    const bool coloured =
        WpvRemapBoxColors(source, target, copy->border) && WpvRemapShadeColors(source, target, &copy->shade, 1);
    ContainerNode* node = coloured ? CntCloneNode(*object.node, *source.container, *target.container) : nullptr;
    if (!node) {
        ObjFreeBlock(copy);
        return nullptr;
    }
    copy->node = node;
    CntNodeSetData(*node, copy);
    return copy;
}

void OclKeepItemName(OleObject& incoming, OleObject& outgoing) {
    ContainerLine* coming = incoming.node ? incoming.node->line : nullptr;
    ContainerLine* going = outgoing.node ? outgoing.node->line : nullptr;
    if (coming && going && coming != going && std::wcscmp(coming->itemName, going->itemName) != 0)
        CntTradeItemNames(*coming, *going);
}

void OclConvert(Document& doc, DocView& view) {
    const OleObject* object = view.selectedCount == 1 ? As<OleObject>(view.currentObject) : nullptr;
    if (object && object->node && CntConvert(view.window, *object->node))
        doc.modified = true;
}

void OclEditLinks(Document& doc, DocView& view) {
    if (doc.container && CntCountLinks(*doc.container) > 0)
        CntEditLinks(view.window, *doc.container);
}

bool OclNotify(ContainerDocument& container, ContainerNode* node, ContainerNotice notice, int argument,
               const POINT* point) {
    Document* doc = CntGetOwner(container);
    if (!doc || !doc->views)
        return false;
    DocView& view = *doc->views;
    const ViewDc context(view);
    if (!context)
        return false;
    if (notice == ContainerNotice::DropFeedback)
        return OclDropFeedback(view, argument ? point : nullptr);
    if (notice == ContainerNotice::PlaceObject)
        return OclPlaceDropped(view, *node);
    if (notice == ContainerNotice::ServerSaved)
        doc->modified = true;

    // An object that is still being made has no record yet, and those of the clipboard and of the undo have no page.
    auto* object = static_cast<OleObject*>(CntNodeGetData(*node));
    if (object && object->page != kNoPage) {
        if (notice == ContainerNotice::ViewChanged)
            OclOnExtentChanged(view, *object);
        ObjInvalidate(view, *object);
    }
    return false;
}
