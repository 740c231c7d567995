// vbahost_test.cpp: the application as host of the macro host layer: the probe and the host's
// start without and with the runtime, the projects and the security level, the firers and the
// event commands against the layer's record of calls, the host's callbacks, its parts in the
// loops, the filter and idle time, the Macrolex objects and the host's release.
#include "looptest.h"

#include <algorithm>

#include "core/appids.h"
#include "core/exitsettings.h"
#include "core/idle.h"
#include "core/idlejobs.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "core/vbahost.h"
#include "engine/docslots.h"
#include "format/cmdseams.h"
#include "frame/doc.h"
#include "objects/vbaseams.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/frame.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/win/registry.h"
#include "platform/vba/vbakit.h"
#include "platform/win/wingdi.h"

namespace {

// A reduced copy of a VBAKITCALL that keeps the name and the number and drops the text. Tests that
// care about the text, such as the title of a document, read VbaKitCalls() directly instead.
struct KITCALL {
    std::string strName;
    LONG lValue;
    bool operator==(const KITCALL&) const = default;
};
// gtest prints an element through this operator, so a failed comparison of two call lists shows
// entries such as GlobalEvent(10) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const KITCALL& c) { return os << c.strName << "(" << c.lValue << ")"; }

// Reading the record also empties it, so each call returns what happened since the last one. Two
// calls in a row give the list and then an empty vector; the tests use this to separate their
// steps without clearing by hand.
std::vector<KITCALL> KitCalls()
{
    std::vector<KITCALL> v;
    for (const VBAKITCALL& c : VbaKitCalls())
        v.push_back({c.strName, c.lValue});
    // The clearing comes after the copy loop because the loop walks the layer's own record.
    VbaKitCallsClear();
    return v;
}

// The template of the open documents: it only holds them.
class CHoldTemplate : public CDocTemplate {
public:
    // The null class pointers leave the template nothing to create a document, frame or view from,
    // so documents reach it through AddDocument alone.
    CHoldTemplate() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
    CDocument* OpenDocumentFile(LPCTSTR, BOOL) override { return nullptr; }
};

// A document frame whose active document the test chooses.
class CEventFrame : public CFrameWnd {
public:
    // Tests switch the active document by assigning m_pDoc; null stands for a window without a
    // document. The frame does not own the document it points to.
    CDocument* GetActiveDocument() override { return m_pDoc; }
    CDocument* m_pDoc = nullptr;
};

// What the main window saw of WM_ENABLE: the new state and whether the host's busy mark was set.
struct ENABLESEEN {
    // bBusy holds -1 when there was no application at the time of the message, a value that equals
    // neither TRUE nor FALSE in a comparison.
    BOOL bEnable;
    BOOL bBusy;
    bool operator==(const ENABLESEEN&) const = default;
};
// A file-level list, because a window procedure gets no pointer to the fixture. SetUp empties it
// so that one test's messages do not show up in the next.
std::vector<ENABLESEEN> s_enables;

// Serves the main window and the document window alike, since both are created from the same
// window class; a WM_ENABLE to either would be recorded.
LRESULT CALLBACK MainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ENABLE) {
        const CQMApp* pApp = AppGetApp();
        // WM_ENABLE is sent from inside EnableWindow, before that call returns, so the mark read
        // here is the one in force during the call and not its value afterwards.
        s_enables.push_back({BOOL(wParam), pApp != nullptr ? pApp->m_vbaHost.fBusy : -1});
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// An application with the runtime published, a main window, a template with two documents and
// a current document window whose frame shows the first.
class VbaHostTest : public LoopTest {
public:
    // The order matters: COM is initialised before the runtime is published, and the layer's
    // switches and record are reset after that, so a test begins with an empty record. The host
    // itself is not started here; tests do that through InitVbaHost or StartHost.
    void SetUp() override
    {
        LoopTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_TRUE(SUCCEEDED(VbaKitPublishRuntime(kClsidVbaRuntime)));
        VbaKitTestReset();
        VbaKitCallsClear();
        g_objVbaSeams = {};
        g_appExitSettings = {kSaveWorkspaceAlways};
        s_enables.clear();

        WNDCLASSA wc{};
        wc.lpfnWndProc = MainProc;
        wc.lpszClassName = "VbaHostTestMain";
        // The result is not checked because the class stays registered from one test to the next
        // in the same process, and a repeated registration fails harmlessly. The check on the main
        // window's handle covers a class that is really absent.
        RegisterClassA(&wc);
        g_hWndMain = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 80,
                                     nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(g_hWndMain, nullptr);
        UpdateWindow(g_hWndMain);   // no paint waits in the queue
        m_hWndDoc = CreateWindowExA(0, wc.lpszClassName, "doc", WS_OVERLAPPEDWINDOW, 0, 0, 40, 40, nullptr,
                                    nullptr, nullptr, nullptr);
        // The frame object only borrows this window. TearDown detaches it again before destroying
        // the window by its handle.
        ASSERT_TRUE(m_frame.Attach(m_hWndDoc));

        auto* pTemplate = new CHoldTemplate;
        m_app.AddDocTemplate(pTemplate);
        // The test chooses which documents are open through the template: both are open, and the
        // frame shows the first. The titles "a" and "b" let a test tell from a recorded text which
        // document an event went to.
        m_pDocA = new CDocument;
        m_pDocA->SetTitle("a");
        m_pDocB = new CDocument;
        m_pDocB->SetTitle("b");
        pTemplate->AddDocument(m_pDocA);
        pTemplate->AddDocument(m_pDocB);
        m_frame.m_pDoc = m_pDocA;
    }
    // Takes things down against the order of their dependence: the slot is restored before the
    // store closes, the host and the objects it serves go before the runtime is withdrawn, and COM
    // is uninitialised last of these. Moving the live object check before the releases would make
    // it fail for every test that started a host.
    void TearDown() override
    {
        if (m_wEventStore != 0) {
            // The slot gets its former store back first, so the table never names a store that has
            // been closed. The prefix area is freed after the close because the store was opened
            // on it.
            EngDocSlotTable()[m_iEventSlot].wDataStore = m_wSavedSlotStore;
            (void)WdsDataStoreClose(m_wEventStore);
            freePrefixArea(m_pEventArea);
        }
        // Also runs for tests that never started a host or have already released it, so the
        // release must accept being called with nothing to release. The same holds for the two
        // calls below it.
        AppReleaseVbaHost();
        m_app.CloseGlobalMacroDoc();
        m_app.FreeMlAuto();
        m_frame.Detach();
        DestroyWindow(m_hWndDoc);
        DestroyWindow(g_hWndMain);
        VbaKitWithdrawRuntime();
        VbaKitTestReset();
        EXPECT_EQ(VbaKitLiveObjects(), 0) << "every object of the host layer was released";
        CoUninitialize();
        g_appExitSettings = {kSaveWorkspaceAlways};
        WresReset();   // the template's title looked for the resource file: the next test looks afresh
        LoopTest::TearDown();
    }
    // The document window's slot gets a store whose template associates the events with a macro
    // each (none for the others): an event's hook runs the macro of its association.
    void AssociateEvents(std::initializer_list<WORD> events)
    {
        // The store is made on the first call of a test and reused afterwards, so a table-driven
        // test can call this for each row. Zero in m_wEventStore means that no store was made, and
        // TearDown relies on the same rule.
        if (m_wEventStore == 0) {
            m_pEventArea = newPrefixArea();
            m_wEventStore = WdsDataStoreOpenPFA(m_pEventArea, nullptr, kWdsModeRead);
            ASSERT_NE(m_wEventStore, 0);
            // The slot number is kept for TearDown, which must restore the same entry even if the
            // current window has changed by then. Both callers run ShowDocWindow before this.
            m_iEventSlot = int(FmtCurrentWindowDocSlot());
            m_wSavedSlotStore = EngDocSlotTable()[m_iEventSlot].wDataStore;
            EngDocSlotTable()[m_iEventSlot].wDataStore = m_wEventStore;
            const char16_t kName[] = u"OnEvent";
            m_wMacro = WdsAdd(m_wEventStore, kQmidResMacro, reinterpret_cast<const WCHAR16*>(kName), -1, nullptr, 0);
        }
        // Goes through all 13 events, 257 to 269, and writes each one, so nothing lingers from an
        // earlier call. With {258}, event 258 gets the macro and the other twelve are cleared;
        // with {0}, which is outside the range, all 13 are cleared.
        for (WORD w = 257; w <= 269; ++w) {
            const bool fOn = std::find(events.begin(), events.end(), w) != events.end();
            QMIDASSOCSET set;
            // The entry names the macro together with the store that holds it. kQmidAssocClear in
            // place of the macro number marks the event as having none.
            set.entries[kQmidAssocMacro] = QMIDASSOCENTRY{fOn ? LONG(m_wMacro) : kQmidAssocClear, m_wEventStore};
            ASSERT_TRUE(QmidAssociationSet(w, &set));
        }
    }
    // How many event macros ran since the record was cleared.
    static int MacrosRun()
    {
        // Counts the invocations in the engine's record of calls and leaves the record as it is,
        // so callers clear it before the step they want to measure. The name is turned into a
        // string to compare its characters and not its address.
        int c = 0;
        for (const SEAMCALL& call : EngSeamCalls())
            c += std::string(call.pszName) == "QmidUserThetaInvoke" ? 1 : 0;
        return c;
    }
    // The area under the event store, owned by the fixture from AssociateEvents until TearDown
    // frees it.
    PFXAREA* m_pEventArea = nullptr;
    WORD m_wEventStore = 0;
    WORD m_wSavedSlotStore = 0;
    WORD m_wMacro = 0;
    int m_iEventSlot = 0;
    // The current document window with its record.
    void ShowDocWindow()
    {
        // The record is handed over by address and m_info lives as long as the fixture. The row
        // with the vanished window depends on this: it changes m_info.frameWnd after this call and
        // expects the change to be seen.
        m_info.frameWnd = m_hWndDoc;
        FrmSetCurDocWndInfo(&m_info);
    }
    // The host started and the projects opened; the record of calls cleared.
    void StartHost()
    {
        // An ASSERT in a helper leaves the helper only, so after a failure here the test goes on
        // without a host. The host is started first because OpenVbaProjects answers FALSE without
        // one. No document window is made current, so the firers stay silent until a test calls
        // ShowDocWindow.
        ASSERT_TRUE(m_app.InitVbaHost());
        ASSERT_TRUE(m_app.OpenVbaProjects());
        VbaKitCallsClear();
        EngSeamCallsClear();
    }

    CLoopApp m_app;
    CEventFrame m_frame;
    HWND m_hWndDoc = nullptr;
    DOCWNDINFO m_info{};
    CDocument* m_pDocA = nullptr;
    CDocument* m_pDocB = nullptr;
};

// 19 commands: 0x8311 and the run from 0x8321 to 0x8332. 13 of them have a hook, one for each
// event from 257 to 269; the other six have none, as the table in the event command test shows.
constexpr WORD kEventCommands[] = {0x8311, 0x8321, 0x8322, 0x8323, 0x8324, 0x8325, 0x8326, 0x8327, 0x8328, 0x8329,
                                   0x832A, 0x832B, 0x832C, 0x832D, 0x832E, 0x832F, 0x8330, 0x8331, 0x8332};

TEST_F(VbaHostTest, WithoutTheRuntimeNothingStartsAndTheEventCommandsStillRunTheirHooks)
{
    // SetUp has published the runtime, so it is withdrawn before the first probe. Any earlier call
    // to ProbeComServer would have fixed the opposite answer for the rest of the test.
    ASSERT_EQ(VbaKitWithdrawRuntime(), S_OK);
    ShowDocWindow();
    EXPECT_FALSE(m_app.ProbeComServer());
    EXPECT_TRUE(m_app.m_bVbaProbed);
    // The probe is made once: the runtime arriving later is not looked for again.
    ASSERT_EQ(VbaKitPublishRuntime(kClsidVbaRuntime), S_OK);
    EXPECT_FALSE(m_app.ProbeComServer());
    EXPECT_FALSE(m_app.InitVbaHost());
    EXPECT_FALSE(m_app.OpenVbaProjects());
    EXPECT_FALSE(m_app.CanFireEvents());
    // The three firers stand for the different shapes: one that registers the document first, one
    // with a document event and one that tells the project. Without a host each must return
    // without a call.
    m_app.FireAfterOpen();
    m_app.FireBeforeClose();
    m_app.FireAfterSwitchDocument();
    AssociateEvents({257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269});
    // Cleared after the associations are set, so that MacrosRun counts only what the commands
    // below cause.
    EngSeamCallsClear();
    for (WORD w : kEventCommands) {
        CQMToken tok(w);
        EXPECT_EQ(UserFunction(&tok), 0) << std::hex << w;
    }
    EXPECT_EQ(KitCalls(), std::vector<KITCALL>{}) << "nothing reached the host layer";
    EXPECT_EQ(MacrosRun(), 13) << "every event command with a hook ran its event's macro";
}

TEST_F(VbaHostTest, TheHostStartsOnceForTheMainWindowWithItsPicturesKindsAndLevel)
{
    // Set before the start to show that the start passes the stored level on to the new host; it
    // comes back as the last expected call, SetSecurityLevel with 3.
    m_app.m_nVbaSecurityLevel = 3;
    ASSERT_TRUE(m_app.InitVbaHost());
    // The whole sequence is compared, so an extra, missing or reordered call fails the test.
    // CreateInstance appears twice because the probe makes an object of its own before the host is
    // made.
    const std::vector<KITCALL> expected = {
        {"CreateInstance", 0},                // the probe
        {"CreateInstance", 0},                // the host
        {"Create", 1},
        {"RegisterComponent", 1},
        {"SetAppPicture", 1},
        {"RegisterItemKind", 0xFFFFFF},
        {"RegisterItemKind", 0xFFFFFF},
        {"SetSecurityLevel", 3},
    };
    EXPECT_EQ(KitCalls(), expected);
    EXPECT_TRUE(m_app.m_bVbaActive);
    EXPECT_NE(g_pVbaHost, nullptr);
    // The global pointer and the application's field name the same host. AppReleaseVbaHost must
    // therefore clear both, which the release test checks.
    EXPECT_EQ(g_pVbaHost, m_app.m_vbaHost.pHost);
    EXPECT_NE(m_app.m_vbaHost.pLoop, nullptr);
    // A second call makes nothing.
    EXPECT_TRUE(m_app.InitVbaHost());
    EXPECT_EQ(KitCalls(), std::vector<KITCALL>{});
}

TEST_F(VbaHostTest, TheHostIsToldTheApplicationsNameAndTheKindsByName)
{
    ASSERT_TRUE(m_app.InitVbaHost());
    std::vector<std::string> texts;
    // Reads the record directly because KITCALL leaves out the text. Calls without a text, such as
    // CreateInstance, are skipped, which leaves the name given at creation and the two item kinds.
    for (const VBAKITCALL& c : VbaKitCalls()) {
        if (!c.strText.empty())
            texts.push_back(c.strName + ":" + c.strText);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Create:Quillmark", "RegisterItemKind:Document",
                                               "RegisterItemKind:GlobalMacros"}));
}

