#include "objects/effects/field_escapes.h"

#include <charconv>

#include "platform/base/text.h"

namespace {

constexpr std::string_view kClosing = ")}";

std::string_view OpeningOf(FieldKind type) {
    return type == FieldKind::Merge ? "{MERGE(" : "{USERINFO(";
}

}  // namespace

std::optional<FieldEscape> TfxParseFieldCode(std::string_view text) {
    for (FieldKind type : {FieldKind::Merge, FieldKind::UserInfo}) {
        const std::string_view opening = OpeningOf(type);
        if (!text.starts_with('{') || !EqualNoCase(text.substr(0, opening.size()), opening))
            continue;
        uint16_t number = 0;
        const auto [end, error] = std::from_chars(text.data() + opening.size(), text.data() + text.size(), number);
        const size_t length = end - text.data();
        if (error == std::errc() && text.substr(length).starts_with(kClosing))
            return FieldEscape{type, number, static_cast<int>(length + kClosing.size())};
    }
    return std::nullopt;
}

std::string TfxFormatFieldCode(FieldKind type, int number) {
    return std::string(OpeningOf(type)).append(std::to_string(number)).append(kClosing);
}
