// Between monikers and the display names that users read and type.
#pragma once

#include <string>
#include <string_view>

#include "platform/ole_kit/com.h"

struct ItemToken {
    std::wstring name;  ///< Cut to 60 characters.
    size_t eaten = 0;   ///< Up to the next delimiter, those before the name included.
};

/// The first item of a display name.
ItemToken KitFirstItem(std::wstring_view displayName);

/// Parses a display name for an object of that class.
HRESULT KitParseDisplayName(const CLSID& classId, IBindCtx& context, const wchar_t* displayName, ULONG& eaten,
                            ComRef<IMoniker>& moniker);

/// Takes a display name apart without asking any server: a file, and after it perhaps a delimiter and an item.
ComRef<IMoniker> KitSplitDisplayName(std::wstring_view displayName, size_t fileLength);

/// How much of the moniker's display name is the name of a file; 0 when it does not begin with one.
ULONG KitFilePartLength(IMoniker& moniker);
