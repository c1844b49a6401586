/*
 * Splits display names into a file and an item, joins them into monikers and has OLE parse them.
 * The length that KitFilePartLength measures fits the fileLength that KitSplitDisplayName expects.
 * Nothing here keeps state between calls, and failures come back as a null moniker, a zero length
 * or an HRESULT.
 */
#include "platform/ole_kit/monikers.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kDelimiters = L"!/:\\";
constexpr size_t kLongestItem = 60;

ComRef<IMoniker> FirstPart(IMoniker& moniker) {
    ComRef<IEnumMoniker> parts;
    ComRef<IMoniker> first;
    // A moniker that is not a composite may succeed here with no enumerator; it is then its own
    // first part.
    if (FAILED(moniker.Enum(TRUE, parts.Out())) || !parts || parts->Next(1, first.Out(), nullptr) != S_OK)
        return KitHold(moniker);
    return first;
}

}  // namespace

ItemToken KitFirstItem(std::wstring_view displayName) {
    // Both searches give npos when nothing is found, hence the limits. "!!Sheet1!R1" gives start
    // 2, end 8, the name "Sheet1" and 8 eaten.
    const size_t start = std::min(displayName.find_first_not_of(kDelimiters), displayName.size());
    const size_t end = std::min(displayName.find_first_of(kDelimiters, start), displayName.size());
    return {std::wstring(displayName.substr(start, std::min(end - start, kLongestItem))), end};
}

HRESULT KitParseDisplayName(const CLSID& classId, IBindCtx& context, const wchar_t* displayName, ULONG& eaten,
                            ComRef<IMoniker>& moniker) {
    // The file of a first-generation server does not tell its class, so the name has to.
    std::wstring prefix;
    if (classId != CLSID_NULL && CoIsOle1Class(classId)) {
        if (const TaskText program = KitTakeText([&](wchar_t** out) { return ProgIDFromCLSID(classId, out); }))
            prefix = std::wstring(L"@") + program.Get() + L"!";
    }
    const HRESULT result = MkParseDisplayName(&context, (prefix + displayName).c_str(), &eaten, moniker.Out());
    // The caller counts in its own text, without the prefix. With a prefix of 8 characters, 20
    // eaten become 12; a parse that stopped inside the prefix gives 0 instead of wrapping round.
    eaten -= std::min<ULONG>(eaten, static_cast<ULONG>(prefix.size()));
    return result;
}

ComRef<IMoniker> KitSplitDisplayName(std::wstring_view displayName, size_t fileLength) {
    ComRef<IMoniker> file, item, whole;
    if (FAILED(CreateFileMoniker(std::wstring(displayName.substr(0, fileLength)).c_str(), file.Out())))
        return nullptr;
    if (fileLength >= displayName.size())
        return file;
    const wchar_t delimiter[] = {displayName[fileLength], 0};
    if (SUCCEEDED(CreateItemMoniker(delimiter, std::wstring(displayName.substr(fileLength + 1)).c_str(), item.Out())))
        CreateGenericComposite(file.Get(), item.Get(), whole.Out());
    return whole;
}

ULONG KitFilePartLength(IMoniker& moniker) {
    const ComRef<IMoniker> first = FirstPart(moniker);
    DWORD kind = MKSYS_NONE;
    ComRef<IBindCtx> context;
    // Other monikers may answer with a success code too, so the kind has to be compared as well.
    if (FAILED(first->IsSystemMoniker(&kind)) || kind != MKSYS_FILEMONIKER || FAILED(CreateBindCtx(0, context.Out())))
        return 0;
    const TaskText name =
        KitTakeText([&](wchar_t** out) { return first->GetDisplayName(context.Get(), nullptr, out); });
    return name ? lstrlenW(name.Get()) : 0;
}
