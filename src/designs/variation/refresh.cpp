// Filling a layout object with its item's content and formats.
#include <string>

#include "designs/cells.h"
#include "designs/model/design_objects.h"
#include "designs/variation.h"
#include "document/document.h"
#include "document/inline_codes.h"
#include "docwin/alerts.h"
#include "docwin/object_copy.h"
#include "docwin/paragraph_surgery.h"
#include "foundation/util.h"
#include "objects/allocation.h"
#include "objects/effects/field_escapes.h"
#include "objects/object_layout.h"
#include "objects/pictures/picture_object.h"
#include "platform/base/scoped.h"
#include "text/fields/field_codes.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/paragraphs.h"
#include "text/text_copy.h"

namespace {

// One item of one design, on its way into an object.
struct ItemSource {
    Document& document;
    Document& templateDocument;
    const DesignItem& item;
    // Not const, although the source is passed as const: Take empties the saved content through
    // this reference.
    CellItem& value;

    // What the user made of the item; failing that, the template's default. The saved content of an absent item stays
    // in the value, since the object that gets it is about to be removed again.
    bool Take(ItemContent& content) const {
        // For a present item the saved content is moved out, not copied. The caller then owns it,
        // and a second Take without a new save in between would fall back to the default.
        if (value.saved && value.flags.Has(ItemFlag::Present)) {
            content = std::exchange(value.saved, {});
            return true;
        }
        if (value.saved)
            return DsnCopyItemContent(document, content, value.saved);
        // The default belongs to the template document, so it is imported rather than copied
        // within one document.
        return DsnImportItemContent(document, templateDocument, content, item.defaultContent);
    }
};

// Text frames

// Every text has a paragraph for the caret, and the end paragraph.
bool CompleteChain(Document& document, Paragraph*& chain) {
    // With no chain the loop runs twice: the first paragraph holds the caret and the second
    // becomes the end. With a lone end paragraph one more is linked behind it, and the old end
    // takes the caret.
    while (!chain || chain->IsEnd()) {
        Paragraph* added = ParNew(document, 0, 1);
        // What has been built so far stays in the caller's chain, and the caller frees it.
        if (!added)
            return false;
        if (chain)
            WpvLinkParagraphs(nullptr, chain, added);
        else
            chain = added;
    }
    return true;
}

// The layout's paragraph format with the chosen font, size and colour; -1 without memory.
int ChosenParaFormat(Document& document, Document& source, const ItemStyles& styles, int item) {
    const int layoutFormat = TxtCopyParaFormatTo(source, document, styles.paraFormats[item]);
    if (layoutFormat < 0)
        return -1;
    // A copy, since paragraphs refer to formats by index and a change to the table entry would
    // show in each text that uses it.
    ParaFormat paragraph = document.paraFormats[layoutFormat];
    // Without a chosen font the layout's own character format is the base for the size and colour
    // below.
    const int font =
        styles.charFormats ? TxtCopyCharFormatTo(source, document, styles.charFormats[item]) : paragraph.charFormat;
    if (font < 0)
        return -1;

    // The colour belongs to the layout, not to the font.
    CharFormat characters = document.charFormats[font];
    characters.colour = document.charFormats[paragraph.charFormat].colour;
    // A size of zero or less leaves the size that came with the font.
    if (styles.sizes && styles.sizes[item] > 0)
        characters.size = styles.sizes[item];
    if (styles.colours) {
        const ColourElement& element = styles.colours[item];
        // A colour that the document does not have becomes black, so the format never holds an
        // index without an entry.
        characters.colour = document.colours.Has(element.colour) ? element.colour : kBlackIndex;
        paragraph.borderSet = static_cast<int16_t>(TxtCopyBorderSetTo(source, document, element.borderSet));
    }
    // The character format is interned first because the paragraph format stores its index and is
    // itself looked up by its contents.
    const int charFormat = FmtInternCharFormat(document, characters, font);
    paragraph.charFormat = static_cast<int16_t>(charFormat);
    return charFormat < 0 ? -1 : FmtInternParaFormat(document, paragraph, layoutFormat);
}

// Takes ownership of the chain and frees the text that the flow had before.
void ReplaceText(TextFlow& flow, Paragraph* chain, int format) {
    // The flow leaves the layout queue before its paragraphs are freed, so that no queued layout
    // works on text that is gone.
    LayDequeueFlow(flow);
    ParFreeChain(*flow.document, std::exchange(flow.first, chain));
    flow.restart = {};
    // The areas still point into the old text, so their starts and anchored objects are reset
    // before anything lays out the flow again.
    for (FlowArea& area : std::span(flow.areas, flow.areaCount)) {
        area.start = {};
        area.anchored = nullptr;
    }
    int number = 0;
    // Numbers run from 0 through the end paragraph, and all paragraphs get the one chosen format,
    // whatever the saved text had.
    for (Paragraph* paragraph = chain; paragraph; paragraph = paragraph->next) {
        paragraph->number = number++;
        paragraph->format = format;
        paragraph->flags.Set(kParaChanged);
    }
    flow.state = FlowState::New;
    LayInvalidateFrom(flow, nullptr, InvalidateFlag::RebuildAll);
}

bool RefreshFrame(const ItemSource& source, TextFrame& frame, const ItemStyles& styles, int item) {
    // The format comes first, so that running out of memory cannot cost the saved text.
    const int format = ChosenParaFormat(source.document, source.templateDocument, styles, item);
    ItemContent content{};
    // The tests run from left to right, so Take empties the saved content only once the format
    // exists. If it never ran, the content to free is still empty.
    if (format < 0 || !source.Take(content) || !CompleteChain(source.document, content.paragraphs)) {
        DsnFreeItemContent(source.document, content);
        return false;
    }
    // The flow owns the paragraphs from here on, which is why the content is not freed on success.
    ReplaceText(*frame.flow, content.paragraphs, format);
    source.value.paraFormat = format;
    return true;
}

// Pictures

void TakePicture(PictureObject& placeholder, PictureObject& content) {
    // These flags describe the picture and travel with it. The placeholder keeps its other flags,
    // apart from the mark of being empty.
    constexpr ObjectFlags kOfContent{ObjectFlag::PictureOption, ObjectFlag::Compressed, ObjectFlag::Embedded,
                                     ObjectFlag::KeepProportions};
    // Swapped, so that destroying the content releases what the placeholder had.
    std::swap(placeholder.picture, content.picture);
    std::swap(placeholder.mergeField, content.mergeField);
    // After the swap the content holds the placeholder's old record, so this gives the placeholder
    // its own angle back. With 30 on the placeholder and 0 on the content, the swap leaves 0 and
    // 30, and this line restores 30.
    placeholder.picture.angle = content.picture.angle;
    placeholder.foreground = content.foreground;
    placeholder.background = content.background;
    placeholder.embeddedLength = content.embeddedLength;
    placeholder.flags = placeholder.flags.Without(kOfContent | ObjectFlag::EmptyPicture) | (content.flags & kOfContent);
    placeholder.objectFlags.Set(content.objectFlags & DesignFlag::TemplateContent);
}

// Shortens the side at which the picture would be stretched, and gives the room that there was.
SIZE FitProportions(PictureObject& object) {
    // For a room of 100 by 100, a picture of 400 by 200 needs a height of 50, so the object gets
    // 50 lower. One of 200 by 400 would need 200, so the object gets 50 narrower instead.
    const RECT inner = Inset(object.Box(), object.insets);
    const SIZE room{Width(inner), Height(inner)};
    const PictureRecord& picture = object.picture;
    // Without a natural size there are no proportions to keep, and the divisions below would have
    // a zero divisor.
    if (picture.naturalWidth <= 0 || picture.naturalHeight <= 0)
        return room;
    const int height = UtilMulDiv(picture.naturalHeight, room.cx, picture.naturalWidth);
    // The object changes by the difference and is not set to the new size, so its insets stay as
    // they are.
    if (height > room.cy)
        object.width += UtilMulDiv(picture.naturalWidth, room.cy, picture.naturalHeight) - room.cx;
    else
        object.height += height - room.cy;
    return room;
}

bool RefreshPicture(const ItemSource& source, PictureObject& object) {
    ItemContent content{};
    // A placeholder that already has its picture is left alone, and the item's saved content stays
    // where it is.
    if (!object.flags.Has(ObjectFlag::EmptyPicture))
        return true;
    if (!source.Take(content))
        return false;
    // Content without a real picture is no failure: the placeholder stays empty and the content is
    // freed below.
    if (auto* picture = As<PictureObject>(content.object); picture && !picture->flags.Has(ObjectFlag::EmptyPicture)) {
        TakePicture(object, *picture);
        // Tested after TakePicture, so it is the content's flag that decides. The room from before
        // the shortening is kept with the item's value.
        if (object.flags.Has(ObjectFlag::KeepProportions))
            source.value.valuePair = FitProportions(object);
        PctLayout(object);
        // An object that is on no page yet has no surroundings to reflow.
        if (object.page != kNoPage)
            ObjUpdateLayout(source.document, object, object.page, {ObjectUpdate::Reflow, ObjectUpdate::Group});
    }
    // After a swap this releases what the placeholder held before, since the content object now
    // carries it.
    DsnFreeItemContent(source.document, content);
    return true;
}

// Text effects

std::string EscapeOf(const char* code) {
    // Other kinds of field and damaged codes give an empty string and so drop out of the effect's
    // text.
    const FieldKind type = FieldKindOf(code);
    if ((type != FieldKind::Merge && type != FieldKind::UserInfo) || !FldCodeIsSound(code))
        return "";
    return TfxFormatFieldCode(
        type, CodeValue<uint16_t>(code + (type == FieldKind::Merge ? merge_field::Index : user_field::Entry)));
}

// One line for each paragraph. Of the codes, only the fields that an effect can show survive.
std::string EffectTextOf(const Paragraph* chain) {
    std::string text;
    // The end paragraph adds no line. Paragraphs "Ann" and "Bob" and the end give "Ann", a line
    // break and "Bob".
    for (const Paragraph* paragraph = chain; paragraph && !paragraph->IsEnd(); paragraph = paragraph->next) {
        if (paragraph != chain)
            text += kLineBreak;
        // Advances by whole units, because the bytes inside a field code must not be read as
        // characters.
        for (int offset = 0; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            const char character = paragraph->text[offset];
            if (character == kFieldCode)
                text += EscapeOf(paragraph->text + offset);
            else if (character > kOptionalHyphen)
                text += character;
        }
    }
    return text;
}

bool RefreshEffect(const ItemSource& source, EffectData& effect) {
    ItemContent content{};
    if (!source.Take(content))
        return false;
    // Text is taken out of the content, so that freeing the content does not release it. Content
    // in paragraphs is flattened into a new string instead.
    char* text = content.text ? std::exchange(content.text, nullptr)
                              : WpvStrDup(source.document, EffectTextOf(content.paragraphs).c_str());
    // Freed before the test for null, so that success and failure both release the content. The
    // effect keeps its old text on failure.
    DsnFreeItemContent(source.document, content);
    if (!text)
        return false;
    ObjFreeBlock(std::exchange(effect.text, text));
    // The expanded text was made from the old text, so it goes as well.
    ObjFreeBlock(std::exchange(effect.expandedText, nullptr));
    return true;
}

}  // namespace

