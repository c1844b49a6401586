/*
 * Applies character formats to a selection or to the caret. With a range selected, a request ends
 * in ApplyToRange, which looks after undo, the selection and layout, while FmtApplyCharRange
 * changes the text paragraph by paragraph. Without a range only the view's caret format changes. A
 * partial format marks attributes to be left alone as mixed, and the codes in a paragraph change a
 * running format that starts from the paragraph's default. Reading that format back means
 * following the codes in order, as FmtMergeRangeCharFormat does.
 */
#include "text/char_formatting.h"

#include <algorithm>
#include <optional>

#include "docwin/format_strip.h"
#include "docwin/idle.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "foundation/memory.h"
#include "foundation/upcalls.h"
#include "res/foundation.h"
#include "text/format_attributes.h"
#include "text/format_dialogs.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/positions.h"
#include "text/styles.h"

namespace {

// The format in force at the start of a paragraph, before its first code.
const CharFormat& DefaultFormatOf(const Document& doc, const Paragraph& paragraph) {
    return FmtParaDefaultFormat(doc, kNoStyle, doc.paraFormats[paragraph.format]);
}

bool IsStyleCode(const char* unit) {
    return *unit == kFormatCode && ReadFormatCode(unit).attribute == CharAttr::Style;
}

/// The format that the text has right behind a style code.
const CharFormat& StyledFormat(const Document& doc, const Paragraph& paragraph, const char* code) {
    const int own = ReadFormatCode(code).value;
    // A code whose value is not an entry of the table counts as a return to the paragraph's
    // default.
    return doc.charFormats.Has(own) ? doc.charFormats[own] : DefaultFormatOf(doc, paragraph);
}

/// Inserts the codes that turn one format into the other, and gives their size; -1 when the text cannot grow.
int FmtInsertChangeCodes(Document& doc, Paragraph& paragraph, int offset, const CharFormat& oldFormat,
                         const CharFormat& newFormat) {
    char codes[kMaxChangeListSize];
    const int size = FmtCharChangeList(doc, paragraph, oldFormat, newFormat, codes);
    // Replacing 0 bytes is a pure insertion. A size of 0 is a success, so callers must test for a
    // negative result, not for zero.
    return ParReplaceText(paragraph, offset, 0, std::span(codes, size)) ? size : -1;
}

/// Removes between two offsets the codes of the attributes that `partial` sets, and states them again after each style
/// code. Gives by how much the text has shrunk; nothing, and no change, when it cannot grow.
std::optional<int> FmtRemoveOverriddenCodes(Document& doc, Paragraph& paragraph, int from, int to,
                                            const CharFormat& partial) {
    CharAttrValues values;
    FmtCharToAttrArray(partial, values);
    const auto isOverridden = [&](CharAttr attribute) {
        // An attribute whose id lies past the end of the array cannot be set by `partial`, so its
        // codes are kept.
        const auto id = static_cast<size_t>(attribute);
        return id < values.size() && values[id] != kMixedShort;
    };

    // Behind each style code the attributes are stated again.
    size_t room = paragraph.length;
    // The room is an upper bound: all the paragraph's bytes, plus a full change list for each
    // style code, even those outside the range. A paragraph of 40 bytes with two style codes gets
    // 40 plus twice kMaxChangeListSize.
    ParForEachCode(paragraph, kFormatCode,
                   [&](const char* code) { room += IsStyleCode(code) ? kMaxChangeListSize : 0; });
    // The result is built in a buffer and put in place by one replacement, so running out of
    // memory here leaves the paragraph untouched.
    const MemArray<char> buffer(room);
    if (!buffer)
        return std::nullopt;

    int kept = 0;
    int offset = from;
    // The step is in the loop header so that a skipped code is still passed over. Going by whole
    // units keeps the bytes inside a code from being read as text.
    for (int size = 0; offset < to && offset < paragraph.length; offset += size) {
        const char* unit = paragraph.text + offset;
        size = ParUnitSize(paragraph, offset);
        if (*unit == kFormatCode && isOverridden(ReadFormatCode(unit).attribute))
            continue;
        std::copy_n(unit, size, &buffer[kept]);
        kept += size;
        if (IsStyleCode(unit)) {
            // A style code sets a whole format and would undo `partial` for the text behind it, so
            // the differences between the two follow it at once. The room counted above guarantees
            // that a full list fits here.
            kept += FmtCharChangeList(doc, paragraph, StyledFormat(doc, paragraph, unit), partial,
                                      buffer.Span().subspan(kept).first<kMaxChangeListSize>());
        }
    }
    if (!ParReplaceText(paragraph, from, offset - from, buffer.Span().first(kept)))
        return std::nullopt;
    // With 20 bytes read and 14 kept the result is 6. It is negative when restated attributes
    // outweigh the removed codes: 20 read and 26 kept give -6, and the caller's subtraction then
    // moves the end forward.
    return offset - from - kept;
}

/// Whether only format codes lie before the position in its paragraph, or after it.
bool AtTextStart(TextPos pos) {
    // The position is a copy, so the caller's own does not move.
    PosBackFormatCodes(pos);
    return pos.offset == 0;
}

bool AtTextEnd(TextPos pos) {
    PosSkipFormatCodes(pos);
    return pos.offset >= pos.paragraph->length;
}

bool FormatWholeParagraph(Document& doc, Paragraph& paragraph, const CharFormat& partial) {
    paragraph.flags.Set(kParaChanged);
    // The new default comes first, then the codes that would hide it go. The optional counts as
    // true whenever it holds a value, so shrinking by 0 bytes is still a success. A failure of the
    // second step leaves the new default in place; undoing that is up to the caller.
    return FmtApplyToParaDefault(doc, paragraph, partial) &&
           FmtRemoveOverriddenCodes(doc, paragraph, 0, paragraph.length, partial);
}

/// Formats the text between two offsets by codes before and after it. Both follow the text as it moves.
bool FormatPart(Document& doc, Paragraph& paragraph, int& from, int& to, const CharFormat& partial, bool textFollows) {
    // Both formats must be read before any code is removed, because the codes between the offsets
    // also decide the format at `to`, which the text behind it has to keep.
    const int before = FmtCharFormatAt(doc, paragraph, from);
    const int after = FmtCharFormatAt(doc, paragraph, to);
    if (before < 0 || after < 0)
        return false;
    const std::optional<int> shrunk = FmtRemoveOverriddenCodes(doc, paragraph, from, to, partial);
    if (!shrunk)
        return false;
    to -= *shrunk;

    const int opening = FmtInsertChangeCodes(doc, paragraph, from, doc.charFormats[before], partial);
    if (opening < 0)
        return false;
    // From 10 to 30, with 4 bytes removed and 6 inserted, the range becomes 16 to 32: `to` falls
    // to 26, then both ends move by 6. The closing codes go in at `to` and stay outside the range.
    from += opening;
    to += opening;
    return !textFollows || FmtInsertChangeCodes(doc, paragraph, to, partial, doc.charFormats[after]) >= 0;
}

void SetAttribute(const Document& doc, CharFormat& format, CharAttr attribute, int value, int second) {
    if (attribute == CharAttr::Style) {
        // A style replaces the whole format, so a partial format that was mixed until now has
        // every attribute of the style set.
        format = doc.charFormats[doc.charStyles[value].format];
    } else if (attribute == CharAttr::Raise) {
        FmtSetAttrValue(format, CharAttr::RaiseSize, value);
        FmtSetAttrValue(format, CharAttr::Raise, second);
    } else {
        FmtSetAttrValue(format, attribute, value);
    }
}

bool ApplyToRange(TextFlow& flow, DocView& view, const CharFormat& partial, FormatSource source) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    // A word that gets narrower may now fit on the line before.
    TextPos restart = start;
    PosPrevLine(restart, SkipGroup::No, OnFirstLine::GoToStart);
    const UndoHold hold;
    // The recording may continue the record that is already open. Getting the same record back as
    // before means that it did, and then a failure must not take back the earlier changes too.
    const UndoSlot* earlier = UndoGetSlot();
    const void* earlierRecord = earlier ? earlier->data : nullptr;
    const TextUndoRecord* record = UndRecordCharFormat(view, UndoAction::CharFormat);
    if (!record) {
        WpvError(view.window, str::OutOfMemory);
        return false;
    }
    Document& doc = *flow.document;
    const bool wasModified = doc.modified;
    const bool fresh = record != earlierRecord;
    // Marked before the change, so that a failure can also drop the table entries made for it.
    const FormatTablesMark tables = FmtMarkTables(doc);
    doc.modified = true;
    const bool applied = FmtApplyCharRange(doc, start, end, partial, source);
    FmtCharBarDeferSync(view);
    if (!applied && fresh) {
        // A change that fails part of the way is taken back whole, with the selection, and laid out again.
        UndTakeBackPending();
        // The text goes back first, since half-formatted paragraphs may still refer to entries
        // added after the mark.
        FmtTrimTables(doc, tables);
        doc.modified = wasModified;
        WpvError(view.window, str::OutOfMemory);
        return false;
    }
    // The codes that came and went have moved both ends, so the selection is stored again from the
    // updated positions.
    WpvStoreSelectionRange(view, start, end);
    LayInvalidateFrom(flow, &restart, InvalidateFlag::BeginNow);
    if (!applied) {
        // What continues an open record stays: that record's undo takes it back with the rest.
        WpvError(view.window, str::OutOfMemory);
        return false;
    }
    // Text that had the format already is left as it was, and so are the undo and the modified flag.
    if (fresh && UndPendingChangedNothing()) {
        UndoTakeBack();
        doc.modified = wasModified;
    }
    return true;
}

