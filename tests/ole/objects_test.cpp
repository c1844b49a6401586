// A container with the test server's objects, and no document around it.
#include <gtest/gtest.h>

#include "document/upcalls.h"
#include "ole/application.h"
#include "platform/ole_kit/data.h"
#include "platform/ole_kit/monikers.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/presentation.h"
#include "platform/ole_kit/storage.h"
#include "support/test_tiles.h"

namespace {

// Stands for a class without a server: inserting it or converting to it must fail.
constexpr CLSID kUnknownClass = {0x3a7c51e0, 0x52d1, 0x4b7e, {1, 2, 3, 4, 5, 6, 7, 8}};

// Collects the dialog numbers passed to the prompt hook. It outlives each test, so a test that
// compares it must also empty it.
std::vector<int> prompts;

// Wine makes no links.
struct FakeLink final : IOleLink {
    ComRef<IMoniker> source;
    DWORD option = OLEUPDATE_ALWAYS;

    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The counts are fixed because the fixture owns this object as a member; releasing a reference
    // never deletes it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP SetUpdateOptions(DWORD wanted) override { return option = wanted, S_OK; }
    STDMETHODIMP GetUpdateOptions(DWORD* out) override { return *out = option, S_OK; }
    STDMETHODIMP SetSourceMoniker(IMoniker* moniker, REFCLSID) override {
        return source = ComRef<IMoniker>::Share(moniker), S_OK;
    }
    // Detaching a copy of the reference hands one to the caller and keeps the member. Without a
    // source the caller gets null and E_FAIL.
    STDMETHODIMP GetSourceMoniker(IMoniker** out) override { return (*out = ComRef(source).Detach()) ? S_OK : E_FAIL; }
    STDMETHODIMP GetSourceDisplayName(LPOLESTR* out) override {
        ComRef<IBindCtx> context;
        CreateBindCtx(0, context.Out());
        return source ? source->GetDisplayName(context.Get(), nullptr, out) : E_FAIL;
    }
    STDMETHODIMP SetSourceDisplayName(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP BindToSource(DWORD, IBindCtx*) override { return E_NOTIMPL; }
    STDMETHODIMP BindIfRunning() override { return S_OK; }
    STDMETHODIMP GetBoundSource(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP UnbindSource() override { return S_OK; }
    STDMETHODIMP Update(IBindCtx*) override { return S_OK; }
};

// Gives each test an empty container on the tile server, with prompts answered by OK. Tests
// replace further dialog hooks where they need another answer.
class Objects : public testing::Test {
protected:
    Objects() {
        StartDesignsForTests();
        UseTileServer();
        // The hook has no captures, so it records into the global list.
        KitDialogs().prompt = [](int dialog, HWND, const char*, const char*) {
            return prompts.push_back(dialog), IDOK;
        };
        container.Reset(CntCreateDocument(nullptr, "Card", nullptr));
    }

    ContainerNode& Insert() { return *CntInsertObject(*container); }

    // Inserts an ordinary tile and hangs the fake link on its line, with the update option copied
    // so that line and link agree. Every call uses the same link member, so two linked lines in
    // one test would share source and option.
    ContainerNode& InsertLink() {
        ContainerNode& node = Insert();
        node.line->link = KitHold<IOleLink>(link);
        node.line->updateOption = link.option;
        return node;
    }

    static void AnswerConvert(DWORD choice, const CLSID& newClass, DWORD aspect = DVASPECT_CONTENT) {
        // Static because a lambda without captures can reach it. The hook reads it when the dialog
        // is asked for, so a later call replaces the earlier answer.
        static OLEUICONVERTA answer;
        answer.dwFlags = choice;
        answer.clsidNew = newClass;
        answer.dvAspect = aspect;
        KitDialogs().convert = [](OLEUICONVERTA& request) -> UINT {
            // Adds the choice to the flags the caller has set, rather than replacing them.
            request.dwFlags |= answer.dwFlags;
            request.clsidNew = answer.clsidNew;
            request.dvAspect = answer.dvAspect;
            return OLEUI_OK;
        };
    }

    // Declared before the container and so destroyed after it: lines may still refer to the link
    // while the container closes.
    FakeLink link;
    ScopedHandle<ContainerDocument*, CntClose> container;
};

}  // namespace

TEST_F(Objects, AFailedInsertionLeavesNothingBehind) {
    KitDialogs().insertObject = [](OLEUIINSERTOBJECTA& request) -> UINT {
        return request.clsid = kUnknownClass, OLEUI_OK;
    };
    EXPECT_EQ(CntInsertObject(*container), nullptr);
    EXPECT_EQ(CntLastInsertResult(), InsertResult::Failed);
    EXPECT_FALSE(CntHasObjects(*container));
    // Destroying the element is the check: had the failed insertion left its storage under the
    // first free name, this would succeed.
    EXPECT_EQ(container->storage->DestroyElement(L"Obj 1"), STG_E_FILENOTFOUND);
}

TEST_F(Objects, OnlyAVerbThatMayChangeACopyEndsTheSharing) {
    ContainerNode& original = Insert();
    ContainerNode& copy = *CntCloneNode(original, *container, *container);
    // Look can't change the object, so the copy stays on the shared line.
    CntDoVerb(*container, copy, tile_verb::Look);
    EXPECT_EQ(copy.line, original.line);
    CntDoVerb(*container, copy, tile_verb::Recolour);
    EXPECT_EQ(TileOf(*copy.line).stored.colour, kEditedTileColour);
    // The copy must get its own line before the verb runs, or the original would change colour as
    // well.
    EXPECT_EQ(TileOf(*original.line).stored.colour, kNewTileColour);
}

TEST_F(Objects, TheMenuOffersTheVerbsOfTheServer) {
    constexpr int kFirstVerb = 100, kLastVerb = 104, kConvert = 99;
    const ScopedMenu menu(CreatePopupMenu());
    AppendMenuA(menu.Get(), MF_STRING, kFirstVerb, "Object");
    CntAddVerbMenu(&Insert(), menu.Get(), 0, kFirstVerb, kLastVerb, kConvert);
    char text[40] = "";
    // The menu id of a verb is the first id plus the verb's number.
    GetMenuStringA(menu.Get(), kFirstVerb + tile_verb::Widen, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Widen");
    EXPECT_EQ(GetMenuState(menu.Get(), kConvert, MF_BYCOMMAND), UINT{MF_ENABLED});

    // Called again on the same menu without an object, it must replace the earlier entry, not add
    // a second one, and leave it grayed.
    CntAddVerbMenu(nullptr, menu.Get(), 0, kFirstVerb, kLastVerb, kConvert);
    EXPECT_EQ(GetMenuItemCount(menu.Get()), 1);
    EXPECT_TRUE(GetMenuState(menu.Get(), 0, MF_BYPOSITION) & MF_GRAYED);
}

// The same failure can mean different things: E_FAIL gives prompt 1023 for an embedded object but
// 1020 for a link.
TEST_F(Objects, EachFailureOfAVerbHasItsPrompt) {
    const struct {
        bool linked;
        HRESULT failure;
        LONG verb;
        std::vector<int> prompts;
    } cases[] = {
        {false, MK_E_NOOBJECT, 0, {1020}},
        {false, REGDB_E_CLASSNOTREG, 0, {1025}},
        {false, E_OUTOFMEMORY, 0, {1024}},
        {false, E_FAIL, 0, {1023}},
        {true, E_FAIL, 0, {1020}},
        {true, CO_E_APPNOTFOUND, 0, {1023}},
        {true, OLE_E_CLASSDIFF, 0, {1026}},
        {true, OLE_E_CLASSDIFF, OLEIVERB_SHOW, {}},  // This link has no source, so it cannot be made anew.
    };
    for (const auto& c : cases) {
        ContainerLine& line = *(c.linked ? InsertLink() : Insert()).line;
        // Sets the failure on a newly inserted tile, so no case inherits anything from the one
        // before.
        TileOf(line) = {.stored = {}, .failure = c.failure};
        EXPECT_FALSE(CntLineDoVerb(line, c.verb, nullptr, VerbErrors::Show));
        // Taking the list also empties it for the next case; the number printed on failure is the
        // index of the case.
        EXPECT_EQ(std::exchange(prompts, {}), c.prompts) << &c - cases;
        // A failing verb is tried once and not repeated.
        EXPECT_EQ(TileOf(line).verbsRun, 1);
        // Only a link is marked unavailable by the failure; an embedded object never is.
        EXPECT_EQ(line.linkUnavailable, c.linked);
    }
}

TEST_F(Objects, OtherDocumentsFindThemByName) {
    ContainerLine& line = *Insert().line;
    // Unloaded first, so the lookups below start with an object that is neither loaded nor
    // running.
    CntLineUnload(line, CloseMode::SaveIfDirty);
    const auto items = ComRef<IOleItemContainer>::Query(container.Get());
    wchar_t name[] = L"Obj 1", otherCase[] = L"obj 1", path[] = L"!Obj 1!Cell";
    // The reference obtained is released at the end of the statement, so a lookup by itself
    // doesn't keep the object alive.
    const auto get = [&](wchar_t* item, DWORD speed) {
        return items->GetObject(item, speed, nullptr, IID_IOleObject, ComRef<IOleObject>().OutVoid());
    };
    // Item names are compared with their case.
    EXPECT_EQ(get(otherCase, BINDSPEED_INDEFINITE), MK_E_NOOBJECT);
    // With no time to spare the object isn't even loaded, as the next check shows.
    EXPECT_EQ(get(name, BINDSPEED_IMMEDIATE), MK_E_EXCEEDEDDEADLINE);
    EXPECT_FALSE(line.object);
    // A moderate limit still doesn't allow starting the server, so the object isn't running
    // afterwards.
    EXPECT_EQ(get(name, BINDSPEED_MODERATE), MK_E_EXCEEDEDDEADLINE);
    EXPECT_EQ(items->IsRunning(name), S_FALSE);

    ULONG eaten = 0;
    EXPECT_EQ(items->ParseDisplayName(nullptr, path, &eaten, ComRef<IMoniker>().Out()), S_OK);
    // Only the first item is consumed: one separator and the five characters of the name make 6,
    // which leaves "!Cell" for the object itself.
    EXPECT_EQ(eaten, 6u);
    // Parsing had to run the object, since the rest of the name is for its server to parse.
    EXPECT_EQ(items->IsRunning(name), S_OK);
    EXPECT_FALSE(ComRef<IDataObject>::Query(container.Get()));
    // A document that was never saved has no path, so the file interface returns its default name
    // pattern.
    EXPECT_STREQ(KitTakeText([&](wchar_t** out) { return container->file.GetCurFile(out); }).Get(), L"*.xxx");
}

TEST_F(Objects, ACopyOutlivesItsSourceAndGoesWithTheClipboard) {
    ContainerNode& node = Insert();
    auto copy = CntMakeClipboardDocument(*container, node);
    CntLineUnload(*node.line, CloseMode::SaveIfDirty);
    // The second copy is made from an unloaded object, to compare what the two offer.
    const auto unloaded = CntMakeClipboardDocument(*container, node);
    // Closes the source, so from here on the copies must live on their own data.
    container.Reset();
    EXPECT_FALSE(ComRef<IPersistFile>::Query(copy.Get()));

    auto [embedded, descriptor, picture, linkSource, linkDescriptor] = CntApplication().transferFormats;
    // The copy of the unloaded object doesn't offer itself for embedding but can still describe
    // itself.
    EXPECT_EQ(unloaded->data.QueryGetData(&embedded), DV_E_FORMATETC);
    EXPECT_EQ(unloaded->data.QueryGetData(&descriptor), S_OK);
    STGMEDIUM medium;
    ASSERT_EQ(copy->data.GetData(&descriptor, &medium), S_OK);
    const LockedGlobal<OBJECTDESCRIPTOR> described(medium.hGlobal);
    EXPECT_EQ(described->clsid, kTileClass);
    // The descriptor gives the source name as an offset in bytes from its own start.
    EXPECT_STREQ(PointerFrom<wchar_t>(AsParam(described.Get()) + described->dwSrcOfCopy), L"Card");
    ASSERT_EQ(copy->data.GetData(&picture, &medium), S_OK);
    // In hundredths of a millimetre: a new tile is 12.7 mm wide.
    EXPECT_EQ(LockedGlobal<METAFILEPICT>(medium.hMetaFilePict)->xExt, 1270);

    const ContainerLine* line = copy->firstNode->line;
    ASSERT_EQ(OleSetClipboard(&copy->data), S_OK);
    // Gives up the test's own reference, so only the clipboard keeps the copy. CntLineExists is
    // asked by pointer, which stays possible once the line is gone.
    copy = nullptr;
    EXPECT_TRUE(CntLineExists(line));
    OleSetClipboard(nullptr);
    EXPECT_FALSE(CntLineExists(line));
}

// No key asks for a move, Ctrl for a copy and both keys for a link. An effect asked for by key
// isn't replaced by another: Ctrl with only a move allowed gives none. Without keys, data that can
// only be linked gives a link.
TEST_F(Objects, KeysAndOffersDecideTheEffectOfADrop) {
    constexpr DWORD kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    const struct {
        bool embed, link;
        DWORD keys, allowed, effect;
    } cases[] = {
        {true, true, 0, kAll, DROPEFFECT_MOVE},
        {true, true, MK_CONTROL, kAll, DROPEFFECT_COPY},
        {true, true, MK_CONTROL | MK_SHIFT, kAll, DROPEFFECT_LINK},
        {true, false, MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {false, true, 0, kAll, DROPEFFECT_LINK},
        {false, true, MK_SHIFT, kAll, DROPEFFECT_NONE},
    };
    for (const auto& c : cases) {
        container->dragCanEmbed = c.embed;
        container->dragCanLink = c.link;
        EXPECT_EQ(CntDropEffect(*container, c.keys, c.allowed), c.effect) << &c - cases;
    }
}

TEST_F(Objects, ARefusedDropIsDeletedOnceWhoeverDoesIt) {
    ContainerNode& kept = Insert();
    const auto dragged = CntMakeClipboardDocument(*container, kept);
    // Set by hand, as no DragEnter comes before the drops below.
    container->dragCanEmbed = true;
    // Deletes the new node itself and refuses it. The container must then not delete it again,
    // while without a callback the container has to do so.
    const ContainerNotifyFn deletes = [](ContainerDocument& owner, ContainerNode* node, ContainerNotice, int,
                                         const POINT*) {
        CntDeleteNode(owner, node);
        return false;
    };
    for (ContainerNotifyFn owner : {deletes, ContainerNotifyFn{}}) {
        container->notify = owner;
        DWORD effect = DROPEFFECT_MOVE;
        EXPECT_EQ(container->dropTarget.Drop(&dragged->data, 0, {}, &effect), E_FAIL);
        // With no effect reported, the source of a move doesn't delete its original.
        EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
        EXPECT_TRUE(container->firstNode == &kept && !kept.next);
    }
}

TEST_F(Objects, TheLinksDialogListsAndRedirectsLinks) {
    ContainerNode& node = InsertLink();
    // The copy shares the line, and the plain object after it has no link, so the dialog must list
    // just one entry.
    CntCloneNode(node, *container, *container);
    Insert();
    IOleUILinkContainerA& links = container->links;
    const DWORD id = links.GetNextLink(0);
    EXPECT_EQ(id, node.id);
    // Zero starts the enumeration and also ends it.
    EXPECT_EQ(links.GetNextLink(id), 0u);
    EXPECT_EQ(CntCountLinks(*container), 1);
    EXPECT_EQ(links.SetLinkUpdateOptions(id, OLEUPDATE_ONCALL), S_OK);
    EXPECT_EQ(node.line->updateOption, link.option);

    char source[] = "C:\\prices.tab!R1C1";
    // 13 is the length of the file part, "C:\prices.tab"; what follows names the item within it.
    EXPECT_EQ(links.SetLinkSource(id, source, 13, nullptr, FALSE), S_OK);
    char *name, *fullType, *shortType;
    ULONG fileLength;
    BOOL available;
    ASSERT_EQ(links.GetLinkSource(id, &name, &fileLength, &fullType, &shortType, &available, nullptr), S_OK);
    EXPECT_STREQ(name, source);
    EXPECT_STREQ(fullType, "Test Tile");
    EXPECT_EQ(fileLength, 13u);
    // A redirected link counts as unavailable until an update has reached its source.
    EXPECT_FALSE(available);
    EXPECT_EQ(links.UpdateLink(id, TRUE, FALSE), S_OK);
    EXPECT_FALSE(node.line->linkUnavailable);
}

TEST_F(Objects, BreakingALinkReplacesItInEveryCopyOrKeepsIt) {
    ContainerNode& node = InsertLink();
    link.source = KitFileMoniker("C:\\prices.tab");
    const ContainerNode& copy = *CntCloneNode(node, *container, *container);
    KitCreateChildStorage(*container->storage, L"Obj 2");  // In the way of the first try.
    EXPECT_EQ(container->links.CancelLink(node.id), E_FAIL);
    // After the failure the line must still be a link and have its source.
    EXPECT_TRUE(link.source && CntLineIsLink(*node.line));

    EXPECT_EQ(container->links.CancelLink(node.id), S_OK);
    // Both nodes still share one line, so the object was replaced within it and the copy needed no
    // change.
    EXPECT_EQ(copy.line, node.line);
    EXPECT_FALSE(CntLineIsLink(*node.line));
}

TEST_F(Objects, ConvertingChangesOneCopyAndAFailureNothing) {
    ContainerNode& node = Insert();
    // Gives the tile data that differs from a new one, so the conversion can be seen to keep it.
    CntDoVerb(*container, node, tile_verb::Recolour);
    const ContainerNode& copy = *CntCloneNode(node, *container, *container);

    AnswerConvert(CF_SELECTCONVERTTO, kUnknownClass);
    EXPECT_FALSE(CntConvert(nullptr, node));
    // The failed attempt may leave the object unloaded, but its storage must still load as the old
    // class.
    ASSERT_TRUE(CntLineLoad(*node.line));
    EXPECT_EQ(KitUserClass(*node.line->object), kTileClass);

    AnswerConvert(CF_SELECTCONVERTTO, kOtherTileClass, DVASPECT_ICON);
    EXPECT_TRUE(CntConvert(nullptr, node));
    EXPECT_EQ(KitUserClass(*node.line->object), kOtherTileClass);
    EXPECT_EQ(TileOf(*node.line).stored.colour, kEditedTileColour);
    EXPECT_EQ(node.line->aspect, DWORD{DVASPECT_ICON});
    // The copy shared the line before, so the conversion must have separated the two first.
    EXPECT_EQ(copy.line->aspect, DWORD{DVASPECT_CONTENT});
}

TEST_F(Objects, ActivatingAsAnotherClassOpensTheObjectWithThatServer) {
    ContainerNode& node = Insert();
    // The substitution is registered for the class, not for this object, so it would reach later
    // tests. Passing CLSID_NULL removes it.
    const ScopeExit forget([] { CoTreatAsClass(kTileClass, CLSID_NULL); });
    AnswerConvert(CF_SELECTACTIVATEAS, kOtherTileClass);
    EXPECT_TRUE(CntConvert(nullptr, node));
    EXPECT_EQ(KitUserClass(*node.line->object), kOtherTileClass);
    // The test runs no verb of its own, so the edited colour can only come from the activation.
    EXPECT_EQ(TileOf(*node.line).stored.colour, kEditedTileColour);
}
