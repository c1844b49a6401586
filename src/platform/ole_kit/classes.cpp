#include "platform/ole_kit/classes.h"

#include <string>

TaskText KitUserTypeOfClass(const CLSID& classId) {
    return KitTakeText([&](wchar_t** out) { return OleRegGetUserType(classId, USERCLASSTYPE_FULL, out); });
}

StoredType KitStoredType(IStorage& storage) {
    StoredType type;
    type.userType = KitTakeText([&](wchar_t** out) { return ReadFmtUserTypeStg(&storage, &type.format, out); });
    return type;
}

HRESULT KitConvertStorage(IStorage& storage, const CLSID& newClass) {
    CLSID oldClass;
    HRESULT result = ReadClassStg(&storage, &oldClass);
    if (FAILED(result))
        return result;
    const StoredType old = KitStoredType(storage);
    const auto label = [&](const CLSID& classId, const TaskText& userType) {
        wchar_t none[] = L"";
        const HRESULT written = WriteClassStg(&storage, classId);
        return FAILED(written) ? written : WriteFmtUserTypeStg(&storage, old.format, userType ? userType.Get() : none);
    };

    result = label(newClass, KitUserTypeOfClass(newClass));
    if (SUCCEEDED(result))
        result = SetConvertStg(&storage, TRUE);
    if (FAILED(result))
        label(oldClass, old.userType);
    return result;
}

HRESULT KitTreatAs(const CLSID& oldClass, const CLSID& newClass, const wchar_t* oldUserType) {
    const HRESULT result = CoTreatAsClass(oldClass, newClass);
    if (result != REGDB_E_CLASSNOTREG)
        return result;

    // The old server was never installed here, so its class has no key to hold the entry yet.
    const TaskText classText = KitTakeText([&](wchar_t** out) { return StringFromCLSID(oldClass, out); });
    if (!classText)
        return E_OUTOFMEMORY;
    const std::wstring key = std::wstring(L"CLSID\\") + classText.Get();
    if (RegSetValueW(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, oldUserType ? oldUserType : L"", 0) != ERROR_SUCCESS)
        return REGDB_E_WRITEREGDB;
    return CoTreatAsClass(oldClass, newClass);
}
