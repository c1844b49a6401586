/*
 * Holds three parallel string lists in file-level variables, filled by WpvLoadFieldLists and read
 * by entry number until WpvFreeFieldLists. Loading is all or nothing: if one list fails, all are
 * freed.
 */
#include "docwin/field_lists.h"

#include <cstdlib>

#include "foundation/resource_file.h"
#include "res/text.h"

namespace {

struct TextList {
    const char** texts = nullptr;
    int count = 0;

    bool Load(int id) {
        texts = RsxLoadStringList(RsxSource::Program, id, count);
        return texts != nullptr;
    }
    // Resets the list to empty, so freed texts cannot be reached through At.
    void Free() { MemFree(std::exchange(*this, {}).texts); }
    const char* At(int entry) const { return entry >= 0 && entry < count ? texts[entry] : ""; }
};

TextList keys, names, widths;

}  // namespace

bool WpvLoadFieldLists() {
    WpvFreeFieldLists();
    if (keys.Load(string_list::UserInfoKeys) && names.Load(string_list::UserInfoNames) &&
        widths.Load(string_list::UserInfoWidths))
        return true;
    WpvFreeFieldLists();
    return false;
}

void WpvFreeFieldLists() {
    for (TextList* list : {&keys, &names, &widths})
        list->Free();
}

int WpvUserFieldCount() {
    // Widths are loaded last and emptied on failure, so this count stands for all three lists.
    return widths.count;
}

const char* WpvUserFieldKey(int entry) {
    return keys.At(entry);
}

const char* WpvUserFieldName(int entry) {
    return names.At(entry);
}

int WpvUserFieldWidth(int entry) {
    return std::atoi(widths.At(entry));
}
