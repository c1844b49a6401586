// What the editor (docwin/, objects/, text/ and document/) needs of the layers above it. Each owner includes this
// header and defines its functions.
#pragma once

#include <span>

#include "document/paint.h"
#include "platform/base/win32.h"

struct MergeSource;
struct OleObject;
struct PageObject;

// designs/

/// Which label of a design is to become the current one.
enum class DesignFocus { OfSelection, UnderMouse };

/// These do nothing for a document that is no design.
void DsnEngineSelectHook(DocView& view, DesignFocus focus);
void DsnObjectEditBegin(DocView& view, const PageObject& object);
void DsnObjectEditEnd(DocView& view, const PageObject& object);

/// Whether the view shows the object. Always so for a document that is no design.
bool DsnCanSelectObject(const DocView& view, const PageObject& object);

/// A colour of the preview that is being drawn.
COLORREF PrvGetColour(int index);

// designer/

/// Turns the board's background pictures off to save memory. False when they were not shown.
bool BrdClearRedrawFlags(Document& doc, DocView& view);

// database/

/// The text of a field of the current record.
void MrgGetFieldText(MergeSource& source, int field, std::span<char> out);

// ole/

PaintResult OclDraw(DocView& view, OleObject& object, DrawContext& dc, PaintFlags flags);
bool OclFitExtent(Document& doc, OleObject& object);
void OclDeleteObject(Document& doc, OleObject& object);

// shell/

/// Leaves one of the program's strings for the idle job `FramePendingError` to show, once.
void FrameSetPendingError(int textId);
void FramePendingError(intptr_t);
