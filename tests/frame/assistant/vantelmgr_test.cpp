// vantelmgr_test.cpp: the assistant panel's command, manager, docker and notices, against the
// fake component published in the in-process class table.
#include "frame/assistant/vantelfixture.h"

#include "cmdnumbers.h"
#include "codes/elementseams.h"
#include "core/appstate.h"
#include "core/idleseams.h"
#include "core/locale.h"
#include "core/senders.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/assistant/dochook.h"
#include "frame/assistant/vanteldocker.h"
#include "frame/assistant/internal.h"
#include "frame/assistant/vantelmgr.h"
#include "commands/substructures.h"
#include "engine/tokenparam.h"
#include "graphics/boxpacketseams.h"
#include "graphics/ctxmenuseams.h"
#include "platform/com/comalloc.h"
#include "frame/exitstepseams.h"
#include "frame/assistant/vantelmgr.h"
#include "objects/seams.h"
#include "platform/maker/wds/wds.h"
#include "support/fakeguide.h"
#include "tools/elementfindseams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST_F(VantelTest, WithoutTheComponentThePanelCannotOpen)
{
    // SetUp has already published the component, so it is withdrawn before the command runs. It is
    // published again at the end because the fixture's TearDown withdraws it once more.
    FakeGuideUnpublish();
    ASSERT_NE(OpenListedFrame(), nullptr);
    EXPECT_EQ(Omniguide(), kVantelUnavailable);
    EXPECT_EQ(FrmAssistantManager(), nullptr);
    WORD wReady = 0;
    EXPECT_FALSE(FrmAssistantPanel(&wReady));
    FakeGuidePublish();
}

TEST_F(VantelTest, AFailingStartLeavesNoManager)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    // The component can be created but refuses to start, which is a different path from a
    // component that cannot be found.
    g_fakeGuide.script.hrInit = E_FAIL;
    EXPECT_EQ(Omniguide(), kVantelUnavailable);
    EXPECT_EQ(FrmAssistantManager(), nullptr);
    EXPECT_EQ(FakeGuideCalls({"Show", "SetPosition", "OpenDocument"}), std::vector<std::string>{})
        << "nothing after the failed start";
    // Shutdown is the last call, so a component whose Init failed is still shut down before the
    // manager goes.
    EXPECT_EQ(g_fakeGuide.calls.back(), "Shutdown");
}

TEST_F(VantelTest, TheCommandOpensThePanelInOrderAndClosesItSavingTheState)
{
    HWND hFrame = OpenListedFrame();
    ASSERT_NE(hFrame, nullptr);
    // Minus one marks "no result written", so the 0 expected below must come from the command.
    LONG lWasOpen = -1;
    ASSERT_EQ(Omniguide(-1, &lWasOpen), 0);
    EXPECT_EQ(lWasOpen, 0);
    CVantelManager* pManager = FrmAssistantManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_TRUE(pManager->ready);
    WORD wReady = 0;
    ASSERT_TRUE(FrmAssistantPanel(&wReady));
    EXPECT_EQ(wReady, 1);
    char szLanguage[16] = {};
    SysGetSuiteLanguage(szLanguage);
    // The size is asserted before the elements are indexed, because reading past the end of the
    // vector would be undefined.
    ASSERT_GE(g_fakeGuide.calls.size(), 5u);
    EXPECT_EQ(g_fakeGuide.calls[0], "Init(" + std::string(szLanguage) + ",Quillmark,0)");
    EXPECT_EQ(g_fakeGuide.calls[1], "SetPosition(0,0,0,0)") << "the wanted size is asked first";
    // The fake's document numbers start at 101, and the number it answers is the one kept in the
    // frame's window data, as checked below.
    EXPECT_EQ(FakeGuideCalls({"Show", "OpenDocument"}), (std::vector<std::string>{"Show(1)", "OpenDocument->101"}));
    EXPECT_EQ(g_fakeGuide.hWndParent, pManager->docker->GetWindow());
    EXPECT_NE(g_dwAppHelpFileKind & 0x01, 0u);
    EXPECT_EQ(FrmGetDocWndInfo(hFrame)->assistantDoc, 101u);
    EXPECT_TRUE(FrmDocWindowHooked(hFrame));
    EXPECT_TRUE(g_appIdleRequests.fContextChanged);
    // The panel's rectangle ends at 180 while the docker allows a maximum of 175. The two values
    // are held separately, and the 180 is the one used when a saved dock width is too narrow.
    EXPECT_EQ(pManager->panelRect.right, 180);
    EXPECT_EQ(pManager->docker->GetMaxWidth(), 175);

    // On changes nothing; no parameter closes, saving the state into packet 93 byte for byte.
    EXPECT_EQ(Omniguide(kVantelStateOn, &lWasOpen), 0);
    EXPECT_EQ(lWasOpen, 1);
    // The same pointer shows that State On kept the running manager and did not replace it with a
    // second one.
    EXPECT_EQ(FrmAssistantManager(), pManager);
    g_fakeGuide.script.state = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    g_fakeGuide.calls.clear();
    EXPECT_EQ(Omniguide(), 0);
    EXPECT_EQ(FrmAssistantManager(), nullptr);
    // The order is part of the contract: the state is fetched and its block freed while the
    // document still exists, the document closes next, and the component shuts down last.
    EXPECT_EQ(g_fakeGuide.calls, (std::vector<std::string>{"GetState", "Free", "CloseDocument(101)", "Shutdown"}));
    // Zero stands for "no panel document", so the frame gets a new one the next time the panel
    // opens.
    EXPECT_EQ(FrmGetDocWndInfo(hFrame)->assistantDoc, 0u);
    EXPECT_FALSE(FrmDocWindowHooked(hFrame));
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    const DWORD dwId = getPrefix(pArea, kVantelStatePacket, 1);
    ASSERT_NE(dwId, 0u);
    // The packet's size must equal the state's 11 bytes exactly, with no padding or header,
    // because a reader has nothing but this size to go by.
    ASSERT_EQ(getPrefixSize(pArea, dwId), 11);
    BYTE ab[11] = {};
    ASSERT_EQ(readPrefixData(pArea, dwId, 0, ab, 11), 11);
    EXPECT_EQ(std::vector<BYTE>(ab, ab + 11), g_fakeGuide.script.state);

    // Closed with State Off: nothing.
    g_fakeGuide.calls.clear();
    EXPECT_EQ(Omniguide(kVantelStateOff, &lWasOpen), 0);
    EXPECT_EQ(lWasOpen, 0);
    EXPECT_EQ(FrmAssistantManager(), nullptr);
    EXPECT_TRUE(g_fakeGuide.calls.empty());
}

