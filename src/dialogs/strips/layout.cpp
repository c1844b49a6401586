// Where the tools of a strip go: in one line while it is docked, in rows while it floats.
#include <algorithm>

#include "controls/combo_box.h"
#include "dialogs/strips/strip_record.h"
#include "runtime/system_flags.h"

namespace {

/// The item height of a text combo box includes its list; this is the height of its box.
constexpr int kComboBoxHeight = 20;
constexpr int kImageListFrame = 2;
constexpr int kCommandListFrame = 4;
constexpr int kFloatingMargin = 2;

/// The room that one control of a group takes.
SIZE StripToolSize(const StripGroup& group) {
    if (StripIsTextComboKind(group.kind))
        return {group.itemWidth, kComboBoxHeight};
    if (group.kind == StripGroupKind::ImageList)
        return {group.itemWidth + CboDropButtonWidth() + kImageListFrame, group.itemHeight};
    if (group.kind == StripGroupKind::CommandList)
        return {group.itemWidth + CboDropButtonWidth() + kCommandListFrame, group.itemHeight + kCommandListFrame};
    return {group.itemWidth, group.itemHeight};
}

/// On the old look, tools without a gap share their border.
int GapBefore(const StripGroup& group) {
    return group.gap == 0 && !AppHasNewLook() ? -1 : group.gap;
}

int EdgeRoom(const ControlStrip& strip, StripEdge edge) {
    return strip.edges.Has(edge) ? kStripEdgeWidth : 0;
}

/// Puts a group's controls one after the other from `corner` on. `item` counts the record's items.
bool StripCreateGroupItems(ControlStrip& strip, int index, int& item, POINT corner, bool across) {
    const StripGroup& group = strip.groups[index];
    const SIZE size = StripToolSize(group);
    const int height = StripIsTextComboKind(group.kind) ? group.itemHeight : size.cy;
    for (int offset = 0; offset < StripItemCount(group); ++offset) {
        if (!StripPlaceTool(strip, {index, offset}, item++, RectAt(corner.x, corner.y, size.cx, height)))
            return false;
        across ? corner.x += size.cx : corner.y += size.cy;
    }
    if (StripIsButtonKind(group.kind))
        StripSetToolState(strip, index, group.state, true);
    return true;
}

/// The size of the largest control, and of all of them end to end in either direction.
struct ToolExtents {
    SIZE largest;
    SIZE total;
};

ToolExtents MeasureTools(const ControlStrip& strip, SIZE least) {
    ToolExtents extents{least, {}};
    for (const StripGroup& group : strip.groups) {
        if (group.count == 0)
            continue;
        const SIZE size = StripToolSize(group);
        extents.largest = {std::max(extents.largest.cx, size.cx), std::max(extents.largest.cy, size.cy)};
        extents.total.cx += GapBefore(group) + size.cx * StripItemCount(group);
        extents.total.cy += GapBefore(group) + size.cy * StripItemCount(group);
    }
    return extents;
}

void MeasureContent(ControlStrip& strip) {
    const auto [largest, total] =
        MeasureTools(strip, {strip.dockedSize.cx - kStripMargin, strip.dockedSize.cy - kStripMargin});
    const bool across = strip.IsHorizontal();
    const int before = EdgeRoom(strip, across ? StripEdge::Left : StripEdge::Top);
    const int after = EdgeRoom(strip, across ? StripEdge::Right : StripEdge::Bottom);
    const int length = before + (across ? total.cx : total.cy) + after;
    const int room = across ? Width(strip.dockRect) : Height(strip.dockRect);

    strip.content = across ? SIZE{length, largest.cy} : SIZE{largest.cx, length};
    strip.firstToolOffset = strip.flags.Has(StripFlag::Centred) ? std::max(before, (room - length) / 2) : before;
}

/// How far from the strip's long side a control of this size begins.
int CrossOffset(const ControlStrip& strip, SIZE size) {
    if (strip.IsHorizontal())
        return EdgeRoom(strip, StripEdge::Top) + (strip.content.cy + kStripMargin - size.cy) / 2 + AppHasNewLook();
    return EdgeRoom(strip, StripEdge::Left) + (strip.content.cx + kStripMargin - size.cx) / 2 +
           (strip.position == StripPosition::Right);
}

bool PlaceInLine(ControlStrip& strip) {
    const bool across = strip.IsHorizontal();
    int along = strip.firstToolOffset;
    int item = 0;
    for (int i = 0; i < strip.groups.count; ++i) {
        const StripGroup& group = strip.groups[i];
        if (group.count == 0)
            continue;
        const SIZE size = StripToolSize(group);
        const int cross = CrossOffset(strip, size);
        along += GapBefore(group);
        if (!StripCreateGroupItems(strip, i, item, across ? POINT{along, cross} : POINT{cross, along}, across))
            return false;
        along += (across ? size.cx : size.cy) * StripItemCount(group);
    }
    return true;
}

/// Gives the size of the client area that holds the rows.
SIZE PlaceInRows(ControlStrip& strip, int clientWidth) {
    const int rowHeight = MeasureTools(strip, {}).largest.cy;
    int x = kFloatingMargin;
    int y = StripCaptionHeight() + kStripMargin;
    int widest = std::max(2 * StripCaptionHeight(), StripCaptionWidth(strip) - 2 * kFloatingMargin);
    clientWidth = std::max(clientWidth, widest + 2 * kFloatingMargin);  // the rows fill what the caption widens
    int item = 0;
    for (int i = 0; i < strip.groups.count; ++i) {
        const StripGroup& group = strip.groups[i];
        if (group.count == 0)
            continue;
        const SIZE size = StripToolSize(group);
        const int width = size.cx * StripItemCount(group);
        const bool firstInRow = x == kFloatingMargin;
        if (!firstInRow && strip.flags.Has(StripFlag::FloatingGaps))
            x += group.gap;

        // The window is sized with this margin, so that laying the rows out again in it keeps them as they are.
        const int rowEnd = x + width + 2 * kFloatingMargin;
        if (firstInRow) {
            clientWidth = std::max(clientWidth, rowEnd);
        } else if (rowEnd > clientWidth) {
            y += rowHeight;
            x = kFloatingMargin;
        }
        StripCreateGroupItems(strip, i, item, {x, y + (rowHeight - size.cy) / 2}, true);
        x += width;
        widest = std::max(widest, x);
    }
    return {widest + 2 * kFloatingMargin, y + rowHeight + kFloatingMargin};
}

void MoveToFloatingPlace(ControlStrip& strip) {
    const RECT place = strip.floatingPlace;
    strip.state.Set(StripState::MovedByProgram);
    MoveWindow(strip.floatingWindow, place.left, place.top, Width(place), Height(place), TRUE);
    StripLayoutFloating(strip);
    strip.state.Clear(StripState::MovedByProgram);
}

}  // namespace

