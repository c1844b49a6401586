// The three preferences of databases, and their page of the Preferences dialog.
#pragma once

#include <span>

struct DialogField;

struct DatabasePreferences {
    bool forms3D = true;
    bool confirmDelete = true;
    bool confirmClose = true;
};

inline DatabasePreferences DbPrefs;

void DbPrefsLoad();
/// Applies a change to the open forms.
void DbSet3DForms(bool on);

/// The fields are those of `database_preferences_page`. The second applies them and stores them.
void DbPrefsToDialog(std::span<DialogField> fields);
void DbPrefsFromDialog(std::span<DialogField> fields);
