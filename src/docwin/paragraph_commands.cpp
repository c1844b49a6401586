/*
 * Inserts date and time fields, and changes the indents, bullets and list numbers of the selected
 * paragraphs. The paragraph commands first record undo, then find their range with Selected and
 * hand a lambda to ChangeFormats, which stores each edited format and rolls the whole command back
 * if one fails. The mark of the format tables has to be taken before a command adds anything to
 * them, since a rollback trims them to that mark. Numbering also changes text, so it records text
 * rather than formats and sets the selection anew afterwards.
 */
#include "docwin/paragraph_commands.h"

#include <algorithm>
#include <optional>

#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/format_strip.h"
#include "docwin/paragraph_surgery.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "foundation/profile.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "text/border_sets.h"
#include "text/bullet_defaults.h"
#include "text/dialogs/format_fields.h"
#include "text/fields/date_pictures.h"
#include "text/fields/fields.h"
#include "text/format_tables.h"
#include "text/paragraphs.h"

namespace {

constexpr int kIndentStep = 300;
constexpr int kNumberFieldBody = 64;

/// The time picture that the profile may hold, with its terminating zero.
constexpr size_t kTimePictureSize = 41;

/// The paragraphs that a command works on.
struct Selected {
    explicit Selected(const DocView& view) {
        TextPos start, end;
        WpvOrderSelection(view, start, end);
        first = start.paragraph;
        last = end.paragraph;
        // An end inside or right behind the leading format codes still counts as the start,
        // because no visible text before it is selected.
        endsAtParagraphStart = last != first && end.offset <= LeadingCodesSize(*last);
    }

    /// Leaves out a paragraph of which nothing is selected.
    Selected& Whole() {
        // Clearing the flag keeps a second call from stepping back again. The flag is set only
        // when last differs from first, so the step stays inside the range.
        if (std::exchange(endsAtParagraphStart, false))
            last = last->prev;
        return *this;
    }

    /// Whether the command adds its mark there. The empty ones among several paragraphs only separate the items.
    bool TakesMark(const Paragraph& paragraph) const { return paragraph.length > 0 || first == last; }

