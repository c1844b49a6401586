// Integers, decimals and lengths as the texts that dialogs show and accept. A decimal is an integer with a scale
// (value / scale is the number shown); a length is an integer in 1/scale inch, shown in the unit that a field's flags
// name, or else in the regional one.
#pragma once

#include <optional>

#include "dialogs/fields/runtime.h"
#include "platform/base/text_or_id.h"

/// An integer field refuses anything beyond this, in either direction.
inline constexpr int kLargestInteger = 32766;

/// Size of a buffer that holds any formatted number or length.
inline constexpr int kNumberTextSize = 32;

void DrtFormatFixed(int value, int scale, int places, std::span<char> out);
void DrtFormatMeasure(int value, int scale, int places, FieldFlags flags, std::span<char> out);

/// Reads the number that the text begins with. On failure the value becomes 0.
bool DrtParseInteger(const char* text, int& value);

/// These two leave the value alone on failure. The second gives the unit that the text was read in.
bool DrtParseFixed(std::string_view text, int scale, int& value);
std::optional<FieldFlag> DrtParseMeasure(std::string_view text, int scale, FieldFlags flags, int& value);

/// Parse into the field's value, or flag the field as invalid. A unit that was typed becomes the field's.
bool DrtReadFixedText(HWND window, std::string_view text, DialogField& field, Messages messages);
bool DrtReadMeasureText(HWND window, std::string_view text, DialogField& field, Messages messages);

/// Takes the number that an IntegerCombo shows into its value.
void DrtParseFieldText(HWND window, DialogField& field);

/// Whether a length is WRONG: flagged invalid, or outside its limits without being mixed. The message is the string
/// `textId` of the module with the two limits filled in; the control then gets the focus.
bool DrtCheckRange(HWND window, HMODULE module, int controlId, int textId, int captionId, int min, int max, int value,
                   int scale, int places, FieldFlags flags, Messages messages);

/// The same for the value of a field, with a message.
bool DrtCheckRange(HWND window, HMODULE module, const DialogField& field, int textId, int captionId, int min, int max);

/// A message box whose text and caption may be strings of the shared library.
int DrtMessage(HWND window, TextOrId text, TextOrId caption, UINT type);

/// The names of the units, read on first use and kept until they are released. Empty when they cannot be read.
std::span<const char* const> DrtUnitNames();
void DrtReleaseUnitNames();
