/*
 * Carries out the numbered commands that reach a document window. The dispatcher takes the number
 * from the message and offers it to one group after another: shell queries, tools, view, text,
 * formatting, editing and arranging. A group returns an empty optional for a command it does not
 * know, and the first real answer ends the search and becomes the result of the message. The order
 * matters, because the text group steps aside unless a text tool is active and so lets the later
 * groups see the number. A number that no group takes is tried as a numbered style.
 */
#include "docwin/commands.h"

#include <optional>

#include "controls/combo_box.h"
#include "dialogs/printer_chooser.h"
#include "dialogs/strips/control_strip.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/field_dialog.h"
#include "docwin/format_commands.h"
#include "docwin/menu_state.h"
#include "docwin/module.h"
#include "docwin/motion.h"
#include "docwin/object_dialogs.h"
#include "docwin/pane.h"
#include "docwin/paragraph_commands.h"
#include "docwin/rulers/ruler.h"
#include "docwin/scrolling.h"
#include "docwin/symbol_dialog.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "docwin/word_count.h"
#include "foundation/memory.h"
#include "objects/editing/selection.h"
#include "objects/frames/navigation.h"
#include "objects/groups/grouping.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/window_creation.h"
#include "text/border_dialogs.h"
#include "text/char_formatting.h"
#include "text/fields/fields.h"
#include "text/find.h"
#include "text/layout.h"
#include "text/spelling.h"

