// Checking the indexes of what has been read against the tables, once all of those are there.
#include "document/body/body.h"
#include "document/body/content.h"
#include "document/inline_codes.h"
#include "objects/page_lists.h"

namespace {

// Table entries may carry the mixed mark in place of an index. Passing here therefore does not
// mean that the value can be used to look something up.
template <typename Entry>
bool HasOrMixed(const DocTable<Entry>& table, int16_t index) {
    return IsMixed(index) || table.Has(index);
}

/// Templates and databases may do without the tables that only pages need.
template <typename Entry>
bool HasOrIsAbsent(const DocTable<Entry>& table, int index) {
    // Any index passes when the table is empty. As soon as it has one entry, the index must be in
    // it.
    return table.Has(index) || table.count == 0;
}

// An entry that something refers to has to be sound even when it claims to be free.

bool BulletIsSound(const Document& doc, int index) {
    // The character format matters only to bullets of the Character kind, so for others its value
    // is not looked at.
    return doc.bullets.Has(index) &&
           (doc.bullets[index].kind != BulletKind::Character || RecCheckCharFormat(doc, doc.bullets[index].charFormat));
}

// TableIsSound picks the overload by the type of the entry. Free entries pass unseen; one that is
// in fact referred to is caught by RecCheckCharFormat or RecCheckParaFormat, which do not ask
// whether it is free.
bool EntryIsSound(const Document& doc, const CharFormat& format) {
    return format.IsFree() || (HasOrMixed(doc.faces, format.face) && HasOrMixed(doc.charStyles, format.style));
}

// Looser than RecCheckParaFormat, as mixed values pass. That function is for formats that a
// paragraph really has, where each index must lead to an entry.
bool EntryIsSound(const Document& doc, const ParaFormat& format) {
    return format.IsFree() ||
           (HasOrMixed(doc.paraStyles, format.style) && HasOrMixed(doc.charFormats, format.charFormat) &&
            HasOrMixed(doc.tabSets, format.tabSet) && HasOrMixed(doc.bullets, format.bullet) &&
            HasOrMixed(doc.borderSets, format.borderSet));
}

bool EntryIsSound(const Document& doc, const BulletFormat& bullet) {
    return bullet.free || bullet.kind != BulletKind::Character || HasOrMixed(doc.charFormats, bullet.charFormat);
}

// A format may still name a deleted style, so what such a style refers to is put right.

bool EntryIsSound(const Document& doc, CharStyle& style) {
    style.flags.Clear(StyleFlag::Visited);
    if (doc.charStyles.Has(style.basedOn) && RecCheckCharFormat(doc, style.format))
        return true;
    // Entry 0 is a usable target, since RecCheckTables has already checked character format 0. The
    // result then depends on the style: a deleted one passes with its references mended, a live
    // one makes the whole check fail.
    style.basedOn = style.format = 0;
    return style.IsDeleted();
}

bool EntryIsSound(const Document& doc, ParaStyle& style) {
    style.flags.Clear(StyleFlag::Visited);
    if (doc.paraStyles.Has(style.basedOn) && doc.paraStyles.Has(style.next) && RecCheckParaFormat(doc, style.format))
        return true;
    // Mended like a character style, with `next` as a third reference. Paragraph format 0 has been
    // checked by then as well.
    style.basedOn = style.next = style.format = 0;
    return style.IsDeleted();
}

template <typename Entry>
bool TableIsSound(const Document& doc, const DocTable<Entry>& table) {
    // The entries are taken as changeable because the checks of the styles mend them.
    return std::ranges::all_of(table, [&](Entry& entry) { return EntryIsSound(doc, entry); });
}

bool CodeIsSound(const Document& doc, const FormatCode& code) {
    // The value of a Style code is an index of a character format, not of a style, or the mark for
    // the default. A Face code holds a face index or the mixed mark. Codes of other attributes
    // name no table and pass.
    if (code.attribute == CharAttr::Style)
        return code.value == kDefaultValue || RecCheckCharFormat(doc, code.value);
    return code.attribute != CharAttr::Face || HasOrMixed(doc.faces, code.value);
}

bool ParagraphIsSound(Document& doc, const Paragraph& paragraph) {
    bool sound = RecCheckParaFormat(doc, paragraph.format) && HasOrIsAbsent(doc.sections, paragraph.section) &&
                 HasOrIsAbsent(doc.pageLayouts, paragraph.pageLayout) &&
                 std::ranges::all_of(paragraph.Lines(),
                                     [&](const TextLine& piece) { return RecCheckCharFormat(doc, piece.format); });
    // The walk over the codes goes on to the end of the paragraph, so `sound` carries the first
    // failure along and keeps later codes from being checked.
    ParForEachCode(paragraph, kFormatCode,
                   [&](const char* code) { sound = sound && CodeIsSound(doc, ReadFormatCode(code)); });
    // An anchored object can be a frame with text of its own, so this goes down through
    // RecCheckObject and FlowIsSound and comes back here for the inner paragraphs.
    ParForEachCode(paragraph, kAnchorCode,
                   [&](const char* code) { sound = sound && RecCheckObject(doc, *AnchorObject(code)); });
    return sound;
}

bool FlowIsSound(Document& doc, const TextFlow& flow) {
    for (const Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        // Each line names its area by index. In a flow with 2 areas, 0 and 1 pass and 2 fails.
        if (std::ranges::any_of(paragraph->Lines(),
                                [&](const TextLine& piece) { return piece.area >= flow.areaCount; }))
            return false;
    }
    // The format at an area's start is a table index too, and is checked even for an area that has
    // no starting paragraph.
    const auto startIsSound = [&](const FlowArea& area) { return RecCheckCharFormat(doc, area.start.format); };
    return std::all_of(flow.areas, flow.areas + flow.areaCount, startIsSound) && RecCheckParagraphs(doc, flow.first);
}

/// Where a list of objects lies.
struct Place {
    std::optional<int> page;  ///< Without one, each object says itself where it was last used.
    int layout;
    bool onMaster;
};

// Declared ahead because the two functions call each other: a frame's text can anchor objects, and
// these can be frames again.
void PlaceObject(Document& doc, PageObject& object, Place place);

void PlaceAnchored(Document& doc, const TextFlow& flow) {
    // The empty place has no page, layout 0 and no master, so an anchored object keeps the page
    // stored with it, as long as the document has that page.
    for (const Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next)
        ParForEachCode(*paragraph, kAnchorCode, [&](const char* code) { PlaceObject(doc, *AnchorObject(code), {}); });
}

void PlaceObject(Document& doc, PageObject& object, Place place) {
    // With 5 pages, an object from a list without a page keeps its stored page 4, while a stored 7
    // or -1 becomes 0.
    object.page = place.page.value_or(object.page >= 0 && object.page < doc.pageCount ? object.page : 0);
    // In a list of a master, an object outside a group always gets the flag, but a group's member
    // only keeps the flag it had. On an ordinary page the flag is cleared for both.
    object.flags.Assign(ObjectFlag::OnMaster, place.onMaster && (!object.IsMember() || object.IsOnMaster()));
    if (auto* frame = As<TextFrame>(&object)) {
        TextFlow& flow = *frame->flow;
        flow.pageLayout = place.layout;
        for (FlowArea& area : std::span(flow.areas, flow.areaCount))
            area.page = object.page;
        PlaceAnchored(doc, flow);
    } else if (auto* group = As<GroupObject>(&object)) {
        // Members get the page just settled for the group, so that they cannot end up on different
        // ones.
        for (PageObject& member : ObjectChain(group->firstMember))
            PlaceObject(doc, member, {object.page, place.layout, place.onMaster});
    }
}

bool AdoptPage(Document& doc, const PageEntry& page, Place place) {
    if (!doc.pageLayouts.Has(page.layout))
        return false;
    // Each object is checked before it is placed, because placing already walks through its text
    // and its members. A failure leaves the earlier objects placed, which does not matter, as the
    // whole read then fails.
    for (PageObject& object : ObjectChain(page.first)) {
        if (!RecCheckObject(doc, object))
            return false;
        PlaceObject(doc, object, place);
    }
    return true;
}

}  // namespace

