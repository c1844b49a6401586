// Gives every document its container.
#include "document/document.h"
#include "document/upcalls.h"
#include "foundation/file_system.h"
#include "ole/ole_objects.h"
#include "platform/base/text.h"
#include "res/text.h"
#include "runtime/modules.h"
#include "runtime/resources.h"

namespace {

constexpr int kUntitledSize = 41;

}  // namespace

bool OclCreateContainer(Document& doc, const char* path, FileStream* stream) {
    CntClose(std::exchange(doc.container, nullptr));

    char name[kPathSize];
    if (path) {
        PathDisplayName(path, name);
    } else {
        char untitled[kUntitledSize];
        AppLoadText(AppMainModule, str::Untitled, untitled);
        FormatText(name, "%s %d", untitled, doc.number);
    }
    doc.container = CntCreateDocument(stream, name, OclNotify);
    if (doc.container)
        CntSetOwner(*doc.container, &doc);
    return doc.container != nullptr;
}
