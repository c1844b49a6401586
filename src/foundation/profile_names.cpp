#include "foundation/profile_names.h"

#include <charconv>

#include "foundation/profile.h"
#include "foundation/upcalls.h"
#include "platform/base/text.h"
#include "res/foundation.h"

namespace {

constexpr size_t kNameSize = 80;
constexpr size_t kFirstHexDigits = 8;
constexpr size_t kHexDigits = 12;
constexpr int kHexBase = 16;

TextOrId SpellingOf(ProfileName name) {
    using enum ProfileName;
    switch (name) {
    case StartupFile: return str::ProfileStartupFile;
    case Colors: return str::ProfileColors;
    case Templates: return str::ProfileTemplates;
    case QVLayoutrix: return "QVLayoutrix";
    case View: return str::ProfileView;
    case FileHistory: return str::ProfileFileHistory;
    case QVBtnBar: return "QVBtnBar";
    case QVLBBtnBar: return "QVLBBtnBar";
    case QVDBBtnBar: return "QVDBBtnBar";
    case Select: return str::ProfileSelect;
    case UserStock: return str::ProfileUserStock;
    case Calibrate: return str::ProfileCalibrate;
    case Database: return str::ProfileDatabase;
    case Dialogs: return str::ProfileDialogs;
    case Type: return str::ProfileType;
    case FileType: return str::ProfileFileType;
    case Blank: return str::ProfileBlank;
    case User: return str::ProfileUser;
    case Stock: return str::ProfileStock;
    case File: return str::ProfileFile;
    case Desktop: return str::ProfileDesktop;
    case BoardLight: return str::ProfileBoardLight;
    case BoardMedium: return str::ProfileBoardMedium;
    case BoardDark: return str::ProfileBoardDark;
    case Directory: return str::ProfileDirectory;
    case CtrlStrip: return str::ProfileCtrlStrip;
    case StatusStrip: return str::ProfileStatusStrip;
    case DocBackup: return str::ProfileDocBackup;
    case NewWindow: return str::ProfileNewWindow;
    case DefZoom: return str::ProfileDefZoom;
    case Mode: return str::ProfileMode;
    case FrameGrid: return str::ProfileFrameGrid;
    case HRuler: return str::ProfileHRuler;
    case VRuler: return str::ProfileVRuler;
    case Display: return str::ProfileDisplay;
    case PgfBreaks: return str::ProfilePgfBreaks;
    case FileCount: return str::ProfileFileCount;
    case FileKey: return str::ProfileFile;
    case TypeKey: return str::ProfileType;
    case UserDefined: return str::ProfileUserDefined;
    case ItemCount: return str::ProfileItemCount;
    case StockKey: return str::ProfileStock;
    case Category: return str::ProfileCategory;
    case PathSpec: return str::ProfilePathSpec;
    case Page: return str::ProfilePage;
    case Search: return str::ProfileSearch;
    case Position: return str::ProfilePosition;
    case Description: return str::ProfileDescription;
    case Font: return str::ProfileFont;
    case Forms3D: return str::ProfileForms3D;
    case Delete: return str::ProfileDelete;
    case Close: return str::ProfileClose;
    case UserPath: return str::ProfileUserPath;
    case DatabasePath: return str::ProfileDatabasePath;
    case Preferences: return str::ProfilePreferences;
    case DefaultDesignType: return str::ProfileDefaultDesignType;
    case LastDesignType: return str::ProfileLastDesignType;
    case ShowBackground: return str::ProfileShowBackground;
    case ShowWrap: return str::ProfileShowWrap;
    case StickyTools: return str::ProfileStickyTools;
    case UserDirectories: return str::ProfileUserDirectories;
    case DesignDir: return str::ProfileDesignDir;
    case DatabaseDir: return str::ProfileDatabaseDir;
    case PrintCheckOverflow: return str::ProfilePrintCheckOverflow;
    case LastPictureType: return str::ProfileLastPictureType;
    case PictureDir: return str::ProfilePictureDir;
    case AlwaysPreviewPicture: return str::ProfileAlwaysPreviewPicture;
    case ShowBitmapBackground: return str::ProfileShowBitmapBackground;
    case CData: return str::ProfileCData;
    case PageRef: return str::ProfilePageRef;
    case NoSelection: return str::ProfileNoSelection;
    case Version: return str::ProfileVersion;
    case OldRulerStyle: return str::ProfileOldRulerStyle;
    case StartupButtonBar: return str::ProfileStartupButtonBar;
    case StartupVariationBar: return str::ProfileStartupVariationBar;
    case NewBackground: return str::ProfileNewBackground;
    case PrintBackground: return str::ProfilePrintBackground;
    case PrintCropmarks: return str::ProfilePrintCropmarks;
    case Print2Reverse: return str::ProfilePrint2Reverse;
    case Print2Prompt: return str::ProfilePrint2Prompt;
    case Print2Last: return str::ProfilePrint2Last;
    case Print2Inside: return str::ProfilePrint2Inside;
    case Print2Outside: return str::ProfilePrint2Outside;
    case ClipPrint: return str::ProfileClipPrint;
    case StockName: return str::ProfileStockName;
    }
    return nullptr;
}

/// A name whose string is missing stays empty, and so names no setting.
struct BuiltName {
    char text[kNameSize];
};

BuiltName PnmBuildName(ProfileName name, const char* suffix = nullptr) {
    BuiltName built{};
    if (const TextOrId spelling = SpellingOf(name); spelling.IsId())
        AppLoadText(GetModuleHandleA(nullptr), spelling.Id(), built.text);
    else
        CopyText(built.text, spelling.Text());
    if (suffix && built.text[0] != '\0')
        AppendText(built.text, suffix);
    return built;
}

BuiltName PnmNumberSuffix(int number) {
    BuiltName suffix{};
    if (number >= 0)
        FormatText(suffix.text, "%d", number);
    return suffix;
}

template <typename Number>
bool ParseHex(std::string_view digits, Number& value) {
    const char* end = digits.data() + digits.size();
    return std::from_chars(digits.data(), end, value, kHexBase).ptr == end;
}

}  // namespace

