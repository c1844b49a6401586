/*
 * Moves the caret and stretches the selection for the keyboard commands. A command hands
 * `WpvMoveCaret` a step function and a set of motion flags; the step changes the caret of the
 * view, directly or by way of `Extend` when a range grows, and `Settle` then works out where the
 * new position lies. Scrolling, the visible caret and the notice of a changed selection follow in
 * that order. Two values stay in the caret between commands: `desiredX`, the column for moves up
 * and down, and `pageY`, the height in the window for paging. Steps rely on `WpvMoveCaret` having
 * a drawing context and a placed selection before it calls them.
 */
#include "docwin/motion.h"

#include <optional>

#include "document/document.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/text_hit.h"
#include "docwin/view.h"
#include "graphics/context.h"
#include "objects/frames/navigation.h"
#include "objects/painting/page_mapping.h"
#include "objects/painting/text_painter.h"
#include "text/layout.h"
#include "text/positions.h"

namespace {

// Tells `Settle` what to do with the remembered column and height after a step, and `WpvMoveCaret`
// whether to ask for a scroll to the caret.
enum class Motion : uint8_t {
    SetsDesiredX = 0x01,
    KeepsDesiredX = 0x02,
    ForgetsPageY = 0x04,
    Scrolls = 0x08,
};
using MotionFlags = FlagSet<Motion>;

constexpr MotionFlags kSideways{Motion::SetsDesiredX, Motion::ForgetsPageY, Motion::Scrolls};
// The column outlives short lines: from x 3000, a line that ends at 1200 shows the caret at 1200,
// but `desiredX` stays 3000 and applies again on the next longer line.
constexpr MotionFlags kUpOrDown{Motion::KeepsDesiredX, Motion::ForgetsPageY, Motion::Scrolls};

/// Changes the caret's position, and tells what it did.
using Step = MoveFlags (*)(DocView& view, bool extend);

/// Only the end of a range may enter the paragraph that closes the flow.
EndParagraph Reach(bool extend) {
    return extend ? EndParagraph::Include : EndParagraph::Exclude;
}

// For steps that report a plain bool. The empty set makes `WpvMoveCaret` return false.
MoveFlags MovedIf(bool moved) {
    return moved ? MoveFlags(Move::Succeeded) : MoveFlags();
}

// The order matters: the column may still change the position, locating the position gives
// `caret.x`, and only then can `desiredX` be taken from it.
void Settle(DocView& view, MotionFlags flags) {
    SelectionEnd& caret = view.caret;
    if (flags.Has(Motion::KeepsDesiredX))
        PosLineAtX(*view.activeFlow, caret.position, caret.desiredX);
    WpvLocatePosition(*view.activeFlow, view, caret);
    if (flags.Has(Motion::SetsDesiredX))
        caret.desiredX = caret.x;
    // The next paging command then measures the caret's height in the window afresh.
    if (flags.Has(Motion::ForgetsPageY))
        caret.pageY = kNoPageY;
}

// Moves the caret's end of the range and redraws the highlight just between its old and new
// places. The step's own result is passed on.
MoveFlags Extend(DocView& view, DrawContext& context, Step step, MotionFlags flags) {
    if (!view.HasRange()) {
        // A new range is anchored where the caret stands, so this must come before the step.
        view.anchor = view.caret;
        WpvHideCaret(view);
    }
    const SelectionEnd previous = view.caret;
    const MoveFlags result = step(view, true);
    const bool failed = result == kMoveFailed;
    const bool scrolled = !failed && result.Has(Move::Scrolled);
    // At a limit the step may have gone to the very start of the text instead of to another line.
    // Applying the old column there would pull the caret away again, so it is left out, though
    // `desiredX` itself is kept.
    Settle(view, !failed && result.Has(Move::AtLimit) ? flags.Without(Motion::KeepsDesiredX) : flags);
    {
        // What has scrolled in gets its highlight from painting.
        std::optional<ScopedDrawState> saved;
        if (scrolled) {
            saved.emplace(context);
            GfxExcludeUpdateRgn(context, view.window);
        }
        RndDrawSelection(context, *view.activeFlow, view, kNoAreaMapped, previous, view.caret);
    }

    // Both tests are needed: ends with the same position but a different x still count as a range.
    if (WpvSamePlace(view.caret.position, view.anchor.position) && view.caret.x == view.anchor.x) {
        WpvEndEmptyRange(view);
    } else {
        view.selectionMode = SelectionMode::Range;
        view.selectionShown = true;
    }
    // Comes after the mode is set, so that the painting of the uncovered part already finds a
    // range to highlight.
    if (scrolled)
        UpdateWindow(view.window);
    return result;
}

// Gives false without running the step if there is no drawing context or the selection cannot be
// placed. A step that reports a limit still goes through scrolling and the notice, and then gives
// false.
bool WpvMoveCaret(DocView& view, bool extend, Step step, MotionFlags flags) {
    ViewDc context(view);
    if (!context || !WpvEnsureSelectionPlaced(view))
        return false;

    MoveFlags result;
    if (extend) {
        result = Extend(view, *context, step, flags);
    } else {
        // The highlight goes while caret and anchor still mark the old range; after the step they
        // no longer would.
        WpvSetSelectionShown(view, false);
        view.selectionMode = SelectionMode::Caret;
        result = step(view, false);
        Settle(view, flags);
    }

    // Adds to the request and does not overwrite it, since a step may have raised it itself, as
    // `WpvMoveCaretToPoint` does for commands that pass no flags.
    WpvScrollToCaretPending() |= flags.Has(Motion::Scrolls);
    WpvHonourPendingScroll(view);
    if (!extend)
        WpvShowCaret(view);
    WpvSelectionChanged(view);
    return !result.Empty() && !result.Has(Move::AtLimit);
}

enum class From { RangeStart, RangeEnd };

// Without `extend` a range first shrinks to the given end, and the step is still made from there.
bool Go(DocView& view, bool extend, From from, Step step, MotionFlags flags = kSideways) {
    if (!extend)
        WpvCollapseSelection(view, from == From::RangeEnd, false);
    return WpvMoveCaret(view, extend, step, flags);
}

// Steps through the text ----------------------------------------------------------------------------------------------

/// A step forward needs the lines that follow the caret's, which a layout under way may not have made yet.
TextPos& CaretWithLinesAhead(DocView& view) {
    TextFlow& flow = *view.activeFlow;
    const auto layoutIsNear = [&] {
        const Paragraph* at = LayCursorPosition().paragraph;
        const Paragraph* own = view.caret.position.paragraph;
        return LayCurrentFlow() != &flow || at == own || at == own->next;
    };
    // Lays out step by step while the work is in the caret's paragraph or the one after it, or
    // while another flow is the current one. It stops once layout has passed on, the flow is
    // finished or a step fails.
    while (flow.IsPending() && layoutIsNear() && LayStepAndPaint(flow, view) != StepResult::Failed) {
    }
    // The layout steps may have remade the caret's lines, so it is placed again before the
    // reference is given out. Callers change the position through that reference.
    WpvEnsureSelectionPlaced(view);
    return view.caret.position;
}

MoveFlags WpvStepNextChar(DocView& view, bool extend) {
    return PosNextChar(CaretWithLinesAhead(view), Reach(extend));
}

MoveFlags WpvStepPrevChar(DocView& view, bool) {
    return PosPrevChar(view.caret.position);
}

MoveFlags WpvStepNextLine(DocView& view, bool extend) {
    return PosNextLine(CaretWithLinesAhead(view), Reach(extend));
}

MoveFlags WpvStepPrevLine(DocView& view, bool extend) {
    return PosPrevLine(view.caret.position, SkipGroup::Yes, extend ? OnFirstLine::GoToStart : OnFirstLine::Stay);
}

MoveFlags WpvStepLineHome(DocView& view, bool extend) {
    TextPos& caret = view.caret.position;
    // A range that ends where a line starts looks as if it ended in the line before.
    if (extend && view.HasRange() && WpvPrecedes(view.anchor.position, caret) && WpvStartsVisualLine(caret))
        return WpvStepPrevLine(view, extend);
    PosLineStart(caret, SkipGroup::Yes);
    return Move::Succeeded;
}

MoveFlags WpvStepLineEnd(DocView& view, bool extend) {
    // A range takes in the whole line by ending where the next one begins. The command's flags do
    // not restore a column, so the caret stays where the line step puts it.
    if (extend)
        return WpvStepNextLine(view, extend);
    PosLineEnd(view.caret.position);
    return Move::Succeeded;
}

MoveFlags WpvStepNextWord(DocView& view, bool extend) {
    return PosNextWord(CaretWithLinesAhead(view), Reach(extend));
}

MoveFlags WpvStepPrevWord(DocView& view, bool) {
    return PosPrevWord(view.caret.position);
}

MoveFlags WpvStepNextParagraph(DocView& view, bool extend) {
    return PosNextParagraph(CaretWithLinesAhead(view), Reach(extend));
}

MoveFlags WpvStepParagraphStart(DocView& view, bool) {
    return PosParagraphStart(view.caret.position);
}

MoveFlags WpvStepNextSentence(DocView& view, bool extend) {
    // A sentence may run on through any number of paragraphs.
    if (view.activeFlow->IsPending())
        LayRunFlow(*view.activeFlow, view);
    return PosNextSentence(CaretWithLinesAhead(view), Reach(extend));
}

MoveFlags WpvStepPrevSentence(DocView& view, bool) {
    return PosPrevSentence(view.caret.position);
}

MoveFlags WpvStepWordEnd(DocView& view, bool) {
    return MovedIf(PosWordEndRight(CaretWithLinesAhead(view)));
}

MoveFlags WpvStepWordStart(DocView& view, bool) {
    return MovedIf(PosWordStartLeft(view.caret.position));
}

/// Once at the very start or end of a frame's text, the same key goes on to the main text.
void LeaveFrameIf(bool atLimit, DocView& view) {
    if (atLimit && !WpvKeepsToFrames(*view.document))
        TfrActivateFlow(view.document->mainFlow, view);
}

MoveFlags WpvStepFlowStart(DocView& view, bool extend) {
    TextPos& caret = view.caret.position;
    // Leaving the frame comes first: `activeFlow` is read afterwards, and `caret` refers to the
    // view's own position, so both then belong to the flow that was entered.
    LeaveFrameIf(!extend && !caret.paragraph->prev && PosAtParagraphStart(caret), view);
    // Works on a copy, so that a failure leaves the caret where it was.
    TextPos start = caret;
    if (PosFlowStart(*view.activeFlow, view, start) == kMoveFailed)
        return kMoveFailed;
    caret = start;
    return Move::Succeeded;
}

MoveFlags WpvStepFlowEnd(DocView& view, bool extend) {
    TextPos& caret = view.caret.position;
    // The end paragraph is tested first, which keeps `next` from being followed beyond it.
    const bool inLastParagraph = caret.paragraph->IsEnd() || caret.paragraph->next->IsEnd();
    LeaveFrameIf(!extend && inLastParagraph && caret.offset == caret.paragraph->length, view);
    TextPos end = caret;
    if (PosFlowStart(*view.activeFlow, view, end) == kMoveFailed ||
        PosFlowEnd(*view.activeFlow, view, end, Reach(extend)) == kMoveFailed)
        return kMoveFailed;
    caret = end;
    return Move::Succeeded;
}

// Steps across the window ---------------------------------------------------------------------------------------------

bool MapCaretArea(DocView& view) {
    return RndMapPage(*view.activeFlow, view, view.caret.area, *view.dc);
}

/// The height in the window that the caret keeps while the text is paged.
int WpvCaretWindowY(DocView& view) {
    SelectionEnd& caret = view.caret;
    if (caret.pageY != kNoPageY)
        return caret.pageY;
    const bool mapped = MapCaretArea(view);
    const int top = GfxLogToDevY(*view.dc, caret.top);
    const int height = WpvPixelsY(view, caret.height);
    const int windowHeight = WpvClientRect(view).bottom;
    // With a window 600 pixels high, a caret 20 high at 100 gives 110. One out of sight gives 20,
    // its own height, and one out of sight that is as tall as the window gives 300.
    if (mapped && top + height >= 0 && top <= windowHeight)
        caret.pageY = top + height / 2;
    else
        caret.pageY = height < windowHeight ? height : windowHeight / 2;
    return caret.pageY;
}

constexpr int kNoScroll = -1;

// Places the caret as if the point had been clicked, then puts back what that may have disturbed.
// The point is in the window as it stands before any scrolling.
MoveFlags WpvMoveCaretToPoint(DocView& view, bool extend, POINT point, FlowEnd towards, int scrollCode) {
    TextFlow& flow = *view.activeFlow;
    const SelectionEnd caret = view.caret;
    const SelectionEnd anchor = view.anchor;
    FlagSet<TextHit> hits = TextHit::MainFlow;
    // The text of page objects is left out only when a range in the main text grows; a range
    // inside a frame needs it to find its own flow.
    hits.Assign(TextHit::PageObjects, !extend || !flow.IsMain());
    hits.Assign(TextHit::NearestFrame, !extend && WpvKeepsToFrames(*view.document));
    const bool placed = WpvPlaceCaretAtWindowPoint(view, point, hits);

    if (extend && (!placed || view.activeFlow != &flow)) {
        // A range cannot leave its frame, so it runs to the end of the frame's text.
        TfrActivateFlow(flow, view);
        view.caret = caret;
        view.anchor = anchor;
        WpvScrollToCaretPending() = true;
        return towards == FlowEnd::Start ? WpvStepFlowStart(view, true) : WpvStepFlowEnd(view, true);
    }

    view.anchor = anchor;
    view.selectionShown = true;
    view.selectionMode = extend ? SelectionMode::Range : SelectionMode::Caret;
    // Scrolls after the hit test, because the point was reckoned from the old scroll position.
    if (scrollCode != kNoScroll)
        WpvVScroll(*view.document, view, scrollCode, 0, false);
    // The saved caret already holds the height that `PointWindowsAway` stored, so repeated paging
    // aims from the same height and does not drift.
    view.caret.pageY = caret.pageY;
    // Maps the area again, as the caret may be in another one and the window may have scrolled.
    view.caret.desiredX = MapCaretArea(view) ? GfxDevToLogX(*view.dc, point.x) : caret.desiredX;
    return scrollCode == kNoScroll ? MoveFlags(Move::Succeeded) : MoveFlags(Move::Succeeded, Move::Scrolled);
}

// The result usually lies outside the window: with a height of 600 and the caret at 110, one
// window down is 710 and one up is -490.
POINT PointWindowsAway(DocView& view, int windows) {
    const int y = WpvCaretWindowY(view) + windows * WpvClientRect(view).bottom;
    // Needed even after the call above, which returns early without mapping anything when `pageY`
    // is already known.
    MapCaretArea(view);
    return {GfxLogToDevX(*view.dc, view.caret.desiredX), y};
}

MoveFlags WpvStepPageDown(DocView& view, bool extend) {
    return WpvMoveCaretToPoint(view, extend, PointWindowsAway(view, 1), FlowEnd::End, SB_PAGEDOWN);
}

MoveFlags WpvStepPageUp(DocView& view, bool extend) {
    return WpvMoveCaretToPoint(view, extend, PointWindowsAway(view, -1), FlowEnd::Start, SB_PAGEUP);
}

MoveFlags WpvStepWindowTop(DocView& view, bool extend) {
    return WpvMoveCaretToPoint(view, extend, {0, 0}, FlowEnd::Start, kNoScroll);
}

MoveFlags WpvStepWindowBottom(DocView& view, bool extend) {
    return WpvMoveCaretToPoint(view, extend, {0, WpvClientRect(view).bottom}, FlowEnd::End, kNoScroll);
}

}  // namespace

