// doctemplate_test.cpp: the document template that start-up builds: its classes, its menus for
// OLE, its connection to the template server, and the documents it opens in the main frame.
#include "bars/menus.h"
#include "bars/servermenu.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/appids.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/registration.h"
#include "core/boottest.h"
#include "core/settingreaders.h"
#include "core/startdocs.h"
#include "support/seamcalls.h"
#include "docwnd/facingpages.h"
#include "frame/doc.h"
#include "frame/docframe.h"
#include "frame/docgroupwnd.h"
#include "frame/inplaceframe.h"
#include "frame/mainframe.h"
#include "frame/mainservices.h"
#include "frame/seams.h"
#include "frame/dftlist.h"
#include "frame/docwndrecord.h"
#include "docwnd/docclientwnd.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/paneseams.h"
#include "bars/barseams.h"
#include "core/appseams.h"
#include "core/hidebars.h"
#include "core/wndhelpers.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/win/mdi.h"
#include "dialogs/21/modelessseams.h"
#include "dialogs/24/seams.h"
#include "platform/afx/oleinit.h"
#include "platform/afx/oleinsert.h"
#include "platform/afx/view.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/win/registry.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include "support/testhome.h"
#include "frame/freshstart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The commands and separators of a menu's top level, "-" for a separator and "[n]" for a pop-up
// of n items, so that two menus can be compared whole.
std::vector<std::string> MenuShape(HMENU hMenu)
{
    std::vector<std::string> v;
    // An invalid menu gives -1 here, so the loop does not run and the shape is empty. Callers
    // check IsMenu first, or two bad menus would compare as equal.
    const int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        // Pop-ups are handled first because they have no command number: GetMenuItemID gives -1
        // for them. A pop-up of three items, a separator and command 57 give "[3]", "-", "57".
        if (const HMENU hSub = GetSubMenu(hMenu, i); hSub != nullptr) {
            v.push_back("[" + std::to_string(GetMenuItemCount(hSub)) + "]");
            continue;
        }
        const UINT uState = GetMenuState(hMenu, i, MF_BYPOSITION);
        v.push_back((uState & MF_SEPARATOR) != 0 ? "-" : std::to_string(GetMenuItemID(hMenu, i)));
    }
    return v;
}

// A search by command also goes down into the pop-ups, so the command is found at any depth.
// Windows reports a missing item as -1 in an unsigned result, hence the cast.
bool MenuHasCommand(HMENU hMenu, UINT uCommand)
{
    return GetMenuState(hMenu, uCommand, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

// Each test runs the start-up with this build's resources and ends with no main window.
class DocTemplateStartTest : public ::testing::Test {
protected:
    CBootResources m_boot;
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        EngSeamCallsClear();
        g_appEnvSettings.wServerResponseTimeout = 5;
        g_appDisplaySettings.fWindowsSystemColors = FALSE;
        PlatMsgBoxReset();
        // Start replaces the process's arguments with ones held in this fixture; these two values
        // let TearDown put the real ones back.
        m_nOldCount = AppArgCount();
        m_ppOld = AppArgVector();
    }
    void TearDown() override
    {
        g_appEnvSettings = APPENVSETTINGS{};
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        // After an ordinary end Stop has already destroyed the window. This is for a test that an
        // ASSERT ended early, and IsWindow covers a handle that is already dead.
        if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
            DestroyWindow(g_hWndMain);
        g_hWndMain = nullptr;
        MSG msg;
        // Messages left in the queue are thrown away, not dispatched, so that they do not reach
        // the next test. The limit of 200 ends the loop even if messages keep coming.
        for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
        // The arguments set by Start point into m_argv and m_strArg, which end with the fixture,
        // so the process must have its own back before then.
        const STATICSTATEARGS old{m_nOldCount, m_ppOld};
        InitStaticState(&old);
        WresReset();
    }

    // Starts app with the one argument pszArg (none when empty); the main window exists after.
    void Start(CQMApp& app, const char* pszArg)
    {
        // Kept in members and not in locals, because the argument vector holds pointers to the
        // text and is used after Start returns.
        m_strArg = pszArg;
        m_argv = {m_szProgram, m_strArg.data(), nullptr};
        // An empty argument is left out by the count: "" gives 1, the program name alone, and
        // "-Embedding" gives 2. The vector ends with a null pointer in both cases.
        const STATICSTATEARGS args{m_strArg.empty() ? 1 : 2, m_argv.data()};
        // The steps are in order: the state of a fresh process, then the arguments, then the
        // framework, and only then InitInstance, which the template and the main window depend on.
        StartAsInAFreshProcess();
        InitStaticState(&args);
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, m_strArg.data(), SW_SHOW));
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.m_pMainWnd, nullptr);
    }

    // Ends what Start began: the main window goes before ExitInstance runs. The pointer is cleared
    // between them because a frame window object deletes itself once its window is destroyed.
    static void Stop(CQMApp& app)
    {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
    }

    // The group view of a new document of the template; null when one cannot be made.
    static CDocGroupWnd* NewGroupView(CQMApp& app)
    {
        // OpenDocumentFile with a null path makes a new untitled document with its frame and view.
        // Each later step can yield null, including the cast when the view is of another class.
        CQMDocTemplate* pTemplate = TheTemplate(app);
        CDocument* pDoc = pTemplate != nullptr ? pTemplate->OpenDocumentFile(nullptr) : nullptr;
        if (pDoc == nullptr)
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        return DYNAMIC_DOWNCAST(CDocGroupWnd, pDoc->GetNextView(pos));
    }

    // The frame of a new document's group view; null when one cannot be made.
    static HWND NewDocFrame(CQMApp& app)
    {
        // The frame is reached from its view, since the template returns only the document.
        // GetSafeHwnd gives null for a null frame object.
        CDocGroupWnd* pView = NewGroupView(app);
        return pView != nullptr ? pView->GetParentFrame()->GetSafeHwnd() : nullptr;
    }

    static CQMDocTemplate* TheTemplate(CQMApp& app)
    {
        POSITION pos = app.GetFirstDocTemplatePosition();
        if (pos == nullptr)
            return nullptr;
        // This call moves pos on to the next template, so a null pos afterwards shows that there
        // was only one.
        CDocTemplate* p = app.GetNextDocTemplate(pos);
        EXPECT_EQ(pos, nullptr) << "start-up adds one template";
        return DYNAMIC_DOWNCAST(CQMDocTemplate, p);
    }

    int m_nOldCount = 0;
    char** m_ppOld = nullptr;
    // Nine letters and the terminating null fill the ten bytes. It is an array and not a literal
    // because the argument vector holds pointers to writable text.
    char m_szProgram[10] = "quillmark";
    std::string m_strArg;
    std::vector<char*> m_argv;
};

