// imerun_test.cpp: the inline composition run: compositions of a Japanese or Korean installation
// written into a real text between the start and end codes with their clause attributes,
// rewritten as the composition changes, removed on a cancel and replaced by the result.
#include "docwnd/ime.h"

#include "engine/instest.h"

#include "core/appservices.h"
#include "core/settings.h"
#include "core/token.h"
#include "docwnd/screen.h"
#include "docwnd/tokentext.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/fontlists.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "frame/docwndinfo.h"
#include "frame/frmseams.h"
#include "frame/seams.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"

#include "support/actualfonts.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that hands its input-method messages to the input-method object, as the document
// window does.
LRESULT CALLBACK ImeRunWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Only WM_IME_SETCONTEXT fills this. For the other messages, a nonzero answer from the handler
    // ends the message with 0, and a zero answer leaves the switch, so that DefWindowProcA still
    // does the default processing.
    LRESULT lResult = 0;
    CIME32* p = g_pAppIme;
    // Messages can reach a window of this class while no input-method object exists; they then get
    // the default processing alone.
    if (p != nullptr) {
        switch (uMsg) {
        case WM_IME_STARTCOMPOSITION:
            if (p->OnStartComposition(hWnd))
                return 0;
            break;
        case WM_IME_COMPOSITION:
            if (p->OnComposition(hWnd, wParam, lParam))
                return 0;
            break;
        case WM_IME_ENDCOMPOSITION:
            if (p->OnEndComposition(hWnd))
                return 0;
            break;
        case WM_IME_NOTIFY:
            if (p->OnNotify(hWnd, wParam))
                return 0;
            break;
        case WM_IME_SETCONTEXT:
            if (p->OnSetContext(hWnd, wParam, lParam, &lResult))
                return lResult;
            break;
        default:
            break;
        }
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A run code with its data byte.
BYTES RunCode(BYTE b)
{
    // The data byte alone tells the codes apart: 128 opens the run, 129 closes it, and an ATTR_
    // value opens a clause of that attribute.
    return W(kVwImeRunCode, 0, {b});
}

// Fixture with a real window, its input context and a new input-method object for each test.
// Compose and the InputIme calls drive the run directly, without a message, while the
// WM_IME_NOTIFY messages of later tests go through the window procedure. The globals set here
// outlive a test, so SetUp gives them known values and TearDown puts back or clears what would
// disturb the next one.
class ImeRunTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        m_savedCountry = g_bAppCountryId;
        // Country 1 is the Japanese installation, where compositions are written inline; tests
        // that need 2 (Korean) or 0 (not inline) set it themselves.
        g_bAppCountryId = 1;
        g_vwWnd.hImeRun = 0;
        g_vwWnd.fImeForceWindow = FALSE;
        g_vwWnd.dwImeState = 0;
        // Created before the window, because the window procedure reads this pointer for each
        // message, those sent during creation included.
        g_pAppIme = new CIME32;
        // The record is global and grows with each KeyType, so it is emptied before the hook goes
        // in.
        g_docTestKeyTyped.clear();
        TestSetTokenHook(DocTestRecordKeyTyped);
        WNDCLASSA wc{};
        wc.lpfnWndProc = ImeRunWndProc;
        wc.lpszClassName = "ImeRunTestWnd";
        // The class stays registered for the life of the process. From the second test on this
        // call fails and the class already there serves, which is why only the window's creation
        // is asserted.
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "ImeRunTestWnd", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        g_pAppIme->AttachContext(m_hWnd);
        SetFocus(m_hWnd);
    }
    void TearDown() override
    {
        // A test that stopped at a failed ASSERT may still be composing. The run is cancelled
        // first, while the text, the window and the input-method object it needs all exist.
        if (InputImeComposing())
            InputImeCancel();
        // The context goes before its window, since it is looked up by the window's handle.
        g_pAppIme->DestroyWindowContext(m_hWnd);
        DestroyWindow(m_hWnd);
        TestSetTokenHook(nullptr);
        delete g_pAppIme;
        g_pAppIme = nullptr;
        // A mark still held here is given back before the base class takes the engine down; zero
        // means that no run holds one.
        if (g_vwWnd.hImeRun != 0)
            EngMarkFree(g_vwWnd.hImeRun);
        g_vwWnd.hImeRun = 0;
        g_bAppCountryId = m_savedCountry;
        InsTest::TearDown();
    }
    static void Compose(const char16_t* psz, int nCursor, std::vector<BYTE> attr = {})
    {
        // Without attributes a null pointer is passed, and the tests below expect the whole run as
        // one ATTR_INPUT clause. No length is passed, so a list that is given needs one byte for
        // each character of the text.
        InputImeCompose(reinterpret_cast<const WCHAR*>(psz), nCursor, attr.empty() ? nullptr : attr.data());
    }
    HWND m_hWnd = nullptr;
    BYTE m_savedCountry = 0;
};

