// The class of a stored object, and the two ways of handing the object to another server.
#pragma once

#include "platform/ole_kit/com.h"

/// What the registry calls the class.
TaskText KitUserTypeOfClass(const CLSID& classId);

struct StoredType {
    CLIPFORMAT format = 0;
    TaskText userType;
};

/// Empty when the storage does not say.
StoredType KitStoredType(IStorage& storage);

/// Marks an unloaded object's storage, so that the server of another class converts it when it next loads it.
/// A failure leaves the storage as it was.
HRESULT KitConvertStorage(IStorage& storage, const CLSID& newClass);

/// Has the whole system open objects of one class with the server of another. It writes HKEY_CLASSES_ROOT.
HRESULT KitTreatAs(const CLSID& oldClass, const CLSID& newClass, const wchar_t* oldUserType);