    // Both ends are included, and they are the same paragraph when the selection lies within one.
    Paragraph* first;
    Paragraph* last;
    bool endsAtParagraphStart;

private:
    static int LeadingCodesSize(const Paragraph& paragraph) {
        int size = 0;
        while (size < paragraph.length && paragraph.text[size] == kFormatCode)
            size += kFormatCodeSize;
        return size;
    }
};

/// Lets `change(paragraph, format)` edit the format of each paragraph, and has them laid out again. A change that fails
/// part of the way, for want of memory, is taken back whole with the pending record and what the tables gained since
/// `tables`, and then the selected paragraphs may be other ones: false.
template <typename Change>
bool ChangeFormats(Document& document, DocView& view, const Selected& selected, const FormatTablesMark& tables,
                   Change change) {
    const bool wasModified = document.modified;
    bool changed = false;
    bool failed = false;
    for (Paragraph* paragraph = selected.first; !failed && paragraph != selected.last->next;
         paragraph = paragraph->next) {
        // Works on a copy, because other paragraphs may share the table entry. The result is
        // stored as an entry of its own or matched to an existing one.
        ParaFormat format = document.paraFormats[paragraph->format];
        // A refused change and a format that cannot be stored both give a negative index and end
        // the loop.
        const int index = change(*paragraph, format) ? FmtInternParaFormat(document, format, paragraph->format) : -1;
        failed = index < 0;
        if (!failed) {
            changed = changed || index != paragraph->format;
            paragraph->format = index;
        }
        paragraph->flags.Set(kParaChanged);
    }
    // Has to come before the rollback, which may replace the paragraph that selected.first points
    // to. Layout restarts from the last line of the paragraph before it, or from the beginning of
    // the flow.
    WpvInvalidateBefore(*view.activeFlow, *selected.first);
    FmtFormatBarDeferSync(view);
    if (failed) {
        // The paragraphs get their old formats back before the tables are trimmed; otherwise they
        // would name entries that are gone.
        UndTakeBackPending();
        FmtTrimTables(document, tables);
        document.modified = wasModified;
        WpvError(view.window, str::OutOfMemory);
        return false;
    }
    // An indent already at its limit, for one, is no change to undo.
    if (!changed && UndPendingChangedNothing())
        UndoTakeBack();
    else
        document.modified = true;
    // True means that nothing failed, even if every format stayed as it was.
    return true;
}

/// Records the undo of a change; says so when that cannot be done.
bool Recorded(bool recorded, const DocView& view) {
    if (!recorded)
        WpvError(view.window, str::OutOfMemory);
    return recorded;
}

void Add(int16_t& indent, int amount) {
    // The sum is formed as an int and then limited, so 32700 + 300 gives 32767 instead of wrapping
    // round.
    indent = static_cast<int16_t>(std::clamp(indent + amount, -INT16_MAX, +INT16_MAX));
}

bool HasBullet(const Document& document, const ParaFormat& format) {
    return document.bullets[format.bullet].kind != BulletKind::None;
}

void RemoveBullet(const Document& document, ParaFormat& format) {
    // Takes back the indent that came with the bullet: a left indent of 500 with a bullet whose x
    // is 200 becomes 300. Entry 0 stands for no bullet.
    if (HasBullet(document, format))
        Add(format.leftIndent, -document.bullets[std::exchange(format.bullet, 0)].x);
}

/// The bullet that the user asked to remember; none when its face or format cannot be stored.
std::optional<BulletFormat> DefaultBullet(Document& document) {
    const BulletDefaults& defaults = NumBulletDefaults();
    const auto word = [](int value) { return static_cast<int16_t>(value); };
    // A colour number that this document does not have falls back to entry 0.
    const int colour = document.colours.Has(defaults.colour) ? defaults.colour : 0;
    BulletFormat bullet{defaults.kind,
                        word(defaults.size),
                        word(defaults.x),
                        word(defaults.y),
                        word(colour),
                        word(defaults.character),
                        0};
    // Only a character bullet needs a face and a character format. Both are added to the
    // document's tables, so the caller must have marked these beforehand.
    if (defaults.kind == BulletKind::Character) {
        const int face = FmtInternFace(document, defaults.face);
        if (face < 0)
            return std::nullopt;
        CharFormat format{};
        format.face = word(face);
        format.size = word(FmtFromPoints(defaults.size));
        format.spacing = format.width = kNormalPitch;
        const int charFormat = FmtInternCharFormat(document, format, 0);
        if (charFormat < 0)
            return std::nullopt;
        bullet.charFormat = word(charFormat);
    }
    return bullet;
}

/// The first character behind the codes with which the text begins, or 0. `numbered`: one of them is a list number.
char FirstCharacter(const Paragraph& paragraph, bool& numbered) {
    int offset = 0;
    for (; offset < paragraph.length && paragraph.text[offset] <= kOptionalHyphen;
         offset += ParUnitSize(paragraph, offset)) {
        const char* code = paragraph.text + offset;
        // The flag is only ever raised here, so the caller has to start it at false.
        numbered |= *code == kFieldCode && FieldKindOf(code) == FieldKind::ListNumber;
    }
    return paragraph.text[offset];
}

/// Puts a list number at the start of the paragraph.
bool WpvInsertNumberField(DocView& view, Paragraph& paragraph, bool withTab) {
    char bytes[kNumberFieldBody + kFieldFrameSize + 1];
    InitFieldCode(bytes, FieldKind::ListNumber, kNumberFieldBody);
    bytes[sizeof bytes - 1] = kTabChar;
    // The tab is the last byte of the buffer, so leaving it out only takes a shorter size.
    const int size = sizeof bytes - (withTab ? 0 : 1);
    if (!ParReplaceText(paragraph, 0, 0, std::span(bytes, size)))
        return false;
    paragraph.flags.Set(ParaFlag::HasNumbering);
    WpvParagraphChangedAt(paragraph, 0);
    // Keeps the caret at the same text. A caret at offset 0 ends up behind the number.
    if (view.caret.position.paragraph == &paragraph)
        view.caret.position.offset += size;
    return true;
}

}  // namespace

void WpvInsertLongDate(DocView& view) {
    UndRecordInsertion(view, UndoAction::InsertField,
                       [&] { return FldInsertDateTime(view, kLongDatePicture, DateKind::Date); });
}

void WpvInsertTime(DocView& view) {
    char picture[kTimePictureSize];
    PrfGetString(str::AutoCommandsSection, str::DateTimeKey, str::DefaultTimePicture, picture);
    UndRecordInsertion(view, UndoAction::InsertField, [&] { return FldInsertDateTime(view, picture, DateKind::Time); });
}

