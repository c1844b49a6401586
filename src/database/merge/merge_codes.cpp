// The inline codes of merge fields. Each keeps the text that it last showed, and the record from which that came.
#include <algorithm>
#include <string>

#include "database/merge/merge_link.h"
#include "foundation/memory_heap.h"
#include "platform/base/text.h"
#include "text/fields/fields.h"
#include "text/paragraphs.h"

namespace {

/// Equals no record, so that the code is refreshed whenever it is met.
constexpr int16_t kNoCachedRecord = -32767;

constexpr int kBodyBeforeText = merge_field::Text - kFieldHeadSize;
constexpr int kMaxParagraphLength = kMemHeapMaxBlock - 1;

int Capacity(const char* code) {
    return CodeValue<uint16_t>(code + merge_field::TextSize);
}

std::string NewCode(int field, int capacity, char options) {
    std::string code(kFieldFrameSize + kBodyBeforeText + capacity, '\0');
    InitFieldCode(code.data(), FieldKind::Merge, kBodyBeforeText + capacity);
    SetCodeValue<uint16_t>(&code[merge_field::TextOffset], kBodyBeforeText);
    SetCodeValue<uint16_t>(&code[merge_field::TextSize], static_cast<uint16_t>(capacity));
    SetCodeValue<int16_t>(&code[merge_field::Record], kNoCachedRecord);
    code[merge_field::Options] = options;
    SetCodeValue<int16_t>(&code[merge_field::Index], static_cast<int16_t>(field));
    return code;
}

/// A caret behind a code that has grown would otherwise stand inside it.
void ShiftSelections(Document& doc, const Paragraph& paragraph, int codeOffset, int growth) {
    for (DocView* view = doc.views; view; view = view->nextInDocument) {
        for (TextPos* position : {&view->caret.position, &view->anchor.position}) {
            if (position->paragraph == &paragraph && position->offset > codeOffset)
                position->offset += growth;
        }
    }
}

/// Makes as much of the needed room as the paragraph allows, and gives the code's place afterwards.
char* GrowCode(Document& doc, Paragraph& paragraph, char* code, int needed) {
    const int capacity = std::min(needed, Capacity(code) + kMaxParagraphLength - paragraph.length);
    if (capacity <= Capacity(code))
        return code;
    const int offset = static_cast<int>(code - paragraph.text);
    const int oldSize = FieldCodeSize(code);
    const std::string grown =
        NewCode(CodeValue<int16_t>(code + merge_field::Index), capacity, code[merge_field::Options]);
    if (ParReplaceText(paragraph, offset, oldSize, grown))
        ShiftSelections(doc, paragraph, offset, static_cast<int>(grown.size()) - oldSize);
    return paragraph.text + offset;
}

int ListedField(const Document& doc, int field) {
    return std::max(std::min(field, doc.mergeFieldCount - 1), 0);
}

std::string ListText(const Document& doc, int field) {
    const std::string text = field < doc.mergeFieldCount ? doc.mergeFields[field] : "";
    return doc.flags.Has(DocFlag::ShowMergeData) ? text : '{' + text + '}';
}

std::string_view CachedText(const char* code) {
    return TextIn({code + merge_field::Text, static_cast<size_t>(Capacity(code))});
}

/// The source of a record's texts, or null when they come from the field list.
MergeSource* SourceFor(const Document& doc, int record) {
    return record > 0 ? doc.mergeSource : nullptr;
}

// A code that was pasted, or put back by an undo, holds what it showed under the list that its document had then.
// So a text from the list is compared with the list rather than trusted for its record.
bool ShowsCurrentText(const Document& doc, const char* code, int record) {
    if (record != CodeValue<int16_t>(code + merge_field::Record))
        return false;
    return SourceFor(doc, record) ||
           CachedText(code) == ListText(doc, ListedField(doc, CodeValue<int16_t>(code + merge_field::Index)));
}

/// Fills the code with its text for a record, or for 0 from the field list. Gives the code's place afterwards.
char* MrgRefreshFieldCode(Document& doc, Paragraph& paragraph, char* code, int record) {
    const int field = ListedField(doc, CodeValue<int16_t>(code + merge_field::Index));
    MergeSource* source = SourceFor(doc, record);
    const std::string listed = source ? "" : ListText(doc, field);
    const int needed = source ? MrgTextLength(*source, field) : static_cast<int>(listed.size()) + 1;

    code = GrowCode(doc, paragraph, code, needed);
    SetCodeValue<int16_t>(code + merge_field::Record,
                          record <= INT16_MAX ? static_cast<int16_t>(record) : kNoCachedRecord);
    const std::span text(code + merge_field::Text, Capacity(code));
    std::ranges::fill(text, '\0');
    if (source)
        MrgGetFieldText(*source, field, text);
    else
        CopyText(text, listed);
    return code;
}

}  // namespace

bool MrgInsertFieldCode(DocView& view, int field, int capacity, EmptyMergeField whenEmpty) {
    return FldInsertCode(view, NewCode(field, capacity, static_cast<char>(whenEmpty)));
}

char* MrgFieldDisplayText(Document& doc, Paragraph& paragraph, char* code) {
    doc.flags2.Set(DocFlag2::MergeFields);
    const int record = std::max(doc.mergeRecord, 0);
    if (doc.mergeRecord == kMergeListChanged || !ShowsCurrentText(doc, code, record))
        code = MrgRefreshFieldCode(doc, paragraph, code, record);
    if (code[merge_field::Text] != '\0')
        return code + merge_field::Text;

    if (static_cast<EmptyMergeField>(code[merge_field::Options]) != EmptyMergeField::DropsBlanks)
        return code + FieldCodeSize(code);
    return FldBehindEmptyField(paragraph, code);
}

std::string MrgFieldShownText(Document& doc, int field) {
    doc.flags2.Set(DocFlag2::MergeFields);
    field = ListedField(doc, field);
    if (doc.mergeRecord <= 0 || !doc.mergeSource)
        return ListText(doc, field);
    std::string text(std::max(MrgTextLength(*doc.mergeSource, field), 1), '\0');
    MrgGetFieldText(*doc.mergeSource, field, text);
    return std::string(TextIn(text));
}
