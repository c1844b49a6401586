/*
 * Exercises a container of OLE objects with static metafile pictures, so that loading needs no
 * server. The tests clone, delete, save and reload nodes, then check pointers, storage names and
 * files on disk. Several nodes may share one line, which holds the item name and the extent, until
 * a save or a copy into another container separates them. WriteTemporary does the first half of a
 * save, and a test then moves the result to its final name or just closes it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "ole/application.h"
#include "ole/container_records.h"
#include "platform/ole_kit/storage.h"
#include "support/test_design.h"

namespace {

using ScopedContainer = ScopedHandle<ContainerDocument*, CntClose>;

// Nothing resets this, so the total of 1 expected below holds only while no earlier test in the
// process causes the same notice.
int viewChanges = 0;

bool CountViewChanges(ContainerDocument&, ContainerNode*, ContainerNotice notice, int, const POINT*) {
    // The comparison adds 1 for ViewChanged and 0 for any other notice.
    viewChanges += notice == ContainerNotice::ViewChanged;
    return true;
}

// Without a stream the container works on a storage of its own. A test may hold two containers at
// once, so the setup call must bear repetition.
ScopedContainer NewContainer(FileStream* stream = nullptr) {
    StartDesignsForTests();
    return ScopedContainer(CntCreateDocument(stream, "Test", CountViewChanges));
}

// A static picture, which OLE loads without a server.
ContainerNode* AddPicture(ContainerDocument& container) {
    ContainerLine& line = *CntLineInit(container);
    // The name has to be chosen first, because the storage below is created under it.
    CntNewItemName(container, line.itemName);
    // Unequal sides, so that a swap of width and height would show when the extent is read back.
    line.extent = {254, 508};
    const auto storage = KitCreateChildStorage(*container.storage, line.itemName);
    // OLE reads the class from the storage to choose what loads the object.
    WriteClassStg(storage.Get(), CLSID_Picture_Metafile);
    KitCommitStorage(*storage);
    return CntNewNode(line);
}

// Only STG_E_FILENOTFOUND counts as absent. A storage that is open elsewhere and refuses exclusive
// access is still there.
bool HasStorage(const ContainerDocument& container, const wchar_t* name) {
    ComRef<IStorage> child;
    return container.storage->OpenStorage(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, child.Out()) !=
           STG_E_FILENOTFOUND;
}

// Writes the container's objects as a save does, up to the move to the final name.
FileStream* WriteTemporary(ContainerDocument& container, FileMode mode = FileMode::CreateCompound) {
    // The caller owns the returned stream and closes it, also after handing it to
    // CntReopenAfterSave.
    FileStream* stream = FileOpen("temporary", mode);
    // Walks nodes, not lines, so an object with two sharers is written twice.
    for (ContainerNode* node = container.firstNode; node; node = node->next)
        EXPECT_TRUE(CntWriteLine(container, *node, *stream));
    EXPECT_TRUE(FileCommit(*stream) && CntPrepareSave(container, *stream));
    return stream;
}

}  // namespace

TEST(Container, CopiesShareOneObjectUntilTheLastGoes) {
    const ScopedContainer container = NewContainer();
    ContainerNode* first = AddPicture(*container);
    ContainerNode* last = CntCloneNode(*first, *container, *container);
    ContainerNode* middle = CntCloneNode(*first, *container, *container);
    ContainerLine* line = first->line;

    CntDeleteNode(*container, middle);
    // Removing the middle sharer must join its neighbours in both directions.
    EXPECT_TRUE(first->nextSharer == last && last->previousSharer == first);
    CntDeleteNode(*container, first);
    // The line's own node pointer must move on to a survivor when the node it was made with goes.
    EXPECT_TRUE(line->node == last && HasStorage(*container, L"Obj 1"));
    CntOnDeferredNotify(0, 0, AsParam(line));

    CntDeleteNode(*container, last);
    EXPECT_FALSE(CntHasObjects(*container) || HasStorage(*container, L"Obj 1"));
    // The pointer now refers to a deleted line, so the handler has to recognise that without
    // reading through it.
    CntOnDeferredNotify(0, 0, AsParam(line));
    EXPECT_EQ(viewChanges, 1) << "a notice that outlives its object is dropped";
}

TEST(Container, ACopyInAnotherContainerGetsAFreeName) {
    const ScopedContainer source = NewContainer();
    const ScopedContainer target = NewContainer();
    ContainerNode* node = AddPicture(*source);
    EXPECT_STREQ(CntCloneNode(*node, *source, *target)->line->itemName, L"Obj 1");
    // The first copy was taken from an unloaded object; loading it here makes the second copy
    // start from a loaded one.
    ASSERT_TRUE(CntLineLoad(*node->line));
    ContainerLine& second = *CntCloneNode(*node, *source, *target)->line;
    EXPECT_STREQ(second.itemName, L"Obj 2");
    EXPECT_TRUE(CntLineLoad(second));
}

TEST(Container, ASaveGivesEachCopyItsOwnStorageAndReplacesTheOldFile) {
    std::ofstream("design") << "old";
    {
        const ScopedContainer container = NewContainer();
        ContainerNode* node = AddPicture(*container);
        CntCloneNode(*node, *container, *container);
        // Loaded before the save, so the object is in use while its file is replaced.
        ASSERT_TRUE(CntLineLoad(*node->line));
        FileStream* stream = WriteTemporary(*container);
        EXPECT_TRUE(CntReopenAfterSave(*container, stream, "design"));
        CntRename(*container, "design", "Design");
        EXPECT_FALSE(PathExists("temporary"));
        EXPECT_TRUE(CntLineLoad(*node->line));
        FileClose(stream);
    }
    const ScopedFile file(FileOpen("design", FileMode::Read));
    CLSID classId;
    ASSERT_TRUE(file && SUCCEEDED(ReadClassStg(FileStorage(*file), &classId)));
    EXPECT_EQ(classId, kApplicationClassId);

    // On the file itself, and on a storage of its own.
    for (FileStream* storage : {static_cast<FileStream*>(nullptr), file.Get()}) {
        const ScopedContainer container = NewContainer(storage);
        // Both passes read the same file, so each must go back to its start.
        FileSeek(*file, 0);
        const ContainerNode* first = CntReadLine(*container, *file);
        const ContainerNode* second = CntReadLine(*container, *file);
        ASSERT_TRUE(first && second);
        // The two nodes shared one line before the save; read back, each has its own name and
        // storage.
        EXPECT_STRNE(first->line->itemName, second->line->itemName);
        EXPECT_EQ(second->line->extent, (SIZE{254, 508}));
        EXPECT_TRUE(CntLineLoad(*first->line) && CntLineLoad(*second->line));
        EXPECT_EQ(CntReadLine(*container, *file), nullptr);
    }
}

TEST(Container, AFailedMoveLeavesTheOldFileAndAWorkingContainer) {
    std::ofstream("design") << "old";
    for (FileMode mode : {FileMode::Write, FileMode::CreateCompound}) {
        const ScopedContainer container = NewContainer();
        ContainerNode* node = mode == FileMode::CreateCompound ? AddPicture(*container) : nullptr;
        FileStream* stream = WriteTemporary(*container, mode);
        // Keeps the old file open, so that it can't be replaced.
        std::ifstream inUse("design");
        EXPECT_FALSE(CntReopenAfterSave(*container, stream, "design"));
        EXPECT_EQ(inUse.get(), 'o');
        ASSERT_NE(stream, nullptr);
        EXPECT_STREQ(FilePath(*stream), "temporary");
        EXPECT_TRUE(!node || CntLineLoad(*node->line));
        FileClose(stream);
    }
}

TEST(Container, ObjectsSurviveASaveThatFails) {
    const ScopedContainer container = NewContainer();
    ContainerNode* nodes[] = {AddPicture(*container), AddPicture(*container)};
    // One object is loaded and the other not, so the failed save meets both states.
    ASSERT_TRUE(CntLineLoad(*nodes[0]->line));
    {
        const ScopedFile failed(FileOpen("failed", FileMode::CreateCompound));
        for (ContainerNode* node : nodes)
            ASSERT_TRUE(CntWriteLine(*container, *node, *failed));
        CntAbandonSave(*container, *failed);
    }
    // Drops the loaded object unsaved, so the next save must find its data in the container's own
    // storage.
    CntLineUnload(*nodes[0]->line, CloseMode::NoSave);
    FileClose(WriteTemporary(*container));
}

TEST(Container, ANameFromAFileIsTerminatedAndAMissingObjectStaysBusy) {
    StartDesignsForTests();
    const ScopedFile file(FileOpen("design", FileMode::CreateCompound));
    ASSERT_TRUE(FileWriteAll(*file, std::vector<uint8_t>(84, 'x')) && FileSeek(*file, 0));
    const ScopedContainer container = NewContainer(file.Get());
    ContainerLine& line = *CntReadLine(*container, *file)->line;
    // The data holds no zero, so the reader must set the terminator itself, after 31 characters.
    EXPECT_EQ(std::wcslen(line.itemName), 31u);
    // The left side is evaluated first: the line isn't busy until the load has been tried and has
    // failed.
    EXPECT_FALSE(line.busy || CntLineLoad(line));
    EXPECT_TRUE(line.busy);
}

TEST(Container, CallersWaitWhileAnyModalDialogIsOpen) {
    StartDesignsForTests();
    const auto answer = [] {
        return CntApplication().filter.HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr);
    };
    {
        // Leaving the inner scope must not end the outer one, so the state has to count nested
        // dialogs.
        const OleModalScope outer;
        { const OleModalScope inner; }
        EXPECT_EQ(answer(), DWORD{SERVERCALL_RETRYLATER});
    }
    EXPECT_EQ(answer(), DWORD{SERVERCALL_ISHANDLED});
}
