// The dialogs that tell what the registry knows about a template, a user design or a database.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "designs/chooser/pages.h"
#include "designs/registry/registry_parts.h"
#include "platform/base/text.h"
#include "res/designs.h"
#include "runtime/messages.h"
#include "runtime/modules.h"

namespace {

// Gathers the facts about one registry entry as texts by control id and shows them in a dialog.
// TplInfoDialog visits the entry, whose real type picks the matching InfoOf overload; that names
// the dialog and fills the texts. InfoProc then copies them into the controls once the fields are
// shown. The font belongs to the same object, so it has to outlive the dialog's run.
struct TemplateInfo {
    int dialog;
    std::vector<std::pair<int, std::string>> texts;  ///< By control id.
    ScopedFont font{TplCreateFont()};
};

// The parameter is a copy, so it can be changed in place without touching the caller's text.
std::string Upper(std::string text) {
    CharUpperA(text.data());
    return text;
}

// The parts are joined as they are, so the extension has to bring its own dot.
std::string FileText(const RegistryEntry& entry, const char* extension) {
    return Upper(std::string(RegFileName(entry)) + extension);
}

// A user design may have no template entry; its description is then empty.
const char* DescriptionOf(const TemplateEntry* entry) {
    return entry ? RegPoolText(RegKind(entry->kind), pool::TemplateDescriptions, entry->description) : "";
}

// One on each line, leaving out those that the dialog shows already.
std::string OtherNames(const TemplateEntry& entry, const OutlineNode& node, std::string shown) {
    // With line breaks turned into slashes one split is enough: "Card/Badge\nLabel" gives three
    // names. `shown` is a copy that must not change after this, because `known` keeps views into
    // it.
    std::ranges::replace(shown, '\n', '/');
    std::vector<std::string_view> known{node.name};
    for (const std::string_view name : TextPieces(shown, '/'))
        known.push_back(name);

    std::string names;
    // The callback returns false for every node, so the search never stops early and its result is
    // not needed. Entries belong together when their file names are equal, including case.
    RegFindEntry(RegKind(entry.kind), [&](OutlineNode& other, const RegistryEntry& otherEntry) {
        if (!other.IsFolder() && std::string_view(RegFileName(otherEntry)) == RegFileName(entry) &&
            std::ranges::find(known, other.name) == known.end()) {
            // Adding each name found to the known ones lists it only once, however many nodes
            // carry it.
            known.push_back(other.name);
            names.append(names.empty() ? "" : "\n").append(other.name);
        }
        return false;
    });
    return names;
}

TemplateInfo InfoOf(const TemplateEntry& entry, const OutlineNode& node, const std::string& name) {
    namespace id = template_info_dialog::id;
    const RegistryKind& kind = RegKind(entry.kind);
    return {template_info_dialog::Dialog,
            {{id::Name, name.empty() ? node.name : name},
             {id::File, FileText(entry, entry.custom ? kind.customExtension : kind.extension)},
             {id::OtherNames, OtherNames(entry, node, name)},
             {id::Description, DescriptionOf(&entry)}}};
}

// Here the name is that of the template behind the design: empty without a template node,
// otherwise the given name or, failing that, the node's. The design's own name has a separate
// control.
TemplateInfo InfoOf(const UserDesignEntry& entry, const OutlineNode& node, const std::string& name) {
    namespace id = user_design_info_dialog::id;
    return {user_design_info_dialog::Dialog,
            {{id::Name, !entry.templateNode ? ""
                        : name.empty()      ? entry.templateNode->name
                                            : name},
             {id::File, FileText(entry, RegKind(entry.kind).extension)},
             {id::OwnName, Upper(node.name)},
             {id::Description, DescriptionOf(entry.templateEntry)}}};
}

TemplateInfo InfoOf(const DatabaseEntry& entry, const OutlineNode& node, const std::string& name) {
    namespace id = database_info_dialog::id;
    const RegistryKind& kind = RegKind(entry.kind);
    return {database_info_dialog::Dialog,
            {{id::Name, name.empty() ? node.name : name},
             {id::File, FileText(entry, kind.extension)},
             {id::Description, RegPoolText(kind, pool::DatabaseFirstTexts, entry.firstText)},
             {id::Details, RegPoolText(kind, pool::DatabaseSecondTexts, entry.secondText)}}};
}

// FieldsShown goes on to the default callback too, after the texts are set.
LRESULT InfoProc(const DialogEvent& event) {
    if (event.message == msg::FieldsShown) {
        const auto& info = event.State<TemplateInfo>();
        for (const auto& [id, text] : info.texts)
            TplShowText(event.window, id, info.font.Get(), text.c_str());
    }
    return DrtDefaultCallback(event);
}

}  // namespace

// A null name becomes an empty one, which makes the overloads fall back to a node's name. `info`
// stays on the stack through Run, as InfoProc reads it from there.
void TplInfoDialog(HWND owner, const RegistryEntry& entry, const OutlineNode& node, const char* name) {
    TemplateInfo info = RegVisitEntry(entry, [&](const auto& whole) { return InfoOf(whole, node, name ? name : ""); });
    if (const FieldTable fields(AppMainModule, info.dialog); fields)
        fields.Run(owner, InfoProc, &info);
}

// Does nothing for a design without a template node.
void TplInfoForDesign(HWND owner, DesignRecord& design) {
    if (const OutlineNode* node = DsnTemplateNode(design))
        TplInfoDialog(owner, *RegEntryOf(node), *node, DsnTemplateDescription(design));
}
