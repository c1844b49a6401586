// Splitting, joining, linking and unlinking paragraphs: what typing, the clipboard and undo are made of. Nothing here
// records undo, and the caller asks for the layout afterwards. A null flow stands for a loose chain of paragraphs.
#pragma once

#include "document/doc_view.h"

/// Links a chain after `after`, or at the start of the flow for null. Gives the chain's last paragraph.
Paragraph* WpvLinkParagraphs(TextFlow* flow, Paragraph* after, Paragraph* chain);

/// Cuts the paragraphs from `first` up to, not including, `stop` out as a closed chain.
void WpvUnlinkParagraphs(TextFlow* flow, Paragraph* first, Paragraph* stop);

/// Whether the paragraph is one of those from `first` up to, not including, `stop`.
bool WpvRunHolds(const Paragraph* first, const Paragraph* stop, const Paragraph* paragraph);

/// Makes the flow and its views let go of an anchored object that is leaving the text.
void WpvForgetAnchoredObject(TextFlow& flow, PageObject& object);

/// Marks a paragraph whose text has changed at `offset`, and drops the pieces that no longer describe it.
void WpvParagraphChangedAt(Paragraph& paragraph, int offset);

/// Has the flow laid out again from the line before the paragraph, however far the layout has come.
void WpvInvalidateBefore(TextFlow& flow, Paragraph& paragraph);

enum class SplitOption : uint8_t {
    KeepDefaultFormat = 0x02,  ///< An empty second half does not take the format in effect at the split.
    TypingFormat = 0x08,       ///< An empty first half takes the typing format.
};

/// Splits a paragraph at `position`, which moves to the start of the second half's text.
bool WpvSplitParagraph(TextFlow& flow, TextPos& position, FlagSet<SplitOption> options = {});

enum class JoinFormat { OfFirst, OfSecond };

/// Joins a paragraph with the next, and gives the paragraph and offset where the second one's text now starts.
/// The flow's closing paragraph is never joined, nor are two texts that would be too long together.
Paragraph* WpvJoinParagraphs(TextFlow& flow, Paragraph& paragraph, JoinFormat format, int& seam);

/// Cuts the text between two ordered positions out as a chain, and joins what is left. `start` becomes the place of
/// the join. Null when memory runs out.
Paragraph* WpvCutRange(TextFlow& flow, TextPos& start, TextPos end);

/// A chain that is a copy of the same text.
Paragraph* WpvCopyRange(Document& document, const TextPos& start, const TextPos& end);
