/*
 * Turns the field escapes in an effect's text into what the fields show. TfxExpandFields walks the
 * text once, asks TfxParseFieldCode at each position it reaches whether an escape begins there,
 * and gives the result to TfxStoreText, which fits the block to it. TfxFormatFieldCode writes the
 * form that the parser reads.
 */
#include "objects/effects/field_escapes.h"

#include <charconv>

#include "document/upcalls.h"
#include "foundation/memory_heap.h"
#include "objects/allocation.h"
#include "platform/base/text.h"
#include "text/fields/fields.h"

namespace {

constexpr std::string_view kClosing = ")}";
constexpr size_t kMaxTextLength = kMemHeapMaxBlock - 1;
constexpr int kUserInfoSize = 250;

std::string_view OpeningOf(FieldKind type) {
    return type == FieldKind::Merge ? "{MERGE(" : "{USERINFO(";
}

std::string FieldText(Document& doc, const FieldEscape& field) {
    if (field.type == FieldKind::Merge)
        return MrgFieldShownText(doc, field.number);
    doc.flags.Set(DocFlag::UserInfoFields);
    char text[kUserInfoSize] = "";
    FldUserInfoValue(doc, field.number, text);
    return text;
}

}  // namespace

std::optional<FieldEscape> TfxParseFieldCode(std::string_view text) {
    for (FieldKind type : {FieldKind::Merge, FieldKind::UserInfo}) {
        const std::string_view opening = OpeningOf(type);
        if (!text.starts_with('{') || !EqualNoCase(text.substr(0, opening.size()), opening))
            continue;
        uint16_t number = 0;
        // In "{MERGE(3)}" the number ends at 8, and the closing makes the length 10. "{MERGE()}"
        // gives 0 with a length of 9, while 70000 does not fit 16 bits and is refused.
        const auto [end, error] = std::from_chars(text.data() + opening.size(), text.data() + text.size(), number);
        const size_t length = end - text.data();
        // No digits stand for 0.
        if (error != std::errc::result_out_of_range && text.substr(length).starts_with(kClosing))
            return FieldEscape{type, number, static_cast<int>(length + kClosing.size())};
    }
    return std::nullopt;
}

std::string TfxFormatFieldCode(FieldKind type, int number) {
    return std::string(OpeningOf(type)).append(std::to_string(number)).append(kClosing);
}

// A longer text is cut so that it fits the largest heap block with its terminator. `text` must not
// lie in `block`, which may move before the copy.
bool TfxStoreText(Document& doc, std::string_view text, char*& block) {
    const size_t size = std::min(text.size(), kMaxTextLength) + 1;
    if (!MemKeepResized(block, block ? ObjRealloc(block, size) : ObjAlloc(doc, size)))
        return false;
    CopyText({block, size}, text);
    return true;
}

bool TfxExpandFields(Document& doc, std::string_view text, char*& block) {
    std::string expanded;
    // What a field shows is not searched for escapes again. The last field may pass the limit;
    // TfxStoreText cuts it.
    while (!text.empty() && expanded.size() < kMaxTextLength) {
        const std::optional<FieldEscape> field = TfxParseFieldCode(text);
        if (field)
            expanded += FieldText(doc, *field);
        else
            expanded += text.front();
        text.remove_prefix(field ? field->length : 1);
    }
    return TfxStoreText(doc, expanded, block);
}
