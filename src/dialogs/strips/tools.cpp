// The controls, images and states of a strip's tools.
#include <algorithm>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/static.h"
#include "dialogs/manager/items.h"
#include "dialogs/strips/popup_help.h"
#include "dialogs/strips/strip_record.h"
#include "dialogs/upcalls.h"
#include "foundation/memory_heap.h"
#include "foundation/upcalls.h"
#include "graphics/fonts/font.h"
#include "res/foundation.h"
#include "runtime/modules.h"
#include "runtime/strip_images.h"

namespace {

using Kind = StripGroupKind;

// What an image slot holds when it holds no image number.
constexpr int kNotFetched = 0;
constexpr int kMissingImage = 1;

constexpr DWORD kTabStop = WS_TABSTOP | WS_GROUP;

int ImagesPerButton(const StripGroup& group) {
    const int asked = (group.style & button_style::ImageMask) >> button_style::ImageShift;
    switch (group.kind) {
    case Kind::Button: return asked == 2 || asked == 3 ? asked : 1;
    case Kind::Buttons:
    case Kind::Radio: return asked ? 4 : 3;
    default: return 1;
    }
}

int ImageCount(const StripGroup& group) {
    switch (group.kind) {
    case Kind::Button: return ImagesPerButton(group);
    case Kind::Buttons:
    case Kind::Radio: return ImagesPerButton(group) * group.count;
    case Kind::Cycle:
    case Kind::ImageList:
    case Kind::CommandList: return group.count;
    default: return 0;
    }
}

/// Which of a button's looks its nth image is.
int ButtonSlot(Kind kind, int image) {
    using namespace button_slot;
    static constexpr int kSingle[] = {Normal, Disabled, Checked};
    static constexpr int kGrouped[] = {Normal, Checked, Mixed, Disabled};
    return kind == Kind::Button ? kSingle[image] : kGrouped[image];
}

struct ControlKind {
    GadgetKind gadget;
    DWORD style;
};

std::optional<ControlKind> ControlFor(const ControlStrip& strip, const StripGroup& group, int offset) {
    constexpr DWORD kButton =
        button_style::ThreeState | button_style::PushLook | button_style::NoFocus | button_style::SquareCorners;
    constexpr DWORD kTextCombo = kTabStop | combo_style::ScrollBar | combo_style::AutoHScroll;

    if (StripIsButtonKind(group.kind)) {
        const DWORD images = ImagesPerButton(group) << button_style::ImageShift;
        return ControlKind{GadgetKind::Button, kButton | images | (offset == 0 ? kTabStop : 0)};
    }
    switch (group.kind) {
    case Kind::TextCombo:
    case Kind::TextCombo2: return ControlKind{GadgetKind::ComboBox, kTextCombo | combo_style::DropDown};
    case Kind::TextList:
    case Kind::TextList2: return ControlKind{GadgetKind::ComboBox, kTextCombo | combo_style::DropList};
    case Kind::ImageList: return ControlKind{GadgetKind::ComboBox, kTabStop | combo_style::PictureButton};
    case Kind::CommandList: return ControlKind{GadgetKind::ComboBox, kTabStop | combo_style::PictureFlat};
    case Kind::Text:
        return ControlKind{GadgetKind::Static, strip.flags.Has(StripFlag::Status) ? static_style::ButtonText : 0};
    default: return std::nullopt;
    }
}

void StoreImage(int& slot, HMODULE module, int imageId) {
    if (slot > kMissingImage)
        AppFreeStripImage(slot);
    slot = std::max(AppStripImageIndex(module, imageId), kMissingImage);
}

/// The number of a group's nth image, or 0.
int StripGroupImage(ControlStrip& strip, const StripGroup& group, int n) {
    int& slot = strip.imageSlots[group.firstImageSlot + n];
    if (slot == kNotFetched)
        StoreImage(slot, strip.module, group.toolNumber + n);
    return slot == kMissingImage ? 0 : slot;
}

void GiveButtonImages(ControlStrip& strip, ToolRef tool) {
    const StripGroup& group = strip.groups[tool.group];
    const int images = ImagesPerButton(group);
    for (int i = 0; i < images; ++i) {
        const int image = StripGroupImage(strip, group, tool.offset * images + i);
        StripSendToTool(strip, tool, button_msg::SetImage, image, ButtonSlot(group.kind, i));
    }
}

}  // namespace

