// The dialogs that the properties of a text effect open. They change their arguments only when they are confirmed.
#pragma once

#include "document/page_object.h"

struct Document;
struct DocView;

/// A width of 0 is no outline.
bool TfxOutlineDialog(HWND parent, Document& doc, int& width, uint8_t& colour);

/// Edits the place, size, angle, margins, shadow offset, border and shading of `object`, which is a working copy.
bool TfxPositionDialog(HWND parent, Document& doc, DocView& view, EffectObject& object);
