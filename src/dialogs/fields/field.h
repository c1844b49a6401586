// A field binds one control, or one group of controls, to a value. The fields of a dialog are stored beside its
// layout; a caller loads them, fills in values by position, runs the dialog and reads the values back:
//
//     FieldTable fields(module, print_dialog::Dialog);
//     if (!fields)
//         return false;
//     fields[print_dialog::Copies].SetValue(job.copies);
//     if (!fields.Run(owner, PrintDialogProc, &job))
//         return false;
//     job.copies = fields[print_dialog::Copies].value;
//
// A control shows a new value only after the next push, and only when the field is marked Changed. Loading marks
// every field, and so does every setter; code that assigns a member while the dialog is up calls Touch().
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

struct ColourListDesc;
struct DialogEvent;
struct DialogField;
struct DialogRecord;
struct DialogSession;
struct DialogTemplate;
struct OutlineNode;
struct OutlineTree;
struct PaperList;

/// Told of what happens in a running dialog; fields/runtime.h lists the messages and the answers.
using DialogCallback = LRESULT (*)(const DialogEvent& event);

enum class FieldType : uint16_t {
    Text = 1,          ///< Edit over the buffer `text`.
    Integer = 2,       ///< Edit.
    Check = 3,         ///< Exclusive buttons: `value` is the 1-based checked one, or 0. With `count` 1, a check box.
    Radio = 4,         ///< As Check, but a click cannot uncheck.
    TextList = 5,      ///< List box: `value` is the current entry, or -1.
    IntegerList = 6,   ///< List box: `value` is the chosen number.
    TextCombo = 7,     ///< `value` is the chosen entry, or -1 for another text. Also the colour lists.
    IntegerCombo = 8,  ///< `value` is the number typed or chosen.
    Decimal = 9,       ///< Edit: shows `value` / `scale`.
    Action = 10,       ///< A button: plain, expanding the dialog, or showing the help context `value`.
    OpenChooser = 11,  ///< Five controls that choose an existing file.
    SaveChooser = 12,  ///< Five controls that choose a file to write.
    MixedCheck = 13,   ///< As Check, with an indeterminate state.
    Static = 14,       ///< Shows `text` when that is set.
    DecimalCombo = 15,
    DecimalList = 16,
    Choice = 17,            ///< Two buttons and a picture; FirstChoice tells which is on.
    PageSize = 18,          ///< Paper list, width and height.
    OrientedPageSize = 19,  ///< A Choice of portrait (first) or landscape, then a PageSize.
    Measure = 20,           ///< Edit: `value` is a length in 1/`scale` inch, shown in the field's unit.
    IntegerSpin = 21,
    DecimalSpin = 22,
    MeasureSpin = 23,
    MeasureList = 24,
    MeasureCombo = 25,
    MultiList = 26,       ///< `value` is the number of selected entries, and `selection` lists them.
    Tree = 27,            ///< `value` is the current row, and `node` the node that it shows.
    TabPages = 28,        ///< `value` is the page in front.
    CallerTabPages = 29,  ///< Tab pages whose panes the caller makes.
    FolderChooser = 30,
};

/// The low bits mean different things to different types, so several names share a bit.
enum class FieldFlag : uint32_t {
    ConfirmOnDoubleClick = 0x00000001,  ///< Lists: a double click ends the dialog like OK.
    Expand = 0x00000001,                ///< Action: the button enlarges the dialog, once.
    OverwriteSilently = 0x00000001,     ///< SaveChooser.
    Sorted = 0x00000002,                ///< Lists of text pointers are sorted, in place, before they are shown.
    ExpandInPlace = 0x00000002,         ///< Action: the enlarged dialog is not centred again.
    TakeName = 0x00000002,              ///< Choosers: the next push goes to the name in `text`.
    DialogHelp = 0x00000004,            ///< Action: `value` is the help context of the whole dialog.
    BracedName = 0x00000004,            ///< Choosers: the file name may be a "{...}" placeholder.
    OwnHelp = 0x00000010,               ///< Action: `value` is the help context of this button alone.

