// The command router of the main frame: the identifier ranges in their order, the user menu
// entries, the menu-bar choices, the user commands, the send-to entries and the pop-up menus.
#include "frame/menurouter.h"

#include "buildpaths.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/qmid/resources.h"
#include "frame/seams.h"
#include "frame/docwndinfo.h"
#include "engine/docslots.h"

#include "core/app.h"
#include "core/shelltest.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/doccreate.h"
#include "engine/docrelease.h"
#include "files/docname.h"
#include "files/holder.h"
#include "platform/maker/wio/wio.h"
#include "files/sendto.h"
#include "engine/windowglue.h"
#include "frame/dftesttool.h"
#include "frame/dftlist.h"
#include "frame/mainframe.h"
#include "objects/shellseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/win32.h"

#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

constexpr UINT kMrTestToolsPopup = 0xA612;   // the document menu's Tools pop-up

// A send-to target that counts the drops it takes.
class MrSendToFakeTarget final : public CComObjectOf<IDropTarget, IID_IDropTarget> {
public:
    HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD*) override
    {
        ++m_cDrops;
        return S_OK;
    }
    int m_cDrops = 0;

private:
    // The destructor is private, so an instance must be created with new and ends through Release;
    // a local variable of this type would not compile.
    ~MrSendToFakeTarget() override = default;
};

class MenuRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture never deletes the frame object. It keeps the window handle apart in
        // m_hFrame, so TearDown can test and destroy the window without touching m_pFrame.
        m_pFrame = new CMainFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
        m_hFrame = m_pFrame->m_hWnd;
        // The resource file has to be selected before the menu is loaded, and TearDown resets it
        // only after the menu is destroyed.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        // The document menu holds the user-entry and send-to pop-ups.
        m_hMenu = QmidMenuLoad(0, 29954, 0, nullptr, 0);
        ASSERT_NE(m_hMenu, nullptr);
        g_hQmidAppMenu = m_hMenu;
        // The default is no user command and an invoke that returns 0. Tests that need another
        // answer set the fields after SetUp.
        g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, FALSE};
        m_savedShell = g_objShellSeams;
        m_bSavedModified = g_eng.doc.bModified;
        PlatMsgBoxReset();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        // The global is cleared before the menu is destroyed, so it never points at a menu that is
        // gone.
        g_hQmidAppMenu = nullptr;
        QmidMenuDestroy(m_hMenu, 0, 0);
        g_objShellSeams = m_savedShell;
        g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, FALSE};
        g_eng.doc.bModified = m_bSavedModified;
        PlatMsgBoxReset();
        WresReset();
    }
    // Sends WM_COMMAND with a zero lParam, which marks a menu choice (code 0) or an accelerator
    // key (code 1) rather than a control's notification. The result is 1 when the router took the
    // identifier, even if no command came of it, and 0 when nobody handled it.
    LRESULT Command(UINT uId, WORD wCode = 0)
    {
        return SendMessageA(m_hFrame, WM_COMMAND, MAKEWPARAM(uId, wCode), 0);
    }
    // The named stand-ins' calls, as "name(value)".
    static std::vector<std::string> Seams(std::initializer_list<const char*> names)
    {
        std::vector<std::string> v;
        // The outer loop runs over the calls, so the result keeps the order in which they
        // happened, not the order of the names asked for.
        for (const SEAMCALL& c : EngSeamCalls())
            for (const char* psz : names)
                if (std::string(c.pszName) == psz)
                    v.push_back(std::string(psz) + "(" + std::to_string(c.lValue) + ")");
        // The whole record is cleared, including calls whose names were not asked for. A test that
        // needs two names from the same stretch must ask for both at once.
        EngSeamCallsClear();
        return v;
    }
    // Inserts at position 0, so a later entry stands before an earlier one of the same group. The
    // ASSERT inside leaves only this helper on failure; the calling test goes on.
    void AddUserEntry(WORD wGroup, UINT uId, int nKind, const char* pszName)
    {
        // The menu item gets a raw pointer to the entry, so the fixture owns it. Holding
        // unique_ptrs keeps each entry's address fixed when the vector grows, and the vector
        // outlives the menu destroyed in TearDown.
        m_entries.push_back(std::make_unique<QMIDUSERENTRY>(QMIDUSERENTRY{nKind, pszName}));
        ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, wGroup, kQmidItemByPosition, 0, uId, 0, pszName, m_entries.back().get()));
    }

    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HQMIDMENU m_hMenu = nullptr;
    OBJSHELLSEAMS m_savedShell{};
    BYTE m_bSavedModified = 0;
    std::vector<std::unique_ptr<QMIDUSERENTRY>> m_entries;
};

