#include "platform/ole_kit/objects.h"

namespace {

ComRef<IRunningObjectTable> RunningObjects() {
    ComRef<IRunningObjectTable> table;
    GetRunningObjectTable(0, table.Out());
    return table;
}

}  // namespace

ComRef<IMoniker> KitFileMoniker(const char* path) {
    wchar_t widePath[kPathSize];
    KitWiden(widePath, path);
    ComRef<IMoniker> moniker;
    CreateFileMoniker(widePath, moniker.Out());
    return moniker;
}

void KitRegisterAsRunning(IUnknown& object, IMoniker& moniker, DWORD& cookie) {
    DWORD fresh = 0;
    if (const auto table = RunningObjects(); table && FAILED(table->Register(0, &object, &moniker, &fresh)))
        fresh = 0;
    KitRevokeAsRunning(cookie);
    cookie = fresh;
}

void KitRevokeAsRunning(DWORD& cookie) {
    const DWORD old = std::exchange(cookie, 0);
    if (old == 0)
        return;
    if (const auto table = RunningObjects())
        table->Revoke(old);
}

void KitSetupAdvises(IOleObject& object, DWORD aspect, const wchar_t* application, const wchar_t* document,
                     IAdviseSink& sink) {
    if (const auto view = ComRef<IViewObject>::Query(&object))
        view->SetAdvise(aspect, 0, &sink);
    object.SetHostNames(application, document);
    OleSetContainedObject(&object, TRUE);
}
