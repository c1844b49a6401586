// Going through a document word by word, and putting one word in the place of another.
#pragma once

#include <string>

#include "document/undo_action.h"
#include "foundation/memory.h"
#include "platform/base/scoped.h"
#include "platform/base/win32.h"
#include "text/find/scan.h"
#include "text/spelling/speller.h"

/// A longer word is not checked.
inline constexpr size_t kLongestWord = 79;

/// Words, each of which may have a replacement. Case is ignored, and so is a final period that the list lacks.
class WordList {
public:
    /// False, and no change, without memory.
    bool Add(std::string_view word, std::string_view replacement = "");

    /// Takes back the last that was added.
    void DropLast();

    /// The word's replacement, or null when the word is not listed.
    const char* Find(std::string_view word) const;

    bool Empty() const { return texts_.size() == 0; }

private:
    const char* FindExactly(std::string_view word) const;

    MemArray<char> texts_;  ///< Words and replacements by turns, each terminated.
};

/// A word of the text. A period at its end may be that of an abbreviation, or that of the sentence.
struct FoundWord {
    std::string text;
    Paragraph* paragraph = nullptr;
    int start = 0;
    int last = 0;  ///< The offset of its last character.

    /// The part that `replacement` stands for: the period belongs to it only when the replacement has one too.
    std::string Part(std::string_view replacement) const;

    /// Selects that part.
    void Select(DocView& view, std::string_view replacement) const;
};

struct TextUndoRecord;

void SplFreeChange(TextUndoRecord* record);

struct SpellScan {
    DocView& view;
    const Speller& speller;
    WordList ignored;
    WordList changes;  ///< These are made without asking.
    FoundWord word;
    ScopedHandle<TextUndoRecord*, SplFreeChange> lastChange;  ///< With which the user can take back their last change.

    bool Accepts(const std::string& text) const { return speller.Knows(text.c_str()) || ignored.Find(text); }
};

enum class ScanMode { StopAtUnknown, OnlyChange };

/// Goes on from the caret, making the listed changes. True when it has stopped at a word, which is then selected and
/// shown, and is the one that the speller was last asked about: an unknown one, or one whose change failed. What
/// fails is told over `owner`; it ends a scan that only changes.
bool SplScanWords(SpellScan& scan, ScanMode mode, HWND owner);

/// Replaces the selection by a word with capitals where the old one had them: the first letter, or all.
bool SplReplaceKeepCase(DocView& view, std::string_view oldWord, std::string newWord, UndoAction action);

enum class KeepUndo { No, Yes };

/// The same for the check's own changes, which come undone whole when memory runs short: the text, the changed flag
/// and the check's undo are then as they were, and the user is told over `owner`. With `KeepUndo::Yes` the change
/// becomes the scan's last change.
bool SplChangeWord(SpellScan& scan, std::string_view oldWord, const std::string& newWord, KeepUndo keep, HWND owner);
