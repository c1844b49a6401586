// The paragraph side of the format strip, and what the horizontal ruler shows of the selection.
#include <optional>

#include "controls/button.h"
#include "docwin/format_strip.h"
#include "docwin/rulers/ruler.h"
#include "docwin/scrolling.h"
#include "docwin/selection.h"
#include "docwin/strip_items.h"
#include "foundation/memory.h"
#include "objects/editing/selection.h"
#include "objects/frames/flows.h"
#include "res/designer.h"
#include "res/docwin.h"

namespace {

// What the strip was last given, kept once for all views. Both start at zero, so a style numbered
// 0 first reaches the list through a refresh.
int shownAlignment, shownStyle;

/// Remembers a value, and tells whether it is new.
bool Changes(int& last, int value) {
    return std::exchange(last, value) != value;
}

void ShowVerticalAlignment(const DocView& view) {
    // A frame that follows its text has no room in which to align it.
    const TextFrame* frame = TfrFlowOwner(*view.activeFlow);
    const bool applies = !frame || frame->options.verticalFit == FrameFit::None;
    // Button states count from 1, so an alignment of 0 is sent as 1.
    const int state = applies ? static_cast<int>(view.activeFlow->Alignment()) + 1 : kMixedButtons;
    if (SendToStrip(cmd::TextAtTop, button_msg::GetCheck) != state)
        SendToStrip(cmd::TextAtTop, button_msg::SetCheck, state);
    // Sent on each call, because the tool can change while the alignment stays the same.
    SendToStrip(cmd::TextAtTop, WM_ENABLE, applies && IsTextTool(view.tool), kWholeGroup);
}

void ShowAlignmentAndStyle(const Document& document, const ParaChange& format, bool refresh) {
    const int alignment = format.IsMixed(para_bits::Alignment) ? kMixedButtons : format.Get(para_bits::Alignment) + 1;
    // Changes stands before the refresh test so that it runs, and stores the new value, even when
    // a refresh would send it anyway.
    if (Changes(shownAlignment, alignment) || refresh)
        SendToStrip(cmd::StripAlignLeft, button_msg::SetCheck, alignment);
    if (!Changes(shownStyle, format.style) && !refresh)
        return;
    // A style number that the table lacks leaves the list without a chosen entry.
    if (!document.paraStyles.Has(format.style)) {
        ShowInStripList(cmd::StyleList, -1, "");
        return;
    }
    const char* name = document.paraStyles[format.style].name;
    // The entry is looked up by name, since the style's number is its place in the table and not
    // in the list.
    const LRESULT entry = SendToStrip(cmd::StyleList, combo_msg::FindExact, -1, AsParam(name));
    ShowInStripList(cmd::StyleList, static_cast<int>(entry), name);
}

void ShowTabsAndIndents(Document& document, DocView& view) {
    const ParaChange& format = view.caretParaFormat;
    RulerShown& shown = document.rulerShown;
    TextPos start, end;
    // The anchor may lie behind the caret; the merge and the first paragraph below need the two
    // ends in text order.
    WpvOrderSelection(view, start, end);
    // The ruler changes its own copy during a drag, and leaves out what is no change, so the stops are always sent.
    if (document.tabSets.Has(format.tabSet)) {
        shown.tabSet = format.tabSet;
        RulControl(view.hRuler, RulerCommand::SetTabs, 0, AsParam(&document.tabSets[format.tabSet]));
    } else if (const ScopedMem<TabSet> merged{TabMergeParagraphs(document, *start.paragraph, end.paragraph)}) {
        // No single table entry describes merged stops, hence -1. The merged set is freed when
        // this branch ends, and if the merge yields none, both the ruler and the record keep what
        // they had.
        shown.tabSet = -1;
        RulControl(view.hRuler, RulerCommand::SetTabs, 0, AsParam(merged.Get()));
    }

    // A mixed indent shows where the first paragraph has it.
    const ParaFormat& first = document.paraFormats[start.paragraph->format];
    // The ruler gets two values: the one for the whole selection, which is also recorded, and the
    // first paragraph's own.
    const auto showIndent = [&](RulerCommand command, int& last, int16_t ParaFormat::*indent) {
        last = format.*indent;
        RulControl(view.hRuler, command, last, first.*indent);
    };
    showIndent(RulerCommand::SetLeftIndent, shown.leftIndent, &ParaFormat::leftIndent);
    showIndent(RulerCommand::SetFirstIndent, shown.firstIndent, &ParaFormat::firstIndent);
    showIndent(RulerCommand::SetRightIndent, shown.rightIndent, &ParaFormat::rightIndent);
}

const FlowArea& CaretArea(const DocView& view) {
    const TextFlow& flow = *view.activeFlow;
    // An area index past the end falls back to the first area: with 3 areas, index 3 reads area 0.
    return flow.areas[view.caret.area < flow.areaCount ? view.caret.area : 0];
}

void ShowColumn(RulerShown& shown, DocView& view) {
    FmtRulerTextExtent(view, shown.textOrigin, shown.textWidth);
    shown.leftInset = CaretArea(view).insets.left;
    shown.rightInset = CaretArea(view).insets.right;
    RulControl(view.hRuler, RulerCommand::SetWidth, shown.textWidth);
    RulControl(view.hRuler, RulerCommand::SetColumnPos, shown.textOrigin);
    RulControl(view.hRuler, RulerCommand::SetOverhangs, shown.leftInset, shown.rightInset);
    FmtRulerSyncLineMark(view);
}

}  // namespace

void FmtRulerBarSync(Document& document, DocView& view) {
    // Cleared before the early return, so a view without a caret paragraph does not stay marked.
    view.paraBarDirty = false;
    if (!view.activeFlow || !view.caret.position.paragraph)
        return;
    FmtSelectionParaFormat(document, view, view.caretParaFormat);
    if (view.active) {
        ShowVerticalAlignment(view);
        // The pending refresh is used up only here, so it waits while inactive views are
        // synchronised.
        ShowAlignmentAndStyle(document, view.caretParaFormat, std::exchange(barsToRefresh.paragraph, false));
    }
    if (view.hRuler) {
        ShowTabsAndIndents(document, view);
        ShowColumn(document.rulerShown, view);
    }
    WpvUpdateVRulerPage(view);
    ObjUpdateRulerMarks(view);
}

void FmtRulerTextExtent(const DocView& view, int& origin, int& width) {
    const FlowArea& area = CaretArea(view);
    origin = area.rect.left + area.insets.left;
    // The origin already includes the left inset. An area from 1000 to 9000 with insets of 100 and
    // 200 gives origin 1100 and width 7700.
    width = area.rect.right - origin - area.insets.right;
}

void FmtRulerSyncLineMark(DocView& view) {
    if (!view.hRuler)
        return;
    int origin, width;
    FmtRulerTextExtent(view, origin, width);
    // The mark is measured from the view's scrolled origin and is in pixels, while SetColumnPos
    // takes the unscrolled origin.
    view.document->rulerShown.lineMark = WpvPixelsX(view, origin - view.originX);
    RulControl(view.hRuler, RulerCommand::SetColumnPos, origin);
    RulControl(view.hRuler, RulerCommand::SetOrigin, view.document->rulerShown.lineMark);
}
