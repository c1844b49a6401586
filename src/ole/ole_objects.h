// OLE objects on pages: where the document and its container meet. What the editor calls is in document/upcalls.h.
#pragma once

#include "document/page_object.h"
#include "ole/container.h"

struct DocView;

/// The callback of every document's container.
bool OclNotify(ContainerDocument& container, ContainerNode* node, ContainerNotice notice, int argument,
               const POINT* point);

/// Lets objects of other programs be dropped on the view's window. False without a container or a window.
bool OclRegisterDropTarget(DocView& view);

enum class ObjectSize : uint8_t {
    OfBox,
    Natural,  ///< Only the corner of the box counts, and the frame goes on following the object.
};

/// A record for the node that is in no list, and from then on owns it. Without memory the node is deleted.
OleObject* OclNewObject(DocView& view, ContainerNode& node, RECT box, int page, ObjectSize size);

/// The size at which an object is shown once its own has changed to `natural`.
SIZE OclFollowNaturalSize(const OleObject& object, SIZE natural);

/// Shows where a dragged object would land, for a point of the screen, or removes that mark for null. False when the
/// mark cannot be placed: the drop is refused rather than put in a wrong place.
bool OclDropFeedback(DocView& view, const POINT* point);

/// Puts a dropped object where the mark last was.
bool OclPlaceDropped(DocView& view, ContainerNode& node);
