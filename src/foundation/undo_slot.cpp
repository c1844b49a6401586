#include "foundation/undo_slot.h"

#include <utility>

namespace {

UndoSlot pending;

struct Hold {
    bool active;
    UndoSlot held;  ///< The action that was pending when the hold began.
    UndoSlot aside;
    bool movedOn;  ///< Since the held action was set aside, another has been undone or has gone: it no longer fits.
} hold;

bool IsHeld(const UndoSlot& slot) {
    return slot.handler == hold.held.handler && slot.data == hold.held.data;
}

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
    if (!pending.handler)
        return 0;
    hold.movedOn = hold.movedOn || hold.aside.handler != nullptr;
    return Dispose(UndoRequest::Perform);
}

int UndoDiscard() {
    if (!pending.handler)
        return 1;
    if (hold.active && !hold.aside.handler && IsHeld(pending)) {
        hold.aside = std::exchange(pending, {});
        return 1;
    }
    hold.movedOn = hold.movedOn || hold.aside.handler != nullptr;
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
        hold = {.active = true, .held = pending, .aside = {}, .movedOn = false};
}

UndoHold::~UndoHold() {
    if (!outermost_)
        return;
    UndoSlot aside = std::exchange(hold, {}).aside;
    if (aside.handler)
        aside.handler(aside, UndoRequest::Discard, {});
}

void UndoTakeBack() {
    // Nothing recorded since: the held action itself is set aside here, and comes straight back. After a change that
    // was recorded and then replaced, as by a later step of the same command, the held action would undo the wrong
    // text, and it stays aside until the hold ends.
    const bool movedOn = hold.movedOn;
    UndoDiscard();
    if (hold.aside.handler && !movedOn)
        pending = std::exchange(hold.aside, {});
}

void UndoGiveBackHeld() {
    UndoDiscard();
    if (hold.aside.handler)
        pending = std::exchange(hold.aside, {});
}
