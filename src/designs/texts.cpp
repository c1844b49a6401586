/*
 * Loads a program string through a fixed buffer into a std::string.
 */
#include "designs/texts.h"

#include "runtime/modules.h"
#include "runtime/resources.h"

std::string DsnText(int id) {
    char text[kDsnTextSize];
    AppLoadText(AppMainModule, id, text);
    return text;
}