TEST_F(DocTemplateStartTest, StartUpAddsTheTemplateWithItsClassesAndMenusAndConnectsIt)
{
    struct ROW {
        const char* name;
        const char* pszArg;
        // COM starts a server with -Embedding or -Automation; those two rows expect the template
        // server to be marked for registration, the plain start does not.
        BOOL bRegisterAsServer;
    } rows[] = {
        {"plain start", "", FALSE},
        {"embedded start", "-Embedding", TRUE},
        {"automated start", "-Automation", TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row has an application of its own, started and stopped within the loop, so one
        // start's template and server cannot serve the next.
        CQMApp app;
        Start(app, row.pszArg);
        CQMDocTemplate* pTemplate = TheTemplate(app);
        ASSERT_NE(pTemplate, nullptr);
        EXPECT_EQ(pTemplate->m_nIDResource, kIdrDocument);
        EXPECT_EQ(pTemplate->m_pDocClass, RUNTIME_CLASS(CDoc));
        EXPECT_EQ(pTemplate->m_pFrameClass, RUNTIME_CLASS(CDocFrame));
        EXPECT_EQ(pTemplate->m_pViewClass, RUNTIME_CLASS(CDocGroupWnd));
        EXPECT_EQ(pTemplate->m_pOleFrameClass, RUNTIME_CLASS(CInPlaceFrame));
        EXPECT_EQ(pTemplate->m_pOleViewClass, RUNTIME_CLASS(CDocGroupWnd));
        EXPECT_EQ(pTemplate->m_nIDContainerResource, kIdrDocInPlaceContainer);
        EXPECT_EQ(pTemplate->m_nIDEmbeddingResource, kIdrDocEmbedding);
        EXPECT_EQ(pTemplate->m_nIDServerResource, kIdrDocInPlaceServer);

        // The shared menu is the menu in force, the document menu of the program's store; the
        // embedding and in-place server menus are the resources of their numbers (once the
        // start-up document, whose maximised frame lends the bar its buttons, is closed).
        pTemplate->CloseAllDocuments(FALSE);
        EXPECT_EQ(pTemplate->m_hMenuShared, BarCurrentMenuBar());
        // A second copy loaded from the store, to compare with. The handles differ from those in
        // use, so the menus are compared by shape.
        const HQMIDMENU hDocumentMenu = QmidMenuLoad(0, kBarMenuDocument, 0, nullptr, 0);
        ASSERT_NE(hDocumentMenu, nullptr);
        const struct {
            const char* name;
            HMENU hMenu;
            UINT nID;    // 0: the document menu
        } menus[] = {
            {"shared", pTemplate->m_hMenuShared, 0},
            {"embedding", pTemplate->m_hMenuEmbedding, kIdrDocEmbedding},
            {"in-place server", pTemplate->m_hMenuInPlaceServer, kIdrDocInPlaceServer},
        };
        for (const auto& m : menus) {
            SCOPED_TRACE(m.name);
            ASSERT_TRUE(IsMenu(m.hMenu));
            // The two sources differ in ownership. A menu from LoadMenuA belongs to this test and
            // is destroyed in the loop, while the one taken from hDocumentMenu belongs to it and
            // goes with QmidMenuDestroy after the loop.
            const HMENU hResource = m.nID != 0 ? LoadMenuA(nullptr, MAKEINTRESOURCEA(m.nID))
                                               : QmidMenuGetWindowsHMENU(hDocumentMenu, 0, 0);
            ASSERT_NE(hResource, nullptr);
            EXPECT_EQ(MenuShape(m.hMenu), MenuShape(hResource));
            if (m.nID != 0)
                DestroyMenu(hResource);
        }
        QmidMenuDestroy(hDocumentMenu);
        // The container's in-place bar is the server menu, not resource 29957.
        ASSERT_TRUE(IsMenu(pTemplate->m_hMenuInPlace));
        const HMENU hServer = BarLoadServerMenu();
        ASSERT_NE(hServer, nullptr);
        EXPECT_EQ(MenuShape(pTemplate->m_hMenuInPlace), MenuShape(hServer));
        EXPECT_FALSE(MenuHasCommand(pTemplate->m_hMenuInPlace, kCmdTwainAcquire));
        DestroyMenu(hServer);

        // The shell registration reads the document type from the template's text.
        CString str;
        // The template's text is one string resource cut into fields, and GetDocString picks one
        // by index. A changed order of fields in the resource would show up here as a wrong type
        // name or extension.
        EXPECT_TRUE(pTemplate->GetDocString(str, CDocTemplate::regFileTypeId));
        EXPECT_STREQ(str, "QM10Doc");
        EXPECT_TRUE(pTemplate->GetDocString(str, CDocTemplate::filterExt));
        EXPECT_STREQ(str, ".qmd");

        auto* pServer = dynamic_cast<CTemplateServer*>(app.m_pTemplateServer);
        ASSERT_NE(pServer, nullptr);
        EXPECT_EQ(pServer->GetDocTemplate(), pTemplate);
        EXPECT_TRUE(pServer->GetClassID() == kClsidQmDocument);
        EXPECT_TRUE(pServer->IsMultiInstance());
        EXPECT_EQ(pServer->m_bRegisterAsServer, row.bRegisterAsServer);
        // InitInstance connects the server; the start-up task then publishes the class objects,
        // which registers the server of a client's start only.
        EXPECT_EQ(pServer->IsRegistered(), row.bRegisterAsServer) << "published only for a client's start";
        // Start-up must raise no message box. If it does, the failure prints the first one's text;
        // the count is tested first because element 0 exists only then.
        EXPECT_EQ(PlatMsgBoxCount(), 0u) << (PlatMsgBoxCount() ? PlatMsgBoxRecords(1)[0].strText : std::string());
        Stop(app);
    }
}

TEST_F(DocTemplateStartTest, NewDocumentsOpenAsDocFramesInTheMainFramesMdiClient)
{
    CQMApp app;
    Start(app, "");
    CQMDocTemplate* pTemplate = TheTemplate(app);
    ASSERT_NE(pTemplate, nullptr);
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, app.m_pMainWnd);
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(pMain->m_hWndMDIClient, nullptr);

    // The documents already open (start-up's, when its task ran in this process) come first.
    int cOpen = 0;
    for (POSITION p = pTemplate->GetFirstDocPosition(); p != nullptr; ++cOpen)
        (void)pTemplate->GetNextDoc(p);
    // New titles count on from the documents already open. With one start-up document the two made
    // here are "Document2" and "Document3"; with none they are "Document1" and "Document2".
    const std::string astrTitles[] = {"Document" + std::to_string(cOpen + 1), "Document" + std::to_string(cOpen + 2)};
    std::vector<HWND> frames;
    std::vector<CDocument*> docs;
    for (const std::string& strTitle : astrTitles) {
        const char* pszTitle = strTitle.c_str();
        SCOPED_TRACE(pszTitle);
        CDocument* pDocument = pTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(pDocument, nullptr);
        CDoc* pDoc = DYNAMIC_DOWNCAST(CDoc, pDocument);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_STREQ(pDoc->GetTitle(), pszTitle);
        EXPECT_EQ(pDoc->m_pDocTemplate, pTemplate);
        POSITION pos = pDoc->GetFirstViewPosition();
        ASSERT_NE(pos, nullptr);
        CView* pView = pDoc->GetNextView(pos);
        EXPECT_EQ(pos, nullptr) << "one view per new document";
        ASSERT_NE(DYNAMIC_DOWNCAST(CDocGroupWnd, pView), nullptr);
        EXPECT_EQ(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
        auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, pView->GetParentFrame());
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(GetParent(pFrame->GetSafeHwnd()), pMain->m_hWndMDIClient);
        EXPECT_EQ(pFrame->m_nPending, 0);
        EXPECT_EQ(pMain->MDIGetActive(), pFrame) << "the new frame is the active child";
        frames.push_back(pFrame->GetSafeHwnd());
        docs.push_back(pDocument);
    }
    // A changed document does not ask to be saved when the framework asks them all: the
    // program asks once, for every document, at exit.
    POSITION pos = pTemplate->GetFirstDocPosition();
    ASSERT_NE(pos, nullptr);
    // Marks one document as changed, so that the silence checked below comes from the program's
    // handling and not from having nothing to save.
    pTemplate->GetNextDoc(pos)->SetModifiedFlag(TRUE);
    PlatMsgBoxReset();
    // The call names CWinApp explicitly, so the framework's own walk over the documents runs even
    // if the application class overrides it.
    EXPECT_TRUE(app.CWinApp::SaveAllModified());
    EXPECT_EQ(PlatMsgBoxCount(), 0u);

    // Closing a document takes its frame with it; the other stays in the client.
    docs[0]->OnCloseDocument();
    // Only window handles are looked at from here on: the framework deletes a closed document, so
    // docs[0] must not be used again.
    EXPECT_FALSE(IsWindow(frames[0]));
    EXPECT_TRUE(IsWindow(frames[1]));
    Stop(app);
}