void FmtParaDefaultCharFormat(const Document& doc, CharFormat& format, const Paragraph& paragraph,
                              FormatSource source) {
    const ParaFormat* paraFormat = &doc.paraFormats[paragraph.format];
    // A paragraph whose style is not in the table falls back to its own format, so both defaults
    // are then the same.
    if (source == FormatSource::StyleDefault && doc.paraStyles.Has(paraFormat->style))
        paraFormat = &doc.paraFormats[doc.paraStyles[paraFormat->style].format];
    format = doc.charFormats[paraFormat->charFormat];
}

bool FmtApplyCharFormat(TextFlow& flow, DocView& view, CharFormat partial, FormatSource source) {
    Document& doc = *flow.document;
    if (view.HasRange())
        return ApplyToRange(flow, view, partial, source);

    // Only what is typed next takes the format, and the document is as it was until then.
    if (source != FormatSource::Given)
        FmtParaDefaultCharFormat(doc, partial, *view.caret.position.paragraph, source);
    view.caretCharFormat = partial;
    view.typingFormatSet = true;
    FmtCharBarShow(doc, view.caretCharFormat);
    return true;
}

bool FmtMergeRangeCharFormat(Document& doc, const TextPos& start, const TextPos& end, CharFormat& merged) {
    TextPos first = start;
    PosSkipFormatCodes(first);
    const int index = FmtCharFormatAt(doc, *first.paragraph, first.offset);
    if (index < 0)
        return false;
    // The first character's format starts the merge, so leading codes cannot make the result
    // mixed. A failed lookup returns before `merged` is touched.
    CharFormat running = merged = doc.charFormats[index];

    for (Paragraph* paragraph = first.paragraph; !paragraph->IsEnd(); paragraph = paragraph->next) {
        const bool isLast = paragraph == end.paragraph;
        const int to = isLast ? std::min(end.offset, paragraph->length) : paragraph->length;
        // Only a format that some of the selected text has is merged, so codes are applied first.
        bool mergeDue = paragraph != first.paragraph;
        if (mergeDue)
            running = DefaultFormatOf(doc, *paragraph);
        // Codes only update the running format, and the first character behind them merges it. In
        // "ab", code, "cd" the merge happens at "c" and not again at "d". Codes just before the
        // end of the selection have no effect in the last paragraph.
        for (int offset = mergeDue ? 0 : first.offset; offset < to; offset += ParUnitSize(*paragraph, offset)) {
            const bool isCode = paragraph->text[offset] == kFormatCode;
            if (isCode)
                FmtApplyFormatCode(doc, *paragraph, paragraph->text + offset, running);
            else if (mergeDue)
                FmtMergeCharFormat(running, merged);
            mergeDue = isCode;
        }
        if (isLast)
            break;
        // Reached for an empty paragraph, or one that ends in codes, when the selection goes on
        // beyond it. Its end is selected too, so its format counts.
        if (mergeDue)
            FmtMergeCharFormat(running, merged);
    }
    return true;
}

}  // namespace

