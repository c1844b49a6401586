/*
 * Runs a file chooser whose controls have consecutive ids, starting at the field's own. A Chooser
 * is made afresh for each call and holds only the window and the field; lasting state lies in the
 * field, the session's `chooserPending`, the current folder, and the `pattern` and
 * `defaultExtension` that all choosers share. The first push fills the lists, and commands then
 * change the type, drive or folder and refill what depends on it. A read copies the name box into
 * the field and validates it, which ends in Accept or in Navigate.
 */
#include "dialogs/fields/file_chooser.h"

#include <algorithm>

#include "controls/edit.h"
#include "dialogs/fields/folder_lists.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/file_dialog/file_names.h"
#include "dialogs/manager/items.h"
#include "foundation/drives.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"
#include "runtime/window_creation.h"

namespace {

// Offsets from the field's id, so their order must match the ids of the controls in the dialog.
// The name box has the field's own id.
enum ChooserControl { kNameBox, kFolderList, kFolderLabel, kTypeBox, kDriveBox };

/// What stands in for a "{...}" placeholder while a name is checked.
constexpr std::string_view kStandInName = "x.x";
// Compared with "less than", so the longest placeholder taken has 78 characters, braces included.
constexpr size_t kLongestPlaceholder = 79;

/// The files that the name box lists, and the extension of the chosen type.
std::string pattern;
std::string defaultExtension;

std::string FilePart(std::string_view path) {
    const PathParts parts = PathSplit(path);
    return std::string(parts.name).append(parts.extension);
}

std::string FolderPart(std::string_view path) {
    const PathParts parts = PathSplit(path);
    return std::string(parts.drive).append(parts.folder);
}

std::string ExtensionOfType(std::string_view type) {
    // Keeps the dot: a pattern of "*.txt" gives ".txt", which can be put straight after a stem or
    // "*".
    return std::string(PathSplit(FdlPatternOf(type)).extension);
}

class Chooser {
public:
    Chooser(HWND window, DialogField& field) : window_(window), field_(field) {}

    void DrtChooserInit() {
        const std::string name = field_.text ? field_.text : "";
        // Comes first, since the lists below show whatever folder is current.
        PathEnterFolderOf(name.c_str());
        // A negative value means that no type is chosen yet, so the extension of the name decides.
        if (field_.value < 0)
            field_.value = TypeOf(name);
        {
            ListRefill refill(Types());
            for (int entry = 0; field_.data && entry < field_.count; ++entry)
                refill.Add(field_.TextAt(entry));
        }
        // ApplyType reads the type from the box, so the entry has to be selected before it runs.
        Types().SetCurrent(field_.value);
        ApplyType(false);
        FillFolders();
        DrtFillDrives(Drives());

        if (name.empty())
            return;
        // A name in the current folder is shown without its path. If its folder could not be
        // entered, the full name stays. This comes last because ApplyType has already written to
        // the name box.
        const bool here = FolderPart(name).empty() || EqualNoCase(FolderPart(name), DrtCurrentFolder());
        SetName(!here ? name : PlaceholderIn(name).empty() ? FilePart(name) : PlaceholderIn(name));
    }

    /// With `accepting`, a plain name is checked and taken. Anything else is somewhere to go.
    bool DrtChooserValidate(std::string name, bool accepting) {
        // With "c:\docs\{Report 1}" the checks see "c:\docs\x.x", so what stands between the
        // braces is not judged as a file name. Accept puts the placeholder back.
        const std::string placeholder = PlaceholderIn(name);
        if (!placeholder.empty())
            name.replace(name.size() - placeholder.size(), name.npos, kStandInName);

        const bool wild = FdlHasWildcards(name);
        // A wildcard name, or the focus in the folder list, means that a newly selected folder is
        // to be opened first. That is a move and not an answer, hence false.
        if ((wild || DgiGetFocusId(window_) == Folders().id) && Folders().Current() != field_.currentFolderEntry) {
            EnterListedFolder();
            return false;
        }
        if (name.empty())
            return accepting && Refuse(shared_str::InvalidFileName);
        // A FolderChooser takes wildcards too, because FillFiles puts the pattern in its name box.
        if (accepting && !PathIsFolder(name.c_str()) && (!wild || Is(FieldType::FolderChooser)))
            return Accept(name, placeholder);
        Navigate(name);
        return false;
    }