TEST_F(DocTemplateStartTest, GroupViewGrowsByItsInsetsOnlyWhenAdjustingOutside)
{
    CQMApp app;
    Start(app, "");
    CDocGroupWnd* pView = NewGroupView(app);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_rcInsetOuter.left | pView->m_rcInsetOuter.bottom | pView->m_rcInsetInner.right, 0);
    // Each edge has its own value, so that a mixed-up side shows. The sums of outer and inner are
    // 11, 22, 33 and 44, the growth expected in the "adjust outside" row.
    pView->m_rcInsetOuter = {1, 2, 3, 4};
    pView->m_rcInsetInner = {10, 20, 30, 40};
    pView->ModifyStyle(0, WS_VSCROLL | WS_BORDER);

    struct ROW {
        const char* name;
        UINT nAdjustType;
        RECT rcInsets;     // what the view adds beyond the plain window's answer
    } rows[] = {
        {"adjust border", CWnd::adjustBorder, {0, 0, 0, 0}},
        {"adjust outside", CWnd::adjustOutside, {11, 22, 33, 44}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RECT rcPlain = {100, 100, 300, 200};
        // The qualified call gives the plain window's answer, the base for the comparison. Borders
        // and scroll bars cancel out, and only what the view adds is left.
        pView->CWnd::CalcWindowRect(&rcPlain, row.nAdjustType);
        RECT rc = {100, 100, 300, 200};
        pView->CalcWindowRect(&rc, row.nAdjustType);
        // Growing outwards lowers left and top but raises right and bottom, so the subtractions
        // are turned round between the two pairs. A plain left of 99 against 88 for the view gives
        // 11.
        EXPECT_EQ(rcPlain.left - rc.left, row.rcInsets.left);
        EXPECT_EQ(rcPlain.top - rc.top, row.rcInsets.top);
        EXPECT_EQ(rc.right - rcPlain.right, row.rcInsets.right);
        EXPECT_EQ(rc.bottom - rcPlain.bottom, row.rcInsets.bottom);
    }
    // The plain answer: the border on each side, the vertical scroll bar only outside.
    RECT rcBorder = {100, 100, 300, 200};
    pView->CWnd::CalcWindowRect(&rcBorder, CWnd::adjustBorder);
    RECT rcOutside = {100, 100, 300, 200};
    pView->CWnd::CalcWindowRect(&rcOutside, CWnd::adjustOutside);
    EXPECT_LT(rcBorder.left, 100);
    // The two plain answers differ on the right by the width of one scroll bar. The view was given
    // WS_VSCROLL but not WS_HSCROLL, so the bottom edges agree.
    EXPECT_EQ(rcOutside.right - rcBorder.right, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(rcOutside.bottom, rcBorder.bottom) << "no horizontal scroll bar";
    Stop(app);
}

// The shell registration names the document type from the template's text. (Start-up itself
// registers nothing here: no icon library lies beside the test program.)
TEST_F(DocTemplateStartTest, TemplateTextGivesTheShellRegistrationItsDocumentType)
{
    CQMApp app;
    Start(app, "");
    CQMDocTemplate* pTemplate = TheTemplate(app);
    ASSERT_NE(pTemplate, nullptr);
    const std::string strDir = TestHome() + "/prog";
    std::filesystem::create_directories(strDir);
    const std::string strHost = strDir + "/quillmark";
    // The scan looks at the folder of the host file. The icon library beside it is what start-up
    // lacked, so it is made here before AppScanFolderOf runs.
    std::ofstream(strHost) << "host";
    std::ofstream(strDir + "/" + kIconLibraryName) << "icons";
    AppScanFolderOf(pTemplate, strHost);
    struct ROW {
        const char* pszKey;
        std::string strValue;
    } rows[] = {
        {"QM10Doc", "Quillmark Document"},
        {"QM10Doc\\CLSID", ComGuidToString(kClsidQmDocument)},
        {"QM10Doc\\shell\\open\\command", "\"" + strHost + "\" \"%1\""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszKey);
        char sz[512] = {};
        // In and out: RegQueryValueA takes the buffer's size here and writes back the length it
        // used, so it has to be set afresh for each key.
        LONG cb = sizeof sz;
        ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, row.pszKey, sz, &cb), ERROR_SUCCESS);
        // The open command has quotes round both the host path and %1, so that a path with spaces
        // stays one argument.
        EXPECT_EQ(std::string(sz), row.strValue);
    }
    Stop(app);
}

