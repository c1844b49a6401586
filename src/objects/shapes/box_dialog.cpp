// The properties of a rectangle or an ellipse. The ellipse's dialog is the rectangle's without the corners.
#include <algorithm>
#include <optional>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "dialogs/fields/editing.h"
#include "dialogs/manager/items.h"
#include "docwin/alerts.h"
#include "foundation/util.h"
#include "graphics/brush.h"
#include "graphics/shapes.h"
#include "objects/object_layout.h"
#include "objects/painting/object_painter.h"
#include "objects/property_fields.h"
#include "objects/shapes/shape_dialogs.h"
#include "objects/shapes/shape_fields.h"
#include "objects/shapes/shapes.h"
#include "res/objects.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

namespace field = rectangle_dialog;
namespace control = rectangle_dialog::id;

constexpr MarginFields kWrapMargins = {field::WrapLeft, field::WrapTop, field::WrapRight, field::WrapBottom};

// A pixel of the preview stands for a point.
constexpr int kPreviewPixelsPerInch = 72;

/// The dialog's state from its last opening while the program runs, for ellipses and for rectangles. The preview's
/// field carries it.
int remembered[2] = {};

struct BoxWork {
    Document& doc;
    ShapeObject shape;  ///< A copy, of which the outline, the fill and the corners are edited.
    ShownPositions positions;
};

// Also sets the ranges. Width and Height run from 0 to the size of the design, so 0 is a value
// that the code behind the dialog has to cope with.
void ShowShape(DialogFields fields, const BoxWork& work) {
    const ShapeObject& shape = work.shape;
    const RECT box = shape.Box();
    work.positions.Show(fields[field::Left], fields[field::Top], TopLeft(box));
    fields[field::Width].SetValue(Width(box));
    fields[field::Width].SetRange(0, Width(work.positions.Bounds()));
    fields[field::Height].SetValue(Height(box));
    fields[field::Height].SetRange(0, Height(work.positions.Bounds()));
    fields[field::Square].SetChecked(Width(box) == Height(box));

    kWrapMargins.Show(fields, shape.wrap);
    ObjShowWrapMode(fields[field::Wrap], shape);

    ObjShowColours(fields[field::Colour], work.doc, shape.outline.colour);
    // The ellipse's dialog lacks this field, so it may be touched for a rectangle only.
    if (shape.type == ObjectType::Rectangle)
        fields[field::Rounded].SetChecked(shape.corner != SIZE{});

    // A member's place is its group's business.
    if (shape.IsMember())
        ObjDisableFields(fields, field::Left, field::WrapBottom);
    // Ticking Square writes the height, which ApplyFields doesn't take over for a member.
    fields[field::Square].Enable(!shape.IsMember());
}

// The colour is taken from its field, and the rest of the line from the copy. A click on a preset
// replaces the whole stored outline, colour included, yet the colour chosen in the list still wins
// here.
BorderLine ChosenOutline(DialogFields fields, const BoxWork& work) {
    BorderLine outline = work.shape.outline;
    outline.colour = static_cast<uint8_t>(fields[field::Colour].value);
    return outline;
}

// Writes to the document's shape, after confirmation only. A member gets its outline, fill,
// corners and wrap mode, but keeps its margins and box, since the early return comes before them.
void ApplyFields(DialogFields fields, const BoxWork& work, ShapeObject& shape) {
    shape.outline = ChosenOutline(fields, work);
    shape.fill = work.shape.fill;
    shape.corner = work.shape.corner;
    ObjReadWrapMode(fields[field::Wrap], shape);
    if (shape.IsMember())
        return;
    shape.wrap = kWrapMargins.Read(fields);
    const POINT corner = work.positions.Read(fields[field::Left], fields[field::Top]);
    shape.SetBox(RectAt(corner.x, corner.y, fields[field::Width].value, fields[field::Height].value));
}

// The largest rectangle of the shape's proportions, in the middle of the control.
RECT ObjBoxPreviewRect(DialogFields fields, const RECT& room) {
    // Both sizes may be 0, and each serves as a divisor below, so they count as at least 1.
    const int across = std::max(fields[field::Width].value, 1);
    const int down = std::max(fields[field::Height].value, 1);
    // The full width is tried first. In a room of 100 by 60, a shape of 2000 by 1000 becomes 100
    // by 50 and fits. A square would become 100 by 100, which is too high, so it is computed again
    // from the height as 60 by 60 and starts 20 from the left.
    SIZE size = {Width(room), UtilMulDiv(Width(room), down, across)};
    if (size.cy > Height(room))
        size = {UtilMulDiv(Height(room), across, down), Height(room)};
    return RectAt(room.left + (Width(room) - size.cx) / 2, room.top + (Height(room) - size.cy) / 2, size.cx, size.cy);
}

