#include "support/refusal_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "dialogs/manager/items.h"
#include "document/body/body.h"
#include "document/document.h"
#include "docwin/view.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/profile.h"
#include "foundation/undo_slot.h"
#include "foundation/upcalls.h"
#include "res/dialogs.h"
#include "res/foundation.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "support/message_boxes.h"
#include "support/view_user.h"

namespace {

// A request refused while the reserve is held is asked once more, so an allocation fails when both are refused.
constexpr int kRequestsPerAllocation = 2;
// After these the sweep of an action stops: the rest would mostly repeat them.
constexpr int kFaultyRunsShown = 3;
constexpr size_t kWriteErrorSize = 128;

// A message box has an icon, a text and a first button with one of the standard captions.
bool IsMessageBox(const DialogUser& dialog) {
    constexpr const char* kCaptions[] = {"&OK", "C&ancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No"};
    RECT rect;
    return DgiGetRect(dialog.Window(), message_box::id::Icon, rect) && !dialog.Message().empty() &&
           std::ranges::count(kCaptions, dialog.Text(message_box::id::Button1)) > 0;
}

struct Holdings {
    int blocks;
    unsigned long gdi;
    bool caret;  ///< Wine counts the caret among the GDI objects.
};

bool HasCaret() {
    GUITHREADINFO thread{.cbSize = sizeof(GUITHREADINFO)};
    return GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret;
}

/// The blocks held now. The settings files stay open between uses and are closed after a refused one, so that they
/// are read afresh: that is no leak, and they are closed before counting.
int BlocksHeld() {
    PrfCloseAll();
    return MemBlockCount();
}

Holdings Held() {
    return {BlocksHeld(), GdiObjectCount(), HasCaret()};
}

}  // namespace

void RefuseFrom(Refuser refuser, int granted) {
    if (refuser == Refuser::Memory) {
        MemSetReserve();
        MemSimulateFailures(kRequestsPerAllocation, granted);
    } else {
        FileSimulateFailures(1, granted);
    }
}

bool RefusalMet(Refuser refuser) {
    const bool met =
        refuser == Refuser::Memory ? MemSimulateFailures(0) < kRequestsPerAllocation : FileSimulateFailures(0) == 0;
    MemSetReserve();
    return met;
}

RefusedRun RunWithMemoryRefused(int granted, const std::function<void()>& action) {
    MessageBoxLog boxes;
    RefuseFrom(Refuser::Memory, granted);
    action();
    const bool met = RefusalMet(Refuser::Memory);
    return {boxes.Take(), met};
}

bool PaintPlaceholders(DocView& view, ViewUser& user) {
    Document& document = *view.document;
    if (!document.flags.Has(DocFlag::PicturePlaceholders))
        return false;
    document.flags.Clear(DocFlag::PicturePlaceholders);
    WpvRepaint(view);
    user.Settle();
    return true;
}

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

std::string DocumentBytes(Document& doc) {
    constexpr char kProbe[] = "probe.bin";
    {
        ScopedFile file(FileOpen(kProbe, FileMode::Write));
        EXPECT_TRUE(file && RecWriteBody(doc, *file, false));
    }
    std::ostringstream bytes;
    bytes << std::ifstream(kProbe, std::ios::binary).rdbuf();
    return bytes.str();
}

int RefusalStride(int slice) {
    const char* setting = std::getenv("PLUMTAG_REFUSALS");
    return setting && std::string_view(setting) == "all" ? 1 : slice;
}

