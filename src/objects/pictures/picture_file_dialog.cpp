// Choosing a picture: the system's Open dialog with a preview and a choice of a merge field, and the question about a
// file that has gone missing.
#include "foundation/told_failures.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"

#include <dlgs.h>

#include <algorithm>
#include <cstring>

#include "dialogs/fields/editing.h"
#include "dialogs/file_dialog/file_dialog.h"
#include "dialogs/message_box.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/remembered_folders.h"
#include "graphics/shapes.h"
#include "platform/base/text.h"
#include "res/foundation.h"
#include "res/objects.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

using namespace picture_file_dialog;

constexpr int kCaptionSize = 64;
constexpr int kMessageSize = 2 * kPathSize;

// Pairs of a control and its help topic, ended by a 0.
constexpr DWORD kContextHelp[] = {PreviewArea,
                                  PreviewAreaHelp,
                                  SaveWithDocument,
                                  SaveWithDocumentHelp,
                                  AlwaysPreview,
                                  AlwaysPreviewHelp,
                                  PreviewButton,
                                  PreviewButtonHelp,
                                  Merge,
                                  MergeHelp,
                                  0};

// What the dialog shares with its hook. PctFileDialog keeps it on its stack and hands over its
// address as the request's user data, so it must outlive the run. The hook's handlers change these
// fields, PctFileDialogUpdate carries them to the controls, and PctFileDialog reads the outcome
// from them after acceptance.
struct PictureDialogState {
    Document& doc;
    PictureChoice choice;
    bool saveWithDocument;
    bool alwaysPreview;
    bool merging = false;
    char mergeName[kPathSize] = "";
    char mergeCaption[kCaptionSize] = "";  ///< Has a place for that name.
    // The file or field that the dialog opened with; empty for a new picture.
    char firstName[kPathSize] = "";
    // Set when CheckName has loaded a newly typed file, so it stays empty for a merge field or an
    // unchanged name.
    std::optional<PictureKind> chosenKind = {};
    PictureRecord preview = {};  ///< Without a path while nothing is shown.
};

/// One of the program's strings with a file's name in it.
void NameFile(std::span<char> out, int textId, const char* path) {
    // The loaded string serves as the format, so it needs exactly one place for text.
    char pattern[kMessageSize];
    char name[kPathSize];
    AppLoadText(AppMainModule, textId, pattern);
    PathFileName(path, name);
    FormatText(out, pattern, name);
}

enum class TypedName { File, Missing, Place };

TypedName PctCheckPictureFile(const char* name) {
    // Wildcards are looked for before the disk is asked: "*.bmp" is a place to go to, like a
    // folder. An empty name counts as missing.
    if (std::strpbrk(name, "?*") || (name[0] && PathIsFolder(name)))
        return TypedName::Place;
    return name[0] && GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES ? TypedName::File : TypedName::Missing;
}

void ClearPreview(HWND window, PictureDialogState& state) {
    state.preview = {.flags = PictureFlag::FullColour, .inkColour = kBlack, .paperColour = kWhite};
    FdlInvalidateItem(window, PreviewArea);
}

bool LoadPreview(HWND window, PictureDialogState& state, const char* name) {
    ClearPreview(window, state);
    CopyText(state.preview.path, name);
    if (PicLoad(nullptr, state.preview) == PictureStatus::Ok)
        return true;
    // The path was set before loading, and a path marks a picture to draw, so it must go again.
    ClearPreview(window, state);
    WpvError(window, str::InvalidPictureFile);
    return false;
}

/// Previews the name that is typed.
void PctPreviewFile(HWND window, PictureDialogState& state) {
    char name[kPathSize];
    // A missing file or a folder empties the preview without a complaint, as the name may still be
    // half typed.
    if (!FdlGetTypedName(window, name) || PctCheckPictureFile(name) != TypedName::File)
        ClearPreview(window, state);
    else if (!EqualNoCase(name, state.preview.path))
        LoadPreview(window, state, name);
}