bool FmtApplyCharRange(Document& doc, TextPos& start, TextPos& end, CharFormat partial, FormatSource source) {
    // These are settled before the loop, while both positions still fit the text; the changes
    // below move codes and offsets. An `end` without a paragraph means up to the end of the flow.
    const bool fromTextStart = AtTextStart(start);
    const bool toTextEnd = !end.paragraph || AtTextEnd(end);
    const bool endsBeforeText = end.paragraph && AtTextStart(end);

    for (Paragraph* paragraph = start.paragraph; !paragraph->IsEnd(); paragraph = paragraph->next) {
        const bool isFirst = paragraph == start.paragraph;
        const bool isLast = paragraph == end.paragraph;
        // When the selection ends before the first text of its last paragraph, nothing there is
        // selected and the paragraph keeps its format.
        if (isLast && endsBeforeText)
            break;
        if (source != FormatSource::Given)
            FmtParaDefaultCharFormat(doc, partial, *paragraph, source);

        // Codes alone do not count as text before or after the range, so such a paragraph is
        // treated as whole. With a range from the middle of one paragraph to the middle of the
        // third, the first needs only opening codes, the second gets a new default, and the third
        // gets codes before and after.
        const bool textPrecedes = isFirst && !fromTextStart;
        const bool textFollows = isLast && !toTextEnd;
        int from = textPrecedes ? start.offset : 0;
        int to = textFollows ? end.offset : paragraph->length;
        bool applied = true;
        if (!textPrecedes && !textFollows) {
            applied = FormatWholeParagraph(doc, *paragraph, partial);
            // Removing codes has changed the length, so the end is read again.
            to = paragraph->length;
        } else if (!textPrecedes || !AtTextEnd(start)) {
            applied = FormatPart(doc, *paragraph, from, to, partial, textFollows);
        }

        // The positions are updated before the result is tested, because ApplyToRange stores them
        // even after a failure if the change continued an open record.
        if (isFirst) {
            start.offset = from;
            start.format = std::max(FmtCharFormatAt(doc, *paragraph, from), 0);
        }
        if (isLast)
            end.offset = to;
        if (!applied)
            return false;
        if (isLast)
            break;
    }
    WpvScrollToCaretPending() = true;
    return true;
}

