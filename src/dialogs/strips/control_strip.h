// A control strip is a bar of tools along an edge of its owner, or in a small floating window. It is made from a
// definition in the resource files, and reports to its owner with WM_COMMAND and the tool's command id. The rest of the
// program reaches the tools through StripItemMessage.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/upcalls.h"  // StripItemMessage, which the foundation calls too
#include "platform/base/flag_set.h"
#include "platform/base/text_or_id.h"
#include "platform/base/win32.h"

inline constexpr char kStripClass[] = "QVCTLSTRIP";

/// Codes of the WM_COMMAND to the owner. Combo boxes report with their own codes.
namespace strip_notify {
inline constexpr int Clicked = 2;        ///< With a tool's command; lParam is the state of its group.
inline constexpr int DoubleClicked = 2;  ///< With the strip's window id: outside the tools.
inline constexpr int Moved = 4;          ///< With the strip's window id.
}  // namespace strip_notify

/// The lParam of WM_ENABLE that means every tool of the group; otherwise it is a tool's offset in its group.
inline constexpr LPARAM kWholeGroup = 0x7FFF;

/// The command of a status strip's text field.
inline constexpr int kStatusTextTool = 1;

/// Strips of one class share their place. The values are the strings that name the classes.
enum class StripClass { None = 0, Control = 917, Status = 918, SpeedTools = 919 };

enum class StripPosition : uint8_t { Top, Bottom, Left, Right, Floating };

enum class StripFlag : uint32_t {
    AllowTop = 0x0008,
    AllowBottom = 0x0010,
    AllowLeft = 0x0020,
    AllowRight = 0x0040,
    AllowFloating = 0x0080,
    AllowAll = 0x0100,
    Centred = 0x0200,
    NoEdges = 0x0400,
    Status = 0x0800,
    FixedFloatingSize = 0x1000,
    FloatingGaps = 0x2000,
};

inline constexpr FlagSet<StripFlag> kEveryStripPlace{StripFlag::AllowTop,      StripFlag::AllowBottom,
                                                     StripFlag::AllowLeft,     StripFlag::AllowRight,
                                                     StripFlag::AllowFloating, StripFlag::AllowAll};

enum class StripGroupKind : uint8_t {
    Button = 1,
    Buttons = 2,
    Radio = 3,
    Cycle = 4,
    TextCombo = 6,
    TextCombo2 = 10,
    TextList = 11,
    TextList2 = 12,
    ImageList = 15,
    CommandList = 16,
    Text = 18,
};

/// The tools with the commands `firstCommand` .. `firstCommand` + `count` - 1.
struct StripGroup {
    int firstCommand;
    uint16_t style;
    StripGroupKind kind;
    int count;
    int state;  ///< The check state, the 1-based pressed button or the image shown; negative when mixed.
    int firstImageSlot;
    int gap;
    int toolNumber;  ///< The string that names the tool, and its first image.
    int itemWidth;
    int itemHeight;
    int tipBase;
};

/// One tool of a customised strip.
struct StripTool {
    int command;
    int gap;
};

/// Called with false before the user customises a strip, and with true afterwards.
using StripCustomiseCallback = void (*)(bool finished);

bool StripRegisterClass(HINSTANCE instance);

/// Makes a hidden strip, or gives null. With a profile section it remembers its place; with a full set, a definition
/// that lists all the tools it may hold, the user can choose its tools.
HWND StripCreate(HMODULE module, HWND owner, int definitionId, int windowId, const char* section, int fullSetId,
                 TextOrId title, StripClass stripClass);
void StripSetCustomisable(HWND strip, StripCustomiseCallback callback, int fullSetId);

/// Gives the buttons of a command's group the program's images from `firstImageId` on; false when there are none.
bool StripSetToolImages(HWND strip, int command, int firstImageId);
bool StripFocusTool(HWND strip, int command);

/// Replaces the tools by those of the full set with these commands.
bool StripSetTools(HWND strip, std::span<const StripTool> tools);

/// Showing sends msg::StripShown to the owner, which then docks the strip.
bool StripShow(HWND strip, bool show);

/// Places a shown strip along its edge of `free`, and takes its room out of that rectangle.
bool StripDockInRect(HWND strip, RECT& free);

/// Lets the caption of a floating strip follow its owner's.
void StripNcActivate(HWND strip, bool active);

/// How `StripKeepInFront` brings a floating strip forward.
enum class StripFront {
    IfBehind,  ///< Shown anew when the order of the windows puts it behind its owner.
    ShowAnew,  ///< Shown anew all the same: right after the owner showed a child, the order may still say in front.
    Restack,   ///< Put to the top again without hiding it, so that a press or a list of it goes on.
};

/// Brings the floating strips of `owner` back in front of it, where showing, moving or activating windows can leave
/// them behind it on the screen on some systems, even where the order of the windows says that they are in front.
void StripKeepInFront(HWND owner, StripFront how);

/// The height of a status strip's items. Measuring again gives 0 when it has changed.
int StripGetButtonSize(bool recompute);

/// Shows a text in the frame's status strip; null clears it.
void StripSetStatusText(TextOrId text);

/// Clears the status text and hides the tip, once the pointer has left the tools or a menu is about to open.
void StripHideToolHelp();

/// Lets the user place the strip or, when it has a full set, customise it. False when cancelled.
bool StripPropertiesDialog(HWND owner, HWND strip, FlagSet<StripFlag> allowedPlaces, TextOrId title);

void StripLoadContextMenu();
void StripFreeContextMenu();
