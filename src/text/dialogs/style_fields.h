// What the dialogs of character styles and of paragraph styles share.
#pragma once

#include "dialogs/fields/editing.h"
#include "document/formats.h"
#include "foundation/memory.h"
#include "runtime/messages.h"

struct Document;

/// A style's shortcut is Ctrl with a letter, or a function key up to F10; either may have Shift.
void StyKeyToFields(KeyCode code, DialogField& key, DialogField& ctrl, DialogField& shift);
KeyCode StyKeyFromFields(const DialogField& key, const DialogField& ctrl, const DialogField& shift);
/// Forces Ctrl while a letter is chosen.
void StyLockCtrl(const DialogField& key, DialogField& ctrl);

/// The names that the lists of styles show. They point into the document's table, so they are listed again whenever
/// that may have moved.
class StyleNames : NonCopyable {
public:
    ~StyleNames() { MemFree(block_); }

    /// `list` is StyListLive or StyListCharStyles.
    template <typename Style>
    void Show(Style** (*list)(Document&, Style**, int&), Document& doc, std::initializer_list<DialogField*> fields) {
        static_assert(offsetof(Style, name) == 0);
        int count = 0;
        if (Style** listed = list(doc, static_cast<Style**>(block_), count))
            block_ = listed;
        for (DialogField* field : fields)
            field->SetEntries(block_, count, 0);
    }

private:
    void* block_ = nullptr;
};

/// Puts a style's name into a list's box; null leaves it empty.
void StyShowName(DialogField& field, const char* name);

template <typename Table>
const char* StyNameOf(const Table& styles, int index) {
    return styles.Has(index) && !styles[index].IsDeleted() ? styles[index].name : nullptr;
}

/// Where a dialog keeps what defining a style brings: the button that starts it, the buttons that only then show,
/// the tab page of the style's own settings, and the dialog's title for it.
struct StyleDefining {
    int define, save, remove, rename;
    int pages, stylePage;
    int titleId;
};

/// Shows what defining a style brings, and takes away the button that starts it.
void StyShowDefining(HWND window, DialogFields fields, const StyleDefining& where);

/// Labels the button that saves a style "Add" for a new name and "Change" for a known one.
void StyLabelSaveButton(HWND window, int id, bool isNew);

bool StyAskToSave(HWND window);

/// The live style of exactly this name in one of the tables, or -1.
using StyleFinder = int (*)(const Document& doc, std::string_view name);

struct StyleToRename {
    const Document& doc;
    StyleFinder find;
    int style;
    const char* present;  ///< Its name.
};
/// Asks for a new name for the style, which starts as `proposal`. False when the user gave none, or gave one that
/// another style has: two styles of one name could not be told apart in the lists, so that is refused with a message.
bool StyAskNewName(HWND window, const StyleToRename& renamed, const char* proposal,
                   std::span<char, kStyleNameSize> name);
