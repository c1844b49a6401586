// The properties dialog of a picture, and giving a picture object another file.
#include <algorithm>
#include <cstring>

#include "document/document.h"
#include "docwin/alerts.h"
#include "docwin/module.h"
#include "objects/allocation.h"
#include "objects/geometry.h"
#include "objects/painting/borders.h"
#include "objects/pictures/merge_picture.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "objects/property_fields.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "text/border_dialogs.h"

namespace {

using namespace picture_dialog;

constexpr BoxFields kBox = {Left, Top, BoxWidth, BoxHeight};
constexpr MarginFields kWrapMargins = {WrapLeft, WrapTop, WrapRight, WrapBottom};
constexpr MarginFields kMargins = {MarginLeft, MarginTop, MarginRight, MarginBottom};
constexpr MarginFields kCrops = {CropLeft, CropTop, CropRight, CropBottom};

/// A template's picture that stands for one which the user has yet to choose.
constexpr auto kPlaceholder = FlagSet<PictureFlag>::FromBits(0x0200);
/// What a record says of its file, and must not say of the next one.
constexpr auto kOfFile =
    kPlaceholder | FlagSet{PictureFlag::LoadFailed, PictureFlag::PrivateFile, PictureFlag::Compressed};

constexpr int kPercent = 100;
constexpr int kPerMille = 1000;
constexpr int kAnglePerStep = 10;  ///< The rotation is shown in tenths of a degree.
// Limits the sum of two opposite crops, not each crop: 5000 on the left with 4900 on the right
// just passes.
constexpr int kLargestCrop = 9900;
// One past the last basic colour, so it must not be used to index the colour table. The background
// list reaches this entry only for a metafile, whose count is one higher.
constexpr int kTransparentEntry = kBasicColourCount;

int remembered = 0;

/// One direction of the picture's size.
struct Axis {
    int scale, size;  ///< Fields.
    // Picks cx or cy of a natural size, so that one function serves both directions.
    LONG SIZE::*extent;
};
constexpr Axis kAcross = {ScaleX, BoxWidth, &SIZE::cx};
constexpr Axis kDown = {ScaleY, BoxHeight, &SIZE::cy};

// The dialog's working copy. File, border and colour options are changed here, and the object
// receives them only in ApplyPicture, so cancelling the dialog leaves the object as it was.
struct PictureDialogData {
    Document& doc;
    ShownPositions positions;
    PictureRecord picture;  ///< Holds no reference on its file. The path may be a merge name.
    BorderBox border;
    SIZE cell;  ///< The box into which a design fits the picture; zero for none.
    // The angle that Left and Top match at the moment; FollowRotation needs it as the starting
    // point of the next turn.
    int angle;
    int editedSize = -1;  ///< The field of a scale or size that the others do not follow yet.
};

// A picture counts as unchanged when this name still matches. A merge field's name wins over the
// path in the record.
const char* NameOf(const PictureObject& object) {
    return object.mergeField ? object.mergeField : object.picture.path;
}

/// A picture that lies inside another file has no name of its own to start from.
PictureChoice ChoiceFor(const PictureRecord& picture, bool embedded) {
    return embedded && picture.offset != 0 ? PictureChoice::New : PictureChoice::Replace;
}

/// For a record that holds no reference on its old file.
bool NameFile(PictureRecord& picture, const char* path) {
    CopyText(picture.path, path);
    // A new name stands for a whole file, so the old picture's place within another file must go
    // before PicGetInfo looks at the record.
    picture.offset = picture.length = 0;
    picture.flags.Clear(kOfFile);
    // A merge name is no file to look into and gives false here. The record carries the new name
    // even when the answer is false.
    return !PctIsMergeName(path) && PicGetInfo(nullptr, picture) == PictureStatus::Ok;
}

/// Gives the object a file or a merge name, and tells whether there is a picture behind it.
bool SetSource(Document& doc, PictureObject& object, const char* name) {
    // `name` must not point into the object: its merge field is freed and its record released
    // before the name is read. Both callers pass a buffer of their own.
    ObjFreeBlock(std::exchange(object.mergeField, nullptr));
    // NameFile expects a record without a reference, so the old file is let go first.
    PicRelease(object.picture);
    object.flags.Clear({ObjectFlag::EmptyPicture, ObjectFlag::PictureOption});
    object.embeddedLength = 0;
    const bool found = NameFile(object.picture, name);
    if (!PctIsMergeName(name))
        return found;
    object.mergeField = WpvStrDup(doc, name);
    // PctReplaceDialog assigns Embedded before it calls this, so the flag has to be cleared here
    // for a merge name.
    object.flags.Clear(ObjectFlag::Embedded);
    return PctResolveMergePicture(doc, object.picture, name);
}

// Sizes

/// The largest size of these proportions that the cell holds.
SIZE FitInto(SIZE natural, SIZE cell) {
    // The direction with the smaller ratio limits the size. A natural 400 x 300 in a cell of 200 x
    // 200 compares 500 with about 667, so the width fills the cell and the height becomes 200 *
    // 300 / 400 = 150.
    if (UtilMulDiv(cell.cx, kPerMille, natural.cx) < UtilMulDiv(cell.cy, kPerMille, natural.cy))
        return {cell.cx, UtilMulDiv(cell.cx, natural.cy, natural.cx)};
    return {UtilMulDiv(cell.cy, natural.cx, natural.cy), cell.cy};
}

// Divides by the natural size, which is never 0. A size of 300 over a natural 400 shows as 75
// percent; the percentage is whole, so going back through SetScale can change the size.
void ScaleFromSize(DialogFields fields, const PictureDialogData& data, const Axis& axis) {
    fields[axis.scale].SetValue(
        UtilMulDiv(fields[axis.size].value, kPercent, PctNaturalUnits(data.picture).*axis.extent));
}

// Starts from the natural size rather than from the size now shown, so repeated changes of scale
// do not pile up rounding.
void SetScale(DialogFields fields, const PictureDialogData& data, const Axis& axis, int percent) {
    fields[axis.scale].SetValue(percent);
    fields[axis.size].SetValue(UtilMulDiv(PctNaturalUnits(data.picture).*axis.extent, percent, kPercent));
}

/// The height follows the width, at the same scale.
void PctSameScale(DialogFields fields, const PictureDialogData& data) {
    SetScale(fields, data, kDown, fields[ScaleX].value);
}

/// Makes the other scales and sizes follow the one that was edited.
void PctLinkSizeFields(DialogFields fields, PictureDialogData& data) {
    // Taking the mark away makes a second call do nothing, as when OK follows a lost focus. An
    // edit that left an invalid value is dropped with it.
    const int edited = std::exchange(data.editedSize, -1);
    if (edited < 0 || fields[edited].IsInvalid())
        return;
    const bool across = edited == ScaleX || edited == BoxWidth;
    const Axis& axis = across ? kAcross : kDown;
    if (edited == axis.scale)
        SetScale(fields, data, axis, fields[edited].value);
    else
        ScaleFromSize(fields, data, axis);
    // Needs the edited direction's scale, which is up to date by now. With a natural 400 x 300, a
    // width of 200 has just set ScaleX to 50, and this sets ScaleY to 50 and the height to 150.
    if (fields[KeepProportions].IsChecked())
        SetScale(fields, data, across ? kDown : kAcross, fields[axis.scale].value);
}

/// Gives a new picture its size.
void PctFitSizeFields(DialogFields fields, const PictureDialogData& data) {
    const bool keep = fields[KeepProportions].IsChecked();
    // A design's cell decides both sizes; without one the width stays and the height follows it.
    // When proportions are free, both sizes stay and only the scales below change.
    if (keep && data.cell.cx > 0 && data.cell.cy > 0) {
        const SIZE size = FitInto(PctNaturalUnits(data.picture), data.cell);
        fields[BoxWidth].SetValue(size.cx);
        fields[BoxHeight].SetValue(size.cy);
    } else if (keep) {
        const SIZE natural = PctNaturalUnits(data.picture);
        fields[BoxHeight].SetValue(UtilMulDiv(fields[BoxWidth].value, natural.cy, natural.cx));
    }
    // The scales come last, since they are worked out from the sizes just set.
    ScaleFromSize(fields, data, kAcross);
    ScaleFromSize(fields, data, kDown);
}

/// Only a metafile can lie at a slant.
void FollowRotation(DialogFields fields, PictureDialogData& data) {
    if (fields[Rotation].IsInvalid())
        return;
    int angle = fields[Rotation].value * kAnglePerStep;
    // Other kinds go to the nearest quarter turn. Rounding up near the end of a turn gives a full
    // turn, which the remainder brings back to 0.
    if (data.picture.kind != PictureKind::Metafile)
        angle = ObjRoundAngle(angle, kQuarterTurn) % kFullTurn;
    fields[Rotation].SetValue(angle / kAnglePerStep);
    // Moves the corner from the old angle to the new one and notes the new one in the same step,
    // so a repeated call with the same angle does not move the box again.
    if (angle != data.angle)
        kBox.Turn(fields, std::exchange(data.angle, angle), angle);
}

// Colours and storage

void PctColourFieldsState(DialogFields fields, const PictureDialogData& data) {
    const bool metafile = data.picture.kind == PictureKind::Metafile;
    DialogField& background = fields[Background];
    // 0 stands for full colour in ApplyColours, the one choice left to a metafile.
    if (metafile)
        fields[Foreground].SetValue(0);
    DrtKeepEnabled(fields[Foreground], !metafile);
    // Adds the transparent entry to the list for a metafile only.
    background.count = kBasicColourCount + metafile;
    background.Enable(metafile || fields[Foreground].value != 0);
    // Also catches a transparent entry left over from a metafile that another kind of picture has
    // replaced, before ApplyColours can read it.
    if (!background.IsEnabled() || background.value >= background.count)
        background.SetValue(kWhiteIndex);
}

void ApplyColours(DialogFields fields, PictureObject& object) {
    const auto& basic = WpvModule().basicColours;
    PictureRecord& picture = object.picture;
    // List entry 0 means full colour, so the colours start at 1: entry 3 takes basic[2]. A
    // negative value counts as 0.
    object.foreground = static_cast<uint8_t>(std::max(fields[Foreground].value, 0));
    picture.flags.Assign(PictureFlag::FullColour, object.foreground == 0);
    if (object.foreground != 0)
        picture.inkColour = basic[object.foreground - 1];
    const int paper = std::max(fields[Background].value, 0);
    // The transparent entry is tested before the table is used, because it lies beyond the basic
    // colours.
    object.background = paper == kTransparentEntry ? kTransparentIndex : static_cast<uint8_t>(paper);
    picture.paperColour = paper == kTransparentEntry ? kTransparent : basic[paper];
}

void PctColourOptionsDialog(HWND owner, PictureRecord& picture) {
    using namespace colour_options_dialog;
    const FieldTable fields(AppMainModule, colour_options_dialog::Dialog);
    if (!fields)
        return;
    // A stored value other than 1 shows as 0, and OK stores that 0 unless the user changes it.
    fields[Reduction].SetValue(picture.reductionOption == 1);
    fields[Second].SetChecked(picture.secondOption);
    if (!fields.Run(owner))
        return;
    picture.reductionOption = static_cast<uint8_t>(fields[Reduction].value);
    picture.secondOption = fields[Second].IsChecked();
}

// Forbidding also takes the tick away; allowing leaves the tick as it is.
void AllowCompression(DialogFields fields, bool allow) {
    if (!allow)
        fields[Compress].SetChecked(false);
    fields[Compress].Enable(allow);
}

void ShowStorage(DialogFields fields, const PictureObject& object) {
    // For a merge field or a private file the user has no say: Embed shows ticked and locked,
    // Compress unticked and locked. A picture that lies inside another file also has Embed locked,
    // but shows its real state.
    const bool fixed = object.mergeField || object.picture.flags.Has(PictureFlag::PrivateFile);
    fields[Embed].SetChecked(fixed || object.flags.Has(ObjectFlag::Embedded));
    fields[Embed].Enable(!fixed && object.picture.offset == 0);
    fields[Compress].SetChecked(!fixed && object.flags.Has(ObjectFlag::Compressed));
    const bool packed =
        object.flags.Has(ObjectFlag::PictureOption) || object.picture.flags.Has(PictureFlag::Compressed);
    fields[Compress].Enable(!fixed && !packed && fields[Embed].IsChecked());
}

void ChooseFile(HWND window, DialogFields fields, PictureDialogData& data) {
    PictureRecord& picture = data.picture;
    char name[kPicturePathSize];
    CopyText(name, picture.path);
    bool embed = fields[Embed].IsChecked();
    if (!PctFileDialog(window, data.doc, name, &embed, &picture.kind, ChoiceFor(picture, embed)))
        return;
    // Only another name resets the crops and sizes; choosing the same file again keeps what the
    // user typed.
    if (std::strcmp(name, picture.path) != 0) {
        kCrops.Show(fields, {});
        // Without a readable picture there are no proportions to fit, so the sizes stay.
        if (NameFile(picture, name))
            PctFitSizeFields(fields, data);
        // The new picture may be of a kind that cannot keep the old slant.
        FollowRotation(fields, data);
    }
    // A private file, or a picture inside another file, keeps the storage fields as ShowStorage
    // locked them.
    if (picture.offset == 0 && !picture.flags.Has(PictureFlag::PrivateFile)) {
        fields[Embed].SetChecked(embed);
        fields[Embed].Enable(!PctIsMergeName(name));
        AllowCompression(fields, embed && picture.kind != PictureKind::Metafile);
    }
    PctColourFieldsState(fields, data);
}

// The dialog

bool PctCheckProperties(HWND window, DialogFields fields, const PictureDialogData& data) {
    // The checks stop at the first failure, so the user sees one message at a time, with the focus
    // on the field it speaks of.
    if (!kBox.CheckInside(window, fields, data.positions, data.angle) ||
        !kMargins.CheckFit(window, fields, kBox.Size(fields), str::BadPictureMargins))
        return false;
    const Margins crops = kCrops.Read(fields);
    if (std::max(crops.Horizontal(), crops.Vertical()) <= kLargestCrop)
        return true;
    // When both directions are too large, the message is about the horizontal one. Crops of 6000
    // and 4000 make 10000 and are refused.
    const bool across = crops.Horizontal() > kLargestCrop;
    WpvError(window, across ? str::BadCropAcross : str::BadCropDown);
    DrtFocusField(window, across ? id::CropLeft : id::CropTop);
    return false;
}

void OnClick(const DialogEvent& event, PictureDialogData& data) {
    const DialogFields fields = event.fields;
    switch (event.Position()) {
    case KeepProportions:
        if (event.field->IsChecked())
            PctSameScale(fields, data);
        break;
    case Embed: AllowCompression(fields, event.field->IsChecked()); break;
    case Compress:
        // Compression needs embedding, so ticking Compress ticks Embed; in the case above,
        // unticking Embed unticks Compress.
        if (event.field->IsChecked())
            fields[Embed].SetChecked(true);
        break;
    case Border:
        // The old border is kept because the margins are adjusted from the old border to the new
        // one. They come from the fields, so margins typed but not yet applied count.
        if (const BorderBox old = data.border; BdrApplyBorderDialog(event.window, data.doc, data.border))
            kMargins.Show(fields, RndFollowBorder(kMargins.Read(fields), old, data.border));
        break;
    case ColourOptions: PctColourOptionsDialog(event.window, data.picture); break;
    case File: ChooseFile(event.window, fields, data); break;
    }
}

// An edit that has not been followed yet counts before the fields are checked.
bool OnOk(const DialogEvent& event, PictureDialogData& data) {
    // Sizes come before the rotation, since turning the corner reads the width and height.
    PctLinkSizeFields(event.fields, data);
    FollowRotation(event.fields, data);
    DrtRefresh(event.window);
    return PctCheckProperties(event.window, event.fields, data);
}

// Relies on the scale and size fields being numbered in one run. PctLinkSizeFields takes whatever
// is not ScaleX or BoxWidth in that run as vertical.
bool IsSizeField(int field) {
    return field >= ScaleX && field <= BoxHeight;
}

// Merely passing through a field must not round the size to whole percents.
void OnSizeEdit(const DialogEvent& event, PictureDialogData& data) {
    // Typing only marks the field, and leaving it does the work. Without the mark, passing through
    // ScaleX with a width of 201 over a natural 400 would turn 50 percent back into a width of
    // 200.
    if (event.Code() == edit_code::Changed)
        data.editedSize = event.Position();
    else if (event.Code() == edit_code::LostFocus)
        PctLinkSizeFields(event.fields, data);
}

LRESULT PctPropertiesCallback(const DialogEvent& event) {
    auto& data = event.State<PictureDialogData>();
    if (event.IsOk())
        return OnOk(event, data);
    if (!event.IsCommand() || !event.field)
        return dialog_reply::Nothing;
    if (IsSizeField(event.Position())) {
        OnSizeEdit(event, data);
    } else if (event.IsFor(Rotation)) {
        // Waits until the field is left, because a half-typed angle would be rounded to a quarter
        // turn under the user's hands.
        if (event.Code() == edit_code::LostFocus)
            FollowRotation(event.fields, data);
    } else if (event.IsFor(Foreground)) {
        PctColourFieldsState(event.fields, data);
    } else if (DrtIsClick(event)) {
        OnClick(event, data);
    }
    return dialog_reply::PushChanged;
}

void ShowPicture(DialogFields fields, const PictureObject& object, const PictureDialogData& data) {
    const RECT& crop = object.picture.crop;
    // The box is shown first, because the scales are worked out from its size fields.
    kBox.Show(fields, data.positions, ObjGetInnerBox(object));
    ScaleFromSize(fields, data, kAcross);
    ScaleFromSize(fields, data, kDown);
    fields[KeepProportions].SetChecked(object.flags.Has(ObjectFlag::KeepProportions));
    fields[Rotation].SetValue(data.angle / kAnglePerStep);
    ShowStorage(fields, object);
    kWrapMargins.Show(fields, object.wrap);
    kWrapMargins.Limit(fields, data.positions.Size());
    ObjShowWrapMode(fields[Wrap], object);
    kMargins.Show(fields, object.insets);
    kCrops.Show(fields, {crop.left, crop.top, crop.right, crop.bottom});
    fields[Foreground].SetValue(object.foreground);
    // The object's index for transparent is not a list position; ApplyColours makes the reverse
    // change.
    fields[Background].SetValue(object.background == kTransparentIndex ? kTransparentEntry : object.background);
    // Runs after both colours are set, as it corrects their values and not just their state.
    PctColourFieldsState(fields, data);
    for (int field : {Left, Top, Wrap, LeftCaption, TopCaption, WrapCaption})
        fields[field].Enable(!object.IsAnchored() && !object.IsMember());
}

void ApplyPicture(DialogFields fields, PictureObject& object, const PictureDialogData& data) {
    const Margins crops = kCrops.Read(fields);
    object.border = data.border;
    object.insets = kMargins.Read(fields);
    object.wrap = kWrapMargins.Read(fields);
    ObjSetInnerBox(object, kBox.Read(fields, data.positions), data.angle);
    ObjReadWrapMode(fields[Wrap], object);
    object.flags.Assign(ObjectFlag::KeepProportions, fields[KeepProportions].IsChecked());
    // ShowStorage ticks Embed for a merge field too, so the tick alone is not enough here.
    object.flags.Assign(ObjectFlag::Embedded, fields[Embed].IsChecked() && !PctIsMergeName(data.picture.path));
    object.flags.Assign(ObjectFlag::Compressed, fields[Compress].IsChecked());
    // The working path was filled from NameOf, so an untouched merge field compares equal and its
    // picture is not fetched again.
    if (std::strcmp(data.picture.path, NameOf(object)) != 0)
        SetSource(data.doc, object, data.picture.path);

    // From here on the record may describe a new file. The angle, crops and options go in after
    // SetSource so that they end up on that one.
    PictureRecord& picture = object.picture;
    picture.angle = data.angle;
    PctSetCrop(picture, {crops.left, crops.top, crops.right, crops.bottom});
    picture.reductionOption = data.picture.reductionOption;
    picture.secondOption = data.picture.secondOption;
    ApplyColours(fields, object);
}

}  // namespace

