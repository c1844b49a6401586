// What a strip is made from: its definition in the resource files, amended by what the user has left in the settings.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "dialogs/strips/control_strip.h"

/// A tool's control id has seven bits for its group.
inline constexpr int kMaxStripGroups = 128;

/// The groups of a strip, in their order.
struct StripGroupList {
    std::array<StripGroup, kMaxStripGroups> entries{};
    int count = 0;

    StripGroup& operator[](int index) { return entries[index]; }
    const StripGroup& operator[](int index) const { return entries[index]; }
    StripGroup* begin() { return entries.data(); }
    StripGroup* end() { return begin() + count; }
    const StripGroup* begin() const { return entries.data(); }
    const StripGroup* end() const { return begin() + count; }

    /// The index of the group that begins with this command, or -1.
    int IndexOf(int firstCommand) const;
};

struct StripDefinition {
    StripPosition position = StripPosition::Top;
    FlagSet<StripFlag> flags;
    SIZE dockedSize{};  ///< The least thickness at the left or right edge, and at the top or bottom.
    StripGroupList groups;
};

/// Nothing when the definition is missing or damaged. A null module means the shared resource file.
std::optional<StripDefinition> StripReadDefinition(HMODULE module, int id);

/// Applies the saved place and, for a strip with a full set, the saved tools. Values that make no sense are ignored.
void StripLoadSettings(HMODULE module, StripDefinition& definition, int fullSetId, const char* section,
                       RECT& floatingPlace);
bool StripSaveSettings(const char* section, HWND strip, bool withTools);

bool StripAllowsPosition(FlagSet<StripFlag> flags, StripPosition position);
inline constexpr StripPosition kStripPositions[] = {StripPosition::Top, StripPosition::Bottom, StripPosition::Left,
                                                    StripPosition::Right, StripPosition::Floating};
