/*
 * Takes a design from opening to closing, in a board of its own, in a board that is reused, or in
 * a hidden view. Opening and replacing both go through FillBoard, which reads a file or generates
 * a design from a choice and then hands over to BeginEditing. The document carries
 * DocFlag2::Loading from MakeDesignDocument until it is ready for use. What a design was made from
 * is kept in its templateChoice, from which DcmRecordStartup later fills the startup block. Undo
 * records are dropped before the design they refer to is freed or closed.
 */
#include "designer/life_cycle.h"

#include "designer/attach_design.h"
#include "designer/bars/bars.h"
#include "designer/commands/commands.h"
#include "designer/commands/design_undo.h"
#include "designer/module.h"
#include "designer/windows/board_windows.h"
#include "designs/chooser.h"
#include "designs/design_file.h"
#include "designs/navigation.h"
#include "designs/texts.h"
#include "designs/upcalls.h"
#include "dialogs/manager/dialog.h"
#include "dialogs/message_box.h"
#include "document/document.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/new_window.h"
#include "docwin/pane.h"
#include "docwin/selection.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "foundation/busy.h"
#include "foundation/memory.h"
#include "foundation/temp_names.h"
#include "foundation/told_failures.h"
#include "ole/ole_objects.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/foundation.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/startup_block.h"
#include "runtime/window_creation.h"
#include "text/layout.h"

