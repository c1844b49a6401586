// The dialogs for line styles and shadings, and the samples that they share with the dialogs of page objects.
#pragma once

#include "document/border.h"

struct Document;
struct DocView;
struct DrawContext;

/// No line, three single ones and four double ones, all black.
inline constexpr int kPresetLineCount = 8;
BorderLine BdrPresetLine(int preset);

/// Whether two lines look the same, their colours apart.
bool BdrLineEqual(const BorderLine& a, const BorderLine& b);

void BdrDrawLineSample(Document& doc, DrawContext& dc, const RECT& rect, const BorderLine& line, bool selected,
                       bool enabled, bool focus);

/// Marks the chosen one of several samples.
void DlgDrawItemFrame(DrawContext& dc, const RECT& rect, int thickness, bool enabled, bool focus);

/// These two change their record only when they are confirmed. A caption of 0 keeps the dialog's own.
bool BdrLineStyleDialog(HWND parent, Document& doc, BorderLine& line, bool linesOnly);
bool BdrShadeDialog(Document& doc, HWND parent, ShadeRecord& shade, int captionId);

/// These edit the selected objects or, when there are none, the defaults for new ones.
bool BdrApplyToSelection(DocView& view);
bool BdrLineStyleSelection(DocView& view);
bool BdrShadeSelection(DocView& view);
