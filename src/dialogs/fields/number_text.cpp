#include "dialogs/fields/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/fields/controls.h"
#include "dialogs/manager/items.h"
#include "dialogs/message_box.h"
#include "foundation/intl.h"
#include "foundation/resource_file.h"
#include "foundation/util.h"
#include "platform/base/text.h"
#include "res/dialogs.h"
#include "res/shared_resources.h"
#include "runtime/resources.h"

namespace {

constexpr int kLargestDecimal = 32767;
constexpr int kMostDigits = 9;
constexpr int kMessageSize = 81;
constexpr int kTypedIntegerSize = 10;

/// A length in this unit is the length in inches times `per` / `inches`.
struct Unit {
    FieldFlag flag;
    int per;
    int inches;
    int leastPlaces;
};

/// In the order of their names.
constexpr Unit kUnits[] = {
    {FieldFlag::Inches, 1, 1, 0}, {FieldFlag::Centimetres, 254, 100, 2}, {FieldFlag::Points, 72, 1, 0},
    {FieldFlag::Picas, 6, 1, 0},  {FieldFlag::Millimetres, 254, 10, 1},
};

std::span<const char*> unitNames;

size_t UnitIndex(FieldFlags flags) {
    if (!flags.HasAny(kUnitFlags))
        flags = IntlCurrent().measure == MeasureSystem::Metric ? FieldFlag::Centimetres : FieldFlag::Inches;
    return std::ranges::find_if(kUnits, [&](const Unit& unit) { return flags.Has(unit.flag); }) - kUnits;
}

char DecimalPoint() {
    const char point = IntlCurrent().decimalPoint[0];
    return point ? point : '.';
}

int64_t PowerOfTen(size_t exponent) {
    int64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

std::optional<int64_t> ParseDigits(std::string_view digits, size_t mostDigits) {
    if (digits.size() > mostDigits || digits.find_first_not_of("0123456789") != digits.npos)
        return {};
    int64_t number = 0;
    for (char digit : digits)
        number = 10 * number + (digit - '0');
    return number;
}

/// The number in a text times `scale`, rounded. Each side of the separator may have `mostDigits` digits.
std::optional<int64_t> ParseScaled(std::string_view text, int scale, size_t mostDigits) {
    if (text.empty())
        return {};
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative);
    const size_t point = std::min(text.find(DecimalPoint()), text.size());
    const std::string_view decimals = text.substr(std::min(point + 1, text.size()));
    const auto whole = ParseDigits(text.substr(0, point), mostDigits);
    const auto fraction = ParseDigits(decimals, mostDigits);
    if (!whole || !fraction)
        return {};
    const int64_t divisor = PowerOfTen(decimals.size());
    const int64_t number = scale * *whole + (divisor / 2 + scale * *fraction) / divisor;
    return negative ? -number : number;
}

bool TakeDecimal(std::optional<int64_t> number, int& value) {
    if (!number || std::abs(*number) > kLargestDecimal)
        return false;
    value = static_cast<int>(*number);
    return true;
}

bool RefuseText(HWND window, DialogField& field, Messages messages) {
    DrtRefuseNumber(window, field.id, field.flags.Has(FieldFlag::Optional) ? Messages::Quiet : messages);
    field.flags.Set(FieldFlag::Invalid);
    return false;
}

}  // namespace

void DrtFormatFixed(int value, int scale, int places, std::span<char> out) {
    scale = std::max(scale, 1);
    places = std::clamp(places, 0, kMostDigits);
    const int64_t factor = PowerOfTen(places);
    const int64_t rounded = (std::abs(int64_t{value}) * factor + scale / 2) / scale;
    const char* sign = value < 0 ? "-" : "";
    const auto whole = static_cast<unsigned>(rounded / factor);
    if (places == 0)
        FormatText(out, "%s%u", sign, whole);
    else
        FormatText(out, "%s%u%c%0*d", sign, whole, DecimalPoint(), places, static_cast<int>(rounded % factor));
}

void DrtFormatMeasure(int value, int scale, int places, FieldFlags flags, std::span<char> out) {
    const size_t index = UnitIndex(flags);
    const auto names = DrtUnitNames();
    if (index >= names.size()) {
        CopyText(out, "");
        return;
    }
    const Unit& unit = kUnits[index];
    const auto shown = static_cast<int>(int64_t{value} * unit.per / unit.inches);
    DrtFormatFixed(shown, scale, std::max(places, unit.leastPlaces), out);
    AppendText(out, " ");
    AppendText(out, names[index]);
}

bool DrtParseInteger(const char* text, int& value) {
    char* end;
    const long number = std::strtol(text, &end, 10);
    const bool valid = end != text && number >= -kLargestInteger && number <= kLargestInteger;
    value = valid ? number : 0;
    return valid;
}

