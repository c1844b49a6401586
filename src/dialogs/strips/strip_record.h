// The state of a control strip, and what the files of this folder ask of each other.
//
// A strip's tools are the items of a DialogRecord. The record lives in the docked child window or, while the strip
// floats, in a popup window of the same class. The ControlStrip lies in the record's heap and never moves.
#pragma once

#include "dialogs/manager/record.h"
#include "dialogs/strips/definition.h"

struct DrawContext;

inline constexpr int kStripTextSize = 64;
inline constexpr int kSavedTextSize = 256;
inline constexpr int kNoGroup = -1;

enum class StripState : uint16_t {
    Customising = 0x0001,
    Shown = 0x0002,
    Dragging = 0x0004,
    TrackingCloseBox = 0x0008,
    DraggingTool = 0x0010,
    MovedByProgram = 0x0020,
    KeepFocus = 0x0040,  ///< The next notification leaves the focus in the strip.
    NotYetVisible = 0x0080,
    CaptionActive = 0x0100,
    CloseBoxPressed = 0x0200,
};

/// The sides on which a docked strip has an etched line.
enum class StripEdge : uint8_t { Top = 0x1, Bottom = 0x2, Left = 0x4, Right = 0x8 };
inline constexpr int kStripEdgeWidth = 2;
/// What a docked strip is thicker than its tools.
inline constexpr int kStripMargin = 3;

/// What a combo box showed when it got the focus, to be put back unless the user confirms another value.
struct SavedComboValue {
    int group = kNoGroup;
    int entry = kNoItem;
    char text[kSavedTextSize] = "";
};

struct ControlStrip : StripDefinition {
    DialogRecord* record = nullptr;
    ControlStrip* next = nullptr;  ///< In the list of all strips.

    char section[kStripTextSize] = "";  ///< Empty when the strip keeps no settings.
    char title[kStripTextSize] = "";
    char classText[kStripTextSize] = "";
    HMODULE module = nullptr;
    int definitionId = 0;
    int fullSetId = 0;
    StripCustomiseCallback customiseCallback = nullptr;
    int hideCommand = 0;
    int propertiesCommand = 0;

    HWND owner = nullptr;
    HWND stripWindow = nullptr;
    HWND floatingWindow = nullptr;
    int windowId = 0;
    FlagSet<StripState> state;
    FlagSet<StripEdge> edges;

    SIZE content{};  ///< Along the strip the length of all tools, across it the size of the largest.
    int firstToolOffset = 0;
    int naturalWidth = 0;  ///< Of a status strip, before it was stretched.
    RECT dockRect{};
    RECT floatingPlace{};
    bool floatingLayoutBusy = false;
    int layoutCaptionHeight = 0;

    int* imageSlots = nullptr;
    int imageSlotCount = 0;
    SavedComboValue saved;

    bool IsFloating() const { return position == StripPosition::Floating; }
    bool IsHorizontal() const { return position == StripPosition::Top || position == StripPosition::Bottom; }
    /// The window that shows the tools.
    HWND Window() const { return record->window; }
};

/// The strip behind a window, kept alive for a scope even if a handler destroys the window.
class HeldStrip {
public:
    explicit HeldStrip(HWND window) : record_(DlgGetRecord(window)) {}

    explicit operator bool() const { return record_ && record_->flags.Has(DialogFlag::Strip); }
    ControlStrip* operator->() const { return static_cast<ControlStrip*>(record_->ownerData); }
    ControlStrip& operator*() const { return *operator->(); }

private:
    HeldRecord record_;
};

/// One tool: its group, and its place in the group.
struct ToolRef {
    int group;
    int offset = 0;

    int ControlId() const { return group | kToolIdMark | offset << kOffsetShift; }

    static std::optional<ToolRef> FromId(const ControlStrip& strip, int id) {
        const int group = id & (kToolIdMark - 1);
        if (!(id & kToolIdMark) || group >= strip.groups.count)
            return std::nullopt;
        return ToolRef{group, id >> kOffsetShift};
    }

