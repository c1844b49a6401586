// The dialogs of tests/fixtures/resources/, which stand in for the program's own.
#pragma once

#include "fixtures/res/test_dialogs.h"

/// Starts the program, with these dialogs in place of its own resource file.
void UseTestDialogs();
