// A design without a window, and the small template folder that such tests work with.
//
//     TestDesign test(kAddressTemplate);
//     test.Type(0, 0, "Name", "Ada");
//     test.Choose(VariationCommand::Layout, 1);
#pragma once

#include <string>
#include <vector>

#include "designer/attach_design.h"
#include "designs/custom_templates.h"
#include "designs/variation.h"
#include "document/doc_view.h"
#include "platform/base/scoped.h"

/// 3 x 10 labels of 3000 x 1200 with the items Name and Street, on white and on yellow.
inline constexpr char kAddressTemplate[] = "TEST101.LBT";

/// Two-sided, with a block of 2 x 1 labels and one of 2 x 2.
inline constexpr char kTwoBlockTemplate[] = "TEST201.LBT";

/// Starts documents and OLE, and sets the registry up for the shipped templates.
void StartDesignsForTests();

/// The same, for a folder that holds only the two templates above.
void UseFixtureTemplates();

/// The path of a file in the template folder that is in use.
std::string TemplatePath(const char* name);

/// A custom stock of 2 x 3 labels on Letter paper, filed under Labels and Cards.
CustomTemplateEntry TestCustomStock(const char* name);

class TestDesign : NonCopyable {
public:
    /// An empty document, for `Open`.
    TestDesign();

    /// A new design. Without a folder in its name, the template is one of the fixtures.
    explicit TestDesign(const char* templateFile, bool plain = false);

    /// Gives access to the design of a view that belongs to someone else.
    explicit TestDesign(DocView& borrowed) : doc(*borrowed.document), view(borrowed), owns_(false) {}
    ~TestDesign();

    bool Open(const char* path);

    /// Writes the file and closes it.
    bool Save(const char* path, ByteOrder order = ByteOrder::Little);

    DesignRecord& Design() const { return *doc.design; }
    DesignCell& Cell(int block, int index) const { return Design().blocks[block].cells[index]; }
    void MakeCurrent(int block, int index, int side = 0);
    bool Choose(VariationCommand command, int value) { return VarApplyChoice(Design(), doc, view, command, value); }

    /// The objects of a design on all pages, members of groups included.
    std::vector<PageObject*> Objects(int block, int index) const;

    /// The object that shows an item, or null.
    PageObject* Item(int block, int index, const char* name) const;

    /// The first paragraph of an item's frame.
    std::string Text(int block, int index, const char* name) const;
    void Type(int block, int index, const char* name, std::string_view text);

    /// Deletes an object of the current design as the editor does.
    void Remove(PageObject& object);

    Document& doc;
    DocView& view;

private:
    bool owns_ = true;
};
