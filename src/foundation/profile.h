// The two files beside the program that hold all settings as texts, by section and key: the application profile, and
// the shared profile of the "Sys" functions. Most code names its settings through profile_names.h instead.
//
// A name is a text or a string number: of the program for the application profile, of the shared library for the shared
// one. Names have at most 39 characters and ignore case. A setting that cannot be read, for whatever reason, gives the
// caller's default. A missing file is created; a file that is no profile is left untouched.
#pragma once

#include <span>

#include "platform/base/text_or_id.h"

/// The main section of the application profile.
inline constexpr char kAppSection[] = "QVLayoutrix";

/// Puts both files into the folder of `pathInFolder`, under the program's base name.
void PrfSetFiles(const char* pathInFolder, const char* baseName);

/// The files stay open between operations. After this, the next operation opens them again.
void PrfCloseAll();

/// Integers are stored unsigned, so a negative one comes back as it was. A value that starts with no digit reads as 0.
int PrfGetInt(TextOrId section, TextOrId key, int fallback);
bool PrfSetInt(TextOrId section, TextOrId key, int value);

/// Gives the length of what was put into `out`.
int PrfGetString(TextOrId section, TextOrId key, TextOrId fallback, std::span<char> out);

/// A null value deletes the key.
bool PrfSetString(TextOrId section, TextOrId key, const char* value);

int PrfSysGetInt(TextOrId section, TextOrId key, int fallback);
bool PrfSysSetInt(TextOrId section, TextOrId key, int value);
int PrfSysGetString(TextOrId section, TextOrId key, TextOrId fallback, std::span<char> out);
bool PrfSysSetString(TextOrId section, TextOrId key, const char* value);