void RefreshPreview(HWND window, PictureDialogState& state) {
    // With previews switched off it is emptied, or it would go on showing a file that is no longer
    // selected.
    if (state.alwaysPreview && !state.merging)
        PctPreviewFile(window, state);
    else
        ClearPreview(window, state);
}

/// The picture at its own size, or as large as fits, in the middle of the rectangle.
RECT PreviewPlace(const RECT& rect, const PictureRecord& picture) {
    const SIZE natural = PctNaturalSize(picture);
    // The width is fitted first, then the height if it is still too large: 400 by 200 in 100 by 40
    // gives 100 by 50, then 80 by 40, with 10 left free on either side.
    int width = std::min<int>(natural.cx, Width(rect));
    int height = UtilMulDiv(width, natural.cy, natural.cx);
    if (height > Height(rect)) {
        height = Height(rect);
        width = UtilMulDiv(height, natural.cx, natural.cy);
    }
    return RectAt(rect.left + (Width(rect) - width) / 2, rect.top + (Height(rect) - height) / 2, std::max(width, 1),
                  std::max(height, 1));
}

void PctDrawPreview(HWND window, DrawContext& dc, const RECT& rect, PictureDialogState& state) {
    GfxFillRect(dc, rect, BrushGetStock(StockBrush::ButtonFace));
    if (!state.preview.path[0])
        return;
    const RECT place = PreviewPlace(rect, state.preview);
    if (PicDraw(dc, state.preview, place.left, place.top, Width(place), Height(place))) {
        GfxFrameRect(dc, place, 1, 1, BrushGetStock(StockBrush::Black));
        return;
    }

    char text[kMessageSize];
    char caption[kCaptionSize];
    // The name has to be taken before ClearPreview empties the path. Clearing comes before the
    // message, since a repaint while that is open would try the same drawing again and could bring
    // up another message.
    NameFile(text, str::NoMemoryToPreviewPicture, state.preview.path);
    AppLoadText(AppMainModule, str::ErrorCaption, caption);
    ClearPreview(window, state);
    const FailureMessage message;
    MsgBox(window, text, caption, MB_ICONHAND);
}

void PctFileDialogUpdate(HWND window, const PictureDialogState& state) {
    FdlItemMessage(window, Merge, button_msg::SetCheck, state.merging);
    // The boxes look unchecked while merging, but the state keeps the user's choices for when
    // merging ends.
    FdlItemMessage(window, AlwaysPreview, button_msg::SetCheck, state.alwaysPreview && !state.merging);
    FdlItemMessage(window, SaveWithDocument, button_msg::SetCheck, state.saveWithDocument && !state.merging);
    if (state.merging && state.choice != PictureChoice::New)
        FdlItemMessage(window, SaveWithDocument, WM_SHOWWINDOW, FALSE);

    char name[2 * kPathSize];
    char caption[kMessageSize];
    // A single ampersand in a caption would underline the next letter. Doubling can make the name
    // twice as long, hence the buffer's size.
    WpvEscapeAmpersands(state.merging ? state.mergeName : "", name);
    FormatText(caption, state.mergeCaption, name);
    FdlItemMessage(window, Merge, WM_SETTEXT, 0, AsParam(caption));
    // Whatever deals with files is disabled during merging and enabled again afterwards; the merge
    // box itself stays usable.
    for (int id : {PreviewArea, AlwaysPreview, SaveWithDocument, PreviewButton, stc1, stc2, stc3, stc4, lst1, lst2,
                   cmb1, cmb2, edt1})
        FdlItemMessage(window, id, WM_ENABLE, !state.merging);
    // The system does not report OK while its box is empty.
    if (state.merging)
        FdlItemMessage(window, edt1, WM_SETTEXT, 0, AsParam("{}"));
}

