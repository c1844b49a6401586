/*
 * Only the exact text "all" counts; an unset variable gives false.
 */
#include "support/sweep_slice.h"

#include <cstdlib>
#include <string_view>

bool SweepsAll(const char* variable) {
    const char* setting = std::getenv(variable);
    return setting && std::string_view(setting) == "all";
}
