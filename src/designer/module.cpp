/*
 * Starts and ends the designer for the program and prints a design file without a window.
 * BrdRegisterClasses has to run before a board is opened, since it registers the window classes
 * and loads the menu and the small font, which BrdShutdown releases.
 */
#include "designer/module.h"

#include "designer/commands/design_undo.h"
#include "designer/design_printing.h"
#include "designer/life_cycle.h"
#include "designer/windows/board_windows.h"
#include "designs/registry.h"
#include "document/document.h"
#include "docwin/module.h"
#include "docwin/view.h"
#include "foundation/util.h"
#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/shell.h"
#include "runtime/resources.h"
#include "runtime/system_flags.h"

namespace {

// Counted from zero, as GetSubMenu does; it must follow any change in the order of the designer
// menu.
constexpr int kWindowMenuPosition = 7;

// The small font is 27/288 inch high.
constexpr int kSmallFontParts = 27;
constexpr int kPartsPerInch = 288;

FontRecord* smallFont = nullptr;

// The extra window bytes have room for one pointer, to the BoardData of the window.
bool RegisterWindowClass(HINSTANCE module, const char* name, WNDPROC procedure, HICON icon, HCURSOR cursor) {
    return AppRegisterClass({.style = CS_DBLCLKS,
                             .lpfnWndProc = procedure,
                             .cbWndExtra = sizeof(BoardData*),
                             .hInstance = module,
                             .hIcon = icon,
                             .hCursor = cursor,
                             .lpszClassName = name}) != 0;
}

bool RegisterWindowClasses(HINSTANCE module) {
    const HICON icon = AppLoadIcon(module, icon::DesignFile);
    const HCURSOR arrow = AppArrowCursor();
    return RegisterWindowClass(module, kBoardClass, BrdBoardProc, icon, arrow) &&
           RegisterWindowClass(module, kRulersFrameClass, BrdFrameProc, icon, arrow) &&
           RegisterWindowClass(module, kSurfaceClass, DcmSurfaceProc, nullptr, nullptr);
}

FontRecord* MakeSmallFont() {
    // At 96 dots per inch this gives 27 * 96 / 288 = 9 pixels.
    FontDesc desc{.size = UtilMulDiv(kSmallFontParts, GfxScreenResolution().y, kPartsPerInch),
                  .flags = MakeFontFlags(0, FontFamily::Swiss)};
    CopyText(desc.faceName, AppWindowsVersion < kTrueTypeVersion ? "Helv" : "Small Fonts");
    return FontCreate(nullptr, desc);
}

}  // namespace

// When the classes are already registered only that step is skipped; menu, font and registries are
// still loaded.
bool BrdRegisterClasses(HINSTANCE module, bool classesRegistered) {
    if (!classesRegistered && !RegisterWindowClasses(module))
        return false;
    DocModule& shared = WpvModule();
    shared.documentMenu = AppLoadMenu(module, menu::Designer);
    shared.windowMenu = GetSubMenu(shared.documentMenu, kWindowMenuPosition);
    smallFont = MakeSmallFont();
    return RegLoadAll(RegistryLoad::First);
}

void BrdShutdown() {
    // The exchange empties the pointer first, so BrdSmallFont gives null from here on and not a
    // destroyed font.
    FontDestroy(std::exchange(smallFont, nullptr));
    BrdDestroyBevelTools();
}

FontRecord* BrdSmallFont() {
    return smallFont;
}

void BrdPrintDesignFile(const char* path) {
    DocView* view = DcmOpenHidden(path);
    if (!view)
        return;
    // DcmOpenHidden released its own context on return, so printing opens another. It ends with
    // this statement, before the view is freed.
    if (const ViewDc context{*view})
        DprPrintDesigns(*view->document->design, *view);
    DcmCloseHidden(view);
}
