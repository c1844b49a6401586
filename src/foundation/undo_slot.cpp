#include "foundation/undo_slot.h"

#include <utility>

namespace {

UndoSlot pending;

struct Hold {
    bool active;
    UndoSlot held;  ///< The action that was pending when the hold began.
    UndoSlot aside;
} hold;

/// The slot is emptied first, so that whatever the handler does, it is never asked about the same action again.
int Dispose(UndoRequest request) {
    UndoSlot slot = std::exchange(pending, {});
    return slot.handler(slot, request, {});
}

}  // namespace

void UndoSet(int action, void* data, UndoHandler handler) {
    UndoDiscard();
    pending = {action, data, handler};
}

int UndoPerform() {
    return pending.handler ? Dispose(UndoRequest::Perform) : 0;
}

int UndoDiscard() {
    if (!pending.handler)
        return 1;
    if (hold.active && !hold.aside.handler && pending.handler == hold.held.handler && pending.data == hold.held.data) {
        hold.aside = std::exchange(pending, {});
        return 1;
    }
    return Dispose(UndoRequest::Discard);
}

int UndoMenuText(std::span<char> text) {
    return pending.handler ? pending.handler(pending, UndoRequest::MenuText, text) : 0;
}

UndoSlot* UndoGetSlot() {
    return pending.handler ? &pending : nullptr;
}

UndoHold::UndoHold() : outermost_(!hold.active) {
    if (outermost_)
        hold = {.active = true, .held = pending, .aside = {}};
}

UndoHold::~UndoHold() {
    if (!outermost_)
        return;
    UndoSlot aside = std::exchange(hold, {}).aside;
    if (aside.handler)
        aside.handler(aside, UndoRequest::Discard, {});
}

void UndoTakeBack() {
    // Nothing recorded since: the held action itself is set aside here, and comes straight back.
    UndoDiscard();
    if (hold.aside.handler)
        pending = std::exchange(hold.aside, {});
}
