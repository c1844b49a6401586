// The selected text, as the painters of pages and of edited lines invert it piece by piece.
#pragma once

#include <optional>

#include "document/doc_view.h"

class Highlight {
public:
    /// Between two ends, in either order. Selected text runs on to the flow's end while one of them is not laid out.
    Highlight(const SelectionEnd& anchor, const SelectionEnd& caret);

    /// What the view shows as selected in the flow, if anything.
    static std::optional<Highlight> Of(const DocView& view, const TextFlow& flow);

    const SelectionEnd& Start() const { return start_; }

    /// Whether the selection ends in or before the piece.
    bool EndsBy(const Paragraph& paragraph, int line) const;

    /// The selected part of the piece's line box.
    std::optional<RECT> Within(const Paragraph& paragraph, int line) const;

    /// Inverts that part, and an object that stands out of it.
    void Invert(DrawContext& dc, const Paragraph& paragraph, int line, const RECT* clip = nullptr) const;

private:
    SelectionEnd start_, end_;
};
