// Long runs of a sweep keep to the names that a setting of the environment lists, such as the kinds of file or of
// object: `PLUMTAG_MUTANT_KINDS="design,jpeg"`.
#pragma once

#include <string_view>

/// Whether the setting, a list of names separated by commas, names `name`; without the setting, or empty, every name.
bool EnvironmentListHas(const char* setting, std::string_view name);
