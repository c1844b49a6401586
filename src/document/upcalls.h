// What the editor (docwin/, objects/, text/ and document/) needs of the layers above it. Each owner includes this
// header and defines its functions.
#pragma once

#include <span>
#include <string>

#include "dialogs/upcalls.h"  // FrameStatusStrip, which the editor calls too
#include "document/doc_view.h"
#include "document/paint.h"
#include "graphics/upcalls.h"  // FrameSetBusy, which the editor calls too
#include "platform/base/text_or_id.h"
#include "platform/base/win32.h"

struct AccelTable;
struct BorderBox;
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

/// Whether the user has changed the view's current label since it was last built, as an undo keeps it; -1 for a
/// document that is no design. The undo puts it back with the change.
int DsnLabelMark(const DocView& view);
void DsnSetLabelMark(DocView& view, int mark);

/// Whether the view shows the object. Always so for a document that is no design.
bool DsnCanSelectObject(const DocView& view, const PageObject& object);

/// Marks as used the formats of the texts that a design keeps for its absent items.
void DsnMarkKeptFormats(Document& doc);

/// A colour of the preview that is being drawn.
COLORREF PrvGetColour(int index);

/// Asked before the view changes its tool; false refuses the change.
bool DsnViewStateHook(DocView& view, Tool tool);

void DsnToolModeChanged(DocView& view, Tool tool);

/// Makes the design that holds the flow's frame the current one.
void DsnObjectActivated(DocView& view, TextFlow& flow);

bool VarObjectRemoved(Document& doc, DocView& view, PageObject& object);

/// Told before an object is placed; true refuses it.
bool VarObjectPlaced(Document& doc, DocView& view, PageObject& object);

/// The box into which a picture item was fitted; zero for any other object.
SIZE VarObjectVariation(Document& doc, const PageObject& object);

// designer/

/// Turns the board's background pictures off to save memory. False when they were not shown.
bool BrdClearRedrawFlags(Document& doc, DocView& view);

void BrdZoomSet(DocView& view, int zoom);
void BrdZoomFitPage(DocView& view, bool scroll);
void BrdZoomFitWidth(DocView& view, bool scroll);
void BrdZoomNone(DocView& view, bool scroll);

/// Zooms to the rectangle of the drag that has just ended.
void BrdZoomToRect(Document& doc, DocView& view);

// database/

/// Brings the text inside a sound merge-field code up to date, which may move the paragraph's text, and gives its first
/// byte. For an empty text it gives the place behind the code, and behind the blanks that go with it.
char* MrgFieldDisplayText(Document& doc, Paragraph& paragraph, char* code);

/// The same text for a field that stands in no paragraph.
std::string MrgFieldShownText(Document& doc, int field);

/// The document's merge file. One that is no longer at its stored path is looked for beside the document, which then
/// remembers it there.
[[nodiscard]] MergeSource* MrgOpenForDocument(Document& doc);

/// Null is ignored.
void MrgClose(MergeSource* source);

/// A field's text in the current record. Gives its length, or the size of `out` when it was cut. For a field that is
/// not there nothing is written, and the result is -1, or 0 for a text file. A field goes by its index or its name.
int MrgGetFieldText(MergeSource& source, TextOrId field, std::span<char> out);

/// The room that the field's texts usually need; 0 or less for a field that is not there.
int MrgFieldWidth(MergeSource& source, TextOrId field);

/// Puts a merge field at the caret, with room for `capacity` bytes of text. The caller records the undo.
enum class EmptyMergeField { KeepsBlanks = 0, DropsBlanks = 1 };
bool MrgInsertFieldCode(DocView& view, int field, int capacity, EmptyMergeField whenEmpty);

/// The names of the document's merge fields, as one block that the caller frees; null without memory.
[[nodiscard]] const char** MrgGetFieldNames(Document& doc, int& count);

