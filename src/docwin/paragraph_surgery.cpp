#include "docwin/paragraph_surgery.h"

#include <algorithm>

#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/selection.h"
#include "platform/base/scoped.h"
#include "text/format_attributes.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/positions.h"
#include "text/text_copy.h"

namespace {

constexpr size_t kMaxJoinedLength = 65260;

/// What belongs to the start of a paragraph, and so stays with the first half.
constexpr FlagSet<ParaFlag> kStartFlags{ParaFlag::PageBreak, ParaFlag::StartsSection, ParaFlag::StartsPageLayout,
                                        ParaFlag::ColumnBreak};
constexpr int16_t kStartLevelBit = 0x0020;

/// The outline marks, which a joined paragraph keeps only when both halves had them.
constexpr auto kOutlineFlags = FlagSet<ParaFlag>::FromBits(0x0180);

constexpr FlagSet<ParaFlag> kContentFlags = kParaOwnsObjects | ParaFlag::HasNumbering;

/// The format codes that lead from one format to another.
class ChangeCodes {
public:
    ChangeCodes() = default;
    ChangeCodes(const Document& document, const Paragraph& paragraph, int from, int to)
        : size_(FmtCharChangeList(document, paragraph, document.charFormats[from], document.charFormats[to], bytes_)) {}

