// The properties of a text effect. The dialog and those that it opens work on a copy, which the sample shows; the
// object changes only on OK.
#include <cstring>
#include <vector>

#include "dialogs/fields/editing.h"
#include "dialogs/manager/items.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "graphics/printing/current_printer.h"
#include "graphics/shapes.h"
#include "objects/effects/effect_dialogs.h"
#include "objects/effects/effect_drawing.h"
#include "objects/effects/field_escapes.h"
#include "objects/effects/text_effect.h"
#include "objects/painting/borders.h"
#include "objects/property_fields.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "runtime/messages.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "text/border_dialogs.h"
#include "text/format_tables.h"

namespace {

namespace field = effect_dialog;

// The row of each entry in the list of shapes, which has every arc, ring and seal from thin to thick.
constexpr std::array<uint8_t, kShapeRowCount> kListedRows = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                             15, 16, 17, 18, 37, 38, 39, 19, 20, 21, 40, 41, 42, 22, 23,
                                                             24, 31, 32, 33, 25, 26, 27, 34, 35, 36, 28, 29, 30};

// The texts of the fit option are a pair for envelopes and then a pair for paths.
constexpr int kFitChoices = 2;

// Given to the drop-down list of typefaces when the dialog opens.
constexpr int kExtraFaceListPixels = 40;
constexpr int kPreviewMarginPixels = 3;
// Larger insets are cut to these in the sample only: a left inset of 1000 is drawn as 400, so that
// the text keeps some room.
constexpr SIZE kMaxPreviewInsets = {400, 300};

// Each has the name of its style in place of the face's.
using StyleList = std::vector<FontDesc>;

// Lives for as long as the dialog runs. The lists are members because the fields are given
// pointers into them.
struct EffectDialogWork {
    Document& doc;
    DocView& view;
    EffectObject object;  ///< With texts of its own.
    std::vector<const char*> faces = {};
    StyleList styles = {};
    const char* const* fitTexts = nullptr;
};

// The lists

std::vector<const char*> TrueTypeFaces() {
    // Holds pointers and not copies, so the names must stay in place while the dialog shows them.
    std::vector<const char*> names;
    for (const InstalledFace& face : PrnInstalledFaces.Faces()) {
        if (face.IsTrueType())
            names.push_back(face.name);
    }
    return names;
}

// The system reports a style once for each character set.
bool TfxAddFaceStyle(const FontDesc& desc, const FontMetrics&, int, void* list) {
    // Called back for each style, with the list that TfxEnumFaceStyles passed as an untyped
    // pointer. The first description of a name is kept and later ones of the same name are
    // dropped.
    auto& styles = *static_cast<StyleList*>(list);
    if (std::ranges::none_of(styles,
                             [&](const FontDesc& known) { return !std::strcmp(known.faceName, desc.faceName); }))
        styles.push_back(desc);
    return true;
}

// Without a reference context the list is empty. ShowStyles cannot take an empty list, so
// ShowEffect first lets EntryForStyle add an entry, and OnFaceChosen keeps the old list.
StyleList TfxEnumFaceStyles(const char* face) {
    StyleList styles;
    if (PrnReferenceContext)
        FontEnumFamilies(*PrnReferenceContext, face, TfxAddFaceStyle, &styles);
    return styles;
}

// A style that the face does not have gets an entry, so that OK keeps it.
int EntryForStyle(StyleList& styles, FontFlags style) {
    // The family bits are left out of the comparison, since they belong to the face and would make
    // equal styles look different.
    for (size_t entry = 0; entry < styles.size(); ++entry) {
        if (WithoutFamily(styles[entry].flags) == WithoutFamily(style))
            return static_cast<int>(entry);
    }
    // The new entry carries the wanted flags and a text from the resources as its name. Since it
    // is added at the end, entries found before keep their index, and afterwards the list has at
    // least one entry.
    FontDesc& unknown = styles.emplace_back();
    unknown.flags = style;
    AppLoadText(AppMainModule, str::UnknownFontStyle, unknown.faceName);
    return static_cast<int>(styles.size()) - 1;
}

void ShowStyles(DialogField& list, const StyleList& styles, int entry) {
    // The field gets the address of the first name and the size of a record, and steps from name
    // to name through the vector. The list must therefore not be empty, and must not grow while it
    // is shown.
    list.SetEntries(styles.front().faceName, static_cast<int>(styles.size()), sizeof(FontDesc));
    // An entry that the new list does not have falls back to the first.
    list.SetValue(entry >= 0 && entry < list.count ? entry : 0);
}

