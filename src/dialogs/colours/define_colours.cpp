#include "dialogs/colours/define_colours.h"

#include <algorithm>
#include <vector>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/list_box.h"
#include "dialogs/colours/colour_combo.h"
#include "dialogs/colours/colour_picker.h"
#include "dialogs/colours/named_colours.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "dialogs/manager/painting.h"
#include "foundation/memory.h"
#include "graphics/shapes.h"
#include "platform/base/text.h"
#include "res/dialogs.h"

namespace {

namespace field = colours_dialog;

/// Every list begins with the program's base colours, which can be changed but neither renamed nor deleted.
constexpr int kBaseColours = 16;
constexpr int kChannelMax = 255;
constexpr int kBasicColourInset = 2;

constexpr COLORREF kBasicColours[] = {
    0x8080FF, 0xE8FFFF, 0x80FF80, 0x80FF00, 0xFFFF80, 0xFF8000, 0xC080FF, 0xFF80FF,  //
    0x0000FF, 0x80FFFF, 0x00FF80, 0x40FF00, 0xFFFF00, 0xC08000, 0xC08080, 0xFF00FF,  //
    0x404080, 0x00FFFF, 0x00FF00, 0x808000, 0x804000, 0xFF8080, 0x400080, 0x8000FF,  //
    0x000080, 0x0080FF, 0x008000, 0x408000, 0xFF0000, 0xA00000, 0x800080, 0xFF0080,  //
    0x000040, 0x004080, 0x004000, 0x404000, 0x800000, 0x400000, 0x400040, 0x800040,  //
    0x000000, 0x008080, 0x408080, 0x808080, 0x808040, 0xC0C0C0, 0x828282, 0xFFFFFF,
};

enum class UnsavedEdit { Discard, Modify, Add, KeepEditing };

LRESULT ClrAskProc(const DialogEvent& event) {
    if (event.field && event.IsCommand() && event.Code() == button_code::Clicked)
        DrtEnd(event.window, event.Id());
    return DrtDefaultCallback(event);
}

UnsavedEdit ClrDlgAskSave(HWND owner, bool canAdd, bool canModify) {
    namespace ask = unsaved_colour_dialog;
    if (!canAdd && !canModify)
        return UnsavedEdit::Discard;
    const FieldTable fields(nullptr, ask::Dialog);
    if (!fields)
        return UnsavedEdit::KeepEditing;
    for (int position : {ask::Add, ask::AddText})
        fields[position].Enable(canAdd);
    for (int position : {ask::Modify, ask::ModifyText})
        fields[position].Enable(canModify);

    switch (fields.Run(owner, ClrAskProc)) {
    case IDOK: return UnsavedEdit::Discard;
    case ask::id::Add: return UnsavedEdit::Add;
    case ask::id::Modify: return UnsavedEdit::Modify;
    default: return UnsavedEdit::KeepEditing;
    }
}

class ColourDlgState {
public:
    ColourDlgState(std::span<DialogField> fields, const DefineColoursRequest& request)
        : fields_(fields),
          count_(request.count),
          fixedStart_(request.fixedStart),
          entries_(MemAllocArray<NamedColour>(std::max(count_, 1))) {
        if (!entries_)
            return;
        std::copy_n(request.entries, count_, entries_);
        ClrDlgFillList(request.selected >= 0 && request.selected < count_ ? request.selected : 0);
    }
    ColourDlgState(const ColourDlgState&) = delete;
    ~ColourDlgState() { MemFree(entries_); }

    explicit operator bool() const { return entries_ != nullptr; }

    void HandOver(DefineColoursRequest& request) {
        request = {Listed(), count_, fixedStart_, nullptr};
        request.entries = std::exchange(entries_, nullptr);
    }

    LRESULT Handle(const DialogEvent& event) {
        if (event.message == WM_INITDIALOG) {
            window_ = event.window;
            picker_.Attach(window_, field::id::Spectrum, field::id::LuminanceBar);
        } else if (event.message == msg::DrawItem) {
            ClrDlgDrawItem(event);
        } else if (event.IsOk()) {
            return SettleEdit();
        } else if (event.IsCommand() && event.field) {
            OnCommand(event);
            return dialog_reply::PushChanged;
        }
        return dialog_reply::Nothing;
    }

private:
    int Limited(int position, int highest) const { return std::clamp(fields_[position].value, 0, highest); }

