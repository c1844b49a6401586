/*
 * Changes the text of a flow at a view's selection, where format codes and inline codes lie among
 * the characters of a paragraph. A typing, break or delete command first gets its undo record,
 * then lets a `PendingRelayout` note where layout must restart, then alters the paragraphs and
 * finally marks where the caret ended. That order matters, because both the record and the restart
 * place describe the text before the change. Insertion and deletion of a range are shared steps
 * that leave recording to their callers.
 */
#include "docwin/typing.h"

#include <algorithm>
#include <optional>

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/format_strip.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/undo_slot.h"
#include "objects/page_lists.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/positions.h"

namespace {

/// Selects the character or code after the caret, unless the paragraph ends there.
void SelectOvertyped(DocView& view) {
    // The format is taken while there is still only a caret.
    FmtCurrentCharFormat(view);
    // Moves a copy, so the caret stays put when the step would leave the paragraph. No range is
    // made then, and the typed character is simply inserted.
    SelectionEnd next = view.caret;
    if (PosNextCodeOrChar(next.position).HasAny({Move::OtherParagraph, Move::AtLimit}))
        return;
    WpvSetSelectionShown(view, false);
    // The anchor goes past the character while the caret stays before it. `WpvInsertText` then
    // finds a range and replaces it like any other selection.
    view.anchor = next;
    view.selectionMode = SelectionMode::Range;
}

// Writes the bytes between two lists of format codes: one that changes to the wanted format, and
// one that changes back for the text behind. With the caret at 4, 3 bytes of codes before, 1
// character and 2 bytes after, the tail moves from 4 to 10 and the caret ends at 8, ahead of the
// closing codes. An empty paragraph needs no codes, since its default format is changed instead.
bool InsertAtCaret(Document& document, DocView& view, std::span<const char> bytes, const CharFormat* format) {
    Paragraph& paragraph = *view.caret.position.paragraph;
    const int offset = view.caret.position.offset;
    char before[kMaxChangeListSize];
    char after[kMaxChangeListSize];
    int beforeSize = 0;
    int afterSize = 0;
    if (format && paragraph.length == 0) {
        if (!FmtApplyToParaDefault(document, paragraph, *format))
            return false;
    } else if (format) {
        const int index = FmtCharFormatAt(document, paragraph, offset);
        if (index < 0)
            return false;
        const CharFormat around = document.charFormats[index];
        CharFormat wanted = *format;
        FmtFillCharChange(around, wanted);
        beforeSize = FmtCharChangeList(document, paragraph, around, wanted, before);
        // At the end of the paragraph no text follows that would need its old format back.
        if (offset < paragraph.length)
            afterSize = FmtCharChangeList(document, paragraph, wanted, around, after);
    }

    const int oldLength = paragraph.length;
    const int size = static_cast<int>(bytes.size());
    if (!ParSetTextLength(paragraph, oldLength + beforeSize + size + afterSize))
        return false;
    // The tail moves towards higher addresses within one buffer, so it is copied from its end; a
    // forward copy could overwrite bytes not yet moved.
    std::copy_backward(paragraph.text + offset, paragraph.text + oldLength, paragraph.text + paragraph.length);
    char* out = std::copy_n(before, beforeSize, paragraph.text + offset);
    std::copy_n(after, afterSize, std::ranges::copy(bytes, out).out);
    if (size > 0 && bytes[0] == kAnchorCode)
        paragraph.flags.Set(kParaOwnsObjects);
    WpvParagraphChangedAt(paragraph, offset);
    view.caret.position.offset = offset + beforeSize + size;
    return true;
}

/// An empty paragraph that Enter has started takes the next style, or else the typing format.
void FormatNewParagraph(Document& document, DocView& view, Paragraph& paragraph) {
    const int style = document.paraFormats[paragraph.format].style;
    const int nextStyle = document.paraStyles[style].next;
    if (nextStyle != style && document.paraStyles.Has(nextStyle)) {
        paragraph.format = document.paraStyles[nextStyle].format;
        // The next style brings its own format, so a pending typing format must not override it
        // for the first character.
        view.typingFormatSet = false;
    } else if (view.typingFormatSet) {
        FmtApplyToParaDefault(document, paragraph, view.caretCharFormat);
    }
}

/// What Delete removes at an offset. An optional hyphen is invisible, so it goes with a character next to it.
int DeletedSize(const Paragraph& paragraph, int offset) {
    // The offset must lie before the paragraph's end, which `DeleteAtCaret` checks. For a letter
    // followed by an optional hyphen the result is 2, for a letter followed by another letter 1.
    const char next = paragraph.text[offset + 1];
    switch (paragraph.text[offset]) {
    case kAnchorCode:
    case kFieldCode: return ParUnitSize(paragraph, offset);
    case kOptionalHyphen: return next > kOptionalHyphen ? 2 : 1;
    case kTabChar:
    case kLineBreak:
    case kHardSpace: return 1;
    default: return next == kOptionalHyphen ? 2 : 1;
    }
}

void DeleteUnit(TextFlow& flow, TextPos& caret) {
    Paragraph& paragraph = *caret.paragraph;
    if (paragraph.text[caret.offset] == kAnchorCode) {
        // The object is found through its code in the text, so it has to be dealt with before the
        // code is removed.
        if (PageObject* object = AnchorObject(paragraph.text + caret.offset)) {
            WpvForgetAnchoredObject(flow, *object);
            ObjDestroy(*flow.document, *object);
        }
    }
    const int end = caret.offset + DeletedSize(paragraph, caret.offset);
    // When the last unit goes, the format codes before it would have nothing left to format, so
    // they go too. With codes at 5 and 6 and the last character at 7, `end` is 8, the caret backs
    // up to 5 and three bytes are removed.
    if (end == paragraph.length)
        PosBackFormatCodes(caret);
    ParReplaceText(paragraph, caret.offset, end - caret.offset, {});
    WpvParagraphChangedAt(paragraph, caret.offset);
    PosSkipFormatCodes(caret);
}

bool DeleteAtCaret(TextFlow& flow, DocView& view, TextUndoRecord& record) {
    TextPos& caret = view.caret.position;
    Paragraph& paragraph = *caret.paragraph;
    // Delete must act on a character or inline code, not on a format code in front of it.
    PosSkipFormatCodes(caret);
    paragraph.flags.Set(kParaChanged);
    if (caret.offset < paragraph.length) {
        DeleteUnit(flow, caret);
        return true;
    }
    // At the end of the last paragraph there is nothing to delete, which counts as success.
    if (!paragraph.next)
        return true;

    // The record must take in the next paragraph before the join changes it; if that fails,
    // nothing is joined. `seam` receives the offset where the two texts meet.
    int seam = 0;
    Paragraph* joined = UndExtendForward(flow, paragraph, record)
                            ? WpvJoinParagraphs(flow, paragraph, JoinFormat::OfFirst, seam)
                            : nullptr;
    if (joined)
        WpvPutCaret(view, *joined, seam);
    return joined != nullptr;
}

}  // namespace