    // The display unit of a length; with none of them set, the regional one.
    Inches = 0x00000002,
    Centimetres = 0x00000004,
    Points = 0x00000008,
    Picas = 0x00000010,
    Millimetres = 0x00000020,

    NoDefineColours = 0x00000040,  ///< Colour lists: no "Define Colors" entry.
    FirstChoice = 0x00000040,      ///< Choice: the first button is on.
    Portrait = 0x00000040,         ///< Page sizes.
    ColourList = 0x00000080,       ///< TextCombo: the entries are those of Colours().
    ChooserBoxFocused = 0x00020000,
    SendTextLimit = 0x00040000,  ///< The next push gives `textLimit` to the control.
    CheckRange = 0x00080000,     ///< Reading back checks `min`..`max`; spin fields always do.
    Disabled = 0x00100000,
    Hidden = 0x00200000,
    ShownOnExpand = 0x00400000,  ///< On the expanding button itself: it stays enabled.
    Optional = 0x00800000,       ///< Bad input shows no message and does not keep the dialog open.
    Invalid = 0x02000000,        ///< The last reading back found bad input.
    Changed = 0x04000000,        ///< The controls do not show the field yet.
    ReadAllFirst = 0x08000000,   ///< All fields are read back before the callback hears of this one.
    Mixed = 0x10000000,          ///< Shown, or left by the user, empty or indeterminate.
    PushedMixed = 0x20000000,    ///< Only then does an empty control read back as Mixed.
    Notify = 0x40000000,         ///< The callback hears of this field's commands and drawing.
    StringTable = 0x80000000,    ///< The entries came from the resource file as texts.
};
using FieldFlags = FlagSet<FieldFlag>;

inline constexpr FieldFlags kUnitFlags{FieldFlag::Inches, FieldFlag::Centimetres, FieldFlag::Points, FieldFlag::Picas,
                                       FieldFlag::Millimetres};

/// A page width or height that holds no value.
inline constexpr int kNoPageLength = -32768;

enum class TabPageFlag : uint16_t {
    SetUpWhenShown = 0x01,
    PaneCreated = 0x02,
    SetUp = 0x04,
    Disabled = 0x08,
    BlueCaption = 0x10,
    Hidden = 0x20,
};

/// One page of a TabPages field. A page with neither fields nor callback is served by the dialog's own.
struct TabPageEntry {
    FlagSet<TabPageFlag> flags;
    DialogRecord* pane = nullptr;
    DialogTemplate* layout = nullptr;
    const char* caption = "";
    int pageId = 0;
    DialogCallback callback = nullptr;  ///< The caller's, as is `userData`.
    DialogField* fields = nullptr;
    int fieldCount = 0;
    void* userData = nullptr;
    DialogSession* session = nullptr;
};

/// The stored form packs several meanings into its words `stride`, `aux1` and `aux2`; here each has its own member.
struct DialogField {
    FieldType type = FieldType::Static;
    FieldFlags flags;
    int id = 0;     ///< The first control; further ones have the following ids.
    int count = 0;  ///< List entries, controls of a group, or tab pages.
    int value = 0;  ///< Within 16 bits.

    // Lists. The entries stay the caller's and must outlive the dialog.
    void* data = nullptr;
    int stride = 0;               ///< Bytes from entry to entry; 0 for text pointers or plain numbers.
    int* selection = nullptr;     ///< MultiList: room for the index of every entry.
    OutlineNode* node = nullptr;  ///< Tree.

    // Texts.
    char* text = nullptr;
    int textSize = 0;   ///< Size of the buffer `text` (stored in aux2).
    int textLimit = 0;  ///< Characters the user may type (stored in stride for edits, in aux1 for combo boxes).

    // Numbers and lengths.
    int min = 0;
    int max = 0;
    int scale = 1;   ///< Stored in aux1.
    int places = 0;  ///< Stored in aux2.
    int step = 0;
    int rangeMessage = 0;  ///< A string of the dialog's module that takes the two limits; 0 for the standard one.

    // Page sizes, in 1/`scale` inch; for an expanding button, the dialog's new size in dialog units.
    int width = 0;
    int height = 0;

    unsigned mixedMask = 0;  ///< MixedCheck: the buttons that are indeterminate while mixed (stored in stride).