bool DrtParseFixed(std::string_view text, int scale, int& value) {
    return TakeDecimal(ParseScaled(text, scale, kMostDigits), value);
}

std::optional<FieldFlag> DrtParseMeasure(std::string_view text, int scale, FieldFlags flags, int& value) {
    const auto names = DrtUnitNames();
    if (names.empty())
        return {};
    std::string number(text);
    GfxStrLower(number.data());

    const Unit* unit = &kUnits[UnitIndex(flags)];
    for (size_t i = 0; i < std::min(names.size(), std::size(kUnits)); ++i) {
        if (const size_t at = number.find(names[i]); at != number.npos) {
            unit = &kUnits[i];
            number.resize(at);
            number.resize(number.find_last_not_of(' ') + 1);
            break;
        }
    }

    size_t mostDigits = kMostDigits;
    for (int rest = scale; rest > 1; rest /= 10)
        --mostDigits;
    const auto scaled = ParseScaled(number, scale, mostDigits);
    if (!scaled || !TakeDecimal(*scaled * unit->inches / unit->per, value))
        return {};
    return unit->flag;
}

bool DrtReadFixedText(HWND window, std::string_view text, DialogField& field, Messages messages) {
    return DrtParseFixed(text, field.scale, field.value) || RefuseText(window, field, messages);
}

bool DrtReadMeasureText(HWND window, std::string_view text, DialogField& field, Messages messages) {
    const auto unit = DrtParseMeasure(text, field.scale, field.flags, field.value);
    if (!unit)
        return RefuseText(window, field, messages);
    field.flags.Clear(kUnitFlags);
    field.flags.Set(*unit);
    return true;
}

void DrtParseFieldText(HWND window, DialogField& field) {
    char text[kTypedIntegerSize];
    if (field.type == FieldType::IntegerCombo && DgiGetText(window, field.id, text) > 0)
        DrtParseInteger(text, field.value);
}

void DrtRefuseNumber(HWND window, int controlId, Messages messages) {
    if (messages == Messages::Quiet)
        return;
    DrtMessage(window, shared_str::BadNumber, shared_str::ErrorCaption, MB_ICONHAND);
    DrtFocusField(window, controlId);
}

void DrtRefuseRange(HWND window, int controlId, const RangeMessage& message, const char* min, const char* max) {
    char pattern[kMessageSize];
    AppLoadText(message.module, message.textId, pattern);
    // The limits go where the string has its placeholders, of whichever type they are.
    std::string text = pattern;
    size_t at = 0;
    for (std::string_view limit : {min, max}) {
        at = std::min(text.find("%s", at), text.find("%d", at));
        if (at != text.npos) {
            text.replace(at, 2, limit);
            at += limit.size();
        }
    }
    DrtMessage(window, text.c_str(), message.caption, MB_ICONHAND);
    DrtFocusField(window, controlId);
}

bool DrtCheckRange(HWND window, HMODULE module, int controlId, int textId, int captionId, int min, int max, int value,
                   int scale, int places, FieldFlags flags, Messages messages) {
    if (flags.Has(FieldFlag::Mixed) || (!flags.Has(FieldFlag::Invalid) && value >= min && value <= max))
        return false;
    if (messages == Messages::Show) {
        char lowest[kNumberTextSize];
        char highest[kNumberTextSize];
        char caption[kMessageSize];
        DrtFormatMeasure(min, scale, places, flags, lowest);
        DrtFormatMeasure(max, scale, places, flags, highest);
        AppLoadText(module, captionId, caption);
        DrtRefuseRange(window, controlId, {module, textId, caption}, lowest, highest);
    }
    return true;
}

bool DrtCheckRange(HWND window, HMODULE module, const DialogField& field, int textId, int captionId, int min, int max) {
    return DrtCheckRange(window, module, field.id, textId, captionId, min, max, field.value, field.scale, field.places,
                         field.flags, Messages::Show);
}

int DrtMessage(HWND window, TextOrId text, TextOrId caption, UINT type) {
    const auto resolve = [](TextOrId given, std::span<char> buffer) -> const char* {
        if (!given.IsId())
            return given.Text();
        AppLoadText(nullptr, given.Id(), buffer);
        return buffer.data();
    };
    char textBuffer[kMessageSize];
    char captionBuffer[kMessageSize];
    return MsgBox(window, resolve(text, textBuffer), resolve(caption, captionBuffer), type);
}

std::span<const char* const> DrtUnitNames() {
    int count = 0;
    if (!unitNames.data()) {
        if (const char** names = RsxLoadStringList(RsxSource::Shared, string_list::UnitNames, count))
            unitNames = {names, static_cast<size_t>(count)};
    }
    return unitNames;
}

void DrtReleaseUnitNames() {
    MemFree(std::exchange(unitNames, {}).data());
}
