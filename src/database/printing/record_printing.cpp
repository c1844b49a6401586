/*
 * Prints a range of records by filling copies of a layout's sections and drawing them onto printer
 * pages. DbPrintRecords settles the range, with a dialog if there is an owner window, and
 * DbPrintRun prepares the sections, guards the application's state and runs the job. RecordPages
 * holds the cursor and the place on the page, and asks PreparedLayout to draw one section at a
 * time. A job that fails or is cancelled passes false back up through each level.
 */
#include "database/printing/record_printing.h"

#include <algorithm>

#include "database/forms/boxes.h"
#include "database/records/cursor.h"
#include "designer/module.h"
#include "document/document.h"
#include "docwin/print_progress.h"
#include "docwin/view.h"
#include "foundation/path.h"
#include "graphics/pictures/picture.h"
#include "graphics/printing/print_job.h"
#include "graphics/printing/printer_names.h"
#include "objects/painting/object_painter.h"
#include "platform/base/text.h"
#include "runtime/message_loop.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"
#include "text/font_cache.h"

namespace {

/// Copies of a layout's sections, in a document without a window, whose boxes can be filled and drawn anywhere.
class PreparedLayout : NonCopyable {
public:
    // Any step that fails returns early and leaves fewer sections than needed. The test for
    // validity counts them, so it must be made before anything is drawn.
    PreparedLayout(const DatabaseDocument& database, const PrintLayout& layout)
        : database_(database), layout_(layout), doc_(WpvCreateDocument(nullptr)) {
        view_.Reset(doc_ ? WpvCreateView(nullptr, *doc_) : nullptr);
        if (!view_)
            return;
        doc_->kind = DocKind::Database;
        doc_->flags2.Set(DocFlag2::Loading);
        CopyText(doc_->path, database.path);
        const ViewDc context(*view_);
        for (int section = 0; section <= print_section::PageFoot; ++section) {
            const auto objects = DbCopyArea(database, layout.sections[section], *view_);
            const auto links = objects ? DbLinkBuild(database, *doc_, *objects) : std::nullopt;
            if (!links || !DbLinkShow(database, *view_, *links))
                return;
            sections_.push_back({*objects, *links});
        }
    }

    explicit operator bool() const { return sections_.size() > print_section::PageFoot; }
    Document& Doc() const { return *doc_; }

    // The advance tells the caller how much space the section took; the flag tells whether any
    // object was drawn.
    struct Drawn {
        bool anything;
        SIZE advance;
    };

    /// Objects that would reach into the bottom margin are left out.
    Drawn DbPrintSection(DrawContext& dc, int index, POINT at, RecordCursor& cursor) const {
        const Section& section = sections_[index];
        const ViewDc context(*view_);
        // The advance starts at the section's nominal size and only grows. If a section is 200 by
        // 100 and an object reaches to 250 by 80, it becomes 250 by 100.
        Drawn drawn{false, {layout_.sections[index].width, layout_.sections[index].height}};
        if (!DbLinkShowRecord(database_, *view_, section.links, CurLoadRecord(cursor)))
            return drawn;
        // Objects keep their coordinates within the section; moving the origin puts them at the
        // wanted place. The same shift is undone after the loop, so the next section starts from
        // the page's own origin.
        GfxOffsetLogicalOrigin(dc, -at.x, -at.y);
        for (PageObject& object : section.objects) {
            const RECT outer = object.Outer();
            drawn.advance = {std::max(drawn.advance.cx, outer.right), std::max(drawn.advance.cy, outer.bottom)};
            // On a page 1100 high with a bottom margin of 100, a section at 900 draws an object
            // that ends at 100 but not one that ends at 150. An object left out still counts
            // towards the advance.
            if (at.y + outer.bottom <= layout_.page.height - layout_.page.margins.bottom) {
                RndDrawObject(*doc_, *view_, object, 0, dc, PaintFlag::Printing);
                drawn.anything = true;
            }
        }
        GfxOffsetLogicalOrigin(dc, at.x, at.y);
        return drawn;
    }

private:
    struct Section {
        ObjectChain objects;
        std::span<BoxLink> links;
    };

