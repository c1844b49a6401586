// Splitting, joining, linking and unlinking paragraphs: what typing, the clipboard and undo are made of. Nothing here
// records undo or asks for layout. A null flow stands for a loose chain of paragraphs.
#pragma once

#include "document/doc_view.h"

/// Links a chain after `after`, or at the start of the flow for null. Gives the chain's last paragraph.
Paragraph* WpvLinkParagraphs(TextFlow* flow, Paragraph* after, Paragraph* chain);

/// Cuts the paragraphs from `first` up to, not including, `stop` out as a closed chain.
void WpvUnlinkParagraphs(TextFlow* flow, Paragraph* first, Paragraph* stop);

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
