/*
 * Adds, redefines, finds, lists and deletes the styles of a document, and keeps the formats that
 * carry them in step. StyAdd and StyAddCharStyle look the name up and, for an existing entry, pass
 * the new format through the propagation functions before overwriting the entry, because
 * propagation compares with the old definition. It follows the basedOn links downwards by
 * recursion, where the Visited flag stops circles, and the adding functions clear that flag
 * afterwards. Deletion marks an entry and hands the formats and styles that name it to a
 * replacement.
 */
#include "text/styles.h"

#include "dialogs/message_box.h"
#include "document/doc_table.h"
#include "document/doc_view.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "text/font_cache.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"

namespace {

// Deleted entries stay in the table with their names, so they have to be passed over here.
template <typename Style>
int FindLive(const DocTable<Style>& styles, std::string_view name) {
    return TableFind(styles, [&](const Style& style) { return !style.IsDeleted() && TextIn(style.name) == name; });
}

// Has to follow each propagation, or the next one would not go below the styles still marked.
template <typename Style>
void ClearVisited(const DocTable<Style>& styles) {
    for (Style& style : styles)
        style.flags.Clear(StyleFlag::Visited);
}

/// Stores the index of an interned format; false when the interning failed.
bool Store(int16_t& field, int index) {
    if (index >= 0)
        field = static_cast<int16_t>(index);
    return index >= 0;
}

/// Takes a format that carries a paragraph style over to the style's new definition.
bool FollowRedefinition(Document& doc, const ParaFormat& oldBase, const ParaFormat& newBase, ParaFormat& format) {
    // What differs from the old base is the format's own and is kept; the rest follows. When the
    // style's value goes from 10 to 20, a format with 10 gets 20, but one with 15 keeps 15.
    const uint32_t own = FmtParaFormatDiff(format, oldBase);
    FmtRederiveParaFromBase(newBase, format, own);
    // Without a character format of its own the format has already taken that of the new base, and
    // a mixed one is no index to look up.
    if ((own & kParaDiffCharFormat) == 0 || IsMixed(format.charFormat))
        return true;
    // Works on a copy, because other formats may share the interned entry.
    CharFormat charFormat = doc.charFormats[format.charFormat];
    FmtReplaceInheritedValues(doc.charFormats[oldBase.charFormat], doc.charFormats[newBase.charFormat], charFormat);
    return Store(format.charFormat, FmtInternCharFormat(doc, charFormat, format.charFormat));
}

/// A redefinition reaches the formats that carry the style and, through `RederiveParaStyle`, the styles based on it.
bool StyPropagateParaStyle(Document& doc, int style, ParaFormat newFormat);

bool RederiveParaStyle(Document& doc, int index, const ParaFormat& base) {
    ParaStyle& style = doc.paraStyles[index];
    ParaFormat format = doc.paraFormats[style.format];
    // The format belongs to this style and not to its base, so its style number has to survive the
    // rederivation.
    const int16_t carried = format.style;
    FmtRederiveParaFromBase(base, format, style.mask);
    format.style = carried;
    if ((style.mask & kParaDiffCharFormat) != 0) {
        CharFormat charFormat = doc.charFormats[format.charFormat];
        FmtRederiveFromBase(doc.charFormats[base.charFormat], charFormat, style.charMask, kSameSizePercent);
        if (!Store(format.charFormat, FmtInternCharFormat(doc, charFormat, format.charFormat)))
            return false;
    }
    // Comes before the new format is stored, because the propagation reads the old definition from
    // style.format. A style already visited is not entered again, which ends a circle of links.
    if (!style.flags.Has(StyleFlag::Visited) && !StyPropagateParaStyle(doc, index, format))
        return false;
    return Store(style.format, FmtInternParaFormat(doc, format, style.format));
}

/// The nearest live style on which a deleted one is based, or the first style when the links go round in a circle.
template <typename Style>
int Replacement(const DocTable<Style>& styles, int deleted) {
    int style = deleted;
    // A chain without a circle is shorter than the table, so this many steps are enough. When 5 is
    // based on 3, which is deleted and based on 1, the result for 5 is 1.
    for (int steps = 0; steps < styles.count; ++steps) {
        style = styles[style].basedOn;
        if (!styles[style].IsDeleted())
            return style;
    }
    return 0;
}

/// Marks the style, and hands all that names it to its replacement, which is the result.
template <typename Style, typename Format>
int16_t DeleteStyle(const DocTable<Style>& styles, const DocTable<Format>& formats, int style) {
    Style& deleted = styles[style];
    // Set before the search, or a style based on itself would be found as its own replacement.
    deleted.flags.Set(StyleFlag::Deleted);
    const auto replacement = static_cast<int16_t>(Replacement(styles, style));
    // An index that still names the deleted entry now leads to the replacement's format, and the
    // zero mask says that nothing in it differs from the base.
    deleted.format = styles[replacement].format;
    deleted.basedOn = replacement;
    deleted.mask = 0;

    for (Style& other : styles) {
        if (other.basedOn == style)
            other.basedOn = replacement;
    }
    for (Format& format : formats) {
        if (format.style == style)
            format.style = replacement;
    }
    return replacement;
}

template <typename Style>
Style** ListStyles(const DocTable<Style>& styles, FlagSet<StyleFlag> leftOut, Style** block, int& count) {
    // Room for at least one, so that an empty table still gives a block and null is left to mean a
    // lack of memory.
    if (!MemResizeArray(block, std::max(styles.count, 1)))
        return nullptr;
    count = 0;
    for (Style& style : styles) {
        // The pointers lead into the document's table, so a write through them changes the style
        // itself.
        if (!style.flags.HasAny(leftOut))
            block[count++] = &style;
    }
    return block;
}

/// Takes the formats that carry the style, and the styles based on it, over to its new definition.
bool StyPropagateCharStyle(Document& doc, int style, CharFormat newFormat) {
    // A copy, since the loop below edits entries in place and may reach this very one when it
    // carries the style. The new format is passed by value for the same reason.
    const CharFormat oldFormat = doc.charFormats[doc.charStyles[style].format];
    doc.charStyles[style].flags.Set(StyleFlag::Visited);
    for (CharFormat& format : doc.charFormats) {
        // Edited under its old index, so text that refers to the format follows without being
        // touched.
        if (format.style == style)
            FmtReplaceInheritedValues(oldFormat, newFormat, format);
    }

    for (int index = 0; index < doc.charStyles.count; ++index) {
        CharStyle& derived = doc.charStyles[index];
        if (index == style || derived.basedOn != style || derived.IsDeleted())
            continue;
        CharFormat format = doc.charFormats[derived.format];
        FmtRederiveFromBase(newFormat, format, derived.mask, derived.sizePercent);
        // The styles below go first, while derived.format still gives the old definition that they
        // are compared with.
        if (!derived.flags.Has(StyleFlag::Visited) && !StyPropagateCharStyle(doc, index, format))
            return false;
        if (!Store(derived.format, FmtInternCharFormat(doc, format, derived.format)))
            return false;
    }
    return true;
}

bool StyPropagateParaStyle(Document& doc, int style, ParaFormat newFormat) {
    const ParaFormat oldFormat = doc.paraFormats[doc.paraStyles[style].format];
    doc.paraStyles[style].flags.Set(StyleFlag::Visited);
    for (ParaFormat& format : doc.paraFormats) {
        // An entry that equals the new definition has nothing left to follow.
        if (format.style == style && !format.IsFree() && format != newFormat &&
            !FollowRedefinition(doc, oldFormat, newFormat, format))
            return false;
    }

    for (int index = 0; index < doc.paraStyles.count; ++index) {
        if (index != style && doc.paraStyles[index].basedOn == style && !RederiveParaStyle(doc, index, newFormat))
            return false;
    }
    return true;
}

}  // namespace

