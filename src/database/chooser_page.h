// The page of the template chooser that lists the database templates. It works as designs/chooser/pages.h describes.
#pragma once

#include "designs/chooser.h"
#include "dialogs/fields/runtime.h"

void DbOpenPageInit(std::span<DialogField> fields, ChooserState& chooser);
LRESULT DbOpenPageProc(const DialogEvent& event);
void DbOpenPageEnd(NewDesignChoice& choice, bool useSelection, ChooserState& chooser);