    const DatabaseDocument& database_;
    const PrintLayout& layout_;
    ScopedHandle<Document*, WpvFreeDocument> doc_;
    // Declared after the document so that it is destroyed before it.
    ScopedHandle<DocView*, WpvFreeView> view_;
    std::vector<Section> sections_;
};

/// Places the records of a range on pages: down each column, then across, or row by row when the layout asks.
class RecordPages {
public:
    RecordPages(const PreparedLayout& prepared, PrintLayout& layout, RecordCursor cursor,
                const RecordPrintOptions& range)
        : prepared_(prepared),
          layout_(layout),
          page_(layout.page),
          cursor_(cursor),
          left_(range.last - range.first + 1) {
        // The page member refers to this same page, so the test below sees the option cleared. The
        // change also stays in the caller's layout after the print.
        if (layout.page.PrintableWidth() < layout.blockWidth)
            layout.page.options.Clear(LayoutOption::SeveralAcross);
        // A printable width of 650 with blocks of 300 gives 2 columns. The test for zero protects
        // the division.
        if (page_.options.Has(LayoutOption::SeveralAcross) && layout.blockWidth > 0)
            columns_ = page_.PrintableWidth() / layout.blockWidth;
        // The cursor is walked to the first record of the range one step at a time. If the table
        // ends before that, nothing is left to print.
        bool found = CurFirst(cursor_);
        for (int position = 1; found && position < range.first; ++position)
            found = CurNext(cursor_);
        left_ = found ? left_ : 0;
    }

    bool HasMore() const { return left_ > 0; }

    /// False when the job has failed or been cancelled.
    bool DbPrintPage(DrawContext& dc) {
        // Every false return from here on leaves the page unfinished; PrintJob then discards the
        // whole job.
        if (!PrnStartPage(dc))
            return false;
        GfxSetTextAlign(dc, TA_BASELINE);
        GfxSetBackColour(dc, kTransparent);
        FmtReleaseFontSelection(dc);
        at_ = {page_.margins.left, page_.margins.top};
        // The exchange lets the report head through on the first page only.
        if (std::exchange(firstPage_, false))
            Draw(dc, print_section::ReportHead);
        at_.y += Draw(dc, print_section::PageHead).advance.cy;
        if (!(AcrossFirst() ? PrintRows(dc) : PrintColumns(dc)))
            return false;
        Draw(dc, print_section::PageFoot);
        return WppAbortProc() && PrnEndPage(dc);
    }

private:
    // Going row by row needs more than one column and several records down; otherwise the pages
    // are filled by columns.
    bool AcrossFirst() const {
        return columns_ > 1 && page_.options.Has(LayoutOption::SeveralDown) &&
               page_.options.Has(LayoutOption::AcrossFirst);
    }

    /// Moves on to the next record. In the order of the file the count includes deleted records, so the table may end
    /// first.
    void Advance() { left_ = left_ > 1 && CurNext(cursor_) ? left_ - 1 : 0; }

    bool PrintColumns(DrawContext& dc) {
        for (int column = 1;; ++column) {
            if (!PrintColumn(dc))
                return false;
            if (!HasMore() || column >= columns_)
                return true;
            // The next column starts as far to the right as the last record drawn in this one was
            // wide.
            at_ = {at_.x + recordWidth_, page_.margins.top};
        }
    }

    // A row of records across the columns, then the next row below it. As down a column, the first row is printed
    // even if it does not fit.
    bool PrintRows(DrawContext& dc) {
        const int left = at_.x;
        do {
            bool anything = false;
            int height = 0;
            for (int column = 0; column < columns_ && HasMore(); ++column) {
                if (!WppAbortProc())
                    return false;
                const PreparedLayout::Drawn drawn = Draw(dc, print_section::Record);
                anything = anything || drawn.anything;
                height = std::max<int>(height, drawn.advance.cy);
                at_.x += drawn.advance.cx;
                // The record is used up even if nothing of it could be drawn. Each page therefore
                // consumes at least one record, and the job cannot go on for ever with one that
                // does not fit.
                Advance();
            }
            // The tallest record of the row decides where the next row starts, and x returns to
            // the first column.
            at_ = {left, at_.y + height};
            if (!anything)
                break;
        } while (HasMore() && RecordFits());
        return true;
    }

    PreparedLayout::Drawn Draw(DrawContext& dc, int section) {
        return prepared_.DbPrintSection(dc, section, at_, cursor_);
    }

    // Uses nominal heights, as the next record is not yet loaded. With a page of 1100, a bottom
    // margin of 100, a foot of 50 and records of 200, a record at 749 fits and one at 750 does
    // not.
    bool RecordFits() const {
        return at_.y + layout_.sections[print_section::Record].height <
               page_.height - page_.margins.bottom - layout_.sections[print_section::PageFoot].height;
    }

