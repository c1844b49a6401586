#include "runtime/resources.h"

#include <array>

#include "foundation/upcalls.h"
#include "platform/base/text.h"
#include "runtime/system_flags.h"
#include "runtime/upcalls.h"

namespace {

constexpr int kByCommand = -1;

void PrepareForOwnerDrawing(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (HMENU submenu = GetSubMenu(menu, position))
            PrepareForOwnerDrawing(submenu);
        MnuMakeOwnerDraw(menu, 0, position);
    }
}

void FreeOwnerDrawnItems(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (HMENU submenu = GetSubMenu(menu, position))
            FreeOwnerDrawnItems(submenu);
    }
    MnuFreeItems(menu);
}

}  // namespace

// The system takes a null module for the program itself, so each lookup first makes sure that it has one.

int AppLoadText(HINSTANCE module, int id, std::span<char> buffer) {
    if (buffer.empty())
        return 0;
    buffer[0] = '\0';
    module = AppResourceModule(module);
    return module ? LoadStringA(module, static_cast<UINT>(id), buffer.data(), static_cast<int>(buffer.size())) : 0;
}

void AppLoadTextOrId(HINSTANCE module, TextOrId text, std::span<char> out) {
    if (!text.IsId())
        CopyText(out, text.Text());
    else if (text)
        AppLoadText(module, text.Id(), out);
    else if (!out.empty())
        out[0] = '\0';
}

void AppSystemMessage(HINSTANCE module, int textId, int captionId) {
    constexpr size_t kCaptionSize = 80;
    constexpr size_t kTextSize = 256;
    std::array<char, kCaptionSize> caption;
    std::array<char, kTextSize> text;
    AppLoadText(module, captionId, caption);
    AppLoadText(module, textId, text);
    MessageBoxA(nullptr, text.data(), caption.data(), MB_OK);
}

HMENU AppLoadMenu(HINSTANCE module, int id) {
    module = AppResourceModule(module);
    HMENU menu = module ? LoadMenuA(module, MAKEINTRESOURCEA(id)) : nullptr;
    if (menu)
        PrepareForOwnerDrawing(menu);
    return menu;
}

bool AppModifyMenu(HMENU menu, int item, UINT flags, UINT_PTR newId, const char* newText) {
    if (!ModifyMenuA(menu, static_cast<UINT>(item), flags, newId, newText))
        return false;
    if (flags & MF_BYPOSITION)
        MnuMakeOwnerDraw(menu, 0, item);
    else
        MnuMakeOwnerDraw(menu, static_cast<int>(newId), kByCommand);
    return true;
}

void AppDestroyMenu(HMENU menu) {
    if (!menu)
        return;
    FreeOwnerDrawnItems(menu);
    DestroyMenu(menu);
}

HICON AppLoadIcon(HINSTANCE module, int id) {
    module = AppResourceModule(module);
    return module ? LoadIconA(module, MAKEINTRESOURCEA(id)) : nullptr;
}

HBITMAP AppLoadBitmap(HINSTANCE module, int id) {
    module = AppResourceModule(module);
    return module ? LoadBitmapA(module, MAKEINTRESOURCEA(id)) : nullptr;
}

ATOM AppRegisterClass(const WNDCLASSA& windowClass) {
    return RegisterClassA(&windowClass);
}

COLORREF AppGetSysColor(int index) {
    const COLORREF colour = GetSysColor(index);
    return index == COLOR_GRAYTEXT && (colour == 0 || AppHasNewLook()) ? kNoColour : colour;
}
