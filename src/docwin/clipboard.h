// The editor's own clipboard. Cut and copy serialise nothing: the paragraphs or objects stay in the heaps of the
// document that they came from, and the system clipboard only gets an announcement. Other programs' formats are
// rendered when they ask for them.
#pragma once

#include <span>

#include "document/doc_view.h"
#include "document/undo_action.h"

enum class ClipKind {
    Empty = 0,
    PlainText = 1,  ///< Taken from another program, for the one paste that consumes it.
    Text = 2,
    Object = 3,
    ObjectList = 4,
};

struct DocClipboard {
    ClipKind kind = ClipKind::Empty;
    Paragraph* text = nullptr;
    PageObject* object = nullptr;
    PageObject** objects = nullptr;
    int count = 0;
    Document* document = nullptr;         ///< Whose heaps hold the data.
    bool ownsDocument = false;            ///< It is a private one, made by `WpvClipDetach`.
    PageObject* leadingObject = nullptr;  ///< Anchored at the very start of the text.
    RECT pasteBox{};                      ///< Around the objects.
    POINT pasteOffset{};                  ///< Of that box from the view's origin when they were copied.
    unsigned serial = 0;                  ///< Changes whenever the contents are replaced.

    std::span<PageObject*> Objects() { return {objects ? objects : &object, static_cast<size_t>(count)}; }
};

DocClipboard& WpvClipboard();

/// Whether the system clipboard offers the format, and this program put it there.
bool WpvClipIsOurs(UINT format);
void WpvClipClear();

/// Replace the contents, and take the ownership of the data.
void WpvClipHoldText(Document& document, Paragraph* chain, ClipKind kind = ClipKind::Text);
void WpvClipHoldObject(Document& document, PageObject* object);
void WpvClipHoldObjects(Document& document, PageObject** objects, int count);

/// Moves the data into a private document, before its own is saved or destroyed. Failure empties the clipboard.
bool WpvClipDetach();

/// Whether the data lies in that document, which then has to be detached from.
bool WpvClipRefersTo(const Document& document);

/// An empty document with copies of the source's format tables.
Document* WpvClipNewDocument(Document& source);

/// Tells the system clipboard what is held. CF_DIB stands for the held object's own format, 0 for none.
bool WpvClipAnnounce(HWND owner, DocView& view, UINT format, bool withLeadingObject);

/// Renders a format that was announced, or all of them for 0. `open` is set when the clipboard is not open yet.
bool WpvClipRender(HWND owner, UINT format, bool open);

/// These take another program's data. A picture's format may be 0 for any.
bool WpvClipTakeText(HWND window, Document& document);
bool WpvClipTakePicture(Document& document, DocView& view, UINT format);

inline constexpr UINT kPictureFormats[] = {CF_METAFILEPICT, CF_DIB, CF_BITMAP};

bool WpvSystemClipboardHasPicture();

enum class CutMode { Copy = 0, Cut = 1, Delete = 2 };

bool WpvCutCopy(HWND owner, DocView& view, CutMode mode);
bool WpvCutCopyObjects(Document& document, DocView& view, CutMode mode, UndoAction action);

enum class PasteOption : uint8_t {
    FirstParagraphOnly = 0x01,
    PlainText = 0x02,
    KeepLastBreak = 0x04,  ///< Even at the end of the flow, where a closing paragraph break is otherwise left out.
};

void WpvPaste(DocView& view, FlagSet<PasteOption> options = {});

/// Pastes the held text, or another program's when that has taken the system clipboard.
bool WpvPasteText(TextFlow& flow, DocView& view, FlagSet<PasteOption> options);

/// Pastes the held text, whoever owns the system clipboard, or `own`, text in the flow's document, and records the undo
/// as `action`.
bool WpvPasteHeldText(TextFlow& flow, DocView& view, FlagSet<PasteOption> options, UndoAction action,
                      const Paragraph* own = nullptr);

/// As a page: wherever in the window the objects were when they were copied.
inline constexpr int kPasteInWindow = -1;

bool WpvPasteObjects(Document& document, DocView& view, int page);

enum class PlaceOption : uint8_t {
    AddToSelection = 0x01,
    Copy = 0x02,        ///< Place a copy of an object of the clipboard. Without it the object itself is handed over.
    KeepMaster = 0x04,  ///< A master object goes back into the master list.
};

/// Places an object on a page, after `*neighbour` when there is one, and selects it. `*neighbour` then names it.
/// An object that was handed over no longer belongs to the caller, even when a design refuses it.
bool WpvInsertObjectCopy(Document& document, DocView& view, PageObject& object, PageObject** neighbour, int page,
                         int dx, int dy, FlagSet<PlaceOption> options);

/// Places several that way, so that they lie in the order given and are selected together. `neighbours` is null, or
/// has a slot for each. The slots of objects that were handed over become null.
bool WpvInsertObjects(Document& document, DocView& view, std::span<PageObject*> objects, PageObject** neighbours,
                      int page, POINT offset, FlagSet<PlaceOption> options);