int PnmGetInt(ProfileName section, ProfileName key, int fallback) {
    return PnmGetIntSuffix(section, key, nullptr, fallback);
}

bool PnmSetInt(ProfileName section, ProfileName key, int value) {
    return PnmSetIntSuffix(section, key, nullptr, value);
}

int PnmGetString(ProfileName section, ProfileName key, TextOrId fallback, std::span<char> out) {
    return PnmGetStringSuffix(section, key, nullptr, fallback, out);
}

bool PnmSetString(ProfileName section, ProfileName key, const char* value) {
    return PnmSetStringSuffix(section, key, nullptr, value);
}

int PnmGetIntSuffix(ProfileName section, ProfileName key, const char* suffix, int fallback) {
    return PrfGetInt(PnmBuildName(section).text, PnmBuildName(key, suffix).text, fallback);
}

bool PnmSetIntSuffix(ProfileName section, ProfileName key, const char* suffix, int value) {
    return PrfSetInt(PnmBuildName(section).text, PnmBuildName(key, suffix).text, value);
}

int PnmGetStringSuffix(ProfileName section, ProfileName key, const char* suffix, TextOrId fallback,
                       std::span<char> out) {
    return PrfGetString(PnmBuildName(section).text, PnmBuildName(key, suffix).text, fallback, out);
}

bool PnmSetStringSuffix(ProfileName section, ProfileName key, const char* suffix, const char* value) {
    return PrfSetString(PnmBuildName(section).text, PnmBuildName(key, suffix).text, value);
}

int PnmGetIntN(ProfileName section, ProfileName key, int number, int fallback) {
    return PnmGetIntSuffix(section, key, PnmNumberSuffix(number).text, fallback);
}

bool PnmSetIntN(ProfileName section, ProfileName key, int number, int value) {
    return PnmSetIntSuffix(section, key, PnmNumberSuffix(number).text, value);
}

int PnmGetStringN(ProfileName section, ProfileName key, int number, TextOrId fallback, std::span<char> out) {
    return PnmGetStringSuffix(section, key, PnmNumberSuffix(number).text, fallback, out);
}

bool PnmSetStringN(ProfileName section, ProfileName key, int number, const char* value) {
    return PnmSetStringSuffix(section, key, PnmNumberSuffix(number).text, value);
}

std::optional<HexPair> PnmGetHexPair(ProfileName section, ProfileName key) {
    char text[2 * kHexDigits];  // With room to notice a value that is too long.
    PnmGetString(section, key, "", text);
    const std::string_view digits = text;
    HexPair pair{};
    if (digits.size() == kHexDigits && ParseHex(digits.substr(0, kFirstHexDigits), pair.first) &&
        ParseHex(digits.substr(kFirstHexDigits), pair.second))
        return pair;
    return std::nullopt;
}

bool PnmSetHexPair(ProfileName section, ProfileName key, HexPair value) {
    char text[kHexDigits + 1];
    FormatText(text, "%08X%04X", value.first, value.second);
    return PnmSetString(section, key, text);
}
