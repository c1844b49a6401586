// Breaking text into the pieces of one segment of a line.
#include "document/inline_codes.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "foundation/memory_heap.h"
#include "foundation/util.h"
#include "objects/anchored.h"
#include "text/fields/fields.h"
#include "text/fields/numbering.h"
#include "text/font_cache.h"
#include "text/format_tables.h"
#include "text/layout/state.h"
#include "text/line_measure.h"
#include "text/tab_sets.h"

namespace {

/// A floating object leaves only a mark of this many screen pixels in its line.
constexpr int kMarkerPixels = 8;

/// Of the flags that the cursor holds, only the next piece gets these.
constexpr FlagSet<LineFlag> kFirstPieceFlags{LineFlag::SegmentStart, LineFlag::LineStart, LineFlag::Bullet,
                                             LineFlag::GroupStart};

/// Null when memory runs out.
TextLine* LayAppendLine(Document& doc, Paragraph& paragraph, const TextLine& piece) {
    const size_t slack = paragraph.lineCount / 2 * sizeof(TextLine);
    if (!MemHeapEnsureArray(*doc.objectHeap, paragraph.lines, paragraph.lineCount + 1, slack))
        return nullptr;
    return &(paragraph.lines[paragraph.lineCount++] = piece);
}

/// The first byte of the text that a field shows now; null for a code that shows nothing. The text may move.
char* LayFieldDisplayText(TextFlow& flow, Paragraph& paragraph, char* code) {
    if (!FldCodeIsSound(code))
        return nullptr;
    switch (FieldKindOf(code)) {
    case FieldKind::Merge: return MrgFieldDisplayText(*flow.document, paragraph, code);
    case FieldKind::PageNumber: return FldPageNumberText(flow, code);
    case FieldKind::DateTime: return FldDateTimeText(flow, code);
    case FieldKind::Counter: return FldCounterText(flow, code);
    case FieldKind::ListNumber: return NumListText(flow, paragraph, code);
    case FieldKind::FileName: return FldFileNameText(flow, code);
    case FieldKind::UserInfo: return FldUserInfoText(flow, paragraph, code);
    }
    return nullptr;
}

/// A right, centre or decimal tab whose text is still being laid out.
struct PendingTab {
    TabType type;
    int stop;
    int firstPiece;
};

/// Moves the pieces since a tab to their place at its stop, and gives the x at which they then end.
int LayAlignTabText(Paragraph& paragraph, const PendingTab& tab, int endX) {
    if (tab.firstPiece >= paragraph.lineCount)
        return endX;
    const int startX = paragraph.lines[tab.firstPiece].x;
    const int shift = tab.type == TabType::Centre ? tab.stop - (endX - startX) / 2 - startX : tab.stop - endX;
    if (shift <= 0)
        return endX;
    for (TextLine& piece : paragraph.Lines().subspan(tab.firstPiece))
        piece.x = Coordinate(piece.x + shift);
    return Coordinate(endX + shift);
}

/// A place at which the segment can end, with all that is needed to go back there.
struct BreakCandidate {
    LayoutCursor cursor;
    LineHeights heights;
    int pieceCount;
    int lastWidth;  ///< Of the last of those pieces, up to this place.
    int lastLength;
    bool hyphen;
};

class SegmentFiller {
public:
    SegmentFiller(TextFlow& flow, LineSegment segment, LineHeights& heights, bool mayStayEmpty)
        : flow_(flow),
          doc_(*flow.document),
          paragraph_(*layout.cursor.pos.paragraph),
          heights_(heights),
          mayStayEmpty_(mayStayEmpty),
          firstPiece_(paragraph_.lineCount),
          x_(segment.left),
          limit_(segment.right),
          running_(doc_.charFormats[cursor_.pos.format]),
          start_(Here()) {}

    FillResult Run() {
        if (!FmtSelectFontForMeasure(doc_, cursor_.pos.format, *doc_.refDevice))
            return FillResult::Failed;
        Outcome outcome;
        while (!outcome)
            outcome = TakeNext();

        if (*outcome != FillResult::Failed)
            AlignTab();
        if (*outcome == FillResult::ParagraphEnd)
            Last().width = Coordinate(Last().width + LayParaMarkWidth());
        return *outcome;
    }

private:
    /// Nothing while the segment goes on.
    using Outcome = std::optional<FillResult>;

    bool InField() const { return cursor_.lineFlags.Has(LineFlag::Group); }
    bool HasPieces() const { return paragraph_.lineCount > firstPiece_; }
    TextLine& Last() const { return paragraph_.lines[paragraph_.lineCount - 1]; }

