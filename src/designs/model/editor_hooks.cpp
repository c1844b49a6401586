// What the editor asks of a design: which label the user is working on, what is shown, and which tools are allowed.
#include "controls/button.h"
#include "designer/board.h"
#include "designs/model/design_objects.h"
#include "designs/navigation.h"
#include "dialogs/strips/control_strip.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/mouse.h"
#include "docwin/text_hit.h"
#include "docwin/view.h"
#include "objects/editing/selection.h"
#include "objects/frames/flows.h"
#include "res/designer.h"
#include "res/docwin.h"

namespace {

// Makes the design that owns a page current in the view. The keys may come straight from an
// object, so they must name an existing cell; otherwise the view stays where it is.
void FollowQuietly(DesignRecord& design, DocView& view, int block, int index, int page) {
    // The pages of a sheet's sides follow one another: with 2 sides, page 5 is side 1 of sheet 2.
    const int side = page % design.sheet.sides;
    const bool isCurrent = block == view.blockIndex && index == view.designIndex && side == view.side;
    if (!isCurrent && page >= 0 && DsnFindCell(design, block, index))
        DsnSetCurrent(design, view, block, index, side, CurrentOption::QuietRulers);
}

int SelectionKind(const PageObject& object) {
    // A turnable object with a slot reports the slot number itself as the kind; anything else gets
    // one of the two constants.
    if (As<TurnableObject>(&object) && object.designSlot > 0)
        return object.designSlot;
    return DsnIsFromLayout(object) ? selection_kind::LayoutObject : selection_kind::UserObject;
}

// For a round label the corners of its rectangle do not count. With a width of 1000 the radius is
// 500, and a point 400 right of and 400 below the centre gives 320000 against 250000, so it lies
// outside.
bool LabelHolds(const BlockGeometry& block, int index, POINT point) {
    const RECT rect = DsnDesignRect(block, index, Bleed::Without);
    // 64 bits, because the squares of page coordinates can exceed 32.
    const int64_t radius = block.labelWidth / 2;
    const int64_t dx = point.x - rect.left - radius;
    const int64_t dy = point.y - rect.top - radius;
    return PtInRect(&rect, point) && (!block.flags.Has(BlockFlag::Round) || dx * dx + dy * dy <= radius * radius);
}

int DesignAt(const DesignBlock& block, int sheet, POINT point) {
    // Designs are numbered through from sheet to sheet: with 10 to a sheet, sheet 2 holds 20 to
    // 29. The loop ends at the first number without a design, so a partly filled last sheet is not
    // searched further.
    const int first = sheet * block.geometry.PerSheet();
    for (int index = first; index < first + block.geometry.PerSheet() && block.HasDesign(index); ++index) {
        if (LabelHolds(block.geometry, index, point))
            return index;
    }
    return kNoDesign;
}

// The caret goes with a click into another label, even where the click meets no text: into its first frame. A
// label without one leaves the arrow tool.
void EnterLabelText(DesignRecord& design, DocView& view) {
    if (!DsnSelectDesignObjects(design, view, FocusOption::LowestNumber))
        DsnDeselect(view);
}

// The groups of the control strip, and the design bar's zoom tool.
enum class ToolGroup { Pointers, Boxes, Ole, Shapes, Zoom };

struct ToolButton {
    ToolGroup group;
    int state;
};

// The state is the number sent to the group's button, where 0 means that no tool of the group is
// chosen.
ToolButton ButtonOf(Tool tool) {
    switch (tool) {
    case Tool::Select: return {ToolGroup::Pointers, 2};
    case Tool::Rotate: return {ToolGroup::Pointers, 3};
    case Tool::TextFrame: return {ToolGroup::Boxes, 1};
    case Tool::Picture: return {ToolGroup::Boxes, 2};
    case Tool::TextEffect: return {ToolGroup::Boxes, 3};
    case Tool::OleObject: return {ToolGroup::Ole, 1};
    case Tool::Line:
    case Tool::Rectangle:
    case Tool::RoundedRectangle:
    // Counts from Tool::Line, so the shape tools must stay consecutive in the enum, in the
    // button's order.
    case Tool::Ellipse: return {ToolGroup::Shapes, 1 + static_cast<int>(tool) - static_cast<int>(Tool::Line)};
    case Tool::ZoomArea: return {ToolGroup::Zoom, 1};
    // The text tool, like any tool not listed, shows as the first pointer.
    default: return {ToolGroup::Pointers, 1};
    }
}

}  // namespace

// Returns true only if the document has a design and an object is selected. With nothing selected
// the state is reset, but the current label stays.
bool DsnSelectionChanged(Document& document, DocView& view) {
    DesignRecord* design = DsnOf(&document);
    if (!design)
        return false;
    const PageObject* object = view.currentObject;
    view.designerState = object ? SelectionKind(*object) : selection_kind::Nothing;
    if (object)
        FollowQuietly(*design, view, object->blockIndex, object->designIndex, object->page);
    return object != nullptr;
}