// Shrinking a range to its end is the whole move; the step is made only when there was nothing to
// collapse. `WpvCmdLeft` does the same at the start.
bool WpvCmdRight(DocView& view, bool extend) {
    return (!extend && WpvCollapseSelection(view, true, true)) ||
           WpvMoveCaret(view, extend, WpvStepNextChar, kSideways);
}

bool WpvCmdLeft(DocView& view, bool extend) {
    return (!extend && WpvCollapseSelection(view, false, true)) ||
           WpvMoveCaret(view, extend, WpvStepPrevChar, kSideways);
}

bool WpvCmdDown(DocView& view, bool extend) {
    return Go(view, extend, From::RangeEnd, WpvStepNextLine, kUpOrDown);
}

bool WpvCmdUp(DocView& view, bool extend) {
    return Go(view, extend, From::RangeStart, WpvStepPrevLine, kUpOrDown);
}

bool WpvCmdHome(DocView& view, bool extend) {
    return Go(view, extend, From::RangeStart, WpvStepLineHome);
}

bool WpvCmdEnd(DocView& view, bool extend) {
    return Go(view, extend, From::RangeEnd, WpvStepLineEnd);
}

bool WpvCmdNextWord(DocView& view, bool extend) {
    return Go(view, extend, From::RangeEnd, WpvStepNextWord);
}