    Outcome TakeNext() {
        const char c = offset_ < paragraph_.length ? paragraph_.text[offset_] : 0;
        if (c == kTabChar)
            return TakeTab();
        if (c == kLineBreak)
            return TakeTerminator() ? FillResult::LineBreak : FillResult::Failed;
        // A field's text is not the user's, so no byte of it starts a code.
        if (InField())
            return c == 0 ? LeaveField(cursor_.fieldEnd) : TakeCharacter(c);

        switch (c) {
        case 0: return TakeTerminator() ? FillResult::ParagraphEnd : FillResult::Failed;
        case kFormatCode: return TakeFormatCode();
        case kAnchorCode: return TakeObject();
        case kFieldCode: return EnterField();
        case kOptionalHyphen: return TakeOptionalHyphen();
        default: return TakeCharacter(c);
        }
    }

    /// Several format codes in a row make one format, which is interned when something needs it.
    bool FinishFormat() {
        if (pendingCode_ < 0)
            return true;
        char* code = paragraph_.text + std::exchange(pendingCode_, -1);
        FormatCode values = ReadFormatCode(code);
        const int format = FmtInternCharFormat(doc_, running_, values.format);
        if (format < 0)
            return false;
        values.format = static_cast<int16_t>(format);
        WriteFormatCode(code, values);
        cursor_.pos.format = format;
        return FmtSelectFontForMeasure(doc_, format, *doc_.refDevice);
    }

    bool AppendPiece(FlagSet<LineFlag> flags) {
        const TextLine piece = {.x = Coordinate(x_),
                                .format = static_cast<int16_t>(cursor_.pos.format),
                                .flags = cursor_.lineFlags | flags,
                                .offset = static_cast<uint16_t>(offset_)};
        cursor_.lineFlags.Clear(kFirstPieceFlags);
        return LayAppendLine(doc_, paragraph_, piece) != nullptr;
    }

    bool OpenPiece() {
        if (open_)
            return true;
        // The paragraph mark gives a line its height only when nothing else has.
        if (offset_ < paragraph_.length || heights_.ascent == 0) {
            heights_.ascent = std::max(heights_.ascent, FmtMeasureAscent());
            heights_.descent = std::max(heights_.descent, FmtMeasureDescent());
        }
        return open_ = AppendPiece({});
    }

    /// Takes `length` bytes into the last piece.
    void Extend(int length, int width) {
        offset_ += length;
        x_ = Coordinate(x_ + width);
        Last().length = static_cast<uint16_t>(Last().length + length);
        Last().width = Coordinate(x_ - Last().x);
    }

    BreakCandidate Here() const {
        const TextLine last = HasPieces() ? Last() : TextLine{};
        return {cursor_, heights_, paragraph_.lineCount, last.width, last.length, false};
    }

    Outcome MarkBreak() {
        if (!FinishFormat())
            return FillResult::Failed;
        if (HasPieces())
            candidate_ = Here();
        return {};
    }

    FillResult GoBackTo(const BreakCandidate& place) {
        cursor_ = place.cursor;
        heights_ = place.heights;
        paragraph_.lineCount = place.pieceCount;
        // A list number that is given up here will be met again, and must not count twice.
        if (metListNumber_)
            NumForget();
        if (HasPieces()) {
            Last().width = Coordinate(place.lastWidth + (place.hyphen ? hyphenWidth_ : 0));
            Last().length = static_cast<uint16_t>(place.lastLength);
            Last().flags.Assign(LineFlag::Hyphen, place.hyphen);
            x_ = Last().x + Last().width;
        }
        return FillResult::SegmentFull;
    }

    void AlignTab() {
        if (tab_)
            x_ = LayAlignTabText(paragraph_, *tab_, x_);
        tab_.reset();
    }

    Outcome TakeCharacter(char c) {
        if (!FinishFormat())
            return FillResult::Failed;
        const int width = FmtCharWidth(c);
        // Blanks hang over the edge, and a line takes at least one character.
        if (c != ' ' && x_ + width > limit_) {
            if (candidate_)
                return GoBackTo(*candidate_);
            if (mayStayEmpty_ || HasPieces())
                return GoBackTo(mayStayEmpty_ ? start_ : Here());
        }
        if (!OpenPiece())
            return FillResult::Failed;
        Extend(1, width);
        if (c == doc_.decimalChar && tab_ && tab_->type == TabType::Decimal)
            AlignTab();

        const char previous = std::exchange(previous_, c);
        const bool joinsWords =
            (c == '-' || c == '/') && std::string_view(" -/\t").find(previous) == std::string_view::npos;
        return c == ' ' || joinsWords ? MarkBreak() : Outcome{};
    }

    /// A tab, a line break or the end of the text. It ends a piece, but is no part of it.
    bool TakeTerminator() {
        if (!FinishFormat() || !OpenPiece())
            return false;
        Last().flags.Set(LineFlag::ExplicitEnd);
        open_ = false;
        ++offset_;
        return true;
    }

    Outcome TakeTab() {
        if (!TakeTerminator())
            return FillResult::Failed;
        previous_ = kTabChar;
        AlignTab();

        TabType type;
        TabLeader leader;
        const int stop =
            TabNextStop(doc_, layout.format.tabSet, x_, layout.box.left, layout.format.leftIndent, type, leader);
        Last().flags.Assign(LineFlag::Leader, leader != TabLeader::None);
        if (type == TabType::Left || stop > limit_) {
            x_ = Coordinate(stop);
        } else {
            // Centred text may be no wider than twice the room right of its stop.
            if (type == TabType::Centre)
                x_ = std::max(x_, 2 * stop - limit_);
            tab_ = {type, stop, paragraph_.lineCount};
        }
        return MarkBreak();
    }

