// The two dialogs behind a strip's properties: one chooses its place, the other its tools as well. Tools are added,
// moved and removed in the live strip, by buttons or with the mouse, and closing the dialog keeps them.
#include <algorithm>

#include "controls/button.h"
#include "controls/list_box.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/items.h"
#include "dialogs/strips/strip_record.h"
#include "graphics/bevel.h"
#include "graphics/brush.h"
#include "graphics/context.h"
#include "graphics/feedback.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/shapes.h"
#include "graphics/strip_drawing.h"
#include "res/dialogs.h"
#include "res/shared_resources.h"
#include "runtime/help.h"
#include "runtime/message_loop.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/strip_images.h"
#include "runtime/window_creation.h"

namespace {

namespace control = customise_dialog::id;

constexpr char kDragBoxClass[] = "QVCTLCBN";
constexpr int kNameSize = 80;
constexpr int kListRowHeight = 20;
constexpr int kListTextIndent = 20;
// The gap in front of a dropped tool is rounded up to a multiple of this.
constexpr int kDropGrid = 5;

using Name = std::array<char, kNameSize>;

// Lives on the stack of `StripCustomise` while the dialog is open; the window procedures and the
// strip's drag functions reach it through `running`.
struct StripCustomState {
    ControlStrip& strip;
    StripGroupList fullSet;
    // Follows the radio buttons; the strip itself moves only after the dialog has closed.
    StripPosition chosenPosition;
    HCURSOR dropCursor;
    HCURSOR noDropCursor;

    HWND dialog = nullptr;
    bool done = false;
    std::array<int, kMaxStripGroups> groupOfEntry{};  ///< From the list to the full set.
    // An entry of the list, not an index into the full set; `groupOfEntry` translates it.
    int selection = kNoItem;
    // The first command of the dragged group. A command still finds the tool after other groups
    // were inserted or removed, which an index would not.
    int draggedCommand = 0;
    HCURSOR savedCursor = nullptr;

