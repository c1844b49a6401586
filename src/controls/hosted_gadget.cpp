/*
 * Gives the gadget kinds their shared helpers for repainting, for moving text between messages and
 * heap blocks, and for finding a context to draw in. They reach the window, heap and cached
 * context through the gadget's host.
 */
#include "controls/hosted_gadget.h"

#include "platform/base/text.h"
#include "runtime/resources.h"

void HostedGadget::Invalidate(const RECT& area, Erase erase) const {
    CtlInvalidate(*host, area, erase == Erase::Yes);
}

void HostedGadget::UpdateNow() const {
    if (host->window)
        UpdateWindow(host->window);
}

bool ReplaceHeapText(GadgetHost& host, char*& slot, std::string_view text) {
    char* copy = MemHeapAllocArray<char>(*host.heap, text.size() + 1);
    if (!copy)
        return false;
    text.copy(copy, text.size());
    // The old block goes only after the copy is made, so `text` may be a part of the text that it
    // replaces.
    MemHeapFree(std::exchange(slot, copy));
    return true;
}

const char* TextFromParam(LPARAM lParam) {
    const char* text = TextOrId::FromParam(lParam).Text();
    return text ? text : "";
}

std::string_view ResolveText(TextOrId text, HINSTANCE module, std::span<char> buffer) {
    if (!text.IsId())
        return text.Text();
    // The result points into `buffer`, which must outlive it.
    return {buffer.data(), text ? static_cast<size_t>(AppLoadText(module, text.Id(), buffer)) : 0};
}

int CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer) {
    if (size == 0 || !buffer)
        return 0;
    // The size counts the terminator: with 5, "Listing" is copied as "List" and the answer is 4.
    text = text.substr(0, size - 1);
    CopyText({PointerFrom<char>(buffer), text.size() + 1}, text);
    return static_cast<int>(text.size());
}

bool GiveRegion(WPARAM region, const RECT& area) {
    if (region)
        SetRectRgn(reinterpret_cast<HRGN>(region), area.left, area.top, area.right, area.bottom);
    return region != 0;
}

DrawContext* PaintContext(const HostedGadget& gadget, WPARAM wParam) {
    return wParam ? PointerFrom<DrawContext>(wParam) : CtlHostDC(*gadget.host);
}

void PassOnUnlessCharacter(HostedGadget& gadget, KeyCode code) {
    if ((code & key::Alt) || !IsCharAlphaNumericA(static_cast<char>(VirtualKey(code))))
        gadget.Notify(msg::UnusedKey, 0, PackKey(code));
}

void SetArrowCursor() {
    SetCursor(AppArrowCursor());
}
