/*
 * Gives tests a document and a view without a window, and reaches its text by paragraph number and
 * offset. Construction starts the program, creates the document, then the view, and sets the main
 * text. SetText replaces a flow's whole paragraph chain and lays it out at once, so that ShownText
 * and the position helpers find finished lines. A record that cannot be made ends the program,
 * because the class holds references that cannot be null.
 */
#include "support/test_document.h"

#include <gtest/gtest.h>

#include "document/inline_codes.h"
#include "docwin/field_lists.h"
#include "docwin/module.h"
#include "docwin/selection.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "graphics/fonts/font.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/printing/current_printer.h"
#include "objects/frames/text_frame.h"
#include "res/docwin.h"
#include "runtime/accelerators.h"
#include "runtime/modules.h"
#include "support/program_start.h"
#include "text/font_cache.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/positions.h"

namespace {

template <typename T>
T& Made(T* record) {
    if (!record) {
        ADD_FAILURE() << "the test's document could not be set up";
        std::abort();
    }
    return *record;
}

Document& NewDocument(const PageSetup* page) {
    StartDocumentsForTests();
    return Made(WpvCreateDocument(page));
}

/// The next paragraph's text, taken off the front of `text`.
std::string TakeParagraph(std::string_view& text) {
    std::string taken;
    while (!text.empty() && text.front() != '\n') {
        const Paragraph rest = {.text = const_cast<char*>(text.data()), .length = static_cast<int>(text.size())};
        // Steps by whole units, so a '\n' byte inside an inline code does not end the paragraph.
        // "ab\vc\nd" yields "ab", a line break and "c", and leaves "\nd".
        const int size = ParUnitSize(rest, 0);
        taken += text.front() == '\v' ? std::string_view(&kLineBreak, 1) : text.substr(0, size);
        text.remove_prefix(size);
    }
    return taken;
}

}  // namespace

void StartDocumentsForTests() {
    StartProgramForTests();
    // An earlier test may have used up the memory reserve, so it is checked on each call.
    if (MemReserveGone())
        MemSetReserve();
    // Without a frame window the strips cannot be made, but they come last and all else works.
    if (!WpvModule().band)
        WpvInitModule(AppMainModule, false);
    // As the program does, so that the keys of a document window reach it through its own table.
    if (!WpvModule().accel)
        WpvModule().accel = AccelLoad(AppMainModule, accel::Editor);
}

TestDocument::TestDocument(std::string_view text, const PageSetup* page)
    : doc(NewDocument(page)), view(Made(WpvCreateView(nullptr, doc))) {
    view.tool = Tool::Text;
    SetText(text);
}

TestDocument::~TestDocument() {
    // The view refers to the document, so it goes first.
    WpvFreeView(&view);
    WpvFreeDocument(&doc);
}

void TestDocument::SetText(TextFlow& flow, std::string_view text) {
    ParFreeChain(doc, flow.first);
    // Points at the slot for the next paragraph: the flow's first pointer to begin with, then the
    // next pointer of the paragraph added last.
    Paragraph** link = &flow.first;
    Paragraph* last = nullptr;
    const auto append = [&](const std::string& bytes) {
        Paragraph& paragraph = Made(ParNew(doc, static_cast<int>(bytes.size()), 1));
        bytes.copy(paragraph.text, bytes.size());
        paragraph.prev = std::exchange(last, &paragraph);
        *std::exchange(link, &paragraph.next) = &paragraph;
    };
    // The body drops the '\n' at which TakeParagraph stopped. "A\nB" gives two paragraphs, "A\n"
    // gives "A" and an empty one, and empty text still gives one empty paragraph.
    for (append(TakeParagraph(text)); !text.empty(); append(TakeParagraph(text)))
        text.remove_prefix(1);
    // An empty paragraph closes the flow; ShownText relies on an end paragraph to stop.
    append("");

    // Caret and anchor may still point into the freed chain, so both move to the new start before
    // anything uses them.
    if (view.activeFlow == &flow) {
        view.selectionMode = SelectionMode::Caret;
        view.caret = view.anchor = {.position = {.paragraph = flow.first}, .pageY = kNoPageY};
    }
    LayInvalidateFrom(flow, nullptr, InvalidateFlag::RebuildAll);
    Layout();
}

TextFrame& TestDocument::AddFrame(const RECT& box, std::string_view text) {
    TextFrame& frame = Made(TfrCreate(doc, view, box, {}, 0, {}, false, 0));
    SetText(*frame.flow, text);
    return frame;
}

// Overwrites the measurements in the font records themselves, so "Ada" becomes 3 x 120 = 360 wide
// whatever font is installed. Formats made later are not covered, and lines laid out before keep
// their old widths until the final reformatting.
void TestDocument::UseFixedWidths() {
    DrawContext& device = *doc.refDevice;
    for (int format = 0; format < doc.charFormats.count; ++format) {
        ASSERT_TRUE(FmtSelectFontForMeasure(doc, format, device));
        FontRecord& font = *FontSetCurrent(device, nullptr);
        std::fill_n(font.widths, font.metrics.charCount, kCharWidth);
        font.metrics.ascent = kAscent;
        font.metrics.height = kLineHeight;
        font.metrics.externalLeading = 0;
    }
    FmtReleaseFontSelection(device);
    EXPECT_TRUE(LayReformatDocument(doc, view));
}

void TestDocument::Layout() {
    EXPECT_TRUE(LayFinishQueuedFlows(doc, view));
}

// The closing paragraph counts as well: for "A\nB", 2 gives that one and 3 ends the program.
Paragraph& TestDocument::Para(int number) const {
    Paragraph* paragraph = Flow().first;
    for (; number > 0 && paragraph; --number)
        paragraph = paragraph->next;
    return Made(paragraph);
}

TextPos TestDocument::At(int paragraph, int offset) const {
    TextPos pos = {.paragraph = &Para(paragraph), .offset = offset};
    PosFromLineOffset(pos);
    return pos;
}

void TestDocument::Select(int anchorParagraph, int anchorOffset, int caretParagraph, int caretOffset) {
    // WpvSetSelection takes the caret before the anchor, the reverse of this method's order.
    EXPECT_TRUE(
        WpvSetSelection(Flow(), view, At(caretParagraph, caretOffset), At(anchorParagraph, anchorOffset), true));
}

std::string TestDocument::ShownText(const TextFlow& flow) {
    std::string shown;
    for (const Paragraph* paragraph = flow.first; !paragraph->IsEnd(); paragraph = paragraph->next) {
        for (const TextLine& piece : paragraph->Lines()) {
            // One line can consist of several pieces, so '\n' goes before a piece that starts a
            // line, except the flow's very first.
            if (piece.flags.Has(LineFlag::LineStart) && &piece != flow.first->lines)
                shown += '\n';
            if (!piece.flags.Has(LineFlag::Object))
                shown.append(paragraph->text + piece.offset, piece.length);
            // The hyphen is drawn at the line's end but is not part of the paragraph's text.
            if (piece.flags.Has(LineFlag::Hyphen))
                shown += '-';
            // A tab lies just past its piece, at End(), so appending the piece has missed it.
            // Other explicit ends add nothing here.
            if (piece.flags.Has(LineFlag::ExplicitEnd) && paragraph->text[piece.End()] == kTabChar)
                shown += '\t';
        }
    }
    return shown;
}
