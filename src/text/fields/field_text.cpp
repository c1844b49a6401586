// The texts that fields show.
#include <algorithm>
#include <cctype>

#include "docwin/field_lists.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/resource_file.h"
#include "objects/page_lists.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "text/fields/date_pictures.h"
#include "text/fields/fields.h"
#include "text/fields/numbering.h"
#include "text/layout/state.h"

namespace {

/// The entry of the user information that is never shown.
constexpr int kUnusedUserEntry = 3;
constexpr int kNameEntry = 0;

bool ShowsCodes(const Document& doc) {
    return doc.flags.Has(DocFlag::ShowFieldCodes);
}

// Clears the whole area rather than just terminating it, so nothing of a longer earlier text stays
// behind the new one. The returned span includes the room for the terminator.
std::span<char> ClearedArea(char* code, int offset, int size) {
    std::fill_n(code + offset, size, 0);
    return {code + offset, static_cast<size_t>(size)};
}

/// Whether the body holds `size` bytes from `offset` on, with a terminator among them.
bool HoldsText(const char* code, int offset, int size) {
    // The bounds are tested before the search, so memchr stays within the body.
    return size > 0 && offset + size <= kFieldHeadSize + FieldBodyLength(code) && std::memchr(code + offset, 0, size);
}

int DateTextOffset(const char* code) {
    return kFieldHeadSize + CodeValue<uint16_t>(code + date_field::TextOffset);
}

bool DateCodeIsSound(const char* code) {
    using namespace date_field;
    // The text offset and the kind lie before the picture, so a body that reaches this far makes
    // them readable.
    if (kFieldHeadSize + FieldBodyLength(code) < Picture)
        return false;
    const int text = DateTextOffset(code);
    // The distance from the picture to the text is the picture's size with its terminator. An
    // offset at or before the picture makes it 0 or less, which HoldsText refuses. The three areas
    // must follow one another without gaps in the checks.
    return HoldsText(code, Picture, text - Picture) && HoldsText(code, text, kTextSize) &&
           HoldsText(code, text + kTextSize, kNameSize) && static_cast<DateKind>(code[Kind]) <= DateKind::AutoTime;
}

// The stored offset is accepted only if it names the fixed place of the text; the size of the area
// comes from the code itself.
bool MergeCodeIsSound(const char* code) {
    using namespace merge_field;
    return kFieldHeadSize + FieldBodyLength(code) > Text &&
           kFieldHeadSize + CodeValue<uint16_t>(code + TextOffset) == Text &&
           HoldsText(code, Text, CodeValue<uint16_t>(code + TextSize));
}

FlagSet<CounterFlag> CounterFlags(const char* code) {
    return FlagSet<CounterFlag>::FromBits(code[counter_field::Flags]);
}

// Changes the one flag and keeps the others, which share its byte.
void MarkOnLabel(char* code, bool shown) {
    FlagSet<CounterFlag> flags = CounterFlags(code);
    flags.Assign(CounterFlag::OnLabel, shown);
    code[counter_field::Flags] = static_cast<char>(flags.Bits());
}

void AdvanceCounter(char* code) {
    using namespace counter_field;
    const int32_t start = CodeValue<int32_t>(code + Start);
    const int32_t end = CodeValue<int32_t>(code + End);
    // Added in 64 bits, so a large step cannot overflow before the range is tested.
    const int64_t next = int64_t{CodeValue<int32_t>(code + Current)} + CodeValue<int32_t>(code + Step);
    // Passing either end wraps to the other one. From 1 to 100, a step of 1 takes 100 to 101 and
    // so back to 1, while a step of -1 takes 1 to 0 and so to 100. What was overshot is not
    // carried over.
    SetCodeValue<int32_t>(code + Current, next > end ? start : next < start ? end : static_cast<int32_t>(next));
}

using CounterVisitor = void (*)(char* code);

// Only sound counter codes reach the visitor, which may therefore read and write their settings
// without checks.
void VisitCounters(const TextFlow& flow, CounterVisitor visit) {
    for (const Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        ParForEachCode(*paragraph, kFieldCode, [&](char* code) {
            if (FieldKindOf(code) == FieldKind::Counter && FldCodeIsSound(code))
                visit(code);
        });
    }
}

void VisitCounters(PageObject* first, CounterVisitor visit) {
    for (PageObject& object : ObjectChain(first)) {
        if (const auto* frame = As<TextFrame>(&object); frame && frame->flow)
            VisitCounters(*frame->flow, visit);
        else if (const auto* group = As<GroupObject>(&object))
            VisitCounters(group->firstMember, visit);
    }
}

// Covers the main flow, the objects on the pages and those on the masters of each page layout. The
// flag spares documents without counters the walk.
void VisitCounters(const Document& doc, CounterVisitor visit) {
    if (!doc.flags2.Has(DocFlag2::CounterFields))
        return;
    VisitCounters(doc.mainFlow, visit);
    for (const PageEntry& page : std::span(doc.pages, doc.pageCount))
        VisitCounters(page.first, visit);
    for (const PageLayout& pageLayout : doc.pageLayouts) {
        for (const PageEntry& master : std::span(pageLayout.masters, pageLayout.masterCount))
            VisitCounters(master.first, visit);
    }
}

constexpr int kLongestUserEntry = 128;

bool HasText(const char* text) {
    return text[std::strspn(text, " \t")] != '\0';
}

/// Until the user has given any of the information, fields show the samples in its place; once something is given,
/// what was left blank shows nothing.
bool UserInfoGiven() {
    for (int entry = 0; entry < WpvUserFieldCount(); ++entry) {
        char text[kLongestUserEntry] = "";
        // Blanks alone do not count as given, and neither does the unused entry, which would
        // otherwise suppress the samples without ever being shown.
        if (entry != kUnusedUserEntry && PrfGetString(str::UserInfoSection, WpvUserFieldKey(entry), "", text) > 0 &&
            HasText(text))
            return true;
    }
    return false;
}

void ReadUserEntry(int entry, std::span<char> text) {
    // The last choice is merely the default: a stored entry wins over the sample.
    PrfGetString(str::UserInfoSection, WpvUserFieldKey(entry), UserInfoGiven() ? "" : WpvUserFieldName(entry), text);
}

/// The first word of the user's name, or what follows it.
void ReadNamePart(bool first, std::span<char> text) {
    char name[kLongestUserEntry];
    ReadUserEntry(kNameEntry, name);
    const char* rest = name;
    // Ends at the first character that is neither letter nor digit. "One Two Three" gives "One"
    // and "Two Three", but "One-Two" gives "One" and "-Two", as only spaces are skipped before the
    // second part.
    while (*rest && IsCharAlphaNumericA(*rest))
        ++rest;
    CopyText(text, first ? std::string_view(name, rest) : rest + std::strspn(rest, " "));
}

}  // namespace

