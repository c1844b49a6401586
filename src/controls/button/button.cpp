/*
 * Turns messages into changes of a button's state, repaints and notifications to its owner.
 * BtnCreate allocates the record and settles its look once; from then on BtnHandler receives the
 * messages, while BtnWindowProc serves buttons that are windows of their own. Presses and focus
 * changes are drawn at once through the host's context, whereas new captions, images and check
 * states invalidate and wait for WM_PAINT. Images named in a caption are loaded at the first
 * painting, from the module given to BtnRegisterClass, so that call has to come earlier.
 */
#include <algorithm>
#include <charconv>
#include <cstring>

#include "controls/button/button_gadget.h"
#include "controls/combo_box.h"
#include "controls/control_window.h"
#include "runtime/strip_images.h"

namespace {

constexpr int kCaptionSize = 80;

// Set by BtnRegisterClass and null again after BtnCleanup.
HINSTANCE imageModule = nullptr;

/// The slots that consecutive image ids fill. The commonest states come first, so that a button needs only those.
std::span<const int> SlotOrder(uint32_t type) {
    using namespace button_slot;
    // Each list holds the numbers from 0 to its length less one, so its length also serves as the
    // upper bound for slot numbers. Normal comes first in all three, which LoadCaptionImages
    // relies on to tell whether it has run.
    static constexpr int kPush[] = {Normal, PushDisabled, Pressed};
    static constexpr int kTwoState[] = {Normal, Checked, Disabled, Pressed, CheckedPressed};
    static constexpr int kThreeState[] = {Normal, Checked, Mixed, Disabled, Pressed, CheckedPressed, MixedPressed};
    switch (type) {
    case button_style::Push:
    case button_style::DefaultPush: return kPush;
    case button_style::CheckBox:
    case button_style::Radio: return kTwoState;
    case button_style::ThreeState: return kThreeState;
    default: return {};
    }
}

void ChooseLook(ButtonGadget& button) {
    const uint32_t type = button.Type();
    const auto slotCount = static_cast<int>(SlotOrder(type).size());
    if (slotCount == 0) {
        // Without slots the image bits mean nothing; clearing them makes HasImageArea() false, so
        // a later SetImageSize is ignored.
        button.style &= ~button_style::ImageMask;
    } else if (button.HasImageArea()) {
        const bool twoState = type == button_style::CheckBox || type == button_style::Radio;
        button.slotCount = twoState && button.Is3d() ? 0 : slotCount;
    } else if (button.IsPush()) {
        button.style |= button_style::PushLook;
    } else {
        button.mark = type == button_style::Radio ? ButtonMark::Radio : ButtonMark::CheckBox;
        // The bits are set although slotCount stays 0: the mark takes up an image area, whose size
        // places the caption and limits the repaint in SetCheck, but no image can be stored.
        button.style |= button_style::ImageMask;
        button.imageSize = {kMarkSize, kMarkSize};
    }
}

void StoreImage(ButtonGadget& button, int slot, intptr_t image, bool owned) {
    // An owned image is freed before its number is overwritten; a borrowed one is just forgotten.
    // Storing 0 therefore empties the slot properly in both cases.
    if (button.ownedSlots[slot])
        AppFreeStripImage(static_cast<int>(button.slots[slot]));
    button.slots[slot] = image;
    button.ownedSlots[slot] = owned;
}

/// A caption such as "1200 Print" names the first of the button's images, and loses that number once they are loaded.
void LoadCaptionImages(ButtonGadget& button) {
    // A filled Normal slot means that the images are loaded already or that the owner has set its
    // own; the caption is then left as it is, even if it starts with a number.
    if (button.slotCount == 0 || button.slots[button_slot::Normal] || !button.text)
        return;
    unsigned firstId = 0;
    // The number has to open the caption and be followed by a space. "1200 Print" gives 1200 with
    // `end` at the space, "Print" gives an error, and "1200" alone stops at the terminator and
    // stays a plain caption.
    const auto [end, error] = std::from_chars(button.text, button.text + std::strlen(button.text), firstId);
    if (error != std::errc{} || *end != ' ')
        return;
    // The ranges overlap, hence memmove. For "1200 Print" it moves six bytes, the terminator
    // included. The number is gone from here on, even if no image is found for it.
    std::memmove(button.text, end + 1, std::strlen(end + 1) + 1);

    const int wanted = static_cast<int>((button.style & button_style::ImageMask) >> button_style::ImageShift);
    const auto order = SlotOrder(button.Type());
    // The style can ask for up to seven images but a push button has three slots, so the smaller
    // count keeps `order` within bounds. With "1200 Print" and a count of 2, image 1200 goes to
    // Normal and 1201 to PushDisabled.
    for (int i = 0; i < std::min(wanted, button.slotCount); ++i) {
        if (const int image = AppStripImageIndex(imageModule, static_cast<int>(firstId) + i))
            StoreImage(button, order[i], image, true);
    }
}

void Paint(ButtonGadget& button, DrawContext* context) {
    if (!context)
        return;
    // WM_PAINT and Repaint both pass here, so the caption has lost its image number before
    // BtnPaint measures it.
    LoadCaptionImages(button);
    BtnPaint(button, *context);
}

void Repaint(ButtonGadget& button) {
    Paint(button, CtlHostDC(*button.host));
}

bool SetCaption(ButtonGadget& button, TextOrId text, HINSTANCE module) {
    char buffer[kCaptionSize];
    if (!ReplaceHeapText(*button.host, button.text, ResolveText(text, module, buffer)))
        return false;
    // A group box fills just the strip behind its caption, so the rest of a longer old caption
    // goes only if the background is erased.
    button.Invalidate(button.rect, Erase::Yes);
    return true;
}

void SetFocused(ButtonGadget& button, bool focused) {
    // The focus mark is toggled, so it may be drawn only on a real change: a second WM_SETFOCUS in
    // a row would remove it. A push button is redrawn whole and needs no such care. The owner is
    // told either way.
    const bool changed = std::exchange(button.focused, focused) != focused;
    if (button.IsPush())
        Repaint(button);
    else if (DrawContext* context = changed ? CtlHostDC(*button.host) : nullptr)
        BtnToggleFocusMark(button, *context);
    button.NotifyCode(focused ? button_code::GotFocus : button_code::LostFocus);
}

void SetCheck(ButtonGadget& button, WPARAM wanted) {
    const uint32_t type = button.Type();
    if (type == button_style::Push || type == button_style::GroupBox || type == button_style::Invisible)
        return;
    int check = static_cast<int>(wanted);
    // A value of 2 or more becomes BST_INDETERMINATE on a three-state button and BST_UNCHECKED on
    // the others.
    if (wanted > BST_CHECKED)
        check = type == button_style::ThreeState ? BST_INDETERMINATE : BST_UNCHECKED;
    if (std::exchange(button.check, check) == check)
        return;

    // Without a bevel to latch, only the image changes.
    RECT changed = button.rect;
    // A built-in mark is 14 pixels wide, so a check box that spans 10 to 200 repaints just 10 to
    // 24 and its caption does not flicker.
    if (!button.IsPush() && !button.HasPushLook() && button.imageSize.cx > 0)
        changed.right = changed.left + button.imageSize.cx;
    button.Invalidate(changed, Erase::No);
}

void SetDefault(ButtonGadget& button, bool isDefault) {
    const uint32_t type = isDefault ? button_style::DefaultPush : button_style::Push;
    if (!button.IsPush() || button.Type() == type)
        return;
    button.style = (button.style & ~button_style::TypeMask) | type;
    Repaint(button);
}

void SetImage(ButtonGadget& button, intptr_t image, int slot, bool owned) {
    // The bound depends on the type: a push button takes slots 0 to 2, a three-state button 0 to
    // 6. A refused image is not taken over, even if it was passed as owned.
    if (slot >= button.slotCount)
        return;
    StoreImage(button, slot, image, owned);
    button.Invalidate(button.rect, Erase::No);
}

void SetImageSize(ButtonGadget& button, SIZE size) {
    if (!button.HasImageArea())
        return;
    button.imageSize = size;
    button.Invalidate(button.rect, Erase::No);
}

void PassClickThrough(ButtonGadget& button, LPARAM point) {
    if (button.Type() == button_style::OwnerDrawn)
        button.Notify(msg::ClickThrough, button.id, point);
}

void OnButtonDown(ButtonGadget& button, LPARAM point) {
    // Such a button leaves the focus where it is, so it closes an open drop-down list itself.
    if (button.HasStyle(button_style::NoFocus))
        CboCloseDropDown();
    else
        button.Notify(msg::WantFocus, kFocusByClick);
    // With the capture, moves and the release arrive even when the pointer has left the button;
    // OnMouseMove and OnButtonUp depend on that.
    CtlSetCapture(*button.host, button);
    button.tracking = button.pressed = true;
    Repaint(button);
    PassClickThrough(button, point);
}

void OnMouseMove(ButtonGadget& button, POINT point) {
    SetArrowCursor();
    // Repaints only when the pointer crosses the edge. `tracking` stays set outside, so coming
    // back presses the button again.
    if (button.tracking && button.pressed != Contains(button.rect, point)) {
        button.pressed = !button.pressed;
        Repaint(button);
    }
}

void OnButtonUp(ButtonGadget& button) {
    CtlReleaseCapture(*button.host);
    button.tracking = false;
    // `pressed` is false if the pointer was outside at the release or CancelPress came first, and
    // then there is no click. It is cleared before the repaint, so the button is shown released
    // when the owner hears of the click.
    const bool clicked = std::exchange(button.pressed, false);
    Repaint(button);
    // A click often starts a modal dialog, which would keep the context taken all the while.
    CtlReleaseHostDC(*button.host);
    if (clicked)
        button.NotifyCode(button_code::Clicked);
}

/// The mouse was taken away: the press ends without a click.
void CancelPress(ButtonGadget& button) {
    button.tracking = false;
    if (std::exchange(button.pressed, false))
        Repaint(button);
}

LRESULT OnChar(ButtonGadget& button, WPARAM character, LPARAM lParam) {
    // Control characters such as Tab and Enter are swallowed. A space clicks at once, without a
    // pressed phase, and the owner's answer is returned.
    if (character < ' ')
        return 0;
    return character == ' ' ? button.NotifyCode(button_code::Clicked)
                            : button.Notify(msg::UnusedChar, character, lParam);
}

void Destroy(ButtonGadget& button, bool freeRecords) {
    // Storing 0 frees the images that the button owns. This happens even when the whole host goes,
    // in which case the text and the record are left alone.
    for (int slot = 0; slot < button.slotCount; ++slot)
        StoreImage(button, slot, 0, false);
    if (freeRecords) {
        MemHeapFree(button.text);
        MemHeapFree(&button);
    }
}

LRESULT BtnHandler(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam) {
    // BtnCreate installs this handler on a ButtonGadget, which makes the cast valid.
    auto& button = static_cast<ButtonGadget&>(gadget);
    switch (message) {
    case WM_DESTROY: Destroy(button, wParam != kDestroyWithHost); break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: SetFocused(button, message == WM_SETFOCUS); break;
    case WM_ENABLE: return CtlEnable(host, button, wParam != 0);
    case WM_SETTEXT:
        return SetCaption(button, TextOrId::FromParam(lParam), reinterpret_cast<HINSTANCE>(wParam)) ? 0 : -1;
    case WM_GETTEXT: return CopyTextOut(button.Caption(), wParam, lParam) + 1;  // A button counts the terminator.
    case WM_PAINT: Paint(button, PaintContext(button, wParam)); break;
    case WM_CHAR: return OnChar(button, wParam, lParam);
    case WM_MOUSEMOVE: OnMouseMove(button, PointFrom(lParam)); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(button, lParam); break;
    case WM_LBUTTONUP: OnButtonUp(button); break;
    case WM_CANCELMODE: CancelPress(button); break;
    case msg::KeyStroke: return button.Notify(msg::UnusedKey, wParam, lParam);
    case msg::SetFont: button.font = PointerFrom<FontRecord>(wParam); break;
    case msg::ClickThrough: PassClickThrough(button, lParam); break;
    case msg::GiveRegion: return button.kind != GadgetKind::GroupBox && GiveRegion(wParam, button.rect);
    case msg::MoveGadget: return CtlMove(host, button, *PointerFrom<RECT>(lParam));
    case button_msg::GetCheck: return button.check;
    case button_msg::SetCheck: SetCheck(button, wParam); break;
    case button_msg::SetDefault: SetDefault(button, wParam != 0); break;
    case button_msg::SetImage: SetImage(button, wParam, LOWORD(lParam), HIWORD(lParam) != 0); break;
    case button_msg::SetImageSize: SetImageSize(button, {LOWORD(lParam), HIWORD(lParam)}); break;
    }
    return 0;
}

constexpr MessageRange kForwarded[] = {
    kFocusMessages,       kLeftMouseMessages,   WM_SETTEXT,           WM_CHAR, msg::KeyStroke, msg::SetFont,
    button_msg::GetCheck, button_msg::SetCheck, button_msg::SetImage,
};
constexpr ControlWindowClass kWindowClass{
    .name = kButtonClass, .kind = GadgetKind::Button, .forwarded = kForwarded, .arrowCursor = true};

LRESULT CALLBACK BtnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window without a record falls through to CtlWindowProc. WM_SIZE and WM_ACTIVATE end here,
    // while WM_ENABLE goes on to it after the gadget has been updated.
    if (GadgetWindowRecord* record = CtlWindowRecord(window)) {
        Gadget& button = *record->gadget;
        switch (message) {
        case WM_SIZE: button.rect = Resized(button.rect, lParam); return 0;
        case WM_ENABLE: CtlEnable(record->host, button, wParam != 0); break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !button.HasStyle(button_style::NoFocus))
                CtlNotify(record->host, button, msg::WantFocus);
            return 0;
        }
    }
    return CtlWindowProc(kWindowClass, window, message, wParam, lParam);
}

}  // namespace

Gadget* BtnCreate(GadgetHost& host, TextOrId text, const RECT& rect, intptr_t id, uint32_t style, Gadget* owner,
                  GadgetProc notify) {
    const bool isGroup = (style & button_style::TypeMask) == button_style::GroupBox;
    const GadgetKind kind = isGroup ? GadgetKind::GroupBox : GadgetKind::Button;
    auto* button = NewGadget<ButtonGadget>(host, {kind, id, rect, style, owner, BtnHandler, notify});
    if (!button)
        return nullptr;
    // Has to precede the first painting, since LoadCaptionImages does nothing while slotCount is
    // 0.
    ChooseLook(*button);
    // A caption that cannot be stored leaves the button without one; only a missing record makes
    // the creation fail.
    if (text)
        SetCaption(*button, text, nullptr);
    return button;
}

bool BtnRegisterClass(HINSTANCE module) {
    imageModule = module;
    return CtlRegisterWindowClass(kWindowClass, BtnWindowProc, module);
}

void BtnCleanup() {
    imageModule = nullptr;
}
