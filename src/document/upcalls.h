// What the editor (docwin/, objects/, text/ and document/) needs of the layers above it. Each owner includes this
// header and defines its functions.
#pragma once

#include <span>

#include "document/paint.h"
#include "platform/base/win32.h"

struct AccelTable;
struct ContainerDocument;
struct ContainerNode;
struct FileStream;
struct MergeSource;
struct OleObject;
struct PageObject;
struct Paragraph;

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

/// Brings the text inside a sound merge-field code up to date, which may move the paragraph's text, and gives its first
/// byte. For an empty text it gives the place behind the code, and behind the blanks that go with it.
char* MrgFieldDisplayText(Document& doc, Paragraph& paragraph, char* code);

/// The text of a field of the current record.
void MrgGetFieldText(MergeSource& source, int field, std::span<char> out);

// ole/

/// Gives the document a new container: on a compound file, or without path and stream a temporary one.
bool OclCreateContainer(Document& doc, const char* path, FileStream* stream);

void CntClose(ContainerDocument* container);

bool CntWriteLine(ContainerDocument& container, ContainerNode& node, FileStream& stream);
ContainerNode* CntReadLine(ContainerDocument& container, FileStream& stream);
void CntNodeSetData(ContainerNode& node, void* data);

PaintResult OclDraw(DocView& view, OleObject& object, DrawContext& dc, PaintFlags flags);
bool OclFitExtent(Document& doc, OleObject& object);
void OclDeleteObject(Document& doc, OleObject& object);

// shell/

/// A path whose folder holds the dictionaries. Null before the frame has read it.
const char* FrameDictionariesPath();

/// Null stands for the frame's own table.
void FrameSetAccelTable(const AccelTable* table);

/// Enters the busy state with a string (0 for none) in the status strip; a negative number leaves it.
void FrameSetBusy(int textId);

/// Leaves one of the program's strings for the idle job `FramePendingError` to show, once.
void FrameSetPendingError(int textId);
void FramePendingError(intptr_t);