// `start_` is declared before `found_`, so it is already initialized when the call here fills it
// in.
PendingRelayout::PendingRelayout(TextFlow& flow, DocView& view, InvalidateFlags flags)
    : flow_(flow), flags_(flags), found_(WpvRelayoutStart(flow, view, start_, false)) {}

PendingRelayout::~PendingRelayout() {
    // Without a place, the pending layout has yet to reach the change and will meet it anyway.
    if (found_)
        LayInvalidateFrom(flow_, &start_, flags_);
}

bool& WpvOverwriteMode() {
    static bool on = false;
    return on;
}

// Null stands for a plain caret with no format chosen; the text then goes in without codes.
const CharFormat* WpvTypingFormat(DocView& view) {
    return view.typingFormatSet || view.HasRange() ? &FmtCurrentCharFormat(view) : nullptr;
}

bool WpvTypeChar(TextFlow& flow, DocView& view, uint8_t character) {
    TextUndoRecord* record = UndRecordText(flow, view, UndoAction::Typing);
    if (!record)
        return false;
    // The record is already made, and still suffices, because overtyping never selects beyond the
    // caret's paragraph.
    if (WpvOverwriteMode() && view.selectionMode == SelectionMode::Caret)
        SelectOvertyped(view);
    if (!WpvInsertText(flow, view, &character, 1, WpvTypingFormat(view), true))
        return false;
    UndMarkTextEnd(flow, view, *record);
    return true;
}

bool WpvInsertText(TextFlow& flow, DocView& view, const void* bytes, int length, const CharFormat* format,
                   bool relayout) {
    Document& document = *flow.document;
    // The caller's format may lie in a table that deleting the selection makes grow.
    const CharFormat ownFormat = format ? *format : CharFormat{};
    document.modified = true;
    FmtCharBarDeferSync(view);
    // Declared outside the condition so that it lives until the function returns, after the
    // insertion.
    std::optional<PendingRelayout> pending;
    if (relayout)
        pending.emplace(flow, view, InvalidateFlag::BeginNow);

    if (view.HasRange() && !WpvDeleteSelection(view))
        return false;
    // Selected objects are not replaced: the view returns to its caret, and the text goes in
    // there.
    if (view.selectionMode == SelectionMode::Objects) {
        WpvSetSelectionShown(view, false);
        view.selectionMode = SelectionMode::Caret;
        WpvSetSelectionShown(view, true);
    }
    WpvScrollToCaretPending() = true;
    return InsertAtCaret(document, view, {static_cast<const char*>(bytes), static_cast<size_t>(length)},
                         format ? &ownFormat : nullptr);
}

