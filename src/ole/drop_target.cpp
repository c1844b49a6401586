// Taking objects that other programs drag onto a document. The owner draws the feedback and places the object.
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/data.h"
#include "platform/ole_kit/presentation.h"

namespace {

DWORD EffectOfKeys(DWORD keys) {
    switch (keys & (MK_CONTROL | MK_SHIFT)) {
    case MK_CONTROL | MK_SHIFT: return DROPEFFECT_LINK;
    case MK_CONTROL: return DROPEFFECT_COPY;
    case MK_SHIFT: return DROPEFFECT_MOVE;
    default: return DROPEFFECT_NONE;
    }
}

bool CntDragFeedback(ContainerDocument& container, bool show, const POINT* point) {
    return container.notify && container.notify(container, nullptr, ContainerNotice::DropFeedback, show, point);
}

bool CntDropData(ContainerDocument& container, IDataObject& data, POINT point) {
    const ContainerApplication& app = CntApplication();
    const OLEUIPASTEENTRYA* entry = KitPriorityFormat(data, app.pasteEntries);
    if (!entry)
        return false;
    const bool shownAsIcon = KitDescribedAspect(data, app.objectDescriptorFormat) == DWORD{DVASPECT_ICON};
    const MetafilePicture icon = KitIconPicture(shownAsIcon ? &data : nullptr);
    ContainerNode* node = CntAdoptLine(CntLineCreateFromData(container, data, DataMode::Embed, entry->fmtetc.cfFormat,
                                                             {static_cast<bool>(icon), icon.Get()}));
    if (!node)
        return false;

    const DWORD id = node->id;
    if (container.notify && container.notify(container, node, ContainerNotice::PlaceObject, 0, &point))
        return true;
    // An owner that had got as far as making its record has deleted the node together with that.
    CntDeleteNode(container, CntFindNode(container, id));
    return false;
}

}  // namespace

bool CntRegisterDropTarget(HWND window, ContainerDocument& container) {
    if (!container.dropTargetWindow && SUCCEEDED(RegisterDragDrop(window, &container.dropTarget)))
        container.dropTargetWindow = window;
    return container.dropTargetWindow != nullptr;
}

DWORD CntDropEffect(const ContainerDocument& container, DWORD keys, DWORD allowed) {
    const DWORD possible = allowed & ((container.dragCanEmbed ? DROPEFFECT_MOVE | DROPEFFECT_COPY : 0) |
                                      (container.dragCanLink ? DROPEFFECT_LINK : 0));
    if (const DWORD wanted = EffectOfKeys(keys))
        return wanted & possible;
    for (DWORD effect : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK}) {
        if (effect & possible)
            return effect;
    }
    return DROPEFFECT_NONE;
}

HRESULT DocumentDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    const auto hold = KitHold(container.Unknown());
    container.dragCanEmbed = KitPriorityFormat(*data, CntApplication().pasteEntries) != nullptr;
    container.dragCanLink = OleQueryLinkFromData(data) == S_OK;
    return DragOver(keys, point, effect);
}

HRESULT DocumentDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
    const POINT at{point.x, point.y};
    *effect = CntDropEffect(container, keys, *effect);
    if (!CntDragFeedback(container, *effect != DROPEFFECT_NONE, &at))
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT DocumentDropTarget::DragLeave() {
    CntDragFeedback(container, false, nullptr);
    return S_OK;
}

HRESULT DocumentDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
    const auto hold = KitHold(container.Unknown());
    const POINT at{point.x, point.y};
    CntDragFeedback(container, false, &at);
    *effect = CntDropEffect(container, keys, *effect);
    if (*effect == DROPEFFECT_NONE || (*effect != DROPEFFECT_LINK && CntDropData(container, *data, at)))
        return S_OK;
    // A source that is told of a move deletes its original.
    *effect = DROPEFFECT_NONE;
    return E_FAIL;
}
