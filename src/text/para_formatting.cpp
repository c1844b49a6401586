/*
 * Changes paragraphs by building a new format, interning it and storing its index in each
 * paragraph of a range. Single attributes, styles, ruler tabs and dialogs all become a ParaChange,
 * in which mixed values are left alone, and go through FmtApplyParaChangeSel. That records undo
 * first, then changes the paragraphs one by one, takes a fresh record back if the change failed or
 * did nothing, and restarts layout. Character format, tabs, bullet and borders travel beside the
 * plain values in ParaChangeExtras.
 */
#include "text/para_formatting.h"

#include <algorithm>

#include "docwin/format_strip.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "foundation/upcalls.h"
#include "res/foundation.h"
#include "text/border_sets.h"
#include "text/format_attributes.h"
#include "text/format_dialogs.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/positions.h"
#include "text/tab_sets.h"

namespace {

/// The room that a bullet needs left of the text.
int BulletRoom(const Document& doc, int bullet) {
    const BulletFormat& format = doc.bullets[bullet];
    return format.kind == BulletKind::None || format.kind == BulletKind::Mixed ? 0 : format.x;
}

// The index is stored even when it is negative. That does no harm, since the callers work on a
// copy of the format and drop it on failure.
bool Store(int16_t& field, int index) {
    field = static_cast<int16_t>(index);
    return index >= 0;
}

bool ApplyExtras(Document& doc, const ParaChange& change, const ParaChangeExtras& extras, int oldCharFormat,
                 ParaFormat& format) {
    if (extras.charChange && !Store(format.charFormat, FmtApplyCharChangeTo(doc, *extras.charChange, oldCharFormat)))
        return false;
    if (extras.tabSet && !Store(format.tabSet, TabApplyChange(doc, format.tabSet, *extras.tabSet, extras.clearList)))
        return false;
    if (extras.bullet) {
        const int oldRoom = BulletRoom(doc, format.bullet);
        if (!Store(format.bullet, NumMergeBullet(doc, format.bullet, *extras.bullet)))
            return false;
        // An indent that the change sets itself wins. Otherwise the indent moves with the bullet's
        // room, so that the text keeps its distance: 300 with a room that grows from 100 to 250
        // becomes 450.
        if (IsMixed(change.leftIndent)) {
            const int indent = format.leftIndent + BulletRoom(doc, format.bullet) - oldRoom;
            format.leftIndent = static_cast<int16_t>(std::clamp<int>(indent, 0, INT16_MAX));
        }
    }
    return !extras.borderSet || Store(format.borderSet, BdrApplyBorderSet(doc, format.borderSet, *extras.borderSet));
}

ParaChange NoChange() {
    ParaChange change = {};
    FmtParaChangeMixed(change);
    return change;
}

/// The resulting format's index, or -1. `extras` may be null.
int FmtApplyParaChangeTo(Document& doc, const ParaChange& change, int index, const ParaChangeExtras* extras, int hint) {
    // This must be a copy, since other paragraphs may share the table's entry.
    ParaFormat format = doc.paraFormats[index];
    // Taken before the plain values go in, so that a character change builds on the format the
    // paragraph had.
    const int oldCharFormat = format.charFormat;
    FmtApplyParaValues(change, format);
    if (extras && !ApplyExtras(doc, change, *extras, oldCharFormat, format))
        return -1;
    return FmtInternParaFormat(doc, format, hint);
}

void FmtMergeRangeParaFormat(const Document& doc, const TextPos& start, const TextPos& end, ParaChange& merged) {
    // The first paragraph's format seeds the result, and each paragraph of the range is then
    // merged into it.
    merged = doc.paraFormats[start.paragraph->format];
    for (const Paragraph* paragraph = start.paragraph; paragraph; paragraph = FmtNextInRange(*paragraph, end))
        FmtMergeParaFormat(doc.paraFormats[paragraph->format], merged);
}

}  // namespace

// Each pointer is cleared as its block is freed, so the record can be used again. Only for extras
// that own heap blocks: those in FmtApplyParaChange point at local variables and must not come
// here.
void FmtFreeParaExtras(ParaChangeExtras& extras) {
    MemFree(std::exchange(extras.charChange, nullptr));
    MemFree(std::exchange(extras.tabSet, nullptr));
    MemFree(std::exchange(extras.bullet, nullptr));
    MemFree(std::exchange(extras.borderSet, nullptr));
    MemFree(std::exchange(extras.clearList, nullptr));
}

int FmtApplyParaChangePara(Document& doc, Paragraph& paragraph, const ParaChange& change,
                           const ParaChangeExtras* extras, int hint) {
    const int format = FmtApplyParaChangeTo(doc, change, paragraph.format, extras, hint);
    // On failure the paragraph keeps its old index and flags.
    if (format >= 0) {
        paragraph.format = format;
        paragraph.flags.Set({ParaFlag::NeedsLayout, ParaFlag::FormatChanged});
    }
    return format;
}

bool FmtApplyParaChangeRange(Document& doc, const TextPos& start, const TextPos& end, const ParaChange& change,
                             const ParaChangeExtras* extras) {
    doc.modified = true;
    // Each resulting index is the hint for the next paragraph, and a negative one ends the loop.
    // Paragraphs before the failing one stay changed, so the caller has to take them back.
    int format = 0;
    for (Paragraph* paragraph = start.paragraph; paragraph && format >= 0; paragraph = FmtNextInRange(*paragraph, end))
        format = FmtApplyParaChangePara(doc, *paragraph, change, extras, format);
    return format >= 0;
}

