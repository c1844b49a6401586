// Switching a view's tool. The tool changes only here.
#pragma once

#include "document/doc_view.h"

/// A design may refuse the change. With `capture` the view's window takes the mouse.
void WpvSetTool(DocView& view, Tool tool, bool capture = false);

/// Goes back from a creating tool to selecting objects or to text, whichever came before it.
void WpvLeaveCreatingTool(DocView& view);

void WpvShowToolHelp(const DocView& view);

/// Whether the view works on selected objects: with the select or the rotate tool, or a text tool whose selection
/// has become objects.
bool WpvWorksOnObjects(const DocView& view);

/// Ends the drag of a creating tool by making what it stands for.
void WpvFinishCreateDrag(Document& document, DocView& view, POINT windowPoint, Tool tool);
