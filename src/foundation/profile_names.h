// The names of the program's own settings, and the accessors that read and write them in the application profile.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/text_or_id.h"

/// A section or a key. Resource files refer to these by number.
enum class ProfileName : int16_t {
    StartupFile = 0,
    Colors = 1,
    Templates = 2,
    QVLayoutrix = 3,  ///< The program's main section.
    View = 4,
    FileHistory = 5,
    QVBtnBar = 6,
    QVLBBtnBar = 7,
    QVDBBtnBar = 8,
    Select = 9,
    UserStock = 10,
    Calibrate = 11,
    Database = 12,
    Dialogs = 13,
    Type = 14,
    FileType = 15,
    Blank = 16,
    User = 17,
    Stock = 18,
    File = 19,
    Desktop = 20,
    BoardLight = 21,
    BoardMedium = 22,
    BoardDark = 23,
    Directory = 24,
    CtrlStrip = 25,
    StatusStrip = 26,
    DocBackup = 27,
    NewWindow = 28,
    DefZoom = 29,
    Mode = 30,
    FrameGrid = 31,
    HRuler = 32,
    VRuler = 33,
    Display = 34,
    PgfBreaks = 35,
    FileCount = 36,  ///< "nFiles"
    FileKey = 37,    ///< "File"
    TypeKey = 38,    ///< "Type"
    UserDefined = 39,
    ItemCount = 40,  ///< "nItems"
    StockKey = 41,   ///< "Stock"
    Category = 42,
    PathSpec = 43,
    Page = 44,
    Search = 45,
    Position = 46,
    Description = 47,
    Font = 48,
    Forms3D = 49,  ///< "3DForms"
    Delete = 50,
    Close = 51,
    UserPath = 52,
    DatabasePath = 53,
    Preferences = 54,
    DefaultDesignType = 55,
    LastDesignType = 56,
    ShowBackground = 57,
    ShowWrap = 58,
    StickyTools = 59,
    UserDirectories = 60,
    DesignDir = 61,
    DatabaseDir = 62,
    PrintCheckOverflow = 63,
    LastPictureType = 64,
    PictureDir = 65,
    AlwaysPreviewPicture = 66,
    ShowBitmapBackground = 67,
    CData = 68,
    PageRef = 69,
    NoSelection = 70,
    Version = 72,
    OldRulerStyle = 73,
    StartupButtonBar = 74,
    StartupVariationBar = 75,
    NewBackground = 76,
    PrintBackground = 77,
    PrintCropmarks = 78,
    Print2Reverse = 79,
    Print2Prompt = 80,
    Print2Last = 81,
    Print2Inside = 82,
    Print2Outside = 83,
    ClipPrint = 84,
    StockName = 85,
};

// These behave as their counterparts in profile.h do.
int PnmGetInt(ProfileName section, ProfileName key, int fallback);
bool PnmSetInt(ProfileName section, ProfileName key, int value);
int PnmGetString(ProfileName section, ProfileName key, TextOrId fallback, std::span<char> out);
bool PnmSetString(ProfileName section, ProfileName key, const char* value);

// The same with a text, which may be null, appended to the key.
int PnmGetIntSuffix(ProfileName section, ProfileName key, const char* suffix, int fallback);
bool PnmSetIntSuffix(ProfileName section, ProfileName key, const char* suffix, int value);
int PnmGetStringSuffix(ProfileName section, ProfileName key, const char* suffix, TextOrId fallback,
                       std::span<char> out);
bool PnmSetStringSuffix(ProfileName section, ProfileName key, const char* suffix, const char* value);

// The same with a number appended to the key, unless it is negative.
int PnmGetIntN(ProfileName section, ProfileName key, int number, int fallback);
bool PnmSetIntN(ProfileName section, ProfileName key, int number, int value);
int PnmGetStringN(ProfileName section, ProfileName key, int number, TextOrId fallback, std::span<char> out);
bool PnmSetStringN(ProfileName section, ProfileName key, int number, const char* value);

/// Two numbers kept as one setting of twelve hexadecimal digits: a colour or a page reference.
struct HexPair {
    uint32_t first;
    uint16_t second;

    bool operator==(const HexPair&) const = default;
};

std::optional<HexPair> PnmGetHexPair(ProfileName section, ProfileName key);
bool PnmSetHexPair(ProfileName section, ProfileName key, HexPair value);
