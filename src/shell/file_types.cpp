#include "shell/file_types.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "foundation/file_stream.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/resource_file.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "res/shell.h"

namespace {

using std::string;

constexpr char kScriptName[] = "QV.REG";
constexpr int kMaxTypes = 16;
constexpr int kValueSize = 512;
/// Where the settings remember the folder whose program the types were last registered for.
constexpr char kSystemSection[] = "System";
constexpr char kRegisteredFolderKey[] = "Path";

/// The positions in string_list::RegistrationKeys.
enum Key {
    Editor,
    Root,
    Shell,
    OpenVerb,
    PrintVerb,
    PrintToVerb,
    FurtherVerb,
    Command,
    DefaultIcon,
    ApplicationKey,
    StaleKey,
    StaleSubkey,
    Description,
    ProgramFile,
    Question,
    TypeCount,
    FirstType,
};

enum class TypeFlag : uint8_t {
    Open = 0x01,
    Print = 0x02,
    PrintTo = 0x04,
    Icon = 0x08,
    Further = 0x10,
    AskFirst = 0x20,        ///< Before the extension is taken from another program.
    ShareWithOther = 0x40,  ///< Leave the extension to that program's class, and add the commands there.
};

constexpr struct {
    TypeFlag flag;
    Key name;
    const char* argument;
} kVerbs[] = {
    {TypeFlag::Open, OpenVerb, "%1"},
    {TypeFlag::Print, PrintVerb, "-P:%1"},
    {TypeFlag::PrintTo, PrintToVerb, "-Q:%1:%2,%3,%4"},
    {TypeFlag::Further, FurtherVerb, "%1"},
};

struct DocumentType {
    string className;
    string extension;
    FlagSet<TypeFlag> flags;
    int icon;
};

struct Registration {
    std::vector<string> keys;
    string program;  ///< As it stands in a command.
    std::vector<DocumentType> types = {};
};

struct Setting {
    string key;
    string value;
};

std::vector<string> LoadList(int id) {
    int count = 0;
    const ScopedMem<const char*> texts(RsxLoadStringList(RsxSource::Program, id, count));
    return {texts.Get(), texts.Get() + count};
}

string Quoted(const string& path) {
    return path.find(' ') == string::npos ? path : '"' + path + '"';
}

int FregParseNumber(const string& text) {
    const bool hexadecimal = text.find('x') != string::npos;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, hexadecimal ? 16 : 10));
}

DocumentType FregParseEntry(std::string_view entry) {
    const auto next = [&] {
        const string field(entry.substr(0, entry.find(',')));
        entry.remove_prefix(std::min(entry.size(), field.size() + 1));
        return field;
    };
    return {next(), next(), FlagSet<TypeFlag>::FromBits(static_cast<uint8_t>(FregParseNumber(next()))),
            FregParseNumber(next()) == 0 ? icon::DesignFile : icon::DatabaseFile};
}

/// The default value of a key under the classes root. One that is empty or too long counts as missing.
std::optional<string> ReadValue(const string& key) {
    char value[kValueSize] = "";
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS || !*value)
        return std::nullopt;
    return value;
}

bool RemoveStaleMarker(const std::vector<string>& keys) {
    const string marker = keys[StaleKey] + '\\' + keys[StaleSubkey];
    char value[kValueSize];
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, marker.c_str(), value, &size) != ERROR_SUCCESS)
        return false;
    RegDeleteKeyA(HKEY_CLASSES_ROOT, marker.c_str());
    return true;
}

/// What the script writes and the check expects.
std::vector<Setting> CommandsOf(const Registration& registration, const DocumentType& type, const string& className) {
    const std::vector<string>& keys = registration.keys;
    std::vector<Setting> commands;
    for (const auto& verb : kVerbs) {
        if (type.flags.Has(verb.flag)) {
            commands.push_back({className + '\\' + keys[Shell] + '\\' + keys[verb.name] + '\\' + keys[Command],
                                registration.program + " \"" + verb.argument + '"'});
        }
    }
    return commands;
}

enum class Need { Nothing, Script, Consent };