bool FmtReapplyCharFormat(TextFlow& flow, DocView& view, FormatSource source) {
    // The empty format is only a placeholder that the other sources replace. `source` must not be
    // Given, which would apply it as it stands.
    return FmtApplyCharFormat(flow, view, {}, source);
}

bool FmtCanReapplyCharFormat(Document& doc, DocView& view, FormatSource source) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    CharFormat current = {};
    if (view.HasRange()) {
        // A failed merge answers true, and so does a mixed format, which no single default can
        // equal.
        if (!FmtMergeRangeCharFormat(doc, start, end, current) || current.mixed != 0)
            return true;
    } else {
        // The caret's format may be out of date while the bar waits for its refresh, so it is
        // brought up to date before the comparison.
        if (view.charBarDirty)
            FmtCharBarSync(doc, view);
        current = view.caretCharFormat;
    }
    // Unmixed text has one format, which must be that of every paragraph that it touches.
    for (const Paragraph* paragraph = start.paragraph; paragraph && !paragraph->IsEnd(); paragraph = paragraph->next) {
        CharFormat given = {};
        FmtParaDefaultCharFormat(doc, given, *paragraph, source);
        if (!FmtCharFormatEqual(current, given))
            return true;
        if (paragraph == end.paragraph)
            break;
    }
    return false;
}

bool FmtSetCharAttr(TextFlow& flow, DocView& view, CharAttr attribute, int value, int second) {
    Document& doc = *flow.document;
    if (view.HasRange()) {
        CharFormat partial = {};
        // With everything mixed at first, only the attribute set next reaches the text, and the
        // selection's other differences survive.
        FmtCharFormatMixed(partial);
        SetAttribute(doc, partial, attribute, value, second);
        FmtBarsForceRefresh();
        return FmtApplyCharFormat(flow, view, partial, FormatSource::Given);
    }

    // The change is to start from the format that the caret really has.
    if (!view.caret.IsPlaced())
        LayRunUntilCaretShown(flow, view);
    if (view.charBarDirty)
        FmtCharBarSync(doc, view);
    SetAttribute(doc, view.caretCharFormat, attribute, value, second);
    view.typingFormatSet = true;
    FmtCharBarShow(doc, view.caretCharFormat);
    return true;
}

bool FmtSetFaceByName(TextFlow& flow, DocView& view, std::string_view name) {
    Document& doc = *flow.document;
    if (name.empty())
        return false;
    // An installed face gives -1 here, so a character style of the same name is not even looked
    // up.
    if (const int style = WpvFindSystemFace(name) ? -1 : StyFindCharStyle(doc, name); style >= 0)
        return FmtSetCharAttr(flow, view, CharAttr::Style, style);
    const int face = FmtInternFace(doc, name);
    if (face < 0) {
        WpvError(view.window, str::OutOfMemory);
        return false;
    }
    return FmtSetCharAttr(flow, view, CharAttr::Face, face);
}

bool FmtSelectionCharFormat(Document& doc, DocView& view, CharFormat& merged) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    if (view.HasRange())
        return FmtMergeRangeCharFormat(doc, start, end, merged);
    // This is the format recorded at the caret's position, not `caretCharFormat`, so a format
    // chosen for typing does not show here.
    merged = doc.charFormats[start.format];
    return true;
}

bool FmtCharStyleDialog(TextFlow& flow, DocView& view) {
    Document& doc = *flow.document;
    if (view.charBarDirty)
        FmtCharBarSync(doc, view);
    // The dialog works on a copy, so cancelling it leaves the caret's format alone.
    CharFormat format = view.caretCharFormat;
    const FormatDialogResult result = FmtCharDialog(view.window, doc, view, format);
    if (!result)
        return false;

    // Closing the dialog without applying counts as success, since styles may have been changed
    // all the same.
    const bool applied =
        !result->Has(FormatOutcome::Apply) || FmtApplyCharFormat(flow, view, format, FormatSource::Given);
    UndSeal();
    // Checked apart from applying: changed styles can affect text anywhere, so the whole document
    // is laid out again even if the selection got no new format.
    if (result->Has(FormatOutcome::StylesChanged)) {
        WpvScheduleStripFill();
        LayReformatDocument(doc, view);
    }
    return applied;
}