TEST(TemplateServerTest, PublishesOnlyForAClientsStartOutsideALibrary)
{
    ASSERT_TRUE(AfxOleInit());
    struct ROW {
        const char* name;
        BOOL bRegisterAsServer;
        BOOL bDll;
        CLSID clsid;
        BOOL bResult;
        BOOL bPublished;
    } rows[] = {
        {"ordinary start", FALSE, FALSE, kClsidQmDocument, TRUE, FALSE},
        {"client's start", TRUE, FALSE, kClsidQmDocument, TRUE, TRUE},
        {"client's start in a library", TRUE, TRUE, kClsidQmDocument, TRUE, FALSE},
        {"client's start without a class id", TRUE, FALSE, GUID_NULL, FALSE, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The library flag belongs to the whole framework context and not to the server, so each
        // row sets it and clears it again at its end.
        AfxSetContextIsDLL(row.bDll);
        {
            CTemplateServer server;
            // No template is needed to publish a class object, so null is passed; the last
            // argument asks for a multiple-instance server.
            server.ConnectTemplate(row.clsid, nullptr, TRUE);
            server.m_bRegisterAsServer = row.bRegisterAsServer;
            // The result and the published state are separate. An ordinary start and a library
            // both return TRUE with nothing published; only the missing class id is a failure.
            EXPECT_EQ(server.Register(), row.bResult);
            EXPECT_EQ(server.IsRegistered(), row.bPublished);
            IUnknown* pUnk = nullptr;
            // Asks COM itself instead of trusting the server's own flag. The real class id is used
            // even in the row registered with GUID_NULL, so that row shows the document class was
            // not published either.
            const HRESULT hr = CoGetClassObject(kClsidQmDocument, CLSCTX_LOCAL_SERVER, nullptr, IID_IUnknown,
                                                reinterpret_cast<void**>(&pUnk));
            EXPECT_EQ(SUCCEEDED(hr), row.bPublished != FALSE);
            // The reference is given up while the server still exists: it is a local of this inner
            // block and ends with it.
            if (pUnk != nullptr)
                pUnk->Release();
            // Called in every row, so it must also be harmless for a server that was never
            // registered.
            server.Revoke();
            EXPECT_FALSE(server.IsRegistered());
        }
        AfxSetContextIsDLL(FALSE);
    }
    AfxOleTerm();
}

TEST(TemplateMenusTest, OleMenusLoadWhenTheApplicationTakesTheTemplateOrAtOnceAfter)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    // Held outside the block so that the two menus can still be tested after the application, and
    // with it the template, is gone.
    HMENU hOwn = nullptr;
    HMENU hEmbedding = nullptr;
    {
        CWinApp app;
        // Made with new because AddDocTemplate passes it to the application, which deletes it;
        // this test must not.
        auto* pTemplate = new CQMDocTemplate(kIdrDocument, RUNTIME_CLASS(CDoc), RUNTIME_CLASS(CDocFrame),
                                             RUNTIME_CLASS(CDocGroupWnd));
        pTemplate->SetContainerInfo(kIdrDocInPlaceContainer);
        EXPECT_EQ(pTemplate->m_hMenuInPlace, nullptr) << "nothing loads before the application takes it";
        // A menu put in place before then is kept.
        hOwn = CreateMenu();
        AppendMenuA(hOwn, MF_STRING, 7, "own");
        pTemplate->m_hMenuInPlace = hOwn;
        app.AddDocTemplate(pTemplate);
        EXPECT_EQ(pTemplate->m_hMenuInPlace, hOwn);
        // Still empty because SetServerInfo has not been called, so there is no number to load an
        // embedding menu from.
        EXPECT_EQ(pTemplate->m_hMenuEmbedding, nullptr);

        // After AddDocTemplate the menus load at once; an unknown number leaves its handle empty.
        pTemplate->SetServerInfo(kIdrDocEmbedding, 29999);
        hEmbedding = pTemplate->m_hMenuEmbedding;
        EXPECT_TRUE(IsMenu(hEmbedding));
        // Number 29999 names no menu, so the handle stays null. That is what lets the second
        // SetServerInfo below load the in-place server menu, while the embedding menu, already
        // loaded, keeps its handle.
        EXPECT_EQ(pTemplate->m_hMenuInPlaceServer, nullptr);
        pTemplate->SetServerInfo(kIdrDocEmbedding, kIdrDocInPlaceServer);
        EXPECT_EQ(pTemplate->m_hMenuEmbedding, hEmbedding) << "a loaded menu is not loaded again";
        EXPECT_TRUE(IsMenu(pTemplate->m_hMenuInPlaceServer));
    }
    // The application deleted the template, and the template its menus, its own included.
    EXPECT_FALSE(IsMenu(hOwn));
    EXPECT_FALSE(IsMenu(hEmbedding));
    WresReset();
}

} // namespace