bool RecCheckCharFormat(const Document& doc, int index) {
    // Has comes first, since the terms after it use the index to look into the table.
    return doc.charFormats.Has(index) && HasOrMixed(doc.faces, doc.charFormats[index].face) &&
           HasOrMixed(doc.charStyles, doc.charFormats[index].style);
}

bool RecCheckParaFormat(const Document& doc, int index) {
    if (!doc.paraFormats.Has(index))
        return false;
    const ParaFormat& format = doc.paraFormats[index];
    return doc.paraStyles.Has(format.style) && RecCheckCharFormat(doc, format.charFormat) &&
           doc.tabSets.Has(format.tabSet) && BulletIsSound(doc, format.bullet) && doc.borderSets.Has(format.borderSet);
}

bool RecCheckTables(Document& doc) {
    // Format 0 of both kinds is checked first, because the checks of the styles fall back on it
    // when they mend a deleted style.
    return RecCheckCharFormat(doc, 0) && RecCheckParaFormat(doc, 0) && TableIsSound(doc, doc.charFormats) &&
           TableIsSound(doc, doc.paraFormats) && TableIsSound(doc, doc.bullets) && TableIsSound(doc, doc.charStyles) &&
           TableIsSound(doc, doc.paraStyles);
}

bool RecCheckParagraphs(Document& doc, Paragraph* first) {
    for (const Paragraph* paragraph = first; paragraph; paragraph = paragraph->next) {
        if (!ParagraphIsSound(doc, *paragraph))
            return false;
    }
    return true;
}

bool RecCheckObject(Document& doc, PageObject& object) {
    if (const auto* frame = As<TextFrame>(&object))
        return FlowIsSound(doc, *frame->flow);
    // A missing face is replaced by face 0 rather than failing the file.
    if (auto* effect = As<EffectObject>(&object); effect && !doc.faces.Has(effect->effect.face))
        effect->effect.face = 0;
    if (const auto* group = As<GroupObject>(&object)) {
        for (PageObject& member : ObjectChain(group->firstMember)) {
            if (!RecCheckObject(doc, member))
                return false;
        }
    }
    return true;
}

bool RecCheckDocument(Document& doc) {
    TextFlow& main = doc.mainFlow;
    // The main flow has one area for each page. The loop below uses the page number as an index
    // into the areas, so differing counts must be refused first.
    if (!main.first || main.areaCount != doc.pageCount || doc.colours.count == 0 || !RecCheckTables(doc) ||
        !FlowIsSound(doc, main))
        return false;
    // Comes after FlowIsSound, which has checked the objects anchored in the main text.
    PlaceAnchored(doc, main);
    for (int page = 0; page < doc.pageCount; ++page) {
        main.areas[page].page = page;
        if (!AdoptPage(doc, doc.pages[page], {page, doc.pages[page].layout, false}))
            return false;
    }
    for (const PageLayout& layout : doc.pageLayouts) {
        for (const PageEntry& master : std::span(layout.masters, layout.masterCount)) {
            // A master serves many pages, so no page is given and each object keeps its own if it
            // exists.
            if (!AdoptPage(doc, master, {std::nullopt, master.layout, true}))
                return false;
        }
    }
    return true;
}