bool PctPropertiesDialog(Document& doc, DocView& view, PictureObject& object) {
    // Such an object has no picture whose size and crops could be shown, so the user is asked for
    // a file straight away.
    if (object.picture.flags.HasAny(kPlaceholder | PictureFlag::LoadFailed))
        return PctReplaceDialog(view, object);
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    PictureDialogData data{
        doc, {view, object.page}, object.picture, object.border, VarObjectVariation(doc, object), object.picture.angle};
    // For a merge field the working path must hold the field's name, as the file dialog starts
    // from it and ApplyPicture compares it.
    CopyText(data.picture.path, NameOf(object));
    if (object.IsAnchored())
        data.positions.CountFromCorner();
    ShowPicture(fields, object, data);
    const RememberedField kept(fields[Remembered], remembered);
    if (!fields.Run(view.window, PctPropertiesCallback, &data))
        return false;
    // Must come before ApplyPicture, while the object still has its old place to reflow and
    // redraw.
    ObjBeginPropertyChange(view, object);
    ApplyPicture(fields, object, data);
    doc.modified = true;
    ObjEndPropertyChange(view, object);
    return true;
}

bool PctReplaceDialog(DocView& view, PictureObject& object) {
    Document& doc = *view.document;
    char name[kPicturePathSize];
    // A copy is needed because SetSource frees the merge field that NameOf may point to.
    CopyText(name, NameOf(object));
    bool embed = object.flags.Has(ObjectFlag::Embedded);
    if (!PctFileDialog(view.window, doc, name, &embed, nullptr, ChoiceFor(object.picture, embed)))
        return false;

    ObjBeginPropertyChange(view, object);
    object.flags.Assign(ObjectFlag::Embedded, embed);
    const SIZE cell = VarObjectVariation(doc, object);
    // Even under the same name the picture is looked up again, as PctPropertiesDialog also sends
    // pictures here that failed to load.
    const bool found = std::strcmp(name, NameOf(object)) != 0
                           ? SetSource(doc, object, name)
                           : PicGetInfo(nullptr, object.picture) == PictureStatus::Ok;
    // Without a cell the box keeps its size, whatever the proportions of the new picture.
    if (found && object.flags.Has(ObjectFlag::KeepProportions) && cell.cx > 0 && cell.cy > 0) {
        const SIZE size = FitInto(PctNaturalUnits(object.picture), cell);
        const RECT inner = ObjGetInnerBox(object);
        // Keeps the upper left corner of the inner box and changes only its size.
        ObjSetInnerBox(object, RectAt(inner.left, inner.top, size.cx, size.cy), object.picture.angle);
    }
    ObjEndPropertyChange(view, object);
    return true;
}