// The functions below that make the texts use the stored offsets and sizes without testing them,
// so a code has to pass here first. A type without a case of its own is not sound.
bool FldCodeIsSound(const char* code) {
    switch (FieldKindOf(code)) {
    case FieldKind::Merge: return MergeCodeIsSound(code);
    case FieldKind::PageNumber: return HoldsText(code, page_field::Text, page_field::kTextSize);
    case FieldKind::DateTime: return DateCodeIsSound(code);
    case FieldKind::Counter: return HoldsText(code, counter_field::Text, counter_field::kTextSize);
    case FieldKind::ListNumber: return HoldsText(code, list_field::Text, list_field::kTextSize);
    case FieldKind::FileName: return HoldsText(code, file_field::Text, file_field::kTextSize);
    case FieldKind::UserInfo: return HoldsText(code, user_field::Text, CodeValue<int16_t>(code + user_field::TextSize));
    }
    return false;
}

void FldCodeName(std::span<char> text, CodeName name) {
    static const char** names = nullptr;
    static int count = 0;
    // Loaded at the first use and kept from then on.
    if (!names)
        names = RsxLoadStringList(RsxSource::Program, string_list::FieldCodeNames, count);
    // A name beyond the list leaves the text untouched, so the callers here clear their area
    // beforehand.
    if (static_cast<int>(name) >= count)
        return;
    std::ranges::fill(text, 0);
    CopyText(text, names[static_cast<int>(name)]);
}