bool FmtApplyParaChangeSel(DocView& view, const ParaChange& change, const ParaChangeExtras* extras) {
    TextFlow& flow = *view.activeFlow;
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    // The paragraph before may gain or lose the bottom of a border that it shares.
    TextPos restart = start;
    // When this reports the limit, layout is later restarted with null instead of a position.
    const bool fromFlowStart = PosParagraphStart(restart).Has(Move::AtLimit);
    const UndoHold hold;
    const UndoSlot* earlier = UndoGetSlot();
    // The record's address from before is kept to tell whether UndRecordFormat begins a new record
    // or goes on with the earlier one. Only a new one may be taken back below, as the other also
    // holds earlier changes.
    const void* earlierRecord = earlier ? earlier->data : nullptr;
    if (!UndRecordFormat(flow, view, UndoAction::ParaFormat)) {
        WpvError(view.window, str::OutOfMemory);
        return false;
    }

    Document& doc = *view.document;
    const bool wasModified = doc.modified;
    const bool fresh = UndoGetSlot() && UndoGetSlot()->data != earlierRecord;
    // The mark has to be set before the change adds formats, so that a failed change can drop just
    // those.
    const FormatTablesMark tables = FmtMarkTables(doc);
    const bool applied = FmtApplyParaChangeRange(doc, start, end, change, extras);
    if (fresh && !applied) {
        // A change that failed part of the way is taken back whole.
        UndTakeBackPending();
        // Trimming follows the taking back, because until then paragraphs may still name the
        // formats that are to go.
        FmtTrimTables(doc, tables);
        doc.modified = wasModified;
    } else if (fresh && UndPendingChangedNothing()) {
        // Paragraphs that had the format already are left as they were, and so are the undo and the modified flag.
        UndoTakeBack();
        doc.modified = wasModified;
    }
    if (view.HasRange())
        WpvStoreSelectionRange(view, start, end);
    // This runs after a failure too, since paragraphs may have been marked for layout before the
    // one that failed.
    LayInvalidateFrom(flow, fromFlowStart ? nullptr : &restart, InvalidateFlag::BeginNow);
    FmtFormatBarDeferSync(view);
    if (!applied)
        WpvError(view.window, str::OutOfMemory);
    return applied;
}

bool FmtApplyParaStyle(DocView& view, int style) {
    const Document& doc = *view.document;
    const ParaChange change = doc.paraFormats[doc.paraStyles[style].format];
    return FmtApplyParaChangeSel(view, change, nullptr);
}

bool FmtSetParaAttr(DocView& view, ParaAttr attribute, int value) {
    // All values start as mixed, so only the one attribute set below reaches the paragraphs, and
    // the others keep their own values.
    ParaChange change = NoChange();
    const auto word = static_cast<int16_t>(value);
    switch (attribute) {
    case ParaAttr::Alignment: change.Set(para_bits::Alignment, value); break;
    case ParaAttr::LeftIndent: change.leftIndent = word; break;
    case ParaAttr::FirstIndent: change.firstIndent = word; break;
    case ParaAttr::RightIndent: change.rightIndent = word; break;
    case ParaAttr::LineSpacing: change.lineSpacing = word; break;
    }
    return FmtApplyParaChangeSel(view, change, nullptr);
}

bool FmtApplyParaChange(DocView& view, TabType type, const TabRequest& request) {
    TabStop stop = {type, request.leader, static_cast<int16_t>(request.position)};
    // The set holds one stop, or none when the position is kNoTabStop. Setting gives only a
    // position, removing only `replaced`, and moving a stop gives both.
    TabSet set = {request.position != kNoTabStop, kMixedShort, &stop};
    // The list ends at kNoTabStop, so it is empty when nothing is replaced.
    int clearList[] = {request.replaced, kNoTabStop};
    ParaChangeExtras extras = {};
    extras.tabSet = &set;
    extras.clearList = clearList;
    return FmtApplyParaChangeSel(view, NoChange(), &extras);
}

Paragraph* FmtNextInRange(const Paragraph& paragraph, const TextPos& end) {
    Paragraph* next = paragraph.next;
    if (&paragraph == end.paragraph || !next || next->IsEnd())
        return nullptr;
    // A range that ends right at a paragraph's start does not touch it: one that runs from the
    // first paragraph to the start of the third covers two.
    return next == end.paragraph && PosAtParagraphStart(end) ? nullptr : next;
}

void FmtSelectionParaFormat(const Document& doc, DocView& view, ParaChange& merged) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    FmtMergeRangeParaFormat(doc, start, end, merged);
}

bool FmtParaDialog(Document& doc, DocView& view, TextFlow&, ParaDialogKind kind) {
    ParaChange change;
    FmtSelectionParaFormat(doc, view, change);
    ParaChangeExtras extras = {};
    // Frees what the dialog has put into the extras on every way out, but only after the change
    // below has used it.
    ScopeExit freeExtras([&] { FmtFreeParaExtras(extras); });
    const FormatDialogResult result = StyDialogPage(view.window, doc, view, change, kind, extras);
    // No result means failure, while an empty one means there is nothing to do and counts as
    // success.
    if (!result || result->Empty())
        return result.has_value();

    const bool applied = !result->Has(FormatOutcome::Apply) || FmtApplyParaChangeSel(view, change, &extras);
    UndSeal();
    WpvScrollToCaretPending() = true;
    // Changed styles call for a new layout of the whole document, even if nothing was applied to
    // the selection.
    if (result->Has(FormatOutcome::StylesChanged)) {
        LayReformatDocument(doc, view);
        WpvFillStyleCombo(doc);
        WpvRepaint(view);
    }
    FmtCharBarDeferSync(view);
    FmtFormatBarDeferSync(view);
    return applied;
}
