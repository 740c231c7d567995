// appvalues_test.cpp: the application interface's values, macros and panel control, called as
// the component calls them.
#include "frame/assistant/vantelfixture.h"

#include "codes/elementseams.h"
#include "dialogs/21/dlgseams.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "frame/assistant/vanteldocker.h"
#include "objects/pvarseams.h"
#include "platform/com/comalloc.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A text the component was given, taken back as a string (and freed).
std::string Take(LPSTR psz)
{
    // Constructing a std::string from a null pointer is undefined, so a missing text becomes the
    // word "(null)" and shows up readably in a failed comparison.
    if (psz == nullptr)
        return "(null)";
    // The copy has to be made before the free below, because the component's block is gone
    // afterwards and the caller's pointer dangles.
    std::string str(psz);
    CoTaskMemFree(psz);
    return str;
}

TEST(AppInterfaceUnknown, TheObjectAnswersForItsTwoInterfacesAndDiesAtZero)
{
    // A new object starts with a count of zero, which is why the first AddRef answers 1. Nothing
    // here deletes it, since its lifetime is left to the references.
    auto* pApp = new CAppInterface;
    EXPECT_EQ(pApp->AddRef(), 1u);
    // The start value is neither null nor an object, so the first row passes only if
    // QueryInterface writes the pointer. In the last row the pointer left by the row before does
    // the same job for the null answer.
    void* pv = reinterpret_cast<void*>(0x1);
    const struct {
        const char* name;
        IID iid;
        HRESULT hr;
    } rows[] = {
        {"the basic interface", IID_IUnknown, S_OK},
        {"the automation interface", IID_IDispatch, S_OK},
        {"another", IID_IClassFactory, E_NOINTERFACE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pApp->QueryInterface(row.iid, &pv), row.hr);
        // The cast goes through IAppObject before void* because a class with several bases may
        // have a different address for each. Both identifiers must give this one pointer.
        EXPECT_EQ(pv, row.hr == S_OK ? static_cast<void*>(static_cast<IAppObject*>(pApp)) : nullptr);
    }
    // The count is 1 from AddRef plus 1 for each of the two accepted queries. The refused query
    // must not add a reference, or the three releases below would not reach zero.
    EXPECT_EQ(pApp->RefCount(), 3u) << "each interface given holds one reference";
    EXPECT_EQ(pApp->Release(), 2u);
    EXPECT_EQ(pApp->Release(), 1u);
    EXPECT_EQ(pApp->Release(), 0u);
}

TEST_F(VantelTest, HoldDisplayCountsTheHoldsTheComponentAsksFor)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    CVantelManager* pManager = FrmAssistantManager();
    // The rows run on one counter from this zero: 1, 2, 1, 1, 1, 2, 0. Reordering them or dropping
    // one changes the numbers expected after it.
    g_eng.cRefreshHold = 0;
    const struct {
        const char* name;
        LONG lCode;
        WORD cHoldsAfter;
        BOOL fRefreshAfter;
    } rows[] = {
        {"0 holds", 0, 1, FALSE},   {"0 again", 0, 2, FALSE}, {"1 releases one", 1, 1, TRUE},
        {"9 does nothing", 9, 1, TRUE}, {"2 sets one", 2, 1, FALSE}, {"0 once more", 0, 2, FALSE},
        {"3 clears them", 3, 0, TRUE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pApp->HoldDisplay(row.lCode), S_OK);
        EXPECT_EQ(g_eng.cRefreshHold, row.cHoldsAfter);
        // The refresh flag does not simply mirror the counter. After code 1 the flag is TRUE
        // although one hold remains, and after code 2 it is FALSE with the same count of 1.
        EXPECT_EQ(pManager->refresh, row.fRefreshAfter);
    }
}