    COLORREF Rgb() const {
        return RGB(Limited(field::Red, kChannelMax), Limited(field::Green, kChannelMax),
                   Limited(field::Blue, kChannelMax));
    }

    Hls TypedHls() const {
        return {Limited(field::Hue, kHlsMax), Limited(field::Luminance, kHlsMax), Limited(field::Saturation, kHlsMax)};
    }

    std::string_view Name() const { return fields_[field::Name].text; }
    int Named() const { return ClrListFind(entries_, count_, Name()); }
    int Listed() const { return ClrListFind(entries_, count_, fields_[field::Colours].text); }

    void SetRgb(COLORREF colour) {
        fields_[field::Red].SetValue(GetRValue(colour));
        fields_[field::Green].SetValue(GetGValue(colour));
        fields_[field::Blue].SetValue(GetBValue(colour));
    }

    void SetHls(const Hls& hls) {
        fields_[field::Hue].SetValue(hls.hue);
        fields_[field::Luminance].SetValue(hls.luminance);
        fields_[field::Saturation].SetValue(hls.saturation);
    }

    void ClrDlgUpdateMarkers() {
        picker_.MoveMarkers(TypedHls());
        DgiInvalidate(window_, field::id::Sample);
        edited_ = true;
    }

    void ClrDlgShowColour(COLORREF colour) {
        SetRgb(colour);
        SetHls(ClrRgbToHls(colour & kRgbMask));
        ClrDlgUpdateMarkers();
    }

    void ClrDlgSyncFromHls() {
        const Hls hls = TypedHls();
        SetRgb(ClrHlsToRgb(hls.hue, hls.luminance, hls.saturation));
        ClrDlgUpdateMarkers();
    }

    void EnableButtons(bool add, bool modify, bool remove) {
        fields_[field::Add].Enable(add);
        fields_[field::Modify].Enable(modify);
        fields_[field::Delete].Enable(remove);
    }

    bool CanDelete(int index) const { return index >= std::max(kBaseColours, fixedStart_); }

    void TakeEntry(int index) {
        const bool listed = index >= fixedStart_ && entries_[index].IsDefined();
        fields_[field::Name].SetText(listed ? TextIn(entries_[index].name) : "");
        ClrDlgShowColour(entries_[index].colour);
        EnableButtons(false, true, listed && CanDelete(index));
        edited_ = false;
    }

    /// Lists the entries anew, with one of them selected and in the fields.
    void ClrDlgFillList(int index) {
        TakeEntry(index);
        names_.clear();
        for (int i = fixedStart_; i < count_; ++i) {
            if (entries_[i].IsDefined())
                names_.push_back(entries_[i].name);
        }
        DialogField& list = fields_[field::Colours];
        list.SetTexts(names_.data(), static_cast<int>(names_.size()));
        list.SetText(Name());
        list.SetValue(kNoItem);
    }

    void OnNameChanged() {
        const int named = Named();
        const bool isNew = !Name().empty() && named < 0;
        EnableButtons(isNew, isNew ? Listed() >= kBaseColours : named >= fixedStart_, CanDelete(named));
        edited_ = true;
    }

    void ClrDlgAddColour() {
        const COLORREF colour = Rgb();
        if (Name().empty() || Named() >= 0)
            return;
        const int index = ClrListAdd(entries_, count_, Name(), GetRValue(colour), GetGValue(colour), GetBValue(colour));
        if (index >= 0)
            ClrDlgFillList(index);
    }

    /// Changes the entry with the typed name or, when that is new, renames the selected one.
    void ClrDlgModify() {
        const int index = Named() >= 0 ? Named() : Listed();
        if (Name().empty() || index < fixedStart_)
            return;
        entries_[index] = {"", Rgb()};
        CopyText(entries_[index].name, Name());
        ClrDlgFillList(index);
    }

    /// The entry keeps its place, since documents refer to the ones after it by index.
    void ClrDlgSelectByName() {
        int index = Named();
        if (!CanDelete(index))
            return;
        entries_[index].name[0] = kDeletedColourMark;
        while (index > 0 && !entries_[index].IsDefined())
            --index;
        ClrDlgFillList(index);
    }