    void EnterListedFolder() {
        const std::string folder = DrtListedFolder(Folders(), field_.currentFolderEntry);
        // The folder is empty when nothing is selected in the list.
        if (folder.empty() || !PathSetCurrentDir(folder.c_str()))
            return;
        // Drops a wildcard stem typed earlier, so that the new folder shows all files of the
        // chosen type.
        if (Is(FieldType::SaveChooser))
            pattern = "*" + defaultExtension;
        FillFiles();
        FillFolders();
    }

    void ApplyType(bool updateName) {
        const std::string type = Types().TextAt(Types().Current());
        // Read before FillFiles, which may replace it with the pattern.
        const std::string name = Name();
        const std::string stem(PathSplit(pattern).name);
        defaultExtension = ExtensionOfType(type);
        // A typed stem outlives the change of type: "rep*.txt" becomes "rep*.doc". Without an
        // earlier pattern, that of the type is taken whole.
        pattern = stem.empty() ? std::string(FdlPatternOf(type)) : stem + defaultExtension;
        FillFiles();

        const PathParts parts = PathSplit(name);
        // An open chooser changes the extension only of a wildcard name, a save chooser only of a
        // plain one: "letter.txt" becomes "letter.doc" when saving but stays when opening.
        const bool follows = Is(FieldType::FolderChooser) || FdlHasWildcards(name) == Is(FieldType::OpenChooser);
        if (updateName && follows && !parts.name.empty())
            SetName(FolderPart(name).append(parts.name) + defaultExtension);
    }

    void ChangeDrive() {
        const std::string drive = Drives().TextAt(Drives().Current()).substr(0, kDriveNameLength);
        const std::string root = drive + "\\";
        // Nothing happens if the current folder already lies on the chosen drive.
        if (drive.empty() || EqualNoCase(root, DrtCurrentFolder().substr(0, root.size())))
            return;
        if (FdlHasWildcards(Name()))
            pattern = FilePart(Name());
        if (!PathDriveNotReady(root.c_str()) && PathSetCurrentDir(drive.c_str())) {
            FillFiles();
            FillFolders();
        }
        // Runs after a failed change as well, which puts the box back on the drive that is really
        // current.
        DrtShowCurrentDrive(Drives());
    }

    /// A listed file without an extension must not be given the default one.
    void PickName() {
        const std::string name = Name();
        // The added dot makes the extension non-empty, which is what Accept tests before it
        // appends the default.
        if (Names().Current() >= 0 && Names().Find(name.c_str()) >= 0 && PathSplit(name).extension.empty())
            SetName(name + ".");
    }

private:
    bool Is(FieldType type) const { return field_.type == type; }
    ListControl Names() const { return ListControl::Combo(window_, field_.id + kNameBox); }
    ListControl Folders() const { return ListControl::Box(window_, field_.id + kFolderList); }
    ListControl Types() const { return ListControl::Combo(window_, field_.id + kTypeBox); }
    ListControl Drives() const { return ListControl::Combo(window_, field_.id + kDriveBox); }

    std::string Name() const {
        char name[kPathSize];
        DgiGetText(window_, field_.id, name);
        return name;
    }

    void SetName(const std::string& name) const { Names().SetBoxText(name.c_str()); }

    std::string PlaceholderIn(const std::string& name) const {
        const size_t start = name.rfind('{');
        // The placeholder must end the name and starts at the last opening brace: "out{date}"
        // gives "{date}".
        const bool braced = field_.flags.Has(FieldFlag::BracedName) && name.ends_with('}') && start != name.npos;
        return braced && name.size() - start < kLongestPlaceholder ? name.substr(start) : "";
    }

    int TypeOf(std::string_view name) const {
        for (int entry = 0; !name.empty() && field_.data && entry < field_.count; ++entry) {
            if (EqualNoCase(ExtensionOfType(field_.TextAt(entry)), PathSplit(name).extension))
                return entry;
        }
        // The first type serves when no extension matches.
        return 0;
    }

