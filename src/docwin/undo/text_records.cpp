// Recording and replaying changes of text and of paragraph formats.
#include <algorithm>

#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/idle.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/selection.h"
#include "docwin/table_copy.h"
#include "docwin/tools.h"
#include "docwin/undo/records.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "objects/allocation.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "text/font_cache.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/positions.h"
#include "text/text_copy.h"

namespace {

// The walks below go from `start` by `next` until they pass `end`, so they rely on the two being
// in text order, whichever of them is the caret.
struct Selected {
    explicit Selected(const DocView& view) { WpvOrderSelection(view, start, end); }
    TextPos start, end;
};

TextPlace PlaceOf(const TextPos& position) {
    return {position.paragraph, position.offset};
}

/// An object that stands in the text may be gone by the time of the replay; the frame around it will not.
PageObject* LastingCurrentObject(const TextFlow& flow, const DocView& view) {
    return view.currentObject && view.currentObject->IsAnchored() ? flow.owner : view.currentObject;
}

// Only these bits travel between the document and a record; a replay leaves the document's other
// flags alone.
constexpr FlagSet<DocFlag> kFieldFlags{DocFlag::UserInfoFields, DocFlag::FileNameFields, DocFlag::AutoDateFields,
                                       DocFlag::DateFields};
constexpr FlagSet<DocFlag2> kFieldFlags2{DocFlag2::CounterFields, DocFlag2::MergeFields};

FieldKinds FieldKindsOf(const Document& document) {
    return {document.flags & kFieldFlags, document.flags2 & kFieldFlags2};
}

/// Gives the document the kinds of field that it held before a change, or after it, and keeps those of now.
void SwapFieldKinds(Document& document, FieldKinds& saved) {
    // Read before the flags are overwritten, for these kinds become the saved ones. A second call
    // thereby undoes the first.
    const FieldKinds now = FieldKindsOf(document);
    document.flags = document.flags.Without(kFieldFlags) | saved.flags;
    document.flags2 = document.flags2.Without(kFieldFlags2) | saved.flags2;
    saved = now;
}

// A run is half open: `stop` is the first paragraph behind it, and null when the run reaches the
// end of the chain.
bool Holds(const SavedRun& run, const Paragraph* paragraph) {
    return WpvRunHolds(run.first, run.stop, paragraph);
}

// A further change joins the open record only if the caret stands exactly where the last one left
// it. After typing that ended at offset 5, a caret moved to offset 3 starts a new record. With a
// range, the paragraph of the anchor must have been saved as well.
bool Continues(const TextUndoRecord& record, const TextFlow& flow, const DocView& view) {
    const TextPos& caret = view.caret.position;
    return record.run.flow == &flow && record.caretAfter.paragraph == caret.paragraph &&
           record.caretAfter.offset == caret.offset && Holds(record.run, caret.paragraph) &&
           (!view.HasRange() || Holds(record.run, view.anchor.position.paragraph));
}

Paragraph* CopyParagraphs(Document& document, Paragraph& first, Paragraph& last, Paragraph** lastCopy = nullptr) {
    return ParCopyChain(document, document, &first, &last, lastCopy, ChainEnd::Copy);
}

/// Takes the paragraphs from the run's stop through `last` into it, behind `savedLast`.
bool GrowRun(SavedRun& run, Paragraph*& savedLast, Paragraph& last) {
    // Copied before anything is linked, so that a failure leaves the run and its saved chain as
    // they were. The run must have a `stop`, and `last` must not lie before it.
    Paragraph* copy = CopyParagraphs(*run.flow->document, *run.stop, last);
    if (!copy)
        return false;
    // The saved chain belongs to no flow, hence the null.
    savedLast = WpvLinkParagraphs(nullptr, savedLast, copy);
    run.stop = last.next;
    return true;
}

// Both places must name paragraphs that stand in the flow by now, so a replay calls this after it
// has swapped its text.
void RestoreSelection(DocView& view, TextPlace caret, TextPlace anchor, bool range) {
    WpvPutCaret(view, *caret.paragraph, caret.offset);
    WpvPutEnd(view.anchor, *anchor.paragraph, anchor.offset);
    view.selectionMode = range ? SelectionMode::Range : SelectionMode::Caret;
    // The layout draws the highlight along with the lines.
    view.selectionShown = range;
    // This only sets a mark. The callers invalidate the layout after this, so the caret's line is
    // not settled yet.
    WpvScrollToCaretPending() = true;
}

/// Exchanges a table of formats and the table of their styles with saved ones, if there are any.
template <typename Format, typename Style>
bool SwapTables(DocView& view, DocTable<Format>& formats, DocTable<Format>& savedFormats, DocTable<Style>& styles,
                DocTable<Style>& savedStyles) {
    // Without saved tables the change was no style edit. The caller learns so from the result and
    // invalidates only the flow concerned.
    if (!savedFormats.entries)
        return false;
    Document& document = *view.document;
    // Text that was copied meanwhile may use entries that are about to go.
    if (WpvClipRefersTo(document))
        WpvClipDetach();
    // The tables that were in force become the saved ones, ready for a replay the other way.
    std::swap(formats, savedFormats);
    std::swap(styles, savedStyles);
    WpvScheduleStripFill();
    // Flushed ahead of the reformatting, so that no line is measured with a font chosen from the
    // tables just taken out.
    FmtFlushFontCache(&document);
    LayReformatDocument(document, view);
    WpvRepaint(view);
    return true;
}

/// A character-style edit can change the formats of text anywhere, so it keeps both tables as they were.
bool UndCopyCharTables(Document& document, TextUndoRecord& record) {
    // When the second copy fails, the first one stays in the record, and the caller frees the
    // record as a whole.
    return WpvCopyTable(document, document.charFormats, record.charFormats) &&
           WpvCopyTable(document, document.charStyles, record.charStyles);
}

// This depends on the order of the enumerators: an action inserted between the outline ones counts
// as a change of paragraph styles too.
bool ChangesParaStyles(UndoAction action) {
    return action == UndoAction::EditParaStyle ||
           (action >= UndoAction::PromoteOutline && action <= UndoAction::RedoDemoteOutline);
}

/// The stretch that has saved the paragraph, or null.
FlowUndoStretch* StretchHolding(const FlowUndoRecord& record, const TextFlow& flow, const Paragraph& paragraph) {
    for (FlowUndoStretch* stretch = record.newest; stretch; stretch = stretch->next) {
        if (stretch->run.flow == &flow && Holds(stretch->run, &paragraph))
            return stretch;
    }
    return nullptr;
}

/// Saves one paragraph, unless that has been done. Stretches neither overlap nor touch, so none of them names a
/// paragraph that another one takes away.
bool AddToStretches(FlowUndoRecord& record, TextFlow& flow, Paragraph& paragraph) {
    // `before` will be the stretch that ends right in front of the paragraph, `after` the link to
    // the one that begins right behind it.
    FlowUndoStretch* before = nullptr;
    FlowUndoStretch** after = nullptr;
    for (FlowUndoStretch** link = &record.newest; *link; link = &(*link)->next) {
        const SavedRun& run = (*link)->run;
        // The paragraph is the last one of this stretch. The flow has to match as well, because
        // `stop` is null for a stretch at the end of any flow.
        if (run.flow == &flow && run.stop == paragraph.next)
            return true;
        if (run.stop == &paragraph)
            before = *link;
        if (run.first == paragraph.next)
            after = link;
    }
    // The full search is needed only without a `before`: a stretch that held the paragraph would
    // touch that one, which is ruled out.
    if (!before && StretchHolding(record, flow, paragraph))
        return true;

    // Empty when an existing stretch can grow instead. Until it is released into the list, a new
    // stretch is freed on the way out.
    ScopedHeapBlock<FlowUndoStretch> started(before ? nullptr : ObjNew<FlowUndoStretch>(*flow.document));
    if (started)
        started->savedLast = UndSaveRun(started->run, flow, paragraph, paragraph);
    // Either way of failing leaves the list as it was.
    if (before ? !GrowRun(before->run, before->savedLast, paragraph) : !started || !started->savedLast)
        return false;

    FlowUndoStretch& stretch = before ? *before : *started;
    // The paragraph has closed the gap between two stretches, so they become one. With A to B and
    // D to E saved, adding C makes the first run A to C with D as its stop; then the saved D and E
    // are appended, the second node leaves the list, and its stop is taken over.
    if (after) {
        const ScopedHeapBlock<FlowUndoStretch> merged(std::exchange(*after, (*after)->next));
        stretch.savedLast = WpvLinkParagraphs(nullptr, stretch.savedLast, merged->run.saved);
        stretch.run.stop = merged->run.stop;
    }
    // A stretch that has grown is in the list already; only a new one is put at the head.
    if (started)
        stretch.next = std::exchange(record.newest, started.Release());
    return true;
}

// Saves the selected paragraphs one by one, so those that an earlier call has saved keep their
// earlier state. After a failure, the ones already added stay in the record.
bool UndAddFlowStretch(FlowUndoRecord& record, TextFlow& flow, const DocView& view) {
    const Selected selected(view);
    const Paragraph* stop = selected.end.paragraph->next;
    for (Paragraph* paragraph = selected.start.paragraph; paragraph != stop; paragraph = paragraph->next) {
        if (!AddToStretches(record, flow, *paragraph))
            return false;
    }
    return true;
}

}  // namespace

