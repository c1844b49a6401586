// Text effects: a short text bent onto a shape.
#pragma once

#include "document/page_object.h"
#include "document/paint.h"

/// The text-effect tool's action, on the rectangle of the drag that has just ended.
bool TfxCreateFromDrag(Document& doc, DocView& view);

/// A copy for `target` that is in no list.
EffectObject* TfxCopy(Document& target, Document& source, const EffectObject& object);

/// Frees the texts, but not the record.
void TfxFreeData(EffectObject& object);

/// Makes the effect follow a changed box.
void TfxLayout(EffectObject& object);

PaintResult TfxDrawObject(EffectObject& object, DocView& view, DrawContext& dc, Medium medium);
bool TfxPropertiesDialog(Document& doc, DocView& view, EffectObject& object);