namespace {

// Requests for one layout pass only: whoever sets them clears them when the pass is over, or later
// layouts would go on renewing the fields.
constexpr FlagSet<DocFlag> kRefreshFields{DocFlag::RefreshDates, DocFlag::RefreshUserInfo};

// Number of the last untitled design. It counts up for the whole run, for boards and hidden
// documents alike, and is not taken back when loading fails.
int untitledCount = 0;

// Runs for a newly created document and again after WpvNewDocument has renewed one. Loading stays
// set until BeginEditing or DcmOpenHidden clears it.
void MakeDesignDocument(Document& document) {
    document.kind = DocKind::Design;
    document.flags.Set(kDesignDocFlags);
    document.flags2.Set(DocFlag2::Loading);
    document.speedTools = FrameButtonBar();
}

// Without a place the system picks position and size. The document travels in lParam for the
// window procedures to pick up while the window is being made. Gives null when the window could
// not be made.
HWND CreateBoard(Document& document, const RECT* place, bool minimised) {
    // The low bit keeps the bars from painting a background of their own.
    MDICREATESTRUCTA creation{.szClass = kBoardClass,
                              .szTitle = "",
                              .hOwner = AppMainModule,
                              .x = place ? place->left : CW_USEDEFAULT,
                              .y = place ? place->top : CW_USEDEFAULT,
                              .cx = place ? Width(*place) : CW_USEDEFAULT,
                              .cy = place ? Height(*place) : CW_USEDEFAULT,
                              .style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | dialog_style::NoBackground |
                                       (minimised ? WS_MINIMIZE : DWORD{0}),
                              .lParam = AsParam(&document)};
    return PointerFrom<HWND__>(SendMessageA(FrameMdiClient(), WM_MDICREATE, 0, AsParam(&creation)));
}

// The whole record is reset first, so without a choice blank, user and stock hold their defaults
// and nothing stays from an earlier design.
void RememberChoice(DesignRecord& design, DesignOrigin kind, const char* path, const NewDesignChoice* choice) {
    TemplateChoice& remembered = design.templateChoice;
    remembered = {.kind = kind};
    CopyText(remembered.path, path);
    if (choice) {
        remembered.blank = choice->plain;
        remembered.user = choice->userDesign;
        remembered.stock = choice->stock;
    }
}

// Makes a new design from a template. The refresh flags have to be set before the design is
// attached and stay set until the queued flows are laid out; they are cleared on failure too. A
// layout is handed over only for a custom choice, and the blank zoom steps only when that layout
// also has no base template.
bool GenerateDesign(BoardData& board, const NewDesignChoice& choice) {
    Document& document = *board.document;
    const bool blank = choice.custom && choice.layout.sheet.flags.Has(SheetFlag::NoBaseTemplate);
    document.flags.Set(kRefreshFields);
    DesignRecord* design = DcmAttachDesign(board.rulersFrame, document, *board.view,
                                           {.templatePath = choice.path,
                                            .stock = choice.stock,
                                            .plain = choice.plain,
                                            .generate = true,
                                            .blankZoom = blank ? &kDefaultZoomSteps : nullptr,
                                            .layout = choice.custom ? &choice.layout : nullptr});
    if (design) {
        // Text still waiting in the queue has to be laid out while the refresh flags are set, so
        // this comes before they are cleared.
        LayFinishQueuedFlows(document, *board.view);
        RememberChoice(*design, DesignOrigin::Template, choice.path, &choice);
    }
    document.flags.Clear(kRefreshFields);
    return design != nullptr;
}

// The stored lines may show another user, date or file name, or have been made for another printer.
void RefreshStoredText(Document& document, DocView& view) {
    // RefreshDates is among the triggers because ReadDesign sets it for a new design made from a
    // user design. A design file that is merely opened does not get it there, so its dates are not
    // renewed on that account.
    if (document.flags.HasAny(
            {DocFlag::NeedsRelayout, DocFlag::RefreshDates, DocFlag::FileNameFields, DocFlag::UserInfoFields})) {
        document.flags.Set(DocFlag::RefreshUserInfo);
        LayReformatDocument(document, view);
        document.flags.Clear(kRefreshFields | DocFlag::NeedsRelayout);
    }
}

// With a choice, the file is a user design from which a new one begins.
bool ReadDesign(BoardData& board, const char* path, const NewDesignChoice* userDesign) {
    Document& document = *board.document;
    // A user design serves only as a starting point, so its file is never kept; a design opened
    // for editing may keep a compound file.
    if (!DsnReadFile(document, board.view, board.rulersFrame, path, {},
                     userDesign ? KeepFile::Never : KeepFile::IfCompound))
        return false;
    if (userDesign) {
        // With an empty path the design counts as untitled: DcmAddRecent passes over it, and
        // DcmRecordStartup falls back on the remembered choice instead of naming a file.
        document.path[0] = 0;
        document.fileMark = 0;
        if (document.flags.Has(DocFlag::DateFields))
            document.flags.Set(DocFlag::RefreshDates);
    }
    RefreshStoredText(document, *board.view);
    RememberChoice(*board.design, userDesign ? DesignOrigin::UserDesign : DesignOrigin::DesignFile, path, userDesign);
    return true;
}

// Last step of filling a board, run when the design is complete. It sets title, bars, selection
// and tool, and only then clears the modified flag, so that nothing done during the set-up counts
// as a change by the user.
void BeginEditing(BoardData& board) {
    Document& document = *board.document;
    DocView& view = *board.view;
    WpvSetTitle(document, board.rulersFrame, document.path, str::DesignCaption);
    BrdEnsureBars(board);
    DsnSetCurrent(*board.design, view, 0, 0, 0, CurrentOption::SelectObjects);
    // The preference works once: it suppresses the selection for this design and is cleared, so
    // the next one starts with the text tool again.
    if (AppPrefs().designFlags.Has(DesignPref::NoSelection)) {
        DsnDeselect(view);
        AppPrefs().designFlags.Clear(DesignPref::NoSelection);
    } else {
        WpvSetTool(view, Tool::Text);
    }
    DsnToolModeChanged(view, view.tool);
    // The assignment inside the call stores the state in the design as well as passing it on.
    DsnEnableTextTools(view, board.design->textToolsEnabled = view.EditsText());
    DcmObjectStatus(board);
    OclRegisterDropTarget(view);
    document.modified = false;
    document.flags2.Clear(DocFlag2::Loading);
    WpvActivate(document, view, IsIconic(board.board));
}

void TakeKeyboard(BoardData& board) {
    WpvNotifyModeless(board.document, board.view);
    SetFocus(board.board);
    WpvSetSelectionShown(*board.view, true);
}

// There are three cases. A path alone opens that file; a path with a user design choice reads the
// file and makes it untitled; no path generates from the choice, which must then not be null. On
// false the board is left half filled, and the caller has to dispose of it.
bool FillBoard(BoardData& board, const NewDesignChoice* choice, const char* path) {
    // The drawing context stays open through reading, layout and BeginEditing, and is released on
    // return.
    const ViewDc context(*board.view);
    WpvInitView(*board.view);
    const NewDesignChoice* userDesign = choice && choice->userDesign ? choice : nullptr;
    // Only designs without a file of their own take a number, which stands in for the file name in
    // titles.
    if (!path || userDesign)
        board.document->number = ++untitledCount;
    if (!context) {
        // The system refused the view's drawing context, for want of memory of its own.
        MemRefuse();
        return false;
    }
    if (!(path ? ReadDesign(board, path, userDesign) : GenerateDesign(board, *choice)))
        return false;
    BeginEditing(board);
    return true;
}

// Makes document, window and design in that order, and undoes them on failure. Until a board with
// a view exists the document belongs to this function and is freed here; after that it goes with
// the window.
BoardData* OpenBoard(bool minimised, const NewDesignChoice* choice, const char* path, const RECT* place) {
    const FailureMark mark;
    const WindowInFront front = WpvWindowInFront(minimised);
    const HiddenMdiClient hidden(front.maximised);
    const BusyScope busy(AppTopWindow(), str::LoadingDesign);
    Document* document = WpvCreateDocument(&kDesignPage);
    if (!document)
        return nullptr;
    MakeDesignDocument(*document);

    const HWND window = CreateBoard(*document, place, minimised);
    // The window can exist without a usable board or view, so both are checked before the document
    // is taken to have changed owner.
    BoardData* board = window ? BrdGetWindowData(window) : nullptr;
    if (board && board->view) {
        if (front.maximised)
            ShowWindow(window, SW_SHOWMAXIMIZED);
        if (FillBoard(*board, choice, path))
            return board;
        // The view has to leave the frame while it still exists, that is, before the window is
        // destroyed below.
        WpvLeaveFrame(*board->document, *board->view);
    } else {
        // The system refused a window, or memory ran short while it was made. Otherwise the surface owns the document.
        RecNoteSystemShortage(mark);
        WpvFreeDocument(document);
    }
    // Reached by both failures: a board that could not be filled, and a window made without a
    // view. The front is given back last, once the failed window is gone.
    if (window)
        SendMessageA(FrameMdiClient(), WM_MDIDESTROY, AsParam(window), 0);
    WpvGiveBackFront(front);
    return nullptr;
}

// Strips a board down to an empty document while its windows stay. Undo goes first, then the
// design, then the board's data, and the document is renewed last. On false the board has no
// design to show, and DcmReplaceDesign closes it.
bool EmptyBoard(BoardData& board) {
    Document& document = *board.document;
    DunForgetDocument(&document);
    document.flags2.Set(DocFlag2::Loading);
    if (board.design) {
        board.design->sheet.flags.Set(SheetFlag::FreeTextTool);
        WpvSetTool(*board.view, Tool::Text);
        DsnFree(board.design);
    }
    BrdDataTeardown(board);
    WpvInitView(*board.view);
    if (!WpvNewDocument(document, &kDesignPage, 0))
        return false;
    MakeDesignDocument(document);
    return true;
}

}  // namespace

