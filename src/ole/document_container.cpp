// Gives every document its container.
#include "document/document.h"
#include "document/upcalls.h"
#include "ole/ole_objects.h"
#include "platform/base/text.h"

bool OclCreateContainer(Document& doc, const char* path, FileStream* stream) {
    CntClose(std::exchange(doc.container, nullptr));

    char name[kPathSize];
    WpvDocumentName(path, doc.number, name);
    doc.container = CntCreateDocument(stream, name, OclNotify);
    if (doc.container)
        CntSetOwner(*doc.container, &doc);
    return doc.container != nullptr;
}
