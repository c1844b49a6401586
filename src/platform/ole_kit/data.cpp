#include "platform/ole_kit/data.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ole_kit/objects.h"

namespace {

class FormatEnumerator final : public IEnumFORMATETC {
public:
    explicit FormatEnumerator(std::span<const FORMATETC> formats, size_t position = 0)
        : formats_(formats.begin(), formats.end()), position_(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return KitAnswerQuery(id == IID_IUnknown || id == IID_IEnumFORMATETC ? this : nullptr, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            KitDelete(this);
        return left;
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override {
        const size_t first = position_;
        const HRESULT result = Skip(count);
        std::copy(formats_.begin() + first, formats_.begin() + position_, out);
        if (fetched)
            *fetched = static_cast<ULONG>(position_ - first);
        return result;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const size_t step = std::min<size_t>(count, formats_.size() - position_);
        position_ += step;
        return step == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
        *out = KitNew<FormatEnumerator>(formats_, position_);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<FORMATETC> formats_;
    size_t position_;
    ULONG references_ = 1;
};

DWORD StoredSize(std::wstring_view text) {
    return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
}

ComRef<IStorage> StorageInMemory() {
    ComRef<ILockBytes> bytes;
    ComRef<IStorage> storage;
    if (SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Out())))
        StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                     storage.Out());
    return storage;
}

}  // namespace

const OLEUIPASTEENTRYA* KitPriorityFormat(IDataObject& data, std::span<const OLEUIPASTEENTRYA> table) {
    for (const OLEUIPASTEENTRYA& entry : table) {
        FORMATETC format = entry.fmtetc;
        const bool pastes = entry.dwFlags == OLEUIPASTE_PASTEONLY || (entry.dwFlags & OLEUIPASTE_PASTE) != 0;
        if (pastes && data.QueryGetData(&format) == S_OK)
            return &entry;
    }
    return nullptr;
}

ComRef<IEnumFORMATETC> KitEnumerateFormats(std::span<const FORMATETC> formats) {
    return ComRef<IEnumFORMATETC>::Adopt(KitNew<FormatEnumerator>(formats));
}

ScopedGlobal KitDescribeObject(IOleObject& object, DWORD aspect, const wchar_t* sourceName) {
    const TaskText userType = KitUserType(object, USERCLASSTYPE_FULL);
    const auto link = ComRef<IOleLink>::Query(&object);
    const TaskText linkSource =
        KitTakeText([&](wchar_t** out) { return link ? link->GetSourceDisplayName(out) : E_FAIL; });
    const std::wstring_view type = userType ? userType.Get() : L"";
    const std::wstring_view source = linkSource ? linkSource.Get() : sourceName;

    OBJECTDESCRIPTOR head{};
    head.clsid = KitUserClass(object);
    head.dwDrawAspect = aspect;
    if (const auto view = ComRef<IViewObject2>::Query(&object))
        view->GetExtent(aspect, -1, nullptr, &head.sizel);
    object.GetMiscStatus(aspect, &head.dwStatus);
    head.dwFullUserTypeName = sizeof head;
    head.dwSrcOfCopy = head.dwFullUserTypeName + StoredSize(type);
    head.cbSize = head.dwSrcOfCopy + StoredSize(source);

    ScopedGlobal block(GlobalAlloc(GHND, head.cbSize));
    if (const LockedGlobal<OBJECTDESCRIPTOR> descriptor{block.Get()}) {
        *descriptor.Get() = head;
        wchar_t* texts = reinterpret_cast<wchar_t*>(descriptor.Get() + 1);
        std::ranges::copy(source, std::ranges::copy(type, texts).out + 1);
    }
    return block;
}

std::optional<DWORD> KitDescribedAspect(IDataObject& data, CLIPFORMAT descriptorFormat) {
    FORMATETC format = KitFormat(descriptorFormat, TYMED_HGLOBAL);
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&format, &medium)))
        return std::nullopt;
    const ScopeExit release([&] { ReleaseStgMedium(&medium); });
    const LockedGlobal<OBJECTDESCRIPTOR> descriptor(medium.tymed == TYMED_HGLOBAL ? medium.hGlobal : nullptr);
    if (descriptor.ByteSize() < sizeof(OBJECTDESCRIPTOR))
        return std::nullopt;
    return descriptor->dwDrawAspect;
}

HRESULT KitSaveIntoMedium(const FORMATETC& format, STGMEDIUM& medium, const std::function<HRESULT(IStorage&)>& save) {
    const bool given = medium.tymed != TYMED_NULL;
    if (!(format.tymed & TYMED_ISTORAGE) || (given && medium.tymed != TYMED_ISTORAGE))
        return DV_E_FORMATETC;
    ComRef<IStorage> storage = given ? ComRef<IStorage>::Share(medium.pstg) : StorageInMemory();
    if (!storage)
        return E_OUTOFMEMORY;
    const HRESULT result = save(*storage);
    if (SUCCEEDED(result) && !given) {
        medium.tymed = TYMED_ISTORAGE;
        medium.pstg = storage.Detach();
    }
    return result;
}