TEST_F(VbaHostTest, AHostThatCannotBeMadeIsReleasedAtOnce)
{
    // The runtime is still there, so the probe succeeds and the failure comes at the later Create
    // step. By then an object exists, which is why the live count below has to be zero.
    g_vbaKitTest.fFailCreate = TRUE;
    EXPECT_FALSE(m_app.InitVbaHost());
    EXPECT_FALSE(m_app.m_bVbaActive);
    EXPECT_EQ(g_pVbaHost, nullptr);
    EXPECT_EQ(m_app.m_vbaHost.pHost, nullptr);
    EXPECT_EQ(VbaKitLiveObjects(), 0);
    EXPECT_FALSE(m_app.OpenVbaProjects());
}

TEST_F(VbaHostTest, TheMiniBitmapsAreDrawnOnWhite)
{
    for (LPCSTR pszName : {"MINIBITMAPEXE", "MINIBITMAPDOC"}) {
        SCOPED_TRACE(pszName);
        const HBITMAP hbm = AppLoadMiniBitmap(pszName);
        ASSERT_NE(hbm, nullptr);
        BITMAP bm{};
        ASSERT_EQ(GetObjectA(hbm, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, 16);
        EXPECT_EQ(bm.bmHeight, 16);
        const HDC hdc = CreateCompatibleDC(nullptr);
        // Pixels can be read only through a device context, so the bitmap is selected into a
        // memory one. The former object is selected back before the deletions below, because a
        // bitmap still selected into a context cannot be deleted.
        const HGDIOBJ hOld = SelectObject(hdc, hbm);
        EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(255, 255, 255)) << "the corner is the mask colour";
        int cDark = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                cDark += GetPixel(hdc, x, y) == RGB(0, 0, 0) ? 1 : 0;
        }
        // The limit is deliberately loose: more than 20 black pixels out of the 256 in a 16 by 16
        // picture prove that something was drawn without fixing its exact shape.
        EXPECT_GT(cDark, 20) << "an outline is drawn";
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
        DeleteObject(hbm);
    }
    EXPECT_EQ(AppLoadMiniBitmap("MINIBITMAPXYZ"), nullptr);
}

