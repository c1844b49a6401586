// Strings, menus, icons and bitmaps by number. A null module means the shared resource library; the program's own
// resources are asked for with `AppMainModule`. Failures come back as 0 or null, without a message.
#pragma once

#include "foundation/upcalls.h"  // AppLoadText, which the foundation calls too
#include "platform/base/text_or_id.h"
#include "platform/base/win32.h"
#include "runtime/modules.h"

/// The colour that stands for none. Text in it is drawn in the disabled look.
inline constexpr COLORREF kNoColour = 0xFF000000;

/// Copies a text into `out`, or loads the string whose number it is. A null one leaves `out` empty.
void AppLoadTextOrId(HINSTANCE module, TextOrId text, std::span<char> out);

/// Shows a text in the system's own message box, for the moments when the program's own box cannot be made.
void AppSystemMessage(HINSTANCE module, int textId, int captionId);

/// Loads a menu and prepares all its items for owner drawing. It is destroyed with `AppDestroyMenu`.
HMENU AppLoadMenu(HINSTANCE module, int id);

/// `ModifyMenu` that keeps the item's owner-drawn record in step.
bool AppModifyMenu(HMENU menu, int item, UINT flags, UINT_PTR newId, const char* newText);
void AppDestroyMenu(HMENU menu);

HICON AppLoadIcon(HINSTANCE module, int id);

/// The system's arrow cursor. The system hands out one shared cursor however often it is asked, but each asking costs a
/// round of its own checks of the display, so the handle is kept once it is known.
HCURSOR AppArrowCursor();

/// The caller deletes the bitmap.
HBITMAP AppLoadBitmap(HINSTANCE module, int id);

/// Classes that share an icon share its small picture, which lives until `AppFreeClassIcons`.
ATOM AppRegisterClass(const WNDCLASSA& windowClass);
/// Frees the small pictures of the class icons, once no window of those classes is left.
void AppFreeClassIcons();

/// A system colour; `COLOR_GRAYTEXT` is `kNoColour` where grey text is drawn in the disabled look instead.
COLORREF AppGetSysColor(int index);

/// The background of a window class that is to follow a system colour.
inline HBRUSH SystemColourBackground(int index) {
    return PointerFrom<HBRUSH__>(index + 1);
}