    // Kept by the runtime.
    std::span<char> spareBuffer;  ///< Static: what SetText takes into use.
    int savedHelpContext = -1;
    int currentFolderEntry = 0;
    PaperList* papers = nullptr;

    void Touch() { flags.Set(FieldFlag::Changed); }

    /// Sets the value, which ends a mixed state.
    void SetValue(int newValue) {
        value = newValue;
        SetMixed(false);
    }
    void SetMixed(bool mixed = true) { Switch({FieldFlag::Mixed, FieldFlag::PushedMixed}, mixed); }
    void SetChecked(bool checked) { SetValue(checked ? 1 : 0); }
    void Enable(bool enable = true) { Switch(FieldFlag::Disabled, !enable); }
    void Show(bool show = true) { Switch(FieldFlag::Hidden, !show); }

    /// Sets the limits and has them checked.
    void SetRange(int lowest, int highest) {
        min = lowest;
        max = highest;
        Switch(FieldFlag::CheckRange, true);
    }

    bool IsChecked() const { return value > 0; }
    bool IsMixed() const { return flags.Has(FieldFlag::Mixed); }
    bool IsEnabled() const { return !flags.Has(FieldFlag::Disabled); }
    bool IsInvalid() const { return flags.Has(FieldFlag::Invalid); }

    /// Copies into the field's buffer as much as fits.
    void SetText(std::string_view newText);

    /// Lets the field show, and read back into, the caller's buffer in place of its own.
    void UseBuffer(std::span<char> buffer);

    /// Static: shows a text that outlives the dialog.
    void SetCaption(const char* caption);

    std::span<char> Buffer() const { return {text, text ? static_cast<size_t>(textSize) : 0}; }

    /// The entries of a list: text pointers, records that each begin with their text, numbers, or a tree.
    void SetTexts(const char* const* texts, int textCount) { SetEntries(texts, textCount, 0); }
    template <typename Record>
    void SetRecords(const Record* records, int recordCount) {
        SetEntries(records, recordCount, sizeof(Record));
    }
    void SetNumbers(std::span<const int16_t> numbers) {
        SetEntries(numbers.data(), static_cast<int>(numbers.size()), 0);
    }
    void SetTree(OutlineTree* tree) { SetEntries(tree, 0, 0); }
    void SetEntries(const void* entries, int entryCount, int entryStride);

    const char* TextAt(int entry) const;
    int NumberAt(int entry) const;
    OutlineTree* Tree() const { return static_cast<OutlineTree*>(data); }
    ColourListDesc& Colours() const { return *static_cast<ColourListDesc*>(data); }

    /// Empty for a field that has no tab pages.
    std::span<TabPageEntry> Pages() const;

private:
    void Switch(FieldFlags which, bool on) {
        flags.Assign(which, on);
        Touch();
    }
};

/// Loads the fields of a dialog, with those of its tab pages; a null module means the shared resource file. Gives null
/// when they are missing or damaged, or memory ran short, which the user is told of; sets `count` only on success.
DialogField* DrtLoadFields(HMODULE module, int dialogId, int& count);
void DrtFreeFields(DialogField* fields, int count);

/// The loaded fields of one modal dialog, freed with the scope.
class FieldTable {
public:
    FieldTable(HMODULE module, int dialogId)
        : module_(module), dialogId_(dialogId), fields_(DrtLoadFields(module, dialogId, count_)) {}
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;
    ~FieldTable() { DrtFreeFields(fields_, count_); }

    explicit operator bool() const { return fields_ != nullptr; }
    DialogField& operator[](int position) const { return All()[position]; }
    std::span<DialogField> All() const { return {fields_, static_cast<size_t>(count_)}; }

    /// For the functions that take a `std::span<DialogField>`, as callbacks do.
    operator std::span<DialogField>() const { return All(); }

    /// Runs the dialog. Gives the id of the control that accepted it, or 0 when it was cancelled or could not be shown.
    int Run(HWND owner, DialogCallback callback = nullptr, void* userData = nullptr) const;

private:
    HMODULE module_;
    int dialogId_;
    int count_ = 0;
    DialogField* fields_;
};