/// Reads the document's list of merge fields again. False when the default list had to do.
bool MrgLoadFieldList(Document& doc, DocView* view);

bool MrgSetFileDialog(Document& doc, DocView& view, HWND owner);

// ole/

/// Gives the document a new container: on a compound file, or without path and stream a temporary one.
bool OclCreateContainer(Document& doc, const char* path, FileStream* stream);

/// Deletes every object and lets go of the container.
void CntClose(ContainerDocument* container);

/// Writes an OLE page object's line during a save, and reads it back; the save itself is described in ole/container.h.
bool CntWriteLine(ContainerDocument& container, ContainerNode& node, FileStream& stream);
ContainerNode* CntReadLine(ContainerDocument& container, FileStream& stream);

/// Takes the place of `CntWriteLine` for a copy of the document, so that the container stays on its own storage.
bool CntWriteLineCopy(ContainerDocument& container, ContainerNode& node, FileStream& stream);

/// Sets the owner's pointer in a node.
void CntNodeSetData(ContainerNode& node, void* data);

PaintResult OclDraw(DocView& view, OleObject& object, DrawContext& dc, PaintFlags flags);
bool OclFitExtent(Document& doc, OleObject& object);
/// Takes what is not mixed of `change`, and gives the object the room inside the new lines.
void OclApplyBorder(Document& doc, OleObject& object, const BorderBox& change);
void OclDeleteObject(Document& doc, OleObject& object);

/// A copy for `target` that is in no list.
OleObject* OclCopyToDocument(Document& target, Document& source, const OleObject& object);
/// The object that an undo puts back in place of `outgoing` takes the name that it has in the container, so that the
/// saved file is again as it was.
void OclKeepItemName(OleObject& incoming, OleObject& outgoing);

/// The clipboard is open.
bool OclCopyToClipboard(Document& doc, OleObject& object);

/// The OLE tool's action, on the rectangle of the drag that has just ended.
bool OclInsertObject(Document& doc, DocView& view);

bool OclPaste(DocView& view);
bool OclPasteSpecial(DocView& view);
void OclConvert(Document& doc, DocView& view);
void OclEditLinks(Document& doc, DocView& view);

/// Whether the clipboard offers an object to embed, before any of the picture formats.
bool CntCanPaste(std::span<const UINT> pictureFormats);
int CntCountLinks(const ContainerDocument& container);

/// Whether the object's server lists the verb as one that never changes the object. False when it cannot be loaded.
bool CntVerbNeverDirties(ContainerNode& node, int verb);

/// Runs a verb; a verb that fails has been reported. True when the object has changed by the time it returns: false
/// when it cannot be loaded, or when the verb failed or changed nothing, as a server that opened it read only does.
bool CntDoVerb(ContainerDocument& container, ContainerNode& node, int verb);

/// Puts the object's verbs at a position of the menu; for null, a greyed item.
void CntAddVerbMenu(ContainerNode* node, HMENU menu, int position, int firstVerbId, int lastVerbId, int convertId);

// shell/

/// A path whose folder holds the dictionaries. Null before the frame has read it.
const char* FrameDictionariesPath();

/// Null stands for the frame's own table.
void FrameSetAccelTable(const AccelTable* table);

/// These four too take null for the frame's own.
void FrameSetMenu(HMENU menu, HMENU windowMenu, int helpBase);
void FrameSetControlStrip(HWND strip);
void FrameSetStatusStrip(HWND strip);
void FrameSetSpeedTools(HWND strip);

/// Whether the user has that strip switched on.
enum class FrameStrip { SpeedTools, Control, Status };
bool FrameShowsStrip(FrameStrip strip);

/// The recently used files, the latest first.
int AppRecentCount();
const char* AppRecentPath(int index);

bool MailAvailable();
bool TipIsOn();

/// Leaves one of the program's strings for the idle job `FramePendingError` to show, once.
void FrameSetPendingError(int textId);
void FramePendingError(intptr_t);
