/*
 * Registers the test server, has the Insert Object dialog answered with its class, and gets at the
 * state behind an object through an interface of its own.
 */
#include "support/test_tiles.h"

#include <cstdlib>
#include <string>

#include "document/document.h"
#include "objects/page_lists.h"
#include "res/docwin.h"

void RegisterTileServer() {
    const std::string path = std::string(std::getenv("PLUMTAG_BUILD")) + "\\bin\\test_server.dll";
    FindExport<HRESULT WINAPI()>(LoadLibraryA(path.c_str()), "DllRegisterServer")();
}

void UseTileServer() {
    RegisterTileServer();
    KitDialogs().insertObject = [](OLEUIINSERTOBJECTA& request) -> UINT {
        request.clsid = kTileClass;
        return OLEUI_OK;
    };
}

TileState& TileOf(ContainerLine& line) {
    void* state = nullptr;
    if (CntLineLoad(line))
        line.object->QueryInterface(kTileStateId, &state);
    return *static_cast<TileState*>(state);
}

TileState& TileOf(const OleObject& object) {
    return TileOf(*object.node->line);
}

OleObject& InsertTile(TestBoard& test, POINT at) {
    UseTileServer();
    // The click inserts only while the object tool is active, and the new object is then read as
    // the view's current one.
    test.Command(cmd::OleTool);
    test.Click(at);
    return *As<OleObject>(test.view.currentObject);
}

std::vector<OleObject*> OleObjectsOf(const Document& doc) {
    std::vector<OleObject*> found;
    for (PageObject& object : ObjectChain(doc.pages[0].first)) {
        // The chain runs front to back; inserting at the beginning reverses it, so A, B, C comes
        // out as C, B, A.
        if (auto* ole = As<OleObject>(&object))
            found.insert(found.begin(), ole);
    }
    return found;
}
