// Changing the character format of a view's selection. Paragraphs that are selected whole get a new default format,
// anything less gets format codes, and a mere caret changes only the format that typing will take.
#pragma once

#include <string_view>

#include "document/doc_view.h"
#include "document/document.h"
#include "document/inline_codes.h"

/// Sets one attribute. For CharAttr::Style `value` is the style's index; for CharAttr::Raise it is the size percent,
/// and `second` the raise.
bool FmtSetCharAttr(TextFlow& flow, DocView& view, CharAttr attribute, int value, int second = 0);

/// Applies an entry of the font list: an installed face, else a character style, else a face that is not installed.
bool FmtSetFaceByName(TextFlow& flow, DocView& view, std::string_view name);

/// Where the format to apply comes from.
enum class FormatSource { Given, ParagraphDefault, StyleDefault };

/// Takes the user's character formatting away, back to the paragraph's default or to its style's.
bool FmtReapplyCharFormat(TextFlow& flow, DocView& view, FormatSource source);

/// Whether FmtReapplyCharFormat would change anything: the selected text, or what the caret types, has a character
/// format other than the one that it would be given.
bool FmtCanReapplyCharFormat(Document& doc, DocView& view, FormatSource source);

/// Runs the character dialog on the selection.
bool FmtCharStyleDialog(TextFlow& flow, DocView& view);

/// The merged format of the selection, or the format at the caret.
bool FmtSelectionCharFormat(Document& doc, DocView& view, CharFormat& merged);

/// The work on the text alone. The two positions follow the bytes that come and go.
bool FmtApplyCharRange(Document& doc, TextPos& start, TextPos& end, CharFormat partial, FormatSource source);
