// One print run, from the dialog to the last page.
#include "designer/printing/print_run.h"

#include "database/merge/merge_source.h"
#include "designer/board.h"
#include "designer/design_printing.h"
#include "designer/module.h"
#include "designs/navigation.h"
#include "designs/texts.h"
#include "dialogs/fields/field.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/print_progress.h"
#include "docwin/view.h"
#include "foundation/path.h"
#include "foundation/util.h"
#include "graphics/pictures/picture.h"
#include "graphics/printing/papers.h"
#include "graphics/printing/print_job.h"
#include "graphics/printing/printer_names.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/text.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"
#include "text/font_cache.h"
#include "text/layout.h"

namespace {

constexpr int kLabelTextSize = 1024;

std::string DprDocumentName(const Document& document) {
    char name[kPathSize];
    PathFileName(document.path, name);
    return *name ? name : DsnText(str::Untitled) + " " + std::to_string(document.number);
}

// While it lives the frame is locked, and the progress window is all that the user can reach. Commands and close
// requests that come to the frame meanwhile wait, since the print serves the queue while the design is in use.
class DesignPrintRun : NonCopyable {
public:
    DesignPrintRun(DesignRecord& design, DocView& view, const DesignPrintOptions& options, const char* printer)
        : design_(design),
          document_(*design.document),
          view_(view),
          options_(options),
          printer_(printer),
          keepsPrinter_(DprPrintRuns, DprPrintRuns + 1) {
        UpdateWindow(AppTopWindow());
        EnableWindow(AppTopWindow(), FALSE);
        document_.flags2.Set(DocFlag2::Loading);
        LayFinishQueuedFlows(document_, view_);
        PicFlushCache();

        progress_ = WppOpenProgress(view.window, document_, printer);
        ShowLine(print_progress_dialog::id::Document, DsnFormat(str::NowPrinting, DprDocumentName(document_).c_str()));
    }

    ~DesignPrintRun() {
        if (job_)
            PrnDiscardJob(TakeJob());
        RestoreText();
        document_.flags2.Clear(DocFlag2::Loading);
        EnableWindow(AppTopWindow(), TRUE);
        DestroyWindow(progress_);
        WppPrintState() = {};
        if (view_.window)
            SetFocus(AppTopWindow());
        if (shown_) {
            DsnSetCurrent(design_, view_, shown_->block, shown_->index, shown_->side, CurrentOption::SelectObjects);
            DsnScrollToDesign(design_, document_, view_);
        }
        WpvRepaint(view_);
    }

    bool Run() {
        if (!progress_ || (options_.checkOverflow && !DprCheckOverflow()) || !WppAbortProc())
            return false;
        CalLoadCurrent();
        ShowDestination();
        return DprPrintPages() && PrnEndJob(TakeJob());
    }

private:
    void ShowLine(int control, const std::string& text) const {
        char label[kLabelTextSize];
        WpvEscapeAmpersands(text.c_str(), label);
        DgiSetText(progress_, control, label);
    }

    void ShowDestination() const {
        std::string_view device, port;
        PrnSplitName(printer_, device, port);
        const std::string shownPort = options_.printToFile ? DsnText(str::FilePortName) : std::string(port);
        ShowLine(print_progress_dialog::id::Printer,
                 DsnFormat(str::PrintingTo, std::string(device).c_str(), shownPort.c_str()));
    }

    // True when printing is to go on.
    bool DprCheckOverflow() {
        ShowLine(print_progress_dialog::id::Printer, DsnText(str::CheckingOverflow));
        const std::optional<Overflow> overflow = DprFindOverflow(design_, view_, options_.records);
        if (std::exchange(WppPrintState().cancelled, false))
            return WpvAlert(progress_, str::OverflowCheckCancelled, str::CancelPrintingCaption,
                            MB_YESNO | MB_ICONQUESTION) == IDYES;
        if (!overflow)
            return true;
        const OverflowAnswer answer = DprOverflowDialog(progress_, design_, *overflow);
        if (answer == OverflowAnswer::Show)
            shown_ = overflow;
        return answer == OverflowAnswer::PrintAnyway;
    }

    // The text still shows the last record and the last counter values.
    void RestoreText() {
        const bool merged = document_.mergeSource != nullptr;
        document_.mergeRecord = 0;
        DprCloseMergeSource(document_);
        if (merged && shown_) {
            document_.mergeRecordSaved = shown_->record;
            document_.flags.Set(DocFlag::ShowMergeData);
            MrgLoadFieldList(document_, &view_);
        }
        if (merged || document_.flags2.Has(DocFlag2::CounterFields))
            LayReformatDocument(document_, view_);
    }

