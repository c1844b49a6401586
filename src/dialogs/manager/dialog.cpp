/*
 * Creates dialog windows from templates and keeps the settings that dialogs share.
 * DlgRegisterClass has to run first: it registers the window class, measures the base units and
 * reads the 3D setting. DlgCreateModeless loads a template for DlgCreate, which makes a hidden
 * window, fills it with controls while the callback takes part, and shows it only when that has
 * succeeded. Other functions size, place and name windows that already exist.
 */
#include "dialogs/manager/dialog.h"

#include <algorithm>

#include "controls/upcalls.h"
#include "dialogs/manager/keyboard.h"
#include "dialogs/manager/layout.h"
#include "dialogs/manager/painting.h"
#include "foundation/memory.h"
#include "foundation/profile.h"
#include "foundation/told_failures.h"
#include "graphics/fonts/font.h"
#include "runtime/system_flags.h"
#include "runtime/window_creation.h"

namespace {

constexpr char kSettingsSection[] = "Dialog";
constexpr char k3dLookKey[] = "Ctrl3D";
constexpr int kCaptionStringSize = 80;

SIZE baseUnits{};
bool look3d = true;

/// The size of a window around a client area in dialog units.
SIZE OuterSize(SIZE units, bool hasCaption) {
    const RECT client = DlgUnitsToPixels({}, units);
    const int frameHeight = 2 * GetSystemMetrics(SM_CYDLGFRAME);
    // Without a caption the frame's height is added once more in its place. With a frame of 3, a
    // caption of 19 and a client height of 100, the window is 125 high, or 112 without the
    // caption.
    return {Width(client) + 2 * GetSystemMetrics(SM_CXDLGFRAME),
            Height(client) + frameHeight + (hasCaption ? GetSystemMetrics(SM_CYCAPTION) : frameHeight)};
}

// A child window cannot be made without a parent, so without an owner both bits go; with one,
// whatever is not a popup becomes a child. WS_VISIBLE goes because DlgCreate shows the window once
// it is filled.
DWORD WindowStyle(DWORD style, HWND owner) {
    if (!owner)
        style &= ~(WS_POPUP | WS_CHILD);
    else if (!(style & WS_POPUP))
        style |= WS_CHILD;
    return (style & ~WS_VISIBLE) | kStyleModalFrame;
}

/// Leaves Move and Close.
void TrimSystemMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST})
        DeleteMenu(menu, command, MF_BYCOMMAND);
    // Separators have the id 0. Counting down keeps the positions still to be visited valid when
    // an entry is deleted.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        if (GetMenuItemID(menu, position) == 0)
            DeleteMenu(menu, position, MF_BYPOSITION);
    }
}

HWND CreateDialogWindow(HMODULE module, const DialogTemplate& layout, HWND owner) {
    const bool hasCaption = (layout.style & WS_CAPTION) != 0;
    const POINT at = TopLeft(DlgUnitsToPixels(layout.position, {}));
    const SIZE size = OuterSize(layout.size, hasCaption);
    HWND window = AppCreateWindow(layout.className[0] ? layout.className : kDialogClass, layout.caption,
                                  WindowStyle(layout.style, owner), at.x, at.y, size.cx, size.cy, owner, nullptr,
                                  module, nullptr);
    if (window && hasCaption)
        TrimSystemMenu(window);
    return window;
}

bool FillDialog(HWND window, HMODULE module, const DialogTemplate& layout, DialogProc callback) {
    const int failures = MemFailureCount();
    const HeldRecord record(DlgCreateRecord(window, static_cast<int>(layout.items.size()), callback));
    if (!record)
        return false;
    record->flags.Assign(DialogFlag::ToolActive, layout.style & dialog_style::Tool);
    record->flags.Set(DialogFlag::Starting);
    DlgAttachRecord(window, record.Get());
    // The callback gets WM_CREATE before the template's controls are made and WM_INITDIALOG
    // afterwards. A destruction that is pending by the end counts as a failure.
    DlgCallCallback(*record, window, WM_CREATE, 0, 0);
    if (!DlgCreateLayoutItems(*record, layout, module))
        return false;

    // A focus that the callback has placed stays where it is.
    if (DlgCallCallback(*record, window, WM_INITDIALOG, 0, 0) && !record->flags.Has(DialogFlag::FocusPlaced))
        DlgTabNext(*record);
    record->flags.Clear(DialogFlag::Starting);
    // A dialog that memory ran short for while it was filled, in a list for one, would show less than it should.
    return !record->destroyPending && MemFailureCount() == failures;
}

}  // namespace