int StyFindCharStyleExact(const Document& doc, std::string_view name) {
    return FindLive(doc.charStyles, name);
}

int StyFindCharStyle(const Document& doc, std::string_view text) {
    // The search starts at 1, so that a bracket found has a character before it, which is cut off
    // too: in "Strong [Body]" the bracket is at 7 and the name is the first 6 characters.
    const size_t bracket = text.find('[', 1);
    const std::string_view name = bracket == text.npos ? text : text.substr(0, bracket - 1);
    if (const int index = StyFindCharStyleExact(doc, name); index >= 0)
        return index;
    // Reached only when no name matches exactly, so "Head" prefers a style of that name to an
    // earlier "Heading".
    return TableFind(doc.charStyles, [&](const CharStyle& style) {
        return !style.IsDeleted() && TextIn(style.name).starts_with(name);
    });
}

int StyFind(const Document& doc, std::string_view name) {
    return FindLive(doc.paraStyles, name);
}

int StyAddCharStyle(Document& doc, CharStyle style) {
    int index = StyFindCharStyleExact(doc, TextIn(style.name));
    if (index < 0) {
        index = TableStore(doc, doc.charStyles, style, std::mem_fn(&CharStyle::IsDeleted));
        if (index < 0)
            return -1;
    } else {
        // The entry has to hold its old format until this is done; it is overwritten at the end.
        StyPropagateCharStyle(doc, index, doc.charFormats[style.format]);
        // The formats were changed under unchanged indexes, so fonts cached for them may no longer
        // fit.
        FmtFlushFontCache(&doc);
        ClearVisited(doc.charStyles);
    }

    style.mask = 0;
    // A style based on itself or on no entry keeps the zero mask, as there is nothing to differ
    // from.
    if (style.basedOn != index && doc.charStyles.Has(style.basedOn)) {
        const CharFormat& base = doc.charFormats[doc.charStyles[style.basedOn].format];
        style.mask = FmtCharDiffMask(doc.charFormats[style.format], base, style.sizePercent);
    }
    doc.charStyles[index] = style;
    return index;
}