TEST_F(VbaHostTest, ProjectsOpenTheGlobalMacrosAtLevelOneAndEveryDocument)
{
    EXPECT_FALSE(m_app.OpenVbaProjects()) << "no host yet";
    ASSERT_TRUE(m_app.InitVbaHost());
    VbaKitCallsClear();
    EXPECT_TRUE(m_app.OpenVbaProjects());
    // The level is read as 2, lowered to 1 while the global macros open, and put back to 2 before
    // the first document. Then each of the two documents goes through the same three calls:
    // create, open, register.
    const std::vector<KITCALL> expected = {
        {"GetSecurityLevel", 2}, {"SetSecurityLevel", 1}, {"CreateProject", 1}, {"ProjectOpen", 0},
        {"SetSecurityLevel", 2},
        {"CreateProject", 1},    {"ProjectOpen", 0},      {"RegisterDocument", 0},
        {"CreateProject", 1},    {"ProjectOpen", 0},      {"RegisterDocument", 0},
    };
    EXPECT_EQ(KitCalls(), expected);
    ASSERT_NE(m_app.m_pGlobalMacroDoc, nullptr);
    // The temporary level 1 goes to the host alone. If it were stored in the application too, the
    // user's setting would be lost after opening the global macros.
    EXPECT_EQ(m_app.m_nVbaSecurityLevel, 2) << "the user's level stays";
    // A second run makes no second global document and keeps the documents' projects.
    EXPECT_TRUE(m_app.OpenVbaProjects());
    // Registration is repeated for both documents on every run, but nothing is created or opened
    // again and the level is not touched, because the global document already exists.
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"RegisterDocument", 0}, {"RegisterDocument", 0}}));
}