TEST_F(VantelTest, TheApplicationInterfaceOutlivesTheComponentsShutdown)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    // The component holds the interface from its start and calls it while it shuts down.
    ULONG cDuringShutdown = 0;
    // The lambda plays a component that keeps a reference from Init until Shutdown. It runs inside
    // the fake's calls, so the count is taken while the manager is still closing.
    g_fakeGuide.script.onCall = [&](const std::string& call) {
        if (call.rfind("Init(", 0) == 0)
            g_fakeGuide.pApp->AddRef();
        if (call == "Shutdown") {
            // The count is 1 for the manager, 1 taken at Init and 1 for this AddRef, which makes
            // 3. The Release that follows returns this call's own reference.
            cDuringShutdown = g_fakeGuide.pApp->AddRef();
            g_fakeGuide.pApp->Release();
            g_fakeGuide.pApp->Release();   // the component lets go of its own reference
        }
    };
    ASSERT_EQ(Omniguide(), 0);
    // The command works as a switch, so this second call closes the panel and brings about the
    // Shutdown that the lambda waits for.
    EXPECT_EQ(Omniguide(), 0);
    EXPECT_EQ(cDuringShutdown, 3u) << "the manager's reference, the component's and the call's";
}

TEST_F(VantelTest, ShowPanelAnswersThePreviousHiddenFlag)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    CVantelManager* pManager = FrmAssistantManager();
    // Code 0 shows, 1 hides and 2 asks. The answer is the flag from before the call, so TRUE
    // (S_FALSE) means "was hidden", and a request that would change nothing answers E_FAIL. Each
    // row starts from the state the row before left.
    const struct {
        const char* name;
        int nCode;
        HRESULT hrExpected;
        BOOL fHiddenAfter;
    } rows[] = {
        {"asks: shown", 2, FALSE, FALSE},
        {"shows a shown panel", 0, E_FAIL, FALSE},
        {"hides", 1, FALSE, TRUE},
        {"asks: hidden", 2, TRUE, TRUE},
        {"hides a hidden panel", 1, E_FAIL, TRUE},
        {"shows", 0, TRUE, FALSE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pManager->ShowPanel(row.nCode), row.hrExpected);
        EXPECT_EQ(pManager->hidden, row.fHiddenAfter);
    }
    pManager->hidden = TRUE;
    EXPECT_EQ(pManager->ContextChanged(0), E_FAIL) << "a hidden panel hears no context";
}

TEST_F(VantelTest, SwitchingWindowsSelectsOrOpensTheirPanelDocuments)
{
    HWND hFirst = OpenListedFrame();
    ASSERT_EQ(Omniguide(), 0);
    HWND hSecond = OpenListedFrame();
    ASSERT_NE(hSecond, nullptr);
    // Activating a window spreads the hook to it but does not yet open a panel document for it.
    // That happens when the manager handles the notice further down.
    Activate(hSecond);
    Activate(hFirst);
    EXPECT_TRUE(FrmDocWindowHooked(hFirst));
    EXPECT_TRUE(FrmDocWindowHooked(hSecond)) << "the hook spreads to each window activated";
    // The second window gets a panel document when the manager hears of it; the first keeps its.
    Activate(hSecond);
    FrmAssistantManager()->Notice(5);
    const DWORD dwSecond = FrmGetDocWndInfo(hSecond)->assistantDoc;
    // The first window took 101 when the panel opened, so the next document the fake opens is 102.
    EXPECT_EQ(dwSecond, 102u);
    g_fakeGuide.calls.clear();
    Activate(hFirst);
    FrmAssistantManager()->Notice(5);
    // The last of the two kinds of call is a selection, so going back to the first window reuses
    // document 101 and opens nothing after it.
    EXPECT_EQ(FakeGuideCalls({"SelectDocument", "OpenDocument"}).back(), "SelectDocument(101)");
    // Closing the panel closes both panel documents.
    g_fakeGuide.calls.clear();
    ASSERT_EQ(Omniguide(), 0);
    EXPECT_EQ(FakeGuideCalls({"CloseDocument"}),
              (std::vector<std::string>{"CloseDocument(101)", "CloseDocument(102)"}));
}

