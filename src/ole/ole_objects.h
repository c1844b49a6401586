// OLE objects on pages: where the document and its container meet. What the editor calls is in document/upcalls.h.
#pragma once

#include "ole/container.h"

/// The callback of every document's container.
bool OclNotify(ContainerDocument& container, ContainerNode* node, ContainerNotice notice, int argument,
               const POINT* point);

struct DocView;

/// Lets objects of other programs be dropped on the view's window. False without a container or a window.
bool OclRegisterDropTarget(DocView& view);
