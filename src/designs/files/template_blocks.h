// The blocks of a template's layout record: their items, stock artwork and variant tables.
#pragma once

#include "designs/design.h"
#include "designs/files/file_io.h"
#include "platform/base/scoped.h"

/// The program that wrote a template decides which of several forms its records have.
struct TemplateForm {
    TemplateCreator creator;

    bool From(int version) const { return creator.family == 1 && creator.version >= version; }
    bool Before(int version) const { return creator.family == 1 && creator.version < version; }
};

struct BlockCounts {
    int layouts;
    int items;
};

/// Reads what follows a block's geometry and length. Every index in it is checked against the template's tables.
void TplReadBlockContents(FieldReader& in, const char* path, TemplateForm form, DesignRecord& design,
                          DesignBlock& block, BlockCounts counts);

/// One item content as templates and design files store it, into the document whose tables it uses.
ItemContent DsnReadItemContent(FieldReader& in, Document& document, ItemKind kind, const char* path);

/// Restores the container's byte order and body version, which reading a template in the middle of a file changes.
class ScopedReaderState : NonCopyable {
public:
    ScopedReaderState();
    ~ScopedReaderState();

private:
    bool swapped_;
    int version_;
    int revision_;
};