void ObjBoxPreview(DialogFields fields, const BoxWork& work, const GadgetDrawItem& item) {
    DrawContext& dc = *item.context;
    GfxFillRect(dc, item.rect, BrushGetStock(StockBrush::ButtonFace));
    // Taken in device pixels before the resolutions change, and turned back into logical units
    // after that. The box so keeps its place in the control, while line widths and corners follow
    // the preview's scale: a line of an eighth of an inch is 9 pixels wide.
    const RECT pixels = GfxLogToDevRect(dc, Inset(ObjBoxPreviewRect(fields, item.rect), {0, 0, 1, 1}));

    const ScopedDrawState saved(dc);
    GfxIntersectClipRect(dc, item.rect);
    GfxSetDeviceResolution(dc, kPreviewPixelsPerInch, kPreviewPixelsPerInch);
    GfxSetLogicalResolution(dc, kUnitsPerInch, kUnitsPerInch);
    const RECT rect = GfxDevToLogRect(dc, pixels);
    const ShapeObject& shape = work.shape;
    const BorderLine outline = ChosenOutline(fields, work);
    if (shape.type == ObjectType::Ellipse)
        RndDrawEllipseShape(&work.doc, dc, rect, outline, shape.fill, Medium::Screen);
    else if (shape.corner != SIZE{})
        RndDrawRoundRectShape(&work.doc, dc, rect, shape.corner, outline, shape.fill, Medium::Screen);
    else
        RndDrawRectShape(&work.doc, dc, rect, outline, shape.fill, Medium::Screen);
}

// Relies on the preset buttons being consecutive fields in the order of BdrPresetLine's numbers:
// the third button gives 2. Fields before or behind the row give nothing.
std::optional<int> PresetOf(const DialogEvent& event) {
    const int preset = event.Position() - field::Preset0;
    return preset >= 0 && preset < kPresetLineCount ? std::optional(preset) : std::nullopt;
}

void ObjBoxDlgDrawItem(const DialogEvent& event, BoxWork& work) {
    if (const std::optional<int> preset = PresetOf(event)) {
        const BorderLine line = BdrPresetLine(*preset);
        ObjDrawSampleButton(work.doc, event.DrawItem(), line, BdrLineEqual(line, work.shape.outline));
    } else if (event.IsFor(field::Preview)) {
        ObjBoxPreview(event.fields, work, event.DrawItem());
    }
}

// The first preset that equals the outline is checked. If none does, no button is checked and the
// focus stays where it is.
void StartOnPreset(HWND dialog, const BorderLine& outline) {
    for (int preset = 0; preset < kPresetLineCount; ++preset) {
        if (BdrLineEqual(BdrPresetLine(preset), outline))
            return ObjStartOnSample(dialog, control::Preset0, kPresetLineCount, preset);
    }
}

// Checks the right and bottom edges; touching the bounds is allowed. With bounds that end at 5000,
// a left of 4000 and a width of 1500 give 5500 and are refused. If both directions fail, the focus
// goes to Left. A member passes, because its box is not written back.
bool ObjBoxDlgValidate(const DialogEvent& event, const BoxWork& work) {
    const DialogFields fields = event.fields;
    const RECT& bounds = work.positions.Bounds();
    const bool across = fields[field::Left].value + fields[field::Width].value > bounds.right;
    if (work.shape.IsMember() || (!across && fields[field::Top].value + fields[field::Height].value <= bounds.bottom))
        return true;
    WpvError(event.window, str::ExceedsDesignBounds);
    // Back to the position in the direction in which the box leaves the design.
    DrtFocusField(event.window, fields[across ? field::Left : field::Top].id);
    return false;
}

void EditLineStyle(const DialogEvent& event, BoxWork& work) {
    // Brings the colour from the list into the copy, so that the line style dialog starts with it.
    work.shape.outline = ChosenOutline(event.fields, work);
    if (!BdrLineStyleDialog(event.window, work.doc, work.shape.outline, false))
        return;
    // ChosenOutline reads the colour from the field, so without this a colour picked in the line
    // style dialog would be lost.
    event.fields[field::Colour].SetValue(work.shape.outline.colour);
    DgiInvalidateBorder(event.window, control::Preset0, kPresetLineCount);
}