TEST_F(VantelTest, PanelControlNeedsTheManager)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    CVantelManager* pManager = FrmAssistantManager();
    EXPECT_EQ(pApp->Idle(), S_OK);
    EXPECT_EQ(pApp->Closing(), S_OK);
    // Closing just marks the manager and leaves the panel standing, which is why pManager can
    // still be used in the lines below.
    EXPECT_TRUE(pManager->closing);
    // The four numbers are left, top, right and bottom, so the size kept is 300 - 100 = 200 wide
    // and 450 - 50 = 400 high.
    ASSERT_EQ(pApp->SetPanelRect(100, 50, 300, 450), S_OK);
    RECT rc{};
    pManager->docker->GetRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 200) << "moved to the origin; the docker has no border to add";
    EXPECT_EQ(rc.bottom - rc.top, 400);
    // Without the manager both fail; the object itself stays the component's.
    pApp->AddRef();
    // This second command closes the panel and takes the manager away, so pManager dangles from
    // here on. The reference added just before keeps pApp usable for the two failing calls.
    ASSERT_EQ(Omniguide(), 0);
    EXPECT_EQ(pApp->Closing(), E_FAIL);
    EXPECT_EQ(pApp->SetPanelRect(0, 0, 10, 10), E_FAIL);
    pApp->Release();
}

TEST_F(VantelTest, TheSavedStateComesBackAsTheComponentsBlock)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    void* pData = nullptr;
    // Minus one is no possible length, so the later check for 5 cannot be met by a leftover start
    // value.
    LONG cb = -1;
    // The answer 1 is S_FALSE, which SUCCEEDED would accept. A caller has to compare with S_OK to
    // know that it was given a block.
    EXPECT_EQ(pApp->GetSavedState(&pData, &cb), 1) << "no packet 93 yet";
    EXPECT_EQ(pData, nullptr);
    g_fakeGuide.script.state = {9, 8, 7, 6, 5};
    // SaveState stores the component's scripted bytes in the document, and GetSavedState then
    // reads them from there. Without this step the second call would answer 1 like the first.
    FrmAssistantManager()->SaveState();
    ASSERT_EQ(pApp->GetSavedState(&pData, &cb), S_OK);
    ASSERT_EQ(cb, 5);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(pData), static_cast<BYTE*>(pData) + 5), g_fakeGuide.script.state);
    // One allocation of exactly the state's size is expected, made through the component's side so
    // that it can free the block itself.
    EXPECT_EQ(FakeGuideCalls({"Alloc"}), std::vector<std::string>{"Alloc(5)"});
    // The block belongs to the caller once it is handed out. The fixture's TearDown expects no
    // block to be outstanding.
    CoTaskMemFree(pData);
}

// A marker handed out by ".GetInspt" is taken back once; numbers the interface never handed out
// touch no marker.
TEST_F(VantelTest, MarkersGoOutAndComeBackOnlyThroughTheInterface)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    const WORD cHolds = g_eng.cRefreshHold;
    LPSTR psz = nullptr;
    ASSERT_EQ(pApp->GetValue(nullptr, ".GetInspt", &psz), S_OK);
    const std::string strMark = Take(psz);
    EXPECT_EQ(g_eng.cRefreshHold, cHolds) << "the display hold is not touched";
    // The marker travels as decimal text. atoi answers 0 for text without a number, and the next
    // check rejects that, so the value is within 1 to 63 before it is used as a slot number.
    const int nMark = std::atoi(strMark.c_str());
    ASSERT_GT(nMark, 0);
    ASSERT_LT(nMark, 64);
    EXPECT_NE(EngMarkSlot(BYTE(nMark)), nullptr) << "the marker is in use";
    EXPECT_EQ(pApp->GetValue(nullptr, ".SetInspt", &psz), E_FAIL) << "only .GetInspt reads";
    // The order matters, because the marker is given back in the fourth row and refused in the
    // fifth. The number never handed out is the neighbour, nMark + 1, or 62 when nMark is 63, so
    // it stays in range and still differs from the real one.
    const struct {
        const char* name;
        const char* pszCommand;
        std::string strValue;
        HRESULT hr;
    } rows[] = {
        {"an empty value", ".SetInspt", "", E_FAIL},
        {"zero", ".ClearMark", "0", E_FAIL},
        {"a number never handed out", ".SetInspt", std::to_string(nMark == 63 ? 62 : nMark + 1), E_FAIL},
        {"the marker handed out", ".SetInspt", strMark, S_OK},
        {"given back already", ".ClearMark", strMark, E_FAIL},
        {".GetInspt is no setter", ".GetInspt", "1", E_FAIL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pApp->SetValue("", row.pszCommand, row.strValue.c_str()), row.hr);
    }
    EXPECT_EQ(EngMarkSlot(BYTE(nMark)), nullptr) << "the marker was freed";
}