TEST_F(VbaHostTest, AGlobalProjectThatCannotOpenIsClosedForTheRun)
{
    ASSERT_TRUE(m_app.InitVbaHost());
    // The switch makes every project fail to open, the global one and those of both documents, so
    // the overall answer is FALSE.
    g_vbaKitTest.fFailOpen = TRUE;
    EXPECT_FALSE(m_app.OpenVbaProjects()) << "the documents' projects could not open either";
    EXPECT_EQ(m_app.m_pGlobalMacroDoc, nullptr);
    // This flag is what prevents another attempt: it is cleared by the failure and stays cleared
    // when opening works again below.
    EXPECT_FALSE(m_app.m_bCreateGlobalMacroDoc);
    // The level has to be right on the failing path as well, where the global project never got
    // open.
    EXPECT_EQ(m_app.m_nVbaSecurityLevel, 2);
    g_vbaKitTest.fFailOpen = FALSE;
    VbaKitCallsClear();
    EXPECT_TRUE(m_app.OpenVbaProjects());
    // GetSecurityLevel occurs in this sequence only around the opening of the global macros, so
    // its absence shows that the step was skipped.
    for (const KITCALL& c : KitCalls())
        EXPECT_NE(c.strName, "GetSecurityLevel") << "no second try at the global macros";
}

TEST_F(VbaHostTest, NoDocumentsAnswerOne)
{
    // With the global macros switched off, the answer depends on the documents alone, and an empty
    // list has to count as success.
    m_app.m_bCreateGlobalMacroDoc = FALSE;
    POSITION pos = m_app.GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = m_app.GetNextDocTemplate(pos);
    // The documents leave the template before they are deleted, so it holds no pointers to freed
    // objects when OpenVbaProjects walks it. The frame's pointer is cleared below for the same
    // reason.
    pTemplate->RemoveDocument(m_pDocA);
    pTemplate->RemoveDocument(m_pDocB);
    delete m_pDocA;
    delete m_pDocB;
    m_frame.m_pDoc = nullptr;
    ASSERT_TRUE(m_app.InitVbaHost());
    EXPECT_TRUE(m_app.OpenVbaProjects());
}

TEST_F(VbaHostTest, TheGlobalMacroDocumentClosesAndIsDeletedUnlessKept)
{
    EXPECT_FALSE(m_app.CloseGlobalMacroDoc()) << "none";
    StartHost();
    EXPECT_TRUE(m_app.CloseGlobalMacroDoc());
    EXPECT_EQ(m_app.m_pGlobalMacroDoc, nullptr);
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"ProjectClose", 0}}));

    auto* pKept = new CVbaGlobalDoc;
    // With m_bKeep set, closing ends the project but leaves the object to its owner, here the
    // test. That is why pKept can still be read after the close and must be deleted by hand.
    pKept->m_bKeep = TRUE;
    ASSERT_TRUE(pKept->OpenProject(""));
    m_app.m_pGlobalMacroDoc = pKept;
    EXPECT_TRUE(m_app.CloseGlobalMacroDoc());
    EXPECT_EQ(m_app.m_pGlobalMacroDoc, nullptr);
    EXPECT_FALSE(pKept->m_pProject->IsLive()) << "a kept document is closed but still there";
    delete pKept;
}

TEST_F(VbaHostTest, TheSecurityLevelGoesToAndComesFromAnActiveHost)
{
    // Without a host the level is only stored, and GetVbaHostState answers from the stored value.
    m_app.SetVbaSecurityLevel(4);
    LONG nLevel = 0;
    m_app.GetVbaHostState(&nLevel);
    EXPECT_EQ(nLevel, 4);
    EXPECT_EQ(KitCalls(), std::vector<KITCALL>{}) << "no host, no call";

    ASSERT_TRUE(m_app.InitVbaHost());
    VbaKitCallsClear();
    m_app.SetVbaSecurityLevel(1);
    // Goes round the application, whose own field still says 1. GetVbaHostState then has to ask
    // the host and store the answer, so both nLevel and m_nVbaSecurityLevel become 3.
    g_pVbaHost->SetSecurityLevel(3);   // the host's own dialog changed it
    m_app.GetVbaHostState(&nLevel);
    EXPECT_EQ(nLevel, 3);
    EXPECT_EQ(m_app.m_nVbaSecurityLevel, 3);
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"SetSecurityLevel", 1}, {"SetSecurityLevel", 3}, {"GetSecurityLevel", 3}}));
}