TEST_F(MenuRouterTest, RangesAreTriedInTheirOrder)
{
    CShellCommandLog log({0x0263, 0x8133, 0x80C6, 0x82EC, 0x84EE, 0x853C});
    AddUserEntry(kQmidGroupUserMenu, 0x7311, kQmidUserEntryMacroFile, "first.qxm");
    AddUserEntry(kQmidGroupUserMenu2, 0x7312, kQmidUserEntryMacroFile, "second.qxm");
    // The menu-bar choices: the program's document menu, then the active document's "Letters".
    PFXAREA* pArea = newPrefixArea();
    const WORD wDocStore = WdsDataStoreOpenPFA(pArea, nullptr, kWdsModeRead);
    ASSERT_NE(wDocStore, 0);
    constexpr int kDocSlot = 7;
    // Slot 7 belongs to a shared table, so its store is saved here and put back after the loop.
    const WORD wSavedStore = EngDocSlotTable()[kDocSlot].wDataStore;
    EngDocSlotTable()[kDocSlot].wDataStore = wDocStore;
    ASSERT_NE(QmidResCopy(wDocStore, 0, reinterpret_cast<const WCHAR16*>(u"Letters"), 24, kQmidResMenu), kQmidResNone);
    DOCWNDLINKS links{};
    // This builds the path to the document's own menus: current window info, its binding,
    // templateStore 7, then slot 7's data store, which holds the "Letters" menu copied in above.
    links.templateStore = kDocSlot;
    DOCWNDINFO info{};
    info.binding = &links;
    DOCWNDINFO* pSavedInfo = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    g_qmidThetaSeams.fInvokeSucceeds = 0x0263;   // the command the user item stands for
    struct Row {
        const char* name;
        UINT uId;
        WORD wCode;
        std::vector<std::string> sent;
    };
    // Menu bar choices count from 0x79F3: 0x79F4 gives index 1, the "Letters" menu, and 0x79F5
    // gives index 2, for which there is no menu. Rows with an empty list still expect the result
    // 1: the identifier is used up without a command being sent.
    const std::vector<Row> rows = {
        {"a product command", 0x0263, 0, {"0263 o0:"}},
        {"an extended command", 0x80C6, 0, {"80C6 o0:"}},
        {"PowerTable is retired", 0x84EE, 0, {}},
        {"IntPubTable is retired", 0x853C, 0, {}},
        {"a user entry before the command numbers", 0x7311, 0, {"8133 o0: Vfirst.qxm"}},
        {"a user entry of the second group", 0x7312, 0, {"8133 o0: Vsecond.qxm"}},
        {"a user entry without data", 0x7313, 0, {}},
        {"the menu-bar dialog", 0x79F0, 0, {"80C6 o0:"}},
        {"the menu-bar dialog again", 0x79F1, 0, {"80C6 o0:"}},
        {"the menu bars' help", 0x79F2, 0, {}},
        {"menu bar 0", 0x79F3, 0, {"82EC o0: Document Menu, I0"}},
        {"menu bar 1, the document's own", 0x79F4, 0, {"82EC o0: Letters, I1"}},
        {"menu bar 2 does not exist", 0x79F5, 0, {}},
        {"a user command from a key", 0xE005, 1, {"0263 o0:"}},
    };
    WhlpTestClear();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Command(r.uId, r.wCode), 1);
        EXPECT_EQ(log.Take(), r.sent);
    }
    // The window info and its links are locals, so the global pointer must be put back before they
    // go out of scope. The slot is restored before its store is closed and the memory area freed.
    FrmSetCurDocWndInfo(pSavedInfo);
    EngDocSlotTable()[kDocSlot].wDataStore = wSavedStore;
    (void)WdsDataStoreClose(wDocStore);
    freePrefixArea(pArea);
    // The invoke receives the identifier unchanged, 0xE005 being 57349. As the record spans all
    // rows, this also shows that no other row reached the user commands.
    EXPECT_EQ(Seams({"QmidUserThetaInvoke"}), (std::vector<std::string>{"QmidUserThetaInvoke(57349)"}));
    ASSERT_EQ(WhlpTestCalls().size(), 1u) << "the menu bars' help";
    EXPECT_EQ(WhlpTestCalls()[0].dwData, 554u);
}

TEST_F(MenuRouterTest, AControlsNotificationStaysWithTheFramework)
{
    CShellCommandLog log({0x0263});
    HWND hChild = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    ASSERT_NE(hChild, nullptr);
    // BN_CLICKED is 0, so wParam is the same as for a menu choice of 0x0263. Only the window
    // handle in lParam tells the two apart.
    SendMessageA(m_hFrame, WM_COMMAND, MAKEWPARAM(0x0263, BN_CLICKED), reinterpret_cast<LPARAM>(hChild));
    EXPECT_TRUE(log.Take().empty());
    DestroyWindow(hChild);
}