// An entry stands for its command by its place, so a list that lost one would give the wrong commands: it is left
// empty instead, and filled again when it is next used.
bool StripFillPictureList(ControlStrip& strip, ToolRef tool) {
    const StripGroup& group = strip.groups[tool.group];
    if (StripSendToTool(strip, tool, combo_msg::GetCount) == group.count)
        return true;
    StripSendToTool(strip, tool, combo_msg::Reset);
    for (int i = 0; i < group.count; ++i) {
        if (StripSendToTool(strip, tool, combo_msg::Add, 0, StripGroupImage(strip, group, i)) < 0) {
            StripSendToTool(strip, tool, combo_msg::Reset);
            return false;
        }
    }
    return true;
}

namespace {

void DressNewTool(ControlStrip& strip, ToolRef tool) {
    const StripGroup& group = strip.groups[tool.group];
    if (strip.flags.Has(StripFlag::Status))
        StripSendToTool(strip, tool, msg::SetFont, AsParam(FontGetStock(StockFont::StatusBar)));
    if (StripIsButtonKind(group.kind))
        GiveButtonImages(strip, tool);
    if (StripIsPictureComboKind(group.kind) && !StripFillPictureList(strip, tool))
        WpvError(strip.stripWindow, str::OutOfMemory);
}

/// Makes the drop-down of a picture list large enough for all its entries.
void FitPictureList(ControlStrip& strip, ToolRef tool) {
    const StripGroup& group = strip.groups[tool.group];
    RECT list{};
    StripSendToTool(strip, tool, combo_msg::GetListRect, 0, AsParam(&list));
    list.right = list.left + group.itemWidth;
    list.bottom = list.top + group.count * group.itemHeight;
    StripSendToTool(strip, tool, combo_msg::SetListSize, 0, AsParam(&list));
}

void ShowRadioState(ControlStrip& strip, int group, int state) {
    for (int offset = 0; offset < strip.groups[group].count; ++offset) {
        const int check = state < 0 ? BST_INDETERMINATE : state == offset + 1 ? BST_CHECKED : BST_UNCHECKED;
        StripSendToTool(strip, {group, offset}, button_msg::SetCheck, check);
    }
}

void StripEnableTool(ControlStrip& strip, int group, LPARAM selector, bool enable) {
    for (int offset = 0; offset < StripItemCount(strip.groups[group]); ++offset) {
        if (selector == kWholeGroup || selector == offset)
            DgiEnable(strip.Window(), ToolRef{group, offset}.ControlId(), enable);
    }
}

LRESULT ButtonGroupMessage(ControlStrip& strip, int group, UINT message, WPARAM wParam) {
    if (message == button_msg::SetCheck)
        StripSetToolState(strip, group, SignedLow(wParam), false);
    return message == button_msg::GetCheck ? strip.groups[group].state : 0;
}

// A command list passes for a group of radio buttons: its state is the chosen entry, counted from 1.
LRESULT CommandListMessage(ControlStrip& strip, int group, UINT message, WPARAM wParam) {
    if (message == button_msg::SetCheck)
        return StripSendToTool(strip, {group}, combo_msg::SetCurrent, IndexParam(std::max(SignedLow(wParam), 0) - 1));
    if (message != button_msg::GetCheck)
        return 0;
    const LRESULT entry = StripSendToTool(strip, {group}, combo_msg::GetCurrent);
    return entry < 0 ? kNoItem : entry + 1;
}

int FirstItemOf(const ControlStrip& strip, int group) {
    int index = 0;
    for (int i = 0; i < group; ++i)
        index += StripItemCount(strip.groups[i]);
    return index;
}

void RemoveImageSlots(ControlStrip& strip, int first, int count) {
    int* const slots = strip.imageSlots;
    for (int i = first; i < first + count; ++i) {
        if (slots[i] > kMissingImage)
            AppFreeStripImage(slots[i]);
    }
    std::copy(slots + first + count, slots + strip.imageSlotCount, slots + first);
    strip.imageSlotCount -= count;
    for (StripGroup& group : strip.groups) {
        if (group.firstImageSlot > first)
            group.firstImageSlot -= count;
    }
}

/// For a change that renumbers the groups and the items.
void ForgetIndexes(ControlStrip& strip) {
    if (GetFocus() == strip.Window())
        SetFocus(strip.owner);
    strip.saved.group = kNoGroup;
    strip.record->currentItem = strip.record->groupFirst = strip.record->groupLast = 0;
}

}  // namespace

