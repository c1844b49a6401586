/*
 * Opens, creates, copies, commits and empties compound storages, all in one shared mode. Because
 * that mode is transacted, changes to a storage last only once it is committed, and those of a
 * child reach the disk only when its parents are committed too. The functions that return a
 * storage give a null one on failure, without the reason.
 */
#include "platform/ole_kit/storage.h"

#include <vector>

#include "platform/base/device_names.h"

namespace {

constexpr DWORD kMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

}  // namespace

ComRef<IStorage> KitCreateTemporaryStorage() {
    ComRef<IStorage> storage;
    // With no name given, the system makes up one for a temporary file.
    StgCreateDocfile(nullptr, kMode | STGM_CREATE | STGM_DELETEONRELEASE, 0, storage.Out());
    return storage;
}

ComRef<IStorage> KitOpenRootStorage(const char* path) {
    ComRef<IStorage> storage;
    if (PathNamesDevice(path))
        return storage;
    wchar_t widePath[kPathSize];
    KitWiden(widePath, path);
    StgOpenStorage(widePath, nullptr, kMode, nullptr, 0, storage.Out());
    return storage;
}

ComRef<IStorage> KitCreateChildStorage(IStorage& parent, const wchar_t* name) {
    ComRef<IStorage> storage;
    parent.CreateStorage(name, kMode | STGM_FAILIFTHERE, 0, 0, storage.Out());
    return storage;
}

ComRef<IStorage> KitOpenChildStorage(IStorage& parent, const wchar_t* name) {
    ComRef<IStorage> storage;
    parent.OpenStorage(name, nullptr, kMode, nullptr, 0, storage.Out());
    return storage;
}

bool KitCommitStorage(IStorage& storage) {
    HRESULT result = storage.Commit(STGC_DEFAULT);
    // Only a full disk leads to the second try. Overwriting needs less room, but a failure halfway
    // can cost the old contents.
    if (result == STG_E_MEDIUMFULL)
        result = storage.Commit(STGC_OVERWRITE);
    return SUCCEEDED(result);
}

bool KitCopyStorage(IStorage& source, IStorage& target) {
    // Only the target is committed, not the storage that contains it.
    return SUCCEEDED(source.CopyTo(0, nullptr, nullptr, &target)) && KitCommitStorage(target);
}

void KitEmptyStorage(IStorage& storage) {
    // The names come first: an enumeration need not survive a change of what it enumerates.
    std::vector<TaskText> names;
    ComRef<IEnumSTATSTG> elements;
    if (SUCCEEDED(storage.EnumElements(0, nullptr, 0, elements.Out()))) {
        // Each name is handed to a TaskText, which keeps it until the elements are destroyed.
        for (STATSTG element; elements->Next(1, &element, nullptr) == S_OK;)
            names.emplace_back(element.pwcsName);
    }
    for (const TaskText& name : names)
        storage.DestroyElement(name.Get());
}
