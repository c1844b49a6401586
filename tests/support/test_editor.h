// A document in a window of the real frame, with rulers and strips, driven by the messages that a user would cause.
//
//     TestEditor editor("Some text");
//     editor.Press(key::Shift | VK_END);
//     editor.Command(cmd::Bold);
#pragma once

#include <string>
#include <string_view>

#include "runtime/messages.h"
#include "support/test_document.h"

/// Starts the frame before the document, so that the editor's strips have an owner.
struct FrameFirst {
    FrameFirst();
};

class TestEditor : FrameFirst, public TestDocument {
public:
    /// The view is active, has the focus, and shows the start of the main text at its actual size.
    explicit TestEditor(std::string_view text = "");
    ~TestEditor();

    /// Puts the caret into a new frame.
    TextFrame& EnterFrame(const RECT& box, std::string_view text = "");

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

    /// Serves messages and idle jobs until there are none.
    void Settle();

    /// The characters of the active flow, without codes, with '\n' between paragraphs.
    std::string Text() const;

    /// The same with '|' at the caret, and '^' at the anchor of a range.
    std::string Marked() const;

    /// What a menu item reads when its menu opens, in parentheses when it is greyed.
    std::string MenuItem(int id);

    /// What a list of the format strip, or a field of the status strip, shows.
    std::string StripText(int id) const;

    HWND host;
    HWND pane;
};

/// Puts text on the clipboard as another program would.
void PutForeignText(std::string_view text);
