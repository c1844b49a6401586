// Formats attribute by attribute: merging those of a selection, applying partial ones, telling two apart, and following
// a style that is redefined. See document/mixed_values.h for the markers.
#pragma once

#include <array>
#include <span>

#include "document/document.h"
#include "document/inline_codes.h"

/// Makes every attribute mixed: as a change, it changes nothing.
void FmtCharFormatMixed(CharFormat& format);
void FmtParaChangeMixed(ParaChange& change);

void FmtMergeCharFormat(const CharFormat& next, CharFormat& merged);
void FmtMergeParaFormat(const ParaFormat& next, ParaChange& merged);

/// Copies what is not mixed.
void FmtApplyCharChange(const CharFormat& partial, CharFormat& target);
void FmtApplyParaValues(const ParaChange& change, ParaFormat& target);

/// The index of format `index` with the change applied, or -1.
int FmtApplyCharChangeTo(Document& doc, const CharFormat& partial, int index);

/// Gives the mixed attributes the values of `base`.
void FmtFillCharChange(const CharFormat& base, CharFormat& partial);
void FmtFillParaChange(const ParaFormat& base, ParaChange& change);

inline constexpr int kMaxChangeListSize = 16 * kFormatCodeSize;

/// Writes the format codes that turn one format into the other inside `paragraph`, and gives their size.
int FmtCharChangeList(const Document& doc, const Paragraph& paragraph, const CharFormat& oldFormat,
                      const CharFormat& newFormat, std::span<char, kMaxChangeListSize> codes);

/// The values that format codes would carry, by CharAttr; kMixedShort for a mixed attribute.
using CharAttrValues = std::array<int, kCharAttrCount>;
void FmtCharToAttrArray(const CharFormat& format, CharAttrValues& values);

/// Gives one attribute the value that a format code carries.
void FmtSetAttrValue(CharFormat& format, CharAttr attribute, int value);
void FmtCopyAttr(const CharFormat& from, CharFormat& to, CharAttr attribute);

/// The size percent that keeps the base's size, as a size percent of 0 does too.
inline constexpr int kSameSizePercent = 100;

/// One bit for each attribute that differs, as the styles keep them.
uint32_t FmtCharDiffMask(const CharFormat& format, const CharFormat& base, int sizePercent);
uint32_t FmtParaFormatDiff(const ParaFormat& a, const ParaFormat& b);

inline constexpr uint32_t kParaDiffCharFormat = 0x80;

/// Copies from `base` every attribute that `mask` does not name.
void FmtRederiveFromBase(const CharFormat& base, CharFormat& dependent, uint32_t mask, int sizePercent);
void FmtRederiveParaFromBase(const ParaFormat& base, ParaFormat& dependent, uint32_t mask);

/// Where `format` agrees with the old base it takes the new base's value.
void FmtReplaceInheritedValues(const CharFormat& oldBase, const CharFormat& newBase, CharFormat& format);
