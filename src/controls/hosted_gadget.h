// What the implementations of all gadget kinds have in common. Nothing outside this folder needs it.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "controls/gadget.h"
#include "foundation/memory_heap.h"

enum class Erase : bool { No, Yes };

/// The start of every kind's record. A gadget never changes its host, so its functions need only the record.
struct HostedGadget : Gadget {
    GadgetHost* host = nullptr;

    void Invalidate(const RECT& area, Erase erase) const;
    void UpdateNow() const;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return CtlCallHandler(*host, *this, message, wParam, lParam);
    }
    LRESULT Notify(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return CtlNotify(*host, *this, message, wParam, lParam);
    }
    LRESULT NotifyCode(int code) { return CtlNotifyCommand(*host, *this, code); }
};

/// The height of a line of the dialog font until the font has been measured: that of the system's font.
inline constexpr int kUnmeasuredTextHeight = 13;

/// The wParam of msg::WantFocus after a click.
inline constexpr WPARAM kFocusByClick = 1;

/// A kind's record in the host's heap, with its header filled; null without memory.
template <std::derived_from<HostedGadget> Record>
Record* NewGadget(GadgetHost& host, const Gadget& header) {
    Record* record = MemHeapNew<Record>(*host.heap);
    if (!record)
        return nullptr;
    static_cast<Gadget&>(*record) = header;
    record->host = &host;
    if (!record->notify)
        record->notify = CtlDefaultNotify;
    return record;
}

/// Puts a copy of `text` in the place of the heap block `slot`, which may be null. On failure the old text stays.
bool ReplaceHeapText(GadgetHost& host, char*& slot, std::string_view text);

/// The text in a message parameter; empty when that is no address.
const char* TextFromParam(LPARAM lParam);

/// The text itself, or the string that it names loaded into `buffer`.
std::string_view ResolveText(TextOrId text, HINSTANCE module, std::span<char> buffer);

/// Answers WM_GETTEXT, whose parameters these are. Gives the number of characters copied.
int CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer);

/// Answers msg::GiveRegion.
bool GiveRegion(WPARAM region, const RECT& area);

/// The context that came with WM_PAINT, or else the host's. May be null.
DrawContext* PaintContext(const HostedGadget& gadget, WPARAM wParam);

/// Notifies msg::UnusedKey, except for a letter or digit without Alt, which will arrive as a character.
void PassOnUnlessCharacter(HostedGadget& gadget, KeyCode code);

void SetArrowCursor();

inline void AssignStyle(Gadget& gadget, uint32_t bits, bool on) {
    gadget.style = on ? gadget.style | bits : gadget.style & ~bits;
}

constexpr bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr bool ContainsWithEdges(const RECT& rect, POINT point) {
    return Contains({rect.left, rect.top, rect.right + 1, rect.bottom + 1}, point);
}

/// How far a border reaches in at the left and the top: the sunken frame is two pixels, the flat outline one.
inline int LeadingBorderWidth(const Gadget& gadget) {
    if (!gadget.HasStyle(gadget_style::Border))
        return 0;
    return gadget.Is3d() ? 2 : 1;
}

/// The width of a scroll bar or drop button beside content in `length` pixels: `standard`, narrowed so that a few
/// pixels of the content still show.
constexpr int WidthBesideContent(int standard, int length) {
    constexpr int kMinContentWidth = 5;
    return std::max(0, std::min(standard, length - kMinContentWidth));
}

/// The rectangle that WM_SIZE asks for.
constexpr RECT Resized(const RECT& rect, LPARAM size) {
    return RectAt(rect.left, rect.top, SignedLow(size), SignedHigh(size));
}