// Offers the choices that suit the current shape. It reads the shape from the work and not from
// the field, so a new choice must be applied before this is called.
void TfxSyncFitOption(DialogField& option, const EffectDialogWork& work) {
    const EffectData& effect = work.object.effect;
    int depth = 0;
    if (TfxRowKind(effect.shapeRow, &depth) == PartKind::Path) {
        option.SetTexts(work.fitTexts + kFitChoices, kFitChoices);
        option.SetValue(TfxFillsPath(effect.fitMode));
    } else {
        // A row of depth 0, such as the plain rectangle, has no perspective to offer and gets just
        // the first text. For other envelopes the second text stands for perspective.
        option.SetTexts(work.fitTexts, depth != 0 ? kFitChoices : 1);
        option.SetValue(depth != 0 && effect.fitMode == fit_mode::Perspective);
    }
}

void ShowEffect(DialogFields fields, EffectDialogWork& work) {
    const EffectData& effect = work.object.effect;
    fields[field::Text].SetText(effect.text);
    // The entry is the place of the row in the list: row 37 is shown as entry 19. The row is made
    // valid first, so that the search finds it.
    fields[field::Shape].SetValue(
        static_cast<int>(std::ranges::find(kListedRows, TfxValidRow(effect.shapeRow)) - kListedRows.begin()));
    // An alignment beyond the listed ones is shown as the first.
    fields[field::Alignment].SetValue(effect.alignment <= EffectAlignment::Right ? static_cast<int>(effect.alignment)
                                                                                 : 0);

    work.faces = TrueTypeFaces();
    fields[field::Face].SetTexts(work.faces.data(), static_cast<int>(work.faces.size()));
    // The face must be set before its styles are enumerated, because the next line reads the name
    // back from the field.
    fields[field::Face].SetText(TfxFaceName(work.doc, effect));
    work.styles = TfxEnumFaceStyles(fields[field::Face].text);
    // Has to come before ShowStyles, since it may add an entry and so move the whole list in
    // memory.
    const int style = EntryForStyle(work.styles, FontFlags::FromBits(effect.style));
    ShowStyles(fields[field::Style], work.styles, style);

    // Remembers the start of all the texts before the option is given only a part of them; each
    // later call of TfxSyncFitOption counts from here.
    work.fitTexts = static_cast<const char* const*>(fields[field::Fit].data);
    TfxSyncFitOption(fields[field::Fit], work);
}

// Brings the fields into the copy, both for each refresh of the sample and once more after OK. The
// face and the fit are not read here: the sample takes the face from its field and the document
// gets it only after OK, while OnFitChosen sets the fit.
bool TfxDialogApply(DialogFields fields, EffectDialogWork& work) {
    EffectData& effect = work.object.effect;
    // A list without a selection can give a negative value, which counts as the first entry.
    effect.alignment = static_cast<EffectAlignment>(std::max(fields[field::Alignment].value, 0));
    // The reverse of the search in ShowEffect: entry 19 becomes row 37. TfxValidRow here keeps the
    // index within the table.
    effect.shapeRow = kListedRows[TfxValidRow(fields[field::Shape].value)];
    // The list's entries carry the family of the face as well; a style left as it was keeps the bits it had.
    const FontFlags chosen = work.styles[std::max(fields[field::Style].value, 0)].flags;
    if (WithoutFamily(chosen) != WithoutFamily(FontFlags::FromBits(effect.style)))
        effect.style = chosen.Bits();
    // Only the text can fail. The other values have been taken over by then.
    return TfxStoreText(work.doc, fields[field::Text].text, effect.text);
}

// The sample

// Draws the box at its true scale, and gives the room inside it.
RECT DrawPreviewBox(DrawContext& dc, const RECT& pixels, const EffectDialogWork& work) {
    const ScopedDrawState saved(dc);
    // The screen's resolution and the object's units are set together, so that an inch of the
    // object comes out as an inch of the screen. The conversions below depend on it.
    GfxSetDeviceResolution(dc, GfxScreenResolution().x, GfxScreenResolution().y);
    GfxSetLogicalResolution(dc, kUnitsPerInch, kUnitsPerInch);
    const RECT box = GfxDevToLogRect(dc, pixels);
    RndDrawBox(&work.doc, dc, box, work.object.border, &work.object.shade, Medium::Screen);

    const auto across = [](int inset) { return std::min<int>(inset, kMaxPreviewInsets.cx); };
    const auto down = [](int inset) { return std::min<int>(inset, kMaxPreviewInsets.cy); };
    const Margins& insets = work.object.insets;
    // Given in device pixels, because the logical units set above end with this function. The
    // caller converts the result with its own.
    return GfxLogToDevRect(
        dc, Inset(box, {across(insets.left), down(insets.top), across(insets.right), down(insets.bottom)}));
}

