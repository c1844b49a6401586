// The names that the system keeps for its devices. A path with one of them in any part, whatever its extension, opens a
// port, the console or nothing at all rather than a file, and a read from a port may never end. A name that comes from
// a file, a setting or a list is therefore never handed to the system when it names a device.
#pragma once

#include <string_view>

/// Whether any part of the path, folders included, is a device's name, with or without an extension.
bool PathNamesDevice(std::string_view path);