// The live paragraphs stay in the flow and the run owns the copy. The last paragraph of the copy
// is returned, for an anchor to be set in it or for more to be appended; null means that there was
// no memory.
Paragraph* UndSaveRun(SavedRun& run, TextFlow& flow, Paragraph& first, Paragraph& last) {
    Paragraph* lastCopy = nullptr;
    run = {&flow, CopyParagraphs(*flow.document, first, last, &lastCopy), &first, last.next};
    return run.saved ? lastCopy : nullptr;
}

// Exchanges the live paragraphs for the saved ones. Afterwards `first` heads what now stands in
// the flow and `saved` what was taken out, while `stop` lies outside the run and remains valid.
// The same call therefore serves undo and redo.
void UndSwapRun(SavedRun& run) {
    // Noted while the run is still linked; null when the run begins the flow.
    Paragraph* before = run.first->prev;
    WpvUnlinkParagraphs(run.flow, run.first, run.stop);
    WpvLinkParagraphs(run.flow, before, run.saved);
    std::swap(run.first, run.saved);
}

void UndReturnToText(DocView& view, TextFlow& flow, PageObject* currentObject) {
    // Hidden while the old flow, tool and mode are in force, since these decide what has to be
    // removed from the screen.
    WpvSetSelectionShown(view, false);
    TfrActivateFlow(flow, view);
    WpvSetTool(view, Tool::Text);
    // A design may have answered the change of tool by moving the caret.
    WpvSetSelectionShown(view, false);
    // That same move may have ended in another flow.
    if (view.activeFlow != &flow)
        TfrActivateFlow(flow, view);
    ObjSelect(view, currentObject);
}

