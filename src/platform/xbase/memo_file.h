// The ".dbt" file that holds the texts of a table's memo fields. It is only ever read.
#pragma once

#include <string_view>

#include "platform/xbase/file.h"

namespace xbase {

/// The memo to which a field's stored characters point; empty when they point to nothing that the file holds.
std::string ReadMemo(const File& file, std::string_view stored);

}  // namespace xbase