TEST_F(VantelTest, APanelOpenAtExitOpensAgainAtTheNextStart)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    // Nothing was saved as open before this point, so the start step makes no panel.
    AppStartAssistantPanel();
    ASSERT_EQ(FrmAssistantManager(), nullptr) << "closed last time";
    ASSERT_EQ(Omniguide(), 0);
    FrmOmniguideAtExit();
    EXPECT_EQ(FrmAssistantManager(), nullptr);
    // With the placement gone from memory, the next start has to take the open state from what the
    // exit step saved.
    EXPECT_EQ(g_pAppAssistantPlacement, nullptr);
    AppStartAssistantPanel();
    ASSERT_NE(FrmAssistantManager(), nullptr) << "open at exit: open at start";
    // Closed before exit: closed at the next start.
    ASSERT_EQ(Omniguide(), 0);
    // The panel was closed just before, so this exit saves the closed state over the open one from
    // the first round.
    FrmOmniguideAtExit();
    AppStartAssistantPanel();
    EXPECT_EQ(FrmAssistantManager(), nullptr);
}

TEST_F(VantelTest, TheDockerIsTitledAndClosingItsPaneClosesThePanel)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    VantelDocker* pDocker = FrmAssistantManager()->docker;
    char* pszTitle = pDocker->GetTitle();
    ASSERT_NE(pszTitle, nullptr);
    EXPECT_EQ(std::string(pszTitle), WresLoadText(0, kVantelTitleString));
    // A missing string would make both sides of the comparison above equal and empty, so the title
    // is also required to have content.
    EXPECT_FALSE(std::string(pszTitle).empty());
    // The title is returned while the docker is still there, since the close below takes the
    // manager away and pDocker must not be used after it.
    pDocker->FreeTitle(pszTitle);
    EXPECT_EQ(pDocker->OnClose(0), 1) << "the pane stays to the command";
    EXPECT_EQ(FrmAssistantManager(), nullptr);
}

TEST_F(VantelTest, TheMacroGuardSavesAndRestoresTheMacroState)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    WORD wDuringInit = 0;
    g_fakeGuide.script.onCall = [&](const std::string& call) {
        if (call.rfind("Init(", 0) == 0)
            wDuringInit = g_objSeams.wMacState;
    };
    g_objSeams.wMacState = 0x01;
    ASSERT_EQ(Omniguide(), 0);
    // The state on entry was 0x01, and 0x01 | 0x2A = 0x2B. The guard adds its bits to those
    // already set and does not replace them.
    EXPECT_EQ(wDuringInit, 0x2B) << "bits 0x2A set while the component may call back";
    EXPECT_EQ(g_objSeams.wMacState, 0x01) << "restored";
    CVantelManager* pManager = FrmAssistantManager();
    EXPECT_FALSE(pManager->MacroGuard(TRUE));
    // The guard answers whether it was on before the call and keeps no count. After two calls with
    // TRUE a single FALSE restores the state, so a nested user must look at the answer before
    // switching it off.
    EXPECT_TRUE(pManager->MacroGuard(TRUE)) << "on already";
    EXPECT_TRUE(pManager->MacroGuard(FALSE));
    EXPECT_EQ(g_objSeams.wMacState, 0x01);
    g_objSeams.wMacState = 0;
}

TEST_F(VantelTest, TheAutomationInterfaceComesFromAReadyManagersComponent)
{
    // With no manager there is no component to ask, and the answer is null instead of a newly
    // started panel.
    EXPECT_EQ(FrmAssistantDispatch(), nullptr);
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    IDispatch* pDispatch = FrmAssistantDispatch();
    ASSERT_NE(pDispatch, nullptr);
    CQMToken show(0x86B9);
    EXPECT_EQ(show.Send(), 0);
    // The show command arrives at the component as one property put with id 1. The value is
    // VARIANT_TRUE, which is -1 in automation and not the TRUE of the platform's BOOL.
    EXPECT_EQ(g_fakeGuide.puts, (std::vector<std::pair<DISPID, VARIANT_BOOL>>{{1, VARIANT_TRUE}}));
    g_fakeGuide.script.fDispatch = FALSE;
    // The manager is the same and gave an interface a moment ago, so the null shows that the
    // component is asked at each call and no earlier answer is reused.
    EXPECT_EQ(FrmAssistantDispatch(), nullptr);
}

TEST_F(VantelTest, TheIdleStepTellsTheContextAndClosesOnTheComponentsNotice)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    CVantelManager* pManager = FrmAssistantManager();
    g_fakeGuide.calls.clear();
    EXPECT_FALSE(FrmTellAssistantContext());
    // The idle step reports kind 0, which the component hears as "Main".
    EXPECT_EQ(FakeGuideCalls({"Notify"}), std::vector<std::string>{"Notify(0,QMFeature,Main)"});
    pManager->closing = TRUE;
    // The closing mark turns the answer from FALSE to TRUE, and this is how the idle step learns
    // that the component asked for the end of the panel.
    EXPECT_TRUE(FrmTellAssistantContext());
}

// ---- Notices ----

