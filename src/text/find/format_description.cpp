/*
 * Puts a partial format into words for a control of a dialog and tells which parts of it hold
 * anything. Each value that is to be shown becomes a piece of text, and the pieces are joined by
 * commas until the room is used up. Whether a part counts as set depends on its pieces as well, so
 * a value that gets none does not make a part count by itself.
 */
#include "text/find/format_description.h"

#include <string>
#include <vector>

#include "dialogs/manager/captions.h"
#include "dialogs/manager/items.h"
#include "foundation/util.h"
#include "graphics/colour_list.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/resources.h"
#include "text/dialogs/format_fields.h"
#include "text/tab_sets.h"

namespace {

constexpr size_t kDescriptionSize = 50;
/// What is left once the mark for "and more" has its room.
constexpr size_t kRoomForPieces = kDescriptionSize - 6;
// Counted from the ids, so the texts of the standard colours have to follow each other in colour
// order.
constexpr int kStandardColours = str::FindWhite - str::FindBlack + 1;

using Pieces = std::vector<std::string>;

std::string Text(int id) {
    char text[kDescriptionSize];
    AppLoadText(AppMainModule, id, text);
    return text;
}

std::string Text(int id, int first, int second = 0) {
    char text[kDescriptionSize];
    FormatText(text, Text(id).c_str(), first, second);
    return text;
}

/// The texts for the values of a group follow each other.
template <typename Format>
void AddGroup(Pieces& pieces, const Format& format, BitField group, int firstText) {
    if (!format.IsMixed(group))
        pieces.push_back(Text(firstText + format.Get(group)));
}

void AddLength(Pieces& pieces, int16_t length, int text) {
    if (IsMixed(length))
        return;
    const int tenths = UtilMulDiv(length, 10, kUnitsPerInch);
    char inches[kDescriptionSize];
    // The sign is written apart, because whole inches can lose it: minus half an inch is -5
    // tenths, -5 / 10 is 0, and only the separate sign makes it -0.5.
    FormatText(inches, "%s%d.%d\" ", tenths < 0 ? "-" : "", std::abs(tenths) / 10, std::abs(tenths) % 10);
    pieces.push_back(inches + Text(text));
}

std::string ColourName(const Document& doc, int colour) {
    if (colour < kStandardColours)
        return Text(str::FindBlack + colour);
    // The table is asked before it is indexed; a colour without a defined entry is shown by its
    // number.
    const bool named = doc.colours.Has(colour) && doc.colours[colour].IsDefined();
    return named ? std::string(TextIn(doc.colours[colour].name)) : std::to_string(colour);
}

std::string RaiseText(const CharFormat& format) {
    if (format.raise == 0)
        return Text(str::FindNotRaised);
    return Text(format.raise < 0 ? str::FindSubscript : str::FindSuperscript, std::abs(format.raise), format.raiseSize);
}

Pieces CharacterPieces(const Document& doc, const CharFormat& format) {
    Pieces pieces;
    // An index that the table does not have gives no piece, which takes the place of the test for
    // a mixed value.
    if (doc.charStyles.Has(format.style))
        pieces.push_back(std::string(TextIn(doc.charStyles[format.style].name)) + " " + Text(str::FindStyle));
    if (doc.faces.Has(format.face))
        pieces.emplace_back(TextIn(doc.faces[format.face].name));
    if (!IsMixed(format.size)) {
        const int points = FmtToPoints(format.size);
        pieces.push_back(std::to_string(points) + " " + Text(str::FindPoints));
    }
    if (!IsMixed(format.colour))
        pieces.push_back(ColourName(doc, format.colour));
    if (!IsMixed(format.smallCaps))
        pieces.push_back(Text(format.smallCaps ? str::FindSmallCaps : str::FindNoSmallCaps, format.smallCaps));
    // Kept as a difference from kNormalPitch: a spacing of 5 shows kNormalPitch + 5, and 0 shows
    // nothing.
    if (!IsMixed(format.spacing) && format.spacing != 0)
        pieces.push_back(Text(str::FindSpacing, format.spacing + kNormalPitch));
    if (!IsMixed(format.width) && format.width != 0)
        pieces.push_back(Text(str::FindPitch, format.width + kNormalPitch));
    if (!IsMixed(format.raise))
        pieces.push_back(RaiseText(format));
    if (!format.IsMixed(char_bits::Weight))
        pieces.push_back(Text(format.Get(char_bits::Weight) >= kWeightBold ? str::FindBold : str::FindNormalWeight));
    // Value 0 gives the text named here and 1 the one behind it; the same holds for the groups
    // below.
    AddGroup(pieces, format, char_bits::Underline, str::FindNoUnderline);
    AddGroup(pieces, format, char_bits::Italic, str::FindUpright);
    AddGroup(pieces, format, char_bits::StrikeThrough, str::FindNoStrikeOut);
    AddGroup(pieces, format, char_bits::AllCaps, str::FindNormalCaps);
    AddGroup(pieces, format, char_bits::DoubleUnderline, str::FindSingleUnderline);
    return pieces;
}

Pieces ParagraphPieces(const ParaChange& format, const ParaChangeExtras& extras) {
    Pieces pieces;
    if (!IsMixed(format.level))
        pieces.push_back(Text(str::FindLevel, format.level));
    AddLength(pieces, format.leftIndent, str::FindLeftIndent);
    AddLength(pieces, format.rightIndent, str::FindRightIndent);
    AddLength(pieces, format.firstIndent, str::FindFirstIndent);
    AddLength(pieces, format.spaceBefore, str::FindSpaceBefore);
    AddLength(pieces, format.spaceAfter, str::FindSpaceAfter);
    if (!IsMixed(format.lineSpacing))
        pieces.push_back(Text(str::FindLeading, format.lineSpacing));
    AddGroup(pieces, format, para_bits::Alignment, str::FindAlignedLeft);
    AddGroup(pieces, format, para_bits::Hyphenation, str::FindNoHyphens);
    AddGroup(pieces, format, para_bits::ColumnBreak, str::FindNoColumnBreak);
    AddGroup(pieces, format, para_bits::PageBreak, str::FindNoPageBreak);
    AddGroup(pieces, format, para_bits::KeepWithNext, str::FindNotWithNext);
    AddGroup(pieces, format, para_bits::KeepTogether, str::FindNotTogether);
    AddGroup(pieces, format, para_bits::WidowControl, str::FindNoWidowControl);

    // The paragraph dialog leaves a tab set and a clear list behind even when it has put nothing into them.
    const bool setsTabs = extras.tabSet && (extras.tabSet->count > 0 || !IsMixed(extras.tabSet->defaultInterval));
    // The list ends with kNoTabStop, so one that begins with it is empty.
    const bool clearsTabs = extras.clearList && extras.clearList[0] != kNoTabStop;
    // For the extras only their presence is shown, as the pointers turn into true or false here.
    const std::pair<bool, int> parts[] = {{extras.charChange, str::FindParagraphCharacters},
                                          {setsTabs, str::FindTabs},
                                          {extras.bullet, str::FindBullet},
                                          {extras.borderSet, str::FindBorder},
                                          {clearsTabs, str::FindClearedTabs}};
    for (const auto& [part, text] : parts) {
        if (part)
            pieces.push_back(Text(text));
    }
    return pieces;
}

/// False when a piece did not fit.
bool Append(std::string& description, const Pieces& pieces) {
    for (const std::string& piece : pieces) {
        // An empty description gets no comma, and the test also joins the paragraph's pieces to
        // those of the characters.
        const std::string added = description.empty() ? piece : "," + piece;
        // The comma counts too: behind 40 characters a piece of 3 still fits, 40 + 4 = 44, while
        // one of 4 gives 45 and is replaced by the mark.
        const bool fits = description.size() + added.size() <= kRoomForPieces;
        description += fits ? added : " ...";
        if (!fits)
            return false;
    }
    return true;
}

}  // namespace

FlagSet<FormatPart> FndDescribeFormats(HWND dialog, int item, const Document& doc, const CharFormat& character,
                                       const ParaChange& paragraph, const ParaChangeExtras& extras) {
    const Pieces ofCharacter = CharacterPieces(doc, character);
    const Pieces ofParagraph = ParagraphPieces(paragraph, extras);
    std::string description;
    // Once the mark stands there nothing may follow it, so the second list is left out after a
    // piece that did not fit.
    if (Append(description, ofCharacter))
        Append(description, ofParagraph);

    // Room for each character to become two: at most 44 + 4 for the mark, doubled to 96, and the
    // closing zero.
    char shown[2 * kDescriptionSize];
    DlgEscapeMnemonics(description, shown);
    DgiSetText(dialog, item, shown);

    FlagSet<FormatPart> parts;
    // Taken from the pieces and not from the description, in which later ones may be missing for
    // lack of room.
    parts.Assign(FormatPart::Character, !ofCharacter.empty());
    parts.Assign(FormatPart::Paragraph, !ofParagraph.empty());
    return parts;
}
