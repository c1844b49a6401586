// Takes the mouse from whichever window holds it, as a popup, a switch to another program or WM_CANCELMODE does, so
// that a test can see a press that loses it.
#pragma once

void TakeTheMouseAway();