bool WpvCmdPrevWord(DocView& view, bool extend) {
    return Go(view, extend, From::RangeStart, WpvStepPrevWord);
}

bool WpvCmdNextParagraph(DocView& view, bool extend) {
    return Go(view, extend, From::RangeEnd, WpvStepNextParagraph);
}

bool WpvCmdParagraphStart(DocView& view, bool extend) {
    return Go(view, extend, From::RangeStart, WpvStepParagraphStart);
}

bool WpvCmdNextSentence(DocView& view, bool extend) {
    return Go(view, extend, From::RangeEnd, WpvStepNextSentence);
}

bool WpvCmdPrevSentence(DocView& view, bool extend) {
    return Go(view, extend, From::RangeEnd, WpvStepPrevSentence);
}

bool WpvCmdFlowStart(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepFlowStart, kSideways);
}

bool WpvCmdFlowEnd(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepFlowEnd, kSideways);
}

// No flags, because `WpvMoveCaretToPoint` sets the column, the height and the scrolling itself.
bool WpvCmdPageDown(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepPageDown, {});
}

bool WpvCmdPageUp(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepPageUp, {});
}

bool WpvCmdWindowTop(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepWindowTop, {});
}

bool WpvCmdWindowBottom(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepWindowBottom, {});
}

bool WpvCmdWordEnd(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepWordEnd, kSideways);
}

// Extending asks for no scroll of its own, so selecting a word does not add one for its start.
bool WpvCmdWordStart(DocView& view, bool extend) {
    return WpvMoveCaret(view, extend, WpvStepWordStart, extend ? kSideways.Without(Motion::Scrolls) : kSideways);
}

void WpvSelectWord(DocView& view) {
    // The plain move goes first, since the extending one anchors the range where it ends. In "one
    // two" with the caret at 5, the anchor lands at 7 and the caret at 4.
    WpvCmdWordEnd(view, false);
    WpvCmdWordStart(view, true);
}