TEST_F(MenuRouterTest, AUserCommandTheLibraryRanItselfSendsNothing)
{
    CShellCommandLog log({0x0263});
    g_qmidThetaSeams.fInvokeSucceeds = 0;   // the library ran the item itself
    EXPECT_EQ(Command(0xE4FF, 0), 1);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(Seams({"QmidUserThetaInvoke"}), (std::vector<std::string>{"QmidUserThetaInvoke(58623)"}));
}

TEST_F(MenuRouterTest, AnIdentifierOfNoRangeGoesToThePopupMenusThenTheFramework)
{
    HMENU hShown = nullptr;
    // The chooser captures the local hShown by reference, so it has to be removed before this test
    // returns.
    PlatMenuSetChooser([&](HMENU hMenu, HWND) {
        hShown = hMenu;
        return 0u;
    });
    EXPECT_EQ(Command(0xC123), 0) << "declined by the menu library, and the framework has no handler";
    EXPECT_EQ(hShown, nullptr);
    EXPECT_EQ(Command(kMrTestToolsPopup), 1) << "the library shows its Tools pop-up";
    PlatMenuSetChooser({});
    EXPECT_EQ(hShown, QmidMenuGetWindowsHMENU(m_hMenu, kMrTestToolsPopup, 0));
}

TEST_F(MenuRouterTest, UserEntriesOfTemplateCommandsRunOrReportTheirNameAsMissing)
{
    AddUserEntry(kQmidGroupUserMenu, 0x7320, kQmidUserEntryDocCommand, "DocMacro");
    AddUserEntry(kQmidGroupUserMenu, 0x7321, kQmidUserEntryAppCommand, "AppMacro");
    AddUserEntry(kQmidGroupUserMenu2, 0x7322, 2, "OddKind");
    // The lookup is asked with function id 7 and answers 9, and 9 is what the invoke must get.
    // Both template kinds take this path, hence the same pair of calls twice.
    g_objShellSeams.wUserFunctionId = 7;
    g_qmidThetaSeams.wThetaId = 9;
    EXPECT_EQ(Command(0x7320), 1);
    EXPECT_EQ(Command(0x7321), 1);
    EXPECT_EQ(Seams({"QmidUserThetaGetID", "QmidUserThetaInvoke"}), (std::vector<std::string>{
        "QmidUserThetaGetID(7)", "QmidUserThetaInvoke(9)", "QmidUserThetaGetID(7)", "QmidUserThetaInvoke(9)"}));
    EXPECT_EQ(PlatMsgBoxCount(), 0u);

    // With 0xFFFF as the function id the invoke is not reached, and a message box naming the entry
    // appears instead.
    g_objShellSeams.wUserFunctionId = 0xFFFF;   // the template no longer has it
    EXPECT_EQ(Command(0x7320), 1);
    EXPECT_EQ(Command(0x7322), 1);
    EXPECT_TRUE(Seams({"QmidUserThetaInvoke"}).empty());
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].strText.find("DocMacro"), std::string::npos) << boxes[0].strText;
    EXPECT_NE(boxes[1].strText.find("OddKind"), std::string::npos) << boxes[1].strText;
    EXPECT_EQ(boxes[1].strCaption, "Quillmark");
}