int StyAdd(Document& doc, ParaStyle style) {
    int index = StyFind(doc, TextIn(style.name));
    if (index < 0) {
        index = TableAppend(doc, doc.paraStyles, style);
        if (index < 0)
            return -1;
    } else if (!style.flags.Has(StyleFlag::NoPropagation)) {
        // With NoPropagation only the entry is replaced, and the formats that carry the style stay
        // as they are.
        StyPropagateParaStyle(doc, index, doc.paraFormats[style.format]);
        ClearVisited(doc.paraStyles);
    }

    style.mask = style.charMask = 0;
    if (style.basedOn != index && doc.paraStyles.Has(style.basedOn)) {
        const ParaFormat& own = doc.paraFormats[style.format];
        const ParaFormat& base = doc.paraFormats[doc.paraStyles[style.basedOn].format];
        // The mask records what the style sets itself; RederiveParaStyle later uses it to keep
        // those values when the base changes.
        style.mask = FmtParaFormatDiff(own, base);
        style.charMask =
            FmtCharDiffMask(doc.charFormats[own.charFormat], doc.charFormats[base.charFormat], kSameSizePercent);
    }
    doc.paraStyles[index] = style;
    return index;
}

ParaStyle** StyListLive(Document& doc, ParaStyle** block, int& count) {
    return ListStyles(doc.paraStyles, StyleFlag::Deleted, block, count);
}

CharStyle** StyListCharStyles(Document& doc, CharStyle** block, int& count) {
    return ListStyles(doc.charStyles, {StyleFlag::Deleted, StyleFlag::Unlisted}, block, count);
}

int StyDeleteStyle(Document& doc, int style) {
    return DeleteStyle(doc.paraStyles, doc.paraFormats, style);
}

int StyDeleteCharStyle(Document& doc, int style) {
    const int16_t replacement = DeleteStyle(doc.charStyles, doc.charFormats, style);
    // This format is held by the view and not in the table that DeleteStyle goes through.
    if (doc.views && doc.views->caretCharFormat.style == style)
        doc.views->caretCharFormat.style = replacement;
    return replacement;
}

bool StyConfirmDeletion(HWND dialog, int questionId, const char* name) {
    char pattern[128];
    char question[256];
    char caption[64];
    AppLoadText(AppMainModule, questionId, pattern);
    AppLoadText(AppMainModule, str::DeleteStyleCaption, caption);
    FormatText(question, pattern, name);
    return MsgBox(dialog, question, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

int StyDelete(HWND dialog, Document& doc, std::string_view name) {
    const int style = StyFind(doc, name);
    // Leaves out -1 for a name not found as well as 0, the first style, on which Replacement falls
    // back. The question is asked only when there is something to delete.
    return style > 0 && StyConfirmDeletion(dialog, str::DeleteParaStyleQuestion, doc.paraStyles[style].name)
               ? StyDeleteStyle(doc, style)
               : -1;
}
