/*
 * Carries out the formatting commands of menus, keys and the format strip on a view's selection.
 * WcmFormatText offers a command first to the character commands and then to the paragraph
 * commands, and each group returns false for what it does not know. The functions for the strip's
 * lists read the text or row that a list shows, compare it with the selection's present format and
 * apply only a difference. Most character changes end in SetAttribute, which works on the view's
 * active flow. The present format comes from FmtCurrentCharFormat, which first catches up with the
 * selection where it can, so a command need not wait for the idle job.
 */
#include "docwin/format_commands.h"

#include <cstdlib>
#include <cstring>

#include "dialogs/colours/define_colours.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/document_colours.h"
#include "docwin/format_strip.h"
#include "docwin/paragraph_commands.h"
#include "docwin/selection.h"
#include "docwin/strip_items.h"
#include "docwin/view.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "text/char_formatting.h"
#include "text/dialogs/format_fields.h"
#include "text/format_tables.h"
#include "text/para_formatting.h"
#include "text/styles.h"

namespace {

constexpr int kLargestPoints = 999;
// Goes with the raise in one Raise attribute: 80 as the value, and -15 or 20 as the second number.
// NormalPosition sends 0 for both.
constexpr int kRaisedSizePercent = 80;
constexpr int kSubscriptRaise = -15;
constexpr int kSuperscriptRaise = 20;
constexpr int kSmallCapsPercent = 75;

/// The colours at the start of every table, which the user cannot change.
constexpr int kFixedColours = 16;

void SetAttribute(DocView& view, CharAttr attribute, int value, int second = 0) {
    FmtSetCharAttr(*view.activeFlow, view, attribute, value, second);
}

/// Gives the selection `on`, unless all of it has that already.
void Toggle(DocView& view, CharAttr attribute, BitField field, int on, int off = 0) {
    const CharFormat& format = FmtCurrentCharFormat(view);
    // A mixed selection counts as not having it, so the first use turns all of it on and the
    // second turns it off. Underline kinds are told apart: continuous underlining on underlined
    // words replaces the word kind instead of removing it.
    SetAttribute(view, attribute, !format.IsMixed(field) && format.Get(field) == on ? off : on);
}

void OpenList(int list) {
    // Dropping down is skipped when the strip is hidden or the list cannot take the focus. The
    // command still counts as handled.
    if (FrameShowsStrip(FrameStrip::Control) && StripFocusTool(WpvModule().formatStrip, list))
        SendToStrip(list, combo_msg::ShowDropDown, true);
}

bool FormatCharacters(DocView& view, int command) {
    switch (command) {
    case cmd::Bold:
    case cmd::StripBold: Toggle(view, CharAttr::Weight, char_bits::Weight, kWeightBold, kWeightNormal); break;
    case cmd::Italic:
    case cmd::StripItalic: Toggle(view, CharAttr::Italic, char_bits::Italic, 1); break;
    case cmd::Underline:
    case cmd::StripUnderline: Toggle(view, CharAttr::Underline, char_bits::Underline, kUnderlineContinuous); break;
    case cmd::WordUnderlineKey: WcmToggleWordUnderline(view); break;
    case cmd::AllCaps: Toggle(view, CharAttr::AllCaps, char_bits::AllCaps, 1); break;
    case cmd::SmallCaps:
        // Small caps are held as a percentage and not as a bit, so Toggle does not fit. A value of
        // 0 becomes 75, and every other value becomes 0.
        SetAttribute(view, CharAttr::SmallCaps, FmtCurrentCharFormat(view).smallCaps == 0 ? kSmallCapsPercent : 0);
        break;
    case cmd::Subscript: SetAttribute(view, CharAttr::Raise, kRaisedSizePercent, kSubscriptRaise); break;
    case cmd::Superscript: SetAttribute(view, CharAttr::Raise, kRaisedSizePercent, kSuperscriptRaise); break;
    case cmd::NormalPosition: SetAttribute(view, CharAttr::Raise, 0, 0); break;
    case cmd::FocusFontList: OpenList(cmd::FontList); break;
    case cmd::FocusSizeBox: OpenList(cmd::SizeBox); break;
    default: return false;
    }
    return true;
}

bool FormatParagraphs(Document& document, DocView& view, int command) {
    // Menu and strip each have a run of alignment commands in the order of ParaAlignment, ending
    // with Justify. The distance from the first command is the alignment itself, so the commands
    // must keep that order.
    for (int first : {cmd::AlignLeft, cmd::StripAlignLeft}) {
        if (command >= first && command <= first + static_cast<int>(ParaAlignment::Justify)) {
            FmtSetParaAttr(view, ParaAttr::Alignment, command - first);
            return true;
        }
    }
    using enum IndentStep;
    switch (command) {
    case cmd::SingleSpacing: FmtSetParaAttr(view, ParaAttr::LineSpacing, kSingleSpacing); break;
    // Multiplied before it is divided: 3 / 2 alone would be 1 in whole numbers and give single
    // spacing.
    case cmd::OneAndHalfSpacing: FmtSetParaAttr(view, ParaAttr::LineSpacing, kSingleSpacing * 3 / 2); break;
    case cmd::DoubleSpacing: FmtSetParaAttr(view, ParaAttr::LineSpacing, kSingleSpacing * 2); break;
    case cmd::AddNumbering: WpvAddNumbering(document, view); break;
    case cmd::ToggleBullets: WpvToggleBullets(document, view); break;
    case cmd::IncreaseIndent: WpvStepIndent(document, view, Increase, IndentKind::Left); break;
    case cmd::DecreaseIndent: WpvStepIndent(document, view, Decrease, IndentKind::Left); break;
    case cmd::IncreaseFirstIndent: WpvStepIndent(document, view, Increase, IndentKind::FirstLine); break;
    case cmd::DecreaseFirstIndent: WpvStepIndent(document, view, Decrease, IndentKind::FirstLine); break;
    default: return false;
    }
    return true;
}

struct BoxText {
    // The text is set to empty before the body asks the strip, so it is a valid empty string if
    // nothing is written.
    explicit BoxText(int list) { SendToStrip(list, WM_GETTEXT, sizeof text, AsParam(text)); }
    char text[kItemTextSize] = "";
};

}  // namespace

