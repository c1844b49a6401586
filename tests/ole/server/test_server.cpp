#include "ole/server/test_server.h"

#include <string>

namespace {

constexpr wchar_t kStreamName[] = L"Tile";

HMODULE thisLibrary = nullptr;

class Tile final : public IOleObject, IPersistStorage, IViewObject2, IRunnableObject {
public:
    explicit Tile(const CLSID& classId) : class_(classId) {
        CreateDataCache(static_cast<IOleObject*>(this), classId, IID_IUnknown, cache_.OutVoid());
    }

    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        if (id == kTileStateId) {
            *out = &state_;
            return S_OK;
        }
        if (id == IID_IOleCache || id == IID_IDataObject)
            return cache_->QueryInterface(id, out);
        if (id == IID_IPersist || id == IID_IPersistStorage)
            return KitAnswerQuery<IPersistStorage>(this, out);
        if (id == IID_IViewObject || id == IID_IViewObject2)
            return KitAnswerQuery<IViewObject2>(this, out);
        if (id == IID_IRunnableObject)
            return KitAnswerQuery<IRunnableObject>(this, out);
        return KitAnswerQuery<IOleObject>(id == IID_IUnknown || id == IID_IOleObject ? this : nullptr, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP SetClientSite(IOleClientSite* site) override { return Keep(site_, site); }
    STDMETHODIMP Close(DWORD option) override {
        if (dirty_ && option != OLECLOSE_NOSAVE && site_)
            site_->SaveObject();
        state_.running = false;
        return S_OK;
    }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT) override {
        ++state_.verbsRun;
        if (FAILED(state_.failure) || state_.readOnly || (verb != tile_verb::Recolour && verb != tile_verb::Widen))
            return state_.failure;
        if (verb == tile_verb::Recolour)
            state_.stored.colour = kEditedTileColour;
        else
            state_.stored.extent.cx *= 2;
        return Changed();
    }
    STDMETHODIMP SetExtent(DWORD, SIZEL* extent) override {
        if (!state_.running)
            return OLE_E_NOTRUNNING;
        state_.stored.extent = *extent;
        return Changed();
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* extent) override { return Give(extent, state_.stored.extent); }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** out) override { return OleRegEnumVerbs(class_, out); }
    STDMETHODIMP GetUserClassID(CLSID* out) override { return Give(out, class_); }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* out) override {
        return OleRegGetUserType(class_, USERCLASSTYPE_FULL, out);
    }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override { return Give(status, DWORD{0}); }
    STDMETHODIMP Update() override { return state_.failure; }
    STDMETHODIMP IsUpToDate() override { return S_FALSE; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    STDMETHODIMP GetClassID(CLSID* out) override { return Give(out, class_); }
    STDMETHODIMP IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return Changed(); }
    STDMETHODIMP Load(IStorage* storage) override {
        ComRef<IStream> stream;
        const HRESULT opened =
            storage->OpenStream(kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out());
        return FAILED(opened) ? opened : stream->Read(&state_.stored, sizeof state_.stored, nullptr);
    }
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override {
        if (FAILED(state_.saveFailure))
            return state_.saveFailure;
        ComRef<IStream> stream;
        dirty_ = dirty_ && !sameAsLoad;
        const HRESULT made =
            storage->CreateStream(kStreamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Out());
        return FAILED(made) ? made : stream->Write(&state_.stored, sizeof state_.stored, nullptr);
    }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL box, LPCRECTL,
                      BOOL(WINAPI*)(ULONG_PTR), ULONG_PTR) override {
        const ScopedGdi<HBRUSH> brush(CreateSolidBrush(state_.stored.colour));
        const ScopedDcState saved(dc);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, brush.Get());
        Rectangle(dc, box->left, box->top, box->right, box->bottom);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, box->left, box->top, (2 * box->left + box->right) / 3, (2 * box->top + box->bottom) / 3);
        return S_OK;
    }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* sink) override { return Keep(sink_, sink); }
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent) override {
        return GetExtent(aspect, extent);
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

    STDMETHODIMP GetRunningClass(CLSID* out) override { return Give(out, class_); }
    STDMETHODIMP Run(IBindCtx*) override { return Give(&state_.running, true); }
    STDMETHODIMP_(BOOL) IsRunning() override { return state_.running; }
    STDMETHODIMP LockRunning(BOOL, BOOL) override { return S_OK; }
    STDMETHODIMP SetContainedObject(BOOL) override { return S_OK; }

private:
    template <typename Value>
    static HRESULT Give(Value* out, const Value& value) {
        *out = value;
        return S_OK;
    }

    template <typename Interface>
    static HRESULT Keep(ComRef<Interface>& place, Interface* given) {
        return Give(&place, ComRef<Interface>::Share(given));
    }

    HRESULT Changed() {
        dirty_ = true;
        if (sink_)
            sink_->OnViewChange(DVASPECT_CONTENT, -1);
        return S_OK;
    }

    const CLSID class_;
    ULONG references_ = 1;
    TileState state_;
    bool dirty_ = false;
    ComRef<IUnknown> cache_;
    ComRef<IOleClientSite> site_;
    ComRef<IAdviseSink> sink_;
};

struct TileFactory final : IClassFactory {
    explicit TileFactory(const CLSID& id) : classId(id) {}

    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        return KitAnswerQuery(id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** out) override {
        return ComRef<IOleObject>::Adopt(new Tile(classId))->QueryInterface(id, out);
    }

    const CLSID classId;
};

void Register(const CLSID& classId, const wchar_t* name) {
    wchar_t classText[40], path[kPathSize];
    StringFromGUID2(classId, classText, std::size(classText));
    GetModuleFileNameW(thisLibrary, path, std::size(path));
    const std::pair<const wchar_t*, const wchar_t*> entries[] = {
        {L"", name},
        {L"\\InprocServer32", path},
        {L"\\Insertable", L""},
        {L"\\Verb\\0", L"&Recolour,0,2"},
        {L"\\Verb\\1", L"&Look,0,3"},
        {L"\\Verb\\2", L"&Widen,0,2"},
    };
    for (const auto& [key, text] : entries)
        RegSetValueW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + classText + key).c_str(), REG_SZ, text, 0);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, void*) {
    thisLibrary = instance;
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** out) {
    static TileFactory tiles(kTileClass), otherTiles(kOtherTileClass);
    return (classId == kOtherTileClass ? otherTiles : tiles).QueryInterface(id, out);
}

STDAPI DllRegisterServer() {
    Register(kTileClass, L"Test Tile");
    Register(kOtherTileClass, L"Other Test Tile");
    return S_OK;
}
