// The interfaces through which other programs and the system's dialogs talk to a container. Each is a member of its
// `ContainerDocument` and shares that one's identity and reference count. None of them shows a message of its own
// accord, and all clear their outputs before anything can fail.
#pragma once

#include "platform/ole_kit/dialogs.h"

struct ContainerDocument;

ULONG CntDocAddRef(ContainerDocument& container);
ULONG CntDocRelease(ContainerDocument& container);
HRESULT CntDocQueryInterface(ContainerDocument& container, REFIID id, void** out);

template <typename Interface>
struct DocumentInterface : Interface {
    explicit DocumentInterface(ContainerDocument& owner) : container(owner) {}

    STDMETHODIMP QueryInterface(REFIID id, void** out) override { return CntDocQueryInterface(container, id, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return CntDocAddRef(container); }
    STDMETHODIMP_(ULONG) Release() override { return CntDocRelease(container); }

    ContainerDocument& container;
};

/// Others may ask about the document's file, but only the user opens and saves it.
struct DocumentFile final : DocumentInterface<IPersistFile> {
    using DocumentInterface::DocumentInterface;

    STDMETHODIMP GetClassID(CLSID* out) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP Load(LPCOLESTR, DWORD) override { return E_FAIL; }
    STDMETHODIMP Save(LPCOLESTR, BOOL) override { return E_FAIL; }
    STDMETHODIMP SaveCompleted(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP GetCurFile(LPOLESTR* out) override;
};

/// Lets other documents link to the objects of this one, by their names.
struct DocumentItems final : DocumentInterface<IOleItemContainer> {
    using DocumentInterface::DocumentInterface;

    STDMETHODIMP ParseDisplayName(IBindCtx* context, LPOLESTR displayName, ULONG* eaten, IMoniker** out) override;
    STDMETHODIMP EnumObjects(DWORD, IEnumUnknown** out) override;
    STDMETHODIMP LockContainer(BOOL lock) override;
    STDMETHODIMP GetObject(LPOLESTR item, DWORD speed, IBindCtx*, REFIID id, void** out) override;
    STDMETHODIMP GetObjectStorage(LPOLESTR item, IBindCtx*, REFIID id, void** out) override;
    STDMETHODIMP IsRunning(LPOLESTR item) override;
};

struct DocumentConnections final : DocumentInterface<IExternalConnection> {
    using DocumentInterface::DocumentInterface;

    STDMETHODIMP_(DWORD) AddConnection(DWORD type, DWORD) override;
    STDMETHODIMP_(DWORD) ReleaseConnection(DWORD type, DWORD, BOOL lastReleaseCloses) override;
};

/// The one object of a clipboard container.
struct CopiedData final : DocumentInterface<IDataObject> {
    using DocumentInterface::DocumentInterface;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_FAIL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** out) override;
};

struct DocumentDropTarget final : DocumentInterface<IDropTarget> {
    using DocumentInterface::DocumentInterface;

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
};

/// What the Links dialog works with. It knows a link by the id of its node.
struct DocumentLinks final : DocumentInterface<IOleUILinkContainerA> {
    using DocumentInterface::DocumentInterface;

    STDMETHODIMP_(DWORD) GetNextLink(DWORD previous) override;
    STDMETHODIMP SetLinkUpdateOptions(DWORD id, DWORD option) override;
    STDMETHODIMP GetLinkUpdateOptions(DWORD id, DWORD* option) override;
    STDMETHODIMP SetLinkSource(DWORD id, LPSTR displayName, ULONG fileLength, ULONG* eaten, BOOL validate) override;
    STDMETHODIMP GetLinkSource(DWORD id, LPSTR* displayName, ULONG* fileLength, LPSTR* fullType, LPSTR* shortType,
                               BOOL* available, BOOL* selected) override;
    STDMETHODIMP OpenLinkSource(DWORD id) override;
    STDMETHODIMP UpdateLink(DWORD id, BOOL showErrors, BOOL followUp) override;
    STDMETHODIMP CancelLink(DWORD id) override;
};
