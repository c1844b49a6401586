// Taking the layout through a flow: starting or resuming it, going from paragraph to paragraph, and finishing it.
#include "document/inline_codes.h"
#include "docwin/scrolling.h"
#include "docwin/status_bar.h"
#include "foundation/util.h"
#include "objects/anchored.h"
#include "objects/frames/auto_size.h"
#include "objects/page_lists.h"
#include "objects/painting/alignment.h"
#include "text/fields/numbering.h"
#include "text/format_tables.h"
#include "text/layout/state.h"

// Holds the layout state and moves its cursor through one flow at a time. LayBeginFlow puts the
// cursor at the restart position or at the top. Each LayFormatPiece then saves the cursor, makes
// or reuses lines there, moves down and, when the paragraph is finished, enters the next one.
// LayFinishFlow closes the run by measuring the text and emptying the areas it did not reach.
// Because only the cursor before the last piece is saved, LayRestoreCursor can take back no more
// than that piece.
LayoutState layout;

namespace {

/// The cursor's y keeps a 16.16 fraction, so that a flow's spread of lines adds up without rounding.
constexpr auto kHalfUnit = static_cast<uint16_t>(kFixedPointOne / 2);
constexpr int kLevelMask = 0x000F;

// The low four bits of levelWord hold the outline level and the others are kept. A level of 20 is
// cut to 15, since it would otherwise spill into those bits. The end paragraph gets a default
// format without a look at the table.
void LayLoadParaFormat(const Document& doc, Paragraph& paragraph) {
    layout.format = paragraph.IsEnd() ? ParaFormat{} : doc.paraFormats[paragraph.format];
    const int level =
        paragraph.flags.Has(ParaFlag::NoOutlineLevel) ? 0 : std::min<int>(layout.format.level, kLevelMask);
    paragraph.levelWord = static_cast<int16_t>((paragraph.levelWord & ~kLevelMask) | level);
}

/// Puts the cursor before the first character of a paragraph.
void EnterParagraph(const Document& doc, Paragraph& paragraph, int number) {
    paragraph.number = number;
    LayLoadParaFormat(doc, paragraph);
    // Takes the character format from the paragraph format loaded just before. The line and offset
    // go back to 0, so a caller that resumes further on must set them afterwards.
    layout.cursor.pos = {.paragraph = &paragraph, .number = number, .format = layout.format.charFormat};
    layout.cursor.lineFlags = {};
}

// Adds whole units and a 16.16 amount, carrying between them. With a fraction of one half, 10
// units and 1.5 move y by 12 and leave no fraction. A negative amount works too, as the shift
// rounds down and the low bits stay positive.
void AdvanceY(int units, int32_t fixedPoint) {
    LayoutCursor& cursor = layout.cursor;
    const int64_t fraction = int64_t{cursor.yFraction} + fixedPoint;
    cursor.y = Coordinate(cursor.y + units + static_cast<int>(fraction >> kFixedPointBits));
    cursor.yFraction = static_cast<uint16_t>(fraction);
}

void StartAtTop(TextFlow& flow) {
    Document& doc = *flow.document;
    FlowArea& area = flow.areas[0];
    layout.area = 0;
    layout.cursor = {.y = area.insets.top, .yFraction = kHalfUnit, .borderPending = true};
    EnterParagraph(doc, *flow.first, 0);
    // Copied from the cursor, so it has to follow EnterParagraph.
    area.start = layout.cursor.pos;
    area.section = flow.first->section;
    area.anchored = nullptr;
    if (doc.sections.Has(area.section))
        doc.sections[area.section].number = 1;
    if (flow.IsMain() && doc.pages)
        doc.pages[0].top = doc.firstPageTop;
    NumRestart();
}

/// Whether the restart position names a paragraph of the flow, with only finished ones before it. It may name one that
/// has been deleted since, so it is not touched until then. Renumbers the paragraphs on the way.
bool CanResume(const TextFlow& flow) {
    int number = 0;
    // A paragraph without lines ends the search, so ResumeLine can count on at least one.
    for (Paragraph* paragraph = flow.first; paragraph && paragraph->lineCount > 0; paragraph = paragraph->next) {
        paragraph->number = number++;
        // Tested before NeedsLayout, because the restart paragraph may itself be waiting for
        // layout; only those before it must be finished.
        if (paragraph == flow.restart.paragraph)
            return true;
        if (paragraph->flags.Has(ParaFlag::NeedsLayout))
            break;
    }
    return false;
}

/// The first piece of the nearest line, from the position's backwards, at which the text can be picked up.
int ResumeLine(const TextPos& restart) {
    const std::span<const TextLine> pieces = restart.paragraph->Lines();
    int line = std::clamp<int>(restart.line, 0, restart.paragraph->lineCount - 1);
    while (line > 0 && (!pieces[line].flags.Has(LineFlag::LineStart) || pieces[line - 1].ShowsField() ||
                        pieces[line - 1].End() > restart.offset))
        --line;
    return line;
}

/// Lists again the floating objects in the lines of the current area that lie before the cursor. The old list may
/// hold objects that have been deleted with their text.
void RelinkAnchoredObjects(TextFlow& flow) {
    const TextPos& cursor = layout.cursor.pos;
    FlowArea& area = flow.areas[layout.area];
    area.anchored = nullptr;
    for (Paragraph* paragraph = flow.first; paragraph != cursor.paragraph->next; paragraph = paragraph->next) {
        if (!paragraph->flags.HasAny(kParaOwnsObjects))
            continue;
        // In the cursor's own paragraph only the pieces before the cursor count, as the rest are
        // still to be laid out.
        for (const TextLine& piece :
             paragraph->Lines().first(paragraph == cursor.paragraph ? cursor.line : paragraph->lineCount)) {
            const bool isObject = piece.area == layout.area && piece.flags.Has(LineFlag::Object);
            PageObject* object = isObject ? AnchorObject(paragraph->text + piece.offset) : nullptr;
            if (!object || object->anchorFlags.placement != AnchorPlacement::Floating)
                continue;
            object->prev = nullptr;
            // Each object goes in at the front, so the list runs backwards through the text.
            object->next = std::exchange(area.anchored, object);
            if (object->next)
                object->next->prev = object;
        }
    }
}

bool Resume(TextFlow& flow) {
    if (!flow.restart.paragraph || !CanResume(flow))
        return false;
    Paragraph& paragraph = *flow.restart.paragraph;
    const int line = ResumeLine(flow.restart);
    const TextLine& piece = paragraph.lines[line];
    // The first line of the flow is left to StartAtTop, which also resets the area, the numbering
    // and the top of the first page.
    if (piece.area >= flow.areaCount || (line == 0 && !paragraph.prev))
        return false;

    layout.area = piece.area;
    layout.cursor = {.y = piece.top, .yFraction = kHalfUnit, .borderPending = piece.flags.Has(LineFlag::BorderTop)};
    EnterParagraph(*flow.document, paragraph, paragraph.number);
    layout.cursor.pos.line = line;
    if (line > 0)
        LaySkipLineEnd(paragraph.lines[line - 1]);
    else
        layout.cursor.borderPending |= LayBorderGroupEnds(*flow.document, *paragraph.prev);
    RelinkAnchoredObjects(flow);
    // The cursor has jumped, so list numbers counted elsewhere must not be carried on from.
    NumForget();
    return true;
}

// The test of the line count comes first because the last test reads that line. In the main flow a
// line may move to another page and be kept; in other flows a change of area means making it anew.
bool MustRebuildLines(const TextFlow& flow, const Paragraph& paragraph) {
    const int line = layout.cursor.pos.line;
    return line >= paragraph.lineCount || layout.wrap.Any() || layout.format.relayout != 0 ||
           paragraph.flags.HasAny({ParaFlag::NeedsLayout, ParaFlag::ObjectsChanged, ParaFlag::Wrapped}) ||
           (!flow.IsMain() && paragraph.lines[line].area != layout.area);
}

// Looks at the pieces from `first` up to but not including `end`. They are aligned before an
// object is placed, so that it is placed by the final position of its piece.
void PlaceAnchoredObjects(TextFlow& flow, Paragraph& paragraph, int first, int end) {
    for (const TextLine& piece : paragraph.Lines().subspan(first, end - first)) {
        if (!piece.flags.Has(LineFlag::Object))
            continue;
        RndAlignPieces(flow, paragraph, first, end);
        ObjPlaceAnchored(flow, *AnchorObject(paragraph.text + piece.offset), paragraph, piece);
    }
}

void NoteBreakBefore(Document& doc, Paragraph& paragraph, const Paragraph& previous) {
    // A section can switch off column breaks, but page breaks still count.
    const bool ignoresColumnBreaks =
        doc.sections.Has(paragraph.section) && doc.sections[paragraph.section].flags.Has(SectionFlag::NoColumnBreaks);
    if (!ignoresColumnBreaks &&
        (layout.format.Get(para_bits::ColumnBreak) || paragraph.flags.Has(ParaFlag::ColumnBreak)))
        layout.breaks.Set(BreakFlag::Column);
    if (layout.format.Get(para_bits::PageBreak) || paragraph.flags.Has(ParaFlag::PageBreak))
        layout.breaks.Set(BreakFlag::Page);

    // An index that names no page layout is passed over, which keeps the lookups below valid.
    if (!paragraph.flags.Has(ParaFlag::StartsPageLayout) || !doc.pageLayouts.Has(paragraph.pageLayout) ||
        !doc.pageLayouts.Has(previous.pageLayout))
        return;
    layout.breaks.Set(BreakFlag::PageLayout);
    layout.cursor.pageLayout = paragraph.pageLayout;
    PageLayout& started = doc.pageLayouts[paragraph.pageLayout];
    // StartPageLayout uses this link later to continue the page numbers.
    started.previousLayout = previous.pageLayout;
    if (!started.flags.Has(PageLayoutFlag::KeepOrdinal))
        started.ordinal = doc.pageLayouts[previous.pageLayout].ordinal + 1;
}

// Hands a section or page layout down from the paragraph before. Only a real change marks the
// paragraph: going from 1 to 2 asks for layout, while 2 to 2 leaves its flags alone.
void CarryOn(int value, int& field, Paragraph& paragraph) {
    if (std::exchange(field, value) != value)
        paragraph.flags.Set({ParaFlag::NeedsLayout, ParaFlag::FormatChanged});
}

void LayNextParagraph(TextFlow& flow) {
    const Paragraph& previous = *layout.cursor.pos.paragraph;
    // A cursor without a paragraph is the sign that the flow has ended.
    if (previous.IsEnd()) {
        layout.cursor.pos.paragraph = nullptr;
        return;
    }
    Paragraph& paragraph = *previous.next;
    EnterParagraph(*flow.document, paragraph, previous.number + 1);
    NoteBreakBefore(*flow.document, paragraph, previous);
    CarryOn(previous.section, paragraph.section, paragraph);
    if (!paragraph.flags.Has(ParaFlag::StartsPageLayout))
        CarryOn(previous.pageLayout, paragraph.pageLayout, paragraph);

    // Lines that went around an object are made anew, in case it is gone.
    if (paragraph.flags.Has(ParaFlag::Wrapped) || paragraph.number >= flow.keepLines)
        paragraph.flags.Set(ParaFlag::NeedsLayout);
    paragraph.flags.Clear(ParaFlag::Wrapped);
    // The mark moves along with the layout. With keepLines at 5, paragraph 5 is rebuilt, then 6
    // raises it to 6, so that a run resumed later does not rebuild the earlier paragraphs again.
    flow.keepLines = std::max(flow.keepLines, paragraph.number);
}

}  // namespace

