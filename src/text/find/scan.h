// Looking through the text of one flow, from the caret on. Each of the four searches selects what it finds, with the
// caret at the end that lies ahead, and leaves it to the layout to place the selection.
#pragma once

#include "text/find/criteria.h"

/// A place in a text, which needs no layout.
struct TextSpot {
    Paragraph* paragraph;
    int offset;
};

/// Selects a range of the view's flow, without showing it.
void FndSelect(DocView& view, TextSpot anchor, TextSpot caret);

/// A match passes over inline codes, and forwards also over the ends of paragraphs.
bool FndTextForward(DocView& view, const SearchCriteria& criteria);
bool FndTextBackward(DocView& view, const SearchCriteria& criteria);

/// These select the whole run of text that has the formats.
bool FndFormatForward(DocView& view, const SearchFormats& formats);
bool FndFormatBackward(DocView& view, const SearchFormats& formats);