char* FldPageNumberText(TextFlow& flow, char* code) {
    const Document& doc = *flow.document;
    // The area being laid out decides when the layout is working on this flow, otherwise the
    // flow's first area does. The clamp gives page 0 even for a document without pages, hence the
    // further test against the count below.
    int page = std::clamp(flow.areas[layout.flow == &flow ? layout.area : 0].page, 0, std::max(doc.pageCount - 1, 0));
    const int index = flow.flags.Has(FlowFlag::Master) ? flow.pageLayout
                      : page < doc.pageCount           ? doc.pages[page].layout
                                                       : 0;
    const PageLayout pageLayout = doc.pageLayouts.Has(index) ? doc.pageLayouts[index] : PageLayout{};
    // Replaces the page only after the page layout has been chosen, so the choice does not depend
    // on it.
    if (flow.flags.Has(FlowFlag::PaintedPage))
        page = pageLayout.masterFramesPage;
    SetCodeValue<int16_t>(code + page_field::Page, static_cast<int16_t>(page));
    flow.flags.Set(FlowFlag::PageFields);

    const bool ordinal = code[page_field::Ordinal] != 0;
    const bool roman = code[page_field::Roman] != 0;
    // Pages count from 0 through the document. If the layout's first page is 4 and its first
    // number is 1, page 6 shows 6 + 1 - 4 = 3.
    const int value = ordinal ? pageLayout.ordinal : page + pageLayout.firstPageNumber - pageLayout.firstPage;
    const std::span text = ClearedArea(code, page_field::Text, page_field::kTextSize);
    if (ShowsCodes(doc) && ordinal)
        FldCodeName(text, roman ? CodeName::OrdinalRoman : CodeName::Ordinal);
    else if (ShowsCodes(doc))
        FldCodeName(text, roman ? CodeName::PageRoman : CodeName::Page);
    else if (roman)
        NumRoman(value, text);
    else
        FormatText(text, "%d", value);
    return text.data();
}

char* FldDateTimeText(TextFlow& flow, char* code) {
    using namespace date_field;
    Document& doc = *flow.document;
    const int text = DateTextOffset(code);
    // The name has an area of its own behind the text, so showing codes does not need the room of
    // the date.
    const std::span name = ClearedArea(code, text + kTextSize, kNameSize);
    if (ShowsCodes(doc)) {
        constexpr CodeName kNames[] = {CodeName::Date, CodeName::Time, CodeName::AutoDate, CodeName::AutoTime};
        // The emptied text is what makes the date come back: once codes are hidden again, the test
        // for an empty text below rebuilds it from the stamp.
        ClearedArea(code, text, kTextSize);
        FldCodeName(name, kNames[static_cast<uint8_t>(code[Kind])]);
        return name.data();
    }

    const bool automatic = static_cast<DateKind>(code[Kind]) >= DateKind::AutoDate;
    if (automatic)
        doc.flags.Set(DocFlag::AutoDateFields);
    // An automatic field takes the current time while printing and keeps that stamp on the screen
    // afterwards. RefreshDates renews the stamp of every kind, the fixed ones included.
    const bool refresh = (automatic && doc.printing) || doc.flags.Has(DocFlag::RefreshDates);
    if (refresh)
        SetCodeValue<uint32_t>(code + Stamp, static_cast<uint32_t>(ClockNow()));
    // Otherwise the text made earlier is returned as it stands, without formatting it again.
    if (refresh || code[text] == 0) {
        DateRecord date;
        TimeRecord time;
        FldSplitTimeStamp(CodeValue<uint32_t>(code + Stamp), date, time);
        FldFormatDateTime(code + Picture, ClearedArea(code, text, kTextSize), date, time);
    }
    return code + text;
}

char* FldCounterText(TextFlow& flow, char* code) {
    using namespace counter_field;
    Document& doc = *flow.document;
    // Set at each showing too, so that PrintedLabelScope finds counters that did not come in
    // through FldInsertCounter.
    doc.flags2.Set(DocFlag2::CounterFields);
    const std::span text = ClearedArea(code, Text, kTextSize);
    if (ShowsCodes(doc)) {
        FldCodeName(text, CodeName::Counter);
        return text.data();
    }

    const int32_t end = CodeValue<int32_t>(code + End);
    // Printing only marks the counter; the value moves on when the PrintedLabelScope ends. The
    // restart is limited to showing outside of printing, since here it would undo each advance. A
    // negative step counts down, so its first value is the end.
    if (doc.printing)
        MarkOnLabel(code, true);
    else if (CounterFlags(code).Has(CounterFlag::Restart))
        SetCodeValue<int32_t>(code + Current,
                              CodeValue<int32_t>(code + Step) < 0 ? end : CodeValue<int32_t>(code + Start));

    const int32_t value = CodeValue<int32_t>(code + Current);
    if (!CounterFlags(code).Has(CounterFlag::ZeroFill)) {
        FormatText(text, "%d", value);
        return text.data();
    }
    int digits = 1;
    // The limit goes one power of ten beyond the end value, up to 10^10, which needs 64 bits. An
    // end of 250 gives 3 digits and a limit of 1000.
    int64_t limit = 10;
    for (; limit <= end; limit *= 10)
        ++digits;
    // With that limit 7 shows as "007", and 1234 loses its leading digit and shows as "234".
    FormatText(text, "%.*d", digits, static_cast<int>(value % limit));
    return text.data();
}

