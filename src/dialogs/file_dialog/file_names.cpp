/*
 * Turns file type texts and typed names into a complete file name. The free functions take a type
 * text apart and tell how well a name fits it. NameRules builds on them, with the chosen type and
 * the default extension as its state: Start chooses the type, and ChangeType and Complete then
 * work from what it left.
 */
#include "dialogs/file_dialog/file_names.h"

#include <algorithm>

#include "dialogs/file_dialog/file_dialog.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"

namespace {

constexpr size_t kExtensionLength = 3;

// A '?' in the extension stands for any one character; otherwise only case is ignored. The size
// test comes first because the place of the period is counted back from the end.
bool EndsWithExtension(std::string_view name, std::string_view extension) {
    if (name.size() <= extension.size() || name[name.size() - extension.size() - 1] != '.')
        return false;
    return std::ranges::equal(name.substr(name.size() - extension.size()), extension, [](char a, char b) {
        return b == '?' || EqualNoCase({&a, 1}, {&b, 1});
    });
}

}  // namespace

std::string_view FdlDescriptionOf(std::string_view type) {
    const size_t open = type.rfind('(');
    return open == type.npos || open <= 1 ? type : type.substr(0, open - 1);
}

std::string_view FdlPatternOf(std::string_view type) {
    const size_t open = type.rfind('(');
    return open == type.npos ? "*.*" : type.substr(open + 1, type.find(')', open) - open - 1);
}

std::vector<std::string> FdlExtensionsOf(std::string_view type) {
    std::vector<std::string> extensions;
    // An empty type has to give no extensions, while a text without parentheses counts as "*.*".
    for (const std::string_view pattern : TextPieces(type.empty() ? type : FdlPatternOf(type), ';')) {
        const size_t period = pattern.find('.');
        if (period == pattern.npos)
            break;
        extensions.emplace_back(pattern.substr(period + 1, kExtensionLength));
    }
    return extensions;
}

bool FdlHasWildcards(std::string_view name) {
    return name.find_first_of("*?") != name.npos;
}

std::optional<size_t> FdlMatchType(std::string_view name, std::string_view type) {
    std::optional<size_t> match;
    for (const std::string& extension : FdlExtensionsOf(type)) {
        // A listed extension wins over an earlier fit with "*", so the loop goes on after setting
        // 0. For "plan.bmp" and "Pictures (*.bmp;*.wmf)" the answer is 4; for "plan.xyz" and "*.*"
        // it is 0.
        if (EndsWithExtension(name, extension))
            return extension.size() + 1;
        const bool open = extension.find('*') != extension.npos || name.find('*') != name.npos;
        if (open && !PathSplit(name).extension.empty())
            match = 0;
    }
    return match;
}

// The second quote must be the last character, and only a folder or drive may stand before the
// first: C:\"a.b" becomes C:\a.b.
bool FdlUnquote(std::string& name) {
    const size_t open = name.find('"');
    if (open == name.npos || name.find('"', open + 1) != name.size() - 1)
        return false;
    if (open > 0 && name[open - 1] != '\\' && name[open - 1] != ':')
        return false;
    name.pop_back();
    name.erase(open, 1);
    return true;
}

int FdlProblemText(PathProblem problem) {
    switch (problem) {
    case PathProblem::None: return 0;
    case PathProblem::NoSuchDrive: return shared_str::InvalidDrive;
    case PathProblem::NoSuchFolder: return shared_str::InvalidFolder;
    case PathProblem::TooLong: return shared_str::FileNameTooLong;
    default: return shared_str::InvalidFileName;
    }
}

int NameRules::FindType(std::string_view name) const {
    const auto found =
        std::ranges::find_if(types, [&](const char* each) { return FdlMatchType(name, each).has_value(); });
    return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}

void NameRules::UseFirstExtension() {
    const auto extensions = FdlExtensionsOf(CurrentType());
    defaultExtension = extensions.empty() ? "" : extensions.front();
}

std::string NameRules::Start(const std::string& name, int wantedType) {
    if (types.empty())
        return name;
    const int last = static_cast<int>(types.size()) - 1;
    if (wantedType < 0) {
        if (type = FindType(name); type >= 0)
            return name;
        type = wantedType == kMatchingFilterOrLast ? last : 0;
    } else {
        type = std::min(wantedType, last);
        // For "plan.lbn" and a type with "*.lbn" the length is 4: "lbn" becomes the default
        // extension and "plan" is shown. A length of 0 does not count here, so such a name ends up
        // in quotes below.
        if (const size_t length = FdlMatchType(name, CurrentType()).value_or(0)) {
            defaultExtension = name.substr(name.size() - length + 1);
            return name.substr(0, name.size() - length);
        }
    }
    UseFirstExtension();
    return name.empty() ? name : '"' + name + '"';
}

std::string NameRules::Complete(const std::string& name) {
    if (FindType(name) >= 0 || FdlHasWildcards(name) || FdlHasWildcards(defaultExtension) ||
        PathIsFolder(name.c_str()) || PathExists(name.c_str()))
        return name;

    const auto with = [&](const std::string& extension) { return extension.empty() ? name : name + '.' + extension; };
    // If only plan.wmf exists and the default is "bmp", "plan" under "*.bmp;*.wmf" gives
    // "plan.wmf", and "wmf" becomes the default. When no candidate exists, the default extension
    // is added all the same.
    if (mustExist && !PathExists(with(defaultExtension).c_str())) {
        for (const std::string& extension : FdlExtensionsOf(CurrentType())) {
            if (!FdlHasWildcards(extension) && PathExists(with(extension).c_str()))
                return with(defaultExtension = extension);
        }
    }
    return with(defaultExtension);
}

std::string NameRules::ChangeType(const std::string& name, int newType) {
    // Measured before the type changes, since the old type's extension is the one replaced:
    // "plan.bmp" gives 4, keeps "plan." and gains "wmf".
    const size_t length = FdlMatchType(name, CurrentType()).value_or(0);
    type = newType;
    UseFirstExtension();
    // A wildcard extension may go into a pattern but not into a plain name: "*.bmp" can become
    // "*.*", while "plan.bmp" stays.
    if (length == 0 || defaultExtension.empty() || (FdlHasWildcards(defaultExtension) && !FdlHasWildcards(name)))
        return name;
    return name.substr(0, name.size() - length + 1) + defaultExtension;
}
