/*
 * Moves a position through the pieces that layout has cut a paragraph into: by character, word,
 * sentence, line or paragraph. A move that picks a piece and column goes through PosInit, which
 * derives the offset and format from them. The format code moves work on the offset instead and
 * may leave line and column behind, which PosFromLineOffset then finds again. Word and sentence
 * moves repeat PosNextChar and PosPrevChar, so fields and paragraph borders are dealt with in
 * those two. Callers have to look for AtLimit to learn of a failure, since Moved can be set beside
 * it.
 */
#include "text/positions.h"

#include <algorithm>

#include "document/inline_codes.h"

namespace {

constexpr MoveFlags kToOtherPiece{Move::Moved, Move::OtherPiece};

/// What a paragraph that has not been laid out yet is taken to consist of.
constexpr TextLine kNoPiece = {.flags = {LineFlag::LineStart, LineFlag::ExplicitEnd}};

// Takes an index outside the paragraph, such as -1 or lineCount, and answers with kNoPiece. The
// LineStart flag of that piece is what ends the loop in NextLineFirst after the last line.
const TextLine& Piece(const Paragraph& paragraph, int line) {
    return line >= 0 && line < paragraph.lineCount ? paragraph.lines[line] : kNoPiece;
}

const TextLine& PieceOf(const TextPos& pos) {
    return Piece(*pos.paragraph, pos.line);
}

bool HasNextPiece(const TextPos& pos) {
    return pos.line + 1 < pos.paragraph->lineCount;
}

// Sets the offset and format along with line and column; assigning pos.line alone would leave them
// stale.
void GoTo(TextPos& pos, int line, int column) {
    PosInit(pos, *pos.paragraph, line, column);
}

int GroupFirst(const Paragraph& paragraph, int line) {
    while (line > 0 && Piece(paragraph, line).ContinuesGroup())
        --line;
    return line;
}

/// The first piece from `line` on that does not continue a group.
int SkipContinuation(const Paragraph& paragraph, int line) {
    while (Piece(paragraph, line).ContinuesGroup())
        ++line;
    return line;
}

int LineFirst(const Paragraph& paragraph, int line) {
    while (line > 0 && !Piece(paragraph, line).flags.Has(LineFlag::LineStart))
        --line;
    return line;
}

/// The first piece of the next visual line; the piece count on the last line.
int NextLineFirst(const Paragraph& paragraph, int line) {
    do
        ++line;
    while (!Piece(paragraph, line).flags.Has(LineFlag::LineStart));
    return line;
}

/// The end of a piece that runs straight on into the next is the same place as the start of that one.
TextPos Settled(TextPos pos) {
    const TextLine& piece = PieceOf(pos);
    if (pos.column >= piece.length && !piece.flags.Has(LineFlag::ExplicitEnd) && HasNextPiece(pos))
        GoTo(pos, pos.line + 1, 0);
    return pos;
}

/// The character after the position: 0 at the paragraph's end, and the first of its text for a field.
char CharAt(const TextPos& pos) {
    // At the end of a piece that runs on into a field, the unsettled offset would point at the
    // field's code instead of its text.
    const TextPos settled = Settled(pos);
    const int offset = PieceOf(settled).offset + settled.column;
    return offset < pos.paragraph->length ? pos.paragraph->text[offset] : 0;
}

bool IsWordChar(char c) {
    return c > ' ' && IsCharAlphaNumericA(c);
}

bool InGroup(const TextPos& pos) {
    return PieceOf(Settled(pos)).flags.Has(LineFlag::Group);
}

/// Steps back for as long as `test` holds for the place before, within the paragraph or across its start.
template <typename Test>
bool BackWhile(TextPos& pos, Test test) {
    bool moved = false;
    // The copy steps first and pos follows only when the test accepts the new place, so a refused
    // step leaves pos untouched. Crossing into the paragraph before does not set AtLimit, so the
    // loop goes on there.
    for (TextPos before = pos; !PosPrevChar(before).Has(Move::AtLimit) && test(before); moved = true)
        pos = before;
    return moved;
}

bool BackOverWord(TextPos& pos) {
    return BackWhile(pos, [](const TextPos& at) { return IsWordChar(CharAt(at)); });
}

/// Steps forward until `isGoal` says so. It is shown the characters passed and reached.
template <typename IsGoal>
MoveFlags ForwardUntil(TextPos& pos, EndParagraph end, IsGoal isGoal) {
    // Stays empty until a step has worked. AtLimit together with Succeeded therefore means that
    // the position moved but met the end of the flow before its goal.
    MoveFlags succeeded;
    for (;;) {
        const char passed = CharAt(pos);
        pos = Settled(pos);
        const MoveFlags flags = PosNextChar(pos, end);
        if (flags.Has(Move::AtLimit))
            return flags | succeeded;
        succeeded = Move::Succeeded;
        if (isGoal(passed, CharAt(pos)))
            return flags | succeeded;
    }
}

MoveFlags MovedOrAtLimit(bool moved) {
    return moved ? MoveFlags{Move::Succeeded} : kToOtherPiece | Move::AtLimit;
}

}  // namespace

