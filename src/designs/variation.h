// The variation engine: builds a design's objects from its choices and the template's variant tables, and keeps what
// the user typed, replaced and removed across such builds.
#pragma once

#include "designs/design.h"
#include "designs/navigation.h"
#include "document/upcalls.h"
#include "res/designer.h"

/// The commands of the variation bar's lists.
enum class VariationCommand : uint16_t {
    Stock = cmd::StockList,
    Layout = cmd::LayoutList,
    Accent = cmd::AccentList,
    Font = cmd::FontChoiceList,
    Size = cmd::SizeChoiceList,
    Colour = cmd::ColourChoiceList,
    AllChoices = 0xFFFF,  ///< Gives the designs of an all-alike block the choices of the current one.
};

/// Builds design `index` of the view's current block, as far as the block's pending changes ask.
bool VarRegenerateDesign(DesignRecord& design, Document& document, DocView& view, int index);

/// Gives the view's current block its first design.
bool VarGenerateFirstDesign(DesignRecord& design, DocView& view);

/// Applies the entry `value` of a list of the variation bar. False when nothing was done.
bool VarApplyChoice(DesignRecord& design, Document& document, DocView& view, VariationCommand command, int value);

enum class RemovedShapes : uint8_t { Ignore, Ask };

/// Asks before pending changes throw away the user's edits in a range of designs. True means the user DECLINED.
bool VarConfirmRegenerate(DesignRecord& design, int block, int index, RemovedShapes removedShapes);

/// Puts the caret or selection on a design of the view's block, searching the objects from `first` on.
bool VarFocusFirstObject(DocView& view, PageObject* first, int index, FlagSet<FocusOption> options);

/// Lays out the objects of a chain that belong to a range of designs.
bool DsnLayoutCellObjects(DocView& view, PageObject* first, int block, int index);

/// Gives a template's frames their tab order and its shapes their keys. Returns the next free number.
int VarNumberObjects(PageObject* first, int firstNumber);
void DsnSetShapeKeyBase(int key);

/// The formats of one side of a design, one element for each item. All but the first may be null.
struct ItemStyles {
    const int16_t* paraFormats;
    const int16_t* charFormats;
    const int16_t* sizes;
    const ColourElement* colours;
};

/// Gives a layout object the content of its item and the chosen formats, or marks it for removal.
bool DsnRefreshObject(DesignRecord& design, Document& document, PageObject& object, CellItem* values,
                      const ItemStyles& styles);

/// Keeps a copy of what an object shows in the value of its item.
bool VarSaveObjectContent(Document& document, std::span<const DesignItem> items, CellItem* values, PageObject& object);

/// A paragraph with a text effect's text, its field escapes turned into field codes.
Paragraph* VarTextToParagraph(Document& document, const char* text);

/// Gives every other design of the block the items and shapes that design `source` has.
void VarCopyInclusion(Document& document, DesignBlock& block, int source);

/// The Show Items command. True when the designs were rebuilt.
bool VarEditInclusion(HWND owner, DesignRecord& design, Document& document, DocView& view);