namespace {

// The calls of the stand-ins named, in order.
std::vector<std::string> WatchedCalls(std::initializer_list<const char*> names)
{
    // Keeps the order in which the calls were made, not that of the list of names, and drops the
    // arguments. Calls outside the list are passed over, so unrelated ones do not upset a
    // comparison.
    std::vector<std::string> calls;
    for (const SEAMCALL& c : EngSeamCalls()) {
        for (const char* psz : names) {
            if (std::string(c.pszName) == psz)
                calls.emplace_back(c.pszName);
        }
    }
    return calls;
}


// Written by CreationFlagProc from inside WM_CREATE, the one moment at which the main frame's flag
// can be seen set; by the time WM_MDICREATE returns it is off again.
BOOL s_fCreatingSeen = FALSE;

LRESULT CALLBACK CreationFlagProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CREATE)
        s_fCreatingSeen = g_fAppMDIChildCreating;
    // An MDI child must end in DefMDIChildProc and not in DefWindowProc, or the client could not
    // activate, maximise and list it properly.
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(DocTemplateStartTest, MainFramesClientScrollsAndMarksTheCreationOfItsChildren)
{
    CQMApp app;
    Start(app, "");
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, app.m_pMainWnd);
    ASSERT_NE(pMain, nullptr);
    const HWND hClient = pMain->m_hWndMDIClient;
    ASSERT_NE(hClient, nullptr);
    EXPECT_EQ(g_hWndMDIClient, hClient);
    // FromHandlePermanent finds only a handle that a window object is attached to, so a non-null
    // answer proves the subclassing.
    EXPECT_NE(CWnd::FromHandlePermanent(hClient), nullptr) << "the client is subclassed";

    WNDCLASSA wc{};
    wc.lpfnWndProc = CreationFlagProc;
    wc.lpszClassName = "CreationFlagChild";
    RegisterClassA(&wc);
    MDICREATESTRUCTA mcs{"CreationFlagChild", "x", nullptr, 0, 0, 100, 100, 0, 0};
    // Cleared just before the request, so that TRUE afterwards can only come from this child's
    // creation.
    s_fCreatingSeen = FALSE;
    const HWND hChild = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(hChild, nullptr);
    EXPECT_TRUE(s_fCreatingSeen);
    EXPECT_FALSE(g_fAppMDIChildCreating);
    // The client scrolls, but shows no bar while the start-up document fills it maximised,
    // even with a child past its bottom edge.
    BOOL fMaximized = FALSE;
    SendMessageA(hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&fMaximized));
    ShowWindow(hChild, SW_SHOWNOACTIVATE);
    RECT rcCli{};
    GetClientRect(hClient, &rcCli);
    // The child was asked for with a height of 100 and its top is put 10 above the client's bottom
    // edge, so about 90 of it lies outside. That would call for a vertical bar.
    SetWindowPos(hChild, nullptr, 0, rcCli.bottom - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The expected style depends on whether the active child is maximised: no bar if so, else the
    // vertical one alone, as the child does not pass the right edge.
    EXPECT_EQ(GetWindowLongA(hClient, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), fMaximized ? 0 : LONG(WS_VSCROLL));
    // The child is destroyed through the client, and before its class is unregistered, which would
    // fail while a window of it exists.
    SendMessageA(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
    UnregisterClassA("CreationFlagChild", nullptr);
    Stop(app);
}

TEST_F(DocTemplateStartTest, HideBarsRaisesTheMainFramesSizeLimits)
{
    CQMApp app;
    Start(app, "");
    const HWND hMain = app.m_pMainWnd->GetSafeHwnd();
    MoveWindow(hMain, 0, 0, 640, 480, TRUE);
    // The system metrics are replaced by round, known values, so the expected sizes do not depend
    // on the screen the test runs on.
    PlatSetSystemMetric(SM_CXMAXIMIZED, 3000);
    PlatSetSystemMetric(SM_CYMAXIMIZED, 2000);
    PlatSetSystemMetric(SM_CXFRAME, 4);
    PlatSetSystemMetric(SM_CYFRAME, 5);
    MINMAXINFO mmiOff{};
    SendMessageA(hMain, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmiOff));
    RECT rcMain{}, rcClient{};
    GetWindowRect(hMain, &rcMain);
    GetWindowRect(g_hWndMDIClient, &rcClient);
    // The height of the main window outside the MDI client, less 1. A window of 480 with a client
    // of 401 gives 78.
    const int cyTop = (rcMain.bottom - rcMain.top) - (rcClient.bottom - rcClient.top) - 1;
    EXPECT_EQ(AppFrameTopExtent(), cyTop);
    ASSERT_GT(cyTop, 0);

    g_appHideBars.fActive = TRUE;
    MINMAXINFO mmiOn{};
    SendMessageA(hMain, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmiOn));
    // Switched off as soon as the answer is in, as the flag is global and this fixture's TearDown
    // does not reset it.
    g_appHideBars.fActive = FALSE;
    // The width allows for a frame of 4 on both sides: 3000 - 8 = 2992. The height takes off 2 * 5
    // and a further 2 and adds the top extent: 1988 + cyTop. As with a document frame, a larger
    // framework value stands.
    EXPECT_EQ(mmiOn.ptMaxSize.x, std::max<LONG>(mmiOff.ptMaxSize.x, 3000 - 8));
    EXPECT_EQ(mmiOn.ptMaxSize.y, std::max<LONG>(mmiOff.ptMaxSize.y, 2000 - 10 - 2 + cyTop));
    // Only the height of the tracking limit grows, and by cyTop; its width and the minimum height
    // must stay as the framework gave them.
    EXPECT_EQ(mmiOn.ptMaxTrackSize.y, mmiOff.ptMaxTrackSize.y + cyTop);
    EXPECT_EQ(mmiOn.ptMaxTrackSize.x, mmiOff.ptMaxTrackSize.x);
    EXPECT_EQ(mmiOn.ptMinTrackSize.y, mmiOff.ptMinTrackSize.y);
    PlatSysInfoReset();
    Stop(app);
}

