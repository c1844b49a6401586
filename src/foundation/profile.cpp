/*
 * Reads and writes named settings in two profile files, one for the application and one shared,
 * which lie in the same folder and differ in extension. Sections, keys and fallbacks come as text
 * or as string ids, and are turned into text before the file is asked. The public functions only
 * choose the profile; PrfSetFiles gives both their paths.
 */
#include "foundation/profile.h"

#include <charconv>

#include "foundation/path.h"
#include "foundation/profile_file.h"
#include "foundation/upcalls.h"
#include "platform/base/text.h"

namespace {

// Ten digits and the terminator, enough for any 32-bit unsigned number.
constexpr size_t kNumberSize = sizeof "4294967295";

struct Profile {
    const char* extension;
    // Decides which module the ids of sections, keys and fallbacks are loaded from.
    bool usesSharedStrings;
    ProfileFile file;
};

Profile application{".app", false, {}};
Profile shared{".sys", true, {}};

/// False, with an empty output, for an empty text or a string that does not exist.
bool PrfResolveName(const Profile& profile, TextOrId name, std::span<char> out) {
    // An id starts from an empty text, so a load that writes nothing counts as a missing string.
    CopyText(out, name.IsId() ? "" : name.Text());
    if (name.Id() != 0 && !out.empty())
        AppLoadText(profile.usesSharedStrings ? nullptr : GetModuleHandleA(nullptr), name.Id(), out);
    return !TextIn(out).empty();
}

// When the section does not resolve, the key is not tried and its buffer stays uninitialised, so
// check `resolved` before using either.
struct SettingName {
    SettingName(const Profile& profile, TextOrId sectionName, TextOrId keyName)
        : resolved(PrfResolveName(profile, sectionName, section) && PrfResolveName(profile, keyName, key)) {}

    char section[kProfileNameSize];
    char key[kProfileNameSize];
    // Must stay declared after the buffers: members are initialised in order of declaration, and
    // this one's initialiser fills them.
    bool resolved;
};

bool ReadSetting(Profile& profile, TextOrId section, TextOrId key, std::span<char> out) {
    const SettingName name(profile, section, key);
    return name.resolved && PrfReadValue(profile.file, name.section, name.key, out);
}

int PrfReadString(Profile& profile, TextOrId section, TextOrId key, TextOrId fallback, std::span<char> out) {
    if (!ReadSetting(profile, section, key, out))
        PrfResolveName(profile, fallback, out);
    return static_cast<int>(TextIn(out).size());
}

// The fallback serves only for a setting that cannot be read. Parsing stops at the first character
// that is no digit, so "12px" gives 12, while text without a leading digit, or a number beyond 32
// bits, gives 0.
int PrfReadInt(Profile& profile, TextOrId section, TextOrId key, int fallback) {
    char text[kProfileNameSize];
    if (!ReadSetting(profile, section, key, text))
        return fallback;
    uint32_t value = 0;
    std::from_chars(text, text + TextIn(text).size(), value);
    return static_cast<int>(value);
}

/// A setting without a name has nowhere to go, which is no failure of the file.
bool WriteString(Profile& profile, TextOrId section, TextOrId key, const char* value) {
    const SettingName name(profile, section, key);
    return !name.resolved || PrfWrite(profile.file, name.section, name.key, value);
}

bool WriteInt(Profile& profile, TextOrId section, TextOrId key, int value) {
    char text[kNumberSize];
    // Negative values are stored as unsigned: -1 becomes 4294967295, which PrfReadInt turns back
    // into -1.
    FormatText(text, "%u", static_cast<unsigned>(value));
    return WriteString(profile, section, key, text);
}

}  // namespace

void PrfSetFiles(const char* pathInFolder, const char* baseName) {
    // The files are closed while their old paths still stand.
    PrfCloseAll();
    for (Profile* profile : {&application, &shared}) {
        const std::span<char> path = profile->file.path;
        // With "C:\App\main.exe" and "prefs" the paths become "C:\App\prefs.app" and
        // "C:\App\prefs.sys". If the extension does not fit, the path is emptied, so that no
        // incomplete one remains.
        if (!PathInFolderOf(pathInFolder, path, baseName) || !AppendText(path, profile->extension))
            CopyText(path, "");
    }
}

void PrfCloseAll() {
    PrfClose(application.file);
    PrfClose(shared.file);
}

int PrfGetInt(TextOrId section, TextOrId key, int fallback) {
    return PrfReadInt(application, section, key, fallback);
}

bool PrfSetInt(TextOrId section, TextOrId key, int value) {
    return WriteInt(application, section, key, value);
}

int PrfGetString(TextOrId section, TextOrId key, TextOrId fallback, std::span<char> out) {
    return PrfReadString(application, section, key, fallback, out);
}

bool PrfSetString(TextOrId section, TextOrId key, const char* value) {
    return WriteString(application, section, key, value);
}

int PrfSysGetInt(TextOrId section, TextOrId key, int fallback) {
    return PrfReadInt(shared, section, key, fallback);
}

bool PrfSysSetInt(TextOrId section, TextOrId key, int value) {
    return WriteInt(shared, section, key, value);
}

int PrfSysGetString(TextOrId section, TextOrId key, TextOrId fallback, std::span<char> out) {
    return PrfReadString(shared, section, key, fallback, out);
}

bool PrfSysSetString(TextOrId section, TextOrId key, const char* value) {
    return WriteString(shared, section, key, value);
}