    Outcome TakeFormatCode() {
        open_ = false;
        FmtApplyFormatCode(doc_, paragraph_, paragraph_.text + offset_, running_);
        pendingCode_ = offset_;
        offset_ += ParUnitSize(paragraph_, offset_);
        return {};
    }

    Outcome TakeOptionalHyphen() {
        open_ = false;
        ++offset_;
        const int width = LayHyphenWidth();
        if (!HasPieces() || x_ + width > limit_ || Last().flags.HasAny({LineFlag::ExplicitEnd, LineFlag::Group}))
            return {};
        const Outcome outcome = MarkBreak();
        if (!outcome) {
            candidate_->hyphen = true;
            hyphenWidth_ = width;
        }
        return outcome;
    }

    void AddObjectHeight(const InlineSize& size) {
        const bool centred = size.placement == AnchorPlacement::MiddleOnBaseline;
        if (size.placement == AnchorPlacement::TopAtText)
            heights_.topAligned = std::max(heights_.topAligned, size.height);
        else
            heights_.ascent = std::max(heights_.ascent, centred ? size.height / 2 : size.height);
        if (centred)
            heights_.descent = std::max(heights_.descent, size.height / 2);
    }

    Outcome TakeObject() {
        open_ = false;
        PageObject* object = AnchorObject(paragraph_.text + offset_);
        if (!object) {
            offset_ += ParUnitSize(paragraph_, offset_);
            return {};
        }
        InlineSize size = ObjGetInlineSize(flow_, *object);
        const bool floats = size.placement == AnchorPlacement::Floating;
        if (floats) {
            const SIZE screen = WpvModule().screen.pixelsPerInch;
            size.width = UtilMulDiv(kMarkerPixels, kUnitsPerInch, screen.cx);
            size.height = UtilMulDiv(kMarkerPixels, kUnitsPerInch, screen.cy);
        }
        if (!FinishFormat())
            return FillResult::Failed;

        // Floating objects that open a paragraph get the line to themselves, so that all its text flows around them.
        if (floats && (paragraph_.lineCount == 0 || onlyFloating_)) {
            onlyFloating_ = true;
            limit_ = x_ + size.width + 1;
        }
        if (x_ + size.width > limit_ && (HasPieces() || mayStayEmpty_))
            return GoBackTo(Here());

        if (!AppendPiece(kGroupFlags | LineFlag::Object))
            return FillResult::Failed;
        AddObjectHeight(size);
        Extend(kAnchorCodeSize, std::clamp(limit_ - x_, 0, std::max(size.width, 0)));
        return MarkBreak();
    }

    Outcome EnterField() {
        open_ = false;
        if (!FinishFormat())
            return FillResult::Failed;
        metListNumber_ |= FieldKindOf(paragraph_.text + offset_) == FieldKind::ListNumber;
        const char* text = LayFieldDisplayText(flow_, paragraph_, paragraph_.text + offset_);
        const int end = offset_ + ParUnitSize(paragraph_, offset_);
        if (!text)
            return LeaveField(end);

        const int textOffset = static_cast<int>(text - paragraph_.text);
        if (textOffset >= end) {
            // An empty merge field. When it is all there is, its line closes up.
            if (textOffset >= paragraph_.length && heights_.ascent == 0)
                heights_.ascent = 1;
            return LeaveField(textOffset);
        }
        cursor_.lineFlags.Set(kGroupFlags);
        cursor_.fieldEnd = end;
        offset_ = textOffset;
        return {};
    }

    Outcome LeaveField(int offset) {
        open_ = false;
        cursor_.lineFlags.Clear(kGroupFlags);
        offset_ = offset;
        return MarkBreak();
    }

    TextFlow& flow_;
    Document& doc_;
    Paragraph& paragraph_;
    LayoutCursor& cursor_ = layout.cursor;
    int& offset_ = cursor_.pos.offset;
    LineHeights& heights_;
    const bool mayStayEmpty_;
    const int firstPiece_;
    int x_;
    int limit_;
    CharFormat running_;
    int pendingCode_ = -1;  ///< Offset of the last format code, until `running_` is interned.
    bool open_ = false;     ///< The last piece takes further characters.
    char previous_ = ' ';
    bool onlyFloating_ = false;
    bool metListNumber_ = false;
    int hyphenWidth_ = 0;
    std::optional<PendingTab> tab_;
    const BreakCandidate start_;
    std::optional<BreakCandidate> candidate_;
};

}  // namespace

FillResult LayFillLine(TextFlow& flow, LineSegment segment, LineHeights& heights, bool mayStayEmpty) {
    return SegmentFiller(flow, segment, heights, mayStayEmpty).Run();
}
