// Works in the window of a view with the messages that a user would cause.
#pragma once

#include <string>
#include <string_view>

#include "document/doc_view.h"
#include "runtime/messages.h"

class ViewUser {
public:
    explicit ViewUser(DocView& view) : view_(view) {}

    /// These leave the layout and the strips to catch up in `Settle`. In `Type`, '\n' is Enter.
    void Type(std::string_view text);
    void Press(KeyCode code, int times = 1);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    /// These settle.
    void Command(int id);
    void Undo();

    /// Presses the left button at one point of the first page and releases it at another.
    void Drag(POINT from, POINT to, int keys = 0);
    void Click(POINT point, int keys = 0) { Drag(point, point, keys); }
    POINT InWindow(POINT onPage) const;
    /// Presses the button on one of the view's rulers, across from a point of the first page, and releases it there.
    void DragOutOfRuler(bool vertical, POINT to);

    /// Serves messages and idle jobs until there are none.
    void Settle();

    /// The characters of the active flow, without codes, with '\n' between paragraphs.
    std::string Text() const;

    /// The same with '|' at the caret, and '^' at the anchor of a range.
    std::string Marked() const;

    /// What is selected, by place rather than by address, so that copies put back in place compare equal: the tool,
    /// the frame whose text is active with `Marked` in it, or the selected objects, with the current one last.
    std::string Selection() const;

    /// What a menu item reads when its menu opens, in parentheses when it is greyed.
    std::string MenuItem(int id);

    /// What a list of the format strip, or a field of the status strip, shows.
    std::string StripText(int id) const;

private:
    DocView& view_;
};