    static constexpr int kToolIdMark = 0x80;
    static constexpr int kOffsetShift = 8;
};

// strip_window.cpp

/// Gives the other strips of the class this strip's place.
void StripSyncClass(const ControlStrip& strip);
/// Tells the owner that the strip has another place.
void StripNotifyMoved(const ControlStrip& strip);

// tools.cpp

bool StripIsButtonKind(StripGroupKind kind);
bool StripIsTextComboKind(StripGroupKind kind);
bool StripIsPictureComboKind(StripGroupKind kind);
int StripItemCount(const StripGroup& group);
/// The group that holds a command, or kNoGroup.
int StripFindGroup(const ControlStrip& strip, int command);

LRESULT StripSendToTool(ControlStrip& strip, ToolRef tool, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
/// Gives a picture list the pictures of its group, unless it has them all. False, with the list left empty, when one
/// could not be added.
[[nodiscard]] bool StripFillPictureList(ControlStrip& strip, ToolRef tool);
void StripSetToolState(ControlStrip& strip, int group, int value, bool force);
/// Makes item `index` of the record the control of a tool, at `rect`. A control that is there already is only moved.
bool StripPlaceTool(ControlStrip& strip, ToolRef tool, int index, const RECT& rect);

/// These two leave laying out to the caller. A position outside the groups appends.
bool StripInsertGroup(ControlStrip& strip, const StripGroup& group, int position);
void StripRemoveGroup(ControlStrip& strip, int index);
void StripRemoveAllGroups(ControlStrip& strip);

// notifications.cpp

/// Handles the WM_COMMAND of a tool's control. False for a code that means nothing to the strip.
bool StripOnToolNotify(ControlStrip& strip, ToolRef tool, int code);
/// A key that the tool with the focus has no use for.
void StripOnToolKey(ControlStrip& strip, int virtualKey);

// layout.cpp

/// Places the tools for the strip's position, and makes or destroys its floating window.
bool StripLayout(ControlStrip& strip);
/// Centres the tools again after the docked window has changed its size.
void StripRecentre(ControlStrip& strip);
/// Arranges the tools in rows, and fits the floating window around them.
void StripLayoutFloating(ControlStrip& strip);

// docking.cpp

void StripSetPosition(ControlStrip& strip, StripPosition position);
void StripPaintEdges(const ControlStrip& strip, DrawContext& context);
/// Lets the user drag the strip to another place, from a point in its client area.
void StripDrag(ControlStrip& strip, POINT start);

// floating.cpp

int StripCaptionHeight();
/// The least width of a floating strip's client area that shows its whole title beside the close box.
int StripCaptionWidth(const ControlStrip& strip);
void StripReadCaptionHeight();
bool StripFloat(ControlStrip& strip);
/// Takes the tools back into the docked window.
void StripUnfloat(ControlStrip& strip);
void StripKeepOnScreen(ControlStrip& strip);
void StripPaintCaption(const ControlStrip& strip, DrawContext& context);
void StripRepaintCaption(const ControlStrip& strip);
/// False when the point is not on the close box.
bool StripPressCloseBox(ControlStrip& strip, POINT point);
void StripTrackCloseBox(ControlStrip& strip, POINT point);
/// Gives whether the box was pressed.
bool StripReleaseCloseBox(ControlStrip& strip);

// context_menu.cpp

void StripOpenContextMenu(ControlStrip& strip, POINT point);
/// False for a command that is not on the menu.
bool StripOnMenuCommand(ControlStrip& strip, int command);

// customise.cpp

/// False when there is no tool at the point.
bool StripBeginToolDrag(ControlStrip& strip, POINT point);
void StripTrackToolDrag(ControlStrip& strip, POINT point);
/// Without a point the drag is cancelled.
void StripEndToolDrag(ControlStrip& strip, std::optional<POINT> point);
