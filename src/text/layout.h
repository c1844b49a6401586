// Laying text out, a line at a time.
//
// A change only marks its flow from some place on and queues it. An idle job then makes one line for each turn, so that
// typing never waits; whoever needs lines at once runs the same steps through one of the LayRun functions.
#pragma once

#include "document/doc_view.h"
#include "document/document.h"

enum class InvalidateFlag : uint16_t {
    BeginNow = 0x0001,      ///< Also makes the flow the one that the layout works on.
    KeepPosition = 0x2000,  ///< The very start of the flow still counts as a place to resume at.
    RebuildAll = 0x4000,    ///< Lines are made anew even where the text has not changed.
};
using InvalidateFlags = FlagSet<InvalidateFlag>;

/// For a flow whose fonts, size or fields have changed.
inline constexpr InvalidateFlags kRebuildNow{InvalidateFlag::RebuildAll, InvalidateFlag::BeginNow};

/// Marks the flow for layout from the start of a line on, or from its beginning for null.
bool LayInvalidateFrom(TextFlow& flow, const TextPos* position, InvalidateFlags flags = {});

void LayQueueDocument(Document& doc);

/// Must be called before a flow or a document is freed.
void LayDequeueFlow(TextFlow& flow);
void LayDequeueDocument(Document& doc);

enum class StepResult {
    Failed = 0,
    Complete = 1,
    Background = 3,  ///< More to do, below what the view shows.
    Queued = 4,      ///< Finishing the flow has invalidated it again.
    Working = 5,
    MovedOn = 6,  ///< No line to show: the layout went on to another area.
};

/// Makes one line.
StepResult LayStep(TextFlow& flow, DocView& view);

/// Makes one line and draws it; never gives MovedOn.
StepResult LayStepAndPaint(TextFlow& flow, DocView& view);

bool LayRunFlow(TextFlow& flow, DocView& view);
bool LayFinishQueuedFlows(Document& doc, DocView& view);

/// Runs the layout, drawing as it goes, until the line of the caret is known; false if it never is.
bool LayRunUntilCaretShown(TextFlow& flow, DocView& view);
bool LayRunUntilSelectionShown(DocView& view);

/// Runs the layout, drawing as it goes, until it has passed `y` in the area.
void LayRunUntilPoint(TextFlow& flow, DocView& view, int area, int y);

enum class LayoutStatus { Silent, Shown };
void LayFormatUntil(TextFlow& flow, DocView& view, int area, LayoutStatus status);

/// One turn of the idle job. `view` is the one whose context the job holds, or null; gives the one it holds afterwards.
DocView* LayIdleJob(DocView* view);

/// Whether a frame is laid out from its start, or only as far as it is pending.
enum class Reformat { Pending, All };

bool LayReformatObject(DocView& view, PageObject& object, Reformat extent);
bool LayReformatDocument(Document& doc, DocView& view);
bool LayReformatVisiblePages(DocView& view);

/// Shows a page that the main flow has gained: in the status strip, the scroll ranges and the window.
void LayRedrawPageOfFlow(TextFlow& flow, DocView& view, int page);

/// Looks again for the objects around which the text of the current area flows.
void LayCollectWrapObjects(TextFlow& flow);

/// The flow on which the layout is working, or null, and where its next line begins (no paragraph when it has ended).
TextFlow* LayCurrentFlow();
const TextPos& LayCursorPosition();

/// What the last run found: how far down its area the text reaches, and whether it is too long for it.
int LayUsedHeight();
bool LayTextOverflows();

/// The stretches between objects that the line just made was given, before its indents.
struct LineSegment {
    int left;
    int right;
};
std::span<const LineSegment> LayLineSegments();
