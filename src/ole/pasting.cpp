// Making objects of what is on the clipboard.
#include <algorithm>

#include "document/upcalls.h"
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/data.h"
#include "platform/ole_kit/presentation.h"

namespace {

constexpr int kPasteSpecialTopic = 30002;

ComRef<IDataObject> ClipboardData() {
    ComRef<IDataObject> data;
    return SUCCEEDED(OleGetClipboard(data.Out())) ? data : nullptr;
}

UINT CALLBACK PasteSpecialHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return CntHelpHook(kPasteSpecialTopic, dialog, message, wParam);
}

OLEUIPASTESPECIALA PasteRequest(HWND owner, IDataObject& data, std::span<OLEUIPASTEENTRYA> table) {
    OLEUIPASTESPECIALA request{};
    request.cbStruct = sizeof request;
    request.dwFlags = PSF_SHOWHELP | PSF_SELECTPASTE;
    request.hWndOwner = owner;
    request.lpszCaption = "Paste Special";
    request.lpfnHook = PasteSpecialHook;
    request.lpSrcDataObj = &data;
    request.arrPasteEntries = table.data();
    request.cPasteEntries = static_cast<int>(table.size());
    request.arrLinkTypes = CntApplication().linkTypes.data();
    request.cLinkTypes = static_cast<int>(CntApplication().linkTypes.size());
    return request;
}

}  // namespace

std::vector<OLEUIPASTEENTRYA> CntBuildPasteTable(std::span<const UINT> pictureFormats) {
    const auto& known = CntApplication().pasteEntries;
    std::vector<OLEUIPASTEENTRYA> table{known.front()};
    for (UINT format : pictureFormats) {
        std::ranges::copy_if(known, std::back_inserter(table),
                             [&](const OLEUIPASTEENTRYA& entry) { return entry.fmtetc.cfFormat == format; });
    }
    table.push_back(known.back());
    return table;
}

bool CntCanPaste(std::span<const UINT> pictureFormats) {
    const auto table = CntBuildPasteTable(pictureFormats);
    const auto data = ClipboardData();
    return data && KitPriorityFormat(*data, table) == &table.front();
}

ContainerNode* CntPaste(ContainerDocument& container) {
    const auto data = ClipboardData();
    if (!data || !KitPriorityFormat(*data, CntApplication().pasteEntries))
        return nullptr;
    return CntAdoptLine(CntLineCreateFromData(container, *data, DataMode::Embed, 0, {}));
}

PasteChoice CntPasteSpecial(HWND owner, ContainerDocument& container, std::span<const UINT> pictureFormats) {
    const auto data = ClipboardData();
    if (!data)
        return {};
    auto table = CntBuildPasteTable(pictureFormats);
    OLEUIPASTESPECIALA request = PasteRequest(owner, *data, table);
    const UINT answer = KitDialogs().pasteSpecial(request);
    const MetafilePicture icon(request.hMetaPict);
    const int row = request.nSelectedIndex;
    if (answer != OLEUI_OK || row < 0 || row >= std::ssize(table))
        return {};

    const CLIPFORMAT format = table[row].fmtetc.cfFormat;
    if (row > 0 && row < std::ssize(table) - 1)
        return {.pictureFormat = format};
    const DataMode mode = request.dwFlags & PSF_SELECTPASTELINK ? DataMode::Link : DataMode::Embed;
    const IconChoice choice{(request.dwFlags & PSF_CHECKDISPLAYASICON) != 0, icon.Get()};
    return {.node = CntAdoptLine(CntLineCreateFromData(container, *data, mode, format, choice))};
}
