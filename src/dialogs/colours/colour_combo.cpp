#include "dialogs/colours/colour_combo.h"

#include "dialogs/colours/define_colours.h"
#include "dialogs/colours/named_colours.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/field_table.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/strips/control_strip.h"
#include "foundation/memory.h"
#include "graphics/shapes.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"

namespace {

constexpr int kSwatchGap = 4;

void NameUndefined(NamedColour& entry, int index) {
    char pattern[kColourNameSize];
    AppLoadText(nullptr, shared_str::UndefinedColour, pattern);
    FormatText(entry.name, pattern, index + 1);
}

void DrawSwatch(DrawContext& context, const RECT& rect, COLORREF colour) {
    const ScopedBrush brush(BrushCreateSolid(colour));
    GfxFillRect(context, rect, brush.Get());
    GfxFrameRect(context, rect, 1, 1, BrushGetStock(StockBrush::Black));
}

/// Puts the list that the user has edited in place of the one that a box shows. False when its owner refuses it.
bool TakeOver(ColourListDesc& desc, const DefineColoursRequest& edited) {
    NamedColour* old = desc.entries;
    const bool ownedOld = desc.ownsList;
    NamedColour* kept = desc.accept ? desc.accept(edited.entries, edited.count, desc.acceptData) : edited.entries;
    if (!kept) {
        MemFree(edited.entries);
        return false;
    }
    if (edited.selected >= 0)
        desc.selected = edited.selected;
    desc.field->flags.Clear(FieldFlag::Mixed);
    ClrComboRefreshAll(kept, old, edited.count, kept == edited.entries);
    if (ownedOld && old != kept)
        MemFree(old);
    return true;
}

}  // namespace

int ClrListFillCombo(HWND dialog, int controlId, UINT addMessage, NamedColour* entries, int count, int start,
                     int selected, bool viaStrip, bool withDefine) {
    const auto add = [&](const char* text) {
        return (viaStrip ? StripItemMessage : DgiSend)(dialog, controlId, addMessage, 0, AsParam(text)) >= 0;
    };
    // Rows stand for colours by their order, so a list that lost one would name the wrong colours.
    for (int index = start; index < count; ++index) {
        // The current choice is always listed, even when it has been deleted.
        if (index == selected && !entries[index].IsDefined())
            NameUndefined(entries[index], index);
        if (entries[index].IsDefined() && !add(entries[index].name))
            return kNoItem;
    }
    if (char text[kColourNameSize]; withDefine && AppLoadText(nullptr, shared_str::DefineColours, text) && !add(text))
        return kNoItem;
    return count + withDefine;
}

bool ClrComboFill(HWND dialog, int controlId, UINT addMessage, DialogField& field) {
    ColourListDesc& desc = field.Colours();
    desc.dialog = dialog;
    if (!desc.entries)
        return true;
    if (!field.IsMixed() && field.value >= 0)
        desc.selected = field.value;
    const int filled = ClrListFillCombo(dialog, controlId, addMessage, desc.entries, desc.count, desc.start,
                                        desc.selected, false, !field.flags.Has(FieldFlag::NoDefineColours));
    if (filled < 0)
        return false;
    field.count = filled - desc.start;
    return true;
}

int ClrComboCountDefined(const DialogField& field) {
    const ColourListDesc& desc = field.Colours();
    if (field.value < desc.start || field.value >= desc.count)
        return kNoItem;
    return ClrListCountDefined(desc.entries + desc.start, desc.count - desc.start, field.value - desc.start);
}

int ClrComboFindName(const DialogField& field, std::string_view name) {
    return ClrListFind(field.Colours().entries, field.Colours().count, name);
}

void ClrComboTrack(DialogField& field, int row) {
    ColourListDesc& desc = field.Colours();
    for (int index = desc.start; index < desc.count; ++index) {
        if (desc.entries[index].IsDefined() && row-- == 0) {
            field.value = desc.selected = index;
            field.flags.Clear(FieldFlag::Mixed);
        }
    }
}

void ClrDrawColourItem(HWND, const NamedColour* entries, int count, std::string_view text, COLORREF defaultColour,
                       const GadgetDrawItem& item) {
    if (DlgEntryNeedsDrawing(item)) {
        const RECT& r = item.rect;
        GfxFillRect(*item.context, r, BrushGetStock(StockBrush::Window));
        if (item.item >= 0 && !text.empty()) {
            const RECT swatch{r.left + 1, r.top + 1, r.left + Height(r) - 1, r.bottom - 1};
            if (const COLORREF colour = ClrListColourOf(text, entries, count); colour != kUnknownColour)
                DrawSwatch(*item.context, swatch, colour == kNoColour ? defaultColour : colour);
            const RECT rest{r.left + Height(r) + 2, r.top, r.right, r.bottom};
            const int top = r.top + (Height(r) - DlgGetBaseUnits().cy) / 2;
            if (Width(rest) > 0)
                DlgDrawEntryText(item, rest, {r.left + Height(r) + kSwatchGap, top}, text);
        }
    }
    DlgDrawEntryFocus(item);
}

void ClrDrawComboItem(HWND dialog, const NamedColour* entries, int count, COLORREF defaultColour,
                      const GadgetDrawItem& item) {
    const auto control = item.controlType == OwnerDrawType::ListBox ? ListControl::Box : ListControl::Combo;
    ClrDrawColourItem(dialog, entries, count, control(dialog, item.controlId).TextAt(item.item), defaultColour, item);
}

bool ClrComboRefresh(ColourListDesc& desc, NamedColour* entries, int count, bool ownsList) {
    desc.entries = entries;
    desc.count = count;
    desc.ownsList = ownsList;
    if (!desc.field || !desc.dialog)
        return false;
    desc.field->value = desc.selected;
    DrtFillList(ListControl::Combo(desc.dialog, desc.field->id), *desc.field);
    return true;
}

bool ClrComboRefreshAll(NamedColour* entries, const NamedColour* oldEntries, int count, bool ownsList) {
    bool allShown = true;
    for (ColourListDesc* desc = DrtFirstColourList(); desc; desc = desc->next) {
        if (desc->entries == oldEntries && !ClrComboRefresh(*desc, entries, count, ownsList))
            allShown = false;
    }
    return allShown;
}

bool ClrComboDefine(DialogSession& session, DialogField& field) {
    const ListControl list = ListControl::Combo(session.window, field.id);
    ColourListDesc& desc = field.Colours();
    if (field.flags.Has(FieldFlag::NoDefineColours) || !desc.entries || list.Current() != list.Count() - 1)
        return false;

    DefineColoursRequest request{desc.selected, desc.count, desc.start + desc.extraFixed, desc.entries};
    if (!ClrDefineColours(session.window, request) || !TakeOver(desc, request))
        ClrComboRefresh(desc, desc.entries, desc.count, desc.ownsList);
    DrtNotify(session, field, field.id, combo_code::SelectionChanged, 0);
    DrtNotify(session, field, field.id, combo_code::Chosen, 0);
    return true;
}
