/*
 * Reads a stored dialog layout into one memory block and turns such a block into the live items of
 * a record. The bytes pass through a single reader that remembers a failure, so the result is
 * judged once, at the end of the read. Places stay in dialog units until an item is made, when
 * they are scaled by the base units.
 */
#include "dialogs/manager/layout.h"

#include "dialogs/manager/record.h"
#include "foundation/resource_file.h"
#include "foundation/util.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace {

// With a base of 8 by 16 pixels, 10 units across give 10 * 8 / 4 = 20 pixels, and 10 units down
// give 10 * 16 / 8 = 20.
constexpr int kUnitsPerBaseX = 4;
constexpr int kUnitsPerBaseY = 8;

void ReadPlace(ByteReader& reader, POINT& position, SIZE& size) {
    // A braced list is evaluated from left to right, so x is read before y, and below the width
    // before the height.
    position = {reader.I16(), reader.I16()};
    size = {reader.I16(), reader.I16()};
    if (position.x < 0 || position.y < 0 || size.cx < 0 || size.cy < 0)
        reader.Fail();
}

void ReadItem(ByteReader& reader, DialogTemplateItem& item) {
    ReadPlace(reader, item.position, item.size);
    item.id = reader.U16();
    item.style = reader.U32();
    CopyText(item.className, reader.TerminatedText());
    CopyText(item.text, reader.TerminatedText());
    reader.Skip(reader.U8());
}

bool DgiCreateFromTemplate(DialogRecord& record, const DialogTemplateItem& item, int index, HMODULE module) {
    const RECT rect = DlgUnitsToPixels(item.position, item.size);
    return DgiCreate(record, item.className, item.text, item.style, rect, item.id, module, index);
}

}  // namespace

DialogTemplate* DlgReadTemplate(std::span<const uint8_t> body) {
    ByteReader reader(body);
    const DWORD style = reader.U32();
    const size_t itemCount = reader.U8();
    reader.Skip(1);

    // Header and items share one allocation, so one free drops both. The count comes from a single
    // byte, which caps it at 255.
    void* block = MemAlloc(sizeof(DialogTemplate) + itemCount * sizeof(DialogTemplateItem));
    if (!block)
        return nullptr;
    ScopedMem<DialogTemplate> layout(new (block) DialogTemplate());
    layout->style = style;
    layout->items = {reinterpret_cast<DialogTemplateItem*>(layout.Get() + 1), itemCount};

    ReadPlace(reader, layout->position, layout->size);
    reader.TerminatedText();  // Dialogs have no menu.
    CopyText(layout->className, reader.TerminatedText());
    CopyText(layout->caption, reader.TerminatedText());
    for (DialogTemplateItem& item : layout->items)
        ReadItem(reader, item);
    return reader.Ok() ? layout.Release() : nullptr;
}

DialogTemplate* DlgLoadTemplate(HMODULE module, int id) {
    const auto body = RsxLoadRecord(module ? RsxSource::Program : RsxSource::Shared, id, RsxType::DialogLayout);
    return body ? DlgReadTemplate(body) : nullptr;
}

RECT DlgUnitsToPixels(POINT position, SIZE size) {
    const SIZE base = DlgGetBaseUnits();
    const auto across = [&](int units) { return UtilMulDiv(units, base.cx, kUnitsPerBaseX); };
    const auto down = [&](int units) { return UtilMulDiv(units, base.cy, kUnitsPerBaseY); };
    return RectAt(across(position.x), down(position.y), across(size.cx), down(size.cy));
}

bool DlgCreateLayoutItems(DialogRecord& record, const DialogTemplate& layout, HMODULE module) {
    // Cleared first, because DgiCreate records a default button only while there is none yet.
    record.defaultButton = kNoItem;
    GetClientRect(record.window, &record.client);
    for (int i = 0; i < record.itemCount; ++i) {
        if (!DgiCreateFromTemplate(record, layout.items[i], i, module))
            return false;
    }
    record.groupFirst = record.groupLast = kNoItem;
    // Tab starts one past the current item and wraps: with 5 items it starts at 4, and the first
    // step forward lands on 0.
    record.currentItem = record.itemCount - 1;

    if (!record.background)
        record.background = CreateRectRgnIndirect(&record.client);
    DlgRebuildRegion(record.window, record);
    return true;
}
