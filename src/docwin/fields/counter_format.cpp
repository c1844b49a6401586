/*
 * Converts a counter's settings between a struct, a line of text and the fields of a dialog.
 * Formatting and parsing share one order of numbers and flags, so text written by the one is read
 * back by the other. The dialog turns its fields into a CounterFormat on OK and accepts it only if
 * IsValid agrees.
 */
#include "docwin/fields/counter_format.h"

#include <algorithm>

#include "dialogs/fields/runtime.h"
#include "res/docwin.h"
#include "runtime/resources.h"

namespace {

constexpr size_t kFlagWordSize = 32;

// The words come from the program's string resources, so text parses only with the same words it
// was written with.
std::string FlagWord(CounterFlag flag) {
    char word[kFlagWordSize];
    AppLoadText(AppMainModule, flag == CounterFlag::Restart ? str::CounterReset : str::CounterZeroFill, word);
    return word;
}

constexpr CounterFlag kFlagOrder[] = {CounterFlag::Restart, CounterFlag::ZeroFill};

/// Takes everything up to and with the next comma off the text.
int TakeNumber(std::string_view& text) {
    const std::string_view part = text.substr(0, text.find(','));
    // The last number may have no comma after it, hence the limit to what is left.
    text.remove_prefix(std::min(part.size() + 1, text.size()));

    int64_t number = 0;
    for (char character : part) {
        // Characters other than digits are skipped, so "1x2" reads as 12 and an empty part as 0.
        // Large numbers stop at INT32_MAX.
        if (character >= '0' && character <= '9')
            number = std::min<int64_t>(number * 10 + (character - '0'), INT32_MAX);
    }
    // A minus counts only ahead of the first digit: "-5" is negative, "5-" is not.
    const bool negative = part.find('-') < part.find_first_of("0123456789");
    return static_cast<int>(negative ? -number : number);
}

CounterFormat FormatIn(std::span<DialogField> fields) {
    using namespace counter_dialog;
    CounterFormat format{fields[Current].value, fields[Start].value, fields[Step].value, fields[End].value, {}};
    format.flags.Assign(CounterFlag::Restart, fields[Restart].IsChecked());
    format.flags.Assign(CounterFlag::ZeroFill, fields[ZeroFill].IsChecked());
    return format;
}

// The field that an invalid format is to be mended in, in the order in which the rules read.
int RefusedField(const CounterFormat& format) {
    using namespace counter_dialog;
    // These tests mirror IsValid. What remains after them is a current number outside start to
    // end, such as 11 in "11,1,1,10".
    if (format.step == 0 || std::abs(format.step) >= format.end)
        return Step;
    if (format.start >= format.end)
        return Start;
    return Current;
}

LRESULT DdlCounterFormatProc(const DialogEvent& event) {
    if (!event.IsOk() || FormatIn(event.fields).IsValid())
        return DrtDefaultCallback(event);
    MessageBeep(MB_OK);
    return DrtRefuseAt(event.window, event.fields[RefusedField(FormatIn(event.fields))].id);
}

}  // namespace

bool CounterFormat::IsValid() const {
    return step != 0 && std::abs(step) < end && start < end && start <= current && current <= end;
}

std::string DdlFormatCounterText(const CounterFormat& format) {
    std::string text;
    for (int number : {format.current, format.start, format.step, format.end})
        text += std::to_string(number) + ',';
    for (CounterFlag flag : kFlagOrder) {
        if (format.flags.Has(flag))
            text += FlagWord(flag);
    }
    // Without flags the last number's comma is left over: "3,1,1,10," becomes "3,1,1,10".
    if (text.ends_with(','))
        text.pop_back();
    return text;
}

CounterFormat DdlParseCounterFormat(std::string_view text) {
    // Braces evaluate their parts from left to right, which the successive calls rely on.
    CounterFormat format{TakeNumber(text), TakeNumber(text), TakeNumber(text), TakeNumber(text), {}};
    for (CounterFlag flag : kFlagOrder) {
        // Flags are recognised only in the order of kFlagOrder, directly after the fourth comma.
        if (const std::string word = FlagWord(flag); text.starts_with(word)) {
            format.flags.Set(flag);
            text.remove_prefix(word.size());
        }
    }
    return format;
}

bool DdlEditCounterFormat(HWND owner, CounterFormat& format) {
    using namespace counter_dialog;
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    fields[Current].SetValue(format.current);
    fields[Start].SetValue(format.start);
    fields[Step].SetValue(format.step);
    fields[End].SetValue(format.end);
    fields[Restart].SetChecked(format.flags.Has(CounterFlag::Restart));
    fields[ZeroFill].SetChecked(format.flags.Has(CounterFlag::ZeroFill));
    if (!fields.Run(owner, DdlCounterFormatProc))
        return false;
    format = FormatIn(fields);
    return true;
}