TEST_F(ImeRunTest, TwoClausesAreWrittenBetweenTheRunCodesAndTheResultReplacesThem)
{
    // The cursor stands between x and y, so that text on both sides shows whether the run disturbs
    // its neighbours.
    Make({Ch("x"), Ch("y")}, 1);
    // The first two characters share an attribute and form one clause; the third starts another.
    // The run is therefore 128, 1, "ab", 2, "c", 129: one clause code for each change of
    // attribute, not one for each character.
    Compose(u"abc", 3, {ATTR_TARGET_CONVERTED, ATTR_TARGET_CONVERTED, ATTR_CONVERTED});
    ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_TARGET_CONVERTED), Ch("ab"), RunCode(ATTR_CONVERTED), Ch("c"), RunCode(129),
                Ch("y")});
    // Positions count the stored text, in which a code takes up room too. The expected place is
    // thus the length of everything up to and including the end code, not the number of visible
    // characters.
    EXPECT_EQ(Cursor(), Txt({Ch("x"), RunCode(128), RunCode(1), Ch("ab"), RunCode(2), Ch("c"), RunCode(129)}).size())
        << "the engine steps past the end code";
    EXPECT_NE(g_vwWnd.hImeRun, 0);
    EXPECT_EQ(g_vwWnd.dwImeState & kVwImeOwnWindow, 0u) << "no composition window of the input method";
    EXPECT_TRUE(g_docTestKeyTyped.empty()) << "nothing is typed while composing";

    // The result differs from the composition on purpose: its backslash must arrive as character
    // 0x040C. The result is looked for in the recorded KeyType and not in the text, which has to
    // be back to x and y.
    InputImeCommit(reinterpret_cast<const WCHAR*>(u"ab\\"));
    ExpectText({Ch("x"), Ch("y")});
    EXPECT_EQ(Cursor(), 1u) << "back where the run began";
    EXPECT_EQ(g_vwWnd.hImeRun, 0);
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"ab\x040C"}) << "one KeyType of the result";
    EXPECT_EQ(g_pAppIme->CompositionDepth(), 0);
}