TEST_F(VbaHostTest, EachFirerFiresTheGlobalEventAndItsDocumentCounterpart)
{
    StartHost();
    ShowDocWindow();
    // Each row names a firer by member pointer and lists the exact calls it causes. Where there
    // are two events, the global one comes first. Global event 3 has no row here; it is seen
    // through command 0x8328 in the event command test.
    struct ROW {
        const char* name;
        void (CQMApp::*pfn)();
        std::vector<KITCALL> expected;
    } rows[] = {
        {"AfterStartup", &CQMApp::FireAfterStartup, {{"GlobalEvent", 1}}},
        {"BeforeNew", &CQMApp::FireBeforeNew, {{"GlobalEvent", 2}}},
        {"BeforeOpen", &CQMApp::FireBeforeOpen, {{"GlobalEvent", 4}}},
        {"AfterOpen registers first", &CQMApp::FireAfterOpen,
         {{"RegisterDocument", 0}, {"GlobalEvent", 5}, {"DocumentEvent", 1}}},
        {"BeforeClose", &CQMApp::FireBeforeClose, {{"GlobalEvent", 6}, {"DocumentEvent", 2}}},
        {"AfterClose", &CQMApp::FireAfterClose, {{"GlobalEvent", 7}}},
        {"BeforeSave", &CQMApp::FireBeforeSave, {{"GlobalEvent", 8}, {"DocumentEvent", 3}}},
        {"AfterSave", &CQMApp::FireAfterSave, {{"GlobalEvent", 9}, {"DocumentEvent", 4}}},
        {"BeforePrint", &CQMApp::FireBeforePrint, {{"GlobalEvent", 10}, {"DocumentEvent", 5}}},
        {"AfterPrint", &CQMApp::FireAfterPrint, {{"GlobalEvent", 11}, {"DocumentEvent", 6}}},
        {"BeforeTables", &CQMApp::FireBeforeTables, {{"GlobalEvent", 12}, {"DocumentEvent", 7}}},
        {"AfterTables", &CQMApp::FireAfterTables, {{"GlobalEvent", 13}, {"DocumentEvent", 8}}},
        {"BeforeSwitchDocument", &CQMApp::FireBeforeSwitchDocument, {{"GlobalEvent", 14}}},
        {"AfterSwitchDocument tells the project", &CQMApp::FireAfterSwitchDocument,
         {{"GlobalEvent", 15}, {"ProjectActive", 0}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        (m_app.*row.pfn)();
        // KitCalls empties the record as it reads it, so every row starts from nothing.
        EXPECT_EQ(KitCalls(), row.expected);
    }
    // The document event goes to the current window's document.
    m_frame.m_pDoc = m_pDocB;
    m_app.FireBeforeSave();
    // The last recorded call is the document event, since it follows the global one. Its text is
    // the title of the document it was sent to, so "b" shows that the active document is looked up
    // at the time of firing.
    EXPECT_EQ(VbaKitCalls().back().strText, "b");
}

TEST_F(VbaHostTest, NoFirerReachesTheHostWhenEventsCannotBeFired)
{
    StartHost();
    struct ROW {
        const char* name;
        // The set-up steps are lambdas without captures, so they fit a plain function pointer and
        // receive the fixture as their argument.
        void (*fnSetUp)(VbaHostTest&);
        bool bFires;
    } rows[] = {
        {"no current document window", [](VbaHostTest&) {}, false},
        {"a record whose window is gone",
         [](VbaHostTest& t) {
             t.ShowDocWindow();
             // Creating a window and destroying it gives a handle that is not null but no longer
             // names a window, so a mere null test in the code under test would not be enough.
             const HWND hGone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                                nullptr);
             DestroyWindow(hGone);
             t.m_info.frameWnd = hGone;
         },
         false},
        {"events switched off",
         [](VbaHostTest& t) {
             t.ShowDocWindow();
             t.m_app.m_bFireEvents = FALSE;
         },
         false},
        {"a document without a live project: only the global event",
         [](VbaHostTest& t) {
             t.ShowDocWindow();
             t.m_frame.m_pDoc = nullptr;
         },
         true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the same state: no current window, events on, document "a" active.
        // The row then changes only what it is about, so the order of the rows does not matter.
        FrmSetCurDocWndInfo(nullptr);
        m_info.frameWnd = m_hWndDoc;
        m_app.m_bFireEvents = TRUE;
        m_frame.m_pDoc = m_pDocA;
        row.fnSetUp(*this);
        // Chosen because it normally causes two calls, GlobalEvent 10 and DocumentEvent 5. The
        // last row can therefore show that only the document half drops out.
        m_app.FireBeforePrint();
        const std::vector<KITCALL> expected =
            row.bFires ? std::vector<KITCALL>{{"GlobalEvent", 10}} : std::vector<KITCALL>{};
        EXPECT_EQ(KitCalls(), expected);
    }
}

TEST_F(VbaHostTest, EventCommandsRunTheirFirerAndThenTheirHook)
{
    StartHost();
    ShowDocWindow();
    // kit lists what the host layer sees and seams what the engine sees. They are two separate
    // records, each compared in its own order. A command may touch both, as 0x8329 does: events 6
    // and 2 in the layer, then the hook for 264 in the engine.
    struct ROW {
        WORD wNumber;
        std::vector<KITCALL> kit;
        std::vector<std::string> seams;
        LONG lHook;   // 0: no hook
    } rows[] = {
        {0x8311, {}, {}, 0},
        {0x8321, {}, {}, 0},
        {0x8323, {}, {}, 0},
        {0x8322, {}, {"MacRunPendingUserFunction"}, 0},
        {0x8324, {{"GlobalEvent", 1}}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 257},
        {0x8325, {}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 262},
        {0x8326, {}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 263},
        {0x8327, {{"GlobalEvent", 2}}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 260},
        // After a new document: the new document is registered with the object model first.
        {0x8328, {{"RegisterDocument", 0}, {"GlobalEvent", 3}}, {"VbaDocRegister", "MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 261},
        {0x8329, {{"GlobalEvent", 6}, {"DocumentEvent", 2}}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 264},
        {0x832A, {{"GlobalEvent", 7}}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 265},
        {0x832B, {}, {}, 0},
        {0x832C, {}, {}, 0},
        {0x832D, {}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 266},
        {0x832E, {}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 267},
        {0x832F, {}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 268},
        {0x8330, {}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 269},
        {0x8331, {{"GlobalEvent", 12}, {"DocumentEvent", 7}}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 258},
        {0x8332, {{"GlobalEvent", 13}, {"DocumentEvent", 8}}, {"MacFindUserFunctionId", "QmidUserThetaGetID", "QmidUserThetaInvoke"}, 259},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.wNumber);
        // Only the row's event has a macro: the macro runs only when the hook is that event's.
        AssociateEvents({WORD(row.lHook)});
        // Both records are cleared after the associations are set, so calls made during that
        // preparation do not count for the command.
        VbaKitCallsClear();
        EngSeamCallsClear();
        CQMToken tok(row.wNumber);
        EXPECT_EQ(UserFunction(&tok), 0);
        EXPECT_EQ(KitCalls(), row.kit);
        // QmidUserThetaInvoke appears only when the command looked up the event that has the
        // macro. A command wired to a neighbouring event would find no macro and miss that name.
        EXPECT_EQ(SeamNames(), row.seams);
    }
}

TEST_F(VbaHostTest, TheSiteGivesIdleTimeByKindUntilOneHasMore)
{
    StartHost();
    struct ROW {
        const char* name;
        DWORD dwMore;
        std::vector<KITCALL> expected;
    } rows[] = {
        {"none has more", 0, {{"DoIdle", 1}, {"DoIdle", 4}, {"DoIdle", 2}}},
        {"the periodic kind stops it", kVbaIdlePeriodic, {{"DoIdle", 1}}},
        {"the priority kind stops it", kVbaIdlePriority, {{"DoIdle", 1}, {"DoIdle", 4}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_vbaKitTest.dwIdleMore = row.dwMore;
        // The kinds are asked in the order 1, 4, 2, and the round stops at the first that reports
        // more work. With the priority kind reporting, the record ends after 4 and kind 2 is not
        // asked.
        g_pVbaHost->Site()->OnIdle();
        EXPECT_EQ(KitCalls(), row.expected);
    }
    // OnIdle's counts 0 and 1 ask for the kinds the count allows.
    g_vbaKitTest.dwIdleMore = 0;
    // Starts as TRUE so that the FALSE expected below proves the call wrote its answer.
    BOOL fMore = TRUE;
    AppVbaHostIdle(&fMore, /*fPeriodic=*/FALSE, /*fPriority=*/TRUE, /*fNonPeriodic=*/TRUE);
    EXPECT_FALSE(fMore);
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"DoIdle", 4}, {"DoIdle", 2}}));
    // The non-periodic kind is the last one asked, so its answer alone has to be enough to turn
    // fMore to TRUE.
    g_vbaKitTest.dwIdleMore = kVbaIdleNonPeriodic;
    AppVbaHostIdle(&fMore, TRUE, TRUE, TRUE);
    EXPECT_TRUE(fMore);
}

TEST_F(VbaHostTest, ModelessDisablesNestAndTheBusyMarkCoversEnableWindow)
{
    StartHost();
    IVbaHostSite* pSite = g_pVbaHost->Site();
    pSite->DisableModeless();
    pSite->DisableModeless();
    EXPECT_FALSE(IsWindowEnabled(g_hWndMain));
    pSite->EnableModeless();
    EXPECT_FALSE(IsWindowEnabled(g_hWndMain)) << "one disable is still open";
    pSite->EnableModeless();
    EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
    // Four matched calls give only two messages: the first disable and the last enable. Both
    // arrive with the busy mark set, and the mark is off again once the calls are over.
    EXPECT_EQ(s_enables, (std::vector<ENABLESEEN>{{FALSE, TRUE}, {TRUE, TRUE}}));
    EXPECT_FALSE(m_app.m_vbaHost.fBusy);
    pSite->EnableModeless();
    // The count must stop at zero. At -1, the next disable would bring it only to 0, and the main
    // window would wrongly count as enabled.
    EXPECT_EQ(m_app.m_vbaHost.cModelessDisable, 0) << "an unmatched enable changes nothing";
}

TEST_F(VbaHostTest, PreTranslationOffDispatchesDirectly)
{
    StartHost();
    LoopWindow w;
    g_pVbaHost->Site()->PreTranslateOff();
    EXPECT_FALSE(m_app.m_vbaLoop.fPreTranslate);
    MSG msg{w.hWnd, WM_USER + 7, 0, 0, 0, {0, 0}};
    // TRUE tells the caller that the message is dealt with. The window has already received it by
    // then, as s_seen shows, because the dispatch happens inside this call. The loop component is
    // still asked first.
    EXPECT_TRUE(m_app.PreTranslateMessage(&msg));
    ASSERT_EQ(LoopWindow::s_seen.size(), 1u);
    EXPECT_EQ(LoopWindow::s_seen[0].message, UINT(WM_USER + 7));
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"PreTranslate", WM_USER + 7}}));
}

