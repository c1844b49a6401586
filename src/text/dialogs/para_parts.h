// The parts of a paragraph's format that have dialogs of their own. Each dialog edits the record that the extras hold,
// or else a new one that starts from what the selected paragraphs have, and leaves it in the extras when confirmed.
#pragma once

#include <optional>

#include "text/format_dialogs.h"

bool FmtCharPage(HWND owner, Document& doc, ParaChangeExtras& extras);
/// Gives by how much more room the bullet needs left of the text.
std::optional<int> NumBulletPage(HWND owner, Document& doc, ParaChangeExtras& extras);
enum class BorderPart { Lines, Shading };
bool BdrBorderPage(HWND owner, Document& doc, ParaChangeExtras& extras, BorderPart part);

/// The dialog of all that is left; it leads to the others.
FormatDialogResult StyParaDialog(HWND owner, Document& doc, ParaChange& change, ParaChangeExtras& extras);