TEST_F(ImeRunTest, EachChangeRewritesTheRunFromTheFirstChangedCharacter)
{
    Make({Ch("x")}, 1);
    Compose(u"ab", 2);
    ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_INPUT), Ch("ab"), RunCode(129)});
    // The composition grows at its end: "ab" stays and "d" must land before the end code, not
    // after it.
    Compose(u"abd", 3);
    ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_INPUT), Ch("abd"), RunCode(129)});
    // Both the second character and its attribute change, so a new clause code has to appear
    // between the kept "a" and "q". The check is on the resulting text, not on how much of it was
    // rewritten.
    Compose(u"aq", 2, {ATTR_INPUT, ATTR_TARGET_CONVERTED});
    ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_INPUT), Ch("a"), RunCode(ATTR_TARGET_CONVERTED), Ch("q"), RunCode(129)});
    // The input method's cursor inside the run: the engine stands before that character.
    Compose(u"aq", 1, {ATTR_INPUT, ATTR_TARGET_CONVERTED});
    // Cursor 1 lies between the two clauses. The engine is expected past the clause code of "q",
    // directly before the character, while the text stays the same.
    EXPECT_EQ(Cursor(), Txt({Ch("x"), RunCode(128), RunCode(0), Ch("a"), RunCode(1)}).size());
    ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_INPUT), Ch("a"), RunCode(ATTR_TARGET_CONVERTED), Ch("q"), RunCode(129)});
    // An emptied composition takes the run away.
    Compose(u"", 0);
    ExpectText({Ch("x")});
    EXPECT_EQ(g_vwWnd.hImeRun, 0);
}

TEST_F(ImeRunTest, ACancelLeavesTheTextAsBefore)
{
    const struct {
        const char* name;
        BYTE bCountry;
    } rows[] = {{"Japanese", 1}, {"Korean: every message rewrites the whole run", 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_bAppCountryId = r.bCountry;
        // The text is made anew for each row, so the second country does not start from what the
        // first one left.
        Make({Ch("x"), Ch("y")}, 1);
        Compose(u"k", 1);
        // A second composition before the cancel makes sure that a rewritten run is removed whole,
        // not just one written once.
        Compose(u"kl", 2);
        ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_INPUT), Ch("kl"), RunCode(129), Ch("y")});
        InputImeCancel();
        ExpectText({Ch("x"), Ch("y")});
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_EQ(g_vwWnd.hImeRun, 0);
        EXPECT_TRUE(g_docTestKeyTyped.empty());
    }
}

TEST_F(ImeRunTest, TheProgramCancelsItsRunThroughTheInputMethod)
{
    Make({Ch("x")}, 1);
    Compose(u"ab", 2);
    ASSERT_NE(g_vwWnd.hImeRun, 0);
    // The cancel starts at the window's input method here, not at InputImeCancel. The test pumps
    // no messages itself, so the run has to be gone by the time this call returns.
    g_pAppIme->CancelComposition(m_hWnd);
    ExpectText({Ch("x")});
    EXPECT_EQ(g_vwWnd.hImeRun, 0);
    EXPECT_FALSE(InputImeComposing());
}

// Every command sent, by number; the KeyType commands' texts as well.
std::vector<WORD> s_commands;
// Takes the place of the fixture's hook for one test. KeyType, number 2, is handed on to the usual
// recorder so that the typed texts are still collected; other commands are just noted and answered
// with 0.
int RecordCommand(CQMToken* pToken)
{
    s_commands.push_back(pToken->m_wNumber);
    return pToken->m_wNumber == 2 ? DocTestRecordKeyTyped(pToken) : 0;
}

TEST_F(ImeRunTest, AnInlineCompositionReplacesTheSelectionFirst)
{
    Make({Ch("x")}, 1);
    // The list is static and keeps its entries between tests, and front() below has to be the
    // first command of this composition.
    s_commands.clear();
    TestSetTokenHook(RecordCommand);
    DOCSTATE* const pSavedDoc = g_eng.hDocCurrent;
    // The selection flag is set on the engine's own document, so that document has to be the
    // current one; the earlier pointer is put back at the end.
    g_eng.hDocCurrent = &g_eng.doc;
    // Only the flag is set and no range is marked, which is why x is still in the text afterwards
    // and the recorded command is the evidence.
    g_eng.doc.wSelection = 1;
    Compose(u"a", 1);
    // Cleared by hand so that the second composition, further down, starts without a selection.
    g_eng.doc.wSelection = 0;
    ASSERT_FALSE(s_commands.empty());
    EXPECT_EQ(s_commands.front(), 0x0017) << "SelectDelete before the run is written";
    ExpectText({Ch("x"), RunCode(128), RunCode(ATTR_INPUT), Ch("a"), RunCode(129)});
    InputImeCancel();
    s_commands.clear();
    Compose(u"b", 1);
    EXPECT_TRUE(s_commands.empty()) << "nothing to delete without a selection";
    InputImeCancel();
    g_eng.hDocCurrent = pSavedDoc;
}