bool DsnRefreshObject(DesignRecord& design, Document& document, PageObject& object, CellItem* values,
                      const ItemStyles& styles) {
    const DesignCell* cell = DsnFindCell(design, object.blockIndex, object.designIndex);
    // An object outside any design has nothing to fill, which counts as success.
    if (!cell)
        return true;
    DesignBlock& block = design.blocks[object.blockIndex];
    const int item = DsnItemIndexOf(block.items, object);
    // An excluded object is only marked here. It stays in place until VarRemoveMarkedObjects takes
    // the marked objects out.
    object.excluded =
        item != kNoItemIndex ? !values[item].flags.Has(ItemFlag::Present) : DsnIsRemovedShape(*cell, object.designSlot);
    if (object.excluded)
        block.pending.Set(PendingChange::ObjectsToRemove);

    // Shapes, decorations and groups have no content of their own, so only members are filled.
    // Those of an excluded group are skipped, as they go with it.
    if (item == kNoItemIndex) {
        for (PageObject& member : DsnMembersOf(object)) {
            if (!object.excluded && !DsnRefreshObject(design, document, member, values, styles))
                return false;
        }
        return true;
    }
    const ItemSource source{document, *design.templateDocument, block.items[item], values[item]};
    // Without paragraph formats a frame keeps its text, and the saved content is not used up.
    if (auto* frame = As<TextFrame>(&object))
        return !styles.paraFormats || RefreshFrame(source, *frame, styles, item);
    if (auto* picture = As<PictureObject>(&object))
        return RefreshPicture(source, *picture);
    // An item's object is a frame, a picture or an effect. The cast is not tested, so a new kind
    // of item needs its own branch above.
    return RefreshEffect(source, As<EffectObject>(&object)->effect);
}
