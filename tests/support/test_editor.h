// A document in a window of the real frame, with rulers and strips, driven by the messages that a user would cause.
//
//     TestEditor editor("Some text");
//     editor.Press(key::Shift | VK_END);
//     editor.Command(cmd::Bold);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_document.h"
#include "support/view_user.h"

/// Starts the frame before the document, so that the editor's strips have an owner.
struct FrameFirst {
    FrameFirst();
};

class TestEditor : FrameFirst, public TestDocument, public ViewUser {
public:
    /// The view is active, has the focus, and shows the start of the main text at its actual size.
    explicit TestEditor(std::string_view text = "");
    ~TestEditor();

    /// Puts the caret into a new frame.
    TextFrame& EnterFrame(const RECT& box, std::string_view text = "");

    HWND host;
    HWND pane;
};

/// What the client area of a window shows, row by row, without the caret.
std::vector<uint32_t> WindowPixels(HWND window);

/// Puts text on the clipboard as another program would.
void PutForeignText(std::string_view text);
/// Puts a small picture on the clipboard as another program would.
void PutForeignPicture();
/// The names of the private picture copies that lie in the program's folder now.
std::vector<std::string> PictureCopies();
