// Turns what the user does with a tool into a command to the strip's owner.
#include <cstring>
#include <tuple>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/strips/strip_record.h"

namespace {

// Start 0 goes in the low word and end 0xFFFF in the high word, so the selection runs over the
// whole text.
constexpr LPARAM kWholeText = static_cast<LPARAM>(MAKELONG(0, 0xFFFF));

// Uses SendMessage, so the owner has finished with the command before the caller goes on. `lParam`
// carries a tool's state or 0, not the control's handle as in a usual WM_COMMAND.
void NotifyOwner(const ControlStrip& strip, int command, int code, LPARAM lParam = 0) {
    SendMessage(strip.owner, WM_COMMAND, MAKEWPARAM(command, code), lParam);
}

void ReturnFocus(const ControlStrip& strip) {
    if (!strip.state.Has(StripState::KeepFocus))
        SetFocus(strip.owner);
}

// Fills either `entry` or `text`, by the kind of the group. The other member keeps its default, so
// two values of one group can be compared member by member. Text is cut to 255 characters and its
// terminator.
SavedComboValue ValueOf(ControlStrip& strip, int group) {
    SavedComboValue value{.group = group};
    if (StripIsPictureComboKind(strip.groups[group].kind))
        value.entry = static_cast<int>(StripSendToTool(strip, {group}, combo_msg::GetCurrent));
    else
        StripSendToTool(strip, {group}, WM_GETTEXT, sizeof value.text, AsParam(value.text));
    return value;
}

// Also true when the saved value belongs to another group or to none, as after a confirmed choice.
bool WasEdited(ControlStrip& strip, int group) {
    const SavedComboValue now = ValueOf(strip, group);
    return strip.saved.group != group || strip.saved.entry != now.entry || std::strcmp(strip.saved.text, now.text) != 0;
}

void StripSaveText(ControlStrip& strip, int group) {
    strip.saved = ValueOf(strip, group);
    if (strip.groups[group].kind != StripGroupKind::CommandList)
        StripSendToTool(strip, {group}, combo_msg::SetEditSelection, 0, kWholeText);
}

// Does nothing once the value was confirmed, since that sets the saved group to kNoGroup.
void StripRestoreText(ControlStrip& strip, int group) {
    if (strip.saved.group != group)
        return;
    // Emptied before messages go to the control, so a notification that they cause finds nothing
    // left to restore.
    const SavedComboValue value = std::exchange(strip.saved, {});
    if (StripIsPictureComboKind(strip.groups[group].kind)) {
        StripSendToTool(strip, {group}, combo_msg::SetCurrent, IndexParam(value.entry));
    } else {
        // The order matters: a prefix can match a longer entry, as "1" does "10", so the exact
        // text is written last.
        StripSendToTool(strip, {group}, combo_msg::SelectPrefix, IndexParam(kNoItem), AsParam(value.text));
        StripSendToTool(strip, {group}, WM_SETTEXT, 0, AsParam(value.text));
    }
}

void OnButtonClicked(ControlStrip& strip, ToolRef tool) {
    const StripGroup& group = strip.groups[tool.group];
    // States of a radio group count from 1: the button at offset 2 gives state 3.
    if (group.kind == StripGroupKind::Radio)
        StripSetToolState(strip, tool.group, tool.offset + 1, false);
    else if (group.kind == StripGroupKind::Cycle)
        StripSetToolState(strip, tool.group, group.state + 1, false);

    // The focus goes back before the owner hears of the click, so a focus change that the owner
    // makes in answer stays.
    if (strip.record->flags.Has(DialogFlag::HasFocus))
        ReturnFocus(strip);
    // `group` is a reference, so the state is read here after the calls above, not as it was
    // before the click.
    NotifyOwner(strip, group.firstCommand + tool.offset, strip_notify::Clicked, group.state);
}

void ChooseCommand(ControlStrip& strip, ToolRef tool) {
    const auto entry = static_cast<int>(StripSendToTool(strip, tool, combo_msg::GetCurrent));
    // A negative entry means that nothing is selected. With first command 500, entry 2 and offset
    // 0 the owner gets command 502, as if from a button.
    if (entry >= 0)
        NotifyOwner(strip, strip.groups[tool.group].firstCommand + entry + tool.offset, strip_notify::Clicked);
}

bool OnComboNotify(ControlStrip& strip, ToolRef tool, int code) {
    const bool commandList = strip.groups[tool.group].kind == StripGroupKind::CommandList;
    const int command = strip.groups[tool.group].firstCommand + tool.offset;
    switch (code) {
    case combo_code::GotFocus:
        // A picture list that memory ran short for is filled before it can be used. Still short, it stays empty and
        // says nothing more: that was told when it first came up short, and closing a message would give it the
        // focus, and so another try, again.
        if (StripIsPictureComboKind(strip.groups[tool.group].kind))
            std::ignore = StripFillPictureList(strip, tool);
        // Saved after the list is filled, because the value of a picture list is its current
        // entry.
        StripSaveText(strip, tool.group);
        return true;
    case combo_code::LostFocus: StripRestoreText(strip, tool.group); return true;
    case combo_code::SelectionChanged:
        commandList ? ChooseCommand(strip, tool) : NotifyOwner(strip, command, code);
        return true;
    case combo_code::Chosen:
        // A command list has already sent its command on SelectionChanged, so this code counts as
        // not handled for it.
        if (!commandList)
            NotifyOwner(strip, command, code);
        return !commandList;
    case combo_code::Enter:
    case combo_code::ItemClicked:
    case combo_code::Pushed:
        // Must come before the focus moves: the LostFocus that follows would otherwise put the old
        // value back over the confirmed one.
        strip.saved.group = kNoGroup;
        ReturnFocus(strip);
        if (!commandList)
            NotifyOwner(strip, command, code);
        return true;
    }
    return false;
}

bool IsCombo(StripGroupKind kind) {
    return StripIsTextComboKind(kind) || StripIsPictureComboKind(kind);
}

}  // namespace

bool StripOnToolNotify(ControlStrip& strip, ToolRef tool, int code) {
    // KeepFocus holds for one notification, whichever way this function returns.
    const ScopeExit done([&] { strip.state.Clear(StripState::KeepFocus); });
    const StripGroupKind kind = strip.groups[tool.group].kind;
    if (StripIsButtonKind(kind) && code == button_code::Clicked) {
        OnButtonClicked(strip, tool);
        return true;
    }
    return IsCombo(kind) && OnComboNotify(strip, tool, code);
}

void StripOnToolKey(ControlStrip& strip, int virtualKey) {
    // Space presses a button without taking the focus from the strip; another key drops a mark
    // left from before.
    strip.state.Assign(StripState::KeepFocus, virtualKey == VK_SPACE);

    const DialogItem* item = strip.record->Item(strip.record->focusedItem);
    if (const auto tool = item ? ToolRef::FromId(strip, item->id) : std::nullopt) {
        const bool combo = IsCombo(strip.groups[tool->group].kind);
        // Tab confirms a changed value like Enter, but with the focus kept in the strip.
        // Unconfirmed, the value would be put back when the box loses the focus.
        if (virtualKey == VK_TAB && combo && WasEdited(strip, tool->group)) {
            strip.state.Set(StripState::KeepFocus);
            StripOnToolNotify(strip, *tool, combo_code::Enter);
        } else if (virtualKey == VK_RETURN) {
            StripOnToolNotify(strip, *tool, combo ? combo_code::Enter : button_code::Clicked);
        }
    }
    // Applies even when no tool has the focus. After Escape the saved value is still there, so
    // losing the focus restores it.
    if (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE)
        SetFocus(strip.owner);
}
