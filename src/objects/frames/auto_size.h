// Fitting a frame to its laid-out text, and aligning that text vertically in the frame.
#pragma once

#include "document/page_object.h"

struct DocView;

/// The layout calls this when it has finished a frame's flow.
void TfrAutoSize(TextFlow& flow, DocView& view);
