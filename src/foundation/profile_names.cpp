/*
 * Turns the number of a section or key into its spelling and reads or writes the setting of that
 * name in the application profile. Every accessor ends in one of the four suffix functions, and
 * those alone build the two names and call the profile. The plain forms hand them a null suffix,
 * the numbered forms a decimal text, and the pair of hexadecimal numbers travels as an ordinary
 * string setting. Nothing is kept between calls, so each access looks its names up and builds them
 * again.
 */
#include "foundation/profile_names.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "foundation/profile.h"
#include "foundation/upcalls.h"
#include "platform/base/text.h"
#include "res/foundation.h"

namespace {

// Roomier than the 39 characters the profile allows a name, so it is that lower limit which a
// spelling and its suffix must keep to together.
constexpr size_t kNameSize = 80;
constexpr size_t kFirstHexDigits = 8;
// Eight digits for the 32 bits of the first number and four for the 16 bits of the second.
constexpr size_t kHexDigits = 12;
constexpr int kHexBase = 16;

/// A name is a string of the program, which a translation may change, except for the sections of the main window and of
/// the button bars: those are spelled out, and stay the same in every language.
struct Spelling {
    ProfileName name;
    // The loaded text is itself the stored name, so changing such a string, other than in case,
    // leaves settings saved under the old one unread.
    int stringId;
    // Takes precedence when set; the string number of such a row is 0 and is not used.
    const char* fixed = nullptr;
};

// Rows are found by their name, not by their position, so their order is free and the unused
// number 71 needs no filler. File and FileKey share one string, as do Type and TypeKey, and Stock
// and StockKey: used as keys of the same section, the two of a pair mean the same setting.
constexpr Spelling kSpellings[] = {
    {ProfileName::StartupFile, str::ProfileStartupFile},
    {ProfileName::Colors, str::ProfileColors},
    {ProfileName::Templates, str::ProfileTemplates},
    {ProfileName::QVLayoutrix, 0, "QVLayoutrix"},
    {ProfileName::View, str::ProfileView},
    {ProfileName::FileHistory, str::ProfileFileHistory},
    {ProfileName::QVBtnBar, 0, "QVBtnBar"},
    {ProfileName::QVLBBtnBar, 0, "QVLBBtnBar"},
    {ProfileName::QVDBBtnBar, 0, "QVDBBtnBar"},
    {ProfileName::Select, str::ProfileSelect},
    {ProfileName::UserStock, str::ProfileUserStock},
    {ProfileName::Calibrate, str::ProfileCalibrate},
    {ProfileName::Database, str::ProfileDatabase},
    {ProfileName::Dialogs, str::ProfileDialogs},
    {ProfileName::Type, str::ProfileType},
    {ProfileName::FileType, str::ProfileFileType},
    {ProfileName::Blank, str::ProfileBlank},
    {ProfileName::User, str::ProfileUser},
    {ProfileName::Stock, str::ProfileStock},
    {ProfileName::File, str::ProfileFile},
    {ProfileName::Desktop, str::ProfileDesktop},
    {ProfileName::BoardLight, str::ProfileBoardLight},
    {ProfileName::BoardMedium, str::ProfileBoardMedium},
    {ProfileName::BoardDark, str::ProfileBoardDark},
    {ProfileName::Directory, str::ProfileDirectory},
    {ProfileName::CtrlStrip, str::ProfileCtrlStrip},
    {ProfileName::StatusStrip, str::ProfileStatusStrip},
    {ProfileName::DocBackup, str::ProfileDocBackup},
    {ProfileName::NewWindow, str::ProfileNewWindow},
    {ProfileName::DefZoom, str::ProfileDefZoom},
    {ProfileName::Mode, str::ProfileMode},
    {ProfileName::FrameGrid, str::ProfileFrameGrid},
    {ProfileName::HRuler, str::ProfileHRuler},
    {ProfileName::VRuler, str::ProfileVRuler},
    {ProfileName::Display, str::ProfileDisplay},
    {ProfileName::PgfBreaks, str::ProfilePgfBreaks},
    {ProfileName::FileCount, str::ProfileFileCount},
    {ProfileName::FileKey, str::ProfileFile},
    {ProfileName::TypeKey, str::ProfileType},
    {ProfileName::UserDefined, str::ProfileUserDefined},
    {ProfileName::ItemCount, str::ProfileItemCount},
    {ProfileName::StockKey, str::ProfileStock},
    {ProfileName::Category, str::ProfileCategory},
    {ProfileName::PathSpec, str::ProfilePathSpec},
    {ProfileName::Page, str::ProfilePage},
    {ProfileName::Search, str::ProfileSearch},
    {ProfileName::Position, str::ProfilePosition},
    {ProfileName::Description, str::ProfileDescription},
    {ProfileName::Font, str::ProfileFont},
    {ProfileName::Forms3D, str::ProfileForms3D},
    {ProfileName::Delete, str::ProfileDelete},
    {ProfileName::Close, str::ProfileClose},
    {ProfileName::UserPath, str::ProfileUserPath},
    {ProfileName::DatabasePath, str::ProfileDatabasePath},
    {ProfileName::Preferences, str::ProfilePreferences},
    {ProfileName::DefaultDesignType, str::ProfileDefaultDesignType},
    {ProfileName::LastDesignType, str::ProfileLastDesignType},
    {ProfileName::ShowBackground, str::ProfileShowBackground},
    {ProfileName::ShowWrap, str::ProfileShowWrap},
    {ProfileName::StickyTools, str::ProfileStickyTools},
    {ProfileName::UserDirectories, str::ProfileUserDirectories},
    {ProfileName::DesignDir, str::ProfileDesignDir},
    {ProfileName::DatabaseDir, str::ProfileDatabaseDir},
    {ProfileName::PrintCheckOverflow, str::ProfilePrintCheckOverflow},
    {ProfileName::LastPictureType, str::ProfileLastPictureType},
    {ProfileName::PictureDir, str::ProfilePictureDir},
    {ProfileName::AlwaysPreviewPicture, str::ProfileAlwaysPreviewPicture},
    {ProfileName::ShowBitmapBackground, str::ProfileShowBitmapBackground},
    {ProfileName::CData, str::ProfileCData},
    {ProfileName::PageRef, str::ProfilePageRef},
    {ProfileName::NoSelection, str::ProfileNoSelection},
    {ProfileName::Version, str::ProfileVersion},
    {ProfileName::OldRulerStyle, str::ProfileOldRulerStyle},
    {ProfileName::StartupButtonBar, str::ProfileStartupButtonBar},
    {ProfileName::StartupVariationBar, str::ProfileStartupVariationBar},
    {ProfileName::NewBackground, str::ProfileNewBackground},
    {ProfileName::PrintBackground, str::ProfilePrintBackground},
    {ProfileName::PrintCropmarks, str::ProfilePrintCropmarks},
    {ProfileName::Print2Reverse, str::ProfilePrint2Reverse},
    {ProfileName::Print2Prompt, str::ProfilePrint2Prompt},
    {ProfileName::Print2Last, str::ProfilePrint2Last},
    {ProfileName::Print2Inside, str::ProfilePrint2Inside},
    {ProfileName::Print2Outside, str::ProfilePrint2Outside},
    {ProfileName::ClipPrint, str::ProfileClipPrint},
    {ProfileName::StockName, str::ProfileStockName},
};

// Searches the table from the start, so the first row with the name counts. A new enumerator needs
// a row here, or it gets the null spelling.
TextOrId SpellingOf(ProfileName name) {
    const auto found = std::ranges::find(kSpellings, name, &Spelling::name);
    if (found == std::end(kSpellings))
        return nullptr;
    return found->fixed ? TextOrId(found->fixed) : TextOrId(found->stringId);
}

/// A name whose string is missing stays empty, and so names no setting.
struct BuiltName {
    // Held by value, so that a result can be returned and used within one expression without a
    // shared buffer that a second name would overwrite.
    char text[kNameSize];
};

BuiltName PnmBuildName(ProfileName name, const char* suffix = nullptr) {
    BuiltName built{};
    if (const TextOrId spelling = SpellingOf(name); spelling.IsId())
        AppLoadText(GetModuleHandleA(nullptr), spelling.Id(), built.text);
    else
        CopyText(built.text, spelling.Text());
    // A suffix is added only to a name that was found. Otherwise a missing string with the suffix
    // 3 would turn into a key called "3".
    if (suffix && built.text[0] != '\0')
        AppendText(built.text, suffix);
    return built;
}

// A negative number leaves the suffix empty, which gives the key without a number. Zero counts as
// a number: 0 gives "0".
BuiltName PnmNumberSuffix(int number) {
    BuiltName suffix{};
    if (number >= 0)
        FormatText(suffix.text, "%d", number);
    return suffix;
}

// Succeeds when parsing stops exactly at the end, so a stray character anywhere fails it. The
// error code is not looked at, and a value too large for the type also stops at the end; callers
// must therefore pass no more digits than the type holds, and at least one.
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
    // Both names are temporaries that live until the end of the full expression, so their texts
    // stay valid for the whole call. Keeping only the pointer in a variable beforehand would leave
    // it dangling.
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

// With key FileKey, spelled "File", and number 3, the setting read is "File3"; with -1 it is
// "File".
int PnmGetIntN(ProfileName section, ProfileName key, int number, int fallback) {
    return PnmGetIntSuffix(section, key, PnmNumberSuffix(number).text, fallback);
}

bool PnmSetIntN(ProfileName section, ProfileName key, int number, int value) {
    return PnmSetIntSuffix(section, key, PnmNumberSuffix(number).text, value);
}

int PnmGetStringN(ProfileName section, ProfileName key, int number, TextOrId fallback, std::span<char> out) {
    return PnmGetStringSuffix(section, key, PnmNumberSuffix(number).text, fallback, out);
}

// A null value deletes just the key with this number; those with other numbers keep theirs.
bool PnmSetStringN(ProfileName section, ProfileName key, int number, const char* value) {
    return PnmSetStringSuffix(section, key, PnmNumberSuffix(number).text, value);
}

std::optional<HexPair> PnmGetHexPair(ProfileName section, ProfileName key) {
    char text[2 * kHexDigits];  // With room to notice a value that is too long.
    PnmGetString(section, key, "", text);
    const std::string_view digits = text;
    HexPair pair{};
    // The length is tested first, so that the split always yields eight and four digits, which fit
    // their types. "00FF80800003" gives 0x00FF8080 and 3. Both parts must parse, or no pair is
    // returned.
    if (digits.size() == kHexDigits && ParseHex(digits.substr(0, kFirstHexDigits), pair.first) &&
        ParseHex(digits.substr(kFirstHexDigits), pair.second))
        return pair;
    return std::nullopt;
}

bool PnmSetHexPair(ProfileName section, ProfileName key, HexPair value) {
    char text[kHexDigits + 1];
    // The zero padding keeps the width fixed, which the reader relies on to find the split: 0x1A
    // and 5 become "0000001A0005", where unpadded digits would run together as "1A5".
    FormatText(text, "%08X%04X", value.first, value.second);
    return PnmSetString(section, key, text);
}
