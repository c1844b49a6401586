// Moving a TextPos through laid-out text. A field's text and an anchored object count as one character.
#pragma once

#include "document/doc_view.h"
#include "document/text_flow.h"

/// What a move did.
enum class Move : uint16_t {
    Succeeded = 0x0001,
    Moved = 0x0004,
    OtherPiece = 0x0008,
    NextLine = 0x0010,
    OtherParagraph = 0x0020,
    Scrolled = 0x2000,  ///< Not given here: a motion of the editor has scrolled the window itself.
    AtLimit = 0x4000,   ///< The start or the end of the flow.
};
using MoveFlags = FlagSet<Move>;

/// Has every flag, AtLimit too.
inline constexpr MoveFlags kMoveFailed = MoveFlags::FromBits(0xFFFF);

/// Whether a move may enter the empty paragraph that closes the flow, as the end of a selection may.
enum class EndParagraph { Exclude, Include };

/// Whether a line that begins inside a field's text starts after that field.
enum class SkipGroup { No, Yes };

/// A piece beyond the last means the paragraph's end.
void PosInit(TextPos& pos, Paragraph& paragraph, int line, int column);

/// Finds the piece and column of the position's offset.
void PosFromLineOffset(TextPos& pos);

void PosParagraphHome(TextPos& pos);
void PosParagraphEnd(TextPos& pos);
bool PosAtParagraphStart(const TextPos& pos);
void PosLineStart(TextPos& pos, SkipGroup skip);
void PosLineEnd(TextPos& pos);

/// These three change only the offset and the paragraph, so they need no layout. The first two tell whether they moved.
bool PosSkipFormatCodes(TextPos& pos);
bool PosBackFormatCodes(TextPos& pos);
MoveFlags PosNextCodeOrChar(TextPos& pos);

MoveFlags PosNextChar(TextPos& pos, EndParagraph end);
MoveFlags PosPrevChar(TextPos& pos);

/// To the ends of the word in which the position stands; whether it moved.
bool PosWordStartLeft(TextPos& pos);
bool PosWordEndRight(TextPos& pos);

MoveFlags PosNextWord(TextPos& pos, EndParagraph end);
MoveFlags PosPrevWord(TextPos& pos);
MoveFlags PosNextSentence(TextPos& pos, EndParagraph end);
MoveFlags PosPrevSentence(TextPos& pos);

/// What PosPrevLine does on the flow's first line.
enum class OnFirstLine { Stay, GoToStart };

MoveFlags PosPrevLine(TextPos& pos, SkipGroup skip, OnFirstLine first);
MoveFlags PosNextLine(TextPos& pos, EndParagraph end);

/// To the start of the paragraph before, and of the one after.
MoveFlags PosParagraphStart(TextPos& pos);
MoveFlags PosNextParagraph(TextPos& pos, EndParagraph end);

/// These two lay out as much as they need.
MoveFlags PosFlowStart(TextFlow& flow, DocView& view, TextPos& pos);
MoveFlags PosFlowEnd(TextFlow& flow, DocView& view, TextPos& pos, EndParagraph end);

/// The place nearest to a point of the page, and the anchored object there, if any. `marginOffset`, which may be null,
/// gets how far left of its line the point lies (negative), the x of the line's end when it lies right of that, else 0.
PageObject* PosFromPoint(TextFlow& flow, DocView& view, TextPos& pos, int area, int x, int y, EndParagraph end,
                         int* marginOffset);

/// The place nearest to `x`, from the area's corner: in the position's visual line, and in one piece.
PageObject* PosLineAtX(TextFlow& flow, TextPos& pos, int x);