void PosInit(TextPos& pos, Paragraph& paragraph, int line, int column) {
    if (line >= paragraph.lineCount) {
        line = std::max(paragraph.lineCount - 1, 0);
        column = Piece(paragraph, line).length;
    }
    const TextLine& piece = Piece(paragraph, line);
    // A field's text lies inside its code, which is no place to edit at.
    const int offset = piece.ShowsField() ? ParUnitStart(paragraph, piece.offset) : piece.offset + column;
    pos = {&paragraph, paragraph.number, std::min(offset, paragraph.length), piece.format, line, column};
}

void PosFromLineOffset(TextPos& pos) {
    const auto holdsOffset = [&](const TextLine& piece) {
        // With an End() of 10, offset 10 belongs to this piece if its end is explicit, and
        // otherwise to the next piece, where the same place has column 0.
        return pos.offset < piece.End() + (piece.flags.Has(LineFlag::ExplicitEnd) ? 1 : 0);
    };
    for (pos.line = 0; HasNextPiece(pos) && !holdsOffset(PieceOf(pos));)
        ++pos.line;
    const TextLine& piece = PieceOf(pos);
    // The last piece is taken when none holds the offset, and an offset may also lie before the
    // piece found; the column is kept within the piece in both cases.
    pos.column = std::clamp<int>(pos.offset - piece.offset, 0, piece.length);
    pos.format = piece.format;
    pos.number = pos.paragraph->number;
}

void PosParagraphHome(TextPos& pos) {
    GoTo(pos, 0, 0);
}

void PosParagraphEnd(TextPos& pos) {
    // One past the last piece makes PosInit choose the last piece and its full length.
    GoTo(pos, pos.paragraph->lineCount, 0);
}

bool PosAtParagraphStart(const TextPos& pos) {
    return pos.line == 0 && pos.column == 0;
}

void PosLineStart(TextPos& pos, SkipGroup skip) {
    const Paragraph& paragraph = *pos.paragraph;
    const int first = LineFirst(paragraph, std::clamp(pos.line, 0, std::max(paragraph.lineCount - 1, 0)));
    // Skipping can lead onto a later line, or to lineCount if the field fills the rest of the
    // paragraph; PosInit turns that into the paragraph's end.
    GoTo(pos, skip == SkipGroup::Yes ? SkipContinuation(paragraph, first) : first, 0);
}

void PosLineEnd(TextPos& pos) {
    const Paragraph& paragraph = *pos.paragraph;
    const int last = NextLineFirst(paragraph, pos.line) - 1;
    // A field counts as one character and has no place inside or at its end, so the position goes
    // before it, even if the field began on an earlier line.
    if (Piece(paragraph, last).ShowsField())
        GoTo(pos, GroupFirst(paragraph, last), 0);
    else
        GoTo(pos, last, Piece(paragraph, last).length);
}

bool PosSkipFormatCodes(TextPos& pos) {
    const int before = pos.offset;
    while (pos.offset < pos.paragraph->length && pos.paragraph->text[pos.offset] == kFormatCode)
        pos.offset += ParUnitSize(*pos.paragraph, pos.offset);
    return pos.offset != before;
}

bool PosBackFormatCodes(TextPos& pos) {
    const int before = pos.offset;
    // Going back, the byte before the offset is the last one of its unit, so this relies on a
    // format code's unit closing with the same byte that opens it.
    while (pos.offset > 0 && pos.paragraph->text[pos.offset - 1] == kFormatCode)
        pos.offset -= ParUnitSizeBefore(*pos.paragraph, pos.offset);
    return pos.offset != before;
}

