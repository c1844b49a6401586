// The images behind ScbDrawGlyph, which live from the registration of the scroll-bar class to the exit.
#pragma once

void ScbLoadArrowImages();
void ScbFreeArrowImages();
