// The window with the program's logo: the splash while the program starts, and the About box.
#pragma once

/// The splash stays until it is closed, whatever the user does.
void AboutShowSplash();
void AboutCloseSplash();

/// The box goes at a key, a click, or when it loses the focus.
void AboutShowBox();
