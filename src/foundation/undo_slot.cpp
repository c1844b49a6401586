#include "foundation/undo_slot.h"

#include <utility>

namespace {

UndoSlot pending;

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
    return pending.handler ? Dispose(UndoRequest::Discard) : 1;
}

int UndoMenuText(std::span<char> text) {
    return pending.handler ? pending.handler(pending, UndoRequest::MenuText, text) : 0;
}

UndoSlot* UndoGetSlot() {
    return pending.handler ? &pending : nullptr;
}