TEST_F(ImeRunTest, NoRunIsWrittenWhenTheCompositionIsNotInline)
{
    const struct {
        const char* name;
        BYTE bCountry;
        BOOL fForce;
    } rows[] = {{"the input method's window forced", 1, TRUE}, {"another country", 0, FALSE}};
    // Each row has a single cause: the first forces the window in a country that would compose
    // inline, the second leaves the window unforced in country 0.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_bAppCountryId = r.bCountry;
        g_vwWnd.fImeForceWindow = r.fForce;
        // The records of the previous row would otherwise be counted in this row's comparison.
        g_docTestKeyTyped.clear();
        Make({Ch("x")}, 1);
        Compose(u"ab", 2);
        ExpectText({Ch("x")});
        EXPECT_NE(g_vwWnd.dwImeState & kVwImeOwnWindow, 0u);
        InputImeCommit(reinterpret_cast<const WCHAR*>(u"ab"));
        EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"ab"}) << "the result still arrives as one KeyType";
        ExpectText({Ch("x")});
    }
}

TEST_F(ImeRunTest, AnAttributeOfTheRunsOwnCodesCountsAsPlainInput)
{
    Make({}, 0);
    // Written as they are, these two bytes would look like an end and a start code inside the run.
    // Both are taken as ATTR_INPUT, and being equal then, the two characters share one clause.
    Compose(u"ab", 2, {kVwImeRunEnd, kVwImeRunStart});
    ExpectText({RunCode(128), RunCode(ATTR_INPUT), Ch("ab"), RunCode(129)});
    InputImeCancel();
    ExpectText({});
}

