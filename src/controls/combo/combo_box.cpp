// The combo box's messages, its creation and its window class.
#include <cstring>

#include "controls/combo/combo_gadget.h"
#include "controls/control_window.h"
#include "controls/edit.h"
#include "controls/scroll_bar.h"

namespace {

/// The list message that a combo message is merely another name for, or 0.
UINT ListCounterpart(UINT message) {
    switch (message) {
    case combo_msg::Add: return list_msg::Add;
    case combo_msg::Insert: return list_msg::Insert;
    case combo_msg::Delete: return list_msg::Delete;
    case combo_msg::Reset: return list_msg::Reset;
    case combo_msg::GetCount: return list_msg::GetCount;
    case combo_msg::GetCurrent: return list_msg::GetCurrent;
    case combo_msg::GetItemText: return list_msg::GetText;
    case combo_msg::GetItemTextLength: return list_msg::GetTextLength;
    case combo_msg::FindPrefix: return list_msg::FindPrefix;
    case combo_msg::FindExact: return list_msg::FindExact;
    case combo_msg::GetListRect: return list_msg::GetRect;
    case combo_msg::SetRedraw: return list_msg::SetRedraw;
    // Zero sends HandleOwnMessage on to its own switch, so a message belongs in this table only if
    // the list can take its wParam and lParam unchanged and its answer can go straight back.
    default: return 0;
    }
}

void SetFocused(ComboGadget& combo, bool focused) {
    // The new state is stored before the test, so a repeated focus message ends here and the owner
    // is not notified twice.
    if (std::exchange(combo.focused, focused) == focused)
        return;
    // A box without an edit shows the focus itself and must be repainted; an edit is told instead.
    if (!combo.edit) {
        combo.Invalidate(combo.rect, Erase::No);
    } else if (focused) {
        combo.edit->Send(WM_SETFOCUS);
    } else {
        combo.edit->Send(edit_msg::SetSelection, 0, PackSelection(0, 0));
        combo.edit->Send(WM_KILLFOCUS);
    }
    combo.NotifyCode(focused ? combo_code::GotFocus : combo_code::LostFocus);
}

/// The combo box is the one that CboCloseDropDown acts on while it has the focus, and its list closes when it loses it.
void OnFocusChange(ComboGadget& combo, bool focused) {
    // Tracking is settled before SetFocused notifies the owner. On a loss the list closes last, so
    // a drop-down that was open still has `dropped` set while the owner answers LostFocus, unless
    // the owner closes it.
    CboTrackDropDown(combo, focused);
    SetFocused(combo, focused);
    if (!focused)
        CboShowDropDown(combo, false);
}

bool Enable(ComboGadget& combo, bool enable) {
    // An unchanged state answers false and leaves the parts alone. Otherwise the list and the edit
    // get the same state as the combo box, so that the three agree.
    if (combo.Enabled() == enable)
        return false;
    combo.list->Send(WM_ENABLE, enable);
    if (combo.edit)
        combo.edit->Send(WM_ENABLE, enable);
    return CtlEnable(*combo.host, combo, enable);
}

LRESULT GetText(ComboGadget& combo, UINT message, WPARAM size, LPARAM buffer) {
    if (combo.edit)
        return combo.edit->Send(message, size, buffer);
    if (combo.HasPictures())
        return 0;
    // Only a drop-down list gives its text; a spin, which has no edit either, answers as a missing edit would.
    const char* text = combo.IsDropList() ? combo.text : nullptr;
    if (!text)
        return kNoItem;
    if (message == WM_GETTEXT)
        CopyTextOut(text, size, buffer);
    // Both messages answer the full length without the terminating null, whatever `size` is: "abc"
    // gives 3.
    return static_cast<LRESULT>(std::strlen(text));
}

int SetCurrent(ComboGadget& combo, WPARAM index) {
    // An owner-drawn box and the arrows of a spin show the current item even when the text stays.
    combo.Invalidate(Inflated(combo.box, -1, -1), Erase::No);
    // The list answers 0 when it accepts the index, and only then is the box changed. A refused
    // index, or a list left without a current item, gives kNoItem.
    return combo.list->Send(list_msg::SetCurrent, index) == 0 && CboShowCurrentItem(combo) ? 0 : kNoItem;
}

LRESULT SelectPrefix(ComboGadget& combo, WPARAM after, LPARAM prefix) {
    // The box is refreshed whether or not an item was found, and the caller gets the list's own
    // answer.
    const LRESULT found = combo.list->Send(list_msg::SelectPrefix, after, prefix);
    CboShowCurrentItem(combo);
    return found;
}

void SetFormat(ComboGadget& combo, LPARAM format) {
    // The old format is freed and its pointer cleared first, so a null `format` simply removes it
    // and DrawSpinText goes back to the plain text.
    MemHeapFree(std::exchange(combo.format, nullptr));
    if (format)
        ReplaceHeapText(*combo.host, combo.format, TextFromParam(format));
    combo.Invalidate(Inflated(combo.box, -1, -1), Erase::No);
}

LRESULT HandleOwnMessage(ComboGadget& combo, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const UINT counterpart = ListCounterpart(message))
        return combo.list->Send(counterpart, wParam, lParam);
    switch (message) {
    case combo_msg::SetCurrent: return SetCurrent(combo, wParam);
    case combo_msg::SelectPrefix: return SelectPrefix(combo, wParam, lParam);
    case combo_msg::SetLimit: return combo.edit ? combo.edit->Send(edit_msg::SetLimit, wParam) : 0;
    case combo_msg::SetEditSelection: return combo.edit ? combo.edit->Send(edit_msg::SetSelection, 0, lParam) : kNoItem;
    case combo_msg::SetListSize: {
        // Only `right` and `bottom` count, as width and height: a RECT with right 200 and bottom
        // 120 asks for a list of 200 by 120. MAKELPARAM keeps the low 16 bits of each.
        const RECT& size = *PointerFrom<RECT>(lParam);
        return combo.list->Send(WM_SIZE, 0, MAKELPARAM(size.right, size.bottom));
    }
    case combo_msg::IsShown: return combo.dropped;
    case combo_msg::ShowDropDown: CboShowDropDown(combo, wParam != 0); break;
    case combo_msg::SetBoxText: return CboSetBoxText(combo, lParam, ListMatch::Leave);
    // For text this is the address of the combo's own block and no copy. The caller must not free
    // it, and it is invalid once Destroy has freed the text.
    case combo_msg::GetBoxValue: return combo.HasPictures() ? combo.picture : AsParam(combo.text);
    case combo_msg::SetFormat: SetFormat(combo, lParam); return 1;
    // The point lies one pixel outside the top left corner, so CboEndPress finds it outside the
    // held area and sends no Pushed. For a box at 10, 20 it is 9, 19.
    case combo_msg::EndPress: CboEndPress(combo, {combo.rect.left - 1, combo.rect.top - 1}); break;
    }
    return 0;
}