    std::span<const char> Bytes() const { return {bytes_, static_cast<size_t>(size_)}; }
    int Size() const { return size_; }

private:
    char bytes_[kMaxChangeListSize];
    int size_ = 0;
};

int DefaultFormatOf(const Document& document, const Paragraph& paragraph) {
    return document.paraFormats[paragraph.format].charFormat;
}

template <typename Visit>
void ForEachObject(const Paragraph& paragraph, Visit visit) {
    if (!paragraph.flags.HasAny(kParaOwnsObjects))
        return;
    ParForEachCode(paragraph, kAnchorCode, [&](const char* code) {
        if (PageObject* object = AnchorObject(code))
            visit(*object);
    });
}

/// Objects that have come over from another paragraph must not go on naming it, since it may be freed.
void AdoptObjects(TextFlow* flow, Paragraph& paragraph) {
    ForEachObject(paragraph, [&](PageObject& object) {
        object.anchorFlow = flow;
        object.anchorParagraph = &paragraph;
    });
}

void SetFirstParagraph(TextFlow& flow, Paragraph* first) {
    flow.first = first;
    if (flow.areaCount > 0)
        flow.areas[0].start = {first, 0, 0, 0, 0, 0};
}

/// Makes everything that names a place in the flow let go of paragraphs that are leaving it.
void ForgetRun(TextFlow& flow, Paragraph* first, Paragraph* stop) {
    const auto leaves = [&](const TextPos& position) { return WpvRunHolds(first, stop, position.paragraph); };
    if (flow.IsPending() && (leaves(flow.restart) || (LayCurrentFlow() == &flow && leaves(LayCursorPosition()))))
        LayInvalidateFrom(flow, nullptr);
    if (leaves(flow.restart))
        flow.restart = {};
    for (FlowArea& area : std::span(flow.areas, flow.areaCount)) {
        if (leaves(area.start))
            area.start = {};
    }
    for (Paragraph* paragraph = first; paragraph != stop; paragraph = paragraph->next)
        ForEachObject(*paragraph, [&](PageObject& object) { WpvForgetAnchoredObject(flow, object); });

    Paragraph* neighbour = first->prev ? first->prev : stop;
    for (DocView* view = flow.document->views; view && neighbour; view = view->nextInDocument) {
        for (SelectionEnd* end : {&view->caret, &view->anchor}) {
            if (view->activeFlow == &flow && leaves(end->position))
                WpvPutEnd(*end, *neighbour, 0);
        }
    }
}

/// `flow` is null for a loose chain.
bool Split(Document& document, TextFlow* flow, TextPos& position, FlagSet<SplitOption> options) {
    Paragraph& head = *position.paragraph;
    TextPos cut = position;
    PosBackFormatCodes(cut);
    const int inEffect = FmtCharFormatAt(document, head, position.offset);
    if (inEffect < 0)
        return false;

    const int defaultFormat = DefaultFormatOf(document, head);
    const int tailLength = head.length - position.offset;
    const ChangeCodes lead = tailLength > 0 ? ChangeCodes(document, head, defaultFormat, inEffect) : ChangeCodes();
    Paragraph* tail = ParNew(document, lead.Size() + tailLength, 1);
    if (!tail)
        return false;
    tail->format = head.format;
    const bool takesFormat =
        tailLength == 0 && inEffect != defaultFormat && !options.Has(SplitOption::KeepDefaultFormat);
    if (takesFormat && !FmtApplyToParaDefault(document, *tail, CharFormat(document.charFormats[inEffect]))) {
        ParFreeOne(document, tail);
        return false;
    }

    std::ranges::copy(lead.Bytes(), tail->text);
    std::copy_n(head.text + position.offset, tailLength, tail->text + lead.Size());
    tail->flags = head.flags.Without(kStartFlags);
    tail->levelWord = static_cast<int16_t>(head.levelWord & ~kStartLevelBit);
    tail->number = head.number + 1;
    tail->section = head.section;
    tail->pageLayout = head.pageLayout;
    WpvLinkParagraphs(flow, &head, tail);
    ParSetTextLength(head, cut.offset);
    WpvParagraphChangedAt(head, cut.offset);

    if (options.Has(SplitOption::TypingFormat) && cut.offset == 0) {
        const DocView* view = document.views;
        const bool chosen = view && view->typingFormatSet;
        FmtApplyToParaDefault(document, head,
                              CharFormat(chosen ? view->caretCharFormat : document.charFormats[inEffect]));
    }
    position = {tail, tail->number, lead.Size(), inEffect, 0, 0};
    return true;
}

/// Gives the first paragraph the second one's format, while its text goes on looking as it did.
bool TakeFormatOf(Document& document, Paragraph& paragraph, const Paragraph& other) {
    const int ownDefault = DefaultFormatOf(document, paragraph);
    paragraph.format = other.format;
    WpvParagraphChangedAt(paragraph, 0);
    if (paragraph.length == 0)
        return true;
    const ChangeCodes codes(document, paragraph, DefaultFormatOf(document, other), ownDefault);
    return ParReplaceText(paragraph, 0, 0, codes.Bytes());
}

/// Gives `take` the bytes that show the text of `source` unchanged in `target`, behind text in `format`. Its format
/// codes cannot simply be copied: some of them mean "back to this paragraph's default".
template <typename Take>
bool Recode(Document& document, Paragraph& source, const Paragraph& target, int format, Take take) {
    TextPos position{.paragraph = &source, .format = DefaultFormatOf(document, source)};
    while (position.offset < source.length) {
        if (!FmtApplyCodesAtPos(document, position))
            return false;
        const int start = position.offset;
        while (position.offset < source.length && source.text[position.offset] != kFormatCode)
            position.offset += ParUnitSize(source, position.offset);
        if (position.offset > start) {
            take(ChangeCodes(document, target, std::exchange(format, position.format), position.format).Bytes());
            take(std::span<const char>(source.text + start, source.text + position.offset));
        }
    }
    return true;
}

enum class Appended { Yes, TooLong, NoMemory };

/// Moves the text of `second` to the end of `first`, with the codes that keep its format.
Appended AppendTextOf(Document& document, Paragraph& first, Paragraph& second) {
    const int oldLength = first.length;
    const int endFormat = FmtCharFormatAt(document, first, oldLength);
    size_t length = oldLength;
    if (endFormat < 0 || !Recode(document, second, first, endFormat, [&](auto bytes) { length += bytes.size(); }))
        return Appended::NoMemory;
    if (length > kMaxJoinedLength)
        return Appended::TooLong;
    if (!ParSetTextLength(first, static_cast<int>(length)))
        return Appended::NoMemory;
    // Measuring has interned every format, so this cannot fail.
    char* out = first.text + oldLength;
    Recode(document, second, first, endFormat, [&](auto bytes) { out = std::ranges::copy(bytes, out).out; });

    first.flags = oldLength == 0 ? second.flags.Without(kStartFlags) | (first.flags & kStartFlags)
                                 : first.flags | (second.flags & kContentFlags);
    // The objects have moved with the text.
    second.length = 0;
    return Appended::Yes;
}

/// Makes whole paragraphs of a range and unlinks them. What precedes it stays in the start's paragraph.
Paragraph* SplitOut(Document& document, TextFlow* flow, TextPos start, TextPos end) {
    if (!Split(document, flow, end, {}))
        return nullptr;
    // The first split drops the format codes just before the end, and the start may have stood among them.
    start.offset = std::min(start.offset, start.paragraph->length);
    if (!Split(document, flow, start, {}))
        return nullptr;
    WpvUnlinkParagraphs(flow, start.paragraph, end.paragraph);
    return start.paragraph;
}

}  // namespace

Paragraph* WpvLinkParagraphs(TextFlow* flow, Paragraph* after, Paragraph* chain) {
    Paragraph* last = chain;
    for (Paragraph* paragraph = chain; paragraph; paragraph = paragraph->next) {
        // Lines that came along with a copy describe another place.
        paragraph->flags.Set(kParaChanged);
        paragraph->lineCount = 0;
        AdoptObjects(flow, *paragraph);
        last = paragraph;
    }

    Paragraph* following = after ? after->next : flow ? flow->first : nullptr;
    chain->prev = after;
    last->next = following;
    if (following)
        following->prev = last;
    if (after)
        after->next = chain;
    else if (flow)
        SetFirstParagraph(*flow, chain);
    return last;
}

