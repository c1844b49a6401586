#include "shell/user_info.h"

#include <cstring>
#include <string>

#include "dialogs/fields/field.h"
#include "docwin/field_lists.h"
#include "foundation/profile.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "runtime/window_creation.h"

namespace {

enum Entry { Name = 0, Company = 1, Unused = 3, Address1 = 4, Address2, City, State, Postcode, EntryCount = 14 };

/// A return address is made only from entries that have fewer characters than this in all.
constexpr size_t kAddressLimit = 428;

// The address is made once; made from boxes that were all left blank, it would be a lone comma that keeps the real one
// from ever being made, so nothing is made until the user gives some of it.
void StoreReturnAddress(std::span<const DialogField> fields) {
    constexpr Entry kAddressEntries[] = {Name, Company, Address1, Address2, City, State, Postcode};
    size_t length = 0;
    bool given = false;
    for (const Entry entry : kAddressEntries) {
        length += std::strlen(fields[entry].text);
        given = given || UserHasText(fields[entry].text);
    }
    if (length >= kAddressLimit || !given)
        return;

    std::string address;
    const auto add = [&](Entry entry, const char* after) { address.append(fields[entry].text).append(after); };
    if (const Entry sender = UserHasText(fields[Name].text) ? Name : Company; UserHasText(fields[sender].text))
        add(sender, "\r");
    add(Address1, "\r");
    if (UserHasText(fields[Address2].text))
        add(Address2, "\r");
    add(City, ", ");
    add(State, "  ");
    add(Postcode, "");
    PrfSetString(str::EnvelopeSection, str::ReturnAddressKey, address.c_str());
}

}  // namespace

// An entry that the user never gave starts empty, so that what is typed into its box is all that it holds; its label
// says what goes there. The sample text that fields show for it stays out of the box.
void UserLoadInfo(std::span<DialogField> fields) {
    for (int entry = 0; entry < EntryCount; ++entry) {
        if (entry == Unused)
            continue;
        PrfGetString(str::UserInfoSection, WpvUserFieldKey(entry), "", fields[entry].Buffer());
        fields[entry].Touch();
    }
}

// A box left blank removes its entry. Fields show it as nothing, or, while no entry is left at all, as its sample.
void UserSaveInfo(std::span<const DialogField> fields) {
    for (int entry = 0; entry < EntryCount; ++entry) {
        if (entry != Unused) {
            const char* text = fields[entry].text;
            PrfSetString(str::UserInfoSection, WpvUserFieldKey(entry), UserHasText(text) ? text : nullptr);
        }
    }
    SendMessage(AppTopWindow(), WM_COMMAND, cmd::UserInfoChanged, 0);

    if (char stored[2]; PrfGetString(str::EnvelopeSection, str::ReturnAddressKey, "", stored) == 0)
        StoreReturnAddress(fields);
}

bool UserHasText(const char* text) {
    return text && text[std::strspn(text, " \t")] != '\0';
}

bool UserFirstRunPrompt(HWND parent) {
    const FieldTable fields(AppMainModule, first_run_dialog::Dialog);
    return fields && fields.Run(parent) != 0;
}
