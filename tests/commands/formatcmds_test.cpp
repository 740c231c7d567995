// formatcmds_test.cpp: the Format menu's launchers through the dispatcher, and the format
// commands that act directly, read as the tokens they send.
#include "commands/edittest.h"
#include "docwnd/docchange.h"

#include "support/dlgsupport.h"

#include "core/wndhelpers.h"
#include "commands/formatcmds.h"
#include "dialogs/21/formatlaunchers.h"
#include "commands/moves.h"
#include "engine/reformat.h"
#include "commands/settingsave.h"
#include "core/appseams.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "dialogs/21/formatdlgseams.h"
#include "dialogs/21/modelessseams.h"
#include "dialogs/21/runseams.h"
#include "support/seamcalls.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/featbar.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/win/sysinfo.h"
#include "platform/maker/wutl/langseams.h"
#include "tables/tblseams.h"

#include <string>
#include <vector>

namespace {

// A command the handlers sent: its number and its cells' values (strings as text).
struct FCSENT {
    WORD wNumber;
    // Numeric cells in order. A parameter that was not set is recorded as -1, which looks the same
    // as a real -1.
    std::vector<LONG> values;
    // The characters of the string parameters, one after the other; strings leave no entry in
    // values.
    std::string strText;
    bool operator==(const FCSENT&) const = default;
};
// Tokens in the order they arrived. The list is shared by the tests, so SetUp empties it, and a
// test clears it again before a step it wants to check alone.
std::vector<FCSENT> s_fcSent;
int s_nFcAnswer;   // what the recording handler answers

// Stands in for a real command handler: it notes the token and does none of the command's work.
// Any state the command would have changed must be set by the test itself or by a wrapper such as
// FcOpenDelayCodes.
int FcRecord(CQMToken* pToken)
{
    FCSENT s{pToken->m_wNumber, {}, {}};
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (!pToken->HasParam(i))
            s.values.push_back(-1);
        else if (pToken->ParamIsString(i))
            for (const auto* p = static_cast<const WCHAR16*>(pToken->ParamPointer(i)); *p != 0; ++p)
                s.strText += char(*p);
        else
            s.values.push_back(pToken->ParamValue(i));
    }
    s_fcSent.push_back(s);
    return s_nFcAnswer;
}

// Puts the shared seams and globals into a known state around each test and makes m_info the
// current document window, so that handlers can be called without the full program running.
class FormatMenu : public EditTest {
protected:
    using EditTest::Text;
    using Selection::Text;
    void SetUp() override
    {
        EditTest::SetUp();
        s_fcSent.clear();
        s_nFcAnswer = 0;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_dlgFormatSeams = DLGFORMATSEAMS{};
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        g_edtDelayCodes = EDTDELAYCODES{};
        g_appSeams.dwInputState = 0;
        // The window record only points at its flags, so both live in the fixture and have the
        // same lifetime.
        m_info.flags = &m_flags;
        FrmSetCurDocWndInfo(&m_info);
        // Forgets an earlier fatal error, so that a test reading the last one sees its own.
        AppErrorClearFatal();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The current window record is a member of this fixture, so the global pointer must be
        // dropped before the fixture goes away.
        FrmSetCurDocWndInfo(nullptr);
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_dlgFormatSeams = DLGFORMATSEAMS{};
        g_appSeams.dwInputState = 0;
        g_wutlLangSeams = WUTLLANGSEAMS{};
        // The language object outlives a call, so it is discarded here; otherwise the next test
        // would start with this one's choices.
        WutlLanguageObjectReset();
        EditTest::TearDown();
    }
    // Calls a handler directly with a token built from params, without going through the
    // dispatcher. An empty list gives a token with no parameters, which the tests use to provoke
    // the -95 answer.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> params = {}, bool fMeasure = false)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params) {
            // Applies to the whole list: the parameters are set either as measures or as plain
            // integers, never mixed.
            if (fMeasure)
                (void)tok.SetParamMeasure(i++, l);
            else
                (void)tok.SetParamInteger(i++, l);
        }
        return pfn(&tok);
    }
    // The product command hook: the number answers through FcRecord.
    static CTokTestHandler Product(WORD wNumber) { return CTokTestHandler(wNumber, CMDENTRY{FcRecord, 0, 0, nullptr, 0}); }

    DOCWNDFLAGS m_flags = kDocWndFlagsAtCreation;
    DOCWNDINFO m_info{};
};

