/*
 * Each page here takes a working copy of one record from StartingRecord, lets a dialog edit it,
 * and hands it to Keep, which stores it in the extras if the user confirmed. StyDialogPage is the
 * entry that fills the extras first: view, starting formats, kind and area sizes. The pages read
 * these, so they depend on that step having run. The document's own tables are read to find the
 * starting values, while the results stay in the extras and, for the left indent, in the change.
 */
#include "text/dialogs/para_parts.h"

#include <algorithm>

#include "docwin/alerts.h"
#include "docwin/selection.h"
#include "foundation/memory.h"
#include "res/foundation.h"
#include "text/border_dialogs.h"
#include "text/border_sets.h"
#include "text/char_formatting.h"
#include "text/dialogs/bullet_dialog.h"
#include "text/dialogs/tab_editor.h"
#include "text/format_attributes.h"

namespace {

// Copies the first paragraph's record and folds the record of each further paragraph in the range
// into it. The member pointer picks which index of the paragraph format leads into the table, so
// one walk serves bullets and borders alike.
template <typename Record>
Record MergeSelected(const Document& doc, const DocView& view, const DocTable<Record>& table,
                     int16_t ParaFormat::*index, void (*merge)(const Record&, Record&)) {
    TextPos start, end;
    WpvOrderSelection(view, start, end);
    const auto recordOf = [&](const Paragraph& paragraph) { return table[doc.paraFormats[paragraph.format].*index]; };
    Record merged = recordOf(*start.paragraph);
    for (const Paragraph* each = FmtNextInRange(*start.paragraph, end); each; each = FmtNextInRange(*each, end))
        merge(recordOf(*each), merged);
    return merged;
}

BulletFormat NumSelectionBullet(Document& doc, DocView& view) {
    return MergeSelected(doc, view, doc.bullets, &ParaFormat::bullet, NumMergeBulletSel);
}

BorderSet BdrSelectionBorderSet(Document& doc, DocView& view) {
    return MergeSelected(doc, view, doc.borderSets, &ParaFormat::borderSet, BdrMergeBorderSet);
}

CharFormat SelectionCharFormat(Document& doc, DocView& view) {
    CharFormat merged = {};
    // When no common format could be worked out, the whole record is marked mixed, so that the
    // dialog claims no value for the selection.
    if (!FmtSelectionCharFormat(doc, view, merged))
        FmtCharFormatMixed(merged);
    return merged;
}

// Chooses in order: the record held from an earlier confirmation, the table's record at the given
// index, the merge over the selection when the table lacks that index, and for a search a record
// with everything mixed. The held record must come first, or reopening a dialog would lose what
// was confirmed before.
template <typename Record>
Record StartingRecord(Document& doc, const ParaChangeExtras& extras, const Record* held, const DocTable<Record>& table,
                      int index, void (*makeMixed)(Record&), Record (*ofSelection)(Document&, DocView&)) {
    if (held)
        return *held;
    if (extras.kind != ParaDialogKind::FindFormat)
        return table.Has(index) ? table[index] : ofSelection(doc, *extras.view);
    Record mixed = {};
    makeMixed(mixed);
    return mixed;
}

/// Keeps what a dialog has confirmed for the change; what cannot be kept, for want of memory, is not applied.
template <typename Record>
bool Keep(Record*& held, const Record& record) {
    // Allocates on the first confirmation and overwrites that same record on later ones. After a
    // failed allocation the pointer is still null and the page reports no change.
    if (!held)
        held = MemNew<Record>();
    if (!held) {
        WpvError(GetFocus(), str::OutOfMemory);
        return false;
    }
    *held = record;
    return true;
}

int RoomOf(const BulletFormat& bullet) {
    return bullet.kind > BulletKind::None && !IsMixed(bullet.x) ? bullet.x : 0;
}

// The flow needs at least one area, since the clamp's upper bound is the count less one. The side
// insets are stored apart from the width because the tab page lets positions reach into them.
void MeasureArea(const DocView& view, ParaChangeExtras& extras) {
    const TextFlow& flow = *view.activeFlow;
    const FlowArea& area = flow.areas[std::clamp(view.caret.area, 0, flow.areaCount - 1)];
    extras.areaWidth = area.layoutWidth - area.insets.Horizontal();
    extras.areaHeight = Height(area.rect) - area.insets.Vertical();
    extras.leftInset = area.insets.left;
    extras.rightInset = area.insets.right;
}

bool EditBullet(HWND owner, Document& doc, ParaChange& change, ParaChangeExtras& extras) {
    const std::optional<int> room = NumBulletPage(owner, doc, extras);
    // Shifts the indent by the change in room: from 0 to 360 an indent of 720 becomes 1080. Taking
    // away 360 from an indent of 200 stops at 0. A mixed indent is left alone, having no single
    // value to shift.
    if (room && !IsMixed(change.leftIndent))
        change.leftIndent = static_cast<int16_t>(std::max(change.leftIndent + *room, 0));
    // A confirmed bullet that needs the same room gives 0, which still counts as confirmed; an
    // empty optional means there is nothing to apply.
    return room.has_value();
}

}  // namespace

