/*
 * Loads the speller library of the current language and binds its functions into one shared
 * record, which SplOpen hands out and SplClose clears. Since there is a single record, a check has
 * to be closed before another is opened.
 */
#include "text/spelling/speller.h"

#include "dialogs/message_box.h"
#include "document/upcalls.h"
#include "res/shared_resources.h"
#include "runtime/resources.h"
#include "text/languages.h"

namespace {

Speller binding;

void ReportNoDictionary(HWND owner) {
    char text[256];
    char caption[64];
    AppLoadText(nullptr, shared_str::NoDictionary, text);
    AppLoadText(nullptr, shared_str::SpellCheckCaption, caption);
    MsgBox(owner, text, caption, MB_ICONINFORMATION);
}

template <typename Function>
bool Bind(Function*& function, const char* name) {
    function = FindExport<Function>(binding.library, name);
    return function != nullptr;
}

}  // namespace

const Speller* SplOpen(HWND owner) {
    if (!LngSpellerAvailable()) {
        ReportNoDictionary(owner);
        return nullptr;
    }
    char path[kPathSize];
    binding = {LngDictionaryPath(LngCurrent().spellerLibrary, path) ? LoadLibraryA(path) : nullptr};

    DictOpenProc* open = nullptr;
    // Stops at the first export that is missing, which leaves the handle null; SplClose then just
    // frees the library.
    if (binding.library && Bind(open, "DictOpen") && Bind(binding.addWord, "DictAddWord") &&
        Bind(binding.checkWord, "DictCheckWord") && Bind(binding.close, "DictClose") &&
        Bind(binding.getNextSuggestion, "DictGetNextSug")) {
        // The library lies in the dictionaries folder, so its path serves until the frame has read the setting.
        binding.handle = open(FrameDictionariesPath() ? FrameDictionariesPath() : path, &LngCurrent(), binding.library);
    }
    if (binding.handle)
        return &binding;
    SplClose(&binding);
    return nullptr;
}

void SplClose(const Speller* speller) {
    // The handle is closed before the library is freed, because the close function lies in that
    // library. A null speller is accepted.
    if (speller && speller->handle)
        speller->close(speller->handle);
    if (binding.library)
        FreeLibrary(binding.library);
    binding = {};
}