RefusalTally SweepRefusals(const std::string& what, const RefusalSubject& subject, Refuser refuser, int stride,
                           std::span<const KnownFault> known) {
    const auto knownAt = [&](int granted) -> const KnownFault* {
        for (const KnownFault& fault : known) {
            if (fault.what == what && fault.refuser == refuser && fault.first <= granted + 1 &&
                granted + 1 <= fault.last)
                return &fault;
        }
        return nullptr;
    };
    // The next place after `granted`: the next of the stride, or a known fault's place before it.
    const auto next = [&](int granted) {
        int place = granted + 1 < subject.firstPlaces ? granted + 1 : granted + stride;
        for (const KnownFault& fault : known) {
            if (fault.what == what && fault.refuser == refuser) {
                for (int at = fault.first - 1; at < fault.last; ++at) {
                    if (at > granted && at < place)
                        place = at;
                }
            }
        }
        return place;
    };
    std::vector<std::string> messages;
    char writeError[kWriteErrorSize] = "";
    AppLoadText(AppMainModule, str::WriteError, writeError);
    char placeholders[kWriteErrorSize] = "";
    AppLoadText(AppMainModule, str::NoMemoryToPaintPictures, placeholders);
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
    std::string completed = subject.bytes();
    // A run that leaves the document as it was says no more than why.
    std::erase_if(messages, [&](const std::string& said) { return std::ranges::count(subject.ownMessages, said) > 0; });
    EXPECT_TRUE(messages.empty()) << what << " without refusals says " << (messages.empty() ? "" : messages[0]);
    {
        DialogScript script;
        script.ThenEvery(play);
        WpvError(GetFocus(), str::OutOfMemory);
    }
    subject.restart();
    std::string start = subject.bytes();
    if (subject.changes && start == completed) {
        // Changing nothing, it has nothing to be refused; that it then records no undo is the undo's concern.
        std::printf("%s changes nothing here\n", what.c_str());
        return {};
    }
    EXPECT_TRUE(subject.changes || start == completed) << what << " changes the document";

    RefusalTally tally;
    int faulty = 0;
    // Counting GDI objects takes a while under Wine: the count is taken again only where the state starts anew.
    unsigned long gdi = GdiObjectCount();
    // A run that leaves only blocks or objects over may have filled a cache of the way that it failed: it is given once
    // more, and what the second run leaves counts.
    bool again = false;
    // A refused run starts the next afresh even when it left the document as it was: what it did before the refusal,
    // such as a press that made another of the selected objects current, would have the next run act otherwise, and a
    // fault is not reported again by every later run.
    const auto restartAfterRefusal = [&] {
        subject.restart();
        start = subject.bytes();
        gdi = GdiObjectCount();
    };
    for (int granted = 0; faulty < kFaultyRunsShown; granted = again ? granted : next(granted)) {
        const bool repeated = std::exchange(again, false);
        UndoDiscard();
        const bool wasModified = subject.modified();
        const std::string selected = subject.selection ? subject.selection() : std::string();
        const Holdings before = {BlocksHeld(), gdi, HasCaret()};
        messages.clear();
        RefuseFrom(refuser, granted);
        act();
        if (!RefusalMet(refuser))
            break;
        ++tally.runs;
        const std::string now = subject.bytes();
        if (!subject.changes ? messages.empty() && BlocksHeld() == before.blocks : now == completed) {
            ++tally.completed;
            if (const KnownFault* fault = knownAt(granted))
                std::printf("known fault, %s at %d: %s (not seen this time)\n", what.c_str(), granted + 1,
                            fault->fault);
            subject.restart();
            gdi = GdiObjectCount();
            continue;
        }
        // What the run left, taken before anything else runs.
        const Holdings after = Held();
        const bool modified = subject.modified();
        const std::string selectedNow = subject.selection ? subject.selection() : std::string();
        const bool undo = UndoGetSlot() != nullptr;
        const std::vector<std::string> said = messages;
        const std::string place =
            what + (refuser == Refuser::Memory ? ", allocation " : ", change ") + std::to_string(granted + 1);
        if (subject.paintPlaceholders && subject.paintPlaceholders() && subject.bytes() == completed) {
            // What a run without refusals holds is measured afresh, since each run may add to the caches.
            const Holdings painted = Held();
            subject.restart();
            const Holdings fresh = Held();
            act();
            const Holdings done = Held();
            ++tally.completed;
            ++tally.placeholders;
            const int blocksOver = painted.blocks - before.blocks - (done.blocks - fresh.blocks);
            const long gdiOver = static_cast<long>(painted.gdi - before.gdi) - static_cast<long>(done.gdi - fresh.gdi);
            const bool saidOnce = said == std::vector<std::string>{placeholders};
            SCOPED_TRACE(place + ", pictures shown as placeholders");
            EXPECT_TRUE(saidOnce) << said.size() << " messages, first: " << (said.empty() ? "" : said[0]);
            EXPECT_EQ(blocksOver, 0) << "blocks of the memory layer left over";
            EXPECT_EQ(gdiOver, 0) << "GDI objects left over";
            faulty += saidOnce && blocksOver == 0 && gdiOver == 0 ? 0 : 1;
            if (const KnownFault* fault = knownAt(granted))
                std::printf("known fault, %s: %s (not seen this time)\n", place.c_str(), fault->fault);
            subject.restart();
            start = subject.bytes();
            gdi = GdiObjectCount();
            continue;
        }
        if (subject.changes && now != start) {
            // What an action writes may hold the time, as a date field does: it is given once more without refusals.
            subject.restart();
            act();
            completed = subject.bytes();
            messages.clear();
            subject.restart();
            gdi = GdiObjectCount();
            if (now == completed) {
                ++tally.completed;
                continue;
            }
            start = subject.bytes();
        }
        const bool left =
            now == start && modified == wasModified && selectedNow == selected && !undo && said.size() == 1;
        const bool clean = left && after.blocks == before.blocks && after.gdi == before.gdi;
        if (left && !clean && !repeated) {
            again = true;
            subject.restart();
            start = subject.bytes();
            gdi = GdiObjectCount();
            continue;
        }
        ++tally.refused;
        if (const KnownFault* fault = knownAt(granted)) {
            std::printf("known fault, %s: %s (%s)\n", place.c_str(), fault->fault,
                        clean ? "not seen this time" : "seen");
            restartAfterRefusal();
            continue;
        }
        SCOPED_TRACE(place);
        EXPECT_TRUE(now == start) << "the document is neither as it was nor as the action leaves it";
        EXPECT_EQ(modified, wasModified);
        EXPECT_EQ(selectedNow, selected) << "the selection is not given back";
        EXPECT_FALSE(undo) << "an undo for what was not done";
        EXPECT_EQ(said.size(), 1u) << (said.empty() ? "nothing was said" : "first: " + said[0]);
        if (refuser == Refuser::Memory && !said.empty()) {
            EXPECT_NE(said[0], writeError) << "memory that ran short told of as the disk";
        }
        EXPECT_EQ(after.blocks, before.blocks) << "blocks of the memory layer left over";
        EXPECT_EQ(after.gdi, before.gdi) << "GDI objects left over"
                                         << (after.caret != before.caret ? ", among them the caret, which came or went"
                                                                         : "");
        faulty += clean ? 0 : 1;
        restartAfterRefusal();
    }
    std::printf("%s, %s: %d runs, %d refused, %d completed", what.c_str(),
                refuser == Refuser::Memory ? "memory" : "disk", tally.runs, tally.refused, tally.completed);
    std::printf(tally.placeholders > 0 ? ", %d of them showing pictures as placeholders\n" : "\n", tally.placeholders);
    return tally;
}
