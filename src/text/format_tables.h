// Interning faces, character formats and paragraph formats, and following the format codes of a text.
//
// An interning gives the index of an equal entry, else reuses a free one, else appends; -1 when memory runs out.
// `hint` is an index to try first. Formats are taken by value, since the table that they come from may move.
#pragma once

#include <string_view>

#include "document/document.h"

struct InstalledFace;

int FmtInternCharFormat(Document& doc, CharFormat format, int hint);
int FmtInternParaFormat(Document& doc, ParaFormat format, int hint);

/// 0 for an empty name; -1 when memory runs out.
int FmtInternFace(Document& doc, std::string_view name);

/// The installed face that is spelled exactly so, or null.
const InstalledFace* WpvFindSystemFace(std::string_view name);

/// Gives `face` the name, spelled as the installed face is; false when there is none of that name.
bool FmtCanonicalFace(FontFace& face, std::string_view name);

bool FmtCharFormatEqual(const CharFormat& a, const CharFormat& b);
bool FmtParaFormatEqual(const ParaFormat& a, const ParaFormat& b);

inline constexpr int kNoStyle = -1;

/// What "back to the default" means under a character style; with kNoStyle, the paragraph's own default.
const CharFormat& FmtParaDefaultFormat(const Document& doc, int style, const ParaFormat& paraFormat);

/// Changes `running` as the format code says, and gives the code's hint for interning the result.
int FmtApplyFormatCode(const Document& doc, const Paragraph& paragraph, char* code, CharFormat& running);

/// The format in effect at `offset`, or -1.
int FmtCharFormatAt(Document& doc, const Paragraph& paragraph, int offset);

/// The format after the format codes with which the text begins, or -1; `length` gets their size.
int FmtLeadingCharFormat(Document& doc, const Paragraph& paragraph, int& length);

/// Moves the position past the format codes at its offset and applies them to its format. False without memory.
bool FmtApplyCodesAtPos(Document& doc, TextPos& position);

/// Applies a partial format to the default character format of one paragraph.
bool FmtApplyToParaDefault(Document& doc, Paragraph& paragraph, const CharFormat& change);

/// How long the tables are that formatting adds to, so that a change that fails part of the way can take back what it
/// has added.
struct FormatTablesMark {
    struct Table {
        int count;
        size_t room;  ///< In bytes.
    };
    Table faces, charFormats, paraFormats, tabSets, bullets, borderSets;
};
FormatTablesMark FmtMarkTables(const Document& doc);

/// Drops the entries added since the mark, once nothing refers to them. A table that has grown for them goes back to a
/// block of its old size where it can.
void FmtTrimTables(Document& doc, const FormatTablesMark& mark);

/// How far the format's text stands above the baseline.
int FmtBaselineShift(const Document& doc, int format);
