/*
 * Decodes a strip's definition from its resource record, and reads or writes what the user has
 * changed about it in the settings. Loading works on a definition that the caller already holds: a
 * saved value replaces the one there only when it passes its checks. Saving writes the same keys
 * from the live strip. A saved tool is just a number and a gap; the rest of it is copied from the
 * definition of the full set when it is loaded.
 */
#include "dialogs/strips/definition.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/strips/strip_record.h"
#include "foundation/busy.h"
#include "foundation/profile.h"
#include "foundation/resource_file.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "runtime/window_creation.h"

namespace {

// The flags word of the record holds the position in its low three bits and StripFlag bits above
// them: 0x0013 is position 3, Right, with flag bit 0x0010.
constexpr uint32_t kPositionMask = 0x0007;
constexpr int kSettingSize = 80;

constexpr char kPositionKey[] = "Type";
constexpr char kWindowKey[] = "Window";
constexpr char kToolCountKey[] = "nButtons";
constexpr char kMappedKey[] = "mapped";

/// The commands of a full set. Saved tools are indexes into it, so that they survive a renumbering of the commands.
class CommandMap {
public:
    explicit CommandMap(int fullSetId) : commands_(RsxLoadShorts(RsxSource::Program, fullSetId, count_)) {}

    explicit operator bool() const { return static_cast<bool>(commands_); }

    // The cast keeps commands above 0x7FFF positive, to match firstCommand, which is read
    // unsigned. There is no lower bound here, so callers must not pass a negative number.
    int CommandOf(int saved) const { return saved < count_ ? static_cast<uint16_t>(commands_.Get()[saved]) : saved; }

    // A command that is not in the list is saved as its own number. One that is listed twice gets
    // the lower index.
    int SavedFormOf(int command) const {
        for (int i = 0; i < count_; ++i) {
            if (CommandOf(i) == command)
                return i;
        }
        return command;
    }

private:
    // Must stay declared before commands_: members are initialised in this order, and the load in
    // the constructor receives count_ by name.
    int count_ = 0;
    ScopedMem<int16_t> commands_;
};

std::array<char, kSettingSize> ToolKey(int index) {
    std::array<char, kSettingSize> key;
    FormatText(key, "Button%d", index);
    return key;
}

// Checked before a number becomes a StripPosition, since positions index tables. Three bits can
// also hold 5 to 7, which name no position.
bool IsPosition(int value) {
    return value >= 0 && value <= static_cast<int>(StripPosition::Floating);
}

// The order of the reads is the layout of the record, 20 bytes for a group. A read added or
// dropped here would shift every group after it.
StripGroup ReadGroup(ByteReader& reader) {
    StripGroup group{};
    group.firstCommand = reader.U16();
    group.style = reader.U16();
    reader.Skip(1);
    group.kind = static_cast<StripGroupKind>(reader.U8());
    group.count = reader.U8();
    group.state = reader.I8();
    group.firstImageSlot = reader.U16();
    group.gap = reader.I16();
    group.toolNumber = reader.U16();
    group.itemWidth = reader.I16();
    group.itemHeight = reader.I16();
    group.tipBase = reader.I16();
    return group;
}

void LoadPlace(const char* section, StripDefinition& definition, RECT& floatingPlace) {
    if (const int position = PrfGetInt(section, kPositionKey, -1); IsPosition(position))
        definition.position = static_cast<StripPosition>(position);

    char text[kSettingSize];
    PrfGetString(section, kWindowKey, "", text);
    int16_t left, top, right, bottom;
    // Read into locals first, so that a text with only three numbers leaves floatingPlace
    // untouched.
    if (std::sscanf(text, "%hd,%hd,%hd,%hd", &left, &top, &right, &bottom) == 4)
        floatingPlace = {left, top, right, bottom};
}

void LoadTools(HMODULE module, int fullSetId, const char* section, StripGroupList& groups) {
    // A missing count gives -1 and keeps the definition's own tools, while a saved 0 is valid and
    // leaves the strip empty. The upper limit keeps the loop within the array.
    const int count = std::min(PrfGetInt(section, kToolCountKey, -1), kMaxStripGroups);
    const bool mapped = PrfGetInt(section, kMappedKey, 0) != 0;
    const CommandMap map(fullSetId);
    const auto fullSet = StripReadDefinition(module, fullSetId);
    if (count < 0 || !fullSet || (mapped && !map))
        return;

    // The old groups are dropped only after everything needed to replace them has been loaded.
    groups.count = 0;
    for (int i = 0; i < count; ++i) {
        char text[kSettingSize];
        PrfGetString(section, ToolKey(i).data(), "", text);
        int saved;
        int16_t gap;
        if (std::sscanf(text, "%d,%hd", &saved, &gap) != 2 || saved < 0)
            continue;
        const int index = fullSet->groups.IndexOf(mapped ? map.CommandOf(saved) : saved);
        if (index < 0)
            continue;
        // The count grows only for tools that were found, so skipped entries leave no holes.
        StripGroup& group = groups[groups.count++] = fullSet->groups[index];
        group.gap = std::max<int>(gap, 0);
    }
}

void SaveTools(const char* section, const ControlStrip& strip) {
    const BusyScope busy(AppTopWindow());
    const CommandMap map(strip.fullSetId);
    PrfSetInt(section, kToolCountKey, strip.groups.count);
    // Tells LoadTools whether the numbers are indexes into the full set or plain commands.
    PrfSetInt(section, kMappedKey, map ? 1 : 0);
    for (int i = 0; i < strip.groups.count; ++i) {
        char text[kSettingSize];
        FormatText(text, "%d,%d", map.SavedFormOf(strip.groups[i].firstCommand), strip.groups[i].gap);
        PrfSetString(section, ToolKey(i).data(), text);
    }
}

}  // namespace

