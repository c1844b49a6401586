// Which objects are selected, and the commands that work on them. A selection never spans lists: it lies on one page,
// on one master page or in one group, or is a single anchored object.
#pragma once

#include "document/page_object.h"
#include "objects/page_lists.h"

struct Document;
struct DocView;

/// The objects among which the selection lies.
ObjectChain ObjSelectionScope(const DocView& view);

enum class Selecting { Alone, Extend };

/// Makes the object current. Extending toggles it in the selection; a null object clears the selection.
void ObjSelect(DocView& view, PageObject* object, Selecting how = Selecting::Alone);

/// Selects every object of the view's design in the scope, or deselects all.
void ObjSelectAll(DocView& view, bool select);

/// While one of these lives, the ruler marks wait: they are brought up to date once, at its end.
class SelectionBatch {
public:
    explicit SelectionBatch(DocView& view);
    SelectionBatch(const SelectionBatch&) = delete;
    ~SelectionBatch();

private:
    DocView& view_;
};

RECT ObjSelectionBounds(const DocView& view);

/// Selects the objects of the drag's page that the band meets. Shift adds to the selection, and Ctrl toggles.
void ObjSelectInBand(DocView& view, const RECT& band, UINT keys);

/// Selects the text piece in which an anchored object stands.
bool ObjSelectAnchorText(DocView& view, const PageObject& object);

enum class Reorder { ToBack, ToFront };

bool ObjReorderSelected(DocView& view, Reorder where);

/// Whether the selected objects of the current object's page would move that way: not when they stand there already.
bool ObjCanReorder(const DocView& view, Reorder where);

/// The verb that asks for an OLE object's frame dialog instead of its server.
inline constexpr int kPropertiesVerb = -1;

/// Runs the object's properties dialog, with undo; true when it changed the object.
bool ObjEditProperties(Document& doc, DocView& view, PageObject& object, int verb);

/// Edits the current object, or else the guide that was last clicked.
void ObjEditCurrent(Document& doc, DocView& view, int verb, bool doubleClick);

/// Values for the page of `ObjShowOnRulers`.
inline constexpr int kMappedPage = -1;
inline constexpr int kWindowCoordinates = -2;

/// Marks the left and right of `marks` on the horizontal ruler, and its top and bottom on the vertical one. A
/// coordinate of `kNoRulerMark` gets none.
bool ObjShowOnRulers(DocView& view, RECT marks, int page);
void ObjUpdateRulerMarks(DocView& view);
