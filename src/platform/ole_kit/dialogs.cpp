#include "platform/ole_kit/dialogs.h"

OleDialogs& KitDialogs() {
    static OleDialogs dialogs{
        .insertObject = [](OLEUIINSERTOBJECTA& request) { return OleUIInsertObjectA(&request); },
        .pasteSpecial = [](OLEUIPASTESPECIALA& request) { return OleUIPasteSpecialA(&request); },
        .editLinks = [](OLEUIEDITLINKSA& request) { return OleUIEditLinksA(&request); },
        .convert = [](OLEUICONVERTA& request) { return OleUIConvertA(&request); },
        .prompt =
            [](int dialog, HWND owner, const char* application, const char* objectType) {
                // The title comes first, then what the template's text refers to.
                return OleUIPromptUserA(dialog, owner, application, objectType);
            },
    };
    return dialogs;
}
