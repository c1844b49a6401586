// The entries of the user information: the key under which each is stored, its name as a field, and the room that
// its field sets aside for the text.
#pragma once

bool WpvLoadFieldLists();
void WpvFreeFieldLists();

/// 0 when the lists could not be loaded.
int WpvUserFieldCount();

/// These give an empty text, or 0, for an entry outside the lists.
const char* WpvUserFieldKey(int entry);
const char* WpvUserFieldName(int entry);
int WpvUserFieldWidth(int entry);
