// Data transfer: choosing among the formats of a data object, and rendering an object for one.
#pragma once

#include <functional>
#include <optional>

#include "platform/ole_kit/dialogs.h"

/// A format for no particular device, of the whole object.
constexpr FORMATETC KitFormat(CLIPFORMAT format, DWORD medium, DWORD aspect = DVASPECT_CONTENT) {
    return {format, nullptr, aspect, -1, medium};
}

/// The medium in which a standard clipboard format travels.
constexpr DWORD KitMediumOf(UINT format) {
    return format == CF_METAFILEPICT ? TYMED_MFPICT : format == CF_BITMAP ? TYMED_GDI : TYMED_HGLOBAL;
}

/// The first entry that can be pasted, not only linked, and that the data offers; null for none.
const OLEUIPASTEENTRYA* KitPriorityFormat(IDataObject& data, std::span<const OLEUIPASTEENTRYA> table);

/// An enumerator over a copy of the formats, which must have no target device.
ComRef<IEnumFORMATETC> KitEnumerateFormats(std::span<const FORMATETC> formats);

/// An OBJECTDESCRIPTOR with its two texts. A link names its own source instead of `sourceName`.
ScopedGlobal KitDescribeObject(IOleObject& object, DWORD aspect, const wchar_t* sourceName);

/// The aspect in which the data's source showed it, according to its descriptor.
std::optional<DWORD> KitDescribedAspect(IDataObject& data, CLIPFORMAT descriptorFormat);

/// Has `save` put a copy of an object into the medium's storage, and gives its result. An empty medium gets a storage
/// in memory.
HRESULT KitSaveIntoMedium(const FORMATETC& format, STGMEDIUM& medium, const std::function<HRESULT(IStorage&)>& save);
