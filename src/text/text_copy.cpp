/*
 * Carries paragraphs into a target document together with the table entries and objects they refer
 * to. ParCopyChain takes the paragraphs one by one through ParCopyOne, which copies the bytes as
 * they are and then replaces whatever still points into the source. A table entry is copied by
 * value, its own indexes are translated, and the result is added to the target, so the copy
 * functions call one another along the references. Formats and styles refer to each other, and the
 * lookup by name in the style functions ends that circle. A failure travels up as a negative
 * index, false or null.
 */
#include "text/text_copy.h"

#include <algorithm>

#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "docwin/idle.h"
#include "docwin/object_copy.h"
#include "foundation/memory.h"
#include "graphics/colour_list.h"
#include "platform/base/text.h"
#include "res/foundation.h"
#include "text/border_sets.h"
#include "text/format_tables.h"
#include "text/paragraphs.h"
#include "text/styles.h"
#include "text/tab_sets.h"

namespace {

/// Replaces an index of the source by the target's. A mixed marker is no index, and stays.
template <typename Copy>
bool Translate(int16_t& index, Copy copy, Document& source, Document& target) {
    if (IsMixed(index))
        return true;
    // On failure the negative result is left in the caller's field, so a record whose translation
    // failed must be dropped, not added to the target.
    index = static_cast<int16_t>(copy(source, target, index));
    return index >= 0;
}

// An index that the source's colour table lacks is taken as 0 before the remapping, so a stray
// colour does not stop the copy. The remapping changes the local byte in place, and that byte is
// the result.
int CopyColourTo(const Document& source, Document& target, int index) {
    auto colour = static_cast<uint8_t>(source.colours.Has(index) ? index : 0);
    return WpvRemapColors(source, target, &colour, 1) ? colour : -1;
}

bool TranslateFormatCode(Document& source, Document& target, char* code) {
    FormatCode values = ReadFormatCode(code);
    bool translated = true;
    if (values.attribute == CharAttr::Style)
        translated = Translate(values.value, TxtCopyCharFormatTo, source, target);
    else if (values.attribute == CharAttr::Face)
        translated = Translate(values.value, TxtCopyFontTo, source, target);
    else if (values.attribute == CharAttr::Colour)
        translated = Translate(values.value, CopyColourTo, source, target);
    // Written back even after a failure, when the value may be negative. That does no harm because
    // ParCopyOne then frees the whole paragraph. Attributes other than the three above keep their
    // value, as it is no index into a table translated here.
    WriteFormatCode(code, values);
    return translated;
}

// A style is first added under its name alone, so that its format, which carries the style, finds it there. It then
// gets its definition in place: nothing in the target has inherited from the stand-in.

int TxtCopyCharStyleTo(Document& source, Document& target, int style) {
    CharStyle copy = source.charStyles[style];
    if (const int known = StyFindCharStyleExact(target, TextIn(copy.name)); known >= 0)
        return known;

    // Text may still carry a deleted style, which comes back to life in the target.
    copy.flags.Clear(StyleFlag::Deleted);
    CharStyle standIn = copy;
    standIn.basedOn = standIn.format = 0;
    const int index = StyAddCharStyle(target, standIn);
    if (index < 0 || !Translate(copy.format, TxtCopyCharFormatTo, source, target) ||
        !Translate(copy.basedOn, TxtCopyCharStyleTo, source, target))
        return -1;
    // Only now are both references the target's. Writing the definition any earlier would leave
    // source indexes in the target's table.
    target.charStyles[index] = copy;
    return StyAddCharStyle(target, copy);
}

int TxtCopyParaStyleTo(Document& source, Document& target, int style) {
    ParaStyle copy = source.paraStyles[style];
    if (const int known = StyFind(target, TextIn(copy.name)); known >= 0)
        return known;

    copy.flags.Clear(StyleFlag::Deleted);
    ParaStyle standIn = copy;
    standIn.basedOn = standIn.next = standIn.format = 0;
    const int index = StyAdd(target, standIn);
    if (index < 0 || !Translate(copy.format, TxtCopyParaFormatTo, source, target))
        return -1;
    // The styles that come along are compared with this format.
    target.paraStyles[index].format = copy.format;
    if (!Translate(copy.basedOn, TxtCopyParaStyleTo, source, target) ||
        !Translate(copy.next, TxtCopyParaStyleTo, source, target))
        return -1;
    return StyAdd(target, copy);
}

int TxtCopyTabSetTo(const Document& source, Document& target, int tabSet) {
    TabSet copy = source.tabSets[tabSet];
    // The mark is cleared on the local copy before interning, since the translated format is about
    // to use the set. The source's own entry is not touched.
    copy.free = false;
    return TabSetIntern(target, copy);
}

int TxtCopyBulletTo(Document& source, Document& target, int bullet) {
    BulletFormat copy = source.bullets[bullet];
    // A bullet of another kind gets character format 0, so that an index of the source's table
    // never reaches the target by way of a field that was not translated.
    if (copy.kind != BulletKind::Character)
        copy.charFormat = 0;
    else if (!Translate(copy.charFormat, TxtCopyCharFormatTo, source, target))
        return -1;
    return Translate(copy.colour, CopyColourTo, source, target) ? NumInternBullet(target, copy) : -1;
}

/// Translates in place the indexes of a format that is still the source's.
bool TxtCopyParaFormatRefsTo(Document& source, Document& target, ParaFormat& format) {
    // Stops at the first reference that fails, leaving the format half translated; the caller must
    // work on a copy and discard it. The border set cannot fail here, because its function gives 0
    // instead of a negative index.
    return Translate(format.style, TxtCopyParaStyleTo, source, target) &&
           Translate(format.charFormat, TxtCopyCharFormatTo, source, target) &&
           Translate(format.tabSet, TxtCopyTabSetTo, source, target) &&
           Translate(format.bullet, TxtCopyBulletTo, source, target) &&
           Translate(format.borderSet, TxtCopyBorderSetTo, source, target);
}

/// Translates in place the paragraph's format and its format codes.
bool TxtCopyCodesTo(Document& source, Document& target, Paragraph& paragraph) {
    const int format = TxtCopyParaFormatTo(source, target, paragraph.format);
    if (format < 0)
        return false;
    paragraph.format = format;
    bool copied = true;
    // The callback cannot end the walk, so after a failure it passes over the remaining codes,
    // which keep the source's indexes.
    ParForEachCode(paragraph, kFormatCode,
                   [&](char* code) { copied = copied && TranslateFormatCode(source, target, code); });
    return copied;
}

/// Gives the paragraph's anchor codes copies of their objects, in place of the source's.
bool TxtCopyAnchoredTo(Document& source, Document& target, Paragraph& paragraph) {
    bool copied = true;
    ParForEachCode(paragraph, kAnchorCode, [&](char* code) {
        PageObject* object = AnchorObject(code);
        PageObject* copy = copied && object ? WpvCopyObject(target, source, *object, true) : nullptr;
        copied = copied && (copy || !object);
        // Runs after a failure too, with null. The copied bytes still hold the source's object
        // pointers, and these must be gone before ParCopyOne frees the paragraph. An anchor
        // without an object stays empty and counts as copied.
        SetAnchorObject(code, copy);
    });
    return copied;
}

/// An unlinked copy with its objects, and within one document with its lines; null on failure.
Paragraph* ParCopyOne(Document& target, Document& source, const Paragraph& paragraph) {
    const bool sameDocument = &target == &source;
    // Lines are taken over only within one document; for another target the copy starts with none.
    const int lineCount = sameDocument ? paragraph.lineCount : 0;
    Paragraph* copy = ParNew(target, paragraph.length, lineCount);
    if (!copy)
        return nullptr;
    copy->flags = paragraph.flags | FlagSet{ParaFlag::TextChanged, ParaFlag::FormatChanged};
    copy->levelWord = paragraph.levelWord;
    copy->number = paragraph.number;
    copy->format = paragraph.format;
    copy->lineCount = lineCount;
    std::copy_n(paragraph.text, paragraph.length, copy->text);
    std::copy_n(paragraph.lines, lineCount, copy->lines);

    // The text was copied byte for byte, so its codes still name the source's objects and indexes.
    // Objects need copies even within one document, as two paragraphs must not own the same one,
    // while indexes stay valid there and are left alone.
    if ((paragraph.flags.HasAny(kParaOwnsObjects) && !TxtCopyAnchoredTo(source, target, *copy)) ||
        (!sameDocument && !TxtCopyCodesTo(source, target, *copy))) {
        ParFreeOne(target, copy);
        return nullptr;
    }
    // The target may have gained faces and styles.
    if (!sameDocument)
        WpvScheduleStripFill();
    return copy;
}

}  // namespace