TEST_F(VbaHostTest, TheLoopComponentSeesEachMessageFirstAndTheHostFilterWhileItsWindowIsActive)
{
    StartHost();
    LoopWindow w;
    MSG msg{w.hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    // When the component takes the message, the answer is TRUE and nothing further sees it,
    // neither the host's filter nor the window.
    g_vbaKitTest.fTakeMessage = TRUE;
    EXPECT_TRUE(m_app.PreTranslateMessage(&msg));
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"PreTranslate", WM_KEYDOWN}}));
    EXPECT_TRUE(LoopWindow::s_seen.empty());

    g_vbaKitTest.fTakeMessage = FALSE;
    g_vbaKitTest.fFilterTakes = TRUE;
    // The filter is consulted only while the window named here is the active one. The ASSERT after
    // the activation keeps a failed SetActiveWindow from looking like a fault in the filter.
    m_app.m_vbaLoop.hWndHost = w.hWnd;
    SetActiveWindow(w.hWnd);
    ASSERT_EQ(GetActiveWindow(), w.hWnd);
    EXPECT_TRUE(m_app.PreTranslateMessage(&msg));
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"PreTranslate", WM_KEYDOWN}, {"FilterMessage", WM_KEYDOWN}}));

    SetActiveWindow(g_hWndMain);
    m_app.PreTranslateMessage(&msg);
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"PreTranslate", WM_KEYDOWN}})) << "not while another is active";
}