    // The returned entry must be kept with the list: later calls use it to tell the folders on the
    // path from the subfolders below.
    void FillFolders() { field_.currentFolderEntry = DrtFillFolders(Folders(), field_.id + kFolderLabel); }

    void FillFiles() const {
        const std::string typed = Name();
        if (!Is(FieldType::FolderChooser))
            DrtFillFiles(Names(), pattern);
        // A save chooser keeps what the user typed; the others show the pattern.
        SetName(Is(FieldType::SaveChooser) ? typed : pattern);
    }

    int Say(int textId, UINT type) const {
        return DrtMessage(window_, textId, Is(FieldType::SaveChooser) ? shared_str::SaveAsTitle : shared_str::OpenTitle,
                          type);
    }

    // Always false, so a caller can return it directly or put it after "||".
    bool Refuse(int textId) const {
        Say(textId, MB_ICONHAND);
        return false;
    }

    bool Check(const char* path, bool standIn) const {
        if (const int problem = FdlProblemText(PathValidate(path)))
            return Refuse(problem);
        // Whether a file called x.x exists says nothing about the final name, so only the form of
        // the path is checked.
        if (standIn)
            return true;
        if (Is(FieldType::OpenChooser))
            return PathExists(path) || Refuse(shared_str::FileNotFound);
        return field_.flags.Has(FieldFlag::OverwriteSilently) || !PathExists(path) ||
               Say(shared_str::OverwriteFile, MB_ICONQUESTION | MB_YESNO) == IDYES;
    }

    bool Accept(std::string name, const std::string& placeholder) {
        if (PathSplit(name).extension.empty())
            name += defaultExtension;
        char full[kPathSize];
        if (!PathFull(full, name.c_str()))
            return Refuse(shared_str::FileNameTooLong);
        if (!Is(FieldType::FolderChooser) && !Check(full, !placeholder.empty()))
            return false;

        std::string path = full;
        if (!placeholder.empty())
            path.replace(path.size() - kStandInName.size(), path.npos, placeholder);
        return CopyText(field_.Buffer(), path) || Refuse(shared_str::FileNameTooLong);
    }

    void Navigate(const std::string& name) {
        // Kept to find out at the end whether anything has changed.
        const std::string oldPattern = pattern;
        const std::string oldFolder = DrtCurrentFolder();
        const bool wild = FdlHasWildcards(name);
        const bool namesFolder = !wild && PathIsFolder(name.c_str());
        if (wild)
            pattern = FilePart(name);

        const std::string folder = namesFolder ? name : FolderPart(name);
        const std::string drive(PathSplit(name).drive);
        if (!folder.empty() && (drive.empty() || !PathDriveNotReady((drive + "\\").c_str())))
            PathSetCurrentDir(folder.c_str());

        // Compares the folders themselves, so a failed change simply counts as not moved.
        const bool moved = !EqualNoCase(oldFolder, DrtCurrentFolder());
        if (moved) {
            if (Is(FieldType::SaveChooser) && !wild)
                pattern = "*" + defaultExtension;
            DrtShowCurrentDrive(Drives());
            FillFolders();
        }
        // With the same folder and pattern, the lists and the typed name are left alone.
        if (!moved && EqualNoCase(oldPattern, pattern))
            return;
        FillFiles();
        // The path has been followed, so only the file part remains: "c:\docs\a.txt" leaves
        // "a.txt", and a mere folder leaves an empty box.
        if (Is(FieldType::SaveChooser))
            SetName(namesFolder ? "" : FilePart(name));
        DgiSend(window_, field_.id, combo_msg::SetEditSelection, 0, kSelectAll);
    }