HWND DcmOpenDesignWindow(bool minimised, const NewDesignChoice* choice, const char* path, const RECT* place,
                         bool userDesign) {
    // The readers of designs and templates tell of their own failures; the window, the document and the view made
    // before them do not, and when one of those failed for want of memory the user hears of it here.
    const FailureMark mark;
    // Checked before anything is created, so that an unreadable file does not cause a window to be
    // opened and closed again.
    if (path && !DsnLooksReadable(path))
        return nullptr;
    BoardData* board = OpenBoard(minimised, choice, path, place);
    if (!board) {
        RecTellShortage(mark);
        return nullptr;
    }
    // This has to follow the loading, since ReadDesign resets the mark when it begins a new
    // design. DcmAddRecent and DcmRecordStartup pass the mark on as the user design flag.
    if (userDesign)
        board->document->fileMark = 1;
    if (path)
        PathSweepLeftoversBeside(path);
    TakeKeyboard(*board);
    return board->board;
}

// False has two meanings: the user kept the old design, which is then untouched, or the new one
// failed and the board is about to close.
bool DcmReplaceDesign(BoardData& board, const NewDesignChoice& choice) {
    if (!DcmSavePrompt(*board.document, *board.view))
        return false;
    // Must come before EmptyBoard, while the document still has the path and mark of the old
    // design.
    DcmAddRecent(*board.document);
    {
        const BusyScope busy(AppTopWindow(), str::LoadingDesign);
        const HiddenMdiClient hidden(true);
        const FailureMark mark;
        if (!EmptyBoard(board) || !FillBoard(board, &choice, nullptr)) {
            RecTellShortage(mark);
            // A board without a design is of no use.
            board.document->modified = false;
            // Posted and not sent, so that this function and its callers finish with the board
            // before it is closed. With modified cleared, DcmSavePrompt asks nothing on the way
            // out.
            PostMessageA(board.board, WM_CLOSE, 0, 0);
            return false;
        }
    }
    TakeKeyboard(board);
    return true;
}