    // The first record is printed even if it does not fit, since no later column would have more room.
    bool PrintColumn(DrawContext& dc) {
        do {
            if (!WppAbortProc())
                return false;
            const PreparedLayout::Drawn drawn = Draw(dc, print_section::Record);
            recordWidth_ = drawn.advance.cx;
            Advance();
            // Moving on comes before this test, so that a record that ends the column is not
            // printed again in the next.
            if (!HasMore() || !drawn.anything || !page_.options.Has(LayoutOption::SeveralDown))
                break;
            at_.y += drawn.advance.cy;
        } while (RecordFits());
        return true;
    }

    const PreparedLayout& prepared_;
    const PrintLayout& layout_;
    const PageBlock& page_;
    RecordCursor cursor_;
    // Starts as last minus first plus one, so records 3 to 7 give 5.
    int left_;  ///< Records still to print, the cursor's included.
    int columns_ = 1;
    bool firstPage_ = true;
    POINT at_{};
    int recordWidth_ = 0;
};

// The scoped handle discards the job on failure. Only after every page has succeeded is it
// released to PrnEndJob.
bool PrintJob(RecordPages& pages, const char* printer, PrintJobSettings& settings) {
    ScopedHandle<DrawContext*, PrnDiscardJob> job(
        PrnBeginJob(printer, settings, [] { return WppAbortProc() != FALSE; }));
    if (!job)
        return false;
    bool printed = true;
    while (printed && pages.HasMore())
        printed = pages.DbPrintPage(*job);
    FmtReleaseFontSelection(*job);
    return printed && PrnEndJob(job.Release());
}

bool DbPrintRun(HWND owner, PrintLayout& layout, const RecordCursor& cursor, const RecordPrintOptions& options) {
    const DatabaseDocument& database = *cursor.owner;
    const PreparedLayout prepared(database, layout);
    char printer[kPrinterTextSize];
    if (!prepared || !PrnGetCurrent(printer))
        return false;
    // Constructed before the print settings are read, and refers to the prepared sections and the
    // layout, which must outlive it.
    RecordPages pages(prepared, layout, cursor, options);
    if (!pages.HasMore())
        return true;

    // The print serves the queue; a command or a close that comes to the frame meanwhile waits for its end.
    const HeldCommands held;
    const HWND frame = AppTopWindow();
    UpdateWindow(frame);
    EnableWindow(frame, FALSE);
    PicFlushCache();
    // The scoped values put the run count and the print state back on leaving, whatever the
    // outcome.
    const ScopedValue keepsPrinter(DprPrintRuns, DprPrintRuns + 1);
    const ScopedValue leavesStateAsFound(WppPrintState(), WppPrintState());
    const HWND progress = WppOpenProgress(owner, prepared.Doc(), printer);

    PrintJobSettings settings{.printToFile = options.toFile,
                              .portrait = !layout.page.options.Has(LayoutOption::Landscape),
                              .pageWidth = static_cast<unsigned>(layout.page.width),
                              .pageHeight = static_cast<unsigned>(layout.page.height)};
    PathFileName(database.path, settings.documentName);
    // A missing progress window counts as failure but does not return early, so the frame is still
    // enabled again below.
    const bool printed = progress && PrintJob(pages, printer, settings);

    // The frame is enabled before the progress window goes, because Windows cannot activate a
    // disabled window and might turn to another program's.
    EnableWindow(frame, TRUE);
    DestroyWindow(progress);
    if (owner)
        SetFocus(frame);
    return printed;
}

}  // namespace

// An empty table counts as success, while a database without layouts and a cancelled dialog both
// give false.
bool DbPrintRecords(HWND owner, FormView* form, DatabaseDocument& database) {
    RecordCursor cursor = form ? form->cursor : database.master;
    const int count = CurCount(cursor);
    if (count == 0)
        return true;
    if (database.layouts.empty())
        return false;
    // Taken by reference, so page settings changed in the dialog stay with the database.
    PrintLayout& layout = database.layouts.front();
    // A new record has no position in the table yet; 0 makes the dialog refuse the choice of the
    // current record.
    const int current = form && form->newRecord ? 0 : CurPosition(cursor);
    const auto options =
        owner ? DbPrintDialog(GetParent(owner), layout, current, count) : RecordPrintOptions{1, count, false};
    return options && DbPrintRun(owner, layout, cursor, *options);
}
