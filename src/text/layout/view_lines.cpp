// Telling the caret and the anchor of a view in which line they have come to lie.
#include "objects/painting/alignment.h"
#include "text/font_cache.h"
#include "text/layout/state.h"
#include "text/line_measure.h"

namespace {

/// The piece, from `line` to before `end`, in which an offset lies. A place before format codes goes with the text
/// before it, so that typing carries on in that text's format.
int PieceAt(const Paragraph& paragraph, int line, int end, int offset) {
    for (; line + 1 < end; ++line) {
        const TextLine& piece = paragraph.lines[line];
        const TextLine& next = paragraph.lines[line + 1];
        if (offset < piece.End() || (offset == piece.End() && next.offset > offset && !next.ShowsField()) ||
            (offset == piece.End() && piece.flags.Has(LineFlag::ExplicitEnd)))
            break;
    }
    return line;
}

void Place(SelectionEnd& end, TextFlow& flow, int first, int pastLast) {
    Document& doc = *flow.document;
    TextPos& pos = end.position;
    Paragraph& paragraph = *pos.paragraph;
    RndAlignPieces(flow, paragraph, first, pastLast);

    pos.line = PieceAt(paragraph, first, pastLast, pos.offset);
    const TextLine& piece = paragraph.lines[pos.line];
    pos.number = paragraph.number;
    pos.column = std::clamp<int>(pos.offset - piece.offset, 0, piece.length);
    pos.format = piece.format;

    FmtSelectFontForMeasure(doc, piece.format, *doc.refDevice);
    end.state = PlaceState::Placed;
    end.area = std::min<int>(piece.area, flow.areaCount - 1);
    end.top = piece.textTop;
    end.height = piece.textHeight;
    end.x = std::min(piece.x + LayLineTextWidth(paragraph, piece, pos.column), flow.areas[end.area].layoutWidth);
}

}  // namespace

bool LayUpdateViewLine(SelectionEnd& end, TextFlow& flow) {
    const TextPos& start = layout.saved.pos;
    const TextPos& next = layout.cursor.pos;
    const TextPos& pos = end.position;
    if (pos.paragraph != start.paragraph || pos.offset < start.offset ||
        (pos.offset >= next.offset && !layout.paragraphFinished))
        return false;
    Place(end, flow, start.line, next.line);
    return true;
}

bool LayPlaceSelectionEnd(SelectionEnd& end, TextFlow& flow) {
    if (end.IsPlaced())
        return false;
    // The end of a view that has been left alone may name a paragraph that is gone.
    const Paragraph* paragraph = flow.first;
    while (paragraph && paragraph != end.position.paragraph)
        paragraph = paragraph->next;
    if (!paragraph || paragraph->lineCount == 0 || paragraph->flags.Has(ParaFlag::NeedsLayout) ||
        !flow.document->refDevice)
        return false;
    Place(end, flow, 0, paragraph->lineCount);
    return true;
}
