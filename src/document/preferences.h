// The user's preferences, as the editor, the designer and printing read them. The shell loads and saves them.
#pragma once

#include <cstdint>

#include "document/doc_view.h"
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

enum class DocPref : uint16_t {
    Backup = 0x0001,
    NewWindow = 0x0002,
    HideWrapOutlines = 0x0004,
    StickyTools = 0x0008,  ///< A creating tool stays chosen after its drag.
    ContextMenus = 0x0020,
    FlatRulers = 0x0040,
    PicturesWithDocument = 0x0080,
    CompressPictures = 0x0100,
};

enum class DesignPref : uint16_t {
    ShowBitmapBackground = 0x0001,
    ShowBackground = 0x0002,
    ViewMode1 = 0x0004,
    DefaultZoom = 0x0008,
    NoSelection = 0x0010,
    StartupVariationBar = 0x0020,
    StartupButtonBar = 0x0040,
    NewBackground = 0x0080,
    DesignerState = 0x0100,  ///< Never stored.
    PrintBackground = 0x0200,
    PrintCropMarks = 0x0400,
    Print2Reverse = 0x0800,
    Print2Prompt = 0x1000,
    Print2Last = 0x2000,
    Print2Inside = 0x4000,
    Print2Outside = 0x8000,
};

enum class PrintPref : uint16_t { Clip = 0x0001 };

/// A colour that follows the system's until the user chooses one.
struct PreferredColour {
    COLORREF colour = 0;
    uint16_t chosen = 0;  ///< Its entry in the list of the Preferences dialog; 0 is the default.
};

struct AppPreferences {
    FlagSet<DocPref> docFlags{DocPref::ContextMenus};
    FlagSet<ViewFlag> viewFlags;  ///< What a new view starts with.
    int display = 1;              ///< How text is drawn on the screen.
    int zoomPercent = 100;        ///< The zoom that "fit page" returns to, when `zoomMode` is explicit.
    ZoomMode zoomMode = ZoomMode::Explicit;
    FlagSet<DesignPref> designFlags;
    FlagSet<PrintPref> printFlags;
    uint8_t defaultDesignType = 1;
    uint8_t lastDesignType = 1;
    uint8_t displayDepth = 3;  ///< 1 monochrome, 2 up to 16 colours, 3 more.
    PreferredColour desktop, boardLight, boardMedium, boardDark, pageRef;
    char templatesFolder[12] = {};
};

inline AppPreferences& AppPrefs() {
    static AppPreferences preferences;
    return preferences;
}