// Text ----------------------------------------------------------------------------------------------------------------

TextUndoRecord* UndCaptureSelection(TextFlow& flow, DocView& view) {
    // Freed on the early return, and handed over only when the record is complete.
    ScopedMem<TextUndoRecord> record(UndNewRecord<TextUndoRecord>(view));
    const Selected selected(view);
    Paragraph* lastCopy =
        record ? UndSaveRun(record->run, flow, *selected.start.paragraph, *selected.end.paragraph) : nullptr;
    if (!lastCopy)
        return nullptr;
    record->currentObject = LastingCurrentObject(flow, view);
    // Caret and anchor point into the copy, not into the live text, because the copy is what will
    // stand in the flow after the replay. The caret takes the start and the anchor the end,
    // whichever way the user selected.
    record->caret = {record->run.saved, selected.start.offset};
    record->anchor = {lastCopy, selected.end.offset};
    record->range = view.HasRange();
    // Provisional, until `UndMarkTextEnd` enters the place at which the change ended.
    record->caretAfter = PlaceOf(selected.start);
    record->fieldKinds = FieldKindsOf(*flow.document);
    return record.Release();
}

// Returns the open record of the same action when the change continues it, and otherwise starts a
// new one from the selection. Call it before the text is changed. The former record is given up
// before the new one is captured, so on null it is gone unless the caller holds it, as
// `UndRecordInsertion` does.
TextUndoRecord* UndRecordText(TextFlow& flow, DocView& view, UndoAction action) {
    if (auto* open = static_cast<TextUndoRecord*>(UndOpenRecord(action)); open && Continues(*open, flow, view))
        return open;
    UndoDiscard();
    TextUndoRecord* record = UndCaptureSelection(flow, view);
    if (!record)
        return nullptr;

    // The record is not installed yet, so a failure here has to free it, with the text it has
    // saved.
    if (action == UndoAction::EditCharStyle && !UndCopyCharTables(*flow.document, *record)) {
        UndFreeRecord(action, record);
        return nullptr;
    }
    UndInstall(action, record);
    return record;
}