MoveFlags PosNextCodeOrChar(TextPos& pos) {
    PosSkipFormatCodes(pos);
    if (pos.offset < pos.paragraph->length) {
        pos.offset += ParUnitSize(*pos.paragraph, pos.offset);
        return Move::Moved;
    }
    if (!pos.paragraph->next)
        return Move::AtLimit;
    PosInit(pos, *pos.paragraph->next, 0, 0);
    // PosInit takes the offset from the first piece, which may lie behind leading codes; the walk
    // has to begin at the paragraph's very first byte.
    pos.offset = 0;
    PosSkipFormatCodes(pos);
    return Move::OtherParagraph;
}

MoveFlags PosNextChar(TextPos& pos, EndParagraph end) {
    const Paragraph& paragraph = *pos.paragraph;
    // From the end of a wrapped line the step only goes to the start of the next one.
    if (!Piece(paragraph, pos.line + 1).flags.Has(LineFlag::LineStart))
        pos = Settled(pos);

    const TextLine& piece = PieceOf(pos);
    const bool inGroup = piece.flags.Has(LineFlag::Group);
    const int next = inGroup ? SkipContinuation(paragraph, pos.line + 1) : pos.line + 1;
    // The end column is a place of its own only here. In a piece of length 5, a step from column 4
    // reaches column 5 if this holds, and otherwise column 0 of the next piece.
    const bool staysInPiece = piece.flags.Has(LineFlag::ExplicitEnd) || !HasNextPiece(pos);
    if (!inGroup && pos.column + (staysInPiece ? 0 : 1) < piece.length) {
        GoTo(pos, pos.line, pos.column + 1);
        return Move::Moved;
    }
    if (next < paragraph.lineCount) {
        GoTo(pos, next, 0);
        return inGroup ? Move::Moved : kToOtherPiece;
    }
    // Moved is added even when PosNextParagraph reports AtLimit and has left the position alone.
    return PosNextParagraph(pos, end) | Move::Moved;
}

MoveFlags PosPrevChar(TextPos& pos) {
    Paragraph& paragraph = *pos.paragraph;
    if (pos.column > 0) {
        if (PieceOf(pos).flags.Has(LineFlag::Group))
            GoTo(pos, GroupFirst(paragraph, pos.line), 0);
        else
            GoTo(pos, pos.line, pos.column - 1);
        return Move::Moved;
    }
    if (pos.line > 0) {
        // Mirrors PosNextChar: going back into a piece of length 5 lands on column 5 after an
        // explicit end, else on 4, because 5 would be the place just left.
        const TextLine& previous = Piece(paragraph, pos.line - 1);
        if (previous.flags.Has(LineFlag::Group))
            GoTo(pos, GroupFirst(paragraph, pos.line - 1), 0);
        else
            GoTo(pos, pos.line - 1, previous.length - (previous.flags.Has(LineFlag::ExplicitEnd) ? 0 : 1));
        return kToOtherPiece;
    }
    if (!paragraph.prev)
        return kToOtherPiece | Move::AtLimit;
    // Must come before PosParagraphEnd, which works on the paragraph that the position names.
    pos.paragraph = paragraph.prev;
    PosParagraphEnd(pos);
    return kToOtherPiece | MoveFlags{Move::OtherParagraph, Move::Succeeded};
}

bool PosWordStartLeft(TextPos& pos) {
    if (!InGroup(pos))
        return BackWhile(pos, [](const TextPos& at) { return IsWordChar(CharAt(at)) && !InGroup(at); });
    const TextPos before = pos;
    // Settled, because the position may still be noted as the end of the piece before the field.
    GoTo(pos, GroupFirst(*pos.paragraph, Settled(pos).line), 0);
    return pos.line != before.line || pos.column != before.column;
}

bool PosWordEndRight(TextPos& pos) {
    const auto step = [&] {
        pos = Settled(pos);
        return !PosNextChar(pos, EndParagraph::Exclude).Has(Move::AtLimit);
    };
    if (InGroup(pos))
        return step();
    bool moved = false;
    // The step comes last, so it is taken only from a word character outside a field. CharAt gives
    // 0 at the paragraph's end, which keeps a word within its paragraph.
    while (IsWordChar(CharAt(pos)) && !InGroup(pos) && step())
        moved = true;
    return moved;
}

