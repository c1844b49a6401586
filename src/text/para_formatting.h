// Changing the format of the paragraphs that a view's selection touches.
#pragma once

#include "document/doc_view.h"
#include "document/document.h"

enum class ParaDialogKind { Format, FindFormat, Tabs, Bullets, Borders, Shading };

/// The parts of a paragraph change that are not plain values, and what the dialogs keep while they edit it.
struct ParaChangeExtras {
    DocView* view;
    ParaChange start;  ///< What the dialog started from.

    // Each null, or a block of the memory layer that the record owns.
    CharFormat* charChange;
    TabSet* tabSet;
    BulletFormat* bullet;
    BorderSet* borderSet;
    int* clearList;

    ParaDialogKind kind;
    bool defineMode;  ///< The dialog may offer to save the style.
    bool doneShown;   ///< Cancel has become Done, since a style was changed.
    bool newName;     ///< The name typed is no style's yet.
    bool locked;      ///< Deleting and renaming are disabled.
    int areaWidth;    ///< Of the text in the current flow area.
    int areaHeight;
    int leftInset;
    int rightInset;
    int style;  ///< The one shown, -1 for none.
    char styleName[kStyleNameSize];
};

void FmtFreeParaExtras(ParaChangeExtras& extras);

/// The resulting format's index, or -1. `extras` may be null throughout.
int FmtApplyParaChangePara(Document& doc, Paragraph& paragraph, const ParaChange& change,
                           const ParaChangeExtras* extras, int hint);

bool FmtApplyParaChangeRange(Document& doc, const TextPos& start, const TextPos& end, const ParaChange& change,
                             const ParaChangeExtras* extras);

/// With undo and layout, like all that follow.
bool FmtApplyParaChangeSel(DocView& view, const ParaChange& change, const ParaChangeExtras* extras);
bool FmtApplyParaStyle(DocView& view, int style);

enum class ParaAttr { Alignment, LeftIndent, FirstIndent, RightIndent, LineSpacing };
bool FmtSetParaAttr(DocView& view, ParaAttr attribute, int value);

/// A stop that the ruler sets, moves or removes. Either position may be kNoTabStop.
struct TabRequest {
    int position;
    TabLeader leader;
    int replaced;
};
bool FmtApplyParaChange(DocView& view, TabType type, const TabRequest& request);

/// Runs one of the paragraph dialogs on the selection.
bool FmtParaDialog(Document& doc, DocView& view, TextFlow& flow, ParaDialogKind kind);

/// The paragraph after `paragraph` if a range that ends at `end` touches it, else null.
Paragraph* FmtNextInRange(const Paragraph& paragraph, const TextPos& end);

void FmtSelectionParaFormat(const Document& doc, DocView& view, ParaChange& merged);
