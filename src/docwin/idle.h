// The views' idle job. Editing only raises flags; the strips, the rulers, the status fields and the layout catch up
// here, one small step at a time, while no message waits.
#pragma once

#include <cstdint>

void WpvIdleJob(intptr_t = 0);

/// Registers the job and raises no flag. False when the table of jobs is full.
bool WpvStartIdleJob();
void WpvStopIdleJob();

/// Asks for the status fields to be brought up to date.
void WpvScheduleIdle();

/// Asks for the lists of the format strip to be filled again.
void WpvScheduleStripFill();

struct IdleWork {
    bool stripFill = false;
    bool statusUpdate = false;
};

IdleWork& WpvIdleWork();
