// Text frames: page objects that hold a flow of their own, whose one area follows the frame's box.
#pragma once

#include "document/page_object.h"

struct Document;
struct DocView;

/// A frame with the document's defaults and an empty text. `textMargins` lie inside the border. With `kNoPage` it is
/// linked nowhere; `otherSide` puts a master frame on the facing master page.
TextFrame* TfrCreate(Document& doc, DocView& view, const RECT& box, const Margins& textMargins, int page,
                     ObjectFlags flags, bool otherSide, int paraFormat);

/// Creates a frame as the user would; `activate` makes it the place of typing.
bool TfrPlace(Document& doc, DocView& view, const RECT& box, int page, ObjectFlags flags, bool activate, bool otherSide,
              int paraFormat);

/// The frame tool's action, on the rectangle of the drag that has just ended.
void TfrCreateFromDrag(Document& doc, DocView& view);

/// A copy for `target` that is in no list.
TextFrame* TfrCopy(Document& target, Document& source, const TextFrame& frame, bool withFlow);

/// Fits the area to the frame, and marks the flow for layout when that changed anything or `force` is set.
void TfrLayoutFrame(TextFrame& frame, bool force);

void TfrSetAngle(TextFrame& frame, int angle);

/// A frame that grows from the top or the bottom margin, which is never turned.
inline bool TfrHoldsMargin(const PageObject& object) {
    return object.type == ObjectType::TextFrame && object.flags.HasAny({ObjectFlag::TopFrame, ObjectFlag::BottomFrame});
}