bool FmtCharPage(HWND owner, Document& doc, ParaChangeExtras& extras) {
    CharFormat format = StartingRecord(doc, extras, extras.charChange, doc.charFormats, extras.start.charFormat,
                                       FmtCharFormatMixed, SelectionCharFormat);
    FlagSet flags = CharDialogFlag::NoStyles;
    flags.Assign(CharDialogFlag::StartBlank, extras.kind == ParaDialogKind::FindFormat);
    const FormatDialogResult result = FmtCharDialog(owner, doc, *extras.view, format, flags);
    // Tested apart from Apply, so a dialog that reports changed styles updates the button even if
    // its format is not kept.
    if (result && result->Has(FormatOutcome::StylesChanged))
        WpvSetDoneButton(owner, extras.doneShown);
    return result && result->Has(FormatOutcome::Apply) && Keep(extras.charChange, format);
}

std::optional<int> NumBulletPage(HWND owner, Document& doc, ParaChangeExtras& extras) {
    BulletFormat bullet = StartingRecord(doc, extras, extras.bullet, doc.bullets, extras.start.bullet, NumBulletMixed,
                                         NumSelectionBullet);
    // Taken before the dialog runs, because the dialog edits the bullet in place.
    const int oldRoom = RoomOf(bullet);
    if (!NumBulletDialog(owner, *extras.view, bullet) || !Keep(extras.bullet, bullet))
        return std::nullopt;
    return RoomOf(bullet) - oldRoom;
}

bool BdrBorderPage(HWND owner, Document& doc, ParaChangeExtras& extras, BorderPart part) {
    BorderSet set = StartingRecord(doc, extras, extras.borderSet, doc.borderSets, extras.start.borderSet,
                                   BdrBorderSetMixed, BdrSelectionBorderSet);
    // Both parts work on the same border set: the shading dialog gets just the shade within it, so
    // lines confirmed earlier stay as they were.
    const bool confirmed = part == BorderPart::Shading ? BdrShadeDialog(doc, owner, set.shade, kOwnCaption)
                                                       : BdrParagraphBorderDialog(owner, doc, set);
    return confirmed && Keep(extras.borderSet, set);
}

FormatDialogResult StyDialogPage(HWND owner, Document& doc, DocView& view, ParaChange& change, ParaDialogKind kind,
                                 ParaChangeExtras& extras) {
    extras.view = &view;
    // A copy of the formats before any editing, from which the pages take their starting indexes.
    extras.start = change;
    extras.kind = kind;
    MeasureArea(view, extras);
    bool confirmed = false;
    switch (kind) {
    case ParaDialogKind::Format:
    case ParaDialogKind::FindFormat: return StyParaDialog(owner, doc, change, extras);
    case ParaDialogKind::Tabs: confirmed = TabDialog(owner, doc, extras); break;
    case ParaDialogKind::Bullets: confirmed = EditBullet(owner, doc, change, extras); break;
    case ParaDialogKind::Borders: confirmed = BdrBorderPage(owner, doc, extras, BorderPart::Lines); break;
    case ParaDialogKind::Shading: confirmed = BdrBorderPage(owner, doc, extras, BorderPart::Shading); break;
    }
    // The single-part dialogs report success as a bool, which becomes Apply or an empty set of
    // flags here; the paragraph dialog above returns its own result.
    return confirmed ? FlagSet(FormatOutcome::Apply) : FlagSet<FormatOutcome>();
}