/// An open list scrolls; a closed box steps to another item.
LRESULT OnWheel(ComboGadget& combo, WPARAM wParam, LPARAM lParam) {
    if (combo.dropped)
        return combo.list->Send(WM_MOUSEWHEEL, wParam, lParam);
    CboWheel(combo, wParam, lParam);
    return 1;
}

void Destroy(ComboGadget& combo, bool freeRecords) {
    // The list is closed and the tracking ended while the parts still exist, because both steps
    // work on the whole combo box.
    CboShowDropDown(combo, false);
    CboTrackDropDown(combo, false);
    if (combo.edit)
        combo.edit->Send(WM_DESTROY, kDestroyWithHost);
    combo.list->Send(WM_DESTROY, kDestroyWithHost);
    if (freeRecords) {
        MemHeapFree(combo.text);
        MemHeapFree(combo.textAtOpening);
        MemHeapFree(combo.format);
        // The record goes last, since the three pointers above are read from it. From here on
        // `combo` is invalid, and CboHandler returns without touching it.
        MemHeapFree(&combo);
    }
}

// CboCreate hands out no combo box without a list, so the handlers use `combo.list` untested. The
// edit is null in drop lists, picture boxes and spins, and has to be tested.
LRESULT CboHandler(GadgetHost&, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& combo = static_cast<ComboGadget&>(gadget);
    switch (message) {
    // With kDestroyWithHost in wParam, the texts and the record are not freed here.
    case WM_DESTROY: Destroy(combo, wParam != kDestroyWithHost); break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocusChange(combo, message == WM_SETFOCUS); break;
    case WM_ENABLE: return Enable(combo, wParam != 0);
    case WM_SETTEXT: return CboSetBoxText(combo, lParam, ListMatch::Select);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return GetText(combo, message, wParam, lParam);
    case WM_PAINT:
        if (DrawContext* context = PaintContext(combo, wParam))
            CboPaint(combo, *context);
        break;
    case WM_CHAR: (combo.edit ? combo.edit : combo.list)->Send(message, wParam, lParam); break;
    case msg::KeyStroke:
        // An edit gets the keystroke first, and CboKey then acts only on an UnusedKey message.
        // Without an edit the key falls through to CboKey at once.
        if (combo.edit)
            return combo.edit->Send(message, wParam, lParam);
        [[fallthrough]];
    case msg::UnusedKey: CboKey(combo, KeyFromParam(lParam)); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: CboMouse(combo, message, wParam, lParam); break;
    case WM_CANCELMODE: CboCancelPress(combo); break;
    case WM_MOUSEWHEEL: return OnWheel(combo, wParam, lParam);
    case WM_TIMER:
        if (wParam == kComboSpinTimer)
            CboSpinRepeat(combo);
        break;
    case msg::Relayout: CboRelayout(combo); break;
    case msg::GiveRegion: return CboGiveRegion(combo, wParam);
    // The rectangle behind lParam is also an output: CboMoveTo writes back the one that the combo
    // box really takes.
    case msg::MoveGadget: return CboMoveTo(combo, *PointerFrom<RECT>(lParam));
    default: return HandleOwnMessage(combo, message, wParam, lParam);
    }
    return 0;
}