TEST_F(ImeRunTest, TheWindowsContextIsDetachedMovedAndItsOpenStateSwitchedAndRestored)
{
    HWND hOther = CreateWindowExA(0, "ImeRunTestWnd", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    const HIMC hOwn = ImmGetContext(m_hWnd);
    ASSERT_NE(hOwn, nullptr);
    // The handle is released but its value is kept: the context goes on living with the window,
    // and the value is compared again after the move.
    ImmReleaseContext(m_hWnd, hOwn);

    // Opened first, so that the switch to closed can be seen and the restore has a different state
    // to return to.
    ASSERT_TRUE(ImmSetOpenStatus(hOwn, TRUE));
    g_pAppIme->SwitchOpenState(m_hWnd, FALSE);
    EXPECT_FALSE(ImmGetOpenStatus(hOwn));
    g_pAppIme->RestoreOpenState(m_hWnd);
    EXPECT_TRUE(ImmGetOpenStatus(hOwn)) << "the state before the switch";

    g_pAppIme->MoveContext(m_hWnd, hOther);
    const HIMC hMoved = ImmGetContext(hOther);
    // The very same context must turn up at the other window; a new one made for it would not do.
    EXPECT_EQ(hMoved, hOwn);
    ImmReleaseContext(hOther, hMoved);
    g_pAppIme->DetachContext(hOther);
    EXPECT_EQ(ImmGetContext(hOther), nullptr) << "input-method input off for the window";
    DestroyWindow(hOther);
}

// The cursor's current font is a font of the library: a Shift-JIS face (character set 128)
// or a plain one (character set 0).
class ImeFontTest : public ImeRunTest {
protected:
    static constexpr const char* kSjisFace = "QM Ime Sjis";
    static constexpr const char* kPlainFace = "QM Ime Plain";
    void SetUp() override
    {
        ImeRunTest::SetUp();
        for (const char* pszFace : {kSjisFace, kPlainFace}) {
            OFTTESTFACE f;
            f.strName = pszFace;
            f.sets = {0};
            // Comparing the pointers is enough, because the loop runs over these same two
            // constants. This flag is the only difference between the faces apart from the name.
            f.bShiftJis = pszFace == kSjisFace;
            OftRegisterTestFace(f);
        }
        m_doc.AssociateResolution(96, 96);
        // The engine now points at a member of the fixture, so TearDown has to clear this before
        // the object goes away.
        g_eng.fontSel.curFontDoc = &m_doc;
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, m_pArea), 1);
    }
    void TearDown() override
    {
        // The lists were created in the base fixture's area, so they are freed before the base
        // TearDown runs.
        EngFontListsFree(&g_eng.pfx.fonts);
        g_eng.fontSel.curFontDoc = nullptr;
        // The current font was chosen from this fixture's document and would otherwise stay set
        // for the next test.
        g_eng.curFont = ENGCURFONT{};
        OftClearTestFaces();
        ImeRunTest::TearDown();
    }
    // Makes the face, at 12 points, the cursor's current font.
    void UseFont(const char* pszFace)
    {
        // Zeroed first, so the copied name is terminated without a step of its own; the face has
        // to be shorter than szFace.
        OFTFontDescriptor d{};
        for (size_t i = 0; pszFace[i] != 0; ++i)
            d.szFace[i] = static_cast<WCHAR16>(pszFace[i]);
        // 12 points are 12/72 of an inch, a sixth; 200 units to a sixth makes 1200 units to the
        // inch.
        d.fSize = 200;
        d.nSizeUnits = kOftSizeUnitsQMU;
        WORD wFont = 0;
        ASSERT_TRUE(TestMakeCurrentActualFont(m_doc, d, &wFont));
    }
    // The window's context anew: no composition font given yet.
    void FreshContext()
    {
        // A composition font stays with its context. Without a new one, a font given in an earlier
        // row would show up in a row that expects none.
        g_pAppIme->DestroyWindowContext(m_hWnd);
        g_pAppIme->AttachContext(m_hWnd);
    }
    // The composition font the window's context was given; false when none.
    bool ContextFont(LOGFONTA* plf) const
    {
        const HIMC hImc = ImmGetContext(m_hWnd);
        const BOOL f = ImmGetCompositionFontA(hImc, plf);
        ImmReleaseContext(m_hWnd, hImc);
        return f != FALSE;
    }
    COFTDocument m_doc{nullptr, nullptr};
};

TEST_F(ImeFontTest, AFontWithACharacterSetOfItsOwnBecomesTheCompositionFont)
{
    enum { kStart, kOpenCandidates };
    const struct {
        const char* name;
        const char* face;
        BOOL fForceWindow;
        int nEvent;
        bool fFont;
    } rows[] = {
        {"inline start, Shift-JIS font", kSjisFace, FALSE, kStart, true},
        {"inline start, plain font", kPlainFace, FALSE, kStart, false},
        {"own-window start, Shift-JIS font", kSjisFace, TRUE, kStart, true},
        {"own-window start, plain font", kPlainFace, TRUE, kStart, false},
        {"inline candidate list, Shift-JIS font", kSjisFace, FALSE, kOpenCandidates, true},
        {"own-window candidate list: the input method places it", kSjisFace, TRUE, kOpenCandidates, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        UseFont(r.face);
        FreshContext();
        g_vwWnd.fImeForceWindow = r.fForceWindow;
        if (r.nEvent == kStart) {
            Compose(u"\u3042", 1);
            // The cancel ends the composition but leaves the font in the context, where it is read
            // below.
            InputImeCancel();
        } else {
            // SendMessageA returns after the handler has run, so its effect can be checked at
            // once. The window procedure passes on wParam only, and so a zero lParam is enough.
            SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
            EXPECT_NE(g_vwWnd.dwImeState & kVwImeCandidates, 0u);
            // Closes the list again, so that the next row does not begin with one open.
            SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0);
        }
        LOGFONTA lf{};
        ASSERT_EQ(ContextFont(&lf), r.fFont);
        if (r.fFont) {
            EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
            EXPECT_STREQ(lf.lfFaceName, kSjisFace);
            EXPECT_LT(lf.lfHeight, 0) << "the character height in pixels";
        }
        EXPECT_EQ(g_vwWnd.hImeRun, 0) << "the cancel leaves no run";
    }
    g_vwWnd.fImeForceWindow = FALSE;
}

}  // namespace