// Each dialog is run twice, once through the command and once by its launcher, with the dialog's
// answer supplied by the run seam.
TEST_F(FormatMenu, EachLauncherRunsItsDialogAndAnswersWhatItAnswers)
{
    struct ROW {
        WORD wNumber;
        const char* pszClass;
        // One number serves three checks: the launch row's kind, the template, and the help
        // context, which is the template plus 0x20000. For CLineSpacingDlg that is 118 + 131072 =
        // 131190.
        LONG lTemplate;
    };
    const ROW rows[] = {
        {0x8001, "CHdrFtrPlaceDlg", 90},    {0x8002, "CHdrFtrPlaceDlg", 90},
        {0x8010, "CHdrFtrDlg", 98},         {0x8016, "CAdvanceDlg", 2},
        {0x801B, "CPgCondEOPDlg", 36},      {0x801E, "CDocRedlineDlg", 49},
        {0x8020, "CSuppressDialog", 219},   {0x8021, "CLineSpacingDlg", 118},
        {0x802C, "CDelayCodesDlg", 171},    {0x8038, "COverstrikeDlg", 142},
        {0x8043, "CParaNumDlg", 151},       {0x804F, "CPgCenterDlg", 7},
        {0x8050, "CHighlightColorDlg", 249}, {0x8052, "CPgForceDlg", 169},
        {0x8064, "CWatermarkNewDlg", 241},  {0x8067, "CWtrShadingDlg", 331},
        {0x8070, "CLineHeightDlg", 115},    {0x8071, "CLineHyphenDlg", 116},
        {0x8072, "CLineNumberingDlg", 117}, {0x8078, "COtherCodesDialog", 208},
        {0x80AF, "CHdrDistanceDlg", 213},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszClass);
        const DLGLAUNCH* pLaunch = TokDialogLaunch(row.wNumber);
        ASSERT_NE(pLaunch, nullptr);
        EXPECT_EQ(pLaunch->wKind, row.lTemplate) << "the dialog kind is the template";
        for (int nAnswer : {IDOK, IDCANCEL, 0}) {
            SCOPED_TRACE(nAnswer);
            g_dlgRunSeams.nResult = nAnswer;
            EngSeamCallsClear();
            CQMToken tok(row.wNumber);
            // Cancel counts as a dialog that ran, so it gives 0 just as OK does; an answer of 0
            // from the dialog is what becomes -97.
            EXPECT_EQ(TokRunDialogCommand(&tok), nAnswer != 0 ? 0 : -97);
            ASSERT_EQ(EngSeamCalls().size(), 1u);
            EXPECT_STREQ(EngSeamCalls()[0].pszName, row.pszClass);
            EXPECT_EQ(EngSeamCalls()[0].lValue, row.lTemplate + 0x20000) << "the help context";
            // The launcher itself hands back the raw answer. This call comes after the checks on
            // the seam calls because it runs the dialog again and would add to them.
            EXPECT_EQ(pLaunch->pfnLauncher(nullptr, 0, row.wNumber, 0), nAnswer);
        }
    }
}

TEST_F(FormatMenu, ARowWithoutALauncherFails)
{
    // The command has a row in the launch table, but no function in it. Such a command must answer
    // -96 and open nothing.
    const DLGLAUNCH* pLaunch = TokDialogLaunch(0x8003);
    ASSERT_NE(pLaunch, nullptr);
    ASSERT_EQ(pLaunch->pfnLauncher, nullptr) << "a dialog command not built yet";
    CQMToken tok(0x8003);
    EXPECT_EQ(TokRunDialogCommand(&tok), -96);
    EXPECT_TRUE(EngSeamCalls().empty());
}

// Sends the token instead of calling the dialog runner, so the route from command number to
// launcher is covered too.
TEST_F(FormatMenu, ALauncherRunsThroughTheDispatcher)
{
    g_dlgRunSeams.nResult = IDCANCEL;
    CQMToken tok(0x8072);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(EngSeamLastValue("CLineNumberingDlg"), 117 + 0x20000);
}