// A pair stands for a range, so the numeric order of the constants matters: the one from
// WM_SETTEXT to WM_GETTEXTLENGTH takes in WM_GETTEXT, which lies between them.
constexpr MessageRange kForwarded[] = {
    kFocusMessages,
    kLeftMouseMessages,
    {WM_SETTEXT, WM_GETTEXTLENGTH},
    WM_CHAR,
    WM_TIMER,
    WM_MOUSEWHEEL,
    msg::KeyStroke,
    {combo_msg::Add, combo_msg::SetCurrent},
    {combo_msg::GetListRect, combo_msg::FindPrefix},
    {combo_msg::GetCount, combo_msg::GetItemTextLength},
    {combo_msg::SetRedraw, combo_msg::ShowDropDown},
    {combo_msg::SetFormat, combo_msg::EndPress},
};
// CS_DBLCLKS makes Windows report the second press of a quick pair as WM_LBUTTONDBLCLK. CboMouse
// treats that as one more button-down.
constexpr ControlWindowClass kWindowClass{.name = kComboBoxClass,
                                          .kind = GadgetKind::ComboBox,
                                          .forwarded = kForwarded,
                                          .heap = heap_params::List,
                                          .classStyle = CS_DBLCLKS};

LRESULT CALLBACK CboWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This runs first, so that on WM_CREATE the record can exist when it is looked up below. If
    // there is none, the shrinking is skipped and the result still goes back unchanged.
    const LRESULT result = CtlWindowProc(kWindowClass, window, message, wParam, lParam);
    // The window was made high enough for the list, and now shrinks to the box.
    if (GadgetWindowRecord* record = message == WM_CREATE ? CtlWindowRecord(window) : nullptr)
        CtlDefaultNotify(record->host, *record->gadget, msg::ResizeHost, 0, 0);
    return result;
}

}  // namespace

Gadget* CboCreate(GadgetHost& host, TextOrId text, RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    // The scoped block frees the record on the early returns below; Release at the end passes it
    // to the caller.
    ScopedHeapBlock<ComboGadget> combo(
        NewGadget<ComboGadget>(host, {GadgetKind::ComboBox, id, rect, style, owner, CboHandler, notify}));
    if (!combo)
        return nullptr;
    // These two calls must come in this order and before the layout: the second copies the scroll
    // bar's arrow width into the value from which CboLayOut takes the button width.
    ScbUpdateArrowWidth();
    CboSyncArrowWidth();
    CboLayOut(*combo, rect);
    if (!CboCreateParts(*combo))
        return nullptr;
    // The caller's rectangle becomes the one the combo box occupies, which for a drop-down is the
    // closed box without its list.
    rect = combo->rect;
    // A picture box would take the address of a caption for a picture.
    if (text && (text.IsId() || !combo->HasPictures()))
        combo->Send(WM_SETTEXT, 0, text.AsParam());
    return combo.Release();
}

bool CboRegisterClasses(HINSTANCE module) {
    // A failed registration ends the work before any images are loaded or the box height is
    // measured.
    if (!CtlRegisterWindowClass(kWindowClass, CboWindowProc, module) || !CboRegisterPopupClass(module))
        return false;
    CboLoadImages();
    CboMeasureBoxHeight();
    return true;
}

void CboCleanup() {
    CboFreeImages();
}