namespace {

// The candidate list placed by the program: a view on the window whose caret is known, two
// document units a pixel, scrolled right and down.
class ImeCandidateTest : public ImeFontTest {
protected:
    void SetUp() override
    {
        ImeFontTest::SetUp();
        m_view.hWnd = m_hWnd;
        m_view.scaleH = m_view.scaleV = VWSCALE{1, 2, 1};
        m_view.lLeftPos = 100;
        m_view.lTopPos = 400;
        m_view.lCaretX = 500;
        m_view.lCaretY = 1000;
        // The caret's height in document units. With the top at 1000, scrolled 400 and two units a
        // pixel, the caret reaches from (1000 - 400) / 2 = 300 to (1200 - 400) / 2 = 400.
        m_view.dwCaretPlacement = 200;
        m_info.view = &m_view;
        // The frame keeps a pointer to members of this fixture, which TearDown withdraws before
        // anything else.
        FrmSetCurDocWndInfo(&m_info);
        // The tests measure text, so a current font has to be there before the first of them.
        UseFont(kPlainFace);
        // The line's band, so that the measured positions stand where the text is.
        g_fmt.settings.wMarginLeft = 100;
        g_fmt.wColLeft = 50;
        g_fmt.wColRight = 9000;
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        ImeFontTest::TearDown();
    }
    CANDIDATEFORM Form() const
    {
        CANDIDATEFORM form{};
        // Index 0 is the first candidate list, the one the tests look at. A context whose list was
        // never placed is expected to answer with style 0.
        const HIMC hImc = ImmGetContext(m_hWnd);
        EXPECT_TRUE(ImmGetCandidateWindow(hImc, 0, &form));
        ImmReleaseContext(m_hWnd, hImc);
        return form;
    }
    // The x of the cursor as the formatter measures it, in document units.
    static LONG MeasuredX()
    {
        // Remeasuring brings lineWidth up to the cursor as it stands now, so the moment of the
        // call decides which position is measured.
        EngRemeasureLine();
        return LONG(g_fmt.lineWidth);   // the running width is the position on the page
    }
    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
};

TEST_F(ImeCandidateTest, TheListGoesBelowTheCaretAndLeavesTheRunsTextUncovered)
{
    Make({Ch("xy")}, 2);
    // Taken before composing, while the cursor stands where the run is going to begin.
    const LONG xStart = MeasuredX();
    Compose(u"abc", 3);
    ASSERT_NE(g_vwWnd.hImeRun, 0);
    // Placing the list involves measuring the run's text; this position shows afterwards that the
    // cursor was put back.
    const size_t iCursor = Cursor();
    SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
    const CANDIDATEFORM form = Form();
    EXPECT_EQ(form.dwIndex, 0u);
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_EXCLUDE));
    // The caret's lower point: (500 - 100) / 2 across, (1000 + 200 - 400) / 2 down.
    EXPECT_EQ(form.ptCurrentPos.x, 200);
    EXPECT_EQ(form.ptCurrentPos.y, 400);
    // The run's text, from its first character to past its last, on the one line.
    const LONG xEnd = MeasuredX();
    EXPECT_GT(xEnd, xStart) << "three characters wide";
    // Adding 1 before halving rounds half a pixel up: a start at 203 would give (103 + 1) / 2 =
    // 52.
    EXPECT_EQ(form.rcArea.left, (xStart - 100 + 1) / 2);
    EXPECT_EQ(form.rcArea.right, (xEnd - 100 + 1) / 2);
    EXPECT_EQ(form.rcArea.top, form.rcArea.bottom) << "a line without height where no page is laid out";
    // Measuring the run moved nothing.
    EXPECT_EQ(Cursor(), iCursor);
    ExpectText({Ch("xy"), RunCode(128), RunCode(ATTR_INPUT), Ch("abc"), RunCode(129)});
    InputImeCancel();
    ExpectText({Ch("xy")});
}

