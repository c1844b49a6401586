#include "docwin/idle.h"

#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/format_strip.h"
#include "docwin/mouse.h"
#include "docwin/selection.h"
#include "docwin/status_bar.h"
#include "docwin/view.h"
#include "objects/editing/drag.h"
#include "runtime/idle_jobs.h"
#include "text/layout.h"

namespace {

DocView* ActiveView() {
    DocView* view = WpvFirstView();
    while (view && !view->active)
        view = view->nextView;
    return view;
}

bool IsDragging(const DocView& view) {
    return WpvMouseTrack().state != DragState::Idle && view.window && GetCapture() == view.window;
}

/// Brings one of the displays up to date. False when none needs it, or the layout has yet to reach the selection.
bool UpdateOneDisplay(Document& document, DocView& view) {
    const IdleWork& work = WpvIdleWork();
    const bool wanted = work.stripFill || view.charBarDirty || view.paraBarDirty || work.statusUpdate;
    if (!wanted || !(WpvSelectionPlaced(view) || (!view.activeFlow->IsPending() && WpvEnsureSelectionPlaced(view))))
        return false;

    if (work.stripFill)
        WpvFillFormatStrip(document, view);
    else if (view.charBarDirty)
        FmtCharBarSync(document, view);
    else if (view.paraBarDirty)
        FmtRulerBarSync(document, view);
    else
        WpvUpdateStatusBar(view, false);
    return true;
}

/// One turn for the active view. Gives the view whose drawing context is held afterwards.
DocView* WorkFor(DocView& view) {
    Document& document = *view.document;
    WpvCheckMemory(view.window);
    // Replaying the last move keeps the view scrolling while the mouse rests outside it.
    if (IsDragging(view))
        WpvMouseMove(document, *view.activeFlow, view, WpvMouseTrack().last, objDrag.keys, false);
    if (UpdateOneDisplay(document, view))
        return &view;
    if (document.layoutState != DocLayoutState::Idle)
        return LayIdleJob(&view);
    if (!IsDragging(view))
        WpvStopIdleJob();
    return &view;
}

}  // namespace

void WpvIdleJob(intptr_t) {
    // The layout has a job of its own, which sees to documents that are not active.
    DocView* view = ActiveView();
    if (!view || !WpvGetDC(*view)) {
        WpvStopIdleJob();
        return;
    }

    if (!view->document->flags2.Has(DocFlag2::Loading))
        view = WorkFor(*view);
    if (view)
        WpvReleaseDC(*view);
}

bool WpvStartIdleJob() {
    return AppAddIdleJob(WpvIdleJob, 0) >= 0;
}

void WpvStopIdleJob() {
    AppRemoveIdleJob(WpvIdleJob, 0);
}

void WpvScheduleIdle() {
    WpvIdleWork().statusUpdate = true;
    WpvStartIdleJob();
}

void WpvScheduleStripFill() {
    WpvIdleWork().stripFill = true;
    WpvStartIdleJob();
}

IdleWork& WpvIdleWork() {
    static IdleWork work;
    return work;
}
