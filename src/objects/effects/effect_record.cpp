// The record of a text effect: copying it, freeing it and keeping it in step with its box.
#include <utility>

#include "docwin/alerts.h"
#include "docwin/object_copy.h"
#include "objects/allocation.h"
#include "objects/effects/text_effect.h"
#include "objects/geometry.h"
#include "objects/page_lists.h"
#include "text/text_copy.h"

namespace {

// Replaces the copy's face and colour indexes, which count in the source document, by the
// target's. A negative face, or the first remapping that fails, makes the && chain skip the rest;
// TfxCopy then destroys the half-translated copy.
bool TranslateIndexes(Document& source, Document& target, EffectObject& copy) {
    EffectData& effect = copy.effect;
    // A face that the target cannot store leaves the copy without one.
    effect.face = TxtCopyFontTo(source, target, effect.face);
    bool mapped = effect.face >= 0 && WpvRemapBoxColors(source, target, copy.border);
    for (uint8_t* colour : {&effect.shapeOutlineColour, &effect.textOutlineColour})
        mapped = mapped && WpvRemapColors(source, target, colour, 1);
    for (ShadeRecord* fill : {&copy.shade, &effect.textFill, &effect.shadowFill, &effect.shapeFill})
        mapped = mapped && WpvRemapShadeColors(source, target, fill, 1);
    return mapped;
}

}  // namespace

EffectObject* TfxCopy(Document& target, Document& source, const EffectObject& object) {
    auto* copy = ObjNew<EffectObject>(target);
    if (!copy)
        return nullptr;
    *copy = object;
    ObjDetachCopy(*copy);
    // The assignment above copied the original's two text pointers. Both are replaced before the
    // copy can be destroyed, so ObjDestroy below never meets the original's blocks through them.
    copy->effect.expandedText = nullptr;
    copy->effect.text = WpvStrDup(target, object.effect.text ? object.effect.text : "");
    if (copy->effect.text && (&source == &target || TranslateIndexes(source, target, *copy)))
        return copy;
    ObjDestroy(target, *copy);
    return nullptr;
}

void TfxFreeData(EffectObject& object) {
    // Each pointer is cleared as its block is handed over, so the record keeps no address of a
    // freed block.
    ObjFreeBlock(std::exchange(object.effect.text, nullptr));
    ObjFreeBlock(std::exchange(object.effect.expandedText, nullptr));
}

void TfxLayout(EffectObject& object) {
    ObjFitInnerBox(object);
}