TEST_F(FormatMenu, KerningSpacingDeletesTheCodeAtTheInsertionPointAndAdvances)
{
    // The bytes are read as the commands leave them: no undo step opens, so nothing is kept or
    // bracketed for undo (a command sent through the executor would open one).
    g_eng.wChangeGroup |= kEngChangeGroupKeep;
    // Takes the keep bit off again when the test is left, whichever way that happens, so that
    // later tests get their undo behaviour back.
    struct CKeepOff {
        ~CKeepOff() { g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep); }
    } keepOff;
    const BYTES kern = V(0xD4, 0x04, 0, {0x10, 0x00});
    CTokTestHandler advance = Product(0x00B1);
    struct ROW {
        const char* name;
        // The sign becomes a direction and the rest an amount: -30 is sent as 0 and 30, 45 as 1
        // and 45. With 0 there is nothing to advance, so no token goes out.
        LONG lValue;
        std::vector<FCSENT> sent;
    } rows[] = {
        {"0 only deletes the code", 0, {}},
        {"-30 moves left by 30", -30, {{0x00B1, {0, 30}, {}}}},
        {"45 moves right by 45", 45, {{0x00B1, {1, 45}, {}}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The cursor stands first directly before the code and then directly after it; the code
        // has to be found from both sides.
        for (const DWORD dwAt : {DWORD(1), DWORD(1 + kern.size())}) {
            SCOPED_TRACE(dwAt);
            Text({Ch("a"), kern, Ch("b")}, 0);
            // The line's running state starts at this text's start, not where the last row left it.
            (void)EngBackToLineStart();
            MoveTo(dwAt);
            // The setup is repeated for each cursor position, so the record must be emptied too,
            // or the first position's token would still be in it.
            s_fcSent.clear();
            EXPECT_EQ(Run(KerningSpacing, 0x82C5, {row.lValue}, true), 0);
            ExpectText({Ch("ab")});
            EXPECT_EQ(s_fcSent, row.sent);
            // From behind the code the cursor falls back by the code's length, so both starting
            // positions end at 1.
            EXPECT_EQ(Cursor(), 1u);
        }
    }
}

TEST_F(FormatMenu, KerningSpacingLeavesACodeBeyondACharacterAndNeedsOneParameter)
{
    const BYTES kern = V(0xD4, 0x04, 0, {0x10, 0x00});
    // Places the cursor after the b: one byte for a, the length of the code, and one more for b.
    // The code no longer touches the insertion point and must stay.
    Text({Ch("a"), kern, Ch("bc")}, 1 + DWORD(kern.size()) + 1);
    EXPECT_EQ(Run(KerningSpacing, 0x82C5, {0}, true), 0);
    ExpectText({Ch("a"), kern, Ch("bc")});   // a character lies between
    // The handler needs exactly one parameter; none and two are both answered with -95.
    EXPECT_EQ(Run(KerningSpacing, 0x82C5, {}), -95);
    EXPECT_EQ(Run(KerningSpacing, 0x82C5, {1, 2}), -95);
}

TEST_F(FormatMenu, TheKerningDialogIsOpenedOnceAndBroughtToTheTopOverTheDocumentArea)
{
    EXPECT_EQ(Run(TypesetManualKerningDlg, 0x80C7), 0);
    EXPECT_EQ(EngSeamLastValue("CManualKerningDlg"), 104);
    // With creation made to fail the command answers -96. The switch stays off for the rest of the
    // test, so the later success can come only from the dialog that is already open.
    g_dlgFormatSeams.fKerningCreates = FALSE;
    EXPECT_EQ(Run(TypesetManualKerningDlg, 0x80C7), -96);

    HWND hDlg = CreateWindowExA(0, "STATIC", "Kern", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    // The area spans 100 to 300 across and 50 to 150 down, so its centre is 200, 100. A dialog of
    // 40 by 20 centred there has its corner at 180, 90.
    HWND hArea = CreateWindowExA(0, "STATIC", "Area", WS_POPUP, 100, 50, 200, 100, nullptr, nullptr, nullptr, nullptr);
    g_hWndMDIClient = hArea;
    // The window handle together with template 104 makes the kerning dialog appear to be open
    // already.
    g_dlgModelessSeams.hDlg = hDlg;
    g_dlgModelessSeams.uTemplate = 104;
    EngSeamCallsClear();
    EXPECT_EQ(Run(TypesetManualKerningDlg, 0x80C7), 0) << "the open one serves";
    EXPECT_TRUE(EngSeamCalls().empty());
    RECT rc{};
    ASSERT_TRUE(GetWindowRect(hDlg, &rc));
    EXPECT_EQ(rc.left, 180) << "centred over the document area, its size kept";
    EXPECT_EQ(rc.top, 90);
    EXPECT_EQ(rc.right - rc.left, 40);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    // The globals let go of both windows before these are destroyed, so no later test meets a dead
    // handle.
    g_hWndMDIClient = nullptr;
    g_dlgModelessSeams = DLGMODELESSSEAMS{};
    DestroyWindow(hArea);
    DestroyWindow(hDlg);
}

// The dialog manager's placement: centred over the reference, kept inside the screen.
TEST(DialogPlacement, CentresOverTheReferenceInsideTheScreen)
{
    // The edge cases are built from the real screen size, so they hold on any screen that passes
    // the two checks below.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(cxScreen, 400);
    ASSERT_GT(cyScreen, 300);
    struct ROW {
        const char* name;
        RECT rcRef;     // the reference window; empty: none
        int cx, cy;     // the dialog's size
        POINT ptWant;   // its top-left corner afterwards
    };
    // In the second row the centre is 120, 60, so 80 by 40 starts at 80, 40. At the right edge
    // centring would give cxScreen - 30, which is pulled back to cxScreen - 60. A dialog larger
    // than the screen keeps its top-left corner visible at 0, 0 and runs over on the other sides.
    const ROW rows[] = {
        {"centred", {100, 50, 300, 150}, 40, 20, {180, 90}},
        {"wider than the reference", {100, 50, 140, 70}, 80, 40, {80, 40}},
        {"past the right and bottom edges", {cxScreen - 20, cyScreen - 10, cxScreen + 20, cyScreen + 10}, 60, 30,
         {cxScreen - 60, cyScreen - 30}},
        {"past the left and top edges", {-50, -40, 10, 0}, 60, 30, {0, 0}},
        {"larger than the screen", {0, 0, 10, 10}, cxScreen + 10, cyScreen + 10, {0, 0}},
        {"no reference: the screen", {0, 0, 0, 0}, 100, 50, {(cxScreen - 100) / 2, (cyScreen - 50) / 2}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hRef = nullptr;
        // Equal left and right edges mark the row without a reference; the handle then stays null
        // and the screen is used instead.
        if (row.rcRef.right != row.rcRef.left)
            hRef = CreateWindowExA(0, "STATIC", "Ref", WS_POPUP, row.rcRef.left, row.rcRef.top,
                                   row.rcRef.right - row.rcRef.left, row.rcRef.bottom - row.rcRef.top, nullptr,
                                   nullptr, nullptr, nullptr);
        // The window starts at 7, 9, which is no row's goal, so a dialog that was not moved fails
        // the check.
        HWND hDlg = CreateWindowExA(0, "STATIC", "Dlg", WS_POPUP, 7, 9, row.cx, row.cy, nullptr, nullptr, nullptr,
                                    nullptr);
        EXPECT_TRUE(DBMPositionWindow(hDlg, hRef, 15, 1));
        RECT rc{};
        ASSERT_TRUE(GetWindowRect(hDlg, &rc));
        EXPECT_EQ(rc.left, row.ptWant.x);
        EXPECT_EQ(rc.top, row.ptWant.y);
        EXPECT_EQ(rc.right - rc.left, row.cx) << "the size is kept";
        EXPECT_EQ(rc.bottom - rc.top, row.cy);
        DestroyWindow(hDlg);
        if (hRef != nullptr)
            DestroyWindow(hRef);
    }
    EXPECT_FALSE(DBMPositionWindow(nullptr, nullptr, 15, 1)) << "no window, nothing placed";
}

// The delay-codes tests: 0x0098 opens kind 18 as the sub-document code would, RevealCodes keeps
// the window's show-codes byte.
DOCWNDINFO* s_pFcInfo;
int FcOpenDelayCodes(CQMToken* pToken)
{
    (void)FcRecord(pToken);
    // Set after recording, because DelayCodes goes by this kind to tell whether the sub-document
    // opened. A handler that answers 0 without setting it makes the command fail.
    g_eng.doc.wContextKind = 18;
    return 0;
}
int FcReveal(CQMToken* pToken)
{
    (void)FcRecord(pToken);
    // Goes through s_pFcInfo since a plain handler function cannot reach the fixture's m_info.
    // SetUp must have set that pointer first.
    s_pFcInfo->showCodes = BYTE(pToken->ParamValue(0));
    return 0;
}

// The bar is a real feature bar: the window gets a frame, whose bar area holds the bar's
// controls, built from the program's template 201.
class DelayCodesTest : public FormatMenu {
protected:
    void SetUp() override
    {
        FormatMenu::SetUp();
        s_pFcInfo = &m_info;
        Text({Ch("ab")}, 1);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "DelayCodesFrame";
        // The class stays registered for the whole process, so for later tests this call fails and
        // the existing class serves; the result is therefore not checked.
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                   nullptr, nullptr);
        // The frame and the bar list must both be in the window record before a test runs
        // DelayCodes, or there is no place to show the bar.
        m_info.frameWnd = m_hFrame;
        m_info.featureBars = &m_bars;
        // The language resources as the program loads them, one module for every template.
        m_hSavedRes = AfxGetResourceHandle();
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(0x400000));
    }
    void TearDown() override
    {
        g_edtDelayCodes = EDTDELAYCODES{};
        // Destroying the frame takes its child windows along, so the pointers to the bar area and
        // the bar list are cleared below before the base class finishes.
        DestroyWindow(m_hFrame);
        AfxSetResourceHandle(m_hSavedRes);
        m_info.featureBars = nullptr;
        m_info.featureBarArea = nullptr;
        g_eng.doc.wContextKind = 0;
        FormatMenu::TearDown();
    }
    // Clicks a button of the shown bar as its WM_COMMAND reaches the area.
    void Press(int nId)
    {
        // The bar must be open, or there is no area to search and the button is not found.
        const HWND hButton = GetDlgItem(m_info.featureBarArea, nId);
        ASSERT_NE(hButton, nullptr) << "button " << nId;
        // WM_COMMAND carries the control number in the low word, the notification in the high word
        // and the button's handle as the last argument. SendMessageA returns after the message was
        // handled, so the recorded tokens can be read at once.
        SendMessageA(m_info.featureBarArea, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    }
    static bool BarOpen() { return FrmFindFeatureBar(327) != nullptr; }
    HWND m_hFrame = nullptr;
    HINSTANCE m_hSavedRes = nullptr;
    FEATUREBARLIST m_bars{};
    // This and the next handler record the token and also change state, since DelayCodes depends
    // on the context kind and on the show-codes byte. The handlers after them just record.
    CTokTestHandler m_open{0x0098, CMDENTRY{FcOpenDelayCodes, 0, 0, nullptr, 0}};
    CTokTestHandler m_reveal{0x823C, FcReveal};
    CTokTestHandler m_exit = Product(0x0103);
    CTokTestHandler m_b61{0x80DE, FcRecord};
    CTokTestHandler m_b62{0x80EF, FcRecord};
    // Commands 0x8010 and 0x8064 are dialog launchers elsewhere in these tests; here they are
    // recorded so that pressing a button opens no dialog.
    CTokTestHandler m_b63{0x8010, FcRecord};
    CTokTestHandler m_b64{0x8064, FcRecord};
};

// The command must remember that it switched the codes on itself, because closing the bar undoes
// that and nothing else.
TEST_F(DelayCodesTest, RevealCodesSwitchedOnByTheCommandGoOffWithTheBar)
{
    // m_info starts with showCodes at 0, so opening the sub-document is followed by 0x823C with 1.
    EXPECT_EQ(Run(DelayCodes, 0x8282, {3}), 0);
    EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{0x0098, {3}, {}}, {0x823C, {1}, {}}}));
    EXPECT_TRUE(BarOpen());
    EXPECT_EQ(m_info.showCodes, 1);
    s_fcSent.clear();
    FrmCloseFeatureBar(327);
    EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{0x823C, {0}, {}}}));
    EXPECT_EQ(m_info.showCodes, 0);
}

