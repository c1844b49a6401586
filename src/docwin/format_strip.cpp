// The character side of the format strip: the font, size and colour lists, and the three style buttons.
#include "docwin/format_strip.h"

#include <cstdlib>
#include <cstring>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "dialogs/colours/colour_combo.h"
#include "dialogs/colours/named_colours.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/fields/value_helpers.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/idle.h"
#include "docwin/selection.h"
#include "docwin/strip_items.h"
#include "graphics/printing/current_printer.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/strip_images.h"
#include "text/char_formatting.h"
#include "text/dialogs/format_fields.h"
#include "text/format_tables.h"
#include "text/styles.h"

namespace {

constexpr int kStandardSizes[] = {6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 24, 36, 48, 72};
// Put into `shown` when a control no longer shows what was last sent, so that the next comparison
// finds a difference.
constexpr int kNotShown = -2;

// The values last sent to the strip, not those of a view. When another view becomes active, only
// the controls in which the two differ are sent again.
struct {
    int bold, italic, underline, face, size, colour;
} shown;

LRESULT SendToList(const SizeList& list, UINT message, WPARAM wParam, const char* text) {
    // The same messages serve both kinds of list, so filling and searching need not know whether a
    // dialog or the strip owns it.
    return list.dialog ? DgiSend(list.dialog, list.item, message, wParam, AsParam(text))
                       : SendToStrip(list.item, message, wParam, AsParam(text));
}

/// The entry of a size list that reads as that many points, or -1.
int FindPoints(const SizeList& list, int points) {
    const int count = static_cast<int>(SendToList(list, combo_msg::GetCount, 0, nullptr));
    for (int entry = 0; entry < count; ++entry) {
        char text[kItemTextSize] = "";
        SendToList(list, combo_msg::GetItemText, entry, text);
        // Compares numbers and not text, so an entry is found however its digits are followed.
        if (std::atoi(text) == points)
            return entry;
    }
    return -1;
}

/// The text of the entry that an owner-drawn list wants drawn.
void ReadItemText(HWND window, bool inStrip, const GadgetDrawItem& item, char (&text)[kItemTextSize]) {
    // An item of -1 stands for no entry. Neither branch below runs then, and the text stays empty.
    text[0] = '\0';
    const UINT message = item.controlType == OwnerDrawType::ListBox ? list_msg::GetText : combo_msg::GetItemText;
    if (item.item >= 0 && inStrip)
        StripItemMessage(window, item.controlId, message, item.item, AsParam(text));
    else if (item.item >= 0)
        DgiSend(window, item.controlId, message, item.item, AsParam(text));
}

}  // namespace

bool FmtCharBarDeferSync(DocView& view) {
    // Only marks the view. However many edits come before the idle job's turn, the selection is
    // read once. The result is false if the job could not be added.
    view.charBarDirty = true;
    WpvIdleWork().statusUpdate = true;
    return WpvStartIdleJob();
}

void FmtFormatBarDeferSync(DocView& view) {
    view.paraBarDirty = true;
    WpvStartIdleJob();
}

void FmtBarsForceRefresh() {
    barsToRefresh = {true, true};
}

void FmtCharBarSync(Document& document, DocView& view) {
    // Overwrites the caret format and with it any format chosen for the next typing.
    // FmtCurrentCharFormat and WpvFillFormatStrip therefore look at `typingFormatSet` before they
    // call this.
    FmtSelectionCharFormat(document, view, view.caretCharFormat);
    view.typingFormatSet = false;
    view.charBarDirty = false;
    // A view that is not active still gets its format, but must not change the strip, which
    // belongs to the active one.
    if (view.active)
        FmtCharBarShow(document, view.caretCharFormat);
}

const CharFormat& FmtCurrentCharFormat(DocView& view) {
    // A typing format is newer than the selection's and is kept. If the selection cannot be placed
    // yet, the former format is returned and the mark stays for a later turn.
    if (view.charBarDirty && !view.typingFormatSet && WpvEnsureSelectionPlaced(view))
        FmtCharBarSync(*view.document, view);
    return view.caretCharFormat;
}

