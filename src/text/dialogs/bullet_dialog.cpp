/*
 * Runs the dialog for the kind, size, position, colour and character of a bullet. The fields are
 * filled from the bullet before the dialog opens and read back once it is accepted, so until then
 * the fields themselves are the working state. In between, editing a size or clicking a sample
 * also selects the kind it belongs to, and the samples are redrawn to match. Round and diamond
 * sizes are kept in document units and character sizes in points, so code that handles a size must
 * ask for the kind first. A confirmed bullet can also be saved as the default.
 */
#include "text/dialogs/bullet_dialog.h"

#include <algorithm>

#include "dialogs/fields/number_text.h"
#include "docwin/alerts.h"
#include "graphics/feedback.h"
#include "graphics/fonts/text_drawing.h"
#include "graphics/printing/current_printer.h"
#include "graphics/shapes.h"
#include "objects/painting/borders.h"
#include "platform/base/text.h"
#include "res/foundation.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "text/bullet_defaults.h"
#include "text/dialogs/format_fields.h"
#include "text/format_tables.h"

namespace {

using namespace bullet_dialog;

// In points.
constexpr int kSmallestSize = 3;
constexpr int kLargestSize = 127;
constexpr int kDefaultCharacterSize = 12;

constexpr int kDefaultCharacter = '+';
// The sample button steps through the codes 1 to this one and then starts again.
constexpr int kLastCharacter = 255;
constexpr int kHorizontalLimit = 2 * kUnitsPerInch;
constexpr int kVerticalLimit = 333;
/// Only these colours are the same in every document.
constexpr int kCommonColours = 17;

constexpr int kSampleInset = 2;
constexpr int kCharacterMargin = 6;

// The mixed mark of the field counts before its value, which need not be a valid kind while the
// mark is set.
BulletKind KindOf(DialogFields fields) {
    return fields[Kind].IsMixed() ? BulletKind::Mixed : static_cast<BulletKind>(fields[Kind].value);
}

const DialogField& SizeField(DialogFields fields) {
    const BulletKind kind = KindOf(fields);
    // No bullet and a mixed kind have no size field of their own and fall to the round one.
    return fields[kind == BulletKind::Character ? FaceSize : kind == BulletKind::Diamond ? DiamondSize : RoundSize];
}

int SizeInPoints(DialogFields fields) {
    const int size = SizeField(fields).value;
    // The face size is typed in points already; the other two need converting.
    return KindOf(fields) == BulletKind::Character ? size : FmtToPoints(size);
}

/// Checks the size as typed: 2.9 points, which whole points would call 3, is too small.
bool SizeInRange(DialogFields fields) {
    const int size = SizeField(fields).value;
    if (KindOf(fields) == BulletKind::Character)
        return size >= kSmallestSize && size <= kLargestSize;
    // The limits are turned into units instead of the size into points, so nothing is rounded
    // before the comparison.
    return size >= FmtFromPoints(kSmallestSize) && size <= FmtFromPoints(kLargestSize);
}

void UpdateRemember(DialogFields fields) {
    const bool anyMixed = std::ranges::any_of(std::array{Across, Down, Colour, Character, Face, FaceSize},
                                              [&](int field) { return fields[field].IsMixed(); });
    // Defaults outlive the document, so each value must be known and the colour must mean the same
    // elsewhere.
    const bool possible = KindOf(fields) > BulletKind::None && !anyMixed && !SizeField(fields).IsMixed() &&
                          fields[Colour].value < kCommonColours;
    fields[Remember].Enable(possible);
    // NumBulletDialog looks only at the check mark, so a disabled box must not stay checked.
    if (!possible)
        fields[Remember].SetChecked(false);
}

// Makes the bullet a character, and first gives the face, the size and the character a value where
// they are mixed. If the kind is already Character, mixed fields are left alone. With no installed
// face the face stays mixed.
void ChooseCharacterKind(DialogFields fields) {
    if (KindOf(fields) == BulletKind::Character)
        return;
    if (fields[Face].IsMixed() && PrnInstalledFaces.count > 0)
        fields[Face].SetText(PrnInstalledFaces.entries[0].name);
    if (fields[FaceSize].IsMixed())
        fields[FaceSize].SetValue(kDefaultCharacterSize);
    if (fields[Character].IsMixed())
        fields[Character].SetValue(kDefaultCharacter);
    fields[Kind].SetValue(static_cast<int>(BulletKind::Character));
}

// Shows the error and moves the focus to the field at fault. The result is false in every case, so
// that Validate can return it directly.
bool Refuse(HWND window, int textId, int controlId) {
    WpvError(window, textId);
    DrtFocusField(window, controlId);
    return false;
}

bool Validate(HWND window, DialogFields fields) {
    const BulletKind kind = KindOf(fields);
    if (kind == BulletKind::None)
        return true;
    // A mixed kind or size is not checked, as there is no single value to compare with the limits.
    if (kind != BulletKind::Mixed && !SizeField(fields).IsMixed() && !SizeInRange(fields))
        return Refuse(window, str::BadBulletSize, SizeField(fields).id);
    // A true result here means that the value was refused.
    if (DrtCheckRange(window, AppMainModule, fields[Across], str::BadBulletAcross, str::ErrorCaption, -kHorizontalLimit,
                      kHorizontalLimit))
        return false;
    if (!fields[Down].IsMixed() && std::abs(fields[Down].value) > kVerticalLimit)
        return Refuse(window, str::BadBulletDown, id::Down);
    return true;
}

bool IsEdit(const DialogEvent& event) {
    // Each type of field reports a change with its own code. Combos count both for a choice from
    // the list and for typing; other commands, such as a change of focus, must not select a kind.
    switch (event.field->type) {
    case FieldType::Radio:
    case FieldType::Action: return DrtIsClick(event);
    case FieldType::TextCombo:
    case FieldType::IntegerCombo:
        return event.Code() == combo_code::SelectionChanged || event.Code() == combo_code::EditChanged;
    default: return event.Code() == edit_code::Changed;
    }
}

/// Whatever is touched of a kind of bullet chooses that kind.
void OnEdit(const DialogEvent& event) {
    const DialogFields fields = event.fields;
    switch (event.Position()) {
    case RoundSamples:
        // The first button stands for 3 points, so the one with index 2 sets 5 points. The case
        // then goes on to select the kind.
        fields[RoundSize].SetValue(FmtFromPoints(kSmallestSize + DrtButtonIndex(event)));
        [[fallthrough]];
    case RoundSize: fields[Kind].SetValue(static_cast<int>(BulletKind::Round)); break;
    case DiamondSamples:
        fields[DiamondSize].SetValue(FmtFromPoints(kSmallestSize + DrtButtonIndex(event)));
        [[fallthrough]];
    case DiamondSize: fields[Kind].SetValue(static_cast<int>(BulletKind::Diamond)); break;
    case CharacterSample:
        // Goes to the next code and from 255 back to 1, so a zero does not come out: 43 gives 44,
        // and 255 % 255 + 1 gives 1. A mixed character is not advanced, and ChooseCharacterKind
        // may then put '+' there.
        if (!fields[Character].IsMixed())
            fields[Character].SetValue(fields[Character].value % kLastCharacter + 1);
        ChooseCharacterKind(fields);
        break;
    // The sizes on offer depend on the face, so their list is filled again before the kind is
    // chosen.
    case Face: FmtFillSizeList(event.window, fields[FaceSize], fields[Face].text); [[fallthrough]];
    case Character:
    case FaceSize: ChooseCharacterKind(fields); break;
    }
    // This comes after the switch because it judges the kind and values that the edit has just
    // set.
    UpdateRemember(fields);
    // A change of kind or size moves the thick frame from one sample to another, so the three
    // groups are redrawn together.
    for (int field : {RoundSamples, DiamondSamples, CharacterSample})
        DrtRedrawField(event.window, fields[field]);
}

void DrawCharacter(DrawContext& dc, const RECT& rect, DialogFields fields) {
    if (fields[Character].IsMixed())
        return;
    const char character = static_cast<char>(fields[Character].value);
    const int room = Height(rect) - kCharacterMargin;
    ScopedFont font(FontCreate(nullptr, FmtDescribeFace(fields[Face].text, room)));
    const ScopedDrawState saved(dc);
    FontSetCurrent(dc, font.Get());
    SIZE size = {};
    GfxGetTextExtent(dc, {&character, 1}, size);
    // The size names the letters' height, and the line is higher: a descender needs the room too.
    if (size.cy > room) {
        // Scales the font by the ratio of the room to the measured height: with a room of 20 and a
        // cell 25 high, the new size is 20 * 20 / 25 = 16. The text must then be measured again
        // for the centring.
        font.Reset(FontCreate(nullptr, FmtDescribeFace(fields[Face].text, UtilMulDiv(room, room, size.cy))));
        FontSetCurrent(dc, font.Get());
        GfxGetTextExtent(dc, {&character, 1}, size);
    }
    GfxSetTextAlign(dc, TA_TOP | TA_LEFT);
    GfxSetTextColour(dc, kBlack);
    const COLORREF background = GfxSetBackColour(dc, kTransparent);
    // The character's whole cell, with room for a descender, sits in the middle of the box.
    GfxDrawText(dc, rect.left + std::max<int>((Width(rect) - size.cx) / 2, 1),
                rect.top + std::max<int>((Height(rect) - size.cy) / 2, 1), TextOption::Clipped, &rect, {&character, 1});
    GfxSetBackColour(dc, background);
}

void DrawSample(const DialogEvent& event) {
    const GadgetDrawItem& item = event.DrawItem();
    DrawContext& dc = *item.context;
    const RECT rect = Inflated(item.rect, -kSampleInset, -kSampleInset);
    GfxFillRect(dc, rect, BrushGetStock(StockBrush::White));
    // This holds for the character sample, which has one button. For the other samples the size
    // must match too, and the value is replaced below.
    bool chosen = KindOf(event.fields) == BulletKind::Character;
    if (event.IsFor(CharacterSample)) {
        DrawCharacter(dc, rect, event.fields);
    } else {
        const BulletKind kind = event.IsFor(RoundSamples) ? BulletKind::Round : BulletKind::Diamond;
        // The buttons of a row have consecutive ids, so the distance from the field's first id
        // gives the size. The third button draws 5 points, the same size that OnEdit sets for it.
        const int points = kSmallestSize + item.controlId - event.field->id;
        const int size = UtilMulDiv(FmtFromPoints(points), GfxScreenResolution().y, kUnitsPerInch);
        RndDrawMarker(&event.State<Document>(), dc, static_cast<MarkerKind>(kind), {size, size},
                      rect.left + (Width(rect) - size) / 2, rect.top, rect.bottom, kBlackIndex, Medium::Screen);
        chosen = KindOf(event.fields) == kind && SizeInPoints(event.fields) == points;
    }
    GfxFrameRect(dc, rect, chosen ? 2 : 1, chosen ? 2 : 1, BrushGetStock(StockBrush::Black));
    if (item.state.Has(DrawItemState::Focused))
        GfxDrawTrackingFrame(dc, Inflated(rect, -kSampleInset - 1, -kSampleInset - 1));
}

LRESULT NumBulletCallback(const DialogEvent& event) {
    if (event.message == msg::FieldsShown) {
        FmtFillSizeList(event.window, event.fields[FaceSize], event.fields[Face].text);
        DrtRefresh(event.window);
    } else if ((event.message == msg::DrawItem || event.message == msg::MeasureItem) && event.IsFor(Face)) {
        return FmtDrawFaceEntry(event);
    } else if (event.message == msg::DrawItem) {
        DrawSample(event);
    } else if (event.IsOk()) {
        return Validate(event.window, event.fields);
    } else if (event.IsCommand() && event.field && IsEdit(event)) {
        OnEdit(event);
        return dialog_reply::PushChanged;
    }
    return dialog_reply::Nothing;
}

void ShowBullet(DialogFields fields, Document& doc, const BulletFormat& bullet) {
    fields[Kind].SetValue(static_cast<int>(bullet.kind));
    fields[Kind].SetMixed(bullet.kind == BulletKind::Mixed);
    // Both size fields start with the bullet's size, so changing between round and diamond keeps
    // it.
    DrtSetWordField(fields[RoundSize], bullet.size);
    DrtSetWordField(fields[DiamondSize], bullet.size);
    DrtSetWordField(fields[Across], bullet.x);
    DrtSetWordField(fields[Down], bullet.y);
    DrtSetWordField(fields[Character], bullet.character == 0 ? kDefaultCharacter : bullet.character);
    // The colour field holds a byte, so the mixed mark of the wider value is exchanged for that of
    // a byte.
    FmtShowColours(fields[Colour], doc, IsMixed(bullet.colour) ? kMixedByte : bullet.colour);
    // A character format that the document does not have, a mixed one included, shows as a mixed
    // face and size.
    const bool known = doc.charFormats.Has(bullet.charFormat);
    FmtShowFaces(fields[Face], doc, known ? doc.charFormats[bullet.charFormat].face : kMixedShort);
    DrtSetWordField(fields[FaceSize], known ? FmtToPoints(doc.charFormats[bullet.charFormat].size) : kMixedShort);
    UpdateRemember(fields);
}

bool ReadBullet(DialogFields fields, Document& doc, BulletFormat& bullet) {
    // The face and the format are stored in the document first, as these are the steps that can
    // fail. Either failure returns before `bullet` is touched. A mixed face leaves the old
    // character format in place.
    if (!fields[Face].IsMixed()) {
        const int face = FmtInternFace(doc, fields[Face].text);
        if (face < 0)
            return false;
        // An empty or zero size becomes 12 points, and a larger one is cut to 127. This matters
        // for round and diamond bullets, whose face size Validate does not check.
        const int points = fields[FaceSize].value > 0 ? fields[FaceSize].value : kDefaultCharacterSize;
        const CharFormat format = {.face = static_cast<int16_t>(face),
                                   .size = static_cast<int16_t>(FmtFromPoints(std::min(points, kLargestSize))),
                                   .spacing = kNormalPitch,
                                   .width = kNormalPitch};
        const int index = FmtInternCharFormat(doc, format, 0);
        if (index < 0)
            return false;
        bullet.charFormat = static_cast<int16_t>(index);
    }
    bullet.kind = KindOf(fields);
    // Kinds other than the diamond take the round size, even a character, whose real size is in
    // its character format.
    bullet.size = DrtGetWordField(fields[bullet.kind == BulletKind::Diamond ? DiamondSize : RoundSize]);
    bullet.x = DrtGetWordField(fields[Across]);
    bullet.y = DrtGetWordField(fields[Down]);
    bullet.colour = DrtGetWordField(fields[Colour]);
    bullet.character = DrtGetWordField(fields[Character]);
    return true;
}

void RememberBullet(DialogFields fields, const BulletFormat& bullet) {
    BulletDefaults& defaults = NumBulletDefaults();
    // The size is stored in the unit of its kind: points for a character, document units
    // otherwise.
    defaults = {bullet.kind, SizeField(fields).value, bullet.x, bullet.y, bullet.colour, bullet.character};
    // The face is saved by name, because its index has a meaning only in this document.
    CopyText(defaults.face, fields[Face].text);
    NumSaveBulletDefaults(defaults);
}

}  // namespace

bool NumBulletDialog(HWND parent, DocView& view, BulletFormat& bullet) {
    Document& doc = *view.document;
    const FieldTable fields(AppMainModule, Dialog);
    if (!fields)
        return false;
    ShowBullet(fields, doc, bullet);
    // ReadBullet runs only after acceptance, and its failure counts as a cancelled dialog.
    // RememberBullet needs the values it has read.
    if (!fields.Run(parent, NumBulletCallback, &doc) || !ReadBullet(fields, doc, bullet))
        return false;
    if (fields[Remember].IsChecked())
        RememberBullet(fields, bullet);
    return true;
}