bool LayBeginFlow(TextFlow& flow) {
    if (!flow.first || flow.areaCount == 0)
        return false;
    layout.flow = &flow;
    layout.overflows = false;
    if (!Resume(flow))
        StartAtTop(flow);
    // The paragraph where a run begins is not entered through LayNextParagraph, which makes this
    // check for the others.
    if (flow.keepLines == 0)
        layout.cursor.pos.paragraph->flags.Set(ParaFlag::NeedsLayout);

    // Must follow Resume or StartAtTop, which choose the area and renew its list of floating
    // objects.
    LayStartArea(flow, layout.area);
    if (layout.visibility != AreaVisibility::Below)
        flow.document->layoutState = DocLayoutState::Visible;
    flow.state = FlowState::Started;
    return true;
}

// Takes back the last piece. The format is loaded again because the cursor may have entered
// another paragraph since, and a list number met in the piece would otherwise count twice.
void LayRestoreCursor(const TextFlow& flow) {
    layout.cursor = layout.saved;
    LayLoadParaFormat(*flow.document, *layout.cursor.pos.paragraph);
    NumForget();
}

bool LayFormatPiece(TextFlow& flow, DocView& view) {
    LayoutCursor& cursor = layout.cursor;
    Paragraph& paragraph = *cursor.pos.paragraph;
    // Only the flags of a field that is still open pass on to the next piece.
    cursor.lineFlags = cursor.lineFlags & kGroupFlags;
    layout.saved = cursor;
    layout.breaks = {};
    if (!(MustRebuildLines(flow, paragraph) ? LayFillLines(flow) : LayRelayoutLines(flow)))
        return false;
    // Has to run before LayNextParagraph, while both line numbers still belong to this paragraph.
    PlaceAnchoredObjects(flow, paragraph, layout.saved.pos.line, cursor.pos.line);

    layout.caretFound = view.activeFlow == &flow && LayUpdateViewLine(view.caret, flow);
    if (view.activeFlow == &flow && view.HasRange())
        LayUpdateViewLine(view.anchor, flow);

    // After an overflow y stays where it is, as the piece did not fit in the area.
    if (!layout.breaks.Has(BreakFlag::Overflow) && !paragraph.IsEnd())
        AdvanceY(layout.pitch, flow.lineSpread);
    // A merge picture that changes its size asks for the layout that is running already.
    flow.state = flow.state == FlowState::Queued ? FlowState::Started : flow.state;
    // Points to the start of the piece just made, not past it, so a resumed run makes or checks
    // that piece again.
    flow.restart = layout.saved.pos;
    if (layout.paragraphFinished)
        LayNextParagraph(flow);
    return true;
}