TEST(VantelNames, TablesAnswerIgnoringCaseAndZeroForUnknownNames)
{
    // Zero means "not found", and a null name gives it too, so no entry of these tables can use 0
    // as its value.
    const struct {
        const VantelNameTable* pTable;
        const char* pszName;
        int nValue;
    } rows[] = {
        {&kVantelAppearanceNames, "fontbold", 13}, {&kVantelAppearanceNames, "FontHidden", 18},
        {&kVantelKindNames, "ttext", 27},          {&kVantelKindNames, "Watermarkb", 12},
        {&kVantelAttributeNames, "font size", 23}, {&kVantelAttributeNames, "Tab", 28},
        {&kVantelCommandNames, ".clearmark", 5},   {&kVantelCommandNames, ".NotifyOn", 4},
        {&kVantelKindNames, "Chapter", 0},         {&kVantelKindNames, nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName != nullptr ? row.pszName : "(null)");
        EXPECT_EQ(row.pTable->Find(row.pszName), row.nValue);
    }
    // The sizes pin the tables, so an entry added or removed has to be matched here.
    EXPECT_EQ(kVantelKindNames.entries.size(), 20u);
    EXPECT_EQ(kVantelAttributeNames.entries.size(), 6u);
    EXPECT_EQ(kVantelAppearanceNames.entries.size(), 18u);
    EXPECT_EQ(kVantelCommandNames.entries.size(), 5u);
}

TEST(VantelNotices, OnlyTheElementCodesAreValid)
{
    for (WORD w : {0x0000, 0x00D6, 0x00D7, 0x00DF, 0x01D6, 0x01DF, 0x02D6, 0x02D7, 0x02DF, 0x03D6, 0x03DF, 0x04D6,
                   0x05D6, 0x06D6, 0x16D3, 0x1DD4, 0x2AD4, 0x60D4})
        EXPECT_EQ(FrmVantelValidCode(w), S_OK) << std::hex << w;
    // The two bytes cannot be checked apart: 0x04D6 and 0x02DF are valid while 0x04DF is not, and
    // 0x60D4 is valid while 0x61D4 is not.
    for (WORD w : {0x07D6, 0x61D4, 0x2BD4, 0x0001, 0x04DF})
        EXPECT_EQ(FrmVantelValidCode(w), E_FAIL) << std::hex << w;
}

TEST_F(VantelTest, ContextNoticesSkipTheProofingRunAndTheNoticeAfterIt)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    CVantelManager* pManager = FrmAssistantManager();
    g_fakeGuide.calls.clear();
    // The rows depend on their order. The notice made while proofing runs is refused, the next is
    // refused although the flag is off again, and the one after that gets through. The accepted
    // kind 52 and the refused 53 mark the upper limit.
    const struct {
        const char* name;
        BOOL fProofing;
        int nKind;
        HRESULT hr;
        const char* pszTold;   // null: nothing told
    } rows[] = {
        {"a table", FALSE, 2, S_OK, "Notify(0,QMFeature,Table)"},
        {"kind 40 has no name", FALSE, 40, E_FAIL, nullptr},
        {"above 52", FALSE, 53, E_FAIL, nullptr},
        {"while proofing", TRUE, 2, E_FAIL, nullptr},
        {"the next one too", FALSE, 2, E_FAIL, nullptr},
        {"then again", FALSE, 52, S_OK, "Notify(0,QMFeature,QMDocument)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The flag is set for each row, so the refusal in the row after proofing comes from what
        // the manager remembers and not from the flag.
        g_fndElementSeams.fProofingRuns = row.fProofing;
        g_fakeGuide.calls.clear();
        EXPECT_EQ(pManager->ContextChanged(row.nKind), row.hr);
        EXPECT_EQ(FakeGuideCalls({"Notify"}),
                  row.pszTold != nullptr ? std::vector<std::string>{row.pszTold} : std::vector<std::string>{});
    }
    g_fakeGuide.script.hrNotify = E_FAIL;
    EXPECT_EQ(pManager->ContextChanged(0), E_FAIL) << "refused by the component";
}

TEST_F(VantelTest, PositionNoticesAskAndTellTheComponent)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    CVantelManager* pManager = FrmAssistantManager();
    // The buffer has the full name size because the same parameter works in both directions: codes
    // 2 and 3 read the name from it, and code 1 writes the component's text into it.
    WCHAR16 awzText[kVantelNameChars] = {'N', 'o', 't', 'e', 's', 0};
    g_fakeGuide.calls.clear();
    // The first notice answers S_OK although nothing is passed on. It just clears docFresh, so the
    // identical call below is the first that the component hears.
    EXPECT_EQ(pManager->NotifyContext(2, 0x00D7, 0, awzText), S_OK);
    EXPECT_TRUE(FakeGuideCalls({"PutPosition"}).empty()) << "a fresh panel document hears nothing";
    EXPECT_FALSE(pManager->docFresh);
    EXPECT_EQ(pManager->NotifyContext(2, 0x00D7, 0, awzText), S_OK);
    EXPECT_EQ(pManager->NotifyContext(3, 0x60D4, 0, awzText), S_OK);
    // Three accepted notices give two calls, since the first was swallowed. Code 2 ends in
    // PutPositionText and code 3 in PutPositionText2.
    EXPECT_EQ(FakeGuideCalls({"PutPosition"}),
              (std::vector<std::string>{"PutPositionText(Notes)", "PutPositionText2(Notes)"}));
    EXPECT_EQ(pManager->NotifyContext(2, 0x07D6, 0, awzText), E_FAIL);
    g_fakeGuide.script.positionText = "Heading";
    WCHAR16 awzAsked[kVantelNameChars] = {};
    EXPECT_EQ(pManager->NotifyContext(1, 0, 0, awzAsked), S_OK);
    EXPECT_EQ(FakeGuideCalls({"GetPositionText"}), std::vector<std::string>{"GetPositionText(zero)"});
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(awzAsked)), u"Heading");
    // Pending positions are kept and never told.
    g_fakeGuide.calls.clear();
    CVantelManager::SetPendingPosition(3, 7);
    EXPECT_EQ(pManager->pendingPosition.fPending, 1);
    EXPECT_EQ(pManager->pendingPosition.b, 7);
    EXPECT_TRUE(g_fakeGuide.calls.empty());
}

