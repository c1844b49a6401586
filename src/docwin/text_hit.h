// Finding the page, the frame and the text under a point. Points are in the units of one page unless named otherwise.
#pragma once

#include "document/doc_view.h"

struct PageEntry;

enum class TextHit : uint16_t {
    MainFlow = 0x0001,  ///< Fall back to the main flow when no frame is hit. Designs never do.
    MasterObjects = 0x0002,
    PageObjects = 0x0004,
    NearestFrame = 0x8000,  ///< Take the vertically nearest frame when the point misses all of them.
};

inline constexpr FlagSet<TextHit> kClickHits{TextHit::MainFlow, TextHit::MasterObjects, TextHit::PageObjects};

int WpvPageAtY(const DocView& view, int windowY);

/// The page at a y of the view's plane; the gap between two pages belongs to the second.
int WpvPageAtViewOffset(const DocView& view, int offset);

bool WpvPlaceCaretAtWindowPoint(DocView& view, POINT windowPoint, FlagSet<TextHit> hits);
bool WpvPlaceCaretAt(DocView& view, POINT point, int page, FlagSet<TextHit> hits);
TextFlow* WpvFlowAtPoint(Document& document, DocView& view, TextPos& position, POINT point, int page,
                         FlagSet<TextHit> hits);
PageObject* WpvObjectAtPoint(DocView& view, POINT point, int page, FlagSet<TextHit> hits);

/// The first frame of the view's design that holds the point; with `withPictures`, also a picture or a text effect.
PageObject* WpvFindFrameAt(Document& document, DocView& view, const PageEntry& entry, POINT point, bool withPictures,
                           bool nearest);

/// The area to test: the caret's in a frame, the page in the main flow.
int WpvHitArea(const TextFlow& flow, const DocView& view, int page);