// The counterpart: the codes were on before, so 0x823C is sent neither on opening nor on closing.
TEST_F(DelayCodesTest, RevealCodesAlreadyOnStayOn)
{
    m_info.showCodes = 1;
    EXPECT_EQ(Run(DelayCodes, 0x8282, {3}), 0);
    EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{0x0098, {3}, {}}}));
    s_fcSent.clear();
    FrmCloseFeatureBar(327);
    EXPECT_TRUE(s_fcSent.empty());
    EXPECT_EQ(m_info.showCodes, 1);
}

TEST_F(DelayCodesTest, TheBarsButtons)
{
    // With the codes already on, no 0x823C is sent when the bar closes, and button 60 is left with
    // 0x0103 as its single token.
    m_info.showCodes = 1;
    ASSERT_EQ(Run(DelayCodes, 0x8282, {1}), 0);
    ASSERT_TRUE(BarOpen());
    const struct {
        UINT uControl;
        WORD wSent;
    } rows[] = {{61, 0x80DE}, {62, 0x80EF}, {63, 0x8010}, {64, 0x8064}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uControl);
        s_fcSent.clear();
        Press(int(row.uControl));
        EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{row.wSent, {}, {}}}));
    }
    s_fcSent.clear();
    Press(60);
    EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{0x0103, {}, {}}}));
    EXPECT_FALSE(BarOpen()) << "60 closes the bar";
}

