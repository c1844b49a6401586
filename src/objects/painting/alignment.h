// Placing the pieces of a laid-out line in their segment: left, right, centred or justified. It is done when a line is
// first needed, and remembered in the pieces' flags.
#pragma once

struct Paragraph;
struct TextFlow;
struct TextLine;

/// Aligns the segment that starts at the piece.
void RndAlignLine(const TextFlow& flow, Paragraph& paragraph, int line);

/// The x at which the piece's visible text ends: without the blanks and the paragraph mark that end a segment.
int RndLineTextEnd(const TextFlow& flow, const Paragraph& paragraph, int line, int* visibleLength = nullptr);

int RndLengthWithoutEndBlanks(const Paragraph& paragraph, const TextLine& piece);

/// Applies the paragraph's alignment to the segments of the pieces `first` to before `end` that still lack it.
void RndAlignPieces(const TextFlow& flow, Paragraph& paragraph, int first, int end);

/// Aligns every line of the flow that is laid out and has not been yet. A stored line is always aligned, so that what
/// is saved does not depend on which lines the view happened to draw or to place the caret in.
void RndAlignFlow(const TextFlow& flow);

/// The piece, aligned first if it has not been.
const TextLine& RndAlignedPiece(const TextFlow& flow, Paragraph& paragraph, int line);

/// The index of the last piece of the segment, or of the visual line, in which the piece lies.
int RndSegmentLast(const Paragraph& paragraph, int line);
int RndVisualLineLast(const Paragraph& paragraph, int line);