void LayFinishFlow(TextFlow& flow, DocView& view) {
    // Takes back one spread, so that three advances count only the two gaps between them.
    AdvanceY(0, -flow.lineSpread);
    layout.usedHeight = layout.cursor.y;
    // A floating object may reach lower than the last line.
    for (const PageObject& object : ObjectChain(flow.areas[layout.area].anchored))
        layout.usedHeight = std::max(layout.usedHeight, object.y + object.height);
    for (FlowArea& unused : std::span(flow.areas, flow.areaCount).subspan(layout.area + 1)) {
        unused.start = {};
        unused.anchored = nullptr;
    }
    flow.keepLines = TextFlow::kKeepAllLines;
    // Comes before TfrAutoSize, since a change of size can queue the flow again and that request
    // must survive.
    LayDequeueFlow(flow);

    Document& doc = *flow.document;
    if (!flow.IsMain())
        return TfrAutoSize(flow, view);
    doc.pageCount = flow.areaCount;
    if (doc.views) {
        WpvSetScrollRanges(*doc.views);
        WpvUpdateStatusBar(*doc.views, false);
    }
}

TextFlow* LayCurrentFlow() {
    return layout.flow;
}

const TextPos& LayCursorPosition() {
    return layout.cursor.pos;
}

// LayFinishFlow sets this and LayBeginFlow does not clear it, so during a run it may still hold
// the height of an earlier one.
int LayUsedHeight() {
    return layout.usedHeight;
}

// Unlike the used height, this is cleared when a flow is begun.
bool LayTextOverflows() {
    return layout.overflows;
}
