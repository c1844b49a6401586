/*
 * Swaps one value in the profile's Intl section; the destructor writes the previous value back, or
 * deletes the key if that was absent or empty.
 */
#pragma once

#include "foundation/intl.h"
#include "platform/base/scoped.h"

/// Changes a regional setting while the scope lasts.
class RegionalSetting : NonCopyable {
public:
    RegionalSetting(const char* key, const char* value) : key_(key) {
        GetProfileStringA("Intl", key, "", previous_, sizeof previous_);
        WriteProfileStringA("Intl", key, value);
        IntlLoad();
    }
    ~RegionalSetting() { WriteProfileStringA("Intl", key_, previous_[0] != '\0' ? previous_ : nullptr); }

private:
    // Kept as a bare pointer, so the string must outlive the object.
    const char* key_;
    char previous_[80];
};