    // Drivers agree to a new copy count in the middle of a job and then ignore it, which would lose labels. So the
    // printer makes the copies only of a job that is a single page, where it does not matter whether it collates.
    int JobCopies() const {
        const PagePasses& passes = options_.passes;
        const bool holdsBothSides = options_.Sides() > 1 && !options_.sideOptions.Has(SideOption::Prompt);
        return passes.firstAlone || passes.lastAlone || holdsBothSides ? 1 : std::max(passes.middle, 1);
    }

    // The settings are made afresh for every job: starting one hands the copies over to the driver.
    bool DprStartJob() {
        const SheetHeader& sheet = design_.sheet;
        settings_ = {.copies = JobCopies(),
                     .printToFile = options_.printToFile,
                     .portrait = !sheet.flags.Has(SheetFlag::Landscape),
                     .pageWidth = static_cast<unsigned>(sheet.width),
                     .pageHeight = static_cast<unsigned>(sheet.height * sheet.parts),
                     .bin = CalCurrent().paperSource};
        CopyText(settings_.documentName, DprDocumentName(document_));
        job_ = PrnBeginJob(printer_, settings_, [] { return WppAbortProc() != FALSE; });
        return job_ != nullptr;
    }

    DrawContext* TakeJob() {
        if (job_)
            FmtReleaseFontSelection(*job_);
        return std::exchange(job_, nullptr);
    }

    POINT FeedShift(PageTurn turn) const {
        const CalibrationEntry& calibration = CalCurrent();
        // Asking the driver about its bins is left out where the answer would change nothing.
        const bool manual = calibration.alignment != FeedAlignment::None && !calibration.alwaysManual &&
                            PrnBinIsManual(printer_, std::max(calibration.paperSource, 0)).value_or(false);
        return CalFeedShift(calibration, manual, settings_.extraWidth, turn);
    }

    // The sheets come out only when their job has ended.
    bool DprTurnPaperPrompt() {
        const FieldTable fields(AppMainModule, turn_paper_dialog::Dialog);
        return PrnEndJob(TakeJob()) && fields && fields.Run(progress_);
    }

    bool PrintPage(const PrintedPage& page) {
        const PageTurn turn = settings_.portrait ? PageTurn::Portrait : PageTurn::Landscape;
        const SheetPrinter printer{*job_, design_, view_, options_, turn, FeedShift(turn)};
        const int madeByPrinter = JobCopies() / settings_.copies;
        for (int made = 0; made < page.copies; made += madeByPrinter) {
            if (!PrnStartPage(*job_) || !printer.PrintPage(page.page, page.side) || !PrnEndPage(*job_))
                return false;
        }
        return true;
    }

    bool DprPrintPages() {
        int previousSide = options_.firstSide;
        for (int step = 0; step < DprStepCount(options_); ++step) {
            const PrintedPage page = DprPageAt(options_, step);
            const bool turns = page.side > std::exchange(previousSide, page.side);
            if (turns && options_.sideOptions.Has(SideOption::Prompt) && !DprTurnPaperPrompt())
                return false;
            if ((!job_ && !DprStartJob()) || !PrintPage(page))
                return false;
        }
        return true;
    }

    // First, so that the commands it kept back come only once the frame is enabled again and the design is free.
    HeldCommands held_;
    DesignRecord& design_;
    Document& document_;
    DocView& view_;
    const DesignPrintOptions& options_;
    const char* printer_;
    ScopedValue<int> keepsPrinter_;
    HWND progress_ = nullptr;
    PrintJobSettings settings_;
    DrawContext* job_ = nullptr;
    std::optional<Overflow> shown_;  // The design that the user wants to see afterwards.
};

}  // namespace

void DprCloseMergeSource(Document& document) {
    if (document.mergeSource)
        MrgClose(std::exchange(document.mergeSource, nullptr));
}

bool DprPrintWith(DesignRecord& design, DocView& view, const DesignPrintOptions& options) {
    Document& document = *design.document;
    char printer[kPrinterTextSize];
    if ((document.mergeSource && !MrgPrepareForPrint(*document.mergeSource)) || !PrnGetCurrent(printer)) {
        DprCloseMergeSource(document);
        return false;
    }
    DesignPrintOptions counted = options;
    if (document.mergeSource)
        DprRecountRecords(design, counted, MrgRecordCount(*document.mergeSource), DprLabelsDiffer(document));
    return DesignPrintRun(design, view, counted, printer).Run();
}

bool DprPrintDesigns(DesignRecord& design, DocView& view) {
    DesignPrintOptions options;
    return DprRunPrintDialog(view.window, design, view, options) && DprPrintWith(design, view, options);
}
