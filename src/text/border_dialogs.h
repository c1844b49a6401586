// The dialogs for line styles, borders and shadings, and the samples that they share with the dialogs of page objects.
#pragma once

#include <array>

#include "document/border.h"

struct BorderSet;
struct Document;
struct DocView;
struct DrawContext;

/// The widths that the dialogs offer as samples.
inline constexpr std::array<int16_t, 8> kStandardLineWidths = {1, 8, 17, 33, 67, 100, 133, 200};

/// No line, three single ones and four double ones, all black.
inline constexpr int kPresetLineCount = 8;
BorderLine BdrPresetLine(int preset);

/// Whether anything that decides the line's shape is mixed.
bool BdrLineMixed(const BorderLine& line);

/// Whether two lines look the same, their colours apart.
bool BdrLineEqual(const BorderLine& a, const BorderLine& b);

void BdrDrawLineSample(Document& doc, DrawContext& dc, const RECT& rect, const BorderLine& line, bool selected,
                       bool enabled, bool focus);

/// Marks the chosen one of several samples.
void DlgDrawItemFrame(DrawContext& dc, const RECT& rect, int thickness, bool enabled, bool focus);

/// These change their record, which may hold mixed values, only when they are confirmed. A caption of
/// `kOwnCaption` keeps the dialog's own.
inline constexpr int kOwnCaption = 0;
bool BdrLineStyleDialog(HWND parent, Document& doc, BorderLine& line, bool linesOnly);
bool BdrShadeDialog(Document& doc, HWND parent, ShadeRecord& shade, int captionId);
bool BdrCustomShadeDialog(Document& doc, HWND parent, ShadeRecord& shade);
bool BdrApplyBorderDialog(HWND parent, Document& doc, BorderBox& border);
bool BdrParagraphBorderDialog(HWND parent, Document& doc, BorderSet& set);

/// These edit the selected objects or, when there are none, the defaults for new ones.
bool BdrApplyToSelection(DocView& view);
bool BdrLineStyleSelection(DocView& view);
bool BdrShadeSelection(DocView& view);