    const StripGroup* Selected() const { return selection < 0 ? nullptr : &fullSet[groupOfEntry[selection]]; }
};

/// One strip at a time can be customised.
StripCustomState* running = nullptr;

Name LoadName(HMODULE module, TextOrId text) {
    Name name{};
    AppLoadTextOrId(module, text, name);
    return name;
}

void MoveStrip(ControlStrip& strip, StripPosition position) {
    // The strip is laid out even when it stays in its place, but the move is reported and passed
    // on only if the position differs.
    const bool moved = std::exchange(strip.position, position) != position;
    StripLayout(strip);
    if (moved) {
        StripNotifyMoved(strip);
        StripSyncClass(strip);
    }
}

// Changing the tools

/// The strip's group that holds a tool of the full set, or `kNoGroup`.
int StripCustomFindTool(const ControlStrip& strip, const StripGroup& tool) {
    return strip.groups.IndexOf(tool.firstCommand);
}

void StripCustomRemoveGroup(ControlStrip& strip, int command) {
    if (const int index = strip.groups.IndexOf(command); index != kNoGroup)
        StripRemoveGroup(strip, index);
}

/// Puts a tool of the full set at `position` among the strip's groups; a tool that the strip holds already moves.
bool StripCustomInsertTool(ControlStrip& strip, const StripGroup& tool, int position) {
    // `position` counts the groups with the held tool still among them, so taking that tool out
    // shifts the later places down by one. With A B C D, moving B to 3 leaves A C D, lowers the
    // position to 2 and gives A C B D.
    if (const int held = StripCustomFindTool(strip, tool); held != kNoGroup) {
        StripRemoveGroup(strip, held);
        if (position > held)
            --position;
    }
    return StripInsertGroup(strip, tool, position);
}

void StripCustomRemoveSelected(StripCustomState& state) {
    if (const StripGroup* selected = state.Selected())
        StripCustomRemoveGroup(state.strip, selected->firstCommand);
}

/// Every missing tool goes to the front in full-set order, so that they end up there in reverse.
void StripCustomAddAll(StripCustomState& state) {
    for (StripGroup& tool : state.fullSet) {
        if (StripCustomFindTool(state.strip, tool) == kNoGroup) {
            // The gap is cleared in the full set itself, where an earlier drop may have left one.
            // With the full set A B C and only B in the strip, the result is C A B.
            tool.gap = 0;
            StripInsertGroup(state.strip, tool, 0);
        }
    }
}

void StripCustomRemoveAll(StripCustomState& state) {
    StripRemoveAllGroups(state.strip);
}

void StripCustomReset(ControlStrip& strip) {
    // Reads the definition that the strip was made from, not the full set. If it cannot be read,
    // the tools stay as they are.
    const auto original = StripReadDefinition(strip.module, strip.definitionId);
    if (!original)
        return;
    std::array<StripTool, kMaxStripGroups> tools;
    std::ranges::transform(original->groups, tools.begin(), [](const StripGroup& group) {
        return StripTool{group.firstCommand, group.gap};
    });
    // The array has room for the largest strip, and only its first `count` entries were filled.
    StripSetTools(strip.stripWindow, std::span(tools).first(original->groups.count));
}

struct DropPlace {
    // The new tool goes in front of the group with this index; the count of groups means the end.
    int position;  ///< Among the groups as they are, the dragged one included.
    int gap;
};

/// Where a tool that is let go at a point belongs. Every group of a customisable strip is a single item.
DropPlace FindDropPlace(const ControlStrip& strip, POINT point, int dragged) {
    const bool across = strip.IsHorizontal();
    const int along = across ? point.x : point.y;
    int lastEnd = 0;
    for (int i = 0; i < strip.record->itemCount; ++i) {
        // The dragged tool's own room counts as free, and `lastEnd` stays at the tool before it.
        // On a docked strip, a tool let go at its old corner therefore gets its old distance from
        // that neighbour.
        if (i == dragged)
            continue;
        const RECT& rect = strip.record->items[i].rect;
        // A floating strip has no gaps here: the tool goes in front of the one under the point, or
        // to the end if there is none.
        if (strip.IsFloating()) {
            if (PtInRect(&rect, point))
                return {i, 0};
            continue;
        }
        const int start = across ? rect.left : rect.top;
        const int end = across ? rect.right : rect.bottom;
        if (along < (start + end) / 2)
            return {i, along - lastEnd};
        if (along < end)
            return {i + 1, 0};
        lastEnd = end;
    }
    return {strip.groups.count, strip.IsFloating() ? 0 : along - lastEnd};
}

void StripCustomDrop(StripCustomState& state, POINT point) {
    ControlStrip& strip = state.strip;
    const int dragged = strip.groups.IndexOf(state.draggedCommand);
    const int source = state.fullSet.IndexOf(state.draggedCommand);
    // Worked out before anything is removed, since it needs the indexes and rectangles of the
    // strip as it stands.
    const DropPlace place = FindDropPlace(strip, point, dragged);

    // Letting go outside the strip takes the tool out. One that came from the drag box was not in
    // the strip, so nothing changes.
    if (source == kNoGroup || !PtInRect(&strip.record->client, point)) {
        StripCustomRemoveGroup(strip, state.draggedCommand);
    } else {
        StripGroup& tool = state.fullSet[source];
        // Rounds up to the grid: 6 becomes 10, 5 stays 5, and a negative gap counts as 0. The gap
        // is kept in the full set's entry, from which the tool is then inserted.
        tool.gap = (std::max(place.gap, 0) + kDropGrid - 1) / kDropGrid * kDropGrid;
        StripCustomInsertTool(strip, tool, place.position);
    }
    StripLayout(strip);
}

// The customise dialog

void StripCustomUpdateButtons(const StripCustomState& state) {
    const bool held = state.Selected() && StripCustomFindTool(state.strip, *state.Selected()) != kNoGroup;
    DgiEnable(state.dialog, control::Add, !held);
    DgiEnable(state.dialog, control::Remove, held);
    DgiEnable(state.dialog, control::AddAll, state.strip.groups.count < state.fullSet.count);
    DgiEnable(state.dialog, control::RemoveAll, state.strip.groups.count > 0);
    // The box shows the selected tool, so it is repainted along with the buttons.
    DgiInvalidate(state.dialog, control::DragBox);
}

// The radio buttons must have consecutive ids from `control::Place` on, in the order of
// `StripPosition`.
void ChoosePosition(StripCustomState& state, StripPosition position) {
    state.chosenPosition = position;
    DgiCheckRadio(state.dialog, control::Place, control::Place + static_cast<int>(StripPosition::Floating),
                  control::Place + static_cast<int>(position));
}

void StripCustomFillList(StripCustomState& state) {
    const auto sendName = [&](UINT message, const StripGroup& tool) {
        const Name name = LoadName(state.strip.module, tool.toolNumber);
        // A tool without a name gets no entry in the first pass and is not searched for in the
        // second.
        return name[0] ? DgiSend(state.dialog, control::Tools, message, IndexParam(kNoItem), AsParam(name.data()))
                       : kNoItem;
    };
    for (const StripGroup& tool : state.fullSet)
        sendName(list_msg::Add, tool);
    // The list sorts, so the entries have their places only once all are in.
    for (int i = 0; i < state.fullSet.count; ++i) {
        if (const LRESULT entry = sendName(list_msg::FindExact, state.fullSet[i]); entry >= 0) {
            state.groupOfEntry[entry] = i;
            // Agrees with the entry made current below; an empty list leaves `kNoItem`.
            state.selection = 0;
        }
    }
    DgiSend(state.dialog, control::Tools, list_msg::SetCurrent, 0);
}

void OnToolButton(StripCustomState& state, int id) {
    const StripGroup* selected = state.Selected();
    // Tested here because `StripCustomInsertTool` would move a tool that the strip already holds
    // to the front.
    if (id == control::Add && selected && StripCustomFindTool(state.strip, *selected) == kNoGroup)
        StripCustomInsertTool(state.strip, *selected, 0);
    else if (id == control::Remove)
        StripCustomRemoveSelected(state);
    else if (id == control::AddAll)
        StripCustomAddAll(state);
    else if (id == control::RemoveAll)
        StripCustomRemoveAll(state);
    else if (id == control::Reset)
        StripCustomReset(state.strip);

    StripLayout(state.strip);
    // The pressed button may be disabled by the next call, and a disabled control that has the
    // focus would leave the keyboard without a target.
    DgiSetFocus(state.dialog, IDOK);
    StripCustomUpdateButtons(state);
}

void OnListCommand(StripCustomState& state, int code) {
    if (code == list_code::SelectionChanged) {
        state.selection = static_cast<int>(DgiSend(state.dialog, control::Tools, list_msg::GetCurrent));
        StripCustomUpdateButtons(state);
    } else if (code == list_code::DoubleClicked && DgiIsEnabled(state.dialog, control::Add)) {
        // A double click does the same as the Add button, and only while that button is enabled.
        OnToolButton(state, control::Add);
    }
}

void OnDialogCommand(StripCustomState& state, int id, int code) {
    const int place = id - control::Place;
    if (id == control::Tools) {
        OnListCommand(state, code);
    } else if (place >= 0 && place < std::ssize(kStripPositions)) {
        // Gaining the focus counts as choosing, so moving through the places with the keyboard
        // works as well.
        if (code == button_code::Clicked || code == button_code::GotFocus)
            ChoosePosition(state, kStripPositions[place]);
    } else if (code == button_code::Clicked) {
        // Both buttons merely end the loop. Tools were changed in the live strip already, and the
        // chosen place is applied after either, so Cancel takes nothing back.
        if (id == IDOK || id == IDCANCEL)
            state.done = true;
        else if (id == control::ShowHelp)
            HelpCommand(state.dialog, HELP_CONTEXT);
        else
            OnToolButton(state, id);
    }
}

void StripCustomDrawListItem(const StripCustomState& state, const GadgetDrawItem& item) {
    DrawContext& context = *item.context;
    // A negative item has no tool to draw, yet it can still get the focus frame below.
    if (item.action.HasAny({DrawAction::Entire, DrawAction::Selection}) && item.item >= 0) {
        const StripGroup& tool = state.fullSet[state.groupOfEntry[item.item]];
        const bool selected = item.state.Has(DrawItemState::Selected);
        const ScopedDrawState saved(context);
        GfxSetTextColour(context, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        GfxSetBackColour(context, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        GfxDrawText(context, item.rect.left + kListTextIndent, item.rect.top + 2,
                    {TextOption::Opaque, TextOption::Clipped}, &item.rect,
                    LoadName(state.strip.module, tool.toolNumber).data());
        // Comes after the text, whose opaque background covers the whole row and would wipe out
        // the image.
        GfxDrawStripImage(context, item.rect.left + 1, item.rect.top + 1,
                          AppStripImageIndex(state.strip.module, tool.toolNumber));
    }
    if (item.action.Has(DrawAction::Focus) && item.state.Has(DrawItemState::Focused))
        GfxDrawTrackingFrame(context, item.rect);
}

void OnInitDialog(StripCustomState& state, HWND dialog) {
    // Must come first, because the calls below reach the controls through `state.dialog`.
    state.dialog = dialog;
    DrtCentre(dialog);
    StripCustomFillList(state);
    ChoosePosition(state, state.chosenPosition);
    StripCustomUpdateButtons(state);
}

LRESULT StripCustomDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Valid from the first message on, since `RunCustomiseDialog` sets `running` before it creates
    // the window.
    StripCustomState& state = *running;
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(state, window); return TRUE;
    case WM_COMMAND: OnDialogCommand(state, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case msg::DrawItem: StripCustomDrawListItem(state, *PointerFrom<GadgetDrawItem>(lParam)); return TRUE;
    case msg::MeasureItem: PointerFrom<GadgetMeasureItem>(lParam)->height = kListRowHeight; return TRUE;
    }
    return FALSE;
}

void BeginToolDrag(StripCustomState& state, int command, HCURSOR cursor) {
    // The strip takes the capture even when the drag starts in the drag box, so the strip gets the
    // mouse messages that follow.
    SetCapture(state.strip.Window());
    state.strip.state.Set(StripState::DraggingTool);
    state.draggedCommand = command;
    // A null cursor, as the drag box passes, hides the pointer until `StripTrackToolDrag` sets
    // one.
    state.savedCursor = SetCursor(cursor);
}

void PaintDragBox(const StripCustomState& state, HWND window) {
    // Made before the early return, so that the paint request is answered even when there is
    // nothing to draw.
    const ScopedPaint paint(window);
    const StripGroup* tool = state.Selected();
    const int image = tool ? AppStripImageIndex(state.strip.module, tool->toolNumber) : 0;
    RECT client, drawn;
    if (!paint || !GfxGetStripImageRect(image, drawn))
        return;

    GetClientRect(window, &client);
    const auto centred = [&](int width, int height) {
        return RectAt((client.right - width) / 2, (client.bottom - height) / 2, width, height);
    };
    GfxFrameRect(*paint, client, 1, 1, BrushGetStock(StockBrush::WindowFrame));
    GfxDrawBevel(*paint, centred(tool->itemWidth, tool->itemHeight), {});
    const RECT place = centred(Width(drawn), Height(drawn));
    // Centres the drawn part, not the whole image. In a client 40 wide, a part from 3 to 19
    // belongs at 12, so the image starts at 9.
    GfxDrawStripImage(*paint, place.left - drawn.left, place.top - drawn.top, image);
}

LRESULT CALLBACK StripDragToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (running && message == WM_PAINT) {
        PaintDragBox(*running, window);
        return 0;
    }
    // Only a tool that the strip lacks can be dragged from the box; one that it holds is dragged
    // within the strip.
    if (running && message == WM_LBUTTONDOWN && running->Selected() &&
        StripCustomFindTool(running->strip, *running->Selected()) == kNoGroup)
        BeginToolDrag(*running, running->Selected()->firstCommand, nullptr);
    return DefWindowProc(window, message, wParam, lParam);
}

bool RegisterDragBox() {
    // The first result is kept for good, so a failed registration is not tried again.
    static const bool registered = AppRegisterClass({.style = CS_GLOBALCLASS,
                                                     .lpfnWndProc = StripDragToolProc,
                                                     .hInstance = AppMainModule,
                                                     .hCursor = AppArrowCursor(),
                                                     .hbrBackground = SystemColourBackground(COLOR_WINDOW),
                                                     .lpszClassName = kDragBoxClass});
    return registered;
}

// The dialog is modeless with a message loop of its own, so that the strip still gets the mouse
// while its tools are being changed. `done` or a request to quit the program ends the loop.
void RunCustomiseDialog(HWND owner, StripCustomState& state, const Name& title) {
    // Set before the dialog is created, because WM_INITDIALOG arrives during the creation.
    const ScopedValue current(running, &state);
    const auto tellOwner = [&](bool finished) {
        if (state.strip.customiseCallback)
            state.strip.customiseCallback(finished);
    };

    tellOwner(false);
    const HWND dialog = DlgCreateModeless(nullptr, customise_dialog::Dialog, owner, StripCustomDialogProc);
    if (dialog) {
        if (title[0])
            SetWindowTextA(dialog, title.data());
        const ScopedHelpContext help(help_context::CustomiseTools);
        state.strip.state.Set(StripState::Customising);
        while (!state.done && !AppQuitRequested())
            AppPumpMessage(owner, PumpMode::Wait, nullptr);
        // Gives up a drag that is still going on, without a drop. This needs both `running` and
        // the dialog's controls, so it comes before the window is destroyed.
        StripEndToolDrag(state.strip, std::nullopt);
        state.strip.state.Clear(StripState::Customising);
    }
    // Called even when the dialog could not be created, so that the callback's false is followed
    // by its true.
    tellOwner(true);
    DestroyWindow(dialog);
}

void StripCustomise(HWND owner, ControlStrip& strip, const Name& title) {
    const auto fullSet = StripReadDefinition(strip.module, strip.fullSetId);
    const HCURSOR drop = LoadCursor(AppSharedModule, MAKEINTRESOURCE(cursor::DropTool));
    const HCURSOR noDrop = LoadCursor(AppSharedModule, MAKEINTRESOURCE(cursor::RemoveTool));
    // `running` is tested so that a second dialog cannot take over the state of one that is open.
    if (!running && fullSet && drop && noDrop && RegisterDragBox()) {
        StripCustomState state{strip, fullSet->groups, strip.position, drop, noDrop};
        RunCustomiseDialog(owner, state, title);
        if (state.chosenPosition != strip.position)
            MoveStrip(strip, state.chosenPosition);
    }
    SetFocus(owner);
}

// The placement dialog

struct Placement {
    Name title;
    FlagSet<StripFlag> allowedPlaces;
};

LRESULT StripPlacementCallback(const DialogEvent& event) {
    if (event.message == msg::FieldsShown) {
        const auto& placement = event.State<Placement>();
        if (placement.title[0])
            SetWindowTextA(event.window, placement.title.data());
        for (const StripPosition position : kStripPositions) {
            DgiEnable(event.window, placement_dialog::id::Place + static_cast<int>(position),
                      StripAllowsPosition(placement.allowedPlaces, position));
        }
    }
    return DrtDefaultCallback(event);
}

bool ChoosePlace(HWND owner, ControlStrip& strip, Placement placement) {
    const FieldTable fields(nullptr, placement_dialog::Dialog);
    if (!fields)
        return false;
    DialogField& place = fields[placement_dialog::Place];
    // The field counts the radio buttons from 1, so Bottom, which is 1, is set as 2.
    place.SetValue(static_cast<int>(strip.position) + 1);
    if (!fields.Run(owner, StripPlacementCallback, &placement))
        return false;
    // A field without a pressed button has the value 0, which is raised to 1 and so gives Top.
    MoveStrip(strip, static_cast<StripPosition>(std::max(place.value, 1) - 1));
    return true;
}

}  // namespace

