/*
 * Keeps the running dialogs and tab pages as a linked list of sessions, newest first, and decides
 * when each one goes away. A session is added before its window exists, is bound to the window
 * during WM_CREATE, and is found by that window from then on. Finding one also locks it, and
 * DrtUnlockSession gives the lock back. DrtEnd only tells the callback and marks the session; the
 * last unlock discards it and closes the window. The list is a plain global without
 * synchronisation.
 */
#include "dialogs/fields/session.h"

#include <type_traits>

#include "dialogs/fields/field_kinds.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/manager/record.h"
#include "foundation/memory.h"
#include "foundation/told_failures.h"
#include "graphics/colour_list.h"
#include "graphics/printing/papers.h"
#include "runtime/help.h"

namespace {

DialogSession* newestSession = nullptr;

template <typename Predicate>
DialogSession* FindSession(Predicate matches) {
    DialogSession* session = newestSession;
    while (session && !matches(*session))
        session = session->next;
    return session;
}

void DrtReleaseFieldResources(std::span<DialogField> fields) {
    for (DialogField& field : fields) {
        // Each resource is taken out of the field as it is released, so a second pass does
        // nothing. That matters because a page's fields are also part of its dialog's table and
        // can be passed over twice.
        if (field.savedHelpContext >= 0)
            HelpSetContext(std::exchange(field.savedHelpContext, -1));
        delete std::exchange(field.papers, nullptr);
        if (IsColourList(field))
            field.Colours().dialog = nullptr;
    }
}

/// A page's pane is left to go with its dialog.
void EndPages(const DialogSession& session) {
    for (const DialogField& field : session.fields) {
        if (field.type != FieldType::TabPages)
            continue;
        for (TabPageEntry& page : field.Pages()) {
            // The page's session may already be discarded, so the pointer is only compared with
            // the addresses of live sessions before it is used.
            if (const DialogSession* pageSession = std::exchange(page.session, nullptr))
                if (FindSession([&](const DialogSession& live) { return &live == pageSession; }))
                    DrtEnd(pageSession->window, session.endCode);
            page.pane = nullptr;
            page.flags.Clear(TabPageFlag::PaneCreated);
        }
    }
}

void Discard(DialogSession* session) {
    DialogSession** link = &newestSession;
    // Walking the links themselves spares a special case for the head. The session must be in the
    // list, or the walk runs off its end.
    while (*link != session)
        link = &(*link)->next;
    *link = session->next;

    DrtReleaseFieldResources(session->fields);
    if (session->ownsFields)
        DrtFreeFields(session->fields.data(), static_cast<int>(session->fields.size()));
    MemFree(session);
    if (!newestSession)
        DrtReleaseUnitNames();
}

/// Runs a dialog with a new session, which is dropped again when no window is left to end it. A session that memory
/// ran short for since `since` shows no dialog, which the user is told.
template <typename Run>
auto RunWithSession(const FailureMark& since, DialogSession* session, HWND owner, Run run) -> decltype(run()) {
    if (!session) {
        const int notShown = DlgNotShown(owner, since);
        if constexpr (std::is_same_v<decltype(run()), int>)
            return notShown;
        else
            return {};
    }
    const auto result = run();
    // The session is looked up by address because the run may already have discarded it. A
    // modeless dialog that is still open keeps its session; one whose window was never created is
    // dropped here.
    if (FindSession([&](const DialogSession& live) { return &live == session && !IsWindow(live.window); })) {
        EndPages(*session);
        Discard(session);
    }
    return result;
}

}  // namespace

DialogSession* DrtAddSession(SessionKind kind, HMODULE module, DialogCallback callback, std::span<DialogField> fields,
                             void* userData, HWND window) {
    auto* session = MemNew<DialogSession>();
    if (!session)
        return nullptr;
    *session = {kind, module, callback ? callback : DrtDefaultCallback, fields, userData, window};
    session->next = std::exchange(newestSession, session);
    return session;
}

void DrtBindSession(HWND window) {
    // Takes the newest session, so a session must be added directly before its window is created.
    // One that already has a window is left as it is.
    if (newestSession && !newestSession->window)
        newestSession->window = window;
}

HeldSession DrtFindSession(HWND window) {
    // A null window is refused, since it would match a session whose window does not exist yet.
    DialogSession* session = FindSession([&](const DialogSession& live) { return window && live.window == window; });
    if (session)
        ++session->locks;
    return HeldSession(session);
}

HeldSession DrtFindOuterSession(HWND window) {
    const HeldRecord record(DlgGetRecord(window));
    return DrtFindSession(record ? DlgTopOf(*record)->window : window);
}

void DrtUnlockSession(DialogSession* session) {
    if (--session->locks > 0 || !session->endPending)
        return;
    // The kind, window and end code are needed after Discard has freed the session. The window is
    // closed last, so messages sent while it closes no longer find the session.
    const DialogSession ended = *session;
    Discard(session);
    if (ended.kind == SessionKind::Modal)
        DlgEnd(ended.window, ended.endCode);
    else if (ended.kind == SessionKind::Modeless)
        DestroyWindow(ended.window);
}

int DrtRunModal(HMODULE module, int dialogId, HWND owner, DialogCallback callback, DialogField* fields, int count,
                void* userData) {
    // Taken before DrtAddSession, so that a failure to allocate the session counts as happening
    // since the mark.
    const FailureMark mark;
    return RunWithSession(mark, DrtAddSession(SessionKind::Modal, module, callback, std::span(fields, count), userData),
                          owner, [&] { return DlgRunModal(module, dialogId, owner, DrtDialogProc); });
}

HWND DrtRunModeless(HMODULE module, int dialogId, HWND owner, DialogCallback callback, DialogField* fields, int count,
                    void* userData) {
    const FailureMark mark;
    return RunWithSession(mark,
                          DrtAddSession(SessionKind::Modeless, module, callback, std::span(fields, count), userData),
                          owner, [&] { return DlgCreateModeless(module, dialogId, owner, DrtDialogProc); });
}

void DrtEnd(HWND window, int endCode) {
    const HeldSession session = DrtFindSession(window);
    if (!session)
        return;
    session->endCode = endCode;
    // A second call only replaces the end code; the callback gets msg::DialogEnd once.
    if (std::exchange(session->endPending, true))
        return;
    session->ending = true;
    const bool handedOver = session->Call(nullptr, msg::DialogEnd, endCode) != 0;
    EndPages(*session);
    // The fields of a page belong to the table of its dialog.
    session->ownsFields = handedOver && session->kind != SessionKind::Page;
}