void FmtCharBarShow(Document& document, const CharFormat& format) {
    // Taking the request also clears it, so it counts for one showing.
    const bool refresh = std::exchange(barsToRefresh.character, false);
    if (!WpvModule().formatStrip)
        return;
    const auto showButton = [&](int command, int& last, BitField field, bool on) {
        const int state = format.IsMixed(field) ? kMixedButtons : on;
        // The exchange stands first so that the record is updated even when `refresh` alone would
        // decide.
        if (std::exchange(last, state) != state || refresh)
            SendToStrip(command, button_msg::SetCheck, state);
    };
    showButton(cmd::StripBold, shown.bold, char_bits::Weight, format.Get(char_bits::Weight) == kWeightBold);
    showButton(cmd::StripItalic, shown.italic, char_bits::Italic, format.Get(char_bits::Italic) != 0);
    showButton(cmd::StripUnderline, shown.underline, char_bits::Underline, format.Get(char_bits::Underline) != 0);

    if (refresh || format.face != shown.face) {
        FmtFontBarShow(document, format.face);
        // FmtFontBarShow has emptied the size box. Without this, going from 10 point text in one
        // face to 10 point text in another would compare equal and leave the box without its size.
        shown.size = kNotShown;
    }
    if (refresh || format.colour != shown.colour)
        FmtColourBarShow(document, format.colour);
    if (refresh || format.size != shown.size)
        FmtSizeBarShow(format.size);
}

void FmtFontBarShow(Document& document, int face) {
    shown.face = face;
    // The sizes depend on the face, so they are dropped first and collected again, from the
    // document's reference device if it has one.
    SendToStrip(cmd::SizeBox, combo_msg::Reset);
    SizeList sizes{.item = cmd::SizeBox};
    if (document.faces.Has(face)) {
        const char* name = document.faces[face].name;
        ShowInStripList(cmd::FontList,
                        static_cast<int>(SendToStrip(cmd::FontList, combo_msg::FindPrefix, -1, AsParam(name))), name);
        if (document.refDevice)
            FontEnumFaces(*document.refDevice, name, FmtSizeEnumProc, &sizes);
    } else {
        ShowInStripList(cmd::FontList, -1, "");
    }
    // A face that is not installed is drawn with one that is, which can be scaled.
    if (SendToStrip(cmd::SizeBox, combo_msg::GetCount) <= 0)
        FmtSizeListAddStandard(sizes);
}

int FmtSizeBarShow(int size) {
    char text[kNumberTextSize] = "";
    if (size != kMixedShort)
        FormatText(text, "%d", FmtToPoints(size));
    // A size need not be in the list: 17 points in a list of standard sizes selects no entry, but
    // the text still shows 17. Mixed sizes show neither.
    ShowInStripList(cmd::SizeBox, size == kMixedShort ? -1 : FindPoints({.item = cmd::SizeBox}, FmtToPoints(size)),
                    text);
    return shown.size = size;
}

void FmtColourBarShow(Document& document, int colour) {
    // Recorded before the strip is looked for. WpvFillFormatStrip forces a refresh, so the list is
    // still filled when a strip is there.
    shown.colour = colour;
    const HWND strip = WpvModule().formatStrip;
    if (!strip)
        return;
    SendToStrip(cmd::ColourList, combo_msg::Reset);
    // Rows stand for colours by their order: a list that came up short is left empty, and filled on a later turn.
    if (ClrListFillCombo(strip, cmd::ColourList, combo_msg::Add, document.colours.entries, document.colours.count, 0,
                         colour, true, true) < 0) {
        SendToStrip(cmd::ColourList, combo_msg::Reset);
        // The colour was recorded above but is not on show, so it must not compare equal next
        // time.
        shown.colour = kNotShown;
        WpvScheduleStripFill();
        return;
    }
    SendToStrip(cmd::ColourList, combo_msg::SetCurrent, FmtRowOfColour(document, colour));
}

int FmtColourOfRow(const Document& document, int row) {
    for (int colour = 0; colour < document.colours.count; ++colour) {
        // The row counts down at defined colours only, as the second test is not reached for
        // deleted ones. With colour 2 deleted, row 2 passes colours 0 and 1 and ends at colour 3.
        // A negative row never meets 0 and gives -1.
        if (document.colours[colour].IsDefined() && row-- == 0)
            return colour;
    }
    return -1;
}

int FmtRowOfColour(const Document& document, int colour) {
    const DocTable<NamedColour>& colours = document.colours;
    // The index is checked before the entry is read, so a mixed or outdated colour gives -1.
    return colours.Has(colour) && colours[colour].IsDefined()
               ? ClrListCountDefined(colours.entries, colours.count, colour)
               : -1;
}