    HWND window_;
    DialogField& field_;
};

Reaction OnNameCommand(DialogSession& session, Chooser& chooser, int code) {
    switch (code) {
    case combo_code::GotFocus: session.chooserPending = false; return Reaction::Nothing;
    case combo_code::DoubleClicked: return Reaction::Confirm;
    case combo_code::SelectionChanged:
    case combo_code::EditChanged:
        chooser.PickName();
        session.chooserPending = true;
        return Reaction::Notify;
    case combo_code::Enter: return Reaction::Notify;
    default: return Reaction::Nothing;
    }
}

Reaction ApplyChoice(DialogSession& session, Chooser& chooser, bool isTypeBox) {
    // Cleared first, so that a later ClosedUp does not apply the same choice again.
    session.chooserPending = false;
    isTypeBox ? chooser.ApplyType(true) : chooser.ChangeDrive();
    return isTypeBox ? Reaction::Notify : Reaction::Nothing;
}

/// The file-type and drive boxes. What is picked in an open list waits until the list closes.
Reaction OnBoxCommand(DialogSession& session, DialogField& field, int controlId, int code) {
    Chooser chooser(session.window, field);
    const bool isTypeBox = controlId == field.id + kTypeBox;
    if (code == combo_code::GotFocus) {
        session.chooserPending = false;
        field.flags.Set(FieldFlag::ChooserBoxFocused);
    } else if (code == combo_code::LostFocus) {
        field.flags.Clear(FieldFlag::ChooserBoxFocused);
        return Reaction::Notify;
    } else if (code == combo_code::SelectionChanged) {
        // With the list closed there is no ClosedUp to wait for, so the choice applies at once.
        if (!DgiSend(session.window, controlId, combo_msg::IsShown))
            return ApplyChoice(session, chooser, isTypeBox);
        session.chooserPending = true;
    } else if (code == combo_code::ClosedUp && session.chooserPending) {
        // Reading a slow drive should not leave a hole where the list was.
        UpdateWindow(AppTopWindow());
        UpdateWindow(session.window);
        const Reaction reaction = ApplyChoice(session, chooser, isTypeBox);
        // The focus moves on to the name box only if the user has not left this box meanwhile.
        if (DgiGetFocusId(session.window) == controlId && field.flags.Has(FieldFlag::ChooserBoxFocused))
            DgiSetFocus(session.window, field.id + kNameBox);
        return reaction;
    }
    return Reaction::Nothing;
}

}  // namespace

void DrtChooserForgetPattern() {
    pattern.clear();
}

void DrtChooserPush(HWND window, DialogField& field, bool initial) {
    // Later pushes act only when TakeName is set, and then follow the name without accepting it.
    // The flag is cleared below, so each request counts once.
    if (initial)
        Chooser(window, field).DrtChooserInit();
    else if (field.flags.Has(FieldFlag::TakeName) && field.text)
        Chooser(window, field).DrtChooserValidate(field.text, false);
    if (!initial)
        field.flags.Clear(FieldFlag::TakeName);
}

void DrtChooserEnable(HWND window, const DialogField& field) {
    for (ChooserControl control : {kFolderList, kDriveBox, kFolderLabel})
        DgiEnable(window, field.id + control, field.IsEnabled());
}

bool DrtChooserRead(HWND window, DialogField& field, Messages messages) {
    // A field without a buffer has nowhere to put a name, so it counts as read.
    if (field.Buffer().empty())
        return true;
    DgiGetText(window, field.id + kNameBox, field.Buffer());
    field.value = ListControl::Combo(window, field.id + kTypeBox).Current();
    // A quiet read returns false, yet the raw text and the type have already been stored in the
    // field.
    return messages == Messages::Show && Chooser(window, field).DrtChooserValidate(field.text, true);
}

Reaction DrtChooserCommand(DialogSession& session, DialogField& field, int controlId, int code) {
    Chooser chooser(session.window, field);
    switch (controlId - field.id) {
    case kNameBox: return OnNameCommand(session, chooser, code);
    case kTypeBox:
    case kDriveBox: return OnBoxCommand(session, field, controlId, code);
    case kFolderList:
        // Merely selecting a folder does not open it; that takes a double click or Enter.
        if (code != list_code::DoubleClicked && code != list_code::Enter)
            return Reaction::Nothing;
        chooser.EnterListedFolder();
        return Reaction::Consumed;
    default: return Reaction::Nothing;
    }
}

void DrtChooserDrawEntry(HWND window, const DialogField& field, const GadgetDrawItem& item) {
    if (item.controlId == field.id + kFolderList)
        DrtDrawFolder(ListControl::Box(window, item.controlId), field.currentFolderEntry, item);
    else if (item.controlId == field.id + kDriveBox)
        DrtDrawDrive(ListControl::Combo(window, item.controlId), item);
}
