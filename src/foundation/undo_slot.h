// The whole program has one pending undoable action. Whoever performs one puts it here with a handler of their own,
// and discards it when the data that it refers to goes away.
#pragma once

#include <cstdint>
#include <span>

enum class UndoRequest : uint8_t {
    Perform,   ///< Undo the action and release its data. The slot is already empty, so a redo can be recorded.
    Discard,   ///< Only release the data.
    MenuText,  ///< Write the text for the Edit menu, and give its length.
};

struct UndoSlot;
using UndoHandler = int (*)(UndoSlot& slot, UndoRequest request, std::span<char> text);

struct UndoSlot {
    int action = 0;  ///< The owner's own code.
    void* data = nullptr;
    UndoHandler handler = nullptr;
};

/// Discards the pending action and records another. Without a handler nothing is pending afterwards.
void UndoSet(int action, void* data, UndoHandler handler);

/// These three give the handler's result; with nothing pending, 0, 1 and 0.
int UndoPerform();
int UndoDiscard();
int UndoMenuText(std::span<char> text);

/// The pending action, or null.
UndoSlot* UndoGetSlot();

/// For a command that may turn out to change nothing: while the hold lasts, the action that was pending when it began
/// is set aside at its first discard instead of being released, so that `UndoTakeBack` can make it pending again. It is
/// released when the hold ends. A hold that begins inside another leaves all to the outer one.
class UndoHold {
public:
    UndoHold();
    ~UndoHold();
    UndoHold(const UndoHold&) = delete;
    UndoHold& operator=(const UndoHold&) = delete;

private:
    bool outermost_;
};

/// Discards what was recorded since the hold began, and makes pending again the action that it set aside, if any, as
/// long as no other action has been undone or let go meanwhile. Without a hold, only discards.
void UndoTakeBack();

/// For a command that has undone its own change, so that the document is again as it was when the hold began: discards
/// what is pending, and makes pending again the action that the hold set aside, if any. Without a hold, only discards.
void UndoGiveBackHeld();
