// The kinds of undo record, for the undo code and for the clipboard, which fills two of them itself.
//
// A replay that gives true has put the inverse action into the slot, and has reused or freed its record. One that
// gives false leaves the record to its caller to free.
#pragma once

#include <span>

#include "document/document.h"
#include "docwin/undo.h"

/// The paragraphs from `first` up to `stop`, and what stood in their place before. An edit may split and join them as
/// it likes, since that never frees the first, nor reaches the stop.
struct SavedRun {
    TextFlow* flow;
    Paragraph* saved;
    Paragraph* first;
    Paragraph* stop;  ///< Null at the end of the flow.
};

struct TextPlace {
    Paragraph* paragraph;
    int offset;
};

/// The document's flags that tell which kinds of field it holds. A change that brings in the first field of a kind
/// sets one, and its undo clears it again.
struct FieldKinds {
    FlagSet<DocFlag> flags;
    FlagSet<DocFlag2> flags2;
};

struct TextUndoRecord : UndoRecordHeader {
    PageObject* currentObject;
    SavedRun run;
    TextPlace caret, anchor;  ///< The selection to restore, in the saved paragraphs.
    bool range;
    TextPlace caretAfter;              ///< In the flow; a change that starts here continues the record.
    FieldKinds fieldKinds;             ///< What the document held before the change.
    DocTable<CharFormat> charFormats;  ///< These two only for the edit of a character style.
    DocTable<CharStyle> charStyles;
};

/// The text itself is on the clipboard.
struct CutUndoRecord : UndoRecordHeader {
    PageObject* currentObject;
    TextFlow* flow;
    TextPlace place;
    Paragraph* text;      ///< A copy of what was cut, in the document's heaps, whatever the clipboard holds later.
    bool endedAtFlowEnd;  ///< In the paragraph that closes the flow, which a paste there leaves out.
    int endFormat;        ///< Of the paragraph in which the text put back ends, if another than the first; or -1.
};

struct FormatUndoRecord : UndoRecordHeader {
    PageObject* currentObject;
    TextFlow* flow;
    TextPlace first, last;
    bool range;
    int* formats;                      ///< One for each paragraph.
    DocTable<ParaFormat> paraFormats;  ///< These two only for actions that change styles.
    DocTable<ParaStyle> paraStyles;
};

struct FlowUndoStretch {
    SavedRun run;
    Paragraph* savedLast;
    FlowUndoStretch* next;  ///< The one before it in time.
};

struct FlowUndoRecord : UndoRecordHeader {
    FlowUndoStretch* newest;
};

/// A record with a row of slots for objects behind it.
template <typename Record>
struct WithObjects : UndoRecordHeader {
    int count;

    std::span<PageObject*> Row(int row = 0) {
        auto* slots = reinterpret_cast<PageObject**>(static_cast<Record*>(this) + 1);
        return {slots + row * count, static_cast<size_t>(count)};
    }

    static Record* New(DocView& view, int count, int rows = 1) {
        Record* record = UndNewRecord<Record>(view, sizeof(PageObject*) * count * rows);
        if (record)
            record->count = count;
        return record;
    }
};

struct RemovalUndoRecord : WithObjects<RemovalUndoRecord> {
    int page;

    std::span<PageObject*> Held() { return Row(0); }

    /// What lay in front of each object when it was taken out.
    std::span<PageObject*> Neighbours() { return Row(1); }
};

struct ObjectsUndoRecord : WithObjects<ObjectsUndoRecord> {
    int page;
};

struct MoveUndoRecord : WithObjects<MoveUndoRecord> {
    int page;
    POINT distance;
};

struct ObjectEditUndoRecord : WithObjects<ObjectEditUndoRecord> {
    SavedRun anchorRun;  ///< An object that stands in text is saved with its paragraph, and the rows are empty.

    std::span<PageObject*> OnPage() { return Row(0); }
    std::span<PageObject*> Saved() { return Row(1); }
};

struct OrderUndoRecord : WithObjects<OrderUndoRecord> {
    int page;
    bool master;
};

struct GuideUndoRecord : UndoRecordHeader {
    int page;
    bool horizontal;
    bool master;  ///< The list of the page's master entry, else the page's own.
    GuideList* guides;
};

/// The record in the slot, when it is one of ours, of that action and not sealed.
UndoRecordHeader* UndOpenRecord(UndoAction action);

/// Saves the paragraphs from `first` through `last`. Gives the copy of the last, or null.
Paragraph* UndSaveRun(SavedRun& run, TextFlow& flow, Paragraph& first, Paragraph& last);

/// Exchanges the saved paragraphs with those in the flow.
void UndSwapRun(SavedRun& run);

/// Makes the view work on the text of a flow, with nothing of the selection showing.
void UndReturnToText(DocView& view, TextFlow& flow, PageObject* currentObject);

/// Before a cut of the selected text, with a copy of that text, which the record takes over even when it fails; and
/// after the cut.
CutUndoRecord* UndRecordCut(TextFlow& flow, DocView& view, Paragraph* copy);
void UndMarkCutEnd(DocView& view, CutUndoRecord& record);

/// For the caller to fill and install.
RemovalUndoRecord* UndRecordRemoval(DocView& view, int count);

/// The selected objects in the order of their list; gives how many there are. `out` may be too short.
int UndListSelected(const DocView& view, std::span<PageObject*> out);

bool UndReplayFormat(FormatUndoRecord& record, UndoAction partner);
bool UndReplayCut(CutUndoRecord& record);
bool UndReplayFlowChange(FlowUndoRecord& record, UndoAction partner);
bool UndReplayRemoval(RemovalUndoRecord& record, UndoAction action);
bool UndReplayAddition(ObjectsUndoRecord& record, UndoAction action);
bool UndReplayMove(MoveUndoRecord& record, UndoAction action);
bool UndReplayObjectEdit(ObjectEditUndoRecord& record, UndoAction action);
bool UndReplayOrder(OrderUndoRecord& record, UndoAction action);
bool UndReplayGuides(GuideUndoRecord& record, UndoAction partner);
