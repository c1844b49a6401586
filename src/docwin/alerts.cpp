/*
 * Turns string numbers into message boxes, with one function loading both texts into fixed stack
 * buffers for all of them. For shortages, a caller notes the failure count before its work and
 * passes it in afterwards, and a changed count selects the out-of-memory text.
 */
#include "docwin/alerts.h"

#include <cstring>

#include "dialogs/manager/items.h"
#include "dialogs/message_box.h"
#include "foundation/memory.h"
#include "foundation/told_failures.h"
#include "foundation/upcalls.h"
#include "foundation/write_refusals.h"
#include "objects/allocation.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

constexpr size_t kAlertTextSize = 256;
constexpr size_t kCaptionSize = 128;

}  // namespace

int WpvAlert(HWND owner, int textId, int captionId, UINT flags) {
    char text[kAlertTextSize];
    char caption[kCaptionSize];
    if (AppLoadText(AppMainModule, textId, text) == 0 || AppLoadText(AppMainModule, captionId, caption) == 0)
        return 0;
    // A window that still held the mouse capture would go on getting the mouse input meant for the
    // box.
    ReleaseCapture();
    return MsgBox(owner ? owner : AppTopWindow(), text, caption, flags);
}

int WpvError(HWND owner, int textId) {
    // Every caller that a failed request makes fail may say so, but "Out of memory" adds nothing to a message that has
    // already told of the failure, in its own words or in these.
    if (textId == str::OutOfMemory && !RecShortageUntold())
        return IDOK;
    const FailureMessage message;
    return WpvAlert(owner, textId, str::ErrorCaption, MB_ICONSTOP);
}

bool WpvCheckMemory(HWND owner) {
    static bool warned = false;
    // The reserve is asked for again only when it is gone; having it, old or new, re-arms the
    // warning.
    if (!MemReserveGone() || MemSetReserve()) {
        warned = false;
        return true;
    }
    // Set before the box opens, so that a call made while it is up does not warn again.
    if (!std::exchange(warned, true))
        WpvError(owner, str::LowMemory);
    return false;
}

void WpvTellShortageSince(HWND owner, int failures) {
    if (MemFailureCount() != failures)
        WpvError(owner, str::OutOfMemory);
}

void WpvTellWriteFailure(HWND owner, int failures) {
    WpvError(owner, MemFailureCount() != failures ? str::OutOfMemory : FileWriteFailureText());
}

void WpvSetDoneButton(HWND dialog, bool& done) {
    if (!std::exchange(done, true))
        DgiSetTextId(dialog, IDCANCEL, str::DoneButton);
}

// `out` needs room for at least the closing zero. A pair is never split: "a&b" into 4 bytes gives
// "a&&", since 3 + 1 would leave no room for the zero.
void WpvEscapeAmpersands(const char* text, std::span<char> out) {
    size_t length = 0;
    for (; *text; ++text) {
        const size_t copies = *text == '&' ? 2 : 1;
        if (length + copies >= out.size())
            break;
        std::memset(&out[length], *text, copies);
        length += copies;
    }
    out[length] = '\0';
}

char* WpvStrDup(Document& document, const char* text) {
    const size_t size = std::strlen(text) + 1;
    char* copy = ObjNew<char>(document, size);
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}
