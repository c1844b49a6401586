// Copying whole records. The copy stays in the program, and the system clipboard only announces it; it can be pasted
// into any database with the same fields, as long as the one that it came from is open.
#pragma once

#include "database/database.h"

void DbRecordClipInit();
void DbRecordClipFree();
void DbRecordClipForget(const DatabaseDocument& database);

enum class FormPaste { Nothing, Text, Record };
/// What Paste would put into the form.
FormPaste DbPasteState(const FormView& form);

/// Both store the form's record first.
bool DbCopyRecord(FormView& form);
void DbCutRecord(FormView& form);
/// Adds the copied record, or pastes text at the caret.
void DbPasteRecord(FormView& form);