TextUndoRecord* UndRecordCharFormat(DocView& view, UndoAction action) {
    // A style edit takes in the formatting that follows it, but only where it has saved the text.
    const Selected selected(view);
    auto* open = static_cast<TextUndoRecord*>(UndOpenRecord(UndoAction::EditCharStyle));
    // A run is contiguous, so when it holds both ends it holds everything between them.
    if (open && Holds(open->run, selected.start.paragraph) && Holds(open->run, selected.end.paragraph))
        return open;
    // Discarded before the call, so that `UndRecordText` finds nothing to continue and this
    // formatting gets a record of its own.
    UndoDiscard();
    return UndRecordText(*view.activeFlow, view, action);
}

// `Continues` compares the caret with this place, and `UndReplayText` hands it on as the caret for
// the replay the other way.
void UndMarkTextEnd(TextFlow&, DocView& view, TextUndoRecord& record) {
    record.caretAfter = PlaceOf(view.caret.position);
}

bool UndRecordInsertion(DocView& view, UndoAction action, const std::function<bool()>& insert) {
    TextFlow& flow = *view.activeFlow;
    Document& document = *flow.document;
    // Counted before the first allocation, so that the message depends on failures that happen
    // from here on.
    const int failures = MemFailureCount();
    // An insertion that is refused leaves what there was to undo.
    const UndoHold hold;
    UndoDiscard();
    TextUndoRecord* record = UndRecordText(flow, view, action);
    if (!record) {
        // Nothing has been inserted yet, so it is enough to bring the former record back.
        UndoTakeBack();
        WpvTellShortageSince(view.window, failures);
        return false;
    }
    // Noted ahead of the insertion, which may mark the document as modified even if it fails
    // halfway.
    const bool wasModified = document.modified;
    if (!insert()) {
        // Whatever of it had been done is taken back.
        UndTakeBackPending();
        document.modified = wasModified;
        WpvTellShortageSince(view.window, failures);
        return false;
    }
    UndMarkTextEnd(flow, view, *record);
    return true;
}

// Takes in the paragraph just before the run, for a change that is about to reach back into it. It
// is copied as it stands, so call this before changing it. Any other paragraph is left alone, and
// that counts as success.
bool UndExtendBack(TextFlow& flow, Paragraph& paragraph, TextUndoRecord& record) {
    SavedRun& run = record.run;
    if (run.first != paragraph.next)
        return true;
    Paragraph* copy = CopyParagraphs(*flow.document, paragraph, paragraph);
    if (!copy)
        return false;
    // Put in front of the saved chain, whose paragraphs stay the same objects, so the record's
    // caret and anchor remain valid.
    WpvLinkParagraphs(nullptr, copy, run.saved);
    run.saved = copy;
    run.first = &paragraph;
    return true;
}

