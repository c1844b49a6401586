// Fitting a frame to its laid-out text, and aligning that text vertically in the frame.
#pragma once

#include "document/page_object.h"

struct DocView;

/// The layout calls this when it has finished a frame's flow.
void TfrAutoSize(TextFlow& flow, DocView& view);
void TfrFitArea(DocView& view, TextFlow& flow, TextFrame& frame, int areaIndex, int usedHeight);

/// The width of the area's longest line, indents included, and the bottom of its last one.
SIZE TfrMeasureArea(TextFlow& flow, int areaIndex);

/// The extra line spacing (16.16) that spreads `freeHeight` more over the flow's lines.
int TfrSpreadStep(const TextFlow& flow, int freeHeight);
