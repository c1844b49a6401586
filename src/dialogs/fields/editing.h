// Small helpers for the callbacks of dialogs that edit formats and properties.
#pragma once

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "dialogs/fields/runtime.h"
#include "platform/base/scoped.h"

using DialogFields = std::span<DialogField>;

inline bool DrtIsClick(const DialogEvent& event) {
    return event.Code() == button_code::Clicked;
}

/// Which button of its field a command is about, counted from 0.
inline int DrtButtonIndex(const DialogEvent& event) {
    return event.Id() - event.field->id;
}

/// Like Enable, but leaves a field that is in that state alone, so that what the user is typing stays.
void DrtKeepEnabled(DialogField& field, bool enable);

/// Has all the controls of a field drawn again.
void DrtRedrawField(HWND window, const DialogField& field);

/// Makes the list of a combo box `width` pixels wide, or that much wider.
void DrtSetDropDownWidth(HWND window, int id, int width);
void DrtWidenDropDown(HWND window, int id, int extra);

/// Gives a field the value that it had when its dialog last ended.
class RememberedField : NonCopyable {
public:
    RememberedField(DialogField& field, int& memory) : field_(field), memory_(memory) { field.SetValue(memory); }
    ~RememberedField() { memory_ = field_.value; }

private:
    const DialogField& field_;
    int& memory_;
};
