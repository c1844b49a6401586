// The fields that several format dialogs have: the document's colours, and a face with its sizes.
#pragma once

#include <string_view>

#include "dialogs/fields/editing.h"
#include "dialogs/fields/value_helpers.h"
#include "document/document.h"
#include "graphics/fonts/font.h"

/// Between 1/1200 inch and whole points.
int FmtToPoints(int length);
int FmtFromPoints(int points);

/// Shows the document's colours with one of them chosen, or none for a mixed one.
void FmtShowColours(DialogField& field, Document& doc, int colour);

/// Shows the printer's faces, with one of the document's in the box; `face` may be mixed.
void FmtShowFaces(DialogField& field, const Document& doc, int face);
/// Lists the sizes of a face, or the standard ones for an empty name, and keeps the size that is shown.
void FmtFillSizeList(HWND window, DialogField& size, const char* face);
/// Answers the drawing and measuring of a list of faces.
LRESULT FmtDrawFaceEntry(const DialogEvent& event);

/// Describes the installed face of that name at a size in pixels.
FontDesc FmtDescribeFace(std::string_view name, int pixels);