void OnClick(HWND window, PictureDialogState& state, int id) {
    switch (id) {
    case PreviewButton: return PctPreviewFile(window, state);
    case SaveWithDocument: state.saveWithDocument = !state.saveWithDocument; return PctFileDialogUpdate(window, state);
    case AlwaysPreview: state.alwaysPreview = !state.alwaysPreview; break;
    case Merge:
        // Merging is about to end, and the braces that PctFileDialogUpdate put in the box are no
        // file name.
        if (state.merging)
            FdlItemMessage(window, edt1, WM_SETTEXT, 0, AsParam(""));
        // Switching off asks nothing. Switching on holds if a field is chosen, so cancelling
        // leaves the box unchecked.
        state.merging = !state.merging && PctChooseMergeField(state.doc, window, state.mergeName);
        break;
    default: return;
    }
    PctFileDialogUpdate(window, state);
    RefreshPreview(window, state);
}

LRESULT CheckName(HWND window, PictureDialogState& state) {
    char name[kPathSize];
    // The file name box holds just "{}" now, which is no name to test.
    if (state.merging)
        return file_dialog_reply::Accept;
    if (!FdlGetTypedName(window, name))
        return file_dialog_reply::Refuse;
    // The name that the dialog opened with passes untested, so the other choices can be changed
    // even while its file cannot be loaded.
    if (EqualNoCase(name, state.firstName))
        return file_dialog_reply::Accept;
    if (PctCheckPictureFile(name) == TypedName::Place)
        return file_dialog_reply::Navigate;
    // Loads even when previews are off, since this is what shows that the file can be read.
    // LoadPreview has already told the user of a failure.
    if (!LoadPreview(window, state, name))
        return file_dialog_reply::Refuse;
    state.chosenKind = state.preview.kind;
    return file_dialog_reply::Accept;
}

// The caption of the merge check box is the pattern for the field's name.
void OnInitDialog(HWND window, PictureDialogState& state) {
    // Must come before the update, which replaces the caption with the filled-in text.
    FdlItemMessage(window, Merge, WM_GETTEXT, sizeof state.mergeCaption, AsParam(state.mergeCaption));
    PctFileDialogUpdate(window, state);
    FdlSetValidate(window, false);
}

LRESULT PctFileDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* userData) {
    auto& state = *static_cast<PictureDialogState*>(userData);
    switch (message) {
    // Falls through so that the file it opens with is previewed as well.
    case WM_INITDIALOG: OnInitDialog(window, state); [[fallthrough]];
    case msg::FileSelectionChanged: RefreshPreview(window, state); break;
    case WM_COMMAND:
        if (HIWORD(wParam) == button_code::Clicked)
            OnClick(window, state, LOWORD(wParam));
        break;
    case msg::DrawItem:
        if (GadgetDrawItem* item = FdlBeginDrawItem(lParam, PreviewArea)) {
            PctDrawPreview(window, *item->context, item->rect, state);
            FdlEndDrawItem(item);
            return TRUE;
        }
        break;
    case msg::FileNameAccepted: return CheckName(window, state);
    }
    return 0;
}

FileDialogRequest MakeRequest(HWND owner, PictureDialogState& state) {
    const bool isNew = state.choice == PictureChoice::New;
    FileDialogRequest request = {
        .owner = owner,
        .title = isNew ? str::NewPictureTitle : str::PictureFileTitle,
        .filterIndex = isNew ? PnmGetInt(ProfileName::Dialogs, ProfileName::LastPictureType, 0) : kMatchingFilterOrLast,
        .module = AppMainModule,
        .flags = {FileDialogFlag::Open, FileDialogFlag::MustExist},
        .filterList = string_list::PictureFilters,
        .templateId = Template,
        .userData = &state,
        .okCaption = str::PictureOkButton,
        .contextHelp = kContextHelp,
        .helpContext = Help,
        .callback = PctFileDialogHook};
    // A merge name in braces is no file, so the box starts empty then.
    CopyText(request.name, state.merging ? "" : state.firstName);
    return request;
}

LRESULT PctMissingFileCallback(const DialogEvent& event) {
    // The clicked button's id ends the dialog and becomes the answer that PctMissingFileDialog
    // switches on.
    if (event.IsCommand() && event.field && DrtIsClick(event))
        DrtEnd(event.window, event.Id());
    return dialog_reply::Nothing;
}