bool DlgRegisterHostClass(const char* name, UINT style, WNDPROC procedure, HINSTANCE instance) {
    // The record's word, and the one in which a pane keeps itself.
    constexpr int kWindowWords = 2;
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    // Two words of pointer size make 16 bytes in a 64-bit program.
    windowClass.cbWndExtra = kWindowWords * sizeof(LONG_PTR);
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name;
    return AppRegisterClass(windowClass) != 0;
}

bool DlgRegisterClass(HINSTANCE instance) {
    if (!DlgRegisterHostClass(kDialogClass, CS_SAVEBITS | CS_OWNDC | CS_DBLCLKS, DlgWindowProc, instance))
        return false;
    baseUnits = DlgMeasureBaseUnits(DlgGetFont());
    // With the new look the setting is on whatever the profile says, and the profile is not read.
    look3d = AppHasNewLook() || PrfSysGetInt(kSettingsSection, k3dLookKey, 1) != 0;
    return true;
}

void DlgSaveSettings() {
    PrfSysSetInt(kSettingsSection, k3dLookKey, look3d);
}

bool DlgGet3dLook() {
    return look3d;
}

void DlgSet3dLook(bool on) {
    look3d = on;
}

FontRecord* DlgGetFont() {
    return FontGetStock(StockFont::Dialog);
}

SIZE DlgGetBaseUnits() {
    return baseUnits;
}

SIZE DlgMeasureBaseUnits(FontRecord* font) {
    FontMetrics metrics;
    if (const ScopedContext screen{GfxGetWindowContext(nullptr)}; screen && font) {
        FontSetCurrent(*screen, font);
        FontGetMetrics(*screen, *font, &metrics);
    }
    // One pixel is added to the average width: a font 6 wide and 13 high gives 7 by 13.
    return {metrics.averageWidth + 1, metrics.height};
}

HWND DlgCreate(HMODULE module, const DialogTemplate& layout, HWND owner, DialogProc callback) {
    HWND window = CreateDialogWindow(module, layout, owner);
    if (!window)
        return nullptr;
    // A window that was filled only in part is not shown: it is destroyed, and the caller gets
    // null.
    if (!FillDialog(window, module, layout, callback)) {
        DestroyWindow(window);
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    DlgFillBackground(window);
    UpdateWindow(window);
    SetFocus(window);
    return window;
}

HWND DlgCreateModeless(HMODULE module, int id, HWND owner, DialogProc callback) {
    // Made before the template is loaded, so that it precedes a failure in either step. Having a
    // template but no window decides which of the two reports is made.
    const FailureMark mark;
    const ScopedMem<DialogTemplate> layout(DlgLoadTemplate(module, id));
    HWND window = layout ? DlgCreate(module, *layout, owner, callback) : nullptr;
    if (!window && layout)
        DlgWindowNotMade(owner, mark);
    else if (!window)
        DlgNotShown(owner, mark);
    return window;
}

void DlgSizeWindow(HWND window, int width, int height, bool centre) {
    RECT now;
    GetWindowRect(window, &now);
    const SIZE wanted = OuterSize({width, height}, true);
    // A width or height of 0 keeps the present one. Other values are client sizes in dialog units,
    // and a caption is counted in.
    const SIZE size{width ? wanted.cx : Width(now), height ? wanted.cy : Height(now)};
    const POINT centred{(GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
    const POINT at = centre ? centred : TopLeft(now);
    MoveWindow(window, at.x, at.y, size.cx, size.cy, TRUE);
}

void DlgPlaceBottomCentre(HWND window) {
    RECT area;
    RECT now;
    HWND documents = AppTopWindow() ? FindWindowEx(AppTopWindow(), nullptr, "MDIClient", nullptr) : nullptr;
    GetWindowRect(documents ? documents : GetDesktopWindow(), &area);
    GetWindowRect(window, &now);
    // A window wider than the area could start left of the screen, so 0 is the least. An area from
    // 0 to 1000 and a window 400 wide give 300.
    const int left = std::max<int>(0, area.left + (Width(area) - Width(now)) / 2);
    MoveWindow(window, left, area.bottom - Height(now), Width(now), Height(now), TRUE);
}

bool DlgSetWindowTextId(HWND window, int stringId) {
    char text[kCaptionStringSize];
    // When nothing is loaded, the window keeps its text.
    if (AppLoadText(AppMainModule, stringId, text) == 0)
        return false;
    SetWindowText(window, text);
    return true;
}
