/*
 * Formats the caret's line, section, chapter and page and the typing mode into the document's
 * status strip, and keeps the values last written in `shown` so that unchanged fields are left
 * alone. That record is shared by all views, so `force` is needed when the strip may show
 * something other than what it says. The help text takes a separate way into the frame's strip,
 * and `StatusText` holds it so that it can be put back after a passing text.
 */
#include "docwin/status_bar.h"

#include <algorithm>
#include <cstring>

#include "dialogs/strips/control_strip.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/idle.h"
#include "docwin/typing.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/resources.h"

namespace {

using StatusLine = char[256];

StatusLine StatusText = "";

/// What the fields show, so that each is rewritten only when it changes.
struct {
    int line, section, layout, page, pageCount;
    bool overwrite;
} shown;

void SetField(HWND strip, int field, const char* text) {
    if (strip)
        StripItemMessage(strip, field, WM_SETTEXT, 0, AsParam(text));
}

// The numbers must match the placeholders of the loaded format in count and type, as wsprintfA
// cannot check them.
template <typename... Numbers>
void FormatField(const Document& document, int field, int formatId, Numbers... numbers) {
    StatusLine format, text;
    AppLoadText(AppMainModule, formatId, format);
    wsprintfA(text, format, numbers...);
    SetField(document.statusStrip, field, text);
}

/// Counted from 1 in the caret's area.
int LineNumber(const TextFlow& flow, const SelectionEnd& caret) {
    const TextPos& start = flow.areas[caret.area].start;
    const TextPos& position = caret.position;
    int number = 0;
    int first = start.line;
    for (const Paragraph* paragraph = start.paragraph; paragraph; paragraph = paragraph->next) {
        const bool last = paragraph == position.paragraph;
        // A visual line may consist of several pieces, and only the one flagged LineStart counts.
        // The exchange makes the first paragraph alone begin at the area's first line. If the area
        // starts at piece 3 of 5 and the caret is at piece 1 of the next paragraph, with each
        // piece a line of its own, that gives 2 + 2 = 4.
        for (int line = std::exchange(first, 0); line < paragraph->lineCount && (!last || line <= position.line);
             ++line)
            number += paragraph->lines[line].flags.Has(LineFlag::LineStart);
        if (last)
            break;
    }
    return std::max(number, 1);
}

/// The links come from a file, so they may lead nowhere or round in a circle.
int ChapterNumber(const Document& document, int layout) {
    int number = 1;
    // Layout 3 that follows 2, which follows none, gives 3. In a circle among 4 layouts the count
    // ends the loop at 5.
    for (; layout != 0 && document.pageLayouts.Has(layout) && number <= document.pageLayouts.count; ++number)
        layout = document.pageLayouts[layout].previousLayout;
    return number;
}

}  // namespace

void WpvShowStatus(TextOrId text) {
    StatusLine line;
    AppLoadTextOrId(AppMainModule, text, line);
    // A passing text does not change `StatusText`, so asking for the same help text again writes
    // nothing; WpvRestoreStatus brings it back.
    if (std::strcmp(line, StatusText) == 0)
        return;
    CopyText(StatusText, line);
    WpvRestoreStatus();
}

void WpvRestoreStatus() {
    SetField(FrameStatusStrip(), kStatusTextTool, StatusText);
}

void WpvShowPassingStatus(TextOrId text) {
    StatusLine line;
    AppLoadTextOrId(AppMainModule, text, line);
    SetField(FrameStatusStrip(), kStatusTextTool, line);
}

void WpvUpdateStatusBar(DocView& view, bool force) {
    if (!view.active)
        return;
    Document& document = *view.document;
    const TextFlow& flow = *view.activeFlow;
    // The exchange stands before `force`, so the new value is stored in either case. The calls
    // below rely on this when they format from `shown`.
    const auto changes = [&](auto& last, auto value) { return std::exchange(last, value) != value || force; };

    const bool placed = view.caret.IsPlaced();
    // The page is used as an index below, hence the clamp, which needs at least one page. An
    // unplaced caret is taken to be in the first area.
    const int caretPage = std::clamp(flow.areas[placed ? view.caret.area : 0].page, 0, document.pageCount - 1);
    if (changes(shown.line, placed ? LineNumber(flow, view.caret) : 1))
        FormatField(document, cmd::LineField, str::StatusLine, shown.line);
    // A section missing from the table is still remembered, but its field keeps the old text.
    if (changes(shown.section, placed ? view.caret.position.paragraph->section : 0) &&
        document.sections.Has(shown.section))
        FormatField(document, cmd::SectionField, str::StatusSection, document.sections[shown.section].number);
    if (changes(shown.layout, document.pages[caretPage].layout))
        FormatField(document, cmd::ChapterField, str::StatusChapter, ChapterNumber(document, shown.layout));

    const int page = (view.EditsText() ? caretPage : view.currentPage) + 1;
    if (force || page != shown.page || document.pageCount != shown.pageCount)
        WpvShowPageNumber(document, page, document.pageCount, false);
    if (changes(shown.overwrite, WpvOverwriteMode()))
        FormatField(document, cmd::OverwriteField, shown.overwrite ? str::StatusOverwrite : str::StatusInsert);
    // An inactive view has returned above and leaves this request standing.
    WpvIdleWork().statusUpdate = false;
}

void WpvShowPageNumber(Document& document, int page, int total, bool update) {
    FormatField(document, cmd::PageField, str::StatusPage, page, document.pageCount);
    shown.page = page;
    shown.pageCount = total;
    // Paints the strip at once instead of waiting for the next WM_PAINT.
    if (update && document.statusStrip)
        UpdateWindow(document.statusStrip);
}
