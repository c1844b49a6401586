/*
 * Carries values between fields and the words and bytes of a selection, ties colour lists to their
 * owner's storage, and draws owner-drawn list entries. In a field, mixed is a state of its own; in
 * a word or byte it is a reserved number, and the setters and getters translate between the two.
 * List entries are drawn content first and focus frame last, because the frame inverts what lies
 * under it.
 */
#include "dialogs/fields/value_helpers.h"

#include <algorithm>
#include <string>

#include "controls/control_drawing.h"
#include "controls/gadget.h"
#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/field_table.h"
#include "dialogs/manager/dialog.h"
#include "foundation/memory_heap.h"
#include "graphics/feedback.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/strip_drawing.h"

namespace {

constexpr int16_t kMixedWord = INT16_MIN;
constexpr uint8_t kMixedByte = UINT8_MAX;
constexpr int kEntryTextIndent = 22;
constexpr POINT kEntryImageOffset{4, 1};

void SetUnlessMixed(DialogField& field, int value, bool mixed) {
    if (mixed)
        field.SetMixed();
    else
        field.SetValue(value);
}

}  // namespace

void DrtSetWordField(DialogField& field, int value) {
    // The cast comes before the test, so 0x8000 passed as 32768 becomes -32768 and counts as
    // mixed.
    const auto word = static_cast<int16_t>(value);
    SetUnlessMixed(field, word, word == kMixedWord);
}

void DrtSetByteField(DialogField& field, int value) {
    // There is no cast here: 255 is mixed, but -1 from a signed byte would be kept as a plain
    // value.
    SetUnlessMixed(field, value, value == kMixedByte);
}

int16_t DrtGetWordField(const DialogField& field) {
    return field.IsMixed() ? kMixedWord : static_cast<int16_t>(field.value);
}

uint8_t DrtGetByteField(const DialogField& field) {
    return field.IsMixed() ? kMixedByte : static_cast<uint8_t>(field.value);
}

void DrtSetWordFields(DialogField* first, std::span<const int16_t> values) {
    for (int16_t value : values)
        DrtSetWordField(*first++, value);
}

void DrtGetWordFields(const DialogField* first, std::span<int16_t> values) {
    for (int16_t& value : values)
        value = DrtGetWordField(*first++);
}

void DrtBindColourList(DialogField& field, NamedColour* entries, int count, ColourListAccept accept, intptr_t data) {
    if (!IsColourList(field))
        return;
    ColourListDesc& list = field.Colours();
    list.entries = entries;
    list.count = count;
    // The entries stay the caller's and must outlive their use by the field.
    list.ownsList = false;
    list.accept = accept;
    list.acceptData = data;
    list.selected = field.IsMixed() ? 0 : field.value;
    // Rows before `start` are not counted: 20 rows with a start of 4 give 16.
    field.count = list.count - list.start;
    field.Touch();
}

void DrtBindRowList(const RowListOwner& owner, DialogField& field) {
    if (!IsColourList(field))
        return;
    auto& block = static_cast<ColourFieldBlock&>(field.Colours());
    // The callback gets the address of this copy, because it runs long after the caller's `owner`
    // may be gone.
    block.owner = owner;
    const ColourListAccept store = [](NamedColour* rows, int count, intptr_t data) {
        return DrtStoreRowList(rows, count, PointerFrom<RowListOwner>(data));
    };
    DrtBindColourList(field, *owner.rows, *owner.count, store, AsParam(&block.owner));
}

NamedColour* DrtStoreRowList(NamedColour* rows, int count, void* owner) {
    const RowListOwner& target = *static_cast<RowListOwner*>(owner);
    // When the resize fails, nothing has changed: the owner keeps its rows and count, and the new
    // rows are not freed. The count is written only once the block has its new size. `rows` must
    // be a block apart from the owner's, since it is copied and then freed.
    if (count != *target.count && !MemKeepResized(*target.rows, MemHeapRealloc(*target.rows, count * sizeof *rows)))
        return nullptr;
    *target.count = count;
    std::copy_n(rows, count, *target.rows);
    MemFree(rows);
    return *target.rows;
}

namespace {

/// Keeps the last letter off the edge, where it would look cut.
constexpr int kEntryEndGap = 2;

/// A name longer than its box ends in dots, so that the user can see that it goes on (the list shows more of it).
std::string FittedEntryText(DrawContext& context, std::string_view text, int room) {
    constexpr std::string_view kDots = "...";
    if (CtlTextExtent(context, text).cx <= room)
        return std::string(text);
    // One letter is dropped before each measurement, as in "Courier New", "Courier Ne...",
    // "Courier N...", until the text fits with its dots. In a very narrow box only the dots
    // remain.
    std::string shown(text);
    do
        shown.pop_back();
    while (!shown.empty() && CtlTextExtent(context, shown + std::string(kDots)).cx > room);
    return shown + std::string(kDots);
}

}  // namespace

void DlgDrawEntryText(const GadgetDrawItem& item, const RECT& area, POINT at, std::string_view text) {
    DrawContext& context = *item.context;
    const bool selected = item.state.Has(DrawItemState::Selected);
    COLORREF ink = AppGetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // A selected entry keeps the highlight colour even when it is disabled.
    if (item.state.Has(DrawItemState::Disabled) && !selected)
        ink = kLightGrey;

    FontSetCurrent(context, DlgGetFont());
    const COLORREF oldInk = GfxSetTextColour(context, ink);
    const COLORREF oldPaper = GfxSetBackColour(context, AppGetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The opaque option fills the whole of `area`, so old content beyond a short text goes too.
    GfxDrawText(context, at.x, at.y, {TextOption::Opaque, TextOption::Clipped}, &area,
                FittedEntryText(context, text, area.right - at.x - kEntryEndGap));
    GfxSetTextColour(context, oldInk);
    GfxSetBackColour(context, oldPaper);
}

bool DlgEntryNeedsDrawing(const GadgetDrawItem& item) {
    return item.action.HasAny({DrawAction::Entire, DrawAction::Selection});
}

// A freshly drawn entry has no frame, so its state decides; otherwise a change of focus flips the
// frame.
void DlgDrawEntryFocus(const GadgetDrawItem& item) {
    // The frame inverts, so drawing it over an entry that was left as it is puts it on or takes it off.
    if (DlgEntryNeedsDrawing(item) ? item.state.Has(DrawItemState::Focused) : item.action.Has(DrawAction::Focus))
        GfxDrawTrackingFrame(*item.context, item.rect);
}

void DlgDrawListText(const GadgetDrawItem& item, const char* text, unsigned fontType, int image) {
    if (DlgEntryNeedsDrawing(item)) {
        // Zero means no image, so the font type picks one.
        if (!image)
            image = fontType & TRUETYPE_FONTTYPE ? AppCommonImages.trueTypeFace : AppCommonImages.printerFace;
        DlgDrawEntryText(item, item.rect, {item.rect.left + kEntryTextIndent, item.rect.top}, text);
        GfxDrawStripImage(*item.context, item.rect.left + kEntryImageOffset.x, item.rect.top + kEntryImageOffset.y,
                          image);
    }
    DlgDrawEntryFocus(item);
}
