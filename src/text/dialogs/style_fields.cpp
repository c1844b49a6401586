/*
 * Converts between style shortcuts and dialog fields, and carries out the small steps that the
 * style dialogs have in common: showing names, revealing the controls for defining a style, and
 * asking for a new name. StyKeyToFields and StyKeyFromFields are inverses over one numbering of
 * the key list, and StyLockCtrl keeps the fields to combinations that the second accepts.
 */
#include "text/dialogs/style_fields.h"

#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "docwin/alerts.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/modules.h"

namespace {

// The entries of a list of keys.
constexpr int kNoKey = 0;
// Entries 1 to 26 are the letters A to Z, and 27 to 36 are F1 to F10.
constexpr int kFirstLetter = 1;
constexpr int kFirstFunctionKey = 27;

bool IsLetter(const DialogField& key) {
    return key.value >= kFirstLetter && key.value < kFirstFunctionKey;
}

}  // namespace

// C becomes entry 3 and F2 entry 28; a key outside both ranges shows as no key. The lock comes
// last, so that it overrides the Ctrl state taken from the code.
void StyKeyToFields(KeyCode code, DialogField& key, DialogField& ctrl, DialogField& shift) {
    const int pressed = VirtualKey(code);
    if (pressed >= 'A' && pressed <= 'Z')
        key.SetValue(kFirstLetter + pressed - 'A');
    else
        key.SetValue(pressed >= VK_F1 && pressed <= VK_F10 ? kFirstFunctionKey + pressed - VK_F1 : kNoKey);
    ctrl.SetChecked(code & key::Ctrl);
    shift.SetChecked(code & key::Shift);
    StyLockCtrl(key, ctrl);
}

KeyCode StyKeyFromFields(const DialogField& key, const DialogField& ctrl, const DialogField& shift) {
    // A letter without Ctrl gives no shortcut, while a function key may stand alone.
    if (key.value <= kNoKey || (IsLetter(key) && !ctrl.IsChecked()))
        return 0;
    const int pressed = IsLetter(key) ? 'A' + key.value - kFirstLetter : VK_F1 + key.value - kFirstFunctionKey;
    return pressed | (ctrl.IsChecked() ? key::Ctrl : 0) | (shift.IsChecked() ? key::Shift : 0);
}

void StyLockCtrl(const DialogField& key, DialogField& ctrl) {
    if (IsLetter(key))
        ctrl.SetChecked(true);
    ctrl.Enable(!IsLetter(key));
}

void StyShowName(DialogField& field, const char* name) {
    field.SetText(name ? name : "");
    // No entry of the list is selected, so the box shows the name as plain text.
    field.value = -1;
    field.SetMixed(!name);
}

void StyShowDefining(HWND window, DialogFields fields, const StyleDefining& where) {
    fields[where.define].Enable(false);
    for (int field : {where.save, where.remove, where.rename})
        fields[field].Show();
    fields[where.pages].Pages()[where.stylePage].flags.Clear(TabPageFlag::Hidden);
    fields[where.pages].Touch();
    DlgSetWindowTextId(window, where.titleId);
}

void StyLabelSaveButton(HWND window, int id, bool isNew) {
    DgiSetTextId(window, id, isNew ? str::AddStyleButton : str::ChangeStyleButton);
}

bool StyAskToSave(HWND window) {
    return WpvAlert(window, str::SaveStyleQuestion, str::QuestionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool StyAskNewName(HWND window, const StyleToRename& renamed, const char* proposal,
                   std::span<char, kStyleNameSize> name) {
    using namespace rename_style_dialog;
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    fields[Present].SetText(renamed.present);
    fields[NewName].SetText(proposal);
    if (!fields.Run(window) || !fields[NewName].text[0])
        return false;
    const int holder = renamed.find(renamed.doc, fields[NewName].text);
    // The style itself may be the holder, so confirming its present name is accepted.
    if (holder >= 0 && holder != renamed.style) {
        WpvError(window, str::StyleNameTaken);
        return false;
    }
    return CopyText(name, fields[NewName].text);
}
