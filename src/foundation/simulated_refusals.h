// A count of requests to refuse, so that tests can walk the failure paths of the memory layer and the file system.
// Both keep one; outside tests it stays empty and grants everything.
#pragma once

struct SimulatedRefusals {
    int granted = 0;  ///< Requests still to grant before the refusals begin.
    int refused = 0;  ///< Requests still to refuse after those.

    /// Whether this request is one to refuse; counts it either way.
    bool Refuse() {
        if (refused == 0)
            return false;
        if (granted > 0) {
            --granted;
            return false;
        }
        --refused;
        return true;
    }
};