// The input method's own composition window, placed by the program at the caret of the view
// (two document units a pixel, scrolled 100 right and 400 down; caret at 500, 1000).
TEST_F(ImeCandidateTest, TheCompositionWindowStandsOnTheLineWithinItsLimits)
{
    Make({Ch("xy")}, 2);
    // The fixture does not restore these values, so the test saves them here and puts them back at
    // its end.
    const HWND hSavedWnd = g_vwWnd.hCurWnd;
    const FMTSTATE& f = g_fmt;
    const WORD wSavedLeft = f.wLimitLeft, wSavedRight = f.wLimitRight;
    const WORD wSavedAscent = f.lineRec.ascent, wSavedFontAscent = f.fontAscent;
    g_vwWnd.hCurWnd = m_hWnd;
    g_vwWnd.fImeForceWindow = TRUE;
    Compose(u"ab", 2);
    ASSERT_NE(g_vwWnd.dwImeState & kVwImeOwnWindow, 0u);
    // A window tall enough to hold the caret's line.
    ASSERT_TRUE(MoveWindow(m_hWnd, 0, 0, 600, 600, FALSE));
    RECT rcClient{};
    GetClientRect(m_hWnd, &rcClient);
    ASSERT_GT(rcClient.right, 200);
    ASSERT_GT(rcClient.bottom, 400);
    // Hides the fixture's Form, which reads the candidate list; this one reads the composition
    // window.
    const auto Form = [this] {
        COMPOSITIONFORM form{};
        const HIMC hImc = ImmGetContext(m_hWnd);
        EXPECT_TRUE(ImmGetCompositionWindow(hImc, &form));
        ImmReleaseContext(m_hWnd, hImc);
        return form;
    };
    EXPECT_EQ(Form().dwStyle, static_cast<DWORD>(CFS_RECT)) << "placed at the caret when the composition starts";

    const struct {
        const char* name;
        WORD wLeft, wRight;        // the line's limits, document units
        WORD wLineAscent, wFontAscent;
        LONG xLeft, xRight;        // the area's sides, pixels; -1 the client's right
        LONG y;                    // the point's and the area's top
    } rows[] = {
        {"within the client", 300, 400, 0, 0, 100, 150, 300},
        {"past both sides: clamped", 20, 9000, 0, 0, 0, -1, 300},
        {"no limits yet: the client's width", 0, 0, 0, 0, 0, -1, 300},
        {"a taller line lowers the point", 300, 400, 400, 200, 100, 150, 400},
        {"the cursor's font is the tallest", 300, 400, 200, 400, 100, 150, 300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Limits 300 and 400 give (300 - 100) / 2 = 100 and (400 - 100) / 2 = 150 pixels. 20 gives
        // -40, which becomes 0, and 9000 gives 4450, which becomes the client's right. Two zeros
        // mean that no limits are known, and the whole width is used.
        g_fmt.wLimitLeft = r.wLeft;
        g_fmt.wLimitRight = r.wRight;
        // The point goes down by how much the line's ascent exceeds the font's: 400 - 200 = 200
        // units are 100 pixels, so 300 becomes 400. With 200 and 400 the difference is negative
        // and the point stays at 300.
        g_fmt.lineRec.ascent = r.wLineAscent;
        g_fmt.fontAscent = r.wFontAscent;
        VwRepositionImeWindows();
        const COMPOSITIONFORM form = Form();
        EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_RECT)) << "the style is kept";
        EXPECT_EQ(form.ptCurrentPos.x, 200);
        EXPECT_EQ(form.ptCurrentPos.y, r.y);
        EXPECT_EQ(form.rcArea.left, r.xLeft);
        EXPECT_EQ(form.rcArea.right, r.xRight < 0 ? rcClient.right : r.xRight);
        EXPECT_EQ(form.rcArea.top, r.y);
        EXPECT_EQ(form.rcArea.bottom, rcClient.bottom);
    }

    // While caret placement is off the window stays where it is.
    g_vwWnd.fNoCaret = TRUE;
    // The caret's new place would be (900 - 100) / 2 = 400 pixels; the window keeps 200 until the
    // flag is cleared.
    m_view.lCaretX = 900;
    VwRepositionImeWindows();
    EXPECT_EQ(Form().ptCurrentPos.x, 200);
    g_vwWnd.fNoCaret = FALSE;
    VwRepositionImeWindows();
    EXPECT_EQ(Form().ptCurrentPos.x, 400) << "and follows the caret again";

    // The composition is ended before the globals are restored, so it finishes in the own-window
    // mode in which it began.
    InputImeCommit(reinterpret_cast<const WCHAR*>(u"ab"));
    g_vwWnd.fImeForceWindow = FALSE;
    g_vwWnd.hCurWnd = hSavedWnd;
    g_fmt.wLimitLeft = wSavedLeft;
    g_fmt.wLimitRight = wSavedRight;
    g_fmt.lineRec.ascent = wSavedAscent;
    g_fmt.fontAscent = wSavedFontAscent;
}

