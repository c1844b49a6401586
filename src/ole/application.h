// What the process as a whole keeps of OLE: its class and name, the message filter, and the formats of data transfer.
#pragma once

#include <array>

#include "platform/base/scoped.h"
#include "platform/ole_kit/message_filter.h"

// After the main OLE header, which it depends on.
#include <oledlg.h>

inline constexpr int kApplicationNameSize = 128;

struct ContainerApplication final : IUnknown {
    CLSID classId{};
    wchar_t name[kApplicationNameSize] = L"";  ///< What servers and prompts call the program.
    ULONG references = 0;                      ///< Only counted: the record is never freed.
    bool oleInitialised = false;
    KitMessageFilter filter;
    bool filterRegistered = false;
    int modalNesting = 0;

    CLIPFORMAT embeddedObjectFormat = 0;
    CLIPFORMAT linkSourceFormat = 0;
    CLIPFORMAT objectDescriptorFormat = 0;
    CLIPFORMAT linkSourceDescriptorFormat = 0;
    std::array<FORMATETC, 5> transferFormats{};  ///< A copied object is offered in the first three.
    std::array<OLEUIPASTEENTRYA, 5> pasteEntries{};
    std::array<UINT, 1> linkTypes{};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

ContainerApplication& CntApplication();

/// Shows a string of the shared library in a warning box, unless the frame is hidden.
void CntError(int stringId);

/// While a modal OLE dialog is open, other programs are asked to call again later. The pair nests.
void CntModalBegin();
void CntModalEnd();

struct OleModalScope : NonCopyable {
    OleModalScope() { CntModalBegin(); }
    ~OleModalScope() { CntModalEnd(); }
};

/// For calls that may wait for another program without the user having asked for anything.
KitMessageFilter::Dialogs CntFilterDialogsOff();
void CntFilterDialogsRestore(KitMessageFilter::Dialogs previous);

void CntAppLockForDocument();

/// Keeps the windows painted while a call waits.
void CntMessagePending(MSG& message);
