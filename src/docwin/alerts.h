// Message boxes by string number, the low-memory warning, and small helpers for the editor's dialogs.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "foundation/upcalls.h"  // WpvError, which the foundation calls too
#include "platform/base/win32.h"

struct Document;

/// Shows a message box over `owner`, or over the frame for null. Gives the answer, or 0 when a string is missing.
int WpvAlert(HWND owner, int textId, int captionId, UINT flags);

/// Whether the emergency reserve is there or could be had again. Warns once when it is not.
bool WpvCheckMemory(HWND owner);

/// Says "Out of memory" when the memory layer has failed a request since it counted `failures` (`MemFailureCount`), so
/// that an operation that gave up then may have done so for want of memory.
void WpvTellShortageSince(HWND owner, int failures);

/// Says that a file could not be written: "Out of memory" when the memory layer has failed a request since it counted
/// `failures`, since the write may have given up for want of it, and otherwise "Write error".
void WpvTellWriteFailure(HWND owner, int failures);

/// Renames a dialog's Cancel button once a change has been applied that it can no longer take back.
void WpvSetDoneButton(HWND dialog, bool& done);

/// Doubles every '&', so that a menu item or label shows the text as it is.
void WpvEscapeAmpersands(const char* text, std::span<char> out);

/// A copy in the document's object heap, or null.
char* WpvStrDup(Document& document, const char* text);

template <typename Int>
void WpvOrderInts(Int& low, Int& high) {
    if (high < low)
        std::swap(low, high);
}

inline void WpvOrderShorts(int16_t& low, int16_t& high) {
    WpvOrderInts(low, high);
}
