// What the runtime's own files share: talking to lists, refusing input, and the parts of the fields' behaviour that
// have files of their own.
#pragma once

#include <string>

#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "dialogs/fields/session.h"
#include "platform/base/text_or_id.h"

/// The messages by which a list box and a combo box do the same things.
struct ListMessages {
    UINT add, setCurrent, getCurrent, reset, findExact, selectPrefix, setRedraw, getCount, getText, getTextLength;
};

inline constexpr ListMessages kListBoxMessages{
    list_msg::Add,          list_msg::SetCurrent, list_msg::GetCurrent, list_msg::Reset,   list_msg::FindExact,
    list_msg::SelectPrefix, list_msg::SetRedraw,  list_msg::GetCount,   list_msg::GetText, list_msg::GetTextLength};
inline constexpr ListMessages kComboMessages{
    combo_msg::Add,         combo_msg::SetCurrent,       combo_msg::GetCurrent, combo_msg::Reset,
    combo_msg::FindExact,   combo_msg::SelectPrefix,     combo_msg::SetRedraw,  combo_msg::GetCount,
    combo_msg::GetItemText, combo_msg::GetItemTextLength};

/// A list box or combo box of a dialog.
struct ListControl {
    HWND window;
    int id;
    const ListMessages& messages;

    static ListControl Box(HWND window, int id) { return {window, id, kListBoxMessages}; }
    static ListControl Combo(HWND window, int id) { return {window, id, kComboMessages}; }
    static ListControl Of(HWND window, const DialogField& field);

    /// False when the list had no room for the entry.
    [[nodiscard]] bool Add(const char* text) const;
    int Count() const;
    int Current() const;
    void SetCurrent(int entry) const;

    /// Empty for an entry that is not there.
    std::string TextAt(int entry) const;
    int Find(const char* text) const;

    /// Makes the entry with this text current or, without one, the first that begins with it.
    void Select(const char* text) const;

    /// Sets the text that a combo box shows; a list box has none.
    void SetBoxText(const char* text) const;
};

/// Empties a list, and keeps it from being drawn or sorted until the scope ends. Callers pick entries by their
/// positions, so a list that is missing one would name another: when an entry cannot be added the list is left empty
/// and the dialog that holds it ends as refused (`DrtEndRefused`).
class ListRefill : NonCopyable {
public:
    explicit ListRefill(const ListControl& list);
    ~ListRefill();

    /// Adds an entry, unless an earlier one failed.
    void Add(const char* text);
    /// For entries that the caller added in a way of its own, and one of which failed.
    void NoteShort() { complete_ = false; }
    bool Complete() const { return complete_; }

private:
    ListControl list_;
    bool complete_ = true;
};

/// Tells the user once that memory ran out, and ends the dialog around a window as cancelled, for a fill of its
/// controls that could not be completed. A window that is no dialog of the runtime only gets the message.
void DrtEndRefused(HWND window);

/// Fills a list with a field's texts or colours, and makes its value current.
void DrtFillList(const ListControl& list, DialogField& field);

/// The text by which a number field shows a value.
std::string DrtNumberText(const DialogField& field, int value);

/// Notes that the controls of a Mixed field now show no value.
void DrtMarkPushedMixed(DialogField& field);

/// Gives the buttons that a MixedCheck shows as indeterminate a check state.
void DrtSetMixedButtons(HWND window, const DialogField& field, int state);

/// Takes the selection of a MultiList into its field.
void DrtReadSelection(HWND window, DialogField& field);

/// Tells the user that a text is no number, and gives the control the focus.
void DrtRefuseNumber(HWND window, int controlId, Messages messages);

struct RangeMessage {
    HMODULE module;
    int textId;
    TextOrId caption;
};

/// The same for a number outside its limits.
void DrtRefuseRange(HWND window, int controlId, const RangeMessage& message, const char* min, const char* max);

/// What follows a field's own reaction to a command.
enum class Reaction {
    Notify,
    NotifyAsEdit,  ///< The callback hears that the text of the field's edit has changed.
    Confirm,
    Nothing,
    Consumed,  ///< Nothing, and the control is told that its key has been used.
};

Reaction DrtReact(DialogSession& session, DialogField& field, int controlId, int code);

/// Takes a spin field up or down by a number of its steps.
void DrtSpin(HWND window, DialogField& field, int steps);

/// The pair of buttons of a Choice or of an oriented page size, with its picture.
void DrtPushChoice(HWND window, const DialogField& field);
void DrtChoiceClicked(HWND window, DialogField& field, int controlId);
void DrtDrawChoicePicture(const DialogField& field, const GadgetDrawItem& item);
