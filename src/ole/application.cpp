#include "ole/application.h"

#include "ole/container.h"
#include "platform/ole_kit/data.h"
#include "res/shared_resources.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kWantedQueueSize = 96;
constexpr int kQueueSizeStep = 8;
constexpr WORD kOleMajorVersion = 23;
constexpr WORD kOleMinorVersion = 639;
constexpr int kErrorTextSize = 256;

// Calls between programs travel as posted messages.
bool EnlargeMessageQueue() {
    for (int size = kWantedQueueSize; size > 0; size -= kQueueSizeStep) {
        if (SetMessageQueue(size))
            return true;
    }
    return false;
}

bool OleIsRecentEnough() {
    const DWORD version = OleBuildVersion();
    return HIWORD(version) == kOleMajorVersion && LOWORD(version) >= kOleMinorVersion;
}

void SetUpFormats(ContainerApplication& app) {
    const auto registered = [](const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); };
    app.embeddedObjectFormat = registered("Embedded Object");
    app.linkSourceFormat = registered("Link Source");
    app.objectDescriptorFormat = registered("Object Descriptor");
    app.linkSourceDescriptorFormat = registered("Link Source Descriptor");

    const FORMATETC embedded = KitFormat(app.embeddedObjectFormat, TYMED_ISTORAGE);
    const FORMATETC metafile = KitFormat(CF_METAFILEPICT, TYMED_MFPICT);
    const FORMATETC link = KitFormat(app.linkSourceFormat, TYMED_ISTREAM);
    app.transferFormats = {embedded, KitFormat(app.objectDescriptorFormat, TYMED_HGLOBAL), metafile, link,
                           KitFormat(app.linkSourceDescriptorFormat, TYMED_HGLOBAL)};

    constexpr const char* kStatic = "a static picture";
    app.pasteEntries = {{
        {embedded, "%s", "%s", OLEUIPASTE_PASTE | OLEUIPASTE_ENABLEICON, 0},
        {metafile, "Picture (Metafile)", kStatic, OLEUIPASTE_PASTEONLY, 0},
        {KitFormat(CF_DIB, TYMED_HGLOBAL), "Picture (DIB)", kStatic, OLEUIPASTE_PASTEONLY, 0},
        {KitFormat(CF_BITMAP, TYMED_GDI), "Picture (Bitmap)", kStatic, OLEUIPASTE_PASTEONLY, 0},
        {link, "%s", "%s", OLEUIPASTE_LINKTYPE1 | OLEUIPASTE_ENABLEICON, 0},
    }};
    app.linkTypes = {app.linkSourceFormat};
}

}  // namespace

HRESULT ContainerApplication::QueryInterface(REFIID id, void** out) {
    return KitAnswerQuery(id == IID_IUnknown ? this : nullptr, out);
}

ContainerApplication& CntApplication() {
    static ContainerApplication application;
    return application;
}

bool CntStartup(HINSTANCE instance, const CLSID& classId, int nameString) {
    ContainerApplication& app = CntApplication();
    app.classId = classId;
    char name[kApplicationNameSize];
    AppLoadText(instance, nameString, name);
    KitWiden(app.name, name);
    if (!EnlargeMessageQueue() || !OleIsRecentEnough())
        return false;

    if (FAILED(OleInitialize(nullptr))) {
        CntError(shared_str::OleStartFailed);
        return false;
    }
    app.oleInitialised = true;
    SetUpFormats(app);

    app.filter.Setup(app.name, CntMessagePending);
    app.filter.dialogs.busy = false;
    app.filterRegistered = SUCCEEDED(CoRegisterMessageFilter(&app.filter, nullptr));
    if (!app.filterRegistered)
        CntError(shared_str::OleNoMessageFilter);
    return app.filterRegistered;
}

void CntShutdown() {
    ContainerApplication& app = CntApplication();
    if (std::exchange(app.filterRegistered, false))
        CoRegisterMessageFilter(nullptr, nullptr);
    if (std::exchange(app.oleInitialised, false))
        OleUninitialize();
}

void CntError(int stringId) {
    const HWND frame = AppTopWindow();
    char text[kErrorTextSize];
    if (!IsWindowVisible(frame) || AppLoadText(nullptr, stringId, text) == 0)
        return;
    const OleModalScope modal;
    MessageBoxA(frame, text, nullptr, MB_OK | MB_ICONWARNING);
}

void CntModalBegin() {
    ContainerApplication& app = CntApplication();
    if (app.modalNesting++ == 0)
        app.filter.incomingCallAnswer = SERVERCALL_RETRYLATER;
}

void CntModalEnd() {
    ContainerApplication& app = CntApplication();
    if (--app.modalNesting == 0)
        app.filter.incomingCallAnswer = SERVERCALL_ISHANDLED;
}

KitMessageFilter::Dialogs CntFilterDialogsOff() {
    return std::exchange(CntApplication().filter.dialogs, {.busy = false, .notResponding = false});
}

void CntFilterDialogsRestore(KitMessageFilter::Dialogs previous) {
    CntApplication().filter.dialogs = previous;
}

void CntAppLockForDocument() {
    CoLockObjectExternal(&CntApplication(), TRUE, FALSE);
}

void CntMessagePending(MSG& message) {
    if (message.message == WM_PAINT)
        DispatchMessageA(&message);
}