int TxtCopyFontTo(const Document& source, Document& target, int face) {
    if (!source.faces.Has(face))
        return 0;
    const FontFace copy = source.faces[face];
    return FmtInternFace(target, TextIn(copy.name));
}

int TxtCopyCharFormatTo(Document& source, Document& target, int format) {
    CharFormat copy = source.charFormats[format];
    if (!Translate(copy.face, TxtCopyFontTo, source, target) ||
        !Translate(copy.style, TxtCopyCharStyleTo, source, target) || !WpvRemapColors(source, target, &copy.colour, 1))
        return -1;
    return FmtInternCharFormat(target, copy, 0);
}

// When a colour cannot be remapped or the set cannot be added, the paragraph gets border set 0 and
// the copying goes on.
int TxtCopyBorderSetTo(Document& source, Document& target, int borderSet) {
    BorderSet copy = source.borderSets[borderSet];
    if (!WpvRemapEdgeColors(source, target, &copy.between, 1) || !WpvRemapBoxColors(source, target, copy.box) ||
        !WpvRemapShadeColors(source, target, &copy.shade, 1))
        return 0;
    return std::max(BdrInternBorderSet(target, copy), 0);
}

int TxtCopyParaFormatTo(Document& source, Document& target, int format) {
    ParaFormat copy = source.paraFormats[format];
    return TxtCopyParaFormatRefsTo(source, target, copy) ? FmtInternParaFormat(target, copy, 0) : -1;
}