TEST_F(MenuRouterTest, SendToAsksToSaveAChangedOrUnnamedDocument)
{
    CShellCommandLog log({0x80E1});
    auto* pFake = new MrSendToFakeTarget();
    QMIDSENDTOENTRY target{"/targets/printer"};
    target.pDropTarget = pFake;
    pFake->AddRef();
    // The item data is a local and no free function is passed, so the menu must not outlive it
    // with the item still inside. The item is therefore removed at the end of the test.
    ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kQmidGroupSendTo, kQmidItemByPosition, 0, 0x7A80, 0, "Printer", &target));
    const std::string strDoc = TestHome() + "/menurouter-memo.qmd";
    std::FILE* pFile = std::fopen(strDoc.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    struct Row {
        const char* name;
        BYTE bModified;
        bool fNamed;
        int nBoxAnswer;          // 0: no box expected
        int nSaveAnswer;
        std::vector<std::string> sent;
        bool fSent;
    };
    // A box is expected when the document is changed or has no name. A drop then needs both the
    // answer yes and a save that returns 0; in the last row the save returns -97 and nothing is
    // dropped.
    const Row rows[] = {
        {"named and unchanged: sent at once", 0, true, 0, 0, {}, true},
        {"changed, the user says no", 1, true, IDNO, 0, {}, false},
        {"changed, saved first", 1, true, IDYES, 0, {"80E1 o0:"}, true},
        {"unnamed, the save is cancelled", 0, false, IDYES, -97, {"80E1 o0:"}, false},
    };
    // The document whose name the check reads from its holder.
    DOCSTATE* hDoc = EngCreateDocument(0);
    ASSERT_NE(hDoc, nullptr);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlatMsgBoxReset();
        // Both the changed flag and the name are set anew for each row, so no row depends on what
        // the one before left behind.
        g_eng.doc.bModified = r.bModified;
        FilHolderReplaceName(g_eng.doc.pHolder, r.fNamed ? WioQMFNameAlloc(kQmfnAnsi, strDoc.c_str()) : nullptr);
        pFake->m_cDrops = 0;
        // Sets what the logged save command returns to the router.
        log.Answer(0x80E1, r.nSaveAnswer);
        if (r.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(r.nBoxAnswer);
        EXPECT_EQ(Command(0x7A80), 1);
        EXPECT_EQ(PlatMsgBoxCount(), r.nBoxAnswer != 0 ? 1u : 0u);
        if (r.nBoxAnswer != 0) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1).at(0);
            EXPECT_EQ(box.strCaption, "Send To");
            // The mask leaves only the button set, so icon or default-button bits do not affect
            // the comparison.
            EXPECT_EQ(box.uType & MB_TYPEMASK, UINT(MB_YESNO));
        }
        EXPECT_EQ(log.Take(), r.sent);
        EXPECT_EQ(pFake->m_cDrops, r.fSent ? 1 : 0);
    }
    pFake->m_cDrops = 0;
    EXPECT_EQ(Command(0x7A81), 1) << "an entry without a target does nothing";
    EXPECT_EQ(pFake->m_cDrops, 0);
    (void)QmidMenuItemRemove(m_hMenu, kQmidGroupSendTo, kQmidItemCommand, 0x7A80);
    pFake->Release();
    EngReleaseDocument(hDoc);
}

TEST_F(MenuRouterTest, AMenuCommandTakesTheFocusBackFromAToolPane)
{
    CShellCommandLog log({0x0263});
    g_hWndMain = m_hFrame;
    DftList* pList = EngGetDftList(m_hFrame, TRUE);
    ASSERT_NE(pList, nullptr);
    // A floating tool hears the state codes the list relays (docked left and right ones do not).
    auto* pTool = new DftTestTool(kDftFloatable, m_hFrame, kDftSideFloat, 40, 40);
    const POINT pt{10, 10};
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideFloat, &pt));
    // Adding the tool may already have sent it codes; they are dropped so that only those caused
    // by the command are compared.
    pTool->m_codes.clear();
    // The flag is set directly instead of moving the real focus. The first command must clear it
    // and send one code; the second finds it clear and sends none.
    pList->m_fFocusInTool = TRUE;
    EXPECT_EQ(CmdSendMenuCommand(0x0263), 0);
    EXPECT_FALSE(pList->m_fFocusInTool) << "the document has the focus again";
    EXPECT_EQ(pTool->m_codes, std::vector<int>{kDftStateDocFocus});
    pTool->m_codes.clear();
    EXPECT_EQ(CmdSendMenuCommand(0x0263), 0);
    EXPECT_TRUE(pTool->m_codes.empty()) << "no tool had the focus: the list is left alone";
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"0263 o0:", "0263 o0:"}));
    // The fixture knows nothing of the tool list or g_hWndMain, so the test undoes both itself
    // while the frame window still exists.
    FrmFreeDftList(m_hFrame);
    g_hWndMain = nullptr;
}

TEST_F(MenuRouterTest, TheSendToItemsCanBeRemovedFromAMenu)
{
    // Unlike the local target in the test above, these entries are heap objects handed over with a
    // free function, so the menu library disposes of them with their items.
    for (UINT u = 0; u < 3; ++u)
        ASSERT_TRUE(QmidMenuItemInsert(m_hMenu, kQmidGroupSendTo, kQmidItemByPosition, u, 0x7A80 + u, 0, "target",
                                       new QMIDSENDTOENTRY{"/targets/" + std::to_string(u)},
                                       QmidFreeItemData<QMIDSENDTOENTRY>));
    EXPECT_EQ(CmdRemoveSendToItems(m_hMenu), 3u);
    EXPECT_EQ(QmidMenuGetCount(m_hMenu, kQmidGroupSendTo, 0, 0), 0);
    EXPECT_EQ(CmdRemoveSendToItems(m_hMenu), 0u);
    // The identifier still lies in the send-to range, so it counts as handled although its item is
    // gone.
    EXPECT_EQ(Command(0x7A80), 1) << "a removed entry does nothing";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

}  // namespace