bool WcmFormatText(Document& document, DocView& view, int command) {
    return FormatCharacters(view, command) || FormatParagraphs(document, view, command);
}

void WcmToggleWordUnderline(DocView& view) {
    Toggle(view, CharAttr::Underline, char_bits::Underline, kUnderlineWords);
}

bool WcmIsStripList(int command) {
    return command == cmd::StyleList || command == cmd::FontList || command == cmd::SizeBox ||
           command == cmd::ColourList;
}

// A list that closes on another entry confirms it, and so does the Enter or the click that closed it. A format that the
// selection already has is therefore not applied again: that would record an empty undo and mark the document changed.

void WcmApplyStyleList(Document& document, DocView& view) {
    // The temporary lasts to the end of this statement, long enough for the lookup by name.
    const int style = StyFind(document, BoxText(cmd::StyleList).text);
    if (style < 0)
        return;
    // Paragraphs that differ from their style in any way are given it again.
    ParaChange selected;
    FmtSelectionParaFormat(document, view, selected);
    if (!FmtParaFormatEqual(selected, document.paraFormats[document.paraStyles[style].format]))
        FmtApplyParaStyle(view, style);
}

void WcmApplyFontList(DocView& view) {
    const BoxText name(cmd::FontList);
    const DocTable<FontFace>& faces = view.document->faces;
    const int face = FmtCurrentCharFormat(view).face;
    // An empty box changes nothing. `Has` guards the table access, because the selection's face
    // need not be a valid index; in that case the name is applied.
    if (name.text[0] != '\0' && !(faces.Has(face) && std::strcmp(faces[face].name, name.text) == 0))
        FmtSetFaceByName(*view.activeFlow, view, name.text);
}

void WcmApplySizeBox(DocView& view) {
    // Reads leading digits only: "12.5" gives 12, while an empty box or letters give 0 and end in
    // the error below.
    const long points = std::strtol(BoxText(cmd::SizeBox).text, nullptr, 10);
    if (points >= 1 && points <= kLargestPoints) {
        // The box shows sizes in whole points, so what it shows for the selection is what the selection has.
        const int size = FmtCurrentCharFormat(view).size;
        if (size == kMixedShort || FmtToPoints(size) != points)
            SetAttribute(view, CharAttr::Size, FmtFromPoints(static_cast<int>(points)));
        return;
    }
    WpvError(view.window, str::BadPointSize);
    // Replaces the rejected entry with the selection's own size, or with an empty box if the sizes
    // are mixed.
    FmtSizeBarShow(FmtCurrentCharFormat(view).size);
}

void WcmApplyColourList(Document& document, DocView& view) {
    const int row = static_cast<int>(SendToStrip(cmd::ColourList, combo_msg::GetCurrent));
    int colour = FmtColourOfRow(document, row);
    // The last row opens the colour dialog and stands for no colour. With 16 defined colours, rows
    // 0 to 15 are colours and row 16 is this one. The test for row >= 0 matters when the list is
    // empty: a row of -1 plus 1 would equal the count of 0.
    if (row >= 0 && row + 1 == SendToStrip(cmd::ColourList, combo_msg::GetCount)) {
        const int before = FmtCurrentCharFormat(view).colour;
        colour = ClrDefineColoursFor(view.window, document.colours.entries, document.colours.count, kFixedColours,
                                     before, AsParam(&document), WpvAcceptColours);
        // The list is rebuilt even when the dialog gives no colour, which puts the selection on
        // the former colour instead of the last row.
        FmtColourBarShow(document, colour >= 0 ? colour : before);
    }
    if (colour >= 0 && colour != FmtCurrentCharFormat(view).colour)
        SetAttribute(view, CharAttr::Colour, colour);
}

void WcmApplyNumberedStyle(Document& document, DocView& view, int command) {
    // The paragraph styles' numbers lie above the character styles'. The comparison below keeps a
    // paragraph command whose style does not exist from being taken for a character style.
    if (document.paraStyles.Has(command - cmd::FirstParaStyle))
        FmtApplyParaStyle(view, command - cmd::FirstParaStyle);
    else if (command < cmd::FirstParaStyle && document.charStyles.Has(command - cmd::FirstCharStyle))
        SetAttribute(view, CharAttr::Style, command - cmd::FirstCharStyle);
}
