// Saving what an object shows before a build replaces it.
#include <algorithm>
#include <string>

#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "docwin/field_lists.h"
#include "docwin/paragraph_surgery.h"
#include "objects/effects/field_escapes.h"
#include "text/fields/field_codes.h"
#include "text/paragraphs.h"

namespace {

// Goes into both the length of the code and its text size field, which have to agree.
constexpr int kMergeTextSize = 24;
constexpr uint16_t kNoMergeRecord = 0x8001;

std::string MergeFieldCode(int field) {
    std::string code = FldNewCode(FieldKind::Merge, merge_field::Text + kMergeTextSize);
    // The offset counts from behind the field's head, not from the start of the code.
    SetCodeValue<uint16_t>(&code[merge_field::TextOffset], merge_field::Text - kFieldHeadSize);
    SetCodeValue<uint16_t>(&code[merge_field::TextSize], kMergeTextSize);
    SetCodeValue<uint16_t>(&code[merge_field::Record], kNoMergeRecord);
    SetCodeValue<uint16_t>(&code[merge_field::Index], static_cast<uint16_t>(field));
    return code;
}

std::string UserFieldCode(int entry) {
    // An entry past the end of the list borrows the width of entry 0, but its own number is still
    // stored below. With 5 entries, entry 7 gets the width of entry 0 and stays 7.
    const int textSize = WpvUserFieldWidth(entry < WpvUserFieldCount() ? entry : 0);
    std::string code = FldNewCode(FieldKind::UserInfo, user_field::Text + textSize);
    SetCodeValue<uint16_t>(&code[user_field::TextSize], static_cast<uint16_t>(textSize));
    SetCodeValue<uint16_t>(&code[user_field::Entry], static_cast<uint16_t>(entry));
    SetCodeValue<int16_t>(&code[user_field::ShownAs], user_field::kNeverShown);
    return code;
}

// The kind of the item decides the form, not the object that shows it. An effect that shows an
// item of another kind than Text is therefore saved as paragraphs, which a frame can take over.
bool CopyEffectText(Document& document, ItemKind kind, const char* text, ItemContent& content) {
    if (kind == ItemKind::Text) {
        content.text = WpvStrDup(document, text);
        return content.text != nullptr;
    }
    content.paragraphs = VarTextToParagraph(document, text);
    Paragraph* end = content.paragraphs ? ParNew(document, 0, 1) : nullptr;
    // The text becomes a single paragraph, and the end is linked behind it to complete the chain.
    // If there is no memory for the end, the paragraph stays in the content and the caller frees
    // it.
    if (end)
        WpvLinkParagraphs(nullptr, content.paragraphs, end);
    return end != nullptr;
}

// May leave part of a copy behind on failure, so the caller frees the content in either case.
bool CopyShownContent(Document& document, ItemKind kind, PageObject& object, ItemContent& content) {
    if (const auto* frame = As<TextFrame>(&object))
        return DsnCopyItemContent(document, content, {.paragraphs = frame->flow->first});
    if (const auto* effect = As<EffectObject>(&object))
        return CopyEffectText(document, kind, effect->effect.text ? effect->effect.text : "", content);
    if (!DsnCopyItemContent(document, content, {.object = &object}))
        return false;
    // The copy stands alone, outside any group, so it must not keep the state and the membership
    // of the object on the page.
    content.object->state = {};
    content.object->flags.Clear(ObjectFlag::GroupMember);
    return true;
}

}  // namespace

// The reverse of what a refresh does when it turns fields into escapes. The codes are collected
// first, because the paragraph needs its final length when it is made.
Paragraph* VarTextToParagraph(Document& document, const char* text) {
    std::string coded;
    for (std::string_view rest = text; !rest.empty();) {
        const auto escape = TfxParseFieldCode(rest);
        if (escape)
            coded += escape->type == FieldKind::Merge ? MergeFieldCode(escape->number) : UserFieldCode(escape->number);
        else if (rest.front() > kOptionalHyphen)  // Anything lower would be taken for the start of a code.
            coded += rest.front();
        // An escape goes as a whole, anything else one character at a time, so the loop always
        // moves on.
        rest.remove_prefix(escape ? escape->length : 1);
    }
    Paragraph* paragraph = ParNew(document, static_cast<int>(coded.size()), 1);
    if (paragraph)
        std::ranges::copy(coded, paragraph->text);
    return paragraph;
}

bool VarSaveObjectContent(Document& document, std::span<const DesignItem> items, CellItem* values, PageObject& object) {
    // Members are saved first, and the first failure ends the save.
    for (PageObject& member : DsnMembersOf(object)) {
        if (!VarSaveObjectContent(document, items, values, member))
            return false;
    }
    const int item = DsnItemIndexOf(items, object);
    // An object that is no item has no content to save, which counts as success.
    if (item == kNoItemIndex)
        return true;
    ItemContent content{};
    const bool copied = CopyShownContent(document, items[item].kind, object, content);
    // The swap puts the older saved content into the local variable, and the line below frees it.
    // After a failed copy, the older content stays saved and only the partial copy is freed.
    if (copied)
        std::swap(values[item].saved, content);
    DsnFreeItemContent(document, content);
    return copied;
}
