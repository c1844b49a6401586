// A document with text in it, for tests of anything that works on documents.
//
//     TestDocument test("First paragraph\nSecond, with a line\vbreak");
//     test.Select(0, 6, 1, 3);
//     FmtSetCharAttr(test.Flow(), test.view, CharAttr::Italic, 1);
#pragma once

#include <string>
#include <string_view>

#include "document/doc_view.h"
#include "document/document.h"
#include "platform/base/scoped.h"

/// Starts as much of the program as documents need. TestDocument does that itself.
void StartDocumentsForTests();

class TestDocument : NonCopyable {
public:
    /// With UseFixedWidths every character is this wide, and every line this high.
    static constexpr int kCharWidth = 120;
    static constexpr int kAscent = 160;
    static constexpr int kLineHeight = 200;

    /// The main flow holds `text` and is laid out. The view has no window.
    explicit TestDocument(std::string_view text = "", const PageSetup* page = nullptr);
    ~TestDocument();

    /// Replaces the text of a flow and lays it out. Outside inline codes, '\n' ends a paragraph and '\v' is a line
    /// break.
    void SetText(TextFlow& flow, std::string_view text);
    void SetText(std::string_view text) { SetText(doc.mainFlow, text); }

    /// Puts a frame without insets on the first page.
    TextFrame& AddFrame(const RECT& box, std::string_view text);

    /// Makes the fonts of all formats that there are now measure alike on every machine, and lays everything out anew.
    void UseFixedWidths();

    /// Runs all layout that is pending.
    void Layout();

    /// The rest work on the view's active flow.
    TextFlow& Flow() const { return *view.activeFlow; }
    Paragraph& Para(int number) const;
    TextPos At(int paragraph, int offset) const;
    void Select(int anchorParagraph, int anchorOffset, int caretParagraph, int caretOffset);

    /// What the lines of a flow show, fields included, with '\n' between them.
    static std::string ShownText(const TextFlow& flow);

    Document& doc;
    DocView& view;
};