bool WpvBreakParagraph(TextFlow& flow, DocView& view, BreakKind kind) {
    flow.document->modified = true;
    UndoAction action = UndoAction::Typing;
    if (kind != BreakKind::Paragraph) {
        action = kind == BreakKind::Page ? UndoAction::PageBreak : UndoAction::ColumnBreak;
        // Enter counts as typing and may continue an open record, whereas a page or column break
        // empties the slot first.
        UndoDiscard();
    }
    TextUndoRecord* record = UndRecordText(flow, view, action);
    if (!record)
        return false;

    const PendingRelayout pending(flow, view, InvalidateFlag::BeginNow);
    if (view.HasRange() && !WpvDeleteSelection(view))
        return false;
    const bool split = WpvSplitParagraph(flow, view.caret.position, SplitOption::TypingFormat);
    if (split) {
        Paragraph& started = *view.caret.position.paragraph;
        view.caret.state = PlaceState::Unplaced;
        // Only a paragraph without text is restyled; one that took over the text behind the caret
        // keeps its format.
        if (started.length == 0)
            FormatNewParagraph(*flow.document, view, started);
        if (kind == BreakKind::Page)
            started.flags.Set(ParaFlag::PageBreak);
    }
    // Marked even when the split failed, since a selected range may already have been deleted.
    UndMarkTextEnd(flow, view, *record);
    FmtCharBarDeferSync(view);
    WpvScrollToCaretPending() = true;
    return split;
}

bool WpvDeleteForward(TextFlow& flow, DocView& view, TextUndoRecord* record) {
    if (!record)
        record = UndRecordText(flow, view, UndoAction::Typing);
    if (!record)
        return false;
    flow.document->modified = true;
    FmtCharBarDeferSync(view);

    const PendingRelayout pending(flow, view, {});
    if (!(view.HasRange() ? WpvDeleteSelection(view) : DeleteAtCaret(flow, view, *record)))
        return false;
    UndMarkTextEnd(flow, view, *record);
    WpvScrollToCaretPending() = true;
    return true;
}

// Steps the caret back by one character and lets `WpvDeleteForward` remove what then lies after
// it.
bool WpvBackspace(TextFlow& flow, DocView& view) {
    if (view.HasRange())
        return WpvDeleteForward(flow, view);
    if (!WpvEnsureSelectionPlaced(view))
        return false;
    TextPos previous = view.caret.position;
    const MoveFlags move = PosPrevChar(previous);
    // At the start of the text nothing is deleted, so nothing is recorded either.
    if (move.Has(Move::AtLimit))
        return false;
    TextUndoRecord* record = UndRecordText(flow, view, UndoAction::Typing);
    // The record was made with the caret in the later paragraph, so the earlier one is added
    // before the caret moves there and the two are joined.
    if (!record || (move.Has(Move::OtherParagraph) && !UndExtendBack(flow, *previous.paragraph, *record)))
        return false;
    WpvFieldTextToCode(previous);
    view.caret.position = previous;

    // Typing goes on in the format of what was deleted, and the strip goes on showing it.
    view.typingFormatSet = true;
    view.caretCharFormat = flow.document->charFormats[previous.format];
    if (WpvDeleteForward(flow, view, record))
        view.charBarDirty = false;
    return false;
}

bool WpvDeleteSelection(DocView& view) {
    TextFlow& flow = *view.activeFlow;
    WpvSetSelectionShown(view, false);
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    // The cut-out paragraphs belong to this function, which frees them; null means that the cut
    // failed.
    Paragraph* run = WpvCutRange(flow, start, end);
    ParFreeChain(*flow.document, run);
    WpvPutCaret(view, *start.paragraph, start.offset);
    return run != nullptr;
}

bool WpvRelayoutStart(TextFlow& flow, DocView& view, TextPos& start, bool wholeParagraph) {
    if (flow.state == FlowState::Started)
        LayRunUntilCaretShown(flow, view);
    TextPos end;
    // A line number at or beyond the paragraph's line count has no laid-out line to start from.
    const bool placed = WpvOrderSelection(view, start, end) != 0 && start.line < start.paragraph->lineCount;
    if (!placed && flow.IsPending())
        return false;

    const MoveFlags move = !placed          ? MoveFlags(Move::AtLimit)
                           : wholeParagraph ? PosParagraphStart(start)
                                            : PosPrevLine(start, SkipGroup::No, OnFirstLine::Stay);
    if (move.Has(Move::AtLimit)) {
        start = {flow.first, flow.first->number, 0, 0, 0, 0};
    } else if (wholeParagraph) {
        // Going to the paragraph's end and then to the start of that line gives the beginning of
        // its last line.
        PosParagraphEnd(start);
        PosLineStart(start, SkipGroup::No);
    }
    return true;
}