// A wrong number of parameters is refused before anything is sent, so the sub-document is not
// opened by mistake.
TEST_F(DelayCodesTest, OneParameterAndTheSubDocumentOpenAreNeeded)
{
    EXPECT_EQ(Run(DelayCodes, 0x8282, {}), -95);
    EXPECT_EQ(Run(DelayCodes, 0x8282, {1, 2}), -95);
    EXPECT_TRUE(s_fcSent.empty());

    // The sub-document did not open.
    CTokTestHandler refuse = Product(0x0098);
    // The handler for 0x0098 now records and answers 0 but leaves the context kind at 0. That
    // alone must give -96 and keep the bar closed.
    EXPECT_EQ(Run(DelayCodes, 0x8282, {1}), -96);
    EXPECT_FALSE(BarOpen());
}

TEST_F(DelayCodesTest, NoBarInTheQuietInputStateAndAFatalErrorWhenItCannotShow)
{
    g_appSeams.dwInputState = kAppInputQuiet;
    // In the quiet state the missing bar is no failure: the command still answers 0.
    EXPECT_EQ(Run(DelayCodes, 0x8282, {1}), 0);
    EXPECT_FALSE(BarOpen());
    g_appSeams.dwInputState = 0;
    // A window without a frame has nowhere to show a bar.
    m_info.frameWnd = nullptr;
    // Here a bar is wanted and cannot be shown, so the command answers -96 and reports fatal error
    // 5.
    EXPECT_EQ(Run(DelayCodes, 0x8282, {1}), -96);
    m_info.frameWnd = m_hFrame;
    EXPECT_EQ(AppErrorLastFatal(), 5);
}