TEST_F(VantelTest, ThePendingNameIsGivenOnce)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    CVantelManager* pManager = FrmAssistantManager();
    WCHAR16 awz[8] = {};
    // Without the flag the call fails, whatever the name buffer holds.
    EXPECT_EQ(pManager->TakePendingName(0, awz, 8), E_FAIL);
    const WCHAR16 awzName[] = {'B', 'o', 'x', 0};
    // Four characters are copied so that the closing zero goes along with "Box".
    std::copy(awzName, awzName + 4, pManager->pendingName);
    pManager->pendingNameSet = TRUE;
    EXPECT_EQ(pManager->TakePendingName(0, awz, 8), S_OK);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(awz)), u"Box");
    // Taking the name clears the flag, so a second reader gets E_FAIL and not the same name again.
    EXPECT_EQ(pManager->TakePendingName(0, awz, 8), E_FAIL);
}

// The find command: the element by name; one whose code stands at the cursor is found in place.
TEST_F(VantelTest, TheFindCommandFindsTheElementByName)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    auto find = [](const char16_t* pszName) {
        CQMToken tok(0x858C);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName));
        return tok.Send();
    };
    // The command answers kVantelUnavailable here and also for a name that is not found, so the
    // code alone does not tell the two cases apart.
    EXPECT_EQ(find(u"Intro"), kVantelUnavailable) << "no manager";
    ASSERT_EQ(Omniguide(), 0);
    auto pNode = std::make_unique<STYELEMENT>();
    const std::u16string name = u"Intro";
    pNode->name.assign(name.begin(), name.end());
    pNode->wCode = 0x60D4;
    pNode->wPacketId = 9;
    // The plain pointer is taken before the move, because pNode is empty afterwards. The tree owns
    // the element from then on.
    STYELEMENT* pIntro = pNode.get();
    g_styElementSeams.top.push_back(std::move(pNode));
    g_styElementSeams.fTreeExists = TRUE;

    EXPECT_EQ(find(u"Missing"), kVantelUnavailable);
    g_styElementSeams.wCodeAtCursor = 0x60D4;
    g_styElementSeams.wPacketAtCursor = 9;
    // The cursor reports code 0x60D4 and packet 9, the same pair as the element, so it counts as
    // found without a search.
    EXPECT_EQ(find(u"Intro"), 0);
    EXPECT_EQ(g_fndElementSeams.wLastCode, 0) << "at the cursor: no search";
    EXPECT_EQ(FrmAssistantManager()->currentElement, pIntro);
    // The code still matches but packet 8 is not 9, so the element at the cursor is another one of
    // the same kind. A search in mode 1 follows, and it fails because fFound is still false.
    g_styElementSeams.wPacketAtCursor = 8;
    EXPECT_EQ(find(u"Intro"), kVantelUnavailable) << "searched, not found";
    EXPECT_EQ(g_fndElementSeams.nLastMode, 1);
    // This flag takes away the shortcut at the cursor. The packet is set back to 9 below, and the
    // search still runs, now in mode 2.
    pIntro->wFlags = kStyElementSearchAll;
    g_fndElementSeams.fFound = TRUE;
    g_styElementSeams.wPacketAtCursor = 9;
    EXPECT_EQ(find(u"Intro"), 0);
    EXPECT_EQ(g_fndElementSeams.nLastMode, 2) << "searched by its packet id, even at the cursor";
    // VantelTest resets the find state but not this tree, so the test clears it before the next
    // one runs.
    g_styElementSeams = STYELEMENTSEAMS{};
}

TEST_F(VantelTest, TheNoticeCommandPassesExactlyTwoTexts)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    auto notify = [](std::initializer_list<const char16_t*> texts) {
        CQMToken tok(kCmdNotifyOmniguide);
        (void)tok.SetParamCount(UINT(texts.size()));
        UINT i = 0;
        for (const char16_t* p : texts)
            (void)tok.SetParamString(i++, reinterpret_cast<LPCWSTR16>(p));
        return tok.Send();
    };
    EXPECT_EQ(notify({u"Task", u"Letter"}), kVantelUnavailable) << "no manager";
    ASSERT_EQ(Omniguide(), 0);
    g_fakeGuide.calls.clear();
    EXPECT_EQ(notify({u"Task", u"Letter"}), 0);
    // The call with one text is refused before it reaches the component, so it is absent from the
    // list below. The Memo notice is in the list although it failed, because there the component
    // itself refused.
    EXPECT_EQ(notify({u"Task"}), kVantelUnavailable);
    g_fakeGuide.script.hrNotify = E_FAIL;
    EXPECT_EQ(notify({u"Task", u"Memo"}), kVantelUnavailable);
    EXPECT_EQ(FakeGuideCalls({"Notify"}), (std::vector<std::string>{"Notify(0,Task,Letter)", "Notify(0,Task,Memo)"}));
}

}  // namespace

