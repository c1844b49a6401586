// One-key commands on the selected paragraphs. Each records its undo first, and does nothing when that fails.
#pragma once

#include "document/doc_view.h"

void WpvInsertLongDate(DocView& view);
void WpvInsertTime(DocView& view);

enum class IndentStep { Increase, Decrease };
enum class IndentKind { Left, FirstLine };

void WpvStepIndent(Document& document, DocView& view, IndentStep step, IndentKind kind);
void WpvToggleBullets(Document& document, DocView& view);
void WpvAddNumbering(Document& document, DocView& view);