TEST_F(VantelTest, NoticesAreSwitchedOffAndOnOnce)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    EXPECT_EQ(pApp->SetValue(nullptr, ".NotifyOff", nullptr), S_OK);
    // Switching to the state already in effect is an error, not a no-op, so a caller can tell
    // whether its own call made the change. The value plays no part and may be null.
    EXPECT_EQ(pApp->SetValue(nullptr, ".NotifyOff", nullptr), E_FAIL);
    EXPECT_EQ(FrmAssistantManager()->ContextChanged(0), E_FAIL) << "no notices while off";
    EXPECT_EQ(pApp->SetValue(nullptr, ".NotifyOn", nullptr), S_OK);
    EXPECT_EQ(pApp->SetValue(nullptr, ".NotifyOn", nullptr), E_FAIL);
    EXPECT_EQ(FrmAssistantManager()->ContextChanged(0), S_OK);
}

TEST_F(VantelTest, PersistentMacroVariablesAreSetAndRead)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    // A nonzero state is set so that the check for restoration means something. With 0, a call
    // that cleared the state and left it so would go unnoticed.
    g_objSeams.wMacState = 0x01;
    EXPECT_EQ(pApp->SetValue("ignored", "!Greeting", "Hello"), S_OK);
    LPSTR psz = nullptr;
    ASSERT_EQ(pApp->GetValue(nullptr, "!Greeting", &psz), S_OK);
    EXPECT_EQ(Take(psz), "Hello");
    EXPECT_EQ(g_objSeams.wMacState, 0x01) << "the macro state is restored";
    EXPECT_EQ(pApp->GetValue(nullptr, "!Missing", &psz), E_FAIL);
    // Before this call psz still held the address that Take had freed, so the null proves that a
    // failing GetValue clears the caller's pointer.
    EXPECT_EQ(psz, nullptr);
    g_objSeams.wMacState = 0;
    // VantelTest does not reset this state itself, so it is put back here before another test uses
    // it.
    g_macPVarSeams = MACPVARSEAMS{};
}

TEST_F(VantelTest, AttributesSetSendTheirCommands)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    // Watched commands are recorded instead of run, so no row alters the document and each row
    // starts from the same formatting.
    Watch({kCmdBoldKey, 0x8222, kCmdTextColor, kCmdStyleOff, kCmdStyleSystemOn, kCmdAttributeNormal});
    // An appearance list is carried out word by word, so FontBold has already been sent when
    // "bogus" fails the call, and FontItalics is not reached. A colour is different: "10 20" sends
    // nothing at all, and "10 20 30" goes out with its first cell left open.
    const struct {
        const char* name;
        const char* pszAttribute;
        const char* pszValue;
        HRESULT hr;
        std::vector<std::string> sent;
    } rows[] = {
        {"an unknown appearance ends the list", "Appearance", "FontBold bogus FontItalics", E_FAIL, {"0x821F()"}},
        {"appearances in turn, any case", "appearance", "fontbold FontItalics FontReset", S_OK,
         {"0x821F()", "0x8222()", "0x0060()"}},
        {"an empty list", "Appearance", "", S_OK, {}},
        {"a colour", "Color", "10 20 30", S_OK, {"0x00BE(-,I:10,I:20,I:30)"}},
        {"too few numbers", "Color", "10 20", E_FAIL, {}},
        {"a style not in effect", "Style", "Heading 1", S_OK, {"0x00D8(Q:Heading 1)"}},
        {"no value", "Style", nullptr, E_FAIL, {}},
        {"an unknown attribute", "Weight", "bold", E_FAIL, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vantelSent.clear();
        EXPECT_EQ(pApp->SetValue(nullptr, row.pszAttribute, row.pszValue), row.hr);
        EXPECT_EQ(g_vantelSent, row.sent);
    }
}

