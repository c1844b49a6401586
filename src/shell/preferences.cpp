/*
 * Moves the preferences and the start-up block between memory and the settings. Most on/off
 * preferences are rows in tables that one pair of templates loads and saves; those stored
 * inverted, in pairs or as a number are handled singly in LoadFlags and SaveFlags, which have to
 * mirror each other. PrefLoad fills the shared AppPrefs() object and AppStartup, and PrefSave
 * writes both back. The recent files are loaded by PrefLoad but saved by AppSaveSettings, not by
 * PrefSave.
 */
#include "shell/preferences.h"

#include "designer/module.h"
#include "designs/registry.h"
#include "docwin/module.h"
#include "foundation/profile.h"
#include "foundation/profile_names.h"
#include "graphics/colour.h"
#include "platform/base/scoped.h"
#include "shell/recent_files.h"

namespace {

using Name = ProfileName;

constexpr Name kApp = Name::QVLayoutrix;
constexpr int kSettingsVersion = 100;
// A percentage. The zoom is not among the saved values, so each load starts from it.
constexpr int kActualSize = 100;
constexpr FlagSet<ViewFlag> kRulers{ViewFlag::HRuler, ViewFlag::VRuler};

/// A flag that is on when its key is not 0.
template <typename Flag>
struct Switch {
    // The fallback applies when the key is missing, and storedAs is the number written for "on".
    // NewWindow is written as 2 when on and 0 when off; reading tests only for not 0, so 1 and 2
    // both mean on. The last two members have defaults, so a row names them only where it differs.
    Name key;
    Flag flag;
    bool fallback;
    Name section = kApp;
    int storedAs = 1;
};

constexpr Switch<DocPref> kDocSwitches[] = {
    {Name::DocBackup, DocPref::Backup, false},
    {Name::NewWindow, DocPref::NewWindow, true, kApp, 2},
    {Name::StickyTools, DocPref::StickyTools, false},
    {Name::OldRulerStyle, DocPref::FlatRulers, false},
};

constexpr Switch<ViewFlag> kViewSwitches[] = {
    {Name::FrameGrid, ViewFlag::FrameOutlines, true, kApp, 2},
    {Name::PgfBreaks, ViewFlag::ParagraphMarks, false},
};

constexpr Switch<DesignPref> kDesignSwitches[] = {
    {Name::DefZoom, DesignPref::DefaultZoom, true, Name::View},
    {Name::StartupButtonBar, DesignPref::StartupButtonBar, false, Name::View},
    {Name::StartupVariationBar, DesignPref::StartupVariationBar, true, Name::View},
    {Name::ShowBackground, DesignPref::ShowBackground, true},
    {Name::ShowBitmapBackground, DesignPref::ShowBitmapBackground, true},
    {Name::NewBackground, DesignPref::NewBackground, true},
    {Name::PrintBackground, DesignPref::PrintBackground, true},
    {Name::PrintCropmarks, DesignPref::PrintCropMarks, false},
    {Name::Print2Reverse, DesignPref::Print2Reverse, true},
    {Name::Print2Prompt, DesignPref::Print2Prompt, false},
    {Name::Print2Last, DesignPref::Print2Last, true},
    {Name::Print2Inside, DesignPref::Print2Inside, true},
    {Name::Print2Outside, DesignPref::Print2Outside, true},
};

constexpr Switch<PrintPref> kPrintSwitches[] = {{Name::ClipPrint, PrintPref::Clip, false}};

// Each key is read and written as a pair in the Colors section: the colour, then whether it was
// chosen.
constexpr struct {
    Name key;
    PreferredColour AppPreferences::*member;
} kColours[] = {
    {Name::Desktop, &AppPreferences::desktop},         {Name::BoardLight, &AppPreferences::boardLight},
    {Name::BoardMedium, &AppPreferences::boardMedium}, {Name::BoardDark, &AppPreferences::boardDark},
    {Name::PageRef, &AppPreferences::pageRef},
};

template <typename Flag, size_t kCount>
void LoadSwitches(const Switch<Flag> (&switches)[kCount], FlagSet<Flag>& flags) {
    // Touches just the flags in the table; other bits of the set stay as they are.
    for (const Switch<Flag>& entry : switches)
        flags.Assign(entry.flag, PnmGetInt(entry.section, entry.key, entry.fallback) != 0);
}

template <typename Flag, size_t kCount>
void SaveSwitches(const Switch<Flag> (&switches)[kCount], FlagSet<Flag> flags) {
    for (const Switch<Flag>& entry : switches)
        PnmSetInt(entry.section, entry.key, flags.Has(entry.flag) ? entry.storedAs : 0);
}

void LoadFlags(AppPreferences& prefs) {
    LoadSwitches(kDocSwitches, prefs.docFlags);
    LoadSwitches(kViewSwitches, prefs.viewFlags);
    LoadSwitches(kDesignSwitches, prefs.designFlags);
    LoadSwitches(kPrintSwitches, prefs.printFlags);
    // Has no key in the settings: it is on after every load.
    prefs.docFlags.Set(DocPref::ContextMenus);
    // The key says "show" while the flag says "hide", so the sense is turned round here and again
    // in SaveFlags. A missing key reads as 0, which hides the outlines.
    prefs.docFlags.Assign(DocPref::HideWrapOutlines, PnmGetInt(kApp, Name::ShowWrap, 0) == 0);
    // Both rulers go together. Either key being on shows both, and a missing key counts as on:
    // HRuler=0 with no VRuler still shows them. SaveFlags writes the same value to both keys.
    prefs.viewFlags.Assign(kRulers, PnmGetInt(kApp, Name::HRuler, 1) || PnmGetInt(kApp, Name::VRuler, 1));
    prefs.viewFlags.Assign(ViewFlag::GuidesHidden, PrfGetInt(kAppSection, kGuidesShownKey, 1) == 0);
    // Only 1 selects this mode. A missing key, 2 or another number gives the other one, and saving
    // writes 1 or 2.
    prefs.designFlags.Assign(DesignPref::ViewMode1, PnmGetInt(Name::View, Name::Mode, 2) == 1);

    // This one is a request for a single run.
    const bool noSelection = PnmGetInt(kApp, Name::NoSelection, 0) != 0;
    prefs.designFlags.Assign(DesignPref::NoSelection, noSelection);
    // Cleared as soon as it is read, so that the next start does not see it even if the settings
    // are not saved in between.
    if (noSelection)
        PnmSetInt(kApp, Name::NoSelection, 0);
}

void SaveFlags(const AppPreferences& prefs) {
    SaveSwitches(kDocSwitches, prefs.docFlags);
    SaveSwitches(kViewSwitches, prefs.viewFlags);
    SaveSwitches(kDesignSwitches, prefs.designFlags);
    SaveSwitches(kPrintSwitches, prefs.printFlags);
    PnmSetInt(kApp, Name::ShowWrap, !prefs.docFlags.Has(DocPref::HideWrapOutlines));
    PnmSetInt(kApp, Name::HRuler, prefs.viewFlags.HasAny(kRulers));
    PnmSetInt(kApp, Name::VRuler, prefs.viewFlags.HasAny(kRulers));
    PrfSetInt(kAppSection, kGuidesShownKey, !prefs.viewFlags.Has(ViewFlag::GuidesHidden));
    PnmSetInt(Name::View, Name::Mode, prefs.designFlags.Has(DesignPref::ViewMode1) ? 1 : 2);
    PnmSetInt(kApp, Name::NoSelection, 0);
}

uint8_t DisplayDepth() {
    const ScopedWindowDc screen(nullptr);
    // A device may spread its colour depth over planes, so both figures count: 1 bit on 4 planes
    // makes 4 and gives 2, 8 bits on 1 plane gives 3, and monochrome gives 1.
    const int bits = GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
    return bits > 4 ? 3 : bits > 1 ? 2 : 1;
}

}  // namespace

