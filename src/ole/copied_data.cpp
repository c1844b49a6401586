// Copying an object: the clipboard gets a container of its own, so that the copy outlives the document.
#include <algorithm>

#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/data.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/presentation.h"

namespace {

constexpr size_t kOfferedFormats = 3;

ContainerLine& CopiedLine(const ContainerDocument& container) {
    return *container.firstNode->line;
}

// Whether the request is for one of the formats that the container renders itself, in a way that it can serve.
bool CanRender(const ContainerDocument& container, const FORMATETC& format) {
    const ContainerApplication& app = CntApplication();
    if (format.cfFormat == app.objectDescriptorFormat)
        return format.tymed & TYMED_HGLOBAL;
    if (!container.copiedObjectValid)
        return false;
    if (format.cfFormat == app.embeddedObjectFormat)
        return format.tymed & TYMED_ISTORAGE;
    return format.cfFormat == CF_METAFILEPICT && (format.tymed & TYMED_MFPICT) &&
           (format.dwAspect & container.copiedObjectAspect);
}

// The object goes as the container keeps it, for what its program saves of it is not always all of it.
HRESULT SaveCopy(ContainerLine& line, const FORMATETC& format, STGMEDIUM& medium) {
    return KitSaveIntoMedium(format, medium,
                             [&](IStorage& storage) { return CntLineSaveCopy(line, storage) ? S_OK : E_FAIL; });
}

HRESULT Deliver(HGLOBAL block, TYMED kind, STGMEDIUM& medium) {
    if (!block)
        return E_OUTOFMEMORY;
    medium.tymed = kind;
    medium.hGlobal = block;
    return S_OK;
}

}  // namespace

ComRef<ContainerDocument> CntMakeClipboardDocument(ContainerDocument& container, ContainerNode& node) {
    auto copy = ComRef<ContainerDocument>::Adopt(CntCreate(nullptr, nullptr, nullptr, ContainerKind::Clipboard));
    if (!copy || !CntCloneNode(node, container, *copy))
        return nullptr;
    std::ranges::copy(container.name, copy->sourceName);
    if (const ContainerLine& line = *node.line; line.object) {
        copy->copiedObjectValid = true;
        copy->copiedObjectClass = KitUserClass(*line.object);
        copy->copiedObjectAspect = line.aspect;
    }
    return copy;
}

void CntCopyToClipboard(ContainerDocument& container, ContainerNode& node) {
    if (const auto copy = CntMakeClipboardDocument(container, node))
        OleSetClipboard(&copy->data);
}

HRESULT CopiedData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    *medium = {};
    if (!CanRender(container, *format))
        return DV_E_FORMATETC;
    ContainerLine& line = CopiedLine(container);
    const bool loaded = CntLineLoad(line);
    if (format->cfFormat == CntApplication().embeddedObjectFormat)
        return loaded ? SaveCopy(line, *format, *medium) : DV_E_FORMATETC;
    if (!loaded)
        return E_OUTOFMEMORY;
    if (format->cfFormat == CF_METAFILEPICT)
        return Deliver(KitRenderPicture(*line.view, line.aspect, line.extent, format->ptd).Release(), TYMED_MFPICT,
                       *medium);
    return Deliver(KitDescribeObject(*line.object, line.aspect, container.sourceName).Release(), TYMED_HGLOBAL,
                   *medium);
}

HRESULT CopiedData::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
    if (!container.copiedObjectValid || format->cfFormat != CntApplication().embeddedObjectFormat)
        return DV_E_FORMATETC;
    ContainerLine& line = CopiedLine(container);
    return CntLineLoad(line) ? SaveCopy(line, *format, *medium) : E_OUTOFMEMORY;
}

HRESULT CopiedData::QueryGetData(FORMATETC* format) {
    if (CanRender(container, *format))
        return S_OK;
    const auto offered = std::span(CntApplication().transferFormats).first(kOfferedFormats);
    if (!container.copiedObjectValid || std::ranges::count(offered, format->cfFormat, &FORMATETC::cfFormat) != 0)
        return DV_E_FORMATETC;
    const auto own = CntLineQueryObject<IDataObject>(CopiedLine(container));
    return own ? own->QueryGetData(format) : DV_E_FORMATETC;
}

HRESULT CopiedData::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) {
    if (!out)
        return E_INVALIDARG;
    out->ptd = nullptr;
    if (!in)
        return E_INVALIDARG;
    if (const HRESULT offered = QueryGetData(in); FAILED(offered))
        return offered;
    *out = *in;
    // No format depends on the device.
    return std::exchange(out->ptd, nullptr) ? S_OK : DATA_S_SAMEFORMATETC;
}

HRESULT CopiedData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    *out = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    auto formats = CntApplication().transferFormats;
    std::ranges::find(formats, CF_METAFILEPICT, &FORMATETC::cfFormat)->dwAspect = container.copiedObjectAspect;
    *out = KitEnumerateFormats(std::span(formats).first(kOfferedFormats)).Detach();
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CopiedData::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) {
    *connection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CopiedData::EnumDAdvise(IEnumSTATDATA** out) {
    *out = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}
