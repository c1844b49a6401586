// The dialog in which the user types a magnification.
#pragma once

struct DocView;

/// True when it was confirmed; the view then has the new zoom.
bool DdlZoomDialog(DocView& view);