// Does the work of OpenBoard without a frame, bars or tools. The document gets a number although
// it has a path, and the view that is returned owns nothing by itself: DcmCloseHidden frees view,
// design and document together.
DocView* DcmOpenHidden(const char* path) {
    const BusyScope busy(AppTopWindow(), str::LoadingDesign);
    Document* document = WpvCreateDocument(&kDesignPage);
    DocView* view = document ? WpvCreateView(nullptr, *document) : nullptr;
    if (!view) {
        WpvFreeDocument(document);
        return nullptr;
    }
    MakeDesignDocument(*document);
    document->number = ++untitledCount;
    // The context lives only as long as this if statement, so it is released before DcmCloseHidden
    // frees the view.
    if (const ViewDc context{*view}; context && DsnReadFile(*document, view, nullptr, path)) {
        RefreshStoredText(*document, *view);
        document->flags2.Clear(DocFlag2::Loading);
        return view;
    }
    DcmCloseHidden(view);
    return nullptr;
}

// The document is fetched first because the view that leads to it is freed before it.
void DcmCloseHidden(DocView* view) {
    Document* document = view->document;
    DunForgetDocument(document);
    DsnFree(document->design);
    WpvFreeView(view);
    WpvFreeDocument(document);
}

// True means the caller may go on: nothing was changed, the user chose No, or the saving
// succeeded. Cancel and a failed or abandoned save both give false, so no changes are lost by
// closing after an error.
bool DcmSavePrompt(Document& document, DocView& view) {
    if (!document.modified || !document.design)
        return true;
    char title[kWindowTitleSize];
    WpvFormatTitle(document.path, title, str::DesignCaption, document.number);
    const int answer = MsgBox(view.window, DsnFormat(str::SaveChanges, title).c_str(),
                              DsnText(str::ProductName).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDNO || (answer == IDYES && DcmSaveDesign(*document.design, document, view, SaveName::Keep));
}

bool DcmCloseDesign(BoardData& board) {
    DunForgetDocument(board.document);
    if (!DcmSavePrompt(*board.document, *board.view))
        return false;
    // Done only after the user has agreed, because a refusal leaves the board open and in its
    // frame. A board whose design was never made skips the rest, and the startup record stays as
    // it was.
    WpvLeaveFrame(*board.document, *board.view);
    if (board.design) {
        DcmAddRecent(*board.document);
        DcmRecordStartup(*board.design);
        AppSaveStartup(AppStartup);
    }
    return true;
}

void DcmAddRecent(const Document& document) {
    if (*document.path)
        AppAddRecent(document.path, document.fileMark != 0);
}

// A saved file takes precedence over the choice the design came from. A design begun from a
// template and then saved is recorded as a design file with its own path, and blank and stock fall
// back to their defaults; one never saved records the template, so the next start begins from that
// again.
void DcmRecordStartup(const DesignRecord& design) {
    const Document& document = *design.document;
    TemplateChoice choice = design.templateChoice;
    if (*document.path) {
        choice = {.kind = DesignOrigin::DesignFile, .user = document.fileMark != 0};
        CopyText(choice.path, document.path);
    }
    // The cast relies on DesignOrigin and StartupFileType having matching values, so a change to
    // one has to be made in the other.
    AppStartup.fileType = static_cast<StartupFileType>(choice.kind);
    CopyText(AppStartup.file, choice.path);
    AppStartup.blank = choice.blank;
    AppStartup.user = choice.user;
    AppStartup.stock = choice.stock;
}
