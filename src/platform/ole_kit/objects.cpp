/*
 * Wraps the calls that a container makes on a loaded object and on the running object table. A
 * registration is known by its cookie, which the caller keeps and which is 0 while there is none.
 * Registering and revoking both update that cookie in place. The queries turn a failed call into a
 * neutral answer, such as CLSID_NULL or false.
 */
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
    // The old registration goes even when the new one failed, and the cookie is then 0.
    KitRevokeAsRunning(cookie);
    cookie = fresh;
}

void KitRevokeAsRunning(DWORD& cookie) {
    // Clearing the cookie first makes a second call do nothing.
    const DWORD old = std::exchange(cookie, 0);
    if (old == 0)
        return;
    if (const auto table = RunningObjects())
        table->Revoke(old);
}

void KitSetupAdvises(IOleObject& object, DWORD aspect, const wchar_t* application, const wchar_t* document,
                     IAdviseSink& sink, DWORD adviseFlags) {
    if (const auto view = ComRef<IViewObject>::Query(&object))
        view->SetAdvise(aspect, adviseFlags, &sink);
    object.SetHostNames(application, document);
    OleSetContainedObject(&object, TRUE);
}

CLSID KitUserClass(IOleObject& object) {
    CLSID classId;
    return SUCCEEDED(object.GetUserClassID(&classId)) ? classId : CLSID_NULL;
}

TaskText KitUserType(IOleObject& object, DWORD form) {
    return KitTakeText([&](wchar_t** out) { return object.GetUserType(form, out); });
}

bool KitHasStatus(IOleObject& object, DWORD aspect, DWORD status) {
    DWORD bits = 0;
    // One matching bit is enough when `status` combines several.
    return SUCCEEDED(object.GetMiscStatus(aspect, &bits)) && (bits & status) != 0;
}

bool KitVerbNeverDirties(IOleObject& object, LONG verb) {
    ComRef<IEnumOLEVERB> verbs;
    // A verb that cannot be looked up, or is not listed, counts as one that may change the object.
    if (FAILED(object.EnumVerbs(verbs.Out())) || !verbs)
        return false;
    for (OLEVERB entry; verbs->Next(1, &entry, nullptr) == S_OK;) {
        // Each name belongs to the caller of Next. Freeing it before the comparison covers the
        // early return as well.
        CoTaskMemFree(entry.lpszVerbName);
        if (entry.lVerb == verb)
            return (entry.grfAttribs & OLEVERBATTRIB_NEVERDIRTIES) != 0;
    }
    return false;
}
