// Moving the caret. With `extend` a command moves only the caret's end of the selection. Each gives true when the
// caret moved.
#pragma once

#include "document/doc_view.h"

bool WpvCmdRight(DocView& view, bool extend);
bool WpvCmdLeft(DocView& view, bool extend);
bool WpvCmdDown(DocView& view, bool extend);
bool WpvCmdUp(DocView& view, bool extend);
bool WpvCmdHome(DocView& view, bool extend);
bool WpvCmdEnd(DocView& view, bool extend);
bool WpvCmdNextWord(DocView& view, bool extend);
bool WpvCmdPrevWord(DocView& view, bool extend);
bool WpvCmdNextParagraph(DocView& view, bool extend);
bool WpvCmdParagraphStart(DocView& view, bool extend);
bool WpvCmdFlowStart(DocView& view, bool extend);
bool WpvCmdFlowEnd(DocView& view, bool extend);
bool WpvCmdPageDown(DocView& view, bool extend);
bool WpvCmdPageUp(DocView& view, bool extend);
bool WpvCmdWindowTop(DocView& view, bool extend);
bool WpvCmdWindowBottom(DocView& view, bool extend);
bool WpvCmdNextSentence(DocView& view, bool extend);
bool WpvCmdPrevSentence(DocView& view, bool extend);
bool WpvCmdWordEnd(DocView& view, bool extend);
bool WpvCmdWordStart(DocView& view, bool extend);

/// Selects the word at the caret, leaving the caret at its start.
void WpvSelectWord(DocView& view);