bool FmtSizeEnumProc(const FontDesc& font, const FontMetrics&, int fontType, void* data) {
    SizeList& list = *static_cast<SizeList*>(data);
    const bool onDevice = fontType & DEVICE_FONTTYPE;
    // TrueType fonts, and device fonts that are not raster fonts, can be scaled and get the
    // standard sizes. A raster font of the device adds just its own size. Other fonts add nothing,
    // and if the list ends up empty, FmtFontBarShow adds the standard sizes.
    if ((fontType & TRUETYPE_FONTTYPE) || (onDevice && !(fontType & RASTER_FONTTYPE)))
        FmtSizeListAddStandard(list);
    else if (onDevice)
        FmtSizeListAdd(list, font.size);
    // True goes on to the next font, so that all sizes are collected.
    return true;
}

void FmtSizeListAdd(const SizeList& list, int size) {
    char text[kNumberTextSize];
    FormatText(text, "%d", FmtToPoints(size));
    // Different sizes can come to the same whole number of points, and a face can report one size
    // several times. Each number is entered once.
    if (FindPoints(list, FmtToPoints(size)) < 0)
        SendToList(list, combo_msg::Add, 0, text);
}

void FmtSizeListAddStandard(SizeList& list) {
    // A face may be reported in several styles, each of which leads here. The flag belongs to the
    // SizeList, so a list that has been emptied needs a fresh one, as in FmtFontBarShow.
    if (std::exchange(list.hasStandardSizes, true))
        return;
    for (int points : kStandardSizes)
        FmtSizeListAdd(list, FmtFromPoints(points));
}

void WpvFillFormatStrip(Document& document, DocView& view) {
    // Cleared before the work and not after it: filling the fonts, styles or colours may run short
    // and set it again, and that request must survive.
    WpvIdleWork().stripFill = false;
    // The lists are filled even while the strip is switched off, since nothing would do it when it comes back.
    SendToStrip(cmd::FontList, combo_msg::Reset);
    bool complete = true;
    for (const InstalledFace& face : PrnInstalledFaces.Faces())
        complete = SendToStrip(cmd::FontList, combo_msg::Add, 0, AsParam(face.name)) >= 0 && complete;
    WpvFillStyleCombo(document);
    if (!complete)
        WpvScheduleStripFill();

    // The lists were just emptied, so values that have not changed must be sent as well.
    FmtBarsForceRefresh();
    // Reads the selection again only if it is out of date and no typing format would be lost by
    // it.
    if (view.charBarDirty && !view.typingFormatSet)
        FmtCharBarSync(document, view);
    else
        FmtCharBarShow(document, view.caretCharFormat);
    FmtRulerBarSync(document, view);
    // The pointer resting left of a line turns the text tool into its line-selecting form, which is still it.
    if (IsTextTool(view.tool))
        SendToStrip(cmd::StripTextTool, button_msg::SetCheck, 1);
}

// A list that ran out of memory half way is filled again on a later turn: left so, it would lack entries for good.
void WpvFillStyleCombo(Document& document) {
    SendToStrip(cmd::StyleList, combo_msg::Reset);
    bool complete = true;
    for (const ParaStyle& style : document.paraStyles) {
        // Leaving out deleted styles makes rows differ from style numbers. This does no harm, as
        // WcmApplyStyleList finds the style by its name.
        if (!style.IsDeleted())
            complete = SendToStrip(cmd::StyleList, combo_msg::Add, 0, AsParam(style.name)) >= 0 && complete;
    }
    // The emptied list no longer shows the paragraph's style, so the next showing has to send it.
    barsToRefresh.paragraph = true;
    if (!complete)
        WpvScheduleStripFill();
}

void WpvSetFontCombo(HWND window, const GadgetDrawItem& item, const Document* document) {
    char text[kItemTextSize];
    ReadItemText(window, item.controlId == cmd::FontList, item, text);
    const InstalledFace* face = WpvFindSystemFace(text);
    const bool trueType = face && face->IsTrueType();
    // The character style is looked up last, only for a strip entry that has text and is not a
    // TrueType face. A name that is both is thus marked as TrueType.
    const bool isStyle = document && !trueType && text[0] != '\0' && StyFindCharStyle(*document, text) >= 0;
    DlgDrawListText(item, text, trueType ? TRUETYPE_FONTTYPE : DEVICE_FONTTYPE,
                    isStyle ? AppStripImageIndex(AppMainModule, image::CharStyleMark) : 0);
}

void WpvDrawColourCombo(HWND strip, const GadgetDrawItem& item, const Document& document) {
    char text[kItemTextSize];
    // The entry is known by its name, which the drawing gets together with the document's colour
    // table.
    ReadItemText(strip, true, item, text);
    ClrDrawColourItem(strip, document.colours.entries, document.colours.count, text, kBlack, item);
}