TEST_F(VantelTest, TheTabMarkFollowsTheCurrentElement)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    // The element lives on the stack and the manager keeps a plain pointer to it, so the pointer
    // has to be cleared before this test returns.
    STYELEMENT element{};
    FrmAssistantManager()->currentElement = &element;
    LPSTR psz = nullptr;
    ASSERT_EQ(pApp->GetValue(nullptr, "Tab", &psz), S_OK);
    EXPECT_EQ(Take(psz), "False");
    EXPECT_EQ(pApp->SetValue(nullptr, "Tab", "True"), S_OK);
    EXPECT_EQ(element.wFlags & kStyElementTab, kStyElementTab);
    ASSERT_EQ(pApp->GetValue(nullptr, "tab", &psz), S_OK);
    EXPECT_EQ(Take(psz), "True");
    // A text that is neither "True" nor "False" is accepted and clears the mark, so a misspelt
    // value does not show up as a failure.
    EXPECT_EQ(pApp->SetValue(nullptr, "Tab", "no"), S_OK);
    EXPECT_EQ(element.wFlags & kStyElementTab, 0);
    FrmAssistantManager()->currentElement = nullptr;
    EXPECT_EQ(pApp->GetValue(nullptr, "Weight", &psz), E_FAIL);
}

TEST_F(VantelTest, MacrosArePlayedOffTheMenuListAndAnswerFailure)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    Watch({kCmdMacroTemplatePlay});
    // The file command gets its own handler because the flag has to be read while the command
    // runs. After the call it is back on, and the common recorder does not note it.
    CTokTestHandler file(kCmdMacroFilePlay, [](CQMToken* p) {
        g_vantelSent.push_back(VantelDescribe(p) + (MacMenuListFlag() ? " listed" : " unlisted"));
        return 0;
    });
    // The first text splits at its space into a file name cell and an argument cell. The second, a
    // bare name, goes to the template command as one text behind the integer 1.
    const struct {
        const char* name;
        const char* pszText;
        std::vector<std::string> sent;
    } rows[] = {
        {"a macro file with an argument", "tasks/letter.QXM first", {"0x8133(F:tasks/letter.QXM,N:first) unlisted"}},
        {"a template macro", "Letter", {"0x8132(I:1,Q:Letter)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vantelSent.clear();
        // E_FAIL is expected even though both handlers answer 0, so the result does not say
        // whether a macro was played. The recorded command does.
        EXPECT_EQ(pApp->PlayMacroFile(row.pszText), E_FAIL);
        EXPECT_EQ(g_vantelSent, row.sent);
        EXPECT_TRUE(MacMenuListFlag()) << "restored";
    }
    g_vantelSent.clear();
    g_macPVarSeams.fPlayBusy = TRUE;
    EXPECT_EQ(pApp->PlayMacroFile("Letter"), E_FAIL);
    EXPECT_TRUE(g_vantelSent.empty()) << "nothing while the play command runs";
    g_macPVarSeams = MACPVARSEAMS{};
}

TEST_F(VantelTest, CommandsRunFromTheirText)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    Watch({kCmdTextColor, kCmdBoldKey, kCmdFontSize});
    // Semicolons separate parameters, and an empty place keeps its position: "(;1;2;3)" sends an
    // open first cell and three integers. In "(;1;;)" the two empty places at the end are dropped.
    // A word that does not parse stops the run without an error, so the second BoldKey of that row
    // is not sent.
    const struct {
        const char* name;
        const char* pszText;
        HRESULT hr;
        std::vector<std::string> sent;
    } rows[] = {
        {"nothing", "", S_OK, {}},
        {"two commands", "BoldKey\n TextColor(;1;2;3)", S_OK, {"0x821F()", "0x00BE(-,I:1,I:2,I:3)"}},
        {"trailing parameters not given are left off", "TextColor(;1;;)", S_OK, {"0x00BE(-,I:1)"}},
        {"a second command that does not parse", "BoldKey NoSuchCommand BoldKey", S_OK, {"0x821F()"}},
        {"a text parameter", "FontSize(\"12\")", S_OK, {"0x00C0(Q:12)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vantelSent.clear();
        EXPECT_EQ(pApp->RunCommands(row.pszText), row.hr);
        EXPECT_EQ(g_vantelSent, row.sent);
    }
    g_vantelSent.clear();
    EXPECT_EQ(pApp->RunCommands2("BoldKey"), S_OK);
    EXPECT_EQ(g_vantelSent, std::vector<std::string>{"0x821F()"});

    // One command without its parameters; its answer decides.
    g_vantelSent.clear();
    // Unlike RunCommands, this sends the first command alone. The four places in the brackets are
    // dropped and the BoldKey behind them is ignored.
    EXPECT_EQ(pApp->RunCommand("TextColor(;1;2;3) BoldKey"), S_OK);
    EXPECT_EQ(g_vantelSent, std::vector<std::string>{"0x00BE()"});
    EXPECT_EQ(pApp->RunCommand("NoSuchCommand"), E_FAIL);
    g_nVantelAnswer = -96;
    EXPECT_EQ(pApp->RunCommand("BoldKey"), E_FAIL);
    // The answer goes back to 0 so that the refusals below come from the dialog and the macro
    // state and not from a failing command.
    g_nVantelAnswer = 0;
    // The depth is shared state, and the line that takes it back must run. The checks in between
    // are EXPECTs for that reason, as an ASSERT would leave the test early.
    DlgModalDepthAdjust(1);
    g_vantelSent.clear();
    EXPECT_EQ(pApp->RunCommand("BoldKey"), E_FAIL);
    EXPECT_TRUE(g_vantelSent.empty()) << "nothing while a modal dialog runs";
    DlgModalDepthAdjust(-1);
    g_objSeams.wMacState = 0x01;
    EXPECT_EQ(pApp->RunCommands("BoldKey"), E_FAIL) << "nothing while a macro is recorded";
    EXPECT_EQ(pApp->RunCommand("BoldKey"), E_FAIL);
    // The list was last cleared before the modal dialog check, so its emptiness covers the refused
    // calls made under the recorded macro too.
    EXPECT_TRUE(g_vantelSent.empty());
    g_objSeams.wMacState = 0;
}

TEST_F(VantelTest, StyleNamesWalkTheTreeSkippingWhatIsNotInUse)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    ASSERT_NE(pArea, nullptr);
    const DWORD dwUsed = newPrefix(pArea, 91, 0, 4);
    ASSERT_NE(dwUsed, 0u);
    auto node = [](const char16_t* pszName, WORD wCode, WORD wId) {
        auto p = std::make_unique<STYELEMENT>();
        // The name is stored as its characters without the closing zero, so an empty text gives an
        // empty name.
        for (; *pszName != 0; ++pszName)
            p->name.push_back(*pszName);
        p->wCode = wCode;
        p->wPacketId = wId;
        return p;
    };
    const WORD wUnused = 200;
    // Body: in use, its child never visited. Notes: an element not in use, skipped whole.
    // Group: no name, its children walked.
    auto body = node(u"Body", 0, WORD(dwUsed));
    body->children.push_back(node(u"Inner", 0, WORD(dwUsed)));
    auto notes = node(u"Notes", 0x00D7, wUnused);
    notes->children.push_back(node(u"Hidden", 0, WORD(dwUsed)));
    auto group = node(u"", 0x60D4, wUnused);
    group->children.push_back(node(u"Quote", 0, WORD(dwUsed)));
    // Region has the same code as Group but carries a name. It is not in use, so its own name is
    // left out, yet Deep below it is listed. Notes, with code 0x00D7, hides its child in the same
    // situation.
    auto region = node(u"Region", 0x60D4, wUnused);
    region->children.push_back(node(u"Deep", 0, WORD(dwUsed)));
    g_styElementSeams.top.push_back(std::move(body));
    g_styElementSeams.top.push_back(std::move(notes));
    g_styElementSeams.top.push_back(std::move(group));
    g_styElementSeams.top.push_back(std::move(region));
    // The elements are already in place here. The flag alone decides whether there is a tree to
    // walk.
    EXPECT_EQ(pApp->ListStyleNames(nullptr, 7), E_FAIL) << "no tree";
    g_styElementSeams.fTreeExists = TRUE;
    EXPECT_EQ(pApp->ListStyleNames(nullptr, 7), S_OK);
    EXPECT_EQ(FakeGuideCalls({"AddStyleName"}),
              (std::vector<std::string>{"AddStyleName(Body,7)", "AddStyleName(Quote,7)", "AddStyleName(Deep,7)"}));
    g_fakeGuide.calls.clear();
    // Starting from a named element lists what is below it, even for Notes, which the full walk
    // skips. The number 3 is passed through to the component with each name.
    EXPECT_EQ(pApp->ListStyleNames("Notes", 3), S_OK);
    EXPECT_EQ(FakeGuideCalls({"AddStyleName"}), std::vector<std::string>{"AddStyleName(Hidden,3)"});
    EXPECT_EQ(pApp->ListStyleNames("Nowhere", 3), E_FAIL);
    // The tree is global and VantelTest does not reset it, so these elements would otherwise reach
    // the next test.
    g_styElementSeams = STYELEMENTSEAMS{};
}

}  // namespace

