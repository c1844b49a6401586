// Monikers, the running object table, and the calls that every container makes on an object that it has loaded.
#pragma once

#include "platform/ole_kit/com.h"

ComRef<IMoniker> KitFileMoniker(const char* path);

/// Registers an object weakly under a moniker. The registration in `cookie` is revoked only afterwards, so that the
/// object never appears to have stopped.
void KitRegisterAsRunning(IUnknown& object, IMoniker& moniker, DWORD& cookie);
void KitRevokeAsRunning(DWORD& cookie);

/// Connects a loaded object to its container: view notices for one aspect, the host names, and the contained mark.
/// `adviseFlags` are ADVF values.
void KitSetupAdvises(IOleObject& object, DWORD aspect, const wchar_t* application, const wchar_t* document,
                     IAdviseSink& sink, DWORD adviseFlags = 0);

/// The class that the user knows the object by; all zeros when it does not say.
CLSID KitUserClass(IOleObject& object);

/// `form` is a USERCLASSTYPE value.
TaskText KitUserType(IOleObject& object, DWORD form);

/// Whether the object has that OLEMISC bit for the aspect.
bool KitHasStatus(IOleObject& object, DWORD aspect, DWORD status);

/// Whether the object lists the verb as one that leaves it unchanged.
bool KitVerbNeverDirties(IOleObject& object, LONG verb);
