#include "platform/base/device_names.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL"};
/// The ports that take a number from 1 to 9.
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};

/// The system ignores blanks and periods at the end of a name, so "CON ." is the console too.
std::string_view Trimmed(std::string_view name) {
    const size_t end = name.find_last_not_of(" .");
    return end == name.npos ? std::string_view() : name.substr(0, end + 1);
}

bool IsDevice(std::string_view part) {
    const std::string_view name = Trimmed(part.substr(0, part.find('.')));
    const auto same = [&](std::string_view device) { return EqualNoCase(name, device); };
    if (std::ranges::any_of(kDevices, same))
        return true;
    constexpr size_t kNumbered = 4;
    return name.size() == kNumbered && name.back() >= '1' && name.back() <= '9' &&
           std::ranges::any_of(kNumberedDevices,
                               [&](std::string_view port) { return EqualNoCase(name.substr(0, kNumbered - 1), port); });
}

}  // namespace

bool PathNamesDevice(std::string_view path) {
    while (!path.empty()) {
        const size_t end = path.find_first_of("\\/:");
        if (IsDevice(path.substr(0, end)))
            return true;
        path.remove_prefix(end == path.npos ? path.size() : end + 1);
    }
    return false;
}
