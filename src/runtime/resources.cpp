#include "runtime/resources.h"

#include <array>

#include "foundation/upcalls.h"
#include "platform/base/text.h"
#include "runtime/system_flags.h"
#include "runtime/upcalls.h"

namespace {

constexpr int kByCommand = -1;
// More distinct class icons than the program has; any beyond them get small pictures of the system's own making.
constexpr size_t kMostClassIcons = 8;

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

/// A class icon, where it came from, and its small picture once made.
struct ClassIcon {
    HICON large, small;
    HINSTANCE module;
    int id;
};

std::array<ClassIcon, kMostClassIcons> classIcons{};

/// The entry of `icon`, or a free one when it has none yet; null when the table is full.
ClassIcon* ClassIconEntry(HICON icon) {
    for (ClassIcon& entry : classIcons)
        if (entry.large == icon || !entry.large)
            return &entry;
    return nullptr;
}

/// The small picture of a class icon, made as the system makes it for a class registered without one. The system
/// would make a picture for each class, at the price of several drawing contexts of the screen each time; classes
/// that share an icon share this one. It is loaded from the icon's own resource at the small size, which picks the
/// same image as copying the icon from its resource and spares the system a copy of the large picture first. Null
/// when the table is full or the picture cannot be made.
HICON SmallIconFor(HICON icon) {
    ClassIcon* entry = ClassIconEntry(icon);
    if (!entry)
        return nullptr;
    if (!entry->small) {
        const int width = GetSystemMetrics(SM_CXSMICON);
        const int height = GetSystemMetrics(SM_CYSMICON);
        entry->small = static_cast<HICON>(
            entry->module ? LoadImageA(entry->module, MAKEINTRESOURCEA(entry->id), IMAGE_ICON, width, height, 0)
                          : CopyImage(icon, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
        entry->large = entry->small ? icon : nullptr;
    }
    return entry->small;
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
    const HICON icon = module ? LoadIconA(module, MAKEINTRESOURCEA(id)) : nullptr;
    // Remembered for the class's small picture, which is loaded from the same resource.
    if (ClassIcon* entry = icon ? ClassIconEntry(icon) : nullptr; entry && !entry->large)
        *entry = {.large = icon, .small = nullptr, .module = module, .id = id};
    return icon;
}

HCURSOR AppArrowCursor() {
    static const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    return arrow;
}

HBITMAP AppLoadBitmap(HINSTANCE module, int id) {
    module = AppResourceModule(module);
    return module ? LoadBitmapA(module, MAKEINTRESOURCEA(id)) : nullptr;
}

void AppFreeClassIcons() {
    for (ClassIcon& entry : classIcons) {
        if (entry.small)
            DestroyIcon(entry.small);
        entry = {};
    }
}

ATOM AppRegisterClass(const WNDCLASSA& windowClass) {
    const WNDCLASSEXA extended{.cbSize = sizeof(WNDCLASSEXA),
                               .style = windowClass.style,
                               .lpfnWndProc = windowClass.lpfnWndProc,
                               .cbClsExtra = windowClass.cbClsExtra,
                               .cbWndExtra = windowClass.cbWndExtra,
                               .hInstance = windowClass.hInstance,
                               .hIcon = windowClass.hIcon,
                               .hCursor = windowClass.hCursor,
                               .hbrBackground = windowClass.hbrBackground,
                               .lpszMenuName = windowClass.lpszMenuName,
                               .lpszClassName = windowClass.lpszClassName,
                               .hIconSm = windowClass.hIcon ? SmallIconFor(windowClass.hIcon) : nullptr};
    return RegisterClassExA(&extended);
}

COLORREF AppGetSysColor(int index) {
    const COLORREF colour = GetSysColor(index);
    return index == COLOR_GRAYTEXT && (colour == 0 || AppHasNewLook()) ? kNoColour : colour;
}