bool StripIsButtonKind(Kind kind) {
    return kind >= Kind::Button && kind <= Kind::Cycle;
}

bool StripIsTextComboKind(Kind kind) {
    return kind == Kind::TextCombo || (kind >= Kind::TextCombo2 && kind <= Kind::TextList2);
}

bool StripIsPictureComboKind(Kind kind) {
    return kind == Kind::ImageList || kind == Kind::CommandList;
}

int StripItemCount(const StripGroup& group) {
    return group.kind == Kind::Buttons || group.kind == Kind::Radio ? group.count : std::min(group.count, 1);
}

int StripFindGroup(const ControlStrip& strip, int command) {
    for (int i = 0; i < strip.groups.count; ++i) {
        const StripGroup& group = strip.groups[i];
        if (command >= group.firstCommand && command < group.firstCommand + group.count)
            return i;
    }
    return kNoGroup;
}

LRESULT StripSendToTool(ControlStrip& strip, ToolRef tool, UINT message, WPARAM wParam, LPARAM lParam) {
    return DlgSendToItem(*strip.record, DlgFindItem(*strip.record, tool.ControlId()), message, wParam, lParam);
}

void StripSetToolState(ControlStrip& strip, int index, int value, bool force) {
    StripGroup& group = strip.groups[index];
    if (group.kind == Kind::Cycle && (value < 0 || value >= group.count))
        value = 0;
    const bool changed = std::exchange(group.state, value) != value || force;

    if (group.kind == Kind::Radio) {
        if (changed)
            ShowRadioState(strip, index, value);
    } else if (group.kind == Kind::Cycle) {
        if (const int image = changed ? StripGroupImage(strip, group, value) : 0)
            StripSendToTool(strip, {index}, button_msg::SetImage, image, button_slot::Normal);
    } else {
        StripSendToTool(strip, {index}, button_msg::SetCheck, value < 0 ? BST_INDETERMINATE : value);
    }
}

bool StripPlaceTool(ControlStrip& strip, ToolRef tool, int index, const RECT& rect) {
    DialogRecord& record = *strip.record;
    const StripGroup& group = strip.groups[tool.group];
    if (DialogItem& item = record.items[index]; item.gadget) {
        item.gadget->id = item.id = tool.ControlId();
        DgiMoveByIndex(record, index, rect);
    } else {
        const auto control = ControlFor(strip, group, tool.offset);
        if (!control || !DgiCreate(record, control->gadget, "", WS_VISIBLE | control->style | group.style, rect,
                                   tool.ControlId(), index))
            return false;
        DressNewTool(strip, tool);
    }
    if (StripIsPictureComboKind(group.kind))
        FitPictureList(strip, tool);
    return true;
}

// The controls of the other groups are kept, and with them whether they are enabled and what their lists hold.
bool StripInsertGroup(ControlStrip& strip, const StripGroup& group, int position) {
    DialogRecord& record = *strip.record;
    StripGroupList& groups = strip.groups;
    const int oldItems = record.itemCount;
    const int slots = ImageCount(group);
    if (groups.count == kMaxStripGroups ||
        !MemHeapEnsureArray(*record.heap, strip.imageSlots, strip.imageSlotCount + slots, 0) ||
        !DlgSetItemCount(record, oldItems + StripItemCount(group)))
        return false;
    if (position < 0 || position > groups.count)
        position = groups.count;

    ForgetIndexes(strip);
    std::rotate(record.items + FirstItemOf(strip, position), record.items + oldItems, record.items + record.itemCount);
    std::copy_backward(groups.begin() + position, groups.end(), groups.end() + 1);
    ++groups.count;
    groups[position] = group;
    groups[position].firstImageSlot = strip.imageSlotCount;
    std::fill_n(strip.imageSlots + strip.imageSlotCount, slots, kNotFetched);
    strip.imageSlotCount += slots;
    return true;
}