// A thin outline still gets one pixel, so that it does not vanish from the sample; zero or less
// means no outline.
int OutlinePixels(int width) {
    return width > 0 ? std::max(UtilMulDiv(width, GfxScreenResolution().x, kUnitsPerInch), 1) : 0;
}

void TfxDrawPreview(DialogFields fields, const GadgetDrawItem& item, EffectDialogWork& work) {
    DrawContext& dc = *item.context;
    GfxFillRect(dc, item.rect, BrushGetStock(StockBrush::White));
    GfxFrameRect(dc, item.rect, 1, 1, BrushGetStock(StockBrush::Black));
    const RECT pixels = GfxLogToDevRect(dc, Inset(item.rect, Margins::All(kPreviewMarginPixels)));
    const RECT room = GfxDevToLogRect(dc, DrawPreviewBox(dc, pixels, work));

    EffectData& effect = work.object.effect;
    // The widths in the copy are replaced by pixels until the function ends, and then return. Both
    // must last through preparing and rendering, and must not stay, or OK would store pixels.
    const ScopedValue textOutline(effect.textOutlineWidth, OutlinePixels(effect.textOutlineWidth));
    const ScopedValue shapeOutline(effect.shapeOutlineWidth, OutlinePixels(effect.shapeOutlineWidth));
    EffectDrawing drawing;
    // The sample lies on white, whatever the colour of the stock.
    if (TfxPrepareDrawing(work.doc, effect, drawing, fields[field::Face].text, Medium::Screen, Medium::Printer) &&
        TfxRender(dc, room, drawing))
        effect.cacheHint = drawing.cacheHint;
}

// The commands

void TfxDialogRefresh(const DialogEvent& event, EffectDialogWork& work) {
    // The result is not needed here: if the text could not be stored, the sample is still drawn
    // again with what the copy holds.
    TfxDialogApply(event.fields, work);
    // Only marks the sample as out of date. The drawing follows with the message that
    // TfxPropertiesDialogProc passes to TfxDrawPreview.
    DgiInvalidate(event.window, field::id::Preview);
}

// True when the sample is to be drawn again.
bool OnButton(const DialogEvent& event, EffectDialogWork& work) {
    // Every editor below works directly on the copy, so a change shows in the sample but does not
    // touch the object.
    EffectData& effect = work.object.effect;
    const auto editFill = [&](ShadeRecord& fill, int caption) {
        return BdrShadeDialog(work.doc, event.window, fill, caption);
    };
    const auto editOutline = [&](int& width, uint8_t& colour) {
        return TfxOutlineDialog(event.window, work.doc, width, colour);
    };
    switch (event.Position()) {
    case field::TextFill: return editFill(effect.textFill, str::CharacterFill);
    case field::TextOutline: return editOutline(effect.textOutlineWidth, effect.textOutlineColour);
    case field::Shadow: return editFill(effect.shadowFill, str::CharacterShadow);
    case field::ShapeFill: return editFill(effect.shapeFill, str::BackgroundShade);
    case field::ShapeOutline: return editOutline(effect.shapeOutlineWidth, effect.shapeOutlineColour);
    case field::Position: return TfxPositionDialog(event.window, work.doc, work.view, work.object);
    // The refresh button edits nothing and just asks for a new sample; other buttons ask for none.
    default: return event.IsFor(field::Refresh);
    }
}

void OnFaceChosen(DialogFields fields, EffectDialogWork& work) {
    StyleList styles = TfxEnumFaceStyles(fields[field::Face].text);
    // A name without styles, such as one typed only in part, leaves the former list in place.
    if (styles.empty())
        return;
    // Moved into the work before it is shown, since the field is to point into the list that
    // stays. The selected index is kept if the new list is long enough: entry 3 of four becomes
    // entry 0 in a list of two.
    work.styles = std::move(styles);
    ShowStyles(fields[field::Style], work.styles, fields[field::Style].value);
}