namespace {

// While the panel is open a new substructure without a style asks it for one.
TEST_F(VantelTest, TheDefaultStyleOfASubstructureComesFromThePanel)
{
    // The pointer is the link from the editing code to the panel: null means that nobody can be
    // asked. Opening the panel sets it and closing clears it, so no call can reach a manager that
    // is gone.
    EXPECT_EQ(g_pfnEdtAskDefaultStyle, nullptr);
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    ASSERT_NE(g_pfnEdtAskDefaultStyle, nullptr);
    // The first notice to a fresh panel document can be swallowed, as the position test shows. The
    // mark is cleared so that this question reaches the component.
    FrmAssistantManager()->docFresh = FALSE;
    g_fakeGuide.script.positionText = "Heading";
    g_fakeGuide.calls.clear();
    // The room passed is 3 characters without the closing zero, so the array needs a fourth
    // element. "Heading" then comes back as "Hea".
    WCHAR16 awz[4] = {};
    EXPECT_EQ(g_pfnEdtAskDefaultStyle(0x00D6, awz, 3), S_OK);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(awz)), u"Hea") << "cut to the caller's room";
    EXPECT_EQ(FakeGuideCalls({"GetPositionText"}), std::vector<std::string>{"GetPositionText(zero)"});
    EXPECT_EQ(g_pfnEdtAskDefaultStyle(0x07D6, awz, 3), E_FAIL) << "no element code";
    ASSERT_EQ(Omniguide(), 0);
    EXPECT_EQ(g_pfnEdtAskDefaultStyle, nullptr);
}

// The availability of the panel's show command follows the manager's ready word.
TEST_F(VantelTest, ThePanelIsReportedWithItsReadyWord)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    // The value 7 is neither of the two ready words, so it shows whether the call wrote anything.
    WORD wReady = 7;
    EXPECT_FALSE(FrmAssistantPanel(&wReady));
    EXPECT_EQ(wReady, 7) << "untouched without a panel";
    EXPECT_FALSE(FrmAssistantListKept());
    ASSERT_EQ(Omniguide(), 0);
    EXPECT_TRUE(FrmAssistantPanel(&wReady));
    EXPECT_EQ(wReady, 1);
    EXPECT_TRUE(FrmAssistantListKept());
    FrmAssistantManager()->ready = FALSE;
    // Being there and being ready are two answers: the call still returns TRUE for a manager that
    // is not ready, and the word carries the 0.
    EXPECT_TRUE(FrmAssistantPanel(&wReady));
    EXPECT_EQ(wReady, 0);
    EXPECT_EQ(FrmAssistantDispatch(), nullptr) << "a manager that is not ready gives no interface";
    // The mark is put back so that the fixture closes the manager in its normal state.
    FrmAssistantManager()->ready = TRUE;
}

// A system variable's result as text: flags, integers, texts and measures; 135 and unknown
// kinds have none.
TEST_F(VantelTest, ResultsAreFormattedByKind)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    auto format = [](auto fill) {
        // The token is not sent. It serves as the holder of a result that fill gives a type and a
        // value.
        CQMToken tok(0x405A);
        fill(tok);
        LPSTR psz = nullptr;
        const HRESULT hr = VantelFormatValue(tok.m_pResult, &psz);
        // The text is copied before it is freed. After a failure psz may be null, which
        // CoTaskMemFree accepts.
        std::string str = psz != nullptr ? psz : "(null)";
        CoTaskMemFree(psz);
        return hr == S_OK ? str : "E_FAIL";
    };
    EXPECT_EQ(format([](CQMToken& t) { t.SetResult(kTokResultTypeA, 1); }), "TRUE");
    EXPECT_EQ(format([](CQMToken& t) { t.SetResult(kTokResultTypeA, 0); }), "FALSE");
    EXPECT_EQ(format([](CQMToken& t) { t.SetResult(kTokResultInteger, -42); }), "-42");
    // A measure in units is written as the plain number, with no conversion to inches or points.
    // Points, further down, are written with three decimals.
    EXPECT_EQ(format([](CQMToken& t) { t.SetResult(kTokResultUnits, 1200); }), "1200");
    EXPECT_EQ(format([](CQMToken& t) { t.SetData(kTokResultAnsiText, "Arial"); }), "Arial");
    EXPECT_EQ(format([](CQMToken& t) { t.SetData(kTokResultWideText, u"Times"); }), "Times");
    EXPECT_EQ(format([](CQMToken& t) { t.SetResultReal(kTokResultPoints, 10.5); }), "10.500");
    EXPECT_EQ(format([](CQMToken& t) { t.SetData(kTokResultBlock, "\x02\x00\x00\x00xy"); }), "E_FAIL");
}

}  // namespace