// Takes off marks left from before, so that only counters shown during this scope advance at its
// end.
PrintedLabelScope::PrintedLabelScope(Document& doc) : doc_(doc) {
    VisitCounters(doc_, [](char* code) { MarkOnLabel(code, false); });
}

// A counter shown several times within the scope still advances just once, because the mark is a
// flag and not a count. One that was not shown keeps its value.
PrintedLabelScope::~PrintedLabelScope() {
    VisitCounters(doc_, [](char* code) {
        if (CounterFlags(code).Has(CounterFlag::OnLabel))
            AdvanceCounter(code);
        MarkOnLabel(code, false);
    });
}

char* FldFileNameText(TextFlow& flow, char* code) {
    const Document& doc = *flow.document;
    const std::span text = ClearedArea(code, file_field::Text, file_field::kTextSize);
    flow.flags.Set(FlowFlag::PageFields);
    char name[kPathSize];
    if (ShowsCodes(doc)) {
        // An empty path means there is no file name yet; the title and the document's number stand
        // in for it, in brackets.
        FldCodeName(text, CodeName::FileName);
    } else if (doc.path[0] == 0) {
        AppLoadText(AppMainModule, str::Untitled, name);
        FormatText(text, "[%s %d]", name, doc.number);
    } else {
        PathFileName(doc.path, name);
        CopyText(text, CodeValue<uint16_t>(code + file_field::FullPath) != 0 ? doc.path : name);
    }
    return text.data();
}

void FldUserInfoValue(const Document& doc, int entry, std::span<char> text) {
    const int count = WpvUserFieldCount();
    // Two entries behind the real ones stand for the parts of the name: with 5 entries, 5 is the
    // first word and 6 the rest.
    const bool isNamePart = count > 0 && (entry == count || entry == count + 1);
    // Tested before the codes are, so an entry that does not exist shows nothing in either view.
    if (!isNamePart && (entry < 0 || entry >= count || entry == kUnusedUserEntry))
        CopyText(text, "");
    else if (ShowsCodes(doc))
        FormatText(text, "{%s}", WpvUserFieldName(isNamePart ? kNameEntry : entry));
    else if (isNamePart)
        ReadNamePart(entry == count, text);
    else
        ReadUserEntry(entry, text);
}

// Returns the first character behind the code that is not white space, or the paragraph's end if
// there is none. The blanks after an empty field are thereby skipped along with it.
char* FldBehindEmptyField(Paragraph& paragraph, char* code) {
    return std::find_if_not(code + FieldCodeSize(code), paragraph.text + paragraph.length,
                            [](char next) { return std::isspace(static_cast<unsigned char>(next)); });
}

char* FldUserInfoText(TextFlow& flow, Paragraph& paragraph, char* code) {
    using namespace user_field;
    Document& doc = *flow.document;
    doc.flags.Set(DocFlag::UserInfoFields);
    const auto shownAs = static_cast<int16_t>((doc.flags & DocFlag::ShowFieldCodes).Bits());
    // The text is kept in the code and made again only when the view of codes has changed since,
    // or when a refresh is under way. This avoids reading the profile at every showing.
    if (CodeValue<int16_t>(code + ShownAs) != shownAs || doc.flags.Has(DocFlag::RefreshUserInfo)) {
        FldUserInfoValue(doc, CodeValue<int16_t>(code + Entry),
                         ClearedArea(code, Text, CodeValue<int16_t>(code + TextSize)));
        SetCodeValue<int16_t>(code + ShownAs, shownAs);
    }
    // With no text, the result points behind the code rather than into it, so it must not be taken
    // for the field's own area.
    return code[Text] != '\0' ? code + Text : FldBehindEmptyField(paragraph, code);
}