void PrefLoad() {
    AppPreferences& prefs = AppPrefs();
    prefs.zoomPercent = kActualSize;
    AppLoadRecent();
    PnmGetString(Name::Templates, Name::Directory, "TEMPLATE\\", prefs.templatesFolder);
    RegSetupKinds();

    LoadFlags(prefs);
    for (const auto& [key, member] : kColours) {
        // A missing pair becomes white with 0 for "chosen", which leaves the default in force.
        const HexPair stored = PnmGetHexPair(Name::Colors, key).value_or(HexPair{kWhite, 0});
        prefs.*member = {stored.first, stored.second};
    }
    if (!prefs.pageRef.chosen)
        WpvSetPageColors(kBlack, prefs.pageRef.colour);
    prefs.display = PnmGetInt(kApp, Name::Display, 1);
    // Only the low eight bits are kept, so a stored 257 would become 1.
    prefs.defaultDesignType = static_cast<uint8_t>(PnmGetInt(kApp, Name::DefaultDesignType, 1));
    prefs.lastDesignType = static_cast<uint8_t>(PnmGetInt(kApp, Name::LastDesignType, 1));
    prefs.displayDepth = DisplayDepth();

    AppLoadStartup(AppStartup);
    // Comes after the colours have been read; the Preferences dialog likewise makes these tools
    // anew when a board colour changes.
    BrdMakeBevelTools();
}

