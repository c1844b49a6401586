// The menu that the right mouse button opens on every strip.
#include "dialogs/menus/popup_menu.h"
#include "dialogs/strips/strip_record.h"
#include "res/shared_resources.h"
#include "runtime/resources.h"

namespace {

// One menu serves every strip, so its items are set anew each time it opens.
HMENU contextMenu = nullptr;

// The place commands must follow the order of `StripPosition`: Top is `cmd::StripDockTop` itself
// and Floating is four above it.
int CommandFor(StripPosition position) {
    return cmd::StripDockTop + static_cast<int>(position);
}

}  // namespace

void StripLoadContextMenu() {
    contextMenu = AppLoadMenu(nullptr, menu::ControlStrip);
}

void StripFreeContextMenu() {
    // The handle is cleared first, so a second call finds nothing to destroy.
    if (const HMENU loaded = std::exchange(contextMenu, nullptr))
        AppDestroyMenu(loaded);
}

void StripOpenContextMenu(ControlStrip& strip, POINT point) {
    if (strip.state.HasAny({StripState::Customising, StripState::Dragging}) ||
        (!strip.hideCommand && !strip.propertiesCommand))
        return;

    SetCursor(AppArrowCursor());
    StripHideToolHelp();

    PopEnableSubmenuItem(contextMenu, 0, cmd::StripHide, strip.hideCommand != 0);
    PopEnableSubmenuItem(contextMenu, 0, cmd::StripProperties, strip.propertiesCommand != 0);
    for (const StripPosition position : kStripPositions) {
        PopCheckSubmenuItem(contextMenu, 0, CommandFor(position), position == strip.position);
        PopEnableSubmenuItem(contextMenu, 0, CommandFor(position), StripAllowsPosition(strip.flags, position));
    }
    // The point comes in the strip's client coordinates, but the menu is tracked in screen
    // coordinates.
    ClientToScreen(strip.Window(), &point);
    PopTrackSubmenu(strip.Window(), point.x, point.y, contextMenu, 0);
}

// True means that the command belongs to this menu, even if nothing came of it. Hide and
// Properties are turned into the owner's own command ids, and are swallowed when the strip has
// none or is being customised.
bool StripOnMenuCommand(ControlStrip& strip, int command) {
    if (command == cmd::StripHide || command == cmd::StripProperties) {
        const int forOwner = command == cmd::StripHide ? strip.hideCommand : strip.propertiesCommand;
        if (forOwner && strip.owner && !strip.state.Has(StripState::Customising))
            SendMessage(strip.owner, WM_COMMAND, forOwner, 0);
        return true;
    }
    for (const StripPosition position : kStripPositions) {
        if (command == CommandFor(position)) {
            StripSetPosition(strip, position);
            return true;
        }
    }
    return false;
}