namespace {

// The font size in effect, as the system variable answers it: 200/1200 inch.
TOKENPARAM* TwelvePoints(WORD, TOKENPARAM*, int, int* pnCount)
{
    // The cell holds 200 units of 1/1200 inch, which is 200 / 1200 * 72 = 12 points. The count is
    // set after the allocation succeeds, so a null answer leaves it untouched.
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetTypeH(200, 0);
    *pnCount = 1;
    return pCells;
}

TEST_F(VantelTest, AttributesReadAsTheirTexts)
{
    IAppObject* pApp = OpenPanel();
    ASSERT_NE(pApp, nullptr);
    CTokTestHandler size(kCmdEnvFontSize, ENVENTRY{&TwelvePoints, 0, 0});
    // A failure becomes the text "E_FAIL", so the result code and the value are checked in one
    // comparison and psz is read only when the call succeeded.
    auto get = [&](const char* pszAttribute) {
        LPSTR psz = nullptr;
        const HRESULT hr = pApp->GetValue(nullptr, pszAttribute, &psz);
        return hr == S_OK ? Take(psz) : "E_FAIL";
    };
    EXPECT_EQ(get("Font Size"), "12.000");
    g_fmt.wAttrMask = 0;
    EXPECT_EQ(get("Appearance"), "");
    // Two bits are set, so two names come back. Each is followed by a space, the last one
    // included, and the expected text must keep that.
    g_fmt.wAttrMask = 0x1100;
    EXPECT_EQ(get("Appearance"), "FontItalics FontBold ") << "in the table's order";
    g_fmt.wAttrMask = 0;
    // The three colour bytes come back in index order, separated by spaces, which is the same form
    // that SetValue takes for "Color".
    g_fmt.settings.abTextColor[0] = 255;
    g_fmt.settings.abTextColor[1] = 128;
    g_fmt.settings.abTextColor[2] = 0;
    EXPECT_EQ(get("Color"), "255 128 0");
    EXPECT_EQ(get(nullptr), "E_FAIL");
}

}  // namespace