// Makes the label under a window point current. A point off the pages or between labels changes
// nothing; the first block with a label there wins.
void DsnHitTestDesign(DesignRecord& design, Document& document, DocView& view, POINT windowPoint) {
    const ViewDc context(view);
    const int page = WpvPageAtY(view, windowPoint.y);
    if (!context || page < 0 || page >= document.pageCount)
        return;
    const std::optional<POINT> mapped = WpvWindowToPage(document.mainFlow, view, page, windowPoint);
    if (!mapped || (page == document.cellPage && PtInRect(&view.bounds, *mapped)))
        return;
    const POINT point = *mapped;

    for (int block = 0; block < design.sheet.blockCount; ++block) {
        // The page divided by the sides gives the sheet, so a click on the back finds the same
        // design as one on the front.
        const int index = DesignAt(design.blocks[block], page / design.sheet.sides, point);
        if (index == kNoDesign)
            continue;
        // The zoom tool does not count as creating an object here, so it drops the selection on
        // entering another label as a pointer does.
        const bool createsObject = IsCreatingTool(view.tool) && view.tool != Tool::ZoomArea;
        // Worked out before FollowQuietly, which may make the clicked label the current one and so
        // hide the difference.
        const bool otherLabel = index != view.designIndex || block != view.blockIndex;
        if (otherLabel && !createsObject)
            ObjSelect(view, nullptr);
        FollowQuietly(design, view, block, index, page);
        // Comes after FollowQuietly, since EnterLabelText passes no label and relies on what the
        // view has as current.
        if (otherLabel && IsTextTool(view.tool))
            EnterLabelText(design, view);
        return;
    }
}

void DsnEngineSelectHook(DocView& view, DesignFocus focus) {
    DesignRecord* design = DsnOf(view.document);
    // Only UnderMouse uses the last mouse position; any other focus follows the selected object.
    if (design && focus == DesignFocus::UnderMouse)
        DsnHitTestDesign(*design, *view.document, view, WpvMouseTrack().last);
    else if (design)
        DsnSelectionChanged(*view.document, view);
}

void DsnObjectActivated(DocView& view, TextFlow& flow) {
    DesignRecord* design = DsnOf(view.document);
    // A flow without an owning frame leaves the current label alone.
    if (const TextFrame* frame = design ? TfrFlowOwner(flow) : nullptr)
        FollowQuietly(*design, view, frame->blockIndex, frame->designIndex, frame->page);
}

// Restricts only the view of a single design, and only while no painting mode is set: there an
// object must belong to the current label.
bool DsnCanSelectObject(const DocView& view, const PageObject& object) {
    const DesignRecord* design = DsnOf(view.document);
    return !design || !DsnPaintingMode().Empty() || design->viewMode != DesignViewMode::SingleDesign ||
           DsnBelongsTo(object, view.blockIndex, view.designIndex);
}

// Returns whether the tool may be used. Only the text tool can be refused, when the current label
// has nothing for it to enter.
bool DsnViewStateHook(DocView& view, Tool tool) {
    DesignRecord* design = DsnOf(view.document);
    if (!design || tool != Tool::Text || view.document->repaint != BrdPaintDesigns ||
        design->sheet.flags.Has(SheetFlag::FreeTextTool) || DsnSelectDesignObjects(*design, view, {}))
        return true;
    DsnDeselect(view);
    return false;
}

void DsnToolModeChanged(DocView& view, Tool tool) {
    const Document& document = *view.document;
    if (document.kind != DocKind::Design)
        return;
    const ToolButton chosen = ButtonOf(tool);
    const std::pair<ToolGroup, int> groups[] = {{ToolGroup::Pointers, cmd::StripTextTool},
                                                {ToolGroup::Boxes, cmd::StripTextFrameTool},
                                                {ToolGroup::Ole, cmd::OleTool},
                                                {ToolGroup::Shapes, cmd::StripLineTool}};
    // Each group gets a message, so the one chosen before is cleared. For Tool::Rotate the
    // pointers get 3 and the others 0; for the zoom tool all four get 0, as its button is on the
    // design bar.
    for (const auto& [group, command] : groups) {
        if (document.controlStrip)
            StripItemMessage(document.controlStrip, command, button_msg::SetCheck,
                             group == chosen.group ? chosen.state : 0);
    }

    const bool inText = IsTextTool(tool) && view.selectionMode != SelectionMode::Objects;
    if (DesignRecord* design = document.design) {
        BrdDesignBarSend(*design, cmd::ZoomTool, button_msg::SetCheck, chosen.group == ToolGroup::Zoom, 0);
        BrdDesignBarSend(*design, cmd::InsertMergeField, WM_ENABLE, inText, 0);
        design->textToolsEnabled = inText;
    }
    DsnEnableTextTools(view, inText);
}

void DsnEnableTextTools(DocView& view, bool enable) {
    const HWND strip = view.document->controlStrip;
    if (!strip)
        return;
    // Sends to every number in the range, so the command ids from FontList to StripAlignLeft must
    // stay together; a command added between them is switched along.
    for (int command = cmd::FontList; command <= cmd::StripAlignLeft; ++command)
        StripItemMessage(strip, command, WM_ENABLE, enable, kWholeGroup);
    StripItemMessage(strip, cmd::ColourList, WM_ENABLE, enable, kWholeGroup);

    // A frame that follows the height of its text has no room to align it in.
    const TextFrame* frame = view.activeFlow ? TfrFlowOwner(*view.activeFlow) : nullptr;
    const bool canAlign = enable && frame && frame->options.verticalFit == FrameFit::None;
    StripItemMessage(strip, cmd::TextAtTop, WM_ENABLE, canAlign, kWholeGroup);
}