TEST_F(DocTemplateStartTest, NewDocFrameRefreshesTheWindowMenuOfTheLoadedMenu)
{
    CQMApp app;
    Start(app, "");
    // The program's menu from the library: its Window pop-up carries kAppWindowMenuId.
    const HQMIDMENU hAppMenu = QmidMenuLoad(0, 29954, 0, nullptr, 0);
    ASSERT_NE(hAppMenu, nullptr);
    EXPECT_EQ(QmidMenuGetWindowsHMENU(nullptr, 0, 0), nullptr);

    // Without a loaded menu nothing is handed over.
    const HQMIDMENU hProgramMenu = g_hQmidAppMenu;
    g_hQmidAppMenu = nullptr;
    CMainFrame* pMain = FrmMainFrame();
    ASSERT_NE(pMain, nullptr);
    // Both fields are cleared by hand, so that a value found in them later was put there by the
    // document opened next.
    pMain->m_hMenuBarShown = nullptr;
    pMain->m_hWindowPopup = nullptr;
    // Opening a document is what sets off the refresh; the view itself is not used. With no menu
    // loaded the pop-up must stay null.
    ASSERT_NE(NewGroupView(app), nullptr);
    EXPECT_EQ(pMain->m_hWindowPopup, nullptr) << "nothing is handed over";

    g_hQmidAppMenu = hAppMenu;
    const HMENU hBar = QmidMenuGetWindowsHMENU(g_hQmidAppMenu, 0, 0);
    const HMENU hWindow = QmidMenuGetWindowsHMENU(g_hQmidAppMenu, kAppWindowMenuId, 0);
    ASSERT_NE(hWindow, nullptr);
    // The count before the second document opens. Any rise after it means that the bar was drawn
    // again and not merely stored.
    const size_t cDrawn = PlatMenuBarDrawCount();
    ASSERT_NE(NewGroupView(app), nullptr);
    EXPECT_EQ(pMain->m_hMenuBarShown, hBar) << "the frame keeps the bar it shows";
    EXPECT_EQ(pMain->m_hWindowPopup, hWindow) << "and the Window pop-up found by its identifier";
    // The MDI client lists the document windows in that pop-up.
    bool fListed = false;
    // The framework numbers the entries of the MDI window list from 0xFF00, so an item in that
    // range shows that the client has put its list into this pop-up.
    for (int i = 0; i < GetMenuItemCount(hWindow); ++i)
        fListed = fListed || GetMenuItemID(hWindow, i) >= 0xFF00;
    EXPECT_TRUE(fListed) << "the window list is in the Window pop-up";
    EXPECT_GT(PlatMenuBarDrawCount(), cDrawn);
    g_hQmidAppMenu = hProgramMenu;
    Stop(app);
    // Destroyed only after Stop, because the main frame has held the bar and the pop-up of this
    // menu until then.
    QmidMenuDestroy(hAppMenu, 0, 0);
}

TEST_F(DocTemplateStartTest, DocumentWindowsShowTheProgramsMenuWithTheKeyboardsShortcuts)
{
    CQMApp app;
    Start(app, "");
    CQMDocTemplate* pTemplate = TheTemplate(app);
    ASSERT_NE(pTemplate, nullptr);
    ASSERT_NE(g_hQmidAppMenu, nullptr);
    const HMENU hBar = QmidMenuGetWindowsHMENU(g_hQmidAppMenu, 0, 0);
    EXPECT_EQ(pTemplate->m_hMenuShared, hBar) << "the template shows the menu library's menu";
    ASSERT_NE(NewDocFrame(app), nullptr);
    // The same handle is expected in the template, the library and the main window, so this
    // compares identity, not just shape.
    EXPECT_EQ(GetMenu(g_hWndMain), hBar) << "the main window shows it for the active document";
    char sz[64] = {};
    GetMenuStringA(hBar, 0x814E, sz, int(sizeof sz), MF_BYCOMMAND);
    // The text after \b is the shortcut, shown only if the display setting asks for it; the
    // expected string is chosen from that setting, so the test holds either way.
    EXPECT_STREQ(sz, g_appEnvSettings.fDisplayShortcutKeys != 0 ? "&Save\bCtrl+S" : "&Save");
    EXPECT_NE(QmidMenuGetWindowsHMENU(g_hQmidAppMenu, kAppWindowMenuId, 0), nullptr);
    Stop(app);
}

TEST_F(DocTemplateStartTest, DocFrameTitleChangeClearsItsCachedTitle)
{
    CQMApp app;
    Start(app, "");
    const HWND hFrame = NewDocFrame(app);
    ASSERT_NE(hFrame, nullptr);
    // Planted by hand: the title change below has to find a cached title in order to clear it.
    FrmWndExtra(hFrame)->bTitleCached = 1;
    SetWindowTextA(hFrame, "letter.qm");
    EXPECT_EQ(FrmWndExtra(hFrame)->bTitleCached, 0);
    char sz[32] = "";
    GetWindowTextA(hFrame, sz, sizeof sz);
    EXPECT_STREQ(sz, "letter.qm") << "the default handling still sets the title";
    Stop(app);
    FrmWndExtraReset();
}

TEST_F(DocTemplateStartTest, GroupViewLaysItsPanesOutWhenItsSizeChanges)
{
    CQMApp app;
    Start(app, "");
    CDocGroupWnd* pView = NewGroupView(app);
    ASSERT_NE(pView, nullptr);
    // A plain STATIC child plays the pane. It starts at 5 by 5, so a size of 240 by 160 afterwards
    // must come from the view's layout.
    const HWND hPane1 = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, pView->m_hWnd, nullptr,
                                        nullptr, nullptr);
    pView->m_panes.hPane1 = hPane1;
    EngSeamCallsClear();
    pView->MoveWindow(0, 0, 240, 160);
    RECT rc{};
    GetWindowRect(hPane1, &rc);
    EXPECT_EQ(rc.right - rc.left, 240) << "pane 1 fills an unsplit view";
    EXPECT_EQ(rc.bottom - rc.top, 160);
    // The layout also writes the view's own window into the pane record, which this test did not
    // fill in.
    EXPECT_EQ(pView->m_panes.hView, pView->m_hWnd);

    // A window with panes posts its refresh instead; the refresh lays them out.
    // (The window has panes while its record holds a facing-pages record; the refresh goes to the
    // left page window.)
    DOCWNDINFO info{};
    FACINGSTATE facing{};
    facing.hLeft = hPane1;
    info.facingPages = &facing;
    // With this record current the view counts as having panes, through info.facingPages, and the
    // size change takes the other route.
    FrmSetCurDocWndInfo(&info);
    pView->MoveWindow(0, 0, 200, 100);
    int cPosts = 0;
    MSG msg{};
    // The filter takes only the relayout message for pane 1. It is found in the queue because it
    // was posted, not sent; exactly one is expected for one size change.
    while (PeekMessageA(&msg, hPane1, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE))
        ++cPosts;
    EXPECT_EQ(cPosts, 1);
    GetWindowRect(hPane1, &rc);
    // The view is now 200 wide but the pane still 240: the size change itself laid nothing out,
    // and the posted message was removed without being dispatched.
    EXPECT_EQ(rc.right - rc.left, 240);
    g_frmSeams = FRMSEAMS{};
    // info and facing are locals, so the current record must stop naming them before Stop closes
    // the windows.
    FrmSetCurDocWndInfo(nullptr);
    Stop(app);
}