int StripGroupList::IndexOf(int firstCommand) const {
    const StripGroup* found = std::ranges::find(*this, firstCommand, &StripGroup::firstCommand);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

bool StripAllowsPosition(FlagSet<StripFlag> flags, StripPosition position) {
    static constexpr StripFlag kPermissions[] = {StripFlag::AllowTop, StripFlag::AllowBottom, StripFlag::AllowLeft,
                                                 StripFlag::AllowRight, StripFlag::AllowFloating};
    return flags.Has(kPermissions[static_cast<int>(position)]);
}

std::optional<StripDefinition> StripReadDefinition(HMODULE module, int id) {
    const MemArray<uint8_t> body = RsxLoadRecord(module ? RsxSource::Program : RsxSource::Shared, id, RsxType::Strip);
    ByteReader reader(body.Span());

    StripDefinition definition;
    const uint32_t flags = reader.U32();
    definition.position = static_cast<StripPosition>(flags & kPositionMask);
    definition.flags = FlagSet<StripFlag>::FromBits(flags & ~kPositionMask);
    definition.dockedSize.cx = reader.U16();
    definition.dockedSize.cy = reader.U16();
    definition.groups.count = reader.U16();
    // The count must be checked before the loop, whose end is worked out from it: 128 groups are
    // accepted, 129 are not.
    if (definition.groups.count > kMaxStripGroups || !IsPosition(flags & kPositionMask))
        return std::nullopt;
    for (StripGroup& group : definition.groups)
        group = ReadGroup(reader);
    // Reads are not checked one by one; this single test at the end rejects a record that failed
    // on the way.
    return reader.Ok() ? std::optional(definition) : std::nullopt;
}

void StripLoadSettings(HMODULE module, StripDefinition& definition, int fullSetId, const char* section,
                       RECT& floatingPlace) {
    LoadPlace(section, definition, floatingPlace);
    LoadTools(module, fullSetId, section, definition.groups);
}

bool StripSaveSettings(const char* section, HWND window, bool withTools) {
    const HeldStrip strip(window);
    if (!strip)
        return false;

    PrfSetInt(section, kPositionKey, static_cast<int>(strip->position));
    // The rectangle is written only while the strip floats, so docking it keeps the last floating
    // place in the settings.
    if (RECT place; strip->IsFloating() && strip->floatingWindow && GetWindowRect(strip->floatingWindow, &place)) {
        char text[kSettingSize];
        FormatText(text, "%ld,%ld,%ld,%ld", place.left, place.top, place.right, place.bottom);
        PrfSetString(section, kWindowKey, text);
    }
    if (withTools)
        SaveTools(section, *strip);
    return true;
}
