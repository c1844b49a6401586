// Text effects: a short text bent onto a shape.
#pragma once

#include <string_view>

#include "document/page_object.h"
#include "document/paint.h"

struct EffectDrawing;

/// Gives a zeroed record its text and the plain look of a new effect.
bool TfxInitObject(Document& doc, EffectObject& object, const char* text, SIZE size);

/// The text-effect tool's action, on the rectangle of the drag that has just ended.
bool TfxCreateFromDrag(Document& doc, DocView& view);

/// A copy for `target` that is in no list.
EffectObject* TfxCopy(Document& target, Document& source, const EffectObject& object);

/// Frees the texts, but not the record.
void TfxFreeData(EffectObject& object);

/// Makes the effect follow a changed box.
void TfxLayout(EffectObject& object);

std::string_view TfxFaceName(const Document& doc, const EffectData& effect);

/// Expands the effect's fields anew and fills `drawing`, which is to be used at once: it refers to that text and to
/// cached pens and brushes. `face`, when given, replaces the effect's own.
bool TfxPrepareDrawing(Document& doc, EffectData& effect, EffectDrawing& drawing, const char* face, Medium patterns,
                       Medium medium);

PaintResult TfxDrawObject(EffectObject& object, DocView& view, DrawContext& dc, Medium medium);
bool TfxPropertiesDialog(Document& doc, DocView& view, EffectObject& object);