int s_nFcMarginRelease;
// Samples the margin release flag while the inner command runs. Afterwards would be too late,
// since BackTab has cleared it by the time it returns.
int FcSeeMarginRelease(CQMToken* /*pToken*/)
{
    s_nFcMarginRelease = g_eng.bMarginRelease;
    return 0;
}

TEST_F(FormatMenu, BackTabReleasesTheMarginOnlyOutsideTheAlternateTabMode)
{
    CTokTestHandler backTab(0x00A6, CMDENTRY{FcSeeMarginRelease, 0, 0, nullptr, 0});
    for (BYTE bAlt : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(int(bAlt));
        g_eng.fAltTabMode = bAlt;
        // Neither outcome is -1, so a handler that was not called shows up as a failure.
        s_nFcMarginRelease = -1;
        EXPECT_EQ(Run(BackTab, 0x810A), 0);
        // In the normal mode the flag is 1 during the command; in the alternate tab mode it stays
        // 0.
        EXPECT_EQ(s_nFcMarginRelease, bAlt != 0 ? 0 : 1);
        EXPECT_EQ(g_eng.bMarginRelease, 0) << "cleared afterwards";
    }
    g_eng.fAltTabMode = 0;
}

TEST_F(FormatMenu, HeaderFooterPlacementSendsTheOccurrence)
{
    CTokTestHandler occurrence = Product(0x0289);
    // The parameter is passed on unchanged under another command number; without one the answer is
    // -95 again.
    EXPECT_EQ(Run(HeaderFooterPlacement, 0x8287, {2}), 0);
    EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{0x0289, {2}, {}}}));
    EXPECT_EQ(Run(HeaderFooterPlacement, 0x8287, {}), -95);
}

