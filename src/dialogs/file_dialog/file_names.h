// The rules by which file types and typed names become a file name. A file type is a text such as
// "Pictures (*.bmp;*.wmf)".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/drives.h"

std::string_view FdlDescriptionOf(std::string_view type);
std::string_view FdlPatternOf(std::string_view type);

/// The extensions of a type's patterns, without their periods and cut to three characters.
std::vector<std::string> FdlExtensionsOf(std::string_view type);

bool FdlHasWildcards(std::string_view name);

/// The length of the name's extension with its period if that is one of the type's, 0 when it only fits a "*", and
/// nothing when it does not fit.
std::optional<size_t> FdlMatchType(std::string_view name, std::string_view type);

/// Takes the double quotes off a name that the user wants taken literally, and tells whether it had them.
bool FdlUnquote(std::string& name);

/// The string of the shared library that explains a problem, or 0 for none.
int FdlProblemText(PathProblem problem);

/// What a dialog knows when it completes a name.
struct NameRules {
    std::span<const char* const> types;
    int type = 0;
    std::string defaultExtension;
    bool mustExist = false;

    void UseFirstExtension();

    /// Chooses the type that a dialog starts with and the default extension. Gives the name as it is to be shown.
    std::string Start(const std::string& name, int wantedType);

    /// Adds the default extension, unless the name has a known one or names something that exists.
    std::string Complete(const std::string& name);

    /// Changes to another type, and gives the typed name with its extension following.
    std::string ChangeType(const std::string& name, int newType);

private:
    std::string_view CurrentType() const { return type >= 0 && type < std::ssize(types) ? types[type] : ""; }
    int FindType(std::string_view name) const;
};
