// The record of a button, shared by its behaviour and its painting.
#pragma once

#include <array>
#include <bitset>

#include "controls/button.h"
#include "controls/hosted_gadget.h"

struct FontRecord;

enum class ButtonMark { None, CheckBox, Radio };

inline constexpr int kMarkSize = 14;
inline constexpr int kMaxButtonSlots = button_slot::MixedPressed + 1;

struct ButtonGadget : HostedGadget {
    char* text = nullptr;
    FontRecord* font = nullptr;
    bool tracking = false;
    bool pressed = false;  ///< Tracking, with the pointer inside.
    bool focused = false;
    int check = BST_UNCHECKED;
    ButtonMark mark = ButtonMark::None;  ///< Drawn by the button itself, in place of images.

    SIZE imageSize{};
    int slotCount = 0;
    std::array<intptr_t, kMaxButtonSlots> slots{};
    std::bitset<kMaxButtonSlots> ownedSlots;

    uint32_t Type() const { return style & button_style::TypeMask; }
    bool IsPush() const { return Type() == button_style::Push || Type() == button_style::DefaultPush; }
    bool HasPushLook() const { return HasStyle(button_style::PushLook); }
    bool HasImageArea() const { return HasStyle(button_style::ImageMask); }
    std::string_view Caption() const { return text ? text : ""; }
};

void BtnPaint(ButtonGadget& button, DrawContext& context);

/// Shows or removes the focus mark, after `focused` has changed.
void BtnToggleFocusMark(ButtonGadget& button, DrawContext& context);

/// Draws the built-in check box or radio button, kMarkSize pixels square.
void BtnDrawMark(const ButtonGadget& button, DrawContext& context, POINT at);