int AskAboutMissingFile(HWND owner, Document& doc, const char* path) {
    const FieldTable fields(AppMainModule, missing_picture_dialog::Dialog);
    if (!fields)
        return 0;
    char text[kMessageSize];
    char shown[kMessageSize];
    NameFile(text, str::ThePictureFile, path);
    WpvEscapeAmpersands(text, shown);
    fields[missing_picture_dialog::File].SetCaption(shown);
    // The half-read document must not be painted behind the dialog.
    const ScopedValue loading(doc.flags2, doc.flags2 | DocFlag2::Loading);
    return fields.Run(owner, PctMissingFileCallback);
}

}  // namespace

bool PctFileDialog(HWND owner, Document& doc, std::span<char> name, bool* saveWithDocument, PictureKind* kind,
                   PictureChoice choice) {
    PictureDialogState state{doc, choice, saveWithDocument && *saveWithDocument,
                             PnmGetInt(ProfileName::Dialogs, ProfileName::AlwaysPreviewPicture, 0) != 0};
    CopyText(state.firstName, choice == PictureChoice::New ? "" : TextIn(name));
    state.merging = state.firstName[0] == '{';
    CopyText(state.mergeName, state.merging ? state.firstName : "");
    FileDialogRequest request = MakeRequest(owner, state);

    const std::optional folder = ProfileName::PictureDir;
    // The remembered folder is used when no file name is given.
    PnmEnterRememberedDir(request.name[0] ? std::nullopt : folder);
    const bool accepted = FdlRun(request);
    // Comes before the early return, so that entering is matched by leaving after a cancelled
    // dialog too. The folder is passed on just for an accepted choice.
    PnmLeaveRememberedDir(accepted ? folder : std::nullopt);
    if (!accepted)
        return false;

    // Repaints what the closed dialog covered before the caller goes on to load the picture, which
    // may take time.
    if (HWND frame = AppTopWindow())
        UpdateWindow(frame);
    CopyText(name, state.merging ? state.mergeName : request.name);
    // The caller's values are written after acceptance, so a cancelled dialog leaves them as they
    // were. A merge field gives false here.
    if (saveWithDocument)
        *saveWithDocument = state.saveWithDocument && !state.merging;
    // An unchanged name was not loaded, so the kind that the caller passed in stands.
    if (kind && state.chosenKind)
        *kind = *state.chosenKind;
    if (choice == PictureChoice::New)
        PnmSetInt(ProfileName::Dialogs, ProfileName::LastPictureType, request.filterIndex);
    PnmSetInt(ProfileName::Dialogs, ProfileName::AlwaysPreviewPicture, state.alwaysPreview);
    return true;
}

// Gives the field's name between braces, which is the form that PctIsMergeName accepts. The braces
// and the final zero take 3 bytes, so a buffer of 64 leaves 61 for the name itself; `name` must
// hold at least 3.
bool PctChooseMergeField(Document& doc, HWND owner, std::span<char> name) {
    int count = 0;
    const ScopedMem<const char*> names(MrgGetFieldNames(doc, count));
    const FieldTable fields(AppMainModule, picture_field_dialog::Dialog);
    if (!names || !fields)
        return false;
    DialogField& list = fields[picture_field_dialog::Names];
    list.SetTexts(names.Get(), count);
    if (!fields.Run(owner) || list.value < 0 || list.value >= count)
        return false;
    // A name that is too long loses its end, but not its brace.
    FormatText(name, "{%.*s}", static_cast<int>(name.size() - sizeof "{}"), list.TextAt(list.value));
    return true;
}

MissingPicture PctMissingFileDialog(HWND owner, Document& doc, PictureRecord& picture) {
    namespace button = missing_picture_dialog::id;
    while (true) {
        switch (AskAboutMissingFile(owner, doc, picture.path)) {
        case button::Skip: return MissingPicture::Skip;
        case button::SkipAll: return MissingPicture::SkipAll;
        case button::Locate:
            // The path goes in and comes out through the record. A cancelled dialog leaves it
            // alone, and the question is asked again about the same file.
            if (PctFileDialog(owner, doc, picture.path, nullptr, nullptr, PictureChoice::Replace))
                return MissingPicture::Located;
            break;
        default: return MissingPicture::Stop;
        }
    }
}
