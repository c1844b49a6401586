// What the program shows when it starts without a file. The document in front records itself here when it closes, and
// the shell keeps the record in the settings.
#pragma once

#include <cstdint>

#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

/// Any bit other than `NewDialog` counts as `LastDocument`.
enum class StartupChoice : uint8_t {
    LastDocument = 0x01,
    NewDialog = 0x10,  ///< When no document was opened.
};

enum class StartupFileType : uint8_t {
    NewDatabase = 0,  ///< From the template `file`, whose first character is not part of the name.
    NewDesign = 1,
    NewFromUserDesign = 2,
    Database = 3,
    Design = 4,
    Nothing = 255,
};

struct StartupBlock {
    FlagSet<StartupChoice> type{StartupChoice::LastDocument, StartupChoice::NewDialog};
    StartupFileType fileType = StartupFileType::Nothing;
    char file[kPathSize] = "";
    bool blank = false;  ///< These three are the template chooser's design type, user-design flag and stock.
    bool user = false;
    int stock = 0;
};

inline StartupBlock AppStartup;