TEST_F(FormatMenu, DefaultTabsFromTheResourceStrings)
{
    CTokTestHandler tabSet = Product(0x00A0);
    // Loads the given resource strings, sets the tabs and returns the values of the token sent, or
    // an empty list unless exactly one was sent. String 4121 is the placeholder: a setting equal
    // to it takes its default. The result is one leading value, then each stop's position followed
    // by 0. In the first case the stops run -200, 400, 1000, 1600, and 2200 would pass the width
    // of 2000.
    const auto run = [&](const char* pszOrigin, const char* pszOffset, const char* pszStep, WORD wMargin, LONG lWidth) {
        RESMODULE language{kWresModuleLanguage,
                           {{4121, "(default)"}, {4122, pszOrigin}, {4123, pszOffset}, {4124, pszStep}}};
        EXPECT_TRUE(WresTestUseModules({language}, "tabs-test.qrs"));
        s_fcSent.clear();
        EXPECT_EQ(EdtSetDefaultTabs(wMargin, lWidth), 0);
        return s_fcSent.size() == 1 ? s_fcSent[0].values : std::vector<LONG>{};
    };
    // The placeholder: origin 1200, offset 0, step 600; stops at margin + offset - origin.
    EXPECT_EQ(run("(default)", "(default)", "(default)", 1000, 2000),
              (std::vector<LONG>{1, -200, 0, 400, 0, 1000, 0, 1600, 0}));
    // Numbers of their own; an unset margin counts as 0 with origin 0.
    EXPECT_EQ(run("100", "50", "300", 0xFFFF, 700), (std::vector<LONG>{0, -50, 0, 250, 0, 550, 0}));
    // A negative width is no bound: 40 stops at most.
    EXPECT_EQ(run("0", "0", "10", 0, -1).size(), 1u + 2 * 40);
    // Text that is no number, and a step below 1, take the defaults.
    EXPECT_EQ(run("x", "0", "0", 1200, 1300), (std::vector<LONG>{1, 0, 0, 600, 0, 1200, 0}));
    WresReset();
}

TEST_F(FormatMenu, TheLanguageDialogSendsTheChangedCodeAndSwitches)
{
    CTokTestHandler language = Product(0x00C3);
    CTokTestHandler proofwell = Product(0x01C9);
    // The two letters are packed with the first in the low byte, so EN is 0x4E45.
    g_eng.wDocLanguage = WORD('E' | ('N' << 8));
    // The setting is kept for the end of the test and starts at 0, so the 1 found later must come
    // from the dialog's choice.
    const DWORD dwSavedLrs = g_appTableSettings.fUseLrsDatabase;
    g_appTableSettings.fUseLrsDatabase = 0;

    // Cancelled: nothing.
    g_wutlLangSeams.nAnswer = IDCANCEL;
    // A choice is supplied although the dialog is cancelled, to show that it is ignored. Three
    // bytes take in the closing zero.
    std::memcpy(g_wutlLangSeams.szChosen, "DE", 3);
    EXPECT_EQ(Run(LanguageDlg, 0x80D8), -97);
    EXPECT_TRUE(s_fcSent.empty());

    // A new code, the tools disabled, the LRS switch on.
    g_wutlLangSeams.nAnswer = IDOK;
    g_wutlLangSeams.lFlags = kWutlLangDisableTools;
    g_wutlLangSeams.lUseLrs = 1;
    EngSeamCallsClear();
    EXPECT_EQ(Run(LanguageDlg, 0x80D8), 0);
    // The language goes first, then 0x01C9 with 1 for the disabled tools.
    EXPECT_EQ(s_fcSent, (std::vector<FCSENT>{{0x00C3, {}, "DE"}, {0x01C9, {1}, {}}}));
    EXPECT_EQ(EngSeamLastValue("TblApplyTokenToCells"), 0x00C3) << "the cells take it too";
    EXPECT_EQ(g_appTableSettings.fUseLrsDatabase, 1u);
    EXPECT_TRUE(WutlLanguageObject()->fUseLrs);

    // The same choice again: the code in force is DE now only when the document says so.
    g_eng.wDocLanguage = WORD('D' | ('E' << 8));
    s_fcSent.clear();
    g_wutlLangSeams.lFlags = 0;
    EXPECT_EQ(Run(LanguageDlg, 0x80D8), 0);
    EXPECT_TRUE(s_fcSent.empty()) << "the tools query answers 'enabled', the choice agrees";

    g_wutlLangSeams.fObjectFails = TRUE;
    // The object made earlier would still serve, so it has to be dropped before the failure to
    // create one can be seen.
    WutlLanguageObjectReset();
    EXPECT_EQ(Run(LanguageDlg, 0x80D8), -96);
    g_appTableSettings.fUseLrsDatabase = dwSavedLrs;
    g_eng.wDocLanguage = 0;
}

}  // namespace
