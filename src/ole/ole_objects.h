// OLE objects on pages: where the document and its container meet. What the editor calls is in document/upcalls.h.
#pragma once

#include "ole/container.h"

/// The callback of every document's container.
bool OclNotify(ContainerDocument& container, ContainerNode* node, ContainerNotice notice, int argument,
               const POINT* point);