TEST_F(DocTemplateStartTest, DocFrameAnswersItsDockingList)
{
    CQMApp app;
    Start(app, "");
    const HWND hFrame = NewDocFrame(app);
    ASSERT_NE(hFrame, nullptr);
    EXPECT_EQ(SendMessageA(hFrame, kFrmMsgDockingList, 0, 0), 0) << "no list yet";
    EXPECT_EQ(SendMessageA(hFrame, kFrmMsgDockingListStore, 0, 0x1230), 1);
    // The address is made up and is only compared, never followed; the store message answers 1 and
    // the query gives back the same value.
    EXPECT_EQ(FrmGetDocWndInfo(hFrame)->dockingList, reinterpret_cast<DftList*>(0x1230));
    EXPECT_EQ(SendMessageA(hFrame, kFrmMsgDockingList, 0, 0), 0x1230);
    SendMessageA(hFrame, kFrmMsgDockingListStore, 0, 0);   // a pretend list: the frame's end would free it
    Stop(app);
}

}  // namespace

TEST_F(DocTemplateStartTest, GroupViewInsertsAnObjectShowsANewOneAndReportsAFailure)
{
    CQMApp app;
    Start(app, "");
    CDocGroupWnd* pView = NewGroupView(app);
    ASSERT_NE(pView, nullptr);
    struct ROW {
        const char* name;
        AFXOLEINSERTSEAMS dialog;
        std::vector<std::string> calls;
        bool fSelected;
        size_t cBoxes;
    } rows[] = {
        {"cancelled: nothing", {IDCANCEL, TRUE, 0}, {"COleInsertDialog::DoModal"}, false, 0},
        {"a new object is shown", {IDOK, TRUE, 0},
         {"COleInsertDialog::DoModal", "CContItem", "COleInsertDialog::CreateItem", "COleClientItem::DoVerb"},
         true, 0},
        {"an object from a file is not", {IDOK, TRUE, 1},
         {"COleInsertDialog::DoModal", "CContItem", "COleInsertDialog::CreateItem"},
         true, 0},
        {"a failure deletes the item and tells", {IDOK, FALSE, 0},
         {"COleInsertDialog::DoModal", "CContItem", "COleInsertDialog::CreateItem", "COleClientItem::Delete"},
         false, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_afxOleInsertSeams = row.dialog;
        pView->m_pSelection = nullptr;
        // Sets a known cursor first, so that the check after the command shows the wait cursor was
        // put back in every row, cancelled and failed ones included.
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        const HCURSOR hcurBefore = GetCursor();
        EngSeamCallsClear();
        PlatMsgBoxReset();
        ::SendMessageA(pView->m_hWnd, WM_COMMAND, ID_OLE_INSERT_NEW, 0);
        // The order matters as well as the set. The item is made before CreateItem fills it; a new
        // object is then opened with DoVerb, and a failed one is deleted instead.
        EXPECT_EQ(WatchedCalls({"COleInsertDialog::DoModal", "CContItem", "COleInsertDialog::CreateItem",
                                "COleClientItem::DoVerb", "COleClientItem::Delete"}),
                  row.calls);
        EXPECT_EQ(GetCursor(), hcurBefore) << "the wait cursor is gone again";
        EXPECT_EQ(pView->m_pSelection != nullptr, row.fSelected);
        // An ASSERT, because the record is read by index just below.
        ASSERT_EQ(PlatMsgBoxCount(), row.cBoxes);
        if (row.cBoxes != 0) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
            EXPECT_EQ(box.uType, 0x40u);
            EXPECT_EQ(box.strText, "The object could not be inserted.");
        }
        // An inserted item is deleted through the selection, so it does not stay in the document
        // for the next row. After a cancel or a failure there is none to delete.
        if (pView->m_pSelection != nullptr)
            pView->m_pSelection->Delete();
    }
    pView->m_pSelection = nullptr;
    g_afxOleInsertSeams = AFXOLEINSERTSEAMS{IDCANCEL, FALSE, 0};
    Stop(app);
}

TEST_F(DocTemplateStartTest, GroupViewHandsTheFocusToTheModelessDialogOrThePane)
{
    CQMApp app;
    Start(app, "");
    CDocGroupWnd* pView = NewGroupView(app);
    ASSERT_NE(pView, nullptr);
    HWND hPane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pView->m_hWnd, nullptr,
                                 nullptr, nullptr);
    HWND hDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    HWND hFirst = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, hDlg, nullptr, nullptr, nullptr);
    HWND hSecond = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, hDlg, nullptr, nullptr, nullptr);
    DOCWNDINFO info{};
    info.paneWnd = hPane;
    FrmSetCurDocWndInfo(&info);
    struct ROW {
        const char* name;
        HWND hDialog;
        BOOL fStylesEditor;
        // The seam lists hFirst and hSecond with index 1, so the first row expects hSecond, the
        // control that had the focus last, and not simply the first one.
        HWND hPosted;        // the control WM_NEXTDLGCTL names, null for none posted
        HWND hFocus;         // where the focus is then
    } rows[] = {
        {"a modeless dialog gets its control back", hDlg, FALSE, hSecond, nullptr},
        {"not while the styles editor holds it", hDlg, TRUE, nullptr, nullptr},
        {"without a dialog the pane takes the focus", nullptr, FALSE, nullptr, hPane},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_dlgModelessSeams = DLGMODELESSSEAMS{row.hDialog, {hFirst, hSecond}, 1};
        // While the styles editor holds the dialog, no control gets the focus back. The focus is
        // dropped and set again after this, so that the view gets a new WM_SETFOCUS in each row.
        g_dlgRefSeams.fStylesEditor = row.fStylesEditor;
        ::SetFocus(nullptr);
        ::SetFocus(pView->m_hWnd);
        MSG msg{};
        // The request is posted to the dialog and not sent, so it waits in the queue; taking it
        // out here also keeps it from being counted in the next row.
        const BOOL fPosted = PeekMessageA(&msg, hDlg, WM_NEXTDLGCTL, WM_NEXTDLGCTL, PM_REMOVE);
        EXPECT_EQ(fPosted != FALSE, row.hPosted != nullptr);
        if (fPosted) {
            EXPECT_EQ(reinterpret_cast<HWND>(msg.wParam), row.hPosted);
            // TRUE tells the dialog manager that wParam is a window handle and not a direction.
            EXPECT_EQ(msg.lParam, TRUE);
        }
        // Only the row without a dialog names a window for the focus; the other two do not check
        // where it ends up.
        if (row.hFocus != nullptr) {
            EXPECT_EQ(GetFocus(), row.hFocus);
        }
    }
    CPrintInfo print;
    EngSeamCallsClear();
    EXPECT_TRUE(pView->OnPreparePrinting(&print));
    EXPECT_EQ(WatchedCalls({"CView::DoPreparePrinting"}), std::vector<std::string>{"CView::DoPreparePrinting"});
    g_frmSeams = FRMSEAMS{};
    // The record is a local naming a pane of this test, so it is taken out of use before the
    // frames close.
    FrmSetCurDocWndInfo(nullptr);
    g_dlgModelessSeams = DLGMODELESSSEAMS{};
    g_dlgRefSeams = DLGREFSEAMS{};
    DestroyWindow(hDlg);
    Stop(app);
}

