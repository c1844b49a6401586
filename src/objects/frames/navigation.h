// Making a flow the place of typing, and moving the caret from frame to frame with Tab and the arrow keys.
#pragma once

#include <optional>

#include "document/page_object.h"

struct Document;
struct DocView;

enum class NavDirection { None, Up, Down, Previous, Next, NextTab, PreviousTab };

/// Makes the flow the view's active one, with the caret not yet placed, and selects its frame.
void TfrActivateFlow(TextFlow& flow, DocView& view);

enum class FlowEnd { Start, End };

void TfrActivateAt(TextFlow& flow, DocView& view, FlowEnd where);
bool TfrSelectAll(TextFlow& flow, DocView& view);

/// Enters a frame's flow: a Tab selects all of its text, the other directions put the caret at the nearer end.
bool TfrSelectByMotion(TextFlow& flow, DocView& view, NavDirection direction);
bool TfrEnterFrame(DocView& view, TextFrame& frame, NavDirection direction);

/// Enters a frame, or the first member of a group that can be entered.
bool ObjTabNavigate(DocView& view, PageObject& object, NavDirection direction);

/// Offers a message of the pane to its current frame. Gives the message's result when the frame took it.
std::optional<LRESULT> TfrHandleKey(Document& doc, DocView& view, TextFrame& frame, UINT message, WPARAM wParam,
                                    LPARAM lParam);

/// Moves the caret to the next stop in that direction; Tab goes round the page.
bool TfrNavigate(Document& doc, DocView& view, TextFrame& frame, NavDirection direction);
