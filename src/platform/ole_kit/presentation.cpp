/*
 * Produces pictures of an object and manages which aspect its cache holds. Pictures travel as
 * METAFILEPICT blocks that own a metafile, so freeing a block has to free both.
 * OleStdSwitchDisplayAspect ties the cache helpers together: it caches the new aspect, puts in a
 * chosen icon, moves the view notices and may then drop the old aspect. Drawing an object into a
 * metafile and shading it on screen stand apart from the cache.
 */
#include "platform/ole_kit/presentation.h"

#include <vector>

#include "platform/ole_kit/data.h"

namespace {

constexpr FORMATETC kIconFormat = KitFormat(CF_METAFILEPICT, TYMED_MFPICT, DVASPECT_ICON);

STGMEDIUM PictureMedium(HGLOBAL picture) {
    STGMEDIUM medium{};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = picture;
    return medium;
}

// Removes the cache entries of one aspect. The connections are gathered first, so that the cache
// does not change while it is being enumerated.
void UncacheAspect(IOleObject& object, DWORD aspect) {
    const auto cache = ComRef<IOleCache>::Query(&object);
    ComRef<IEnumSTATDATA> entries;
    if (!cache || FAILED(cache->EnumCache(entries.Out())) || !entries)
        return;
    std::vector<DWORD> connections;
    for (STATDATA entry; entries->Next(1, &entry, nullptr) == S_OK;) {
        if (entry.formatetc.dwAspect == aspect)
            connections.push_back(entry.dwConnection);
        // The target device and the sink in each entry belong to whoever enumerates, also for
        // entries of other aspects.
        CoTaskMemFree(entry.formatetc.ptd);
        if (entry.pAdvSink)
            entry.pAdvSink->Release();
    }
    for (DWORD connection : connections)
        cache->Uncache(connection);
}

}  // namespace

void KitFreePicture(HGLOBAL picture) {
    STGMEDIUM medium = PictureMedium(picture);
    ReleaseStgMedium(&medium);
}

MetafilePicture KitRenderPicture(IViewObject2& view, DWORD aspect, SIZEL extent, DVTARGETDEVICE* device) {
    // One side that is not positive is enough to have both replaced by the object's own extent.
    if ((extent.cx <= 0 || extent.cy <= 0) && FAILED(view.GetExtent(aspect, -1, device, &extent)))
        return {};
    const HDC dc = CreateMetaFileA(nullptr);
    if (!dc)
        return {};

    // A metafile's coordinates have 16 bits, which an object a third of a metre wide would exceed.
    RECTL bounds{0, 0, extent.cx, extent.cy};
    // Both sides are halved together, which keeps the proportions: 40000 by 20000 becomes 20000 by
    // 10000. Only the drawing coordinates shrink; the picture below still records the full extent.
    while (bounds.right > INT16_MAX || bounds.bottom > INT16_MAX)
        bounds = {0, 0, bounds.right / 2, bounds.bottom / 2};
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, bounds.right, bounds.bottom, nullptr);
    const HRESULT drawn = view.Draw(aspect, -1, nullptr, device, nullptr, dc, &bounds, &bounds, nullptr, 0);
    // Closing is needed even after a failed drawing, since it ends the recording and yields the
    // handle that must be deleted.
    const HMETAFILE metafile = CloseMetaFile(dc);

    const HGLOBAL block = SUCCEEDED(drawn) && metafile ? GlobalAlloc(GHND, sizeof(METAFILEPICT)) : nullptr;
    // Once stored in the block, the metafile belongs to it. Without a block nobody else would free
    // it.
    if (const LockedGlobal<METAFILEPICT> picture{block})
        *picture.Get() = {MM_ANISOTROPIC, extent.cx, extent.cy, metafile};
    else
        DeleteMetaFile(metafile);
    return MetafilePicture(block);
}

MetafilePicture KitIconPicture(IDataObject* data) {
    FORMATETC format = kIconFormat;
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium)))
        return {};
    // The medium may be only lent, so the caller gets a copy.
    MetafilePicture icon(medium.tymed == TYMED_MFPICT ? OleDuplicateData(medium.hMetaFilePict, CF_METAFILEPICT, 0)
                                                      : nullptr);
    ReleaseStgMedium(&medium);
    return icon;
}

HRESULT KitSetIconInCache(IOleObject& object, HGLOBAL icon) {
    const auto cache = ComRef<IOleCache>::Query(&object);
    if (!cache || !icon)
        return E_INVALIDARG;
    FORMATETC format = kIconFormat;
    STGMEDIUM medium = PictureMedium(icon);
    // FALSE leaves the medium with the caller, so the cache must not free the icon.
    return cache->SetData(&format, &medium, FALSE);
}

HRESULT KitCacheAspect(IOleObject& object, DWORD aspect, DWORD adviseFlags) {
    const auto cache = ComRef<IOleCache>::Query(&object);
    // Neither a clipboard format nor a medium is named, which leaves the choice to the cache. The
    // connection is not passed on; UncacheAspect finds entries by enumerating them.
    FORMATETC format = KitFormat(0, TYMED_NULL, aspect);
    DWORD connection = 0;
    return cache ? cache->Cache(&format, adviseFlags, &connection) : E_NOINTERFACE;
}

HRESULT OleStdSwitchDisplayAspect(IOleObject& object, DWORD& aspect, DWORD newAspect, HGLOBAL icon, OldAspect old,
                                  IAdviseSink& sink) {
    // The server must not replace an icon that the user has chosen with its own.
    const bool chosenIcon = newAspect == DVASPECT_ICON && icon;
    // This comes before any other change, so a failure leaves `aspect`, the notices and the old
    // entries as they were. ADVF_NODATA keeps the cache from fetching a picture, because the
    // chosen icon is put in below.
    if (const HRESULT cached = KitCacheAspect(object, newAspect, chosenIcon ? ADVF_NODATA : ADVF_PRIMEFIRST);
        FAILED(cached))
        return cached;
    const DWORD oldAspect = std::exchange(aspect, newAspect);
    const bool filled = chosenIcon && SUCCEEDED(KitSetIconInCache(object, icon));
    if (const auto view = ComRef<IViewObject>::Query(&object))
        view->SetAdvise(newAspect, 0, &sink);
    // When the aspect stays the same, removing the old one would also remove the entry just
    // cached.
    if (old == OldAspect::Delete && oldAspect != newAspect)
        UncacheAspect(object, oldAspect);
    return filled ? S_OK : S_FALSE;
}

void KitDrawShading(HDC dc, const RECT& rect) {
    const ScopedGdi<HBRUSH> hatch(CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_WINDOWTEXT)));
    // Declared after the brush and so destroyed before it: the context should let go of the brush
    // before that is deleted.
    const ScopedDcState state(dc);
    SelectObject(dc, hatch.Get());
    SelectObject(dc, GetStockObject(NULL_PEN));
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_COPYPEN);
    // With a null pen Rectangle fills one pixel less on the right and at the bottom. Adding 1
    // makes a rectangle from 0 to 10 cover all its ten pixels.
    Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}