// Takes in the paragraph behind the run when `paragraph` is the run's last. A run that reaches the
// end of the chain has no `stop` and nothing to add.
bool UndExtendForward(TextFlow&, Paragraph& paragraph, TextUndoRecord& record) {
    SavedRun& run = record.run;
    if (!run.stop || paragraph.next != run.stop)
        return true;
    // A text record does not keep the end of its saved chain, so it is looked up each time.
    Paragraph* savedLast = ParLast(run.saved);
    return GrowRun(run, savedLast, *run.stop);
}

// Swaps the saved text in and turns the record round for the opposite replay. Say the text was
// "ab" with the caret at 2 and became "abc" with the caret at 3: after the undo the record holds
// "abc", with `caret` at 3 and `caretAfter` at 2.
bool UndReplayText(DocView& view, TextUndoRecord& record) {
    SavedRun& run = record.run;
    Document& document = *record.document;
    // Worked out before the swap, while `run.first` is still the text as changed. If the caret
    // ended outside the run, its beginning serves instead.
    const TextPlace after = Holds(run, record.caretAfter.paragraph) ? record.caretAfter : TextPlace{run.first, 0};
    UndReturnToText(view, *run.flow, record.currentObject);
    UndSwapRun(run);
    RestoreSelection(view, record.caret, record.anchor, record.range);

    record.caretAfter = record.caret;
    record.caret = record.anchor = after;
    // The opposite replay ends with a bare caret, as the change itself did.
    record.range = false;
    SwapFieldKinds(document, record.fieldKinds);
    // Swapped tables have had the whole document reformatted; otherwise the flow is invalidated
    // from the paragraph now at the head of the run.
    if (!SwapTables(view, document.charFormats, record.charFormats, document.charStyles, record.charStyles))
        WpvInvalidateBefore(*run.flow, *run.first);
    return true;
}

// Cuts ----------------------------------------------------------------------------------------------------------------

CutUndoRecord* UndRecordCut(TextFlow& flow, DocView& view, Paragraph* copy) {
    // Takes over `copy` whatever happens: it goes into the record, or is freed when there is none.
    // The selection is read here, so it must still span the text to be cut.
    UndoDiscard();
    CutUndoRecord* record = UndNewRecord<CutUndoRecord>(view);
    if (!record) {
        ParFreeChain(*flow.document, copy);
        return nullptr;
    }
    record->text = copy;
    const Selected selected(view);
    const Paragraph& last = *selected.end.paragraph;
    // Put back at the end of the flow, the text ends in the paragraph before the closing one.
    const Paragraph* ending = last.IsEnd() ? last.prev : &last;
    record->currentObject = LastingCurrentObject(flow, view);
    record->flow = &flow;
    record->place = PlaceOf(selected.start);
    record->endedAtFlowEnd = last.IsEnd();
    // A cut that ends in the paragraph where it began has no separate last format and gets -1. One
    // from the first paragraph into the third keeps the format of the third.
    record->endFormat = ending && ending != selected.start.paragraph ? ending->format : -1;
    UndInstall(UndoAction::CutText, record);
    return record;
}

// The undo pastes at this place, so it has to be the caret as the cut has left it.
void UndMarkCutEnd(DocView& view, CutUndoRecord& record) {
    record.place = PlaceOf(view.caret.position);
}

