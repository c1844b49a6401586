/*
 * Sets and clears the free marks of the format tables, hiding behind one set of overloads that
 * each entry type keeps its mark in a different place. A pass first frees the entries, then each
 * holder of an index marks what it refers to, and an entry that nothing marked is still free when
 * its table is written. Marks do not spread by themselves, so a table has to be fully marked
 * before its own references are followed.
 */
#include "document/body/sweep.h"

#include "document/body/body.h"
#include "graphics/colour_list.h"

namespace {

constexpr int kFixedColours = 16;

void SetFree(FontFace& face, bool free) {
    face.pitchAndFamily = (face.pitchAndFamily & ~FontFace::kFreeFlag) | (free ? FontFace::kFreeFlag : 0);
}

void SetFree(CharFormat& format, bool free) {
    format.cacheSlot = free ? CharFormat::kFreeSlot : 0;
}

void SetFree(ParaFormat& format, bool free) {
    format.flags = (format.flags & ~ParaFormat::kFreeFlag) | (free ? ParaFormat::kFreeFlag : 0);
}

void SetFree(TabSet& set, bool free) {
    set.free = free;
}

void SetFree(BulletFormat& bullet, bool free) {
    bullet.free = free;
}

void SetFree(BorderSet& set, bool free) {
    set.flags.Assign(BorderSetFlag::Free, free);
}

void SetFree(SectionEntry& section, bool free) {
    section.flags.Assign(SectionFlag::Free, free);
}

/// A colour with a name is the user's to keep. One that was deleted stays for as long as something has it.
void SetFree(NamedColour& colour, bool free) {
    // Both marks sit in the first character, so an unnamed colour flips between them: freeing
    // turns a deleted colour into an empty one, and marking it turns it back.
    if (colour.name[0] == kEmptyColourMark || colour.name[0] == kDeletedColourMark)
        colour.name[0] = free ? kEmptyColourMark : kDeletedColourMark;
}

template <typename Entry>
void MarkUsed(DocTable<Entry>& table, int index) {
    if (table.Has(index))
        SetFree(table[index], false);
}

template <typename Entry>
void SetFreeFrom(DocTable<Entry>& table, int first, bool free) {
    for (int index = first; index < table.count; ++index)
        SetFree(table[index], free);
}

void SetAllFree(Document& doc, bool free) {
    SetFreeFrom(doc.faces, 0, free);
    // Entry 0 of these tables is the default that other entries fall back on, so the sweep starts
    // at 1.
    SetFreeFrom(doc.charFormats, 1, free);
    SetFreeFrom(doc.paraFormats, 1, free);
    SetFreeFrom(doc.tabSets, 1, free);
    SetFreeFrom(doc.bullets, 1, free);
    SetFreeFrom(doc.borderSets, 1, free);
    SetFreeFrom(doc.sections, 1, free);
    SetFreeFrom(doc.colours, kFixedColours, free);
    // The loop above skips entry 0, so a free mark that it already carries is cleared here.
    MarkUsed(doc.charFormats, 0);
}

}  // namespace

void RecMarkUnusedFormats(Document& doc) {
    SetAllFree(doc, true);
}

void RecMarkAllFormatsUsed(Document& doc) {
    SetAllFree(doc, false);
}

void RecMarkFace(Document& doc, int index) {
    MarkUsed(doc.faces, index);
}

void RecMarkCharFormat(Document& doc, int index) {
    MarkUsed(doc.charFormats, index);
}

void RecMarkParaFormat(Document& doc, int index) {
    MarkUsed(doc.paraFormats, index);
}

void RecMarkSection(Document& doc, int index) {
    MarkUsed(doc.sections, index);
}

void RecMarkColour(Document& doc, int index) {
    MarkUsed(doc.colours, index);
}

void RecMarkColours(Document& doc, const ShadeRecord& shade) {
    RecMarkColour(doc, shade.foreground);
    RecMarkColour(doc, shade.background);
}

void RecMarkColours(Document& doc, const BorderBox& box) {
    // A line's colour is marked even when the line is absent, because it still carries an index.
    for (const BorderLine* line : {&box.top, &box.bottom, &box.left, &box.right})
        RecMarkColour(doc, line->colour);
}

// Goes one level deep: the face of the character format is marked only when the character formats
// are written.
void RecMarkReferences(Document& doc, const ParaFormat& format) {
    MarkUsed(doc.charFormats, format.charFormat);
    MarkUsed(doc.tabSets, format.tabSet);
    MarkUsed(doc.bullets, format.bullet);
    MarkUsed(doc.borderSets, format.borderSet);
}
