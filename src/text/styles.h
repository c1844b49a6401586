// Character and paragraph styles. A style follows the one on which it is based in all that it does not set itself, so
// redefining one changes the formats that carry it and the styles below it. Entries are never removed, only marked.
#pragma once

#include <string_view>

#include "document/document.h"

/// Adds the style, or redefines the live one of that name; its index, or -1. The caller has interned its format.
int StyAddCharStyle(Document& doc, CharStyle style);
int StyAdd(Document& doc, ParaStyle style);

/// The live character style that a text of the font list names ("Name [Style]"), else the first whose name begins like
/// that; -1 for none.
int StyFindCharStyle(const Document& doc, std::string_view text);

/// The live style of exactly this name, or -1.
int StyFindCharStyleExact(const Document& doc, std::string_view name);
int StyFind(const Document& doc, std::string_view name);

inline int StyCount(const Document& doc) {
    return doc.paraStyles.count;
}

/// The live paragraph styles, in a block of the memory layer that replaces `block`; null when memory runs out.
ParaStyle** StyListLive(Document& doc, ParaStyle** block, int& count);
/// The same for the character styles that the lists show.
CharStyle** StyListCharStyles(Document& doc, CharStyle** block, int& count);

/// Deletes a paragraph style other than the first, and gives the style that takes its place.
int StyDeleteStyle(Document& doc, int style);
int StyDeleteCharStyle(Document& doc, int style);
/// Asks the question, which has a place for the style's name.
bool StyConfirmDeletion(HWND dialog, int questionId, const char* name);

/// Deletes a paragraph style by name, once the user has agreed; -1 when nothing was deleted. The style dialog then
/// shows the result.
int StyDelete(HWND dialog, Document& doc, std::string_view name);
