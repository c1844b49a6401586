/*
 * Sends a design as an attachment through a mail library that is found and loaded at start-up.
 * MailStartup takes the library's name from the registry or WIN.INI, looks for that file under the
 * system directory and keeps the handle in one shared variable, which sending and shutdown test
 * before use. MailSendDesign writes a copy of the design into a temporary folder, hands it to the
 * library and then deletes it. With no library loaded the hand-over does nothing.
 */
#include "shell/mail.h"

#include <algorithm>
#include <string>

#include "designer/life_cycle.h"
#include "designs/upcalls.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "platform/base/scoped.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/system_flags.h"
#include "text/layout.h"

namespace {

constexpr char kMessagingKey[] = "SOFTWARE\\Microsoft\\Windows Messaging Subsystem";

/// Only one is called, but a library that lacks any of them does not offer the Common Messaging Calls.
constexpr const char* kEntryPoints[] = {
    "cmc_query_configuration", "cmc_logon", "cmc_logoff", "cmc_free", "cmc_look_up", "cmc_list", "cmc_send",
    "cmc_send_documents",      "cmc_read",  "cmc_act_on"};

using SendDocuments = DWORD WINAPI(const char* recipients, const char* subject, const char* note, DWORD flags,
                                   const char* paths, const char* names, const char* delimiter, DWORD window);

constexpr DWORD kSendDialogRequested = 0x0000001;
constexpr DWORD kErrorDialogsAllowed = 0x1000000;
constexpr DWORD kLogonDialogAllowed = 0x2000000;
constexpr char kListDelimiter[] = ";";

constexpr unsigned kUntitledNumber = 0x7cff;
constexpr int kExtensionSize = 5;

// Once MailStartup has returned, this is null unless all the entry points were found, so a null
// test is enough for the other functions.
HMODULE library = nullptr;

std::string RegistryText(HKEY key, const char* name, const char* fallback) {
    char text[kPathSize] = "";
    DWORD type = 0;
    // The buffer starts zeroed and its last byte is kept from the query, so text stored without a
    // terminator still ends properly. A value too long for the rest makes the query fail, which
    // gives the fallback.
    DWORD size = sizeof text - 1;
    const bool found =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS;
    return found && type == REG_SZ ? text : fallback;
}

/// Empty when the system has no mail.
std::string LibraryName() {
    if (HKEY opened; RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMessagingKey, 0, KEY_QUERY_VALUE, &opened) == ERROR_SUCCESS) {
        const ScopedRegistryKey key(opened);
        // Once this key opens, its answer is final: WIN.INI is not consulted even when mail is
        // switched off here.
        return RegistryText(opened, "CMC", "").starts_with('1') ? RegistryText(opened, "CMCDLLNAME32", "MAPI32.DLL")
                                                                : "";
    }
    char name[kPathSize] = "";
    if (!AppHasNewShell() && GetProfileIntA("Mail", "CMC", 0) != 0)
        GetProfileStringA("Mail", "CMCDLLNAME", "MAPI.DLL", name, sizeof name);
    return name;
}

// The path is meaningful only on success. An empty name fails before a folder is tried.
bool FindLibrary(const std::string& name, std::span<char> path) {
    char folder[kPathSize] = "";
    GetSystemDirectoryA(folder, sizeof folder);
    const auto isThere = [&] { return PathJoin(folder, path, name.c_str()) && PathExists(path.data()); };
    return !name.empty() &&
           (isThere() || (AppSystemFlags.Has(SystemFlag::WindowsNt) && AppendText(folder, "32") && isThere()));
}

void MailSendDocuments(const char* paths, const char* names) {
    if (auto* send = library ? FindExport<SendDocuments>(library, "cmc_send_documents") : nullptr)
        send(nullptr, "", "", kSendDialogRequested | kErrorDialogsAllowed | kLogonDialogAllowed, paths, names,
             kListDelimiter, 0);
}

void MailTempName(std::span<char> name) {
    char extension[kExtensionSize];
    AppLoadText(AppMainModule, str::DesignExtension, extension);
    // Gives "~lx7cff" followed by the loaded extension.
    FormatText(name, "~lx%04x%s", kUntitledNumber, extension);
}

void AttachmentName(const Document& document, std::span<char> name) {
    if (document.path[0])
        PathFileName(document.path, name);
    else
        MailTempName(name);
    // The mail program would take what follows the delimiter for a second file.
    std::ranges::replace(name.first(TextIn(name).size()), kListDelimiter[0], '_');
}

bool SaveCopy(DesignRecord& design, Document& document, DocView& view, const char* path) {
    // The design's own file is not written here, so its modified state has to come out as it went
    // in.
    const ScopedValue modified(document.modified, document.modified);
    const std::string ownPath = document.path;
    CopyText(document.path, path);
    document.flags2.Set(DocFlag2::SavingCopy);
    const bool saved = DcmSaveDesign(design, document, view, SaveName::Keep);
    document.flags2.Clear(DocFlag2::SavingCopy);
    CopyText(document.path, ownPath);
    // Has to follow the return of the own path, or the laid-out file name fields could keep
    // showing the copy's.
    if (document.flags.Has(DocFlag::FileNameFields))
        LayReformatDocument(document, view);
    return saved;
}

}  // namespace

bool MailStartup() {
    char path[kPathSize];
    library = FindLibrary(LibraryName(), path) ? LoadLibraryA(path) : nullptr;
    // A library that lacks even one entry point is released at once, which also clears the handle.
    if (library && !std::ranges::all_of(kEntryPoints, [](const char* name) { return GetProcAddress(library, name); }))
        MailShutdown();
    return MailAvailable();
}

void MailShutdown() {
    if (library)
        FreeLibrary(std::exchange(library, nullptr));
}

bool MailAvailable() {
    return library != nullptr;
}

void MailSendDesign(DesignRecord& design, Document& document, DocView& view) {
    // In a folder of its own the copy can have the design's name without getting in the way of any other file.
    char folder[kPathSize], name[kPathSize], path[kPathSize];
    AttachmentName(document, name);
    // The directory is made last, so a failure in this line leaves none behind to remove.
    if (!PathTempFileName(nullptr, folder) || !PathJoin(folder, path, name) || !CreateDirectoryA(folder, nullptr)) {
        WpvError(view.window, str::CannotCreateTempFile);
        return;
    }
    if (SaveCopy(design, document, view, path))
        MailSendDocuments(path, name);
    // Also reached when the save failed. The file goes first because Windows removes only empty
    // directories.
    FileDelete(path);
    RemoveDirectoryA(folder);
}
