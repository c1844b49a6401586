// Compound storages as a container uses them: always transacted, exclusive and writable.
#pragma once

#include "platform/ole_kit/com.h"

/// A compound file that is deleted when it is released.
ComRef<IStorage> KitCreateTemporaryStorage();
ComRef<IStorage> KitOpenRootStorage(const char* path);

/// Fails when an element of that name exists.
ComRef<IStorage> KitCreateChildStorage(IStorage& parent, const wchar_t* name);
ComRef<IStorage> KitOpenChildStorage(IStorage& parent, const wchar_t* name);

/// When the disk has no room for a safe commit, the old contents are overwritten instead.
bool KitCommitStorage(IStorage& storage);

/// Copies everything and commits the target.
bool KitCopyStorage(IStorage& source, IStorage& target);

/// Destroys every element. Like any other change, that can be reverted.
void KitEmptyStorage(IStorage& storage);
