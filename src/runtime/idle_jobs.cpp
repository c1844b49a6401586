#include "runtime/idle_jobs.h"

#include <algorithm>
#include <array>

namespace {

struct IdleJob {
    IdleProc callback = nullptr;
    intptr_t value = 0;

    bool operator==(const IdleJob&) const = default;
};

constexpr int kNoSlot = -1;

std::array<IdleJob, kMaxIdleJobs> jobs;
int nextTurn = 0;

int SlotOf(const IdleJob& job) {
    const auto found = std::ranges::find(jobs, job);
    return found == jobs.end() ? kNoSlot : static_cast<int>(found - jobs.begin());
}

}  // namespace

int AppAddIdleJob(IdleProc callback, intptr_t value) {
    int slot = SlotOf({callback, value});
    if (slot == kNoSlot)
        slot = SlotOf({});
    if (slot != kNoSlot) {
        jobs[slot] = {callback, value};
        nextTurn = slot;
    }
    return slot;
}

bool AppRemoveIdleJob(IdleProc callback, intptr_t value) {
    const int slot = SlotOf({callback, value});
    if (slot != kNoSlot)
        jobs[slot] = {};
    return slot != kNoSlot;
}

bool AppRunIdleJob() {
    for (int step = 0; step < kMaxIdleJobs; ++step) {
        const int slot = (nextTurn + step) % kMaxIdleJobs;
        if (const IdleJob job = jobs[slot]; job.callback) {
            // The turn moves on first, so that a job which this one adds is the next to run.
            nextTurn = (slot + 1) % kMaxIdleJobs;
            job.callback(job.value);
            return true;
        }
    }
    return false;
}