    bool SettleEdit() {
        if (!edited_)
            return true;
        const auto answer = ClrDlgAskSave(window_, fields_[field::Add].IsEnabled(), fields_[field::Modify].IsEnabled());
        if (answer == UnsavedEdit::Add)
            ClrDlgAddColour();
        else if (answer == UnsavedEdit::Modify)
            ClrDlgModify();
        return answer != UnsavedEdit::KeepEditing;
    }

    void OnClick(int position, int id) {
        switch (position) {
        case field::Add: return ClrDlgAddColour();
        case field::Modify: return ClrDlgModify();
        case field::Delete: return ClrDlgSelectByName();
        case field::Basic: return ClrDlgShowColour(kBasicColours[id - field::id::Basic]);
        case field::Spectrum:
        case field::LuminanceBar: SetHls(picker_.Picked()); return ClrDlgSyncFromHls();
        }
    }

    void OnEdit(int position) {
        switch (position) {
        case field::Name: return OnNameChanged();
        case field::Hue:
        case field::Saturation:
        case field::Luminance: return ClrDlgSyncFromHls();
        case field::Red:
        case field::Green:
        case field::Blue: SetHls(ClrRgbToHls(Rgb())); return ClrDlgUpdateMarkers();
        }
    }

    void OnCommand(const DialogEvent& event) {
        if (event.IsFor(field::Colours)) {
            if (event.Code() == list_code::SelectionChanged && Listed() >= 0)
                TakeEntry(Listed());
        } else if (event.Code() == button_code::Clicked) {
            OnClick(event.Position(), event.Id());
        } else if (event.Code() == edit_code::Changed) {
            OnEdit(event.Position());
        }
    }

    /// The colour asked for, beside the nearest that the screen can show without dithering.
    void DrawSample(DrawContext& context, const RECT& r) const {
        const int middle = r.left + Width(r) / 2;
        ClrFillRect(context, {r.left, r.top, middle, r.bottom}, {.colour = Rgb()});
        ClrFillRect(context, {middle, r.top, r.right, r.bottom}, {.colour = GfxGetNearestColour(context, Rgb())});
        ClrFrame(context, r);
    }

    void ClrDlgDrawItem(const DialogEvent& event) const {
        const GadgetDrawItem& item = event.DrawItem();
        if (event.IsFor(field::Colours)) {
            ClrDrawComboItem(window_, entries_, count_, kBlack, item);
        } else if (event.IsFor(field::Sample)) {
            DrawSample(*item.context, item.rect);
        } else if (event.IsFor(field::Basic)) {
            if (DlgEntryNeedsDrawing(item)) {
                const RECT patch = Inflated(item.rect, -kBasicColourInset, -kBasicColourInset);
                GfxFillRect(*item.context, item.rect, DlgBackgroundBrush());
                ClrFillRect(*item.context, patch, {.colour = kBasicColours[item.controlId - field::id::Basic]});
                ClrFrame(*item.context, patch);
            }
            DlgDrawEntryFocus(item);
        }
    }

    std::span<DialogField> fields_;
    int count_;
    int fixedStart_;
    NamedColour* entries_;
    std::vector<const char*> names_;
    ColourPicker picker_;
    HWND window_ = nullptr;
    bool edited_ = false;  ///< The name or colour in the fields is not that of an entry.
};

LRESULT ClrDlgProc(const DialogEvent& event) {
    return event.State<ColourDlgState>().Handle(event);
}

}  // namespace

bool ClrDefineColours(HWND owner, DefineColoursRequest& request) {
    const FieldTable fields(nullptr, field::Dialog);
    if (!fields || !ClrRegisterPickerClass())
        return false;
    ColourDlgState state(fields, request);
    if (!state || !fields.Run(owner, ClrDlgProc, &state))
        return false;
    state.HandOver(request);
    return true;
}

int ClrDefineColoursFor(HWND owner, NamedColour* entries, int count, int fixedStart, int selected, intptr_t data,
                        ColourListAccept accept) {
    DefineColoursRequest request{selected, count, fixedStart, entries};
    if (!ClrDefineColours(owner, request))
        return -1;
    if (accept(request.entries, request.count, data))
        return request.selected;
    MemFree(request.entries);
    return -1;
}
