#include "dialogs/fields/editing.h"

#include "dialogs/manager/items.h"

namespace {

RECT DropDownRect(HWND window, int id) {
    RECT rect = {};
    DgiSend(window, id, combo_msg::GetListRect, 0, AsParam(&rect));
    return rect;
}

}  // namespace

void DrtKeepEnabled(DialogField& field, bool enable) {
    if (field.IsEnabled() != enable)
        field.Enable(enable);
}

void DrtRedrawField(HWND window, const DialogField& field) {
    for (int id = field.id; id < field.id + field.count; ++id)
        DgiInvalidate(window, id);
}

void DrtSetDropDownWidth(HWND window, int id, int width) {
    const RECT size = {0, 0, width, Height(DropDownRect(window, id))};
    DgiSend(window, id, combo_msg::SetListSize, 0, AsParam(&size));
}

void DrtWidenDropDown(HWND window, int id, int extra) {
    DrtSetDropDownWidth(window, id, Width(DropDownRect(window, id)) + extra);
}