TEST_F(VbaHostTest, EachRoundAsksTheComponentAndTheModalLoopEndsWhenItSaysNo)
{
    StartHost();
    // The component ends the loop at once: the host's modal loop passes 0 as the reason.
    g_vbaKitTest.fEndLoop = TRUE;
    EXPECT_TRUE(AppVbaMessageLoop());
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"ContinueLoop", 0}}));
    // The nesting count has to return to zero even when the loop ends before its first message.
    EXPECT_EQ(m_app.m_vbaLoop.nLoopNesting, 0);

    // A waiting loop tells the component first; the message that wakes it is pumped and the
    // next round asks again, with the loop's close-on-unwind argument.
    g_vbaKitTest.fEndLoop = FALSE;
    // Static because the wait callback below is a lambda without captures; it can reach a static
    // variable but not the local window object.
    static HWND s_hWnd;
    LoopWindow w;
    s_hWnd = w.hWnd;
    // Runs when the loop is about to wait. It posts the message that ends the wait and also tells
    // the component to stop, so the next round is the last; without either step the loop would not
    // come to an end.
    g_vbaKitTest.pfnOnWait = [] {
        PostMessageA(s_hWnd, WM_USER + 1, 0, 0);
        g_vbaKitTest.fEndLoop = TRUE;
    };
    DWORD fEnded = 0;
    AppMessageLoop(/*fWait=*/TRUE, /*fIdle=*/FALSE, /*fContinueWhenIdle=*/TRUE, /*fCloseOnUnwind=*/TRUE, &fEnded);
    EXPECT_EQ(fEnded, 1u);
    // ContinueLoop carries 1 here because fCloseOnUnwind is TRUE, where the host's modal loop
    // above gave 0. The posted message is pumped between the two questions, so it reaches the
    // window before the loop ends.
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"ContinueLoop", 1}, {"OnLoopWait", 0}, {"PreTranslate", WM_USER + 1},
                                                {"ContinueLoop", 1}}));
    ASSERT_EQ(LoopWindow::s_seen.size(), 1u);
}

TEST_F(VbaHostTest, TheSiteRunsTheModalLoopWithItsEngineExceptionsReported)
{
    StartHost();
    UseLoopTexts();
    g_pAppErrorReport = AppErrorReportCreate();
    ASSERT_NE(g_pAppErrorReport, nullptr);
    // The exception is thrown from the loop's idle step, deep inside RunModalLoop. It has to be
    // caught and reported there, since it must not pass through the host's site into the layer
    // that called it.
    m_app.fnIdle = [](LONG) -> BOOL { throw CQuillmarkException(0x700); };
    EXPECT_NO_THROW(g_pVbaHost->Site()->RunModalLoop());
    EXPECT_TRUE(m_app.m_bEngineExceptionCaught);
    // The loop was left by an exception and not by its normal end, yet the nesting count must be
    // back at zero, or later loops would count from the wrong depth.
    EXPECT_EQ(m_app.m_vbaLoop.nLoopNesting, 0);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "The engine stopped");
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"ContinueLoop", 0}}));
    const std::vector<std::string> names = SeamNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AppReleaseInterfaceObject"), 0) << "the program goes on: no exit step ran";
    m_app.fnIdle = nullptr;
    // The report is freed and its pointer cleared by the test itself, because TearDown does not
    // know about it.
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = nullptr;
    WresReset();
}

TEST_F(VbaHostTest, RunNotificationsAndTheViewReset)
{
    StartHost();
    g_pVbaHost->Events()->OnRunStart();
    EXPECT_TRUE(g_fVbaRunning);
    g_pVbaHost->Events()->OnRunEnd();
    EXPECT_FALSE(g_fVbaRunning);
    EXPECT_EQ(SeamNames(), std::vector<std::string>{}) << "no automation object to tell";
    // Creates the automation object, which leaves an entry of its own in the engine's record;
    // hence the clearing that follows.
    m_app.GetMlAuto();
    EngSeamCallsClear();
    g_pVbaHost->Events()->OnRunStart();
    g_pVbaHost->Events()->OnRunEnd();
    // Only the end of a run is passed on to the automation object. The start changes g_fVbaRunning
    // and nothing in this record.
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"MlAutoRunEnded"});

    // Idle job 23 resets the view with -1; a host without a view is left alone.
    ShowDocWindow();
    g_appIdleRequests.fVbaViewReset = TRUE;
    AppIdleStep(23);
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"ViewReset", -1}}));
    g_vbaKitTest.fNoView = TRUE;
    m_app.ResetVbaHostView();
    EXPECT_EQ(KitCalls(), std::vector<KITCALL>{});
}

// An object the peer site hands out, counting its references.
class CPeerObject : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_cRef; }
    // Does not delete at zero, because the test keeps the object on its stack; the count is only
    // there to be read.
    ULONG Release() override { return --m_cRef; }
    ULONG m_cRef = 1;
};