// Start-up's blank document gets a real window: a document frame in the MDI client whose record
// names its group view, its pane and a view record showing the engine document; the template's
// document leads to the same engine document; closing it takes the record with the frame.
TEST_F(DocTemplateStartTest, StartUpDocumentHasAFrameRecordAndViewNamingTheEngineDocument)
{
    CQMApp app;
    Start(app, "");
    // The blank document start-up makes (made afresh, whether or not the start-up task already
    // ran in this process).
    CQMDocTemplate* pTemplate = TheTemplate(app);
    ASSERT_NE(pTemplate, nullptr);
    // What start-up opened has its window tied to an engine document.
    for (POSITION p = pTemplate->GetFirstDocPosition(); p != nullptr;)
        EXPECT_NE(FrmEngineDocOfDocument(pTemplate->GetNextDoc(p)), nullptr);
    // Start-up may or may not have opened its document already. Closing all of them gives one
    // known state, with no current record, before the document under test is made.
    pTemplate->CloseAllDocuments(FALSE);
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr);
    ASSERT_EQ(AppNewStartupDocument(), 0);
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr) << "the new document's window is the current one";
    const HWND hFrame = pInfo->frameWnd;
    ASSERT_TRUE(IsWindow(hFrame));
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, app.m_pMainWnd);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(GetParent(hFrame), pMain->m_hWndMDIClient);
    EXPECT_NE(DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hFrame)), nullptr);
    EXPECT_EQ(FrmGetDocWndInfo(hFrame), pInfo);
    EXPECT_EQ(pInfo->frameObject, CWnd::FromHandlePermanent(hFrame));
    // Made with the opener's parameters: no other frame and no saved placement, so maximised.
    const LONG lStyle = GetWindowLongA(hFrame, GWL_STYLE);
    const LONG lWanted = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
    // Compared under a mask: these three styles must be present, and others are allowed.
    EXPECT_EQ(lStyle & lWanted, lWanted);
    EXPECT_TRUE(IsZoomed(hFrame));

    // The windows: frame, group view, document pane 4297; the view record holds the pane back.
    ASSERT_NE(pInfo->groupView, nullptr);
    EXPECT_EQ(GetParent(pInfo->groupView), hFrame);
    ASSERT_NE(pInfo->paneWnd, nullptr);
    EXPECT_EQ(GetParent(pInfo->paneWnd), pInfo->groupView);
    EXPECT_EQ(GetDlgCtrlID(pInfo->paneWnd), static_cast<int>(kVwDocClientId));
    ASSERT_NE(pInfo->view, nullptr);
    // The links run both ways, from the record to its view and pane and from the view back to the
    // same pane.
    EXPECT_EQ(pInfo->view->hWnd, pInfo->paneWnd);
    EXPECT_EQ(pInfo->view->wKind, kVwKindPlain);
    // The view shows the engine document start-up made (a live document: its home names
    // itself and its first view shows it).
    DOCSTATE* const hDoc = pInfo->view->hDoc;
    ASSERT_NE(hDoc, nullptr) << "the view shows an engine document";
    // For the current engine document the live state is in pDocCur, otherwise behind the handle
    // itself; reading the wrong one could give old values.
    const DOCSTATE* pState = hDoc == g_eng.hDocCurrent ? g_eng.pDocCur : hDoc;
    EXPECT_EQ(pState->hSelf, hDoc);
    ASSERT_NE(pState->pScreenView, nullptr);
    EXPECT_EQ(pState->pScreenView->hDoc, hDoc);
    EXPECT_NE(pInfo->view->ops, nullptr) << "the view was set up";
    // The reverse search, from the engine document to the window record, must end at the record
    // the test began with.
    EXPECT_EQ(FrmDocWndInfoOfEngineDoc(hDoc), pInfo);

    // The record as made: its own binding, the window its own host, the owned parts.
    ASSERT_NE(pInfo->binding, nullptr);
    EXPECT_TRUE(pInfo->ownsBinding);
    EXPECT_EQ(pInfo->hostFrame, hFrame);
    EXPECT_EQ(pInfo->documentKind, kDocKindOrdinary);
    ASSERT_TRUE(pInfo->ownsFlags);
    EXPECT_EQ(pInfo->flags->printHighlight, 1);
    ASSERT_TRUE(pInfo->ownsSound);
    EXPECT_EQ(pInfo->sound->wState, kDocWndSoundStopped);
    EXPECT_TRUE(pInfo->ownsMacro);
    EXPECT_TRUE(pInfo->ownsFeatureBars);
    EXPECT_GE(pInfo->documentNumber, 1) << "an untitled number";
    // The parameters are handed over for one frame only. Left in place, they would be used by the
    // next frame as well.
    EXPECT_EQ(FrmNextFrameParams(), nullptr) << "the frame's parameters were used up";

    // The framework's document of the frame leads to the engine document.
    POSITION pos = pTemplate->GetFirstDocPosition();
    ASSERT_NE(pos, nullptr);
    CDocument* pDoc = pTemplate->GetNextDoc(pos);
    // GetNextDoc has moved pos on, so null means that this is the only open document and pDoc
    // belongs to the frame examined above.
    EXPECT_EQ(pos, nullptr) << "one document open";
    EXPECT_EQ(FrmDocWndInfoOfDocument(pDoc), pInfo);
    EXPECT_EQ(FrmEngineDocOfDocument(pDoc), hDoc);

    // Closing the document takes its frame and its record.
    pDoc->OnCloseDocument();
    // From here pInfo and pDoc must not be followed, as both went with the close. The checks use
    // only the window handle and hDoc, and these only as values to look up.
    EXPECT_FALSE(IsWindow(hFrame));
    EXPECT_EQ(FrmGetDocWndInfo(hFrame), nullptr);
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr) << "no current document window is left";
    EXPECT_EQ(FrmDocWndInfoOfEngineDoc(hDoc), nullptr);
    Stop(app);
}