bool StripLayout(ControlStrip& strip) {
    DialogRecord& record = *strip.record;
    // Without a region meanwhile, moving each tool does not work it out anew.
    if (HRGN region = std::exchange(record.background, nullptr))
        DeleteObject(region);

    MeasureContent(strip);
    if (!PlaceInLine(strip))
        return false;

    if (!strip.IsFloating()) {
        StripUnfloat(strip);
        GetClientRect(record.window, &record.client);
        record.background = CreateRectRgn(0, 0, 0, 0);
    } else if (strip.floatingWindow) {
        MoveToFloatingPlace(strip);
    } else if (!StripFloat(strip)) {
        strip.position = StripPosition::Top;
        return StripLayout(strip);
    }
    DlgRebuildRegion(record.window, record);
    return true;
}

void StripRecentre(ControlStrip& strip) {
    DialogRecord& record = *strip.record;
    if (strip.flags.Has(StripFlag::Centred)) {
        const bool across = strip.IsHorizontal();
        const int spare = across ? Width(record.client) - strip.content.cx : Height(record.client) - strip.content.cy;
        const int offset = std::max(0, spare / 2);
        const int shift = offset - std::exchange(strip.firstToolOffset, offset);
        if (shift != 0)
            DlgOffsetItems(record, across ? shift : 0, across ? 0 : shift);
    }
    DlgRebuildRegion(record.window, record);
}

void StripLayoutFloating(ControlStrip& strip) {
    const HWND window = strip.floatingWindow;
    if (!window || (strip.floatingLayoutBusy && strip.layoutCaptionHeight == StripCaptionHeight()))
        return;
    const ScopedValue busy(strip.floatingLayoutBusy, true);
    strip.layoutCaptionHeight = StripCaptionHeight();

    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const SIZE needed = PlaceInRows(strip, Width(client));
    MoveWindow(window, outer.left, outer.top, needed.cx + Width(outer) - Width(client),
               needed.cy + Height(outer) - Height(client), TRUE);
    GetWindowRect(window, &strip.floatingPlace);
    GetClientRect(window, &strip.record->client);

    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}