namespace {

// A procedure another part of the program puts on a hooked window after the hook.
WNDPROC g_pfnBeforeOther = nullptr;
LRESULT CALLBACK OtherSubclass(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Everything is passed on to the procedure found at installation, so the hook below still sees
    // the window's messages. The test depends on that for the later removal.
    return CallWindowProcA(g_pfnBeforeOther, hWnd, uMsg, wParam, lParam);
}

TEST_F(VantelTest, AWindowSubclassedAfterTheHookUnhooksItselfLater)
{
    HWND hFrame = OpenListedFrame();
    ASSERT_EQ(Omniguide(), 0);
    ASSERT_TRUE(FrmDocWindowHooked(hFrame));
    // SetWindowLongPtrA answers the procedure it replaces. The check that follows makes sure that
    // this was the hook, so OtherSubclass really sits on top of it.
    g_pfnBeforeOther = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherSubclass)));
    ASSERT_EQ(g_pfnBeforeOther, &FrmVantelDocWindowProc);
    // The hook is not the window's top procedure any more. Writing back the original one here
    // would cut OtherSubclass out of the chain, so the hook is merely marked.
    FrmHookDocWindow(hFrame, FALSE, FALSE);
    EXPECT_FALSE(FrmDocWindowHooked(hFrame)) << "marked for removal";
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hFrame, GWLP_WNDPROC)), &OtherSubclass)
        << "the later subclass stays";
    // The next message reaches the hook, which takes itself out of the chain's record.
    SendMessageA(hFrame, WM_NULL, 0, 0);
    FrmHookDocWindow(hFrame, TRUE, FALSE);
    EXPECT_TRUE(FrmDocWindowHooked(hFrame)) << "hooked anew";
    SetWindowLongPtrA(hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnBeforeOther));
}

// A window left for another keeps the hook, so closing it later still saves its state and closes
// its panel document.
TEST_F(VantelTest, ClosingAWindowLeftEarlierClosesItsPanelDocument)
{
    HWND hFirst = OpenListedFrame();
    HWND hSecond = OpenListedFrame();
    ASSERT_NE(hSecond, nullptr);
    Activate(hFirst);
    // The queue is emptied after each activation, so the window messages it caused are handled
    // before the next step relies on them.
    Drain();
    ASSERT_EQ(Omniguide(), 0);
    Activate(hSecond);
    Drain();
    // The notice gives the second window its own document, 102, which is the one that has to close
    // later.
    FrmAssistantManager()->Notice(5);
    ASSERT_EQ(FrmGetDocWndInfo(hSecond)->assistantDoc, 102u);
    Activate(hFirst);
    Drain();
    ASSERT_TRUE(FrmDocWindowHooked(hSecond));
    g_fakeGuide.calls.clear();
    // The window closed is not the active one, so the close must be handled by the hook it kept
    // and not through the current document.
    SendMessageA(hSecond, WM_CLOSE, 0, 0);
    Drain();
    ASSERT_FALSE(IsWindow(hSecond));
    // The state is fetched before the document closes. The first window's 101 does not appear, so
    // its panel document stays open.
    EXPECT_EQ(FakeGuideCalls({"GetState", "CloseDocument"}), (std::vector<std::string>{"GetState", "CloseDocument(102)"}));
}

TEST_F(VantelTest, TheDockersSavedWidthIsNeverNarrowerThanThePanel)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    VantelDocker* pDocker = FrmAssistantManager()->docker;
    // The side decides which edge stays put when the width is corrected, so the numbers below hold
    // for a left docker.
    ASSERT_EQ(g_pAppAssistantPlacement->GetSide(), kDftSideLeft);
    // The rectangle stored also goes to the component, less the border.
    g_fakeGuide.calls.clear();
    pDocker->StoreRect(RECT{0, 0, 150, 300});
    EXPECT_EQ(FakeGuideCalls({"SetPosition"}), std::vector<std::string>{"SetPosition(0,0,150,300)"});
    // The saved rectangle is 110 - 10 = 100 wide, narrower than the panel. Closing the panel
    // corrects it to 10 + 180 = 190 on the right.
    g_pAppAssistantPlacement->SetDockRect(RECT{10, 0, 110, 300});
    ASSERT_EQ(Omniguide(), 0);
    const RECT rc = g_pAppAssistantPlacement->GetDockRect();
    EXPECT_EQ(rc.left, 10) << "a left docker keeps its left edge";
    EXPECT_EQ(rc.right, 190) << "widened to the panel's 180";
}

}  // namespace

