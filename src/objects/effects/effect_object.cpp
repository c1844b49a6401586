// A text effect on a page: making one, and drawing it with its document's fields, fonts and colours.
#include "document/document.h"
#include "docwin/alerts.h"
#include "graphics/printing/current_printer.h"
#include "objects/allocation.h"
#include "objects/editing/drag.h"
#include "objects/editing/selection.h"
#include "objects/effects/effect_drawing.h"
#include "objects/effects/field_escapes.h"
#include "objects/effects/text_effect.h"
#include "objects/geometry.h"
#include "objects/object_layout.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "runtime/resources.h"

namespace {

// In thousandths of the box: the shadow goes 1% of the width to the left and 3% of the height
// down. In a box 2000 wide, -10 gives a shift of -20.
constexpr int8_t kDefaultShadowDx = -10;
constexpr int8_t kDefaultShadowDy = 30;
constexpr int kNewTextSize = 256;

// Stands in for an effect that cannot be rendered: half black on white.
constexpr ShadeRecord kPlaceholderTint = {
    .kind = shade_kind::Tint, .firstPercent = 50, .foreground = kBlackIndex, .background = kWhiteIndex};

// Without its own character set, a symbol font would be replaced by another.
void TakeInstalledFamily(EffectDrawing& drawing) {
    // The first TrueType face of that name decides, whatever the case of its letters. If there is
    // none, the character set and the style stay as they were.
    for (const InstalledFace& face : PrnInstalledFaces.Faces()) {
        if (face.IsTrueType() && EqualNoCase(TextIn(face.name), drawing.face)) {
            drawing.charset = face.charset;
            // Replaces the family alone and keeps the rest of the style, such as its weight.
            drawing.style = WithoutFamily(drawing.style) | MakeFontFlags(0, face.Family());
            return;
        }
    }
}

}  // namespace

bool TfxInitObject(Document& doc, EffectObject& object, const char* text, SIZE size) {
    EffectData& effect = object.effect;
    object.type = ObjectType::TextEffect;
    object.innerSize = size;
    for (ShadeRecord* fill : {&effect.textFill, &effect.shadowFill, &effect.shapeFill})
        WpvInitShade(*fill);
    // Of the three fills just the text's is made a tint here; the other two keep what WpvInitShade
    // gave them.
    effect.textFill.kind = shade_kind::Tint;
    effect.style = MakeFontFlags(kNormalWeightClass).Bits();
    effect.alignment = EffectAlignment::Centre;
    effect.fitMode = fit_mode::Perspective;
    effect.shadowDx = kDefaultShadowDx;
    effect.shadowDy = kDefaultShadowDy;
    // Storing the text is the one step whose failure is reported; by then the other fields are
    // filled in.
    return TfxStoreText(doc, text, effect.text);
}

bool TfxCreateFromDrag(Document& doc, DocView& view) {
    const RECT box = objDrag.tracked;
    const int page = WpvMouseTrack().dragPage;
    // An empty drag makes no object, and ends like a failed allocation.
    auto* object = IsRectEmpty(&box) ? nullptr : ObjNew<EffectObject>(doc);
    if (!object)
        return false;
    char text[kNewTextSize] = "";
    AppLoadText(AppMainModule, str::NewEffectText, text);
    ObjInitShape(ObjectType::TextEffect, *object, box, page);
    ObjTakeDesignKeys(*object, view);
    // The object is linked only after its text is stored. If either step fails it is destroyed
    // here, so no half-made effect stays behind.
    if (!TfxInitObject(doc, *object, text, {Width(box), Height(box)}) || !ObjLinkToPage(doc, *object, nullptr, page)) {
        ObjDestroy(doc, *object);
        return false;
    }

    doc.modified = true;
    ObjRedraw(view, *object);
    // Selecting comes after linking, because the selection works on the lists to which objects are
    // linked.
    ObjSelect(view, object);
    ObjReflowAround(doc, *object);
    return true;
}

bool TfxPrepareDrawing(Document& doc, EffectData& effect, EffectDrawing& drawing, const char* face, Medium patterns,
                       Medium medium) {
    // The expanded text is kept in the effect, since the drawing merely points at it. The drawing
    // is therefore good only while the effect lives and its expanded text is unchanged. On failure
    // the drawing is left as it was.
    if (!TfxExpandFields(doc, effect.text ? effect.text : "", effect.expandedText))
        return false;
    drawing = {};
    drawing.cacheHint = static_cast<int>(effect.cacheHint);
    drawing.text = effect.expandedText;
    // A face given by the caller takes the place of the document's, so another font can be drawn
    // without changing the effect.
    drawing.face = face ? face : TfxFaceName(doc, effect);
    drawing.style = FontFlags::FromBits(effect.style);
    // Needs the face and the style to be set already: it looks up the one and alters the other.
    TakeInstalledFamily(drawing);
    drawing.shadow = {effect.shadowDx, effect.shadowDy};
    drawing.margins = effect.margins;
    drawing.shape = TfxApplyShapeRow(effect.shapeRow, effect.fitMode, effect.alignment);

    const auto pen = [&](int width, int colour) {
        // A width of 0 gives a null pen, which the painter takes as no outline.
        return width > 0 ? WpvGetPen(&doc, width, colour, medium) : nullptr;
    };
    drawing.textOutline = pen(effect.textOutlineWidth, effect.textOutlineColour);
    drawing.shapeOutline = pen(effect.shapeOutlineWidth, effect.shapeOutlineColour);
    drawing.textFill = WpvGetShadeBrush(&doc, effect.textFill, patterns, medium);
    drawing.shadowFill = WpvGetShadeBrush(&doc, effect.shadowFill, patterns, medium);
    drawing.shapeFill = WpvGetShadeBrush(&doc, effect.shapeFill, patterns, medium);
    return true;
}

std::string_view TfxFaceName(const Document& doc, const EffectData& effect) {
    // A face number that the document does not have gives an empty name.
    return doc.faces.Has(effect.face) ? TextIn(doc.faces[effect.face].name) : "";
}

PaintResult TfxDrawObject(EffectObject& object, DocView& view, DrawContext& dc, Medium medium) {
    Document& doc = *view.document;
    // Moves the origin to the inner box's corner and turns the axes, so the box below starts at
    // (0, 0) and needs no angle of its own.
    const ScopedAxes axes(dc, TopLeft(ObjGetInnerBox(object)), object.effect.angle);
    const RECT box = RectAt(0, 0, object.innerSize.cx, object.innerSize.cy);
    RndDrawBox(&doc, dc, box, object.border, &object.shade, medium);

    EffectDrawing drawing;
    // The border and the shading are already drawn when this fails.
    if (!TfxPrepareDrawing(doc, object.effect, drawing, nullptr, medium, medium))
        return PaintResult::Failed;
    const RECT content = Inset(box, object.insets);
    // The hint travels from the object into the drawing and back, so that the next lookup starts
    // from the latest one. If rendering fails, the placeholder is painted and the object still
    // counts as drawn.
    if (TfxRender(dc, content, drawing))
        object.effect.cacheHint = drawing.cacheHint;
    else
        RndFillShade(&doc, dc, content, kPlaceholderTint, medium, medium);
    return PaintResult::Done;
}
