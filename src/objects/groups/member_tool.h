// The tools that pick a member of a group and link its edges. A link is drawn from one click to the next.
#pragma once

#include "document/doc_view.h"
#include "document/page_object.h"

struct MemberHit {
    PageObject* member = nullptr;
    MemberEdge edge = MemberEdge::None;
};

/// When the current object is a member, selects the outermost group around it.
void GrpSelectOwner(DocView& view);

void GrpMouseDown(DocView& view, POINT windowPoint);
void GrpTrackCursor(DocView& view, POINT windowPoint);
void GrpToolChanged(DocView& view, Tool oldTool, Tool newTool);

/// What the edge is linked to, if anything.
MemberHit GrpGetLink(PageObject& member, MemberEdge edge);