// Undoes a cut by pasting the held text rather than by swapping paragraphs. If the paste fails,
// the record is not freed here.
bool UndReplayCut(CutUndoRecord& record) {
    DocView& view = *record.view;
    UndReturnToText(view, *record.flow, record.currentObject);
    WpvPutCaret(view, *record.place.paragraph, record.place.offset);

    FlagSet<PasteOption> options;
    options.Assign(PasteOption::KeepLastBreak, !record.endedAtFlowEnd);
    if (!WpvPasteHeldText(*record.flow, view, options, UndoAction::RedoCutText, record.text))
        return false;
    // The last paragraph put back is joined to the rest of the one in which the cut began, and when it is empty,
    // takes that one's format.
    if (record.endFormat >= 0)
        view.caret.position.paragraph->format = record.endFormat;
    // This record is not installed again for the other direction, as those of formats are. It is
    // freed once its last field has been read.
    UndFreeRecord(UndoAction::CutText, &record);
    return true;
}

// Paragraph formats ---------------------------------------------------------------------------------------------------

namespace {

/// The format of each selected paragraph, and for a style change both paragraph tables; null when memory runs out.
FormatUndoRecord* UndNewFormatRecord(TextFlow& flow, DocView& view, const Selected& selected, UndoAction action) {
    FormatUndoRecord* record = UndNewRecord<FormatUndoRecord>(view);
    if (!record)
        return nullptr;

    const Paragraph* stop = selected.end.paragraph->next;
    int count = 0;
    for (const Paragraph* paragraph = selected.start.paragraph; paragraph != stop; paragraph = paragraph->next)
        ++count;
    Document& document = *flow.document;
    // One entry for each paragraph from the first to the last, in text order. The replay walks the
    // same way, so the two match only while the paragraphs between are the same ones.
    record->formats = MemAllocGlobalArray<int>(count);
    // Whatever has been allocated by then goes with the record.
    if (!record->formats ||
        (ChangesParaStyles(action) && (!WpvCopyTable(document, document.paraFormats, record->paraFormats) ||
                                       !WpvCopyTable(document, document.paraStyles, record->paraStyles)))) {
        UndFreeRecord(action, record);
        return nullptr;
    }

    int* format = record->formats;
    for (const Paragraph* paragraph = selected.start.paragraph; paragraph != stop; paragraph = paragraph->next)
        *format++ = paragraph->format;
    record->currentObject = LastingCurrentObject(flow, view);
    record->flow = &flow;
    record->first = PlaceOf(selected.start);
    record->last = PlaceOf(selected.end);
    record->range = view.HasRange();
    return record;
}

}  // namespace

bool UndRecordFormat(TextFlow& flow, DocView& view, UndoAction action) {
    const Selected selected(view);
    // An open style edit covers this change only if it begins and ends in the same paragraphs, for
    // its formats were saved for just those.
    const auto* open = static_cast<FormatUndoRecord*>(UndOpenRecord(UndoAction::EditParaStyle));
    if (open && open->first.paragraph == selected.start.paragraph && open->last.paragraph == selected.end.paragraph)
        return true;
    UndoDiscard();
    FormatUndoRecord* record = UndNewFormatRecord(flow, view, selected, action);
    if (!record)
        return false;
    UndInstall(action, record);
    return true;
}

bool UndReplayFormat(FormatUndoRecord& record, UndoAction partner) {
    DocView& view = *record.view;
    Document& document = *record.document;
    UndReturnToText(view, *record.flow, record.currentObject);
    int* format = record.formats;
    for (Paragraph* paragraph = record.first.paragraph; paragraph != record.last.paragraph->next;
         paragraph = paragraph->next) {
        // The array now holds the formats just replaced, which is what the opposite replay needs.
        std::swap(paragraph->format, *format++);
        // Set even where both numbers are equal, since after a style change the entry behind the
        // same number may differ.
        paragraph->flags.Set(kParaChanged);
    }
    RestoreSelection(view, record.first, record.last, record.range);
    if (!SwapTables(view, document.paraFormats, record.paraFormats, document.paraStyles, record.paraStyles))
        WpvInvalidateBefore(*record.flow, *record.first.paragraph);
    UndInstall(partner, &record);
    return true;
}

// Changes all over the document ---------------------------------------------------------------------------------------