Paragraph* ParCopyChain(Document& target, Document& source, const Paragraph* first, const Paragraph* last,
                        Paragraph** lastCopy, ChainEnd end) {
    Paragraph* head = nullptr;
    Paragraph* tail = nullptr;
    // After `last` the walk ends, whatever follows it in the chain. With a null `last` no
    // paragraph matches, and it runs until `next` is null.
    for (const Paragraph* paragraph = first; paragraph; paragraph = paragraph == last ? nullptr : paragraph->next) {
        // If the empty end paragraph comes first, nothing is copied and the result is null, as on
        // failure. The difference shows in `lastCopy`: it is set to null here, but not written on
        // failure.
        if (end == ChainEnd::SkipWhenEmpty && paragraph->IsEnd() && paragraph->length == 0)
            break;
        if (MemReserveGone())
            WpvError(GetFocus(), str::OutOfMemory);
        // The reserve is asked for again after the message, so the copying continues if memory has
        // come back by then.
        Paragraph* copy = MemReserveGone() ? nullptr : ParCopyOne(target, source, *paragraph);
        if (!copy) {
            ParFreeChain(target, head);
            return nullptr;
        }
        copy->prev = tail;
        (tail ? tail->next : head) = copy;
        tail = copy;
    }
    if (lastCopy)
        *lastCopy = tail;
    return head;
}