void StripRemoveGroup(ControlStrip& strip, int index) {
    DialogRecord& record = *strip.record;
    StripGroupList& groups = strip.groups;
    const int items = StripItemCount(groups[index]);

    ForgetIndexes(strip);
    DialogItem* const first = record.items + FirstItemOf(strip, index);
    std::rotate(first, first + items, record.items + record.itemCount);
    DlgSetItemCount(record, record.itemCount - items);
    RemoveImageSlots(strip, groups[index].firstImageSlot, ImageCount(groups[index]));
    std::copy(groups.begin() + index + 1, groups.end(), groups.begin() + index);
    --groups.count;
}

void StripRemoveAllGroups(ControlStrip& strip) {
    while (strip.groups.count > 0)
        StripRemoveGroup(strip, strip.groups.count - 1);
}

bool StripSetTools(HWND window, std::span<const StripTool> tools) {
    const HeldStrip strip(window);
    const auto fullSet = strip ? StripReadDefinition(strip->module, strip->fullSetId) : std::nullopt;
    if (!fullSet)
        return false;

    StripRemoveAllGroups(*strip);
    for (const StripTool& tool : tools) {
        if (const int index = fullSet->groups.IndexOf(tool.command); index != kNoGroup) {
            StripGroup group = fullSet->groups[index];
            group.gap = tool.gap;
            StripInsertGroup(*strip, group, kNoGroup);
        }
    }
    return StripLayout(*strip);
}

LRESULT StripItemMessage(HWND window, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    const HeldStrip strip(window);
    const int index = strip ? StripFindGroup(*strip, command) : kNoGroup;
    if (index == kNoGroup)
        return 0;

    const StripGroup& group = strip->groups[index];
    if (message == WM_ENABLE) {
        StripEnableTool(*strip, index, group.kind == Kind::CommandList ? kWholeGroup : lParam, wParam != 0);
        return 0;
    }
    if (StripIsButtonKind(group.kind))
        return ButtonGroupMessage(*strip, index, message, wParam);
    if (group.kind == Kind::CommandList)
        return CommandListMessage(*strip, index, message, wParam);
    return StripSendToTool(*strip, {index, command - group.firstCommand}, message, wParam, lParam);
}

bool StripSetToolImages(HWND window, int command, int firstImageId) {
    const HeldStrip strip(window);
    const int index = strip ? StripFindGroup(*strip, command) : kNoGroup;
    if (index == kNoGroup || !StripIsButtonKind(strip->groups[index].kind))
        return false;

    const StripGroup& group = strip->groups[index];
    for (int i = 0; i < StripItemCount(group) * ImagesPerButton(group); ++i)
        StoreImage(strip->imageSlots[group.firstImageSlot + i], AppMainModule, firstImageId + i);
    for (int offset = 0; offset < StripItemCount(group); ++offset)
        GiveButtonImages(*strip, {index, offset});
    return true;
}

bool StripFocusTool(HWND window, int command) {
    const HeldStrip strip(window);
    const int index = strip ? StripFindGroup(*strip, command) : kNoGroup;
    return index != kNoGroup &&
           DgiSetFocus(strip->Window(), ToolRef{index, command - strip->groups[index].firstCommand}.ControlId());
}

void StripSetStatusText(TextOrId text) {
    StripItemMessage(FrameStatusStrip(), kStatusTextTool, WM_SETTEXT, 0, text.AsParam());
}

void StripHideToolHelp() {
    StripSetStatusText(nullptr);
    PopHelpHide();
}
