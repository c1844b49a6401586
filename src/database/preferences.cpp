/*
 * Moves the preferences between DbPrefs, the profile and the dialog through one table, so that
 * loading, showing and storing agree on flag, key and field. The 3D setting also has to reach the
 * forms already shown.
 */
#include "database/preferences.h"

#include "database/files/open_databases.h"
#include "database/forms/form.h"
#include "dialogs/fields/field.h"
#include "foundation/profile_names.h"
#include "res/database.h"

namespace {

constexpr struct {
    bool DatabasePreferences::*flag;
    ProfileName key;
    int field;
} kSettings[] = {
    {&DatabasePreferences::forms3D, ProfileName::Forms3D, database_preferences_page::Forms3D},
    {&DatabasePreferences::confirmDelete, ProfileName::Delete, database_preferences_page::ConfirmDelete},
    {&DatabasePreferences::confirmClose, ProfileName::Close, database_preferences_page::ConfirmClose},
};

}  // namespace

void DbPrefsLoad() {
    for (const auto& setting : kSettings)
        DbPrefs.*setting.flag = PnmGetInt(ProfileName::Database, setting.key, true) != 0;
}

void DbSet3DForms(bool on) {
    // The exchange stores the new value and yields the old one, so an unchanged setting leaves the
    // forms alone.
    if (std::exchange(DbPrefs.forms3D, on) == on)
        return;
    for (DatabaseDocument* database = DbFirstOpen(); database; database = database->next) {
        if (FormView* form = FrmShown(*database))
            FrmApply3D(*form);
    }
}

void DbPrefsToDialog(std::span<DialogField> fields) {
    for (const auto& setting : kSettings)
        fields[setting.field].SetChecked(DbPrefs.*setting.flag);
}

void DbPrefsFromDialog(std::span<DialogField> fields) {
    // This must precede the loop: once the loop had stored the flag, DbSet3DForms would see no
    // change and skip the open forms.
    DbSet3DForms(fields[database_preferences_page::Forms3D].IsChecked());
    for (const auto& setting : kSettings) {
        DbPrefs.*setting.flag = fields[setting.field].IsChecked();
        PnmSetInt(ProfileName::Database, setting.key, DbPrefs.*setting.flag);
    }
}
