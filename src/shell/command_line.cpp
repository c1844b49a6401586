#include "shell/command_line.h"

#include <cctype>
#include <cstring>

#include "foundation/path.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/system_flags.h"

namespace {

constexpr char kWhiteSpace[] = " \t\r\n\v\f";
constexpr size_t kSwitchLength = 3;

/// The letter of the switch that the text begins with, or 0.
char SwitchLetter(std::string_view text) {
    return text.size() >= kSwitchLength && text[0] == '-' && text[2] == ':' ? static_cast<char>(std::tolower(text[1]))
                                                                            : '\0';
}

std::string FullPath(const std::string& name) {
    char path[kPathSize];
    return PathFull(path, name.c_str()) ? path : name;
}

}  // namespace

char* AppSkipProgramName(char* text) {
    return !text || AppHasNewShell() ? text : text + std::strcspn(text, " ");
}

std::vector<const char*> AppSplitCommandLine(char* text) {
    std::vector<const char*> arguments;
    while (text && arguments.size() < kMaxArguments) {
        text += std::strspn(text, kWhiteSpace);
        const bool quoted = *text == '"';
        text += quoted;
        if (!*text)
            break;

        // The first character is taken unseen, so that no argument is empty.
        arguments.push_back(text++);
        text += std::strcspn(text, quoted ? "\"" : kWhiteSpace);
        if (*text)
            *text++ = '\0';
    }
    return arguments;
}

bool AppHasPrintSwitch(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char letter = SwitchLetter(text.substr(i));
        if ((letter == 'p' || letter == 'q') && (i == 0 || std::strchr(" \t\"'", text[i - 1])))
            return true;
    }
    return false;
}

std::optional<PrintSwitch> AppParsePrintSwitch(std::string_view argument) {
    const char letter = SwitchLetter(argument);
    if (letter != 'p' && letter != 'q' && letter != 'm')
        return std::nullopt;

    const std::string_view rest = argument.substr(kSwitchLength);
    // A colon at the very end belongs to a port, as in "LPT1:".
    const size_t cut = letter == 'q' ? rest.substr(0, rest.size() - 1).rfind(':') : rest.npos;
    PrintSwitch result{letter, std::string(rest.substr(0, cut)),
                       std::string(cut == rest.npos ? "" : rest.substr(cut + 1))};
    if (char extension[16];
        result.file.find('.') == rest.npos && AppLoadText(AppMainModule, str::DesignExtension, extension))
        result.file += extension;
    return result;
}

std::string AppArgumentForHandOver(const char* argument) {
    const auto print = AppParsePrintSwitch(argument);
    if (!print)
        return FullPath(argument);
    if (print->letter == 'm')
        return argument;
    if (print->printer.empty())
        return "-p:" + FullPath(print->file);
    return "-q:" + FullPath(print->file) + ":" + print->printer;
}