TEST_F(VbaHostTest, TheInterfaceHookAsksThePeerSiteForAllButIUnknown)
{
    CPeerObject peer;
    constexpr IID kSomeIid{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(m_app.GetInterfaceHook(&kSomeIid), nullptr) << "the peer has nothing";
    g_objVbaSeams.pPeerSiteObject = &peer;
    EXPECT_EQ(m_app.GetInterfaceHook(&kSomeIid), &peer);
    // The hook hands back a borrowed pointer: the count goes from 1 to 2 while the peer is asked
    // and back to 1 before the return. Callers must not release what they get.
    EXPECT_EQ(peer.m_cRef, 1u) << "the extra reference is dropped";
    EngSeamCallsClear();
    // The peer object is still set at this point, so the null answer and the empty record show
    // that the peer was not even asked.
    EXPECT_EQ(m_app.GetInterfaceHook(&IID_IUnknown), nullptr);
    EXPECT_EQ(SeamNames(), std::vector<std::string>{}) << "IUnknown is the framework's";
}

TEST_F(VbaHostTest, TheMacrolexObjectsAreMadeOnceAndFreed)
{
    CMlAuto* pAuto = m_app.GetMlAuto();
    ASSERT_NE(pAuto, nullptr);
    EXPECT_EQ(m_app.GetMlAuto(), pAuto);
    CMldll* pDll = m_app.GetMldll();
    ASSERT_NE(pDll, nullptr);
    EXPECT_EQ(m_app.GetMldll(), pDll);
    m_app.FreeMlAuto();
    m_app.FreeMldll();
    EXPECT_EQ(m_app.m_pMlAuto, nullptr);
    EXPECT_EQ(m_app.m_pMldll, nullptr);
    // One construction each, although each getter was called twice, and destruction in the order
    // of the two Free calls.
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"CMlAuto", "CMldll", "~CMlAuto", "~CMldll"}));
}

TEST_F(VbaHostTest, TheReleaseRevokesDropsAndReleasesEverything)
{
    StartHost();
    // Copied before the release, which resets the field to zero; the revoke call is expected to
    // carry this value.
    const DWORD dwCookie = m_app.m_vbaHost.dwCookie;
    ASSERT_NE(dwCookie, 0u);
    // The global document goes first, with its project, so that the record below holds the calls
    // of the release alone.
    m_app.CloseGlobalMacroDoc();
    VbaKitCallsClear();
    AppReleaseVbaHost();
    // The component is revoked while its manager is still held, and only then is the manager
    // released; the other way round there would be nothing left to revoke it from.
    EXPECT_EQ(KitCalls(), (std::vector<KITCALL>{{"RevokeComponent", LONG(dwCookie)}, {"ReleaseComponentManager", 0}}));
    EXPECT_EQ(g_pVbaHost, nullptr);
    EXPECT_EQ(m_app.m_vbaHost.pHost, nullptr);
    EXPECT_EQ(m_app.m_vbaHost.pLoop, nullptr);
    EXPECT_EQ(m_app.m_vbaHost.dwCookie, 0u);
    // The two documents are still open in the template, so zero also means that their projects
    // were let go with the host.
    EXPECT_EQ(VbaKitLiveObjects(), 0);
}

} // namespace

namespace {

TEST(MacrolexFactories, EachHasItsOwnClassIdAndTheAutomationOneKeepsItsKeys)
{
    CMlAutoFactory autoFactory;
    CMldllFactory dllFactory;
    EXPECT_EQ(autoFactory.GetClassID(), kClsidMacrolex);
    EXPECT_EQ(dllFactory.GetClassID(), kClsidMldll);
    EXPECT_NE(kClsidMldll, kClsidMacrolex);
    const std::string strKey = "CLSID\\" + ComGuidToString(kClsidMacrolex);
    // The registration is made once a run: a start-up earlier in this process registered into a
    // registry since dropped, so the test begins by taking it back.
    EXPECT_TRUE(autoFactory.UpdateRegistry(FALSE));
    EXPECT_TRUE(autoFactory.UpdateRegistry(TRUE));
    HKEY hKey = nullptr;
    // Opening the key is enough to show that it exists. The handle is closed before the keys are
    // removed again.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_TRUE(autoFactory.UpdateRegistry(FALSE));
    EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey), ERROR_SUCCESS);
}

} // namespace

namespace {

TEST_F(VbaHostTest, ADocumentsProjectGoesWithTheDocument)
{
    ASSERT_TRUE(m_app.InitVbaHost());
    auto* pDoc = new CDoc;
    pDoc->SetTitle("c");
    ASSERT_TRUE(VbaDocCreateProject(pDoc));
    EXPECT_TRUE(VbaDocHasLiveProject(pDoc));
    // Taken after the project exists, so the drop of exactly one after the delete is the project
    // itself and not some part of the host.
    const LONG cLive = VbaKitLiveObjects();
    delete pDoc;
    EXPECT_EQ(VbaKitLiveObjects(), cLive - 1) << "its project was released";
}

TEST_F(VbaHostTest, TheDocumentsInterfaceHookAsksItsProjectFirst)
{
    ASSERT_TRUE(m_app.InitVbaHost());
    auto* pDoc = new CDoc;
    pDoc->SetTitle("d");
    EXPECT_EQ(pDoc->GetInterfaceHook(&kIidVbaProject), nullptr) << "no project: the framework's answer";
    ASSERT_TRUE(VbaDocCreateProject(pDoc));
    const LONG cLive = VbaKitLiveObjects();
    // The pointer is borrowed from the document, so the test does not release it. It is valid only
    // as long as pDoc lives.
    IUnknown* pProject = pDoc->GetInterfaceHook(&kIidVbaProject);
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pDoc->GetInterfaceHook(&kIidVbaProject), pProject) << "the same object, no reference kept";
    EXPECT_EQ(pDoc->GetInterfaceHook(&IID_IUnknown), nullptr) << "IUnknown is the framework's";
    EXPECT_EQ(pDoc->GetInterfaceHook(&IID_IDispatch), nullptr) << "the project refuses: the framework's";
    EXPECT_EQ(VbaKitLiveObjects(), cLive);
    delete pDoc;
    // A reference kept by any of the hook calls would hold the project alive past its document,
    // and the count would stay at cLive.
    EXPECT_EQ(VbaKitLiveObjects(), cLive - 1) << "the hook left no reference behind";
}

} // namespace