Need CheckTypes(const Registration& registration) {
    for (const DocumentType& type : registration.types) {
        const auto found = ReadValue(type.extension);
        const bool ours = found == type.className;
        const auto differs = [](const Setting& command) {
            return !EqualNoCase(ReadValue(command.key).value_or(""), command.value);
        };
        if (!found || (!ours && !type.flags.Has(TypeFlag::ShareWithOther)) ||
            std::ranges::any_of(CommandsOf(registration, type, *found), differs))
            return !ours && type.flags.Has(TypeFlag::AskFirst) ? Need::Consent : Need::Script;
    }
    return Need::Nothing;
}

void AskConsent(Registration& registration) {
    const std::vector<string>& keys = registration.keys;
    if (MessageBoxA(GetFocus(), keys[Question].c_str(), keys[Description].c_str(), MB_YESNO) == IDYES) {
        for (DocumentType& type : registration.types)
            type.flags.Clear(TypeFlag::ShareWithOther);
    } else {
        std::erase_if(registration.types, [](const DocumentType& type) { return type.flags.Has(TypeFlag::AskFirst); });
    }
}

string ScriptFor(const Registration& registration, const string& folder) {
    const std::vector<string>& keys = registration.keys;
    string script = keys[Editor] + "\r\n";
    const auto set = [&](const Setting& setting) {
        script += keys[Root] + '\\' + setting.key + " = " + setting.value + "\r\n";
    };

    for (const DocumentType& type : registration.types) {
        const string className = type.flags.Has(TypeFlag::ShareWithOther)
                                     ? ReadValue(type.extension).value_or(type.className)
                                     : type.className;
        set({type.extension, className});
        if (className == type.className) {
            set({className, keys[Description]});
            if (type.flags.Has(TypeFlag::Icon))
                set({className + '\\' + keys[DefaultIcon], registration.program + ',' + std::to_string(-type.icon)});
        }
        std::ranges::for_each(CommandsOf(registration, type, className), set);
    }
    set({"QVAPPS\\" + keys[ApplicationKey], folder.substr(0, folder.size() - 1)});
    for (const int list : {string_list::DesignRegistration, string_list::DatabaseRegistration}) {
        for (const string& line : LoadList(list))
            script += line + "\r\n";
    }
    return script;
}

bool RunScript(const string& editorName, const string& path, const string& script) {
    ScopedFile file(FileOpen(path.c_str(), FileMode::Write));
    if (!file || !FileWriteAll(*file, AsBytes(script)) || !FileClose(file.Release()))
        return false;

    // By its full path: a bare name would find a program of that name in the current folder first.
    char windows[kPathSize] = "", editor[kPathSize];
    GetWindowsDirectoryA(windows, sizeof windows);
    if (PathJoin(windows, editor, (editorName + ".EXE").c_str()))
        WinExec((Quoted(editor) + " /s " + Quoted(path)).c_str(), SW_HIDE);
    return true;
}

string ShortForm(const char* folder) {
    char shortened[kPathSize];
    const DWORD length = GetShortPathNameA(folder, shortened, sizeof shortened);
    return length > 0 && length < sizeof shortened ? shortened : folder;
}

}  // namespace

bool FregRegisterFileTypes(const char* folder) {
    const std::vector<string> keys = LoadList(string_list::RegistrationKeys);
    if (keys.size() < FirstType)
        return false;

    const bool stale = RemoveStaleMarker(keys);
    char registered[kPathSize];
    PrfGetString(kSystemSection, kRegisteredFolderKey, "", registered);
    if (!stale && EqualNoCase(registered, folder))
        return true;
    PrfSetString(kSystemSection, kRegisteredFolderKey, folder);

    const string shortFolder = ShortForm(folder);
    Registration registration{keys, Quoted(shortFolder + keys[ProgramFile])};
    const int count =
        std::min({FregParseNumber(keys[TypeCount]), kMaxTypes, static_cast<int>(keys.size()) - FirstType});
    for (int i = 0; i < count; ++i)
        registration.types.push_back(FregParseEntry(keys[FirstType + i]));

    const Need need = stale ? Need::Script : CheckTypes(registration);
    if (need == Need::Consent)
        AskConsent(registration);
    return need == Need::Nothing ||
           RunScript(keys[Editor], shortFolder + kScriptName, ScriptFor(registration, shortFolder));
}