bool StripPropertiesDialog(HWND owner, HWND window, FlagSet<StripFlag> allowedPlaces, TextOrId title) {
    const HeldStrip strip(window);
    if (!strip)
        return false;
    const Name caption = LoadName(strip->module, title);
    // Without a full set there are no tools to choose from, only a place. `allowedPlaces` matters
    // to that dialog alone.
    if (strip->fullSetId == 0)
        return ChoosePlace(owner, *strip, {caption, allowedPlaces});
    StripCustomise(owner, *strip, caption);
    return true;
}

// Needs a running customise dialog, since it uses `running` unchecked. `point` is in the strip's
// client coordinates; when no visible tool lies under it, nothing changes and the result is false.
bool StripBeginToolDrag(ControlStrip& strip, POINT point) {
    for (const DialogItem& item : strip.record->Items()) {
        const auto tool = ToolRef::FromId(strip, item.id);
        if (!tool || !item.IsVisible() || !PtInRect(&item.rect, point))
            continue;

        // The pointer stands for the tool's corner, so that letting go at once leaves the tool where it is.
        POINT corner = TopLeft(item.rect);
        ClientToScreen(strip.Window(), &corner);
        SetCursorPos(corner.x, corner.y);
        BeginToolDrag(*running, strip.groups[tool->group].firstCommand, running->dropCursor);
        // Marks the tool being dragged; the repaint in `StripEndToolDrag` removes the frame.
        if (const ScopedContext context{GfxGetWindowContext(strip.Window())})
            GfxDrawTrackingFrame(*context, item.rect);
        return true;
    }
    return false;
}

void StripTrackToolDrag(ControlStrip& strip, POINT point) {
    // Uses the same rectangle as `StripCustomDrop`, so the cursor tells whether letting go would
    // place the tool or remove it.
    SetCursor(PtInRect(&strip.record->client, point) ? running->dropCursor : running->noDropCursor);
}

// With a point the tool is dropped there; without one the drag is abandoned and the strip keeps
// its tools.
void StripEndToolDrag(ControlStrip& strip, std::optional<POINT> point) {
    // Lets `RunCustomiseDialog` call this whether or not a drag is going on.
    if (!strip.state.Has(StripState::DraggingTool))
        return;
    // Cleared before the capture is released, which sends a message at once; a call made in answer
    // to it would end at the test above.
    strip.state.Clear(StripState::DraggingTool);
    SetCursor(running->savedCursor);
    // Another window may have taken the capture meanwhile, and it must not lose it here.
    if (GetCapture() == strip.Window())
        ReleaseCapture();
    if (point)
        StripCustomDrop(*running, *point);
    InvalidateRect(strip.Window(), nullptr, TRUE);
    // The drop may have added or removed a tool, which changes what the buttons can do.
    StripCustomUpdateButtons(*running);
}
