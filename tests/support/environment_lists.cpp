/*
 * Splits a comma-separated environment setting and compares whole entries exactly, so spaces
 * around a comma count; unset or empty admits every name.
 */
#include "support/environment_lists.h"

#include <cstdlib>
#include <sstream>
#include <string>

bool EnvironmentListHas(const char* setting, std::string_view name) {
    const char* listed = std::getenv(setting);
    if (!listed || !*listed)
        return true;
    std::istringstream list(listed);
    for (std::string entry; std::getline(list, entry, ',');) {
        if (entry == name)
            return true;
    }
    return false;
}
