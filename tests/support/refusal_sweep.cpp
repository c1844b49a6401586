#include "support/refusal_sweep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dialogs/manager/items.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/undo_slot.h"
#include "foundation/upcalls.h"
#include "res/dialogs.h"
#include "res/foundation.h"

namespace {

// A request refused while the reserve is held is asked once more, so an allocation fails when both are refused.
constexpr int kRequestsPerAllocation = 2;
// After these the sweep of an action stops: the rest would mostly repeat them.
constexpr int kFaultyRunsShown = 3;

bool IsMessageBox(const DialogUser& dialog) {
    RECT rect;
    return DgiGetRect(dialog.Window(), message_box::id::Icon, rect) &&
           DgiGetRect(dialog.Window(), message_box::id::Text, rect);
}

void Arm(Refuser refuser, int granted) {
    if (refuser == Refuser::Memory) {
        MemSetReserve();
        MemSimulateFailures(kRequestsPerAllocation, granted);
    } else {
        FileSimulateFailures(1, granted);
    }
}

/// Whether the refusal came.
bool Disarm(Refuser refuser) {
    const bool met =
        refuser == Refuser::Memory ? MemSimulateFailures(0) < kRequestsPerAllocation : FileSimulateFailures(0) == 0;
    MemSetReserve();
    return met;
}

struct Holdings {
    int blocks;
    unsigned long gdi;
};

Holdings Held() {
    return {MemBlockCount(), GdiObjectCount()};
}

}  // namespace

unsigned long GdiObjectCount() {
    // Wine answers 0 for the count that Windows keeps, but finds an object by the low word of its handle alone.
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    // Its table is filled from the bottom, so a long run of free entries is the end of it.
    constexpr uintptr_t kFreeRun = 4096;
    unsigned long count = 0;
    for (uintptr_t handle = 1, lastUsed = 0; handle <= 0xFFFF && handle - lastUsed < kFreeRun; ++handle) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0) {
            ++count;
            lastUsed = handle;
        }
    }
    return count;
}

int RefusalStride(int slice) {
    const char* setting = std::getenv("PLUMTAG_REFUSALS");
    return setting && std::string_view(setting) == "all" ? 1 : slice;
}

RefusalTally SweepRefusals(const std::string& what, const RefusalSubject& subject, Refuser refuser, int stride) {
    std::vector<std::string> messages;
    const auto play = [&](const DialogUser& dialog) {
        if (IsMessageBox(dialog)) {
            messages.push_back(dialog.Message());
            dialog.Answer(IDOK);
        } else {
            subject.dialogs(dialog);
        }
    };
    const auto act = [&] {
        DialogScript script;
        script.ThenEvery(play);
        subject.act();
    };

    // What the action gives without refusals; it also fills the caches that it uses, and so does a first message.
    subject.restart();
    act();
    const std::string completed = subject.bytes();
    EXPECT_TRUE(messages.empty()) << what << " without refusals says " << (messages.empty() ? "" : messages[0]);
    {
        DialogScript script;
        script.ThenEvery(play);
        WpvError(GetFocus(), str::OutOfMemory);
    }
    subject.restart();
    std::string start = subject.bytes();
    EXPECT_EQ(start != completed, subject.changes) << what;

    RefusalTally tally;
    int faulty = 0;
    // Counting GDI objects takes a while under Wine: the count is taken again only where the state starts anew.
    unsigned long gdi = GdiObjectCount();
    for (int granted = 0; faulty < kFaultyRunsShown; granted += stride) {
        UndoDiscard();
        const bool wasModified = subject.modified();
        const Holdings before = {MemBlockCount(), gdi};
        messages.clear();
        Arm(refuser, granted);
        act();
        if (!Disarm(refuser))
            break;
        ++tally.runs;
        const std::string now = subject.bytes();
        if (subject.changes ? now == completed : messages.empty() && MemBlockCount() == before.blocks) {
            ++tally.completed;
            subject.restart();
            gdi = GdiObjectCount();
            continue;
        }
        ++tally.refused;
        SCOPED_TRACE(what + (refuser == Refuser::Memory ? ", allocation " : ", change ") + std::to_string(granted + 1));
        const Holdings after = Held();
        EXPECT_TRUE(now == start) << "the document is neither as it was nor as the action leaves it";
        EXPECT_EQ(subject.modified(), wasModified);
        EXPECT_EQ(UndoGetSlot(), nullptr) << "an undo for what was not done";
        EXPECT_EQ(messages.size(), 1u) << (messages.empty() ? "nothing was said" : "first: " + messages[0]);
        EXPECT_EQ(after.blocks, before.blocks) << "blocks of the memory layer left over";
        EXPECT_EQ(after.gdi, before.gdi) << "GDI objects left over";
        const bool clean = now == start && subject.modified() == wasModified && !UndoGetSlot() &&
                           messages.size() == 1 && after.blocks == before.blocks && after.gdi == before.gdi;
        if (!clean) {
            ++faulty;
            // Start afresh, so that one fault is not reported again by every later run.
            subject.restart();
            start = subject.bytes();
            gdi = GdiObjectCount();
        }
    }
    std::printf("%s, %s: %d runs, %d refused, %d completed\n", what.c_str(),
                refuser == Refuser::Memory ? "memory" : "disk", tally.runs, tally.refused, tally.completed);
    return tally;
}