TEST_F(ImeCandidateTest, WithoutARunTheCaretIsKeptUncoveredAndAScrollMovesTheList)
{
    Make({Ch("xy")}, 2);
    SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
    CANDIDATEFORM form = Form();
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_EXCLUDE));
    // With no run to keep free, the area is the caret itself: a line without width at (500 - 100)
    // / 2 = 200.
    EXPECT_EQ(form.rcArea.left, 200);
    EXPECT_EQ(form.rcArea.right, 200);
    EXPECT_EQ(form.rcArea.top, 300) << "the caret's top";
    EXPECT_EQ(form.rcArea.bottom, 400) << "the caret's foot";

    // A scroll moves the open list with the caret; a closed one stays.
    m_view.lTopPos = 200;
    VwRepositionImeWindows();
    EXPECT_EQ(Form().ptCurrentPos.y, 500);
    SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0);
    // An open list would move to (1200 - 0) / 2 = 600; the closed one has to stay at 500.
    m_view.lTopPos = 0;
    VwRepositionImeWindows();
    EXPECT_EQ(Form().ptCurrentPos.y, 500);

    // The input method's own window: the input method places its list.
    const struct {
        const char* name;
        BOOL fForceWindow;
        DWORD dwStyle;
    } rows[] = {
        {"inline: placed", FALSE, CFS_EXCLUDE},
        {"own window: left alone", TRUE, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new context has no placement, so a style of CFS_EXCLUDE can only come from this row's
        // own messages.
        FreshContext();
        g_vwWnd.fImeForceWindow = r.fForceWindow;
        SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
        EXPECT_EQ(Form().dwStyle, r.dwStyle);
        // The placement is wiped while the list is still open. What is read next was therefore set
        // by the reposition call, not left over from the opening.
        FreshContext();
        VwRepositionImeWindows();
        EXPECT_EQ(Form().dwStyle, r.dwStyle) << "after a scroll";
        SendMessageA(m_hWnd, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0);
    }
    g_vwWnd.fImeForceWindow = FALSE;
}

}  // namespace