void OnClick(const DialogEvent& event, BoxWork& work) {
    const DialogFields fields = event.fields;
    ShapeObject& shape = work.shape;
    if (const std::optional<int> preset = PresetOf(event)) {
        shape.outline = BdrPresetLine(*preset);
        DgiCheckRadio(event.window, control::Preset0, control::Preset7, event.Id());
    } else if (event.IsFor(field::Square) && fields[field::Square].IsChecked()) {
        // Only ticking changes the size, and only the height: 400 by 250 becomes 400 by 400.
        // Clearing the box leaves both values alone.
        fields[field::Height].SetValue(fields[field::Width].value);
    } else if (event.IsFor(field::Shading)) {
        BdrShadeDialog(work.doc, event.window, shape.fill, kOwnCaption);
    } else if (event.IsFor(field::LineStyle)) {
        EditLineStyle(event, work);
    } else if (event.IsFor(field::Corners) && ObjCornerDialog(event.window, shape.corner)) {
        fields[field::Rounded].SetChecked(ObjIsRounded(shape.corner));
    } else if (event.IsFor(field::Rounded)) {
        // Clearing forgets the corner, so ticking again starts from the default and not from an
        // earlier size.
        shape.corner = fields[field::Rounded].IsChecked() ? kDefaultCorner : SIZE{};
    }
}

// True when the shape may look different now.
bool OnCommand(const DialogEvent& event, BoxWork& work) {
    // Stands before the test for a click, because other notices from these buttons redraw the
    // row's borders too.
    if (PresetOf(event))
        DgiInvalidateBorder(event.window, control::Preset0, kPresetLineCount);
    if (event.IsFor(field::Colour))
        return event.Code() == combo_code::SelectionChanged;
    if (event.IsFor(field::Width) || event.IsFor(field::Height)) {
        // Waits until the field is left, so that Square does not flicker while a number is half
        // typed: 1200 passes through 1, 12 and 120.
        if (event.Code() != edit_code::LostFocus)
            return false;
        event.fields[field::Square].SetChecked(event.fields[field::Width].value == event.fields[field::Height].value);
        return true;
    }
    if (event.Code() != button_code::Clicked)
        return false;
    OnClick(event, work);
    return true;
}

LRESULT ObjBoxDlgCallback(const DialogEvent& event) {
    auto& work = event.State<BoxWork>();
    if (event.message == msg::FieldsShown) {
        StartOnPreset(event.window, work.shape.outline);
    } else if (event.message == msg::DrawItem) {
        ObjBoxDlgDrawItem(event, work);
    } else if (event.IsOk()) {
        return ObjBoxDlgValidate(event, work) ? dialog_reply::Accept : dialog_reply::Refuse;
    } else if (event.IsCommand() && event.field && OnCommand(event, work)) {
        DgiInvalidate(event.window, control::Preview);
        return dialog_reply::PushChanged;
    }
    return dialog_reply::Nothing;
}

}  // namespace

// The shape stays untouched until the dialog is confirmed; when the fields can't be set up or the
// user cancels, the result is false and nothing has changed.
bool ObjBoxDialog(Document& doc, DocView& view, ShapeObject& shape) {
    const bool rectangle = shape.type == ObjectType::Rectangle;
    const FieldTable fields(AppMainModule, rectangle ? rectangle_dialog::Dialog : ellipse_dialog::Dialog);
    if (!fields)
        return false;
    BoxWork work = {doc, shape, ShownPositions(view, shape.page)};
    ShowShape(fields, work);
    // The bool serves as the index: 0 for ellipses, 1 for rectangles.
    const RememberedField kept(fields[field::Preview], remembered[rectangle]);
    if (!fields.Run(view.window, ObjBoxDlgCallback, &work))
        return false;

    // Done with the old box still in the shape, and again after ApplyFields with the new one, so
    // that both the place it leaves and the place it takes are repainted and have their text laid
    // out anew.
    ObjInvalidate(view, shape);
    ObjReflowAround(doc, shape);
    ApplyFields(fields, work, shape);
    ObjInvalidate(view, shape);
    ObjReflowAround(doc, shape);
    return true;
}
