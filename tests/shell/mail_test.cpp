#include "shell/mail.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "designs/upcalls.h"
#include "document/document.h"
#include "foundation/test_files.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "shell/mail_library/mail_library.h"
#include "support/message_boxes.h"
#include "support/test_tiles.h"

namespace fs = std::filesystem;

namespace {

constexpr char kKey[] = "SOFTWARE\\Microsoft\\Windows Messaging Subsystem";
constexpr char kInstalledName[] = "testmail.dll";

// Holds its own copies of the texts, so a test can read them after the library's call has
// returned.
struct {
    DWORD flags;
    fs::path path;
    std::string name, delimiter;
} sent;

// Copying fails while anybody still has the attachment open.
void Receive(const MailRequest& request) {
    sent = {request.flags, request.paths, request.names, request.delimiter};
    // The copy has to be made during the call, because the attachment's folder is deleted once the
    // sending is over. An older received.lbn is overwritten.
    EXPECT_TRUE(CopyFileA(request.paths, "received.lbn", FALSE));
}

// Other tests share the prefix, so the library is installed only for a while.
class MailSystem : NonCopyable {
public:
    explicit MailSystem(const char* library = "mail_library.dll", const char* enabled = "1") {
        char system[kPathSize];
        GetSystemDirectoryA(system, sizeof system);
        installed_ = fs::path(system) / kInstalledName;
        // Throws if the target is already there, so two MailSystems cannot exist at once.
        // PLUMTAG_BUILD must be set.
        fs::copy_file(fs::path(std::getenv("PLUMTAG_BUILD")) / "bin" / library, installed_);
        // The size of a registry string includes its terminator, hence 2 for one digit.
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, kKey, "CMC", REG_SZ, enabled, 2);
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, kKey, "CMCDLLNAME32", REG_SZ, kInstalledName, sizeof kInstalledName);
        // The listener can be set only when the library was accepted and loaded. GetModuleHandleA
        // adds no reference, so MailShutdown can still unload it.
        if (MailStartup())
            FindExport<decltype(SetMailListener)>(GetModuleHandleA(kInstalledName), "SetMailListener")(Receive);
    }
    ~MailSystem() {
        // Has to come first: Windows does not delete a library that is still loaded.
        MailShutdown();
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kKey, "CMC");
        EXPECT_TRUE(DeleteFileW(installed_.c_str())) << "the library is still loaded";
    }

private:
    fs::path installed_;
};

}  // namespace

TEST(Mail, NeedsACompleteLibraryThatIsSwitchedOn) {
    TestBoard test;
    const struct {
        const char *library, *enabled;
        bool available;
    } cases[] = {
        {"mail_library.dll", "1", true}, {"mail_library.dll", "0", false}, {"incomplete_mail_library.dll", "1", false}};
    for (const auto& c : cases) {
        const MailSystem mail(c.library, c.enabled);
        // A menu text that begins with a bracket means that the command is not available.
        EXPECT_EQ(!test.MenuItem(cmd::Send).starts_with('('), c.available) << c.library << c.enabled;
    }
    char status[64];
    AppLoadText(AppMainModule, cmd::Send, status);
    EXPECT_STREQ(status, "Send the file using mail");
}

TEST(Mail, AttachesACopyAndLeavesTheDesignAsItWas) {
    const MailSystem mail;
    TestBoard test;
    test.Type("Ada");
    test.Command(cmd::Send);
    EXPECT_EQ(sent.name, "~lx7cff.lbn");
    EXPECT_EQ(sent.flags, 0x3000001u);
    EXPECT_EQ(sent.delimiter, ";");
    EXPECT_STREQ(test.doc.path, "");

    ASSERT_TRUE(test.SaveAs("a;b.lbn"));
    // Read before more is typed, to show later that sending did not write to the design's own
    // file.
    const std::string saved = ReadWholeFile("a;b.lbn");
    test.Type(" L");
    test.Command(cmd::Send);
    // The semicolon separates the paths in a request, so one within a name would split it in two;
    // it becomes an underscore.
    EXPECT_EQ(sent.name, "a_b.lbn");
    EXPECT_EQ(sent.path.filename(), "a_b.lbn");
    EXPECT_FALSE(fs::exists(sent.path.parent_path()));
    EXPECT_EQ(ReadWholeFile("a;b.lbn"), saved);
    EXPECT_TRUE(test.doc.modified);
    // The attachment has the unsaved " L" too, though the file on disk still ends at "Ada".
    EXPECT_EQ(TestBoard("received.lbn").Text(), "Ada L");
}

TEST(Mail, ObjectsGoIntoTheCopyAndStayInTheDesign) {
    const MailSystem mail;
    {
        TestBoard test;
        OleObject& tile = InsertTile(test);
        ASSERT_TRUE(test.SaveAs("card.lbn"));
        // Recoloured after saving, so the new colour is at first only in the open object.
        CntLineDoVerb(*tile.node->line, tile_verb::Recolour, nullptr, VerbErrors::Silent);
        test.Command(cmd::Send);
        EXPECT_EQ(sent.name, "card.lbn");
        EXPECT_FALSE(fs::exists(sent.path.parent_path()));
        // Saving after the sending shows that the design still has its object and the change.
        test.Command(cmd::Save);
    }
    for (const char* file : {"card.lbn", "received.lbn"})
        EXPECT_EQ(TileOf(*OleObjectsOf(TestBoard(file).doc).at(0)).stored.colour, kEditedTileColour) << file;
}

TEST(Mail, ADesignThatCannotBeSavedIsNotSent) {
    const MailSystem mail;
    TestBoard test;
    // Changed, the object must save itself, and its program refuses.
    ContainerLine& line = *InsertTile(test).node->line;
    line.object->DoVerb(tile_verb::Recolour, nullptr, nullptr, 0, nullptr, nullptr);
    // Set after the recolouring, so that the change succeeds and only the saving fails.
    TileOf(line).saveFailure = E_FAIL;
    MessageBoxLog messages;
    MailSendDesign(test.Design(), test.doc, test.view);
    EXPECT_FALSE(messages.Take().empty());
    EXPECT_EQ(sent.name, "");
}