void WpvUnlinkParagraphs(TextFlow* flow, Paragraph* first, Paragraph* stop) {
    if (first == stop)
        return;
    if (flow)
        ForgetRun(*flow, first, stop);
    Paragraph* before = std::exchange(first->prev, nullptr);
    if (stop)
        std::exchange(stop->prev, before)->next = nullptr;
    if (before)
        before->next = stop;
    else if (flow)
        SetFirstParagraph(*flow, stop);
}

bool WpvRunHolds(const Paragraph* first, const Paragraph* stop, const Paragraph* paragraph) {
    for (; paragraph && first && first != stop; first = first->next) {
        if (first == paragraph)
            return true;
    }
    return false;
}

void WpvForgetAnchoredObject(TextFlow& flow, PageObject& object) {
    for (FlowArea& area : std::span(flow.areas, flow.areaCount)) {
        PageObject** link = &area.anchored;
        while (*link && *link != &object)
            link = &(*link)->next;
        if (*link)
            *link = object.next;
    }
    for (DocView* view = flow.document->views; view; view = view->nextInDocument) {
        if (view->currentObject == &object) {
            view->currentObject = nullptr;
            view->selectedCount = 0;
        }
    }
    object.state.selected = false;
}

void WpvParagraphChangedAt(Paragraph& paragraph, int offset) {
    paragraph.flags.Set(kParaChanged);
    while (paragraph.lineCount > 0 && paragraph.lines[paragraph.lineCount - 1].End() > offset)
        --paragraph.lineCount;
}

void WpvInvalidateBefore(TextFlow& flow, Paragraph& paragraph) {
    Paragraph* previous = paragraph.prev;
    // While a layout is under way, neither the lines nor the numbers of the paragraphs can be relied on.
    if (flow.IsPending() || !previous || previous->lineCount == 0) {
        LayInvalidateFrom(flow, nullptr, InvalidateFlag::BeginNow);
        return;
    }
    TextPos start{};
    PosInit(start, *previous, previous->lineCount - 1, 0);
    PosLineStart(start, SkipGroup::No);
    LayInvalidateFrom(flow, &start, InvalidateFlag::BeginNow);
}

bool WpvSplitParagraph(TextFlow& flow, TextPos& position, FlagSet<SplitOption> options) {
    return Split(*flow.document, &flow, position, options);
}

Paragraph* WpvJoinParagraphs(TextFlow& flow, Paragraph& paragraph, JoinFormat format, int& seam) {
    Document& document = *flow.document;
    Paragraph* second = paragraph.next;
    if (!second)
        return nullptr;
    if (second->IsEnd()) {
        paragraph.flags.Clear(kOutlineFlags);
        seam = paragraph.length;
        return &paragraph;
    }
    if ((format == JoinFormat::OfSecond || paragraph.length == 0) && !TakeFormatOf(document, paragraph, *second))
        return nullptr;

    seam = paragraph.length;
    const FlagSet<ParaFlag> commonOutline = paragraph.flags & second->flags & kOutlineFlags;
    const Appended appended = second->length > 0 ? AppendTextOf(document, paragraph, *second) : Appended::Yes;
    if (appended == Appended::NoMemory)
        return nullptr;
    if (appended == Appended::TooLong) {
        seam = 0;
        return second;
    }
    paragraph.flags = paragraph.flags.Without(kOutlineFlags) | commonOutline;
    WpvParagraphChangedAt(paragraph, seam);
    AdoptObjects(&flow, paragraph);
    WpvUnlinkParagraphs(&flow, second, second->next);
    ParFreeOne(document, second);
    return &paragraph;
}

Paragraph* WpvCutRange(TextFlow& flow, TextPos& start, TextPos end) {
    Paragraph* run = SplitOut(*flow.document, &flow, start, end);
    if (!run)
        return nullptr;
    // Without the memory for the join the two halves stay paragraphs of their own; no text is lost.
    start.offset = start.paragraph->length;
    if (Paragraph* joined = WpvJoinParagraphs(flow, *start.paragraph, JoinFormat::OfFirst, start.offset))
        start.paragraph = joined;
    return run;
}

Paragraph* WpvCopyRange(Document& document, const TextPos& start, const TextPos& end) {
    TextPos from = start;
    TextPos to = end;
    from.paragraph = ParCopyChain(document, document, start.paragraph, end.paragraph, &to.paragraph, ChainEnd::Copy);
    if (!from.paragraph)
        return nullptr;
    Paragraph* run = SplitOut(document, nullptr, from, to);
    ParFreeChain(document, from.paragraph);
    return run;
}