namespace {

// The content type of the edited box, as the system variable answers it.
LONG g_lBoxContentType = 3;
TOKENPARAM* BoxContentType(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetInteger(g_lBoxContentType, 0);
    *pnCount = 1;
    return pCells;
}

TEST_F(VantelTest, AClickInAnEditedTextBoxKeepsItsText)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    ASSERT_EQ(Omniguide(), 0);
    CVantelManager* pManager = FrmAssistantManager();
    CTokTestHandler type(kCmdEnvBoxContentType, ENVENTRY{&BoxContentType, 0, 0});
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    const DWORD dwBox = newPrefix(pArea, 3, 0, 0);
    ASSERT_NE(dwBox, 0u);
    // Eight bytes are written for seven letters, so the closing zero is in the packet and the text
    // can be compared as a C string.
    ASSERT_EQ(writePrefixData(pArea, dwBox, 0, "Caption", 8), 8);
    g_gfxBoxPacketSeams.dwPacketId = dwBox;
    g_gfxCtxMenuSeams.fBoxFrame = TRUE;
    g_gfxCtxMenuSeams.rcBoxFrame = RECT{10, 10, 110, 60};
    ENGEDITEDBOX box{3, 0};
    // The text is kept when three conditions meet: a box is being edited, its content type is 3,
    // and the click is inside the frame from (10,10) to (110,60). Each of the first three rows
    // breaks one of them, such as x = 200 beyond the right edge at 110.
    const struct {
        const char* name;
        bool fEdited;
        LONG lType;
        POINT pt;
        bool fKept;
    } rows[] = {
        {"no box edited", false, 3, {20, 20}, false},
        {"a picture box", true, 1, {20, 20}, false},
        {"outside the frame", true, 3, {200, 20}, false},
        {"inside the frame", true, 3, {20, 20}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The text is dropped before each row, so one kept earlier cannot pass for a new capture.
        pManager->capturedText.reset();
        g_eng.pEditedBox = row.fEdited ? &box : nullptr;
        g_lBoxContentType = row.lType;
        pManager->CaptureBoxText(row.pt);
        ASSERT_EQ(pManager->capturedText != nullptr, row.fKept);
        if (row.fKept) {
            EXPECT_STREQ(pManager->capturedText.get(), "Caption");
        }
    }
    // The box is a local of this test, so the engine's pointer to it must be cleared before the
    // test returns.
    g_eng.pEditedBox = nullptr;
    g_gfxBoxPacketSeams = GFXBOXPACKETSEAMS{};
    g_gfxCtxMenuSeams = GFXCTXMENUSEAMS{};
}

}  // namespace

namespace {

// A panel remembered open during an embedding start is open at exit as well; one open while the
// start-up switch is set is not counted.
TEST_F(VantelTest, TheExitCountsAPanelRememberedOpen)
{
    ASSERT_NE(OpenListedFrame(), nullptr);
    const struct {
        const char* name;
        bool fOpen;
        BOOL fEmbedding;
        BOOL fRemembered;
        LONG lOpenAfter;
    } rows[] = {
        {"open", true, FALSE, FALSE, 1},
        {"closed", false, FALSE, FALSE, 0},
        {"remembered", false, TRUE, TRUE, 1},
        {"open under the embedding switch", true, TRUE, FALSE, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The exit step frees the placement and leaves the pointer null, so each row needs a new
        // one.
        g_pAppAssistantPlacement = AppNewAssistantPlacement();
        ASSERT_NE(g_pAppAssistantPlacement, nullptr);
        if (row.fOpen) {
            ASSERT_EQ(Omniguide(), 0);
        }
        // The switches are set after the panel was opened, so opening is not affected and the exit
        // step alone sees them.
        g_fAppEmbeddingStart = row.fEmbedding;
        g_fAppAssistantPending = row.fRemembered;
        FrmOmniguideAtExit();
        EXPECT_EQ(FrmAssistantManager(), nullptr);
        EXPECT_EQ(g_pAppAssistantPlacement, nullptr);
        // Both switches are global. They go back to FALSE before the saved state is read and
        // before the next row opens a panel.
        g_fAppEmbeddingStart = FALSE;
        g_fAppAssistantPending = FALSE;
        UAPLACEMENT* pRead = AppNewAssistantPlacement();
        ASSERT_NE(pRead, nullptr);
        // The expected values show the rule: an open panel counts as 1, a remembered one counts as
        // 1 without any panel, and one open under the embedding switch counts as 0.
        EXPECT_EQ(pRead->GetOpen(), row.lOpenAfter) << "as saved";
        // This placement was made just to read the saved value and is not stored in the global
        // pointer, so the test has to delete it.
        delete pRead;
    }
}

// A document shown inside another document window shares that window's panel document.
TEST_F(VantelTest, AnEmbeddedDocumentTakesOverItsOuterWindowsPanelDocument)
{
    HWND hOuter = OpenListedFrame();
    HWND hInner = OpenListedFrame();
    ASSERT_NE(hInner, nullptr);
    Activate(hOuter);
    Drain();
    ASSERT_EQ(Omniguide(), 0);
    ASSERT_EQ(FrmGetDocWndInfo(hOuter)->assistantDoc, 101u);
    Activate(hInner);
    Drain();
    DOCWNDINFO* pInner = FrmGetDocWndInfo(hInner);
    // The link to the outer window is set by hand after the activation, and the direct
    // ActivateDocument call below makes the manager look at it.
    pInner->hostFrame = hOuter;
    g_fakeGuide.calls.clear();
    FrmAssistantManager()->ActivateDocument(TRUE);
    EXPECT_EQ(pInner->assistantDoc, 101u);
    EXPECT_TRUE(FakeGuideCalls({"OpenDocument"}).empty()) << "no panel document of its own";
    // Closing the panel closes the shared panel document once.
    g_fakeGuide.calls.clear();
    ASSERT_EQ(Omniguide(), 0);
    // Two windows hold the number 101, but the component must hear one close for it. The inner
    // window's number is still cleared to 0.
    EXPECT_EQ(FakeGuideCalls({"CloseDocument"}), std::vector<std::string>{"CloseDocument(101)"});
    EXPECT_EQ(pInner->assistantDoc, 0u);
    // The link is removed before the fixture takes the windows down, so the inner one does not
    // refer to an outer frame that may already be gone.
    pInner->hostFrame = nullptr;
}

}  // namespace