MoveFlags PosNextWord(TextPos& pos, EndParagraph end) {
    // In "one two" from column 0, the goal is met when the space is passed and "t" reached, at
    // column 4.
    return ForwardUntil(pos, end, [](char passed, char reached) { return !IsWordChar(passed) && IsWordChar(reached); });
}

MoveFlags PosPrevWord(TextPos& pos) {
    const bool passedGap = BackWhile(pos, [](const TextPos& at) { return !IsWordChar(CharAt(at)); });
    // BackOverWord has to be called first: after a passed gap, the other order would skip it and
    // stop behind the word.
    return MovedOrAtLimit(BackOverWord(pos) || passedGap);
}

MoveFlags PosNextSentence(TextPos& pos, EndParagraph end) {
    bool passedStop = false;
    return ForwardUntil(pos, end, [&](char passed, char reached) {
        // Stays set once a period has been passed, so any number of spaces and paragraph ends may
        // follow before the sentence starts.
        passedStop |= passed == '.';
        return passedStop && reached != ' ' && reached != 0;
    });
}

MoveFlags PosPrevSentence(TextPos& pos) {
    const auto isGap = [](const TextPos& at) { return CharAt(at) == ' ' || CharAt(at) == 0; };
    const TextPos from = pos;

    // At the start of a sentence, the one before it is meant.
    bool moved = BackWhile(pos, [&](const TextPos& at) { return isGap(at) || CharAt(at) == '.'; });
    moved |= BackWhile(pos, [](const TextPos& at) { return CharAt(at) != '.'; });
    // Goes forward again over the gap after the period found. In "A. B. C" from column 6, the two
    // walks back end at column 2, and this loop moves on to "B" at column 3. It never reaches the
    // starting place.
    for (TextPos next = pos; isGap(pos); pos = next) {
        if (PosNextChar(next, EndParagraph::Exclude).Has(Move::AtLimit) || !PosIsBefore(next, from))
            break;
    }
    return MovedOrAtLimit(moved);
}

MoveFlags PosPrevLine(TextPos& pos, SkipGroup skip, OnFirstLine first) {
    Paragraph& paragraph = *pos.paragraph;
    const int current = LineFirst(paragraph, std::clamp(pos.line, 0, std::max(paragraph.lineCount - 1, 0)));
    for (int line = current; line > 0;) {
        line = LineFirst(paragraph, line - 1);
        const int target = skip == SkipGroup::Yes ? SkipContinuation(paragraph, line) : line;
        // A line that lies wholly inside a field has no place to stand on.
        if (target < current) {
            GoTo(pos, target, 0);
            return kToOtherPiece;
        }
    }
    if (!paragraph.prev) {
        // AtLimit is returned in either case, even if the position has gone to the start.
        if (first == OnFirstLine::GoToStart)
            PosParagraphHome(pos);
        return Move::AtLimit;
    }
    pos.paragraph = paragraph.prev;
    PosParagraphEnd(pos);
    PosLineStart(pos, skip);
    return kToOtherPiece | Move::OtherParagraph;
}

MoveFlags PosNextLine(TextPos& pos, EndParagraph end) {
    const int next = SkipContinuation(*pos.paragraph, NextLineFirst(*pos.paragraph, pos.line));
    if (next < pos.paragraph->lineCount) {
        GoTo(pos, next, 0);
        return Move::NextLine;
    }
    const MoveFlags flags = PosNextParagraph(pos, end);
    // With Include, AtLimit means that no paragraph follows, so the position goes to the end of
    // the last line; with Exclude it stays where it was.
    if (flags.Has(Move::AtLimit) && end == EndParagraph::Include)
        PosLineEnd(pos);
    return flags;
}

MoveFlags PosParagraphStart(TextPos& pos) {
    if (!pos.paragraph->prev)
        return Move::AtLimit;
    PosInit(pos, *pos.paragraph->prev, 0, 0);
    return Move::OtherParagraph;
}

MoveFlags PosNextParagraph(TextPos& pos, EndParagraph end) {
    Paragraph* next = pos.paragraph->next;
    if (!next || (next->IsEnd() && end == EndParagraph::Exclude))
        return Move::AtLimit;
    PosInit(pos, *next, 0, 0);
    return Move::OtherParagraph;
}