// The second choice has two meanings: stretched on a path and perspective in an envelope. No
// selection counts as natural.
void OnFitChosen(const DialogField& option, EffectData& effect) {
    if (option.value <= 0)
        effect.fitMode = fit_mode::Natural;
    else
        effect.fitMode = TfxRowKind(effect.shapeRow) == PartKind::Path ? fit_mode::Stretched : fit_mode::Perspective;
}

void OnChosen(const DialogEvent& event, EffectDialogWork& work) {
    if (event.IsFor(field::Face))
        OnFaceChosen(event.fields, work);
    else if (event.IsFor(field::Fit))
        OnFitChosen(*event.field, work.object.effect);
    // Stands between the two steps for a reason. A new face must have its styles and a new fit its
    // mode before the fields are applied, whereas TfxSyncFitOption needs the shape that is applied
    // here.
    TfxDialogRefresh(event, work);
    if (event.IsFor(field::Shape))
        TfxSyncFitOption(event.fields[field::Fit], work);
}

LRESULT OnCommand(const DialogEvent& event, EffectDialogWork& work) {
    // Buttons refresh the sample only if OnButton asks for it, so a cancelled editor costs no
    // redraw.
    if (event.field->type == FieldType::Action) {
        if (DrtIsClick(event) && OnButton(event, work))
            TfxDialogRefresh(event, work);
        return dialog_reply::Nothing;
    }
    // The arrow keys move through a closed list without choosing.
    if (event.Code() != combo_code::Chosen && event.Code() != combo_code::SelectionChanged)
        return dialog_reply::Nothing;
    OnChosen(event, work);
    return dialog_reply::PushChanged;
}

LRESULT TfxPropertiesDialogProc(const DialogEvent& event) {
    auto& work = event.State<EffectDialogWork>();
    // After the opening and drawing messages the default handling still runs. Commands of fields
    // end in OnCommand, except for OK, which is left to the default.
    if (event.message == WM_INITDIALOG)
        DrtWidenDropDown(event.window, field::id::Face, kExtraFaceListPixels);
    else if (event.message == msg::DrawItem && event.DrawItem().action.Has(DrawAction::Entire))
        TfxDrawPreview(event.fields, event.DrawItem(), work);
    else if (event.IsCommand() && event.field && !event.IsOk())
        return OnCommand(event, work);
    return DrtDefaultCallback(event);
}

// Leaves the object's former texts in the copy, to be freed with it.
void TakeChanges(EffectObject& object, EffectObject& copy) {
    // Swapped and not assigned, because the effect owns its texts: after an assignment both
    // objects would hold the same pointers, and freeing the copy would take the texts from the
    // object.
    std::swap(object.effect, copy.effect);
    object.SetWrapping(copy.Wrapping());
    object.wrap = copy.wrap;
    object.SetOuter(copy.Outer());
    object.innerOrigin = copy.innerOrigin;
    object.innerSize = copy.innerSize;
    object.insets = copy.insets;
    object.border = copy.border;
    object.shade = copy.shade;
}

}  // namespace

bool TfxPropertiesDialog(Document& doc, DocView& view, EffectObject& object) {
    const FieldTable fields(AppMainModule, field::Dialog);
    // This copies the text pointers too, so for the moment the copy shares the object's texts.
    EffectDialogWork work = {doc, view, object};
    EffectData& edited = work.object.effect;
    // Must come before the guard below, which would otherwise free the object's own texts on an
    // early return.
    edited.text = edited.expandedText = nullptr;
    const ScopeExit freeTexts([&] { TfxFreeData(work.object); });
    // The copy gets a text of its own to edit; an object without one starts from an empty string.
    if (!fields || !TfxStoreText(doc, object.effect.text ? object.effect.text : "", edited.text))
        return false;
    ShowEffect(fields, work);
    // Applied once more after OK, since the text may have been edited after the last refresh.
    if (!fields.Run(view.window, TfxPropertiesDialogProc, &work) || !TfxDialogApply(fields, work))
        return false;
    // The face enters the document only now, so faces that were merely tried leave nothing behind.
    // If it fails, the object is still unchanged.
    edited.face = FmtInternFace(doc, fields[field::Face].text);
    if (edited.face < 0)
        return false;

    // Everything that can fail lies before this pair, so a change that was begun is also ended.
    ObjBeginPropertyChange(view, object);
    TakeChanges(object, work.object);
    ObjEndPropertyChange(view, object);
    return true;
}
