// The picture in the border dialogs, in which the user clicks the sides to edit.
#pragma once

#include "dialogs/fields/editing.h"
#include "document/formats.h"

struct Document;

enum class BorderSide : uint8_t { Right = 0x01, Left = 0x02, Bottom = 0x04, Top = 0x08, Between = 0x10 };
using BorderSides = FlagSet<BorderSide>;
inline constexpr BorderSides kBoxSides{BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right};

/// Where the picker last drew its box, in pixels.
struct PickerZones {
    RECT outer;   ///< Around the lines.
    RECT border;  ///< Inside them.
    int betweenTop, betweenBottom;
};

struct BorderDialogState {
    Document& doc;
    bool forParagraphs;
    BorderSet set;  ///< Of an object, only the box.
    BorderSides sides = {};
    BorderLine current = {};  ///< What the chosen sides have in common.
    PickerZones zones = {};
};

/// The picker tells its dialog of a change of `sides` as a click.
bool BdrRegisterPicker();

/// The sides that are chosen after a click at `point`; `extend` toggles one instead of choosing it alone.
BorderSides BdrPickSides(const BorderDialogState& state, POINT point, bool extend);
