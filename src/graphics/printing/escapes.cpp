// What only a printer escape can do: clipping to a path, on systems whose drawing calls cannot.

#include "graphics/printing/print_job.h"
#include "runtime/system_flags.h"

namespace {

enum ClipAction : WORD { kClipSave = 0, kClipRestore = 1, kClipInclusive = 2 };

/// How a finished path is to be rendered: closed and filled alternately, but not shown.
struct PathDescription {
    // The driver reads these fields by position, so their order and widths are fixed; they add up
    // to 36 bytes without padding.
    int16_t renderMode = 2;
    uint8_t fillMode = ALTERNATE;
    uint8_t backgroundMode = TRANSPARENT;
    uint32_t penStyle = PS_NULL;
    int32_t penWidthX = 0;
    int32_t penWidthY = 0;
    uint32_t penColour = 0;
    uint32_t brushStyle = BS_SOLID;
    uint32_t brushColour = 0;
    uint32_t brushHatch = 0;
    uint32_t backgroundColour = 0;
};
static_assert(sizeof(PathDescription) == 36);

template <typename Input>
bool SendEscape(HDC dc, int escape, const Input& input) {
    // The size sent is that of the argument's type, so callers must pass exactly the type that the
    // escape expects.
    return Escape(dc, escape, sizeof input, reinterpret_cast<const char*>(&input), nullptr) > 0;
}

bool ClipToPath(DrawContext& context, ClipAction action) {
    // Widened to a DWORD, the action fills the low word and leaves the high one 0.
    return SendEscape(context.dc, CLIP_TO_PATH, DWORD{action});
}

}  // namespace

bool PrnSupportsEscape(HDC dc, int escape) {
    return SendEscape(dc, QUERYESCSUPPORT, escape);
}

bool PrnBeginClipPath(DrawContext& context) {
    if (AppSystemFlags.Has(SystemFlag::WindowsNt) || !PrnSupportsEscape(context.dc, CLIP_TO_PATH) ||
        !PrnSupportsEscape(context.dc, BEGIN_PATH) || !PrnSupportsEscape(context.dc, END_PATH))
        return false;
    // The clip is saved before the path begins, and restored at once if it cannot begin. After a
    // true result the caller draws the path, then calls `PrnEndClipPath`, and `PrnRestoreClip`
    // when the clipped drawing is done.
    ClipToPath(context, kClipSave);
    if (Escape(context.dc, BEGIN_PATH, 0, nullptr, nullptr) > 0)
        return true;
    PrnRestoreClip(context);
    return false;
}

bool PrnEndClipPath(DrawContext& context) {
    SendEscape(context.dc, END_PATH, PathDescription{});
    // Clips to the inside of the path just ended; the clip saved at the beginning stays saved.
    return ClipToPath(context, kClipInclusive);
}

bool PrnRestoreClip(DrawContext& context) {
    return ClipToPath(context, kClipRestore);
}