bool UndRecordFlowChange(TextFlow& flow, DocView& view, UndoAction action) {
    if (auto* open = static_cast<FlowUndoRecord*>(UndOpenRecord(action)))
        return UndAddFlowStretch(*open, flow, view);
    UndoDiscard();
    FlowUndoRecord* record = UndNewRecord<FlowUndoRecord>(view);
    // Installed only after the first stretch has been saved, so an installed record has at least
    // one. `UndReplayFlowChange` needs that to find a flow.
    if (!record || !UndAddFlowStretch(*record, flow, view)) {
        UndFreeRecord(action, record);
        return false;
    }
    UndInstall(action, record);
    return true;
}

// Replays a text record while a flow change is pending. The replay puts another paragraph object
// in the place of the run's first one, so bounds of stretches that name the old one are
// redirected. A stretch that stopped at P then stops at the paragraph that replaced P.
void UndReplayWithinFlowChange(DocView& view, TextUndoRecord& record, UndoAction action) {
    // Read before the replay, which gives `run.first` a new value.
    const Paragraph* replaced = record.run.first;
    UndReplayText(view, record);
    const UndoSlot* slot = UndoGetSlot();
    // The action tells what type the record has, so the cast below depends on this test.
    if (!slot || slot->handler != UndHandler || slot->action != static_cast<int>(action))
        return;
    auto& changes = *static_cast<FlowUndoRecord*>(static_cast<UndoRecordHeader*>(slot->data));
    for (FlowUndoStretch* stretch = changes.newest; stretch; stretch = stretch->next) {
        for (Paragraph** bound : {&stretch->run.first, &stretch->run.stop}) {
            if (*bound == replaced)
                *bound = record.run.first;
        }
    }
}

bool UndReplayFlowChange(FlowUndoRecord& record, UndoAction partner) {
    TextFlow* lastFlow = nullptr;
    for (FlowUndoStretch* stretch = record.newest; stretch; stretch = stretch->next) {
        lastFlow = stretch->run.flow;
        // The order of the swaps does not matter: stretches do not touch, so no swap takes away a
        // paragraph that bounds another stretch.
        UndSwapRun(stretch->run);
        LayInvalidateFrom(*lastFlow, nullptr);
    }

    DocView& view = *record.view;
    TextFlow& flow = *lastFlow;
    TfrActivateFlow(flow, view);
    // The caret goes to the start of the flow visited last, behind any format codes there.
    WpvPutCaret(view, *flow.first, 0);
    PosSkipFormatCodes(view.caret.position);
    UndInstall(partner, &record);
    return true;
}

// Compares the pending record with the live text. Only character formatting, paragraph formats and
// bullets are examined; any other action counts as a change.
bool UndPendingChangedNothing() {
    const UndoSlot* slot = UndoGetSlot();
    if (!slot || slot->handler != UndHandler)
        return false;
    if (static_cast<UndoAction>(slot->action) == UndoAction::CharFormat) {
        const auto& record = *static_cast<const TextUndoRecord*>(slot->data);
        const Paragraph* live = record.run.first;
        for (const Paragraph* saved = record.run.saved; saved; saved = saved->next, live = live->next) {
            // The stop is tested first, because `live` is null there when the run reaches the end
            // of the chain.
            if (live == record.run.stop || live->length != saved->length || live->format != saved->format ||
                !std::equal(saved->text, saved->text + saved->length, live->text))
                return false;
        }
        // Live paragraphs left over mean that the text has grown.
        return live == record.run.stop;
    }
    const auto action = static_cast<UndoAction>(slot->action);
    if (action == UndoAction::ParaFormat || action == UndoAction::Bullets) {
        const auto& record = *static_cast<const FormatUndoRecord*>(slot->data);
        const int* saved = record.formats;
        for (const Paragraph* live = record.first.paragraph; live; live = live->next, ++saved) {
            if (live->format != *saved)
                return false;
            // The last paragraph was reached with all formats equal. Running off the chain without
            // meeting it counts as a change.
            if (live == record.last.paragraph)
                return true;
        }
    }
    return false;
}
