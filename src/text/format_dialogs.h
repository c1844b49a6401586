// The dialogs that edit a character or paragraph format, and with it the document's styles.
#pragma once

#include <optional>

#include "text/para_formatting.h"

/// What the caller has to do afterwards. Neither flag means that the dialog was cancelled.
enum class FormatOutcome : uint8_t { Apply = 0x01, StylesChanged = 0x02 };

/// Nothing when the dialog could not be run.
using FormatDialogResult = std::optional<FlagSet<FormatOutcome>>;

enum class CharDialogFlag : uint8_t {
    Find = 0x01,         ///< Choosing a style does not load its format.
    NoStyles = 0x02,     ///< The styles cannot be edited.
    DefineStyle = 0x04,  ///< The dialog defines a style.
    StartBlank = 0x08,
};

/// Edits a partial format.
FormatDialogResult FmtCharDialog(HWND owner, Document& doc, DocView& view, CharFormat& format,
                                 FlagSet<CharDialogFlag> flags = {});

/// Picks a character style; `style` may be mixed.
FormatDialogResult StyChooseCharStyle(HWND owner, Document& doc, DocView& view, int16_t& style);

/// Edits a change and its extras in the dialog of that kind.
FormatDialogResult StyDialogPage(HWND owner, Document& doc, DocView& view, ParaChange& change, ParaDialogKind kind,
                                 ParaChangeExtras& extras);