void WpvStepIndent(Document& document, DocView& view, IndentStep step, IndentKind kind) {
    const UndoHold hold;
    if (!Recorded(UndRecordFormat(*view.activeFlow, view, UndoAction::ParaFormat), view))
        return;
    ChangeFormats(document, view, Selected(view), FmtMarkTables(document), [&](const Paragraph&, ParaFormat& format) {
        int16_t& indent = kind == IndentKind::Left ? format.leftIndent : format.firstIndent;
        const int amount = indent % kIndentStep != 0 ? indent % kIndentStep : kIndentStep;
        // The first-line indent is relative to the left one, so the edge is their sum. With a left
        // indent of 300 and a first-line indent of -300 the edge is 0, and a decrease leaves the
        // line where it is.
        const int edge = format.leftIndent + (kind == IndentKind::FirstLine ? format.firstIndent : 0);
        if (step == IndentStep::Increase)
            Add(indent, amount);
        else if (edge > 0)
            Add(indent, -amount);
        return true;
    });
}

void WpvToggleBullets(Document& document, DocView& view) {
    const UndoHold hold;
    // Marked before DefaultBullet, which may already add a face and a character format.
    const FormatTablesMark tables = FmtMarkTables(document);
    const std::optional<BulletFormat> remembered = DefaultBullet(document);
    // Without a bullet no undo is recorded. Either failure shows the same message and drops what
    // DefaultBullet added.
    if (!Recorded(remembered && UndRecordFormat(*view.activeFlow, view, UndoAction::Bullets), view)) {
        FmtTrimTables(document, tables);
        return;
    }
    const BulletFormat& bullet = *remembered;
    const Selected selected = Selected(view).Whole();
    const Paragraph* deciding = selected.first;
    // The first paragraph that can take a mark decides for all. If an empty one is followed by a
    // bulleted and a plain one, the bulleted one decides, and the command removes bullets. If none
    // can take a mark, the search stops at the last.
    while (deciding != selected.last && !selected.TakesMark(*deciding))
        deciding = deciding->next;
    const bool adding = selected.TakesMark(*deciding) && !HasBullet(document, document.paraFormats[deciding->format]);

    ChangeFormats(document, view, selected, tables, [&](const Paragraph& paragraph, ParaFormat& format) {
        // The merge reads the paragraph's present bullet, so it must run before RemoveBullet
        // clears it. Index 0 removes the bullet, also from empty paragraphs while others gain one.
        const int index = adding && selected.TakesMark(paragraph) ? NumMergeBullet(document, format.bullet, bullet) : 0;
        if (index < 0)
            return false;
        // The old bullet's x goes before the new one's is added, so indents do not pile up: 500
        // with an old x of 200 and a new x of 250 becomes 550.
        RemoveBullet(document, format);
        format.bullet = static_cast<int16_t>(index);
        if (HasBullet(document, format))
            Add(format.leftIndent, bullet.x);
        return true;
    });
}

void WpvAddNumbering(Document& document, DocView& view) {
    UndoDiscard();
    if (!Recorded(UndRecordText(*view.activeFlow, view, UndoAction::Numbering), view))
        return;
    // Hidden while text is inserted, and shown again at the end whether or not the change
    // succeeded.
    WpvSetSelectionShown(view, false);
    const Selected selected = Selected(view).Whole();
    const bool changed =
        ChangeFormats(document, view, selected, FmtMarkTables(document), [&](Paragraph& paragraph, ParaFormat& format) {
            bool numbered = false;
            // A paragraph that already begins with a tab uses it behind the number, so no second
            // one is inserted.
            const bool hasTab = FirstCharacter(paragraph, numbered) == kTabChar;
            if (selected.TakesMark(paragraph) && !numbered) {
                if (!WpvInsertNumberField(view, paragraph, !hasTab))
                    return false;
                // Makes a hanging indent where the first line has none of its own: a left indent
                // of 0 becomes 300 and the first line -300, so the number stands at 0. An existing
                // first-line indent is kept.
                if (format.firstIndent == 0) {
                    Add(format.leftIndent, kIndentStep);
                    format.firstIndent = -kIndentStep;
                }
            }
            RemoveBullet(document, format);
            return true;
        });
    // After a failure the selected paragraphs may have been replaced, so their pointers are used
    // only on success. The last length is read now, when it includes an inserted number.
    if (changed && view.HasRange()) {
        WpvPutEnd(view.anchor, *selected.first, 0);
        WpvPutEnd(view.caret, *selected.last, selected.last->length);
    }
    WpvSetSelectionShown(view, true);
}