void PrefSave() {
    const AppPreferences& prefs = AppPrefs();
    PnmSetInt(kApp, Name::Version, kSettingsVersion);
    for (const auto& [key, member] : kColours)
        PnmSetHexPair(Name::Colors, key, {(prefs.*member).colour, (prefs.*member).chosen});
    PnmSetString(Name::Templates, Name::Directory, prefs.templatesFolder);
    BrdMakeBevelTools();

    SaveFlags(prefs);
    PnmSetInt(kApp, Name::Display, prefs.display);
    PnmSetInt(kApp, Name::DefaultDesignType, prefs.defaultDesignType);
    PnmSetInt(kApp, Name::LastDesignType, prefs.lastDesignType);
    AppSaveStartup(AppStartup);
}

void AppLoadStartup(StartupBlock& block) {
    const auto read = [](Name key, int fallback) { return PnmGetInt(Name::StartupFile, key, fallback); };
    // The fallback is the type of a freshly made block, so the default is defined in one place,
    // with StartupBlock itself.
    block.type = FlagSet<StartupChoice>::FromBits(static_cast<uint8_t>(read(Name::Type, StartupBlock().type.Bits())));
    // A missing key gives -1 rather than 0, which keeps "nothing stored" apart from a stored 0.
    block.fileType = static_cast<StartupFileType>(read(Name::FileType, -1));
    PnmGetString(Name::StartupFile, Name::File, "", block.file);
    block.blank = read(Name::Blank, 0) != 0;
    block.user = read(Name::User, 0) != 0;
    block.stock = read(Name::Stock, 0);
}

void AppSaveStartup(const StartupBlock& block) {
    // The keys and number forms have to match those in AppLoadStartup, which casts the numbers
    // back without checking them.
    PnmSetInt(Name::StartupFile, Name::Type, block.type.Bits());
    PnmSetInt(Name::StartupFile, Name::FileType, static_cast<int>(block.fileType));
    PnmSetString(Name::StartupFile, Name::File, block.file);
    PnmSetInt(Name::StartupFile, Name::Blank, block.blank);
    PnmSetInt(Name::StartupFile, Name::User, block.user);
    PnmSetInt(Name::StartupFile, Name::Stock, block.stock);
}

void AppSaveSettings() {
    AppSaveRecent();
    PrefSave();
}