namespace {

/// Nothing for a command that belongs to another group.
using Answer = std::optional<LRESULT>;

/// Carried out, but the window may pass it on to its default procedure.
constexpr LRESULT kDone = 0;

constexpr int kFullPercent = 100;

// The zoom value runs against the percentage: 200 gives half of kZoomActualSize and 50 gives twice
// as much. Multiplying before dividing keeps the integer division from losing more than the last
// fraction. The percentage must not be zero.
constexpr int ZoomFor(int percent) {
    return kZoomActualSize * kFullPercent / percent;
}

Answer AnswerShell(Document& document, DocView& view, int command, LPARAM lParam) {
    switch (command) {
    case cmd::QueryKind: return kHandledTrue;
    // A matching path adds the lowest bit to kHandled. A null path or a different one gives
    // kHandled alone, so the caller can tell "no" from "not answered".
    case cmd::HasPath: return kHandled | (lParam && EqualNoCase(document.path, PointerFrom<const char>(lParam)));
    case cmd::GetDocument: return AsParam(&document);
    case cmd::UserInfoChanged:
        // The layout raises the flag again when it meets such a field.
        if (document.flags.Has(DocFlag::UserInfoFields)) {
            // Cleared before the layout runs, so that it stays clear if the document no longer has
            // such fields; the next change of user information then costs nothing. RefreshUserInfo
            // is set only while this reformat and repaint last.
            document.flags.Clear(DocFlag::UserInfoFields);
            document.flags.Set(DocFlag::RefreshUserInfo);
            LayReformatDocument(document, view);
            WpvRepaint(view);
            document.flags.Clear(DocFlag::RefreshUserInfo);
        }
        return kDone;
    default: return std::nullopt;
    }
}

// Each tool answers to a menu command and a strip command. A tool without a separate strip command
// repeats its menu number, so the search needs no special case. The last column is what the window
// procedure gets back.
constexpr struct {
    int command, stripCommand;
    Tool tool;
    LRESULT answer;
} kToolCommands[] = {
    {cmd::TextTool, cmd::StripTextTool, Tool::Text, kDone},
    {cmd::SelectTool, cmd::StripSelectTool, Tool::Select, kDone},
    {cmd::RotateTool, cmd::RotateTool, Tool::Rotate, kDone},
    {cmd::GroupSelectTool, cmd::GroupSelectTool, Tool::GroupSelect, kDone},
    {cmd::GroupLinkTool, cmd::GroupLinkTool, Tool::GroupLink, kDone},
    {cmd::ZoomTool, cmd::ZoomTool, Tool::ZoomArea, kHandled},
    {cmd::TextFrameTool, cmd::StripTextFrameTool, Tool::TextFrame, kHandled},
    {cmd::PictureTool, cmd::StripPictureTool, Tool::Picture, kHandled},
    {cmd::TextEffectTool, cmd::StripTextEffectTool, Tool::TextEffect, kHandled},
    {cmd::OleTool, cmd::OleTool, Tool::OleObject, kHandled},
    {cmd::LineTool, cmd::StripLineTool, Tool::Line, kDone},
    {cmd::RectangleTool, cmd::StripRectangleTool, Tool::Rectangle, kDone},
    {cmd::RoundedRectangleTool, cmd::StripRoundedRectangleTool, Tool::RoundedRectangle, kDone},
    {cmd::EllipseTool, cmd::StripEllipseTool, Tool::Ellipse, kDone},
};

Answer ChooseTool(DocView& view, int command) {
    for (const auto& [menuCommand, stripCommand, tool, answer] : kToolCommands) {
        if (command != menuCommand && command != stripCommand)
            continue;
        // The range test relies on the drawing tools from Line to Ellipse standing together in
        // Tool. Choosing one of them drops what could be undone.
        if (tool >= Tool::Line && tool <= Tool::Ellipse)
            UndoDiscard();
        // A tool that serves for one drag keeps the mouse until then.
        const bool once = tool == Tool::ZoomArea || !AppPrefs().docFlags.Has(DocPref::StickyTools);
        // Only a creating tool can be set for a single use. With StickyTools on, the line tool
        // stays active after a drag, since once is false for it.
        WpvSetTool(view, tool, IsCreatingTool(tool) && once);
        // Windows asks for a new cursor only when the mouse moves, so the cursor is set at once
        // here.
        if (tool == Tool::TextFrame || tool == Tool::OleObject)
            SetCursor(WpvToolCursor(tool));
        return answer;
    }
    return std::nullopt;
}

// The preference belongs to the whole program, so the top window is redrawn with all its children,
// not just this view. The strip's images are changed only where the document has a format strip.
void ToggleRulerStyle(Document& document) {
    FlagSet<DocPref>& preferences = AppPrefs().docFlags;
    preferences.Toggle(DocPref::FlatRulers);
    if (document.formatStrip) {
        StripSetToolImages(document.formatStrip, cmd::LeftTabs,
                           preferences.Has(DocPref::FlatRulers) ? image::FlatLeftTab : image::LeftTab);
    }
    RedrawWindow(AppTopWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    WpvSaveViewSettings();
}

// Returns the state after the change, so a ruler is told to show exactly what the flag now says.
bool Toggled(DocView& view, ViewFlag flag) {
    view.flags.Toggle(flag);
    return view.flags.Has(flag);
}

// Cases that return leave any redrawing to the function they call; cases that break go on to the
// repaint at the end. A new command that only flips a flag belongs with the second kind.
Answer ChangeView(Document& document, DocView& view, int command, LPARAM lParam) {
    switch (command) {
    case cmd::PageUp: WpvVScroll(document, view, SB_PAGEUP, 0, true); return kDone;
    case cmd::PageDown: WpvVScroll(document, view, SB_PAGEDOWN, 0, true); return kDone;
    case cmd::ToggleFitPage: WpvToggleFitPage(view); return kDone;
    case cmd::FitPage: BrdZoomFitPage(view, true); return kDone;
    case cmd::FitWidth: BrdZoomFitWidth(view, true); return kDone;
    case cmd::ActualSize: BrdZoomSet(view, kZoomActualSize); return kDone;
    case cmd::Zoom200: BrdZoomSet(view, ZoomFor(200)); return kDone;
    case cmd::Zoom75: BrdZoomSet(view, ZoomFor(75)); return kDone;
    case cmd::Zoom50: BrdZoomSet(view, ZoomFor(50)); return kDone;
    case cmd::ShowHRuler: RulControl(view.hRuler, RulerCommand::Show, Toggled(view, ViewFlag::HRuler)); return kDone;
    case cmd::ShowVRuler: RulVControl(view.vRuler, RulerCommand::Show, Toggled(view, ViewFlag::VRuler)); return kDone;
    case cmd::RulerStyle: ToggleRulerStyle(document); return kDone;
    case cmd::SetTabKind: RulControl(view.hRuler, RulerCommand::SetTabKind, LOWORD(lParam)); return kHandled;
    case cmd::LeftTabs:
    case cmd::RightTabs:
    case cmd::CentreTabs:
    // The kind is the distance from LeftTabs, which itself sends 0. The four command numbers must
    // therefore keep the order of the ruler's tab kinds.
    case cmd::DecimalTabs: RulControl(view.hRuler, RulerCommand::SetTabKind, command - cmd::LeftTabs); return kHandled;

    // These change what the window shows.
    case cmd::ShowGuides: view.flags.Toggle(ViewFlag::GuidesHidden); break;
    case cmd::ParagraphMarks: view.flags.Toggle(ViewFlag::ParagraphMarks); break;
    case cmd::PicturePlaceholders: document.flags.Toggle(DocFlag::PicturePlaceholders); break;
    case cmd::FieldCodes:
        document.flags.Toggle(DocFlag::ShowFieldCodes);
        // Showing codes instead of results changes the text that is laid out, so a repaint alone
        // would not be enough.
        LayReformatDocument(document, view);
        break;
    default: return std::nullopt;
    }
    WpvRepaint(view);
    return kDone;
}

/// An action that fails leaves everything as it was; when memory ran short on the way, the user hears of it once, if
/// nothing on the way has said so already.
template <typename Action>
void TellingShortage(const DocView& view, Action action) {
    // Counted before the action runs, so that an earlier shortage is not reported as the fault of
    // this command.
    const int failures = MemFailureCount();
    if (!action())
        WpvTellShortageSince(view.window, failures);
}

/// The commands that do nothing without a text tool.
Answer EditText(Document& document, DocView& view, int command) {
    // Giving no answer, rather than kDone, lets the later groups see the command when another kind
    // of tool is active.
    if (!IsTextTool(view.tool))
        return std::nullopt;
    switch (command) {
    case cmd::NextSentence:
    // The plain command and its selecting twin share one call; the comparison tells it whether to
    // extend the selection.
    case cmd::SelectNextSentence: WpvCmdNextSentence(view, command == cmd::SelectNextSentence); break;
    case cmd::PreviousSentence:
    case cmd::SelectPreviousSentence: WpvCmdPrevSentence(view, command == cmd::SelectPreviousSentence); break;
    case cmd::InsertDate: WpvInsertLongDate(view); break;
    case cmd::InsertTime: WpvInsertTime(view); break;
    case cmd::InsertSymbol: WpvInsertSymbolDialog(view); break;
    case cmd::InsertMergeField: DdlOpenMergeFieldList(document, view); break;
    case cmd::Find: FndRunDialog(view, FindMode::Find, false); break;
    case cmd::Replace: FndRunDialog(view, FindMode::Replace, false); break;
    case cmd::FindNext: FndFindNext(view); break;
    case cmd::SpellCheck: SplCheckDocument(view); break;
    case cmd::WordCount: WpvWordCount(document, view); break;
    case cmd::FormatParagraph: FmtParaDialog(document, view, *view.activeFlow, ParaDialogKind::Format); return kHandled;
    // False from WcmFormatText means that it does not know the command, which then passes on to
    // Format.
    default: return WcmFormatText(document, view, command) ? Answer(kDone) : std::nullopt;
    }
    return kDone;
}

Answer Format(Document& document, DocView& view, int command) {
    // Bound before the command is looked at, so the view needs an active flow for each command
    // that gets this far, even one that does not use it.
    TextFlow& flow = *view.activeFlow;
    const bool onObjects = WpvWorksOnObjects(view);
    // A drawing tool counts as working on objects even where WpvWorksOnObjects says no. With the
    // rectangle tool, Shades then goes to the object shading and not to the paragraph dialog,
    // while Lines, which asks for onObjects, does nothing. The comparison relies on the order of
    // Tool.
    const bool forObjects = onObjects || view.tool >= Tool::Line;
    switch (command) {
    case cmd::FormatCharacter: FmtCharStyleDialog(flow, view); return kHandled;
    case cmd::ResetToParagraph: FmtReapplyCharFormat(flow, view, FormatSource::ParagraphDefault); return kDone;
    case cmd::ResetToStyle: FmtReapplyCharFormat(flow, view, FormatSource::StyleDefault); return kDone;
    case cmd::WordUnderline: WcmToggleWordUnderline(view); return kDone;
    case cmd::FormatBullets: FmtParaDialog(document, view, flow, ParaDialogKind::Bullets); return kHandled;
    case cmd::FormatTabs: FmtParaDialog(document, view, flow, ParaDialogKind::Tabs); return kHandled;
    case cmd::StyleList: WcmApplyStyleList(document, view); return kHandled;
    case cmd::FontList: WcmApplyFontList(view); return kDone;
    case cmd::SizeBox: WcmApplySizeBox(view); return kDone;
    case cmd::ColourList: WcmApplyColourList(document, view); return kDone;
    case cmd::Borders:
        if (forObjects || IsTextTool(view.tool))
            TellingShortage(view, [&] { return BdrApplyToSelection(view); });
        return kHandled;
    case cmd::Lines:
        if (onObjects)
            TellingShortage(view, [&] { return BdrLineStyleSelection(view); });
        return kDone;
    case cmd::Shades:
        if (forObjects)
            TellingShortage(view, [&] { return BdrShadeSelection(view); });
        else
            FmtParaDialog(document, view, flow, ParaDialogKind::Shading);
        return kHandled;
    default: return std::nullopt;
    }
}

// With a tool that is neither Select nor a text tool, nothing is selected, though the command
// still counts as carried out.
void SelectAll(DocView& view) {
    if (view.tool == Tool::Select)
        ObjSelectAll(view, true);
    else if (IsTextTool(view.tool))
        TfrSelectAll(*view.activeFlow, view);
}

Answer Edit(Document& document, DocView& view, int command) {
    switch (command) {
    case cmd::Cut: WpvCutCopy(view.window, view, CutMode::Cut); break;
    case cmd::Copy: WpvCutCopy(view.window, view, CutMode::Copy); break;
    case cmd::Paste: WpvPaste(view); break;
    case cmd::PasteSpecial: OclPasteSpecial(view); break;
    case cmd::SelectAll: SelectAll(view); break;
    case cmd::Field: DdlFieldDialog(document, view, FldCodeAtSelection(view)); break;
    case cmd::InsertPicture: PctInsertInline(view, nullptr); break;
    case cmd::SetMergeFile: MrgSetFileDialog(document, view, view.window); return kHandled;
    case cmd::ChoosePrinter:
        // Dropped before the dialog opens, so the undo is gone whatever the user chooses there.
        UndoDiscard();
        PrnChooseDialog(view.window);
        break;
    default: return std::nullopt;
    }
    return kDone;
}

Answer Arrange(Document& document, DocView& view, int command) {
    // The verbs come in two ranges of equal length, and the second is measured by the first.
    // FirstVerb + 2 and FirstContextVerb + 2 both run verb 2. The two ranges must not overlap each
    // other or the commands listed below.
    for (int first : {cmd::FirstVerb, cmd::FirstContextVerb}) {
        if (command >= first && command <= first + (cmd::LastVerb - cmd::FirstVerb)) {
            ObjEditCurrent(document, view, command - first, false);
            return kDone;
        }
    }
    switch (command) {
    case cmd::BringToFront:
    case cmd::SendToBack:
        // In text the frame being typed in may carry the selection, but it is not what the user asked to move.
        if (WpmCanReorder(view)) {
            const Reorder to = command == cmd::BringToFront ? Reorder::ToFront : Reorder::ToBack;
            TellingShortage(view, [&] { return ObjReorderSelected(view, to); });
        }
        break;
    case cmd::ObjectProperties:
    case cmd::ContextProperties: ObjEditCurrent(document, view, kPropertiesVerb, false); return kHandled;
    case cmd::Ungroup: TellingShortage(view, [&] { return GrpUngroupCurrent(view); }); break;
    case cmd::SnapToGrid: document.snapToGrid = !document.snapToGrid; break;
    case cmd::SnapToGuides: document.snapFlags.Toggle(SnapFlag::Guides); break;
    // The flag has the sense of a lock: while it is set, guides cannot be hit.
    case cmd::LockGuides: document.flags2.Toggle(DocFlag2::NoGuideHits); break;
    case cmd::GridSettings: BdrGridDialog(document, view); break;
    case cmd::HorizontalGuides:
    case cmd::VerticalGuides: DdlGuidesDialog(view, view.currentPage, 0, command == cmd::HorizontalGuides); break;
    case cmd::ObjectLinks: OclEditLinks(document, view); break;
    case cmd::ConvertObject:
    case cmd::ContextConvertObject: OclConvert(document, view); break;
    default: return std::nullopt;
    }
    return kDone;
}

}  // namespace

LRESULT WcmDispatch(Document& document, DocView& view, WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the command; for a control, the high word carries its notification
    // code.
    const int command = LOWORD(wParam);
    // Moving through a list of the format strip, or typing in its box, only shows a value: the user has not chosen it.
    if (WcmIsStripList(command) && HIWORD(wParam) == combo_code::SelectionChanged)
        return kDone;
    const ViewDc context(view);
    Answer answer = AnswerShell(document, view, command, lParam);
    // This asks whether there is an answer, not whether it is nonzero. A group that returns kDone,
    // which is 0, has still taken the command, and the rest are skipped.
    if (!answer)
        answer = ChooseTool(view, command);
    if (!answer)
        answer = ChangeView(document, view, command, lParam);
    // These four share one signature and run in the order written. EditText must stay ahead of
    // Format and Edit to have the first say while a text tool is active.
    for (const auto group : {EditText, Format, Edit, Arrange}) {
        if (!answer)
            answer = group(document, view, command);
    }
    // The last resort gives no answer of its own, so the caller gets kDone whether or not the
    // number named a style.
    if (!answer)
        WcmApplyNumberedStyle(document, view, command);
    return answer.value_or(kDone);
}

// From any other mode this goes to the whole page. From there it goes to the zoom set in the
// preferences, not to the one the view had before. A stored percentage of 0 or less counts as 100,
// which also keeps ZoomFor from dividing by zero.
void WpvToggleFitPage(DocView& view) {
    const AppPreferences& preferences = AppPrefs();
    if (view.zoomMode != ZoomMode::FitPage)
        BrdZoomFitPage(view, true);
    else if (preferences.zoomMode == ZoomMode::FitWidth)
        BrdZoomFitWidth(view, true);
    else if (preferences.zoomMode == ZoomMode::Host)
        BrdZoomNone(view, true);
    else
        BrdZoomSet(view, ZoomFor(preferences.zoomPercent > 0 ? preferences.zoomPercent : kFullPercent));
}
