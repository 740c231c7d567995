// The outline commands: the paragraph-number codes they write or rewrite, the commands the view
// toggles send, the launchers and the owner-drawn feature-bar button.
#include "cmdnumbers.h"
#include "codes/outlinefamily.h"
#include "engine/instest.h"

#include "codes/outline.h"
#include "codes/styseams.h"
#include "commands/outlinecmds.h"
#include "core/cmdtables.h"
#include "core/errreport.h"
#include "core/shelltest.h"
#include "dialogs/21/runseams.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "support/resumecreateanswer.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "format/handlers/structstate.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A paragraph number's codes as the outline engine inserts them.
BYTES Numbered(BYTE bLevel, BYTE bFlags)
{
    // The level byte is an index from 0, so level 3 is written as 2. The begin code carries the
    // level and the flags; the end code has no data.
    return Txt({W(kStyParaNumberBegin, 2, {0, 0, bLevel, bFlags}), W(kStyParaNumberEnd, 3)});
}

// The outline commands read and write global engine, format and view state. The fixture zeroes
// what they depend on before each test, and catches error reports in its own record so that a test
// can check their class and code.
class OutlineCmdTest : public InsBytesTest {
protected:
    void SetUp() override
    {
        InsBytesTest::SetUp();
        g_styOutline = STYOUTLINESTATE{};
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.wOpenStyle = 0;
        g_fmtStruct.bStyleLine = 0;
        g_eng.bOutlineState = 0;
        g_eng.fOutlineLock = 0;
        g_dlgRunSeams = DLGRUNSEAMS{};
        // The report pointer is kept so that TearDown can put it back before m_report goes away
        // with the fixture.
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = &m_report;
        // Dialog runs are counted from the recorded calls, so entries left by an earlier test
        // would spoil those counts.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_pAppErrorReport = m_pSavedReport;
        g_styOutline = STYOUTLINESTATE{};
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.wOpenStyle = 0;
        // Tests enter style numbers in this table for single levels. Clearing the whole table
        // keeps a later test from finding a style for its outline.
        std::fill(std::begin(g_eng.awCurOutlineIds), std::end(g_eng.awCurOutlineIds), WORD(0));
        g_fmtStruct.bStyleLine = 0;
        g_eng.fOutlineLock = 0;
        g_eng.doc.bDocMode = 0;
        InsBytesTest::TearDown();
    }
    // Passes the values as integer parameters in list order and calls the command directly,
    // without the dispatcher.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> values)
    {
        CQMToken tok(wNumber);
        // With an empty list the parameter count is never set, so the command sees a token without
        // parameters. The tests for a missing level or state rely on this.
        if (values.size() != 0)
            (void)tok.SetParamCount(UINT(values.size()));
        UINT i = 0;
        for (LONG l : values)
            (void)tok.SetParamInteger(i++, l);
        return pfn(&tok);
    }
    ERRORREPORT m_report{};
    ERRORREPORT* m_pSavedReport = nullptr;
};

TEST_F(OutlineCmdTest, ParagraphSetNumberStoresTheLevelAsGivenAndTheValueLessOne)
{
    struct Row {
        const char* name;
        LONG lLevel;
        LONG lStart;
        // The second byte is the level as given, even 9. The value is stored less one and low byte
        // first: 300 becomes 299, which is 0x012B, so 0x2B, 0x01.
        BYTES data;
    };
    const Row rows[] = {
        {"StartValue 1 stores 0", 2, 1, {1, 2, 0, 0}},
        {"the level is not reduced", 9, 300, {1, 9, 0x2B, 0x01}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 0);
        EXPECT_EQ(Run(ParagraphSetNumber, 0x0341, {r.lLevel, r.lStart}), 0);
        ExpectText({W(0x06D8, 0, r.data), Ch("ab")});
    }
}

TEST_F(OutlineCmdTest, InsertParagraphNumberTakesLevelsOneToEight)
{
    struct Row {
        const char* name;
        // The list only refers to its values. They live as long as the rows array because that
        // array is initialised in place; rows copied into a vector would be left pointing at
        // values that are gone.
        std::initializer_list<LONG> values;
        // Levels outside 1 to 8 insert nothing, yet they answer differently: 0 gives 0, while 9
        // gives the level itself.
        int nAnswer;
        BYTES inserted;
    };
    const Row rows[] = {
        {"level 0 changes nothing", {0, 1}, 0, {}},
        {"level 9 changes nothing", {9, 0}, 9, {}},
        {"level 3 automatic", {3, 1}, 0, Numbered(2, kStyParaNumberAuto)},
        {"level 8 fixed", {8, 0}, 0, Numbered(7, kStyParaNumberFixed)},
        {"any other insert type is fixed", {1, 5}, 0, Numbered(0, kStyParaNumberFixed)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 0);
        EXPECT_EQ(Run(OutlineInsertParagraphNumber, 0x03EA, r.values), r.nAnswer);
        // For the refused levels the inserted part is empty, so this checks that the text is still
        // just "ab".
        ExpectText({r.inserted, Ch("ab")});
    }
}

TEST_F(OutlineCmdTest, ParagraphNumberLevelsWhileNumberingRuns)
{
    g_fmtStruct.bStyleLine = kFmtStyleLineBegin;   // the paragraph belongs to an outline
    g_eng.wCurOutline = 1;                         // a numbers-only outline numbers paragraphs
    g_eng.bCurOutlineFlags = 0x04;
    // The third data byte is the level index, so 3 means level 4. The row without a Level at the
    // paragraph's start must pick this up.
    const BYTES level4 = W(0x04DD, 0, {0, 0, 3});  // the paragraph's current level is 4
    struct Row {
        const char* name;
        std::initializer_list<LONG> values;
        // The cursor counts the pieces given to Make, not bytes: 1 stands between "a" and the
        // level code.
        size_t iCursor;
        BYTES inserted;
    };
    const Row rows[] = {
        {"Level 12 uses index 8 and fixes the number", {12}, 0, Numbered(8, kStyParaNumberFixed)},
        {"Level 2 fixed", {2}, 1, Numbered(1, kStyParaNumberFixed)},
        {"no Level: the current level at the start", {}, 0, Numbered(3, kStyParaNumberAuto)},
        {"no Level inside the paragraph: no levels", {}, 1, Numbered(0, kStyParaNumberAuto)},
        {"an explicit Level 0 counts 0", {0}, 0, Numbered(0, kStyParaNumberAuto)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), level4, Ch("b")}, r.iCursor);
        // Equal offsets before and after mean that the new number lies behind the insertion point,
        // because the command goes back to where it started.
        const DWORD dwBefore = Cursor();
        EXPECT_EQ(Run(OutlineParagraphNumber, 0x0263, r.values), 0);
        // The number goes in at the cursor, so the expected text depends on the row: before "a"
        // for 0, between "a" and the level code for 1.
        if (r.iCursor == 0)
            ExpectText({r.inserted, Ch("a"), level4, Ch("b")});
        else
            ExpectText({Ch("a"), r.inserted, level4, Ch("b")});
        EXPECT_EQ(Cursor(), dwBefore) << "back at the mark";
    }
}

TEST_F(OutlineCmdTest, ParagraphNumberRewritesTheParagraphsNumberCode)
{
    g_eng.bOutlineState = 0x02;   // inside an outline, numbering not running
    // The old indent behind the code goes; the new level's two come in its place.
    Make({W(kStyParaNumberBegin, 0, {5, 6, 1, 1}), W(0x30E0, 0), Ch("ab")}, 3);
    // Level 3 is index 2. The paragraph already has a number code, so that code is changed in
    // place and no second one is inserted.
    EXPECT_EQ(Run(OutlineParagraphNumber, 0x0263, {3}), 0);
    // The text is checked in parts and not as a whole, because breaks added by the layout step may
    // stand between the code and the indents.
    const BYTES text = Text();
    const BYTES code = W(kStyParaNumberBegin, 0, {0, 0, 2, 1});
    // The next check builds a range of this length from the start of the text, so a shorter text
    // has to stop the test here.
    ASSERT_GE(text.size(), code.size());
    // The bytes 5, 6, 1, 1 become 0, 0, 2, 1: the leading word is cleared, the level index goes
    // from 1 to 2 and the flag byte is kept.
    EXPECT_EQ(BYTES(text.begin(), text.begin() + ptrdiff_t(code.size())), code) << "word reset, level 2, still fixed";
    // Each indent is a whole code (group byte, subgroup 0x30 ... group byte at its end); the layout
    // step may add its own break before an indent that finds no tab stop.
    const BYTES indent = W(0x30E0, 0);
    int cIndents = 0;
    // After each hit the search moves on by one byte; otherwise it would find the same indent for
    // ever.
    for (auto it = text.begin(); (it = std::search(it, text.end(), indent.begin(), indent.end())) != text.end(); ++it)
        ++cIndents;
    // The number of indents equals the level index: one stood behind the code at index 1, and two
    // are wanted at index 2.
    EXPECT_EQ(cIndents, 2);
    EXPECT_EQ(BYTES(text.end() - 2, text.end()), Ch("ab"));

    // A hard return between the insertion point and the code stops the walk: nothing changes.
    Make({W(kStyParaNumberBegin, 0, {5, 6, 1, 1}), B(kCodeHardReturn), Ch("ab")}, 3);
    // The command still answers 0, so only the unchanged text shows that it did not reach the
    // code.
    EXPECT_EQ(Run(OutlineParagraphNumber, 0x0263, {3}), 0);
    ExpectText({W(kStyParaNumberBegin, 0, {5, 6, 1, 1}), B(kCodeHardReturn), Ch("ab")});
}

TEST_F(OutlineCmdTest, ParagraphNumberOutsideAnOutlineAppliesTheLevelsStyleAndKeepsTheText)
{
    g_eng.wCurOutline = 1;             // an outline whose level 2 has style 77
    // The table is indexed by level less one, so entry 1 is the style of level 2.
    g_eng.awCurOutlineIds[1] = 77;
    Make({Ch("x"), B(kCodeHardReturn), Ch("Heading")}, 2);
    EXPECT_EQ(Run(OutlineParagraphNumber, 0x0263, {2}), 0);
    // The style code with identifier 77 goes in at the start of the paragraph, and the heading's
    // text stays behind it.
    ExpectText({Ch("x"), B(kCodeHardReturn), VI(0x04DD, {77}, {0, 0, 0xFF}), Ch("Heading")});

    std::vector<BYTE> taken;
    Make({Ch("x"), B(kCodeHardReturn), Ch("Heading")}, 2);
    // Unlike the cursor given to Make, this is a byte offset: "x", the return and "Headi" make 7.
    GoTo(7);
    // The paragraph starts at offset 2, so the stop at 7 is reached after five bytes, well before
    // the limit of 20. Nothing is deleted, as the next call finds the heading still complete.
    EXPECT_EQ(EdtCollectParagraphStart(&taken, 20, 7, false, false), 5u) << "up to where the insertion point stood";
    EXPECT_EQ(taken, Ch("Headi"));
    taken.clear();
    GoTo(2);
    // Here the stop at 100 lies beyond the text, so the limit of 3 decides. Those three bytes
    // leave the document and only "ding" remains.
    EXPECT_EQ(EdtCollectParagraphStart(&taken, 3, 100, true, true), 3u) << "at most cbMax, deleted";
    EXPECT_EQ(taken, Ch("Hea"));
    ExpectText({Ch("x"), B(kCodeHardReturn), Ch("ding")});
}

TEST_F(OutlineCmdTest, ViewOutlineIsRefusedWhileTheOutlineIsLocked)
{
    // Records the listed commands as they are sent. Each entry holds the number and then the
    // parameters, with I1 for the integer 1.
    CShellCommandLog log({0x0263, 0x0247, 0x0340, 0x0242, 0x0003, 0x0005});
    Make({Ch("ab")}, 0);
    g_eng.fOutlineLock = 1;
    // While the lock is set the command must answer -96, send nothing and file one error report.
    EXPECT_EQ(Run(CmdViewOutline, 0x810D, {}), -96);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(m_report.dwClass, 2u);
    EXPECT_EQ(m_report.dwCode, 3524u);
    g_eng.fOutlineLock = 0;

    // Style 5 is level 1's style of the current outline: a paragraph in it takes no number.
    g_eng.wCurOutline = 1;
    // Entry 0 belongs to level 1, so the row that opens style 5 is already in a level style and
    // the 0263 command is left out.
    g_eng.awCurOutlineIds[0] = 5;
    struct Row {
        const char* name;
        WORD wOpenStyle;
        BYTES text;
        BYTE bDocMode;
        // The order counts as well: the paragraph is turned into an outline paragraph first, and
        // the commands 0247 and 0340 follow.
        std::vector<std::string> sent;
    };
    const std::vector<Row> rows = {
        {"a body paragraph whose style allows numbers", 0, Ch("ab"), 0,
         {"0263 o1: I1", "0247 o1: I1", "0340 o1: I0"}},
        {"a level style carries the level itself", 5, Ch("ab"), 0, {"0247 o1: I1", "0340 o1: I0"}},
        {"already an outline paragraph", 0, Txt({W(0x04DD, 0, {0, 0, 1}), Ch("ab")}), 0, {"0247 o1: I1", "0340 o1: I0"}},
        {"a web document starts a new outline", 0, Ch("ab"), kEngDocModeWeb,
         {"0003 o1: I1", "0242 o1: I51", "0005 o1:", "0247 o1: I1", "0340 o1: I0"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.text}, 0);
        g_eng.wOpenStyle = r.wOpenStyle;
        g_eng.doc.bDocMode = r.bDocMode;
        EXPECT_EQ(Run(CmdViewOutline, 0x810D, {}), 0);
        // Taking the log also empties it, so each row is compared with its own commands only.
        EXPECT_EQ(log.Take(), r.sent);
        // The command sets this mark while it sends its commands; if it stayed set, later commands
        // would still find it.
        EXPECT_EQ(g_edtOutlineCmd.fOutlineCommand, 0) << "the mark is cleared again";
    }

    // A view that shows the outline family icons passes its setting on.
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;
    view.wOutlineIconWidth = 240;
    // The view is a local variable, so the global pointer is put back right after the command and
    // before anything else can use it.
    VIEWSTATE* pSaved = g_dsp.pView;
    g_dsp.pView = &view;
    g_eng.doc.bDocMode = 0;
    g_eng.wOpenStyle = 0;
    Make({Ch("ab")}, 0);
    EXPECT_EQ(Run(CmdViewOutline, 0x810D, {}), 0);
    g_dsp.pView = pSaved;
    // The only difference from the plain body paragraph is the last parameter: 0340 now carries 1
    // where it carried 0.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"0263 o1: I1", "0247 o1: I1", "0340 o1: I1"}));
}

TEST_F(OutlineCmdTest, OutlineModeLastsFromTheBarsSetUpToItsEnd)
{
    EXPECT_FALSE(EdtOutlineMode());
    // The order matters: the first pass switches the mode on, and the second shows that 0 ends a
    // mode that was really in force.
    for (const LONG lState : {1L, 0L}) {
        SCOPED_TRACE(lState);
        CQMToken tok(0x0247);
        ASSERT_NE(tok.SetParamCount(1), 0);
        (void)tok.SetParamInteger(0, lState);
        EXPECT_EQ(OutlineBarSetup(&tok), 0);
        EXPECT_EQ(EdtOutlineMode(), lState == 1 ? TRUE : FALSE);
    }
}

TEST_F(OutlineCmdTest, BarDisplayAndBodyTextToggleChooseTheirCommands)
{
    CShellCommandLog log({0x0263, 0x0246, 0x0247, 0x0340});
    Make({Ch("ab")}, 0);
    // Without its parameter the command cannot choose a state, so it answers -95 and sends
    // nothing.
    EXPECT_EQ(Run(CmdOutlineBarDisplay, 0x82BF, {}), -95);
    EXPECT_TRUE(log.Take().empty());
    // Hiding the bar sends one command. Showing it on a body paragraph also makes the paragraph a
    // numbered one first, with the same three commands as the outline view.
    EXPECT_EQ(Run(CmdOutlineBarDisplay, 0x82BF, {0}), 0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"0247 o1: I0"}));
    EXPECT_EQ(Run(CmdOutlineBarDisplay, 0x82BF, {1}), 0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"0263 o1: I1", "0247 o1: I1", "0340 o1: I0"}));

    // The lambda has to convert to a plain function pointer and so cannot capture. A static
    // variable carries the level into it.
    static LONG s_lLevel = 0;
    auto answer = [](WORD, TOKENPARAM*, int, int* pnCount) -> TOKENPARAM* {
        // The array is handed to whoever asked, so it is allocated with the engine's own routine
        // and not freed here.
        TOKENPARAM* p = EngParamArrayAlloc(1);
        (void)p[0].SetInteger(s_lLevel, 0);
        *pnCount = 1;
        return p;
    };
    CTokTestHandler level(kCmdEnvCurrentParagraphLevel, ENVENTRY{answer, 0, 0});
    for (LONG l : {3L, 0L}) {
        SCOPED_TRACE(l);
        s_lLevel = l;
        EXPECT_EQ(Run(CmdOutlineBodyTextToggle, 0x81B6, {}), 0);
        // A paragraph with a level is turned into body text by 0246; at level 0 it is numbered by
        // 0263.
        EXPECT_EQ(log.Take(), (std::vector<std::string>{l != 0 ? "0246 o1:" : "0263 o1:"}));
    }
}

TEST_F(OutlineCmdTest, LaunchersRunTheirDialogs)
{
    g_dlgRunSeams.nResult = 2;
    EXPECT_EQ(Run(CmdOutlineNumberDlg, 0x802F, {}), 2) << "the dialog's answer";
    // The seam would still answer 2 here, yet this launcher returns 0: it does not pass the
    // dialog's answer on.
    EXPECT_EQ(Run(CmdOutlineInsertParagraphNumberDlg, 0x85ED, {}), 0);
    // Through the dispatcher: the dialog command's launcher record and the extended record.
    g_dlgRunSeams.nResult = 1;
    CQMToken dialog(0x802F);
    EXPECT_EQ(dialog.Send(), 1);
    CQMToken insert(0x85ED);
    EXPECT_EQ(insert.Send(), 0);
    // Each dialog appears twice, once from the direct call and once from the dispatcher, and both
    // ways must give the same value.
    EXPECT_EQ(SeamValues("COutlineNumberDlg"), (std::vector<LONG>{146, 146}));
    EXPECT_EQ(SeamValues("CInsertParagNumDlg"), (std::vector<LONG>{589, 589}));
}

// The resume-or-create question: each button answers its own identifier, Cancel 2; without its
// template the question cannot open and counts as cancelled.
TEST_F(OutlineCmdTest, TheResumeOrCreateQuestionAnswersTheButtonPressed)
{
    // This has to come before the answering object is created, as that object makes the question
    // able to open.
    EXPECT_EQ(CmdRunResumeCreateDlg(), IDCANCEL) << "no template in use";
    ResumeCreateAnswer answer;
    const struct {
        const char* name;
        int nButton, nAnswer;
    } rows[] = {
        {"resume", kRcdIdResume, 0x3F3},
        {"new list", kRcdIdCreate, 0x3F4},
        {"cancel", IDCANCEL, IDCANCEL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        answer.Answer(row.nButton);
        EXPECT_EQ(CmdRunResumeCreateDlg(), row.nAnswer);
        // One question per row: the count covers only the time since the answer was last set.
        EXPECT_EQ(answer.Asked(), 1u);
    }
    // The captions, unlike the count, are kept over all three rows.
    EXPECT_EQ(answer.Captions(), std::vector<std::string>(3, "Resume or New List"));
}

// The button painter draws into a 40 x 24 DIB section.
class BarButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = kCx;
        // A negative height makes the bitmap top-down, so row 0 is the upper edge.
        bmi.bmiHeader.biHeight = -kCy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hdc = CreateCompatibleDC(nullptr);
        m_hbm = CreateDIBSection(m_hdc, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
        // The DC's first bitmap is kept because GDI cannot delete a bitmap that is still selected
        // into a DC. TearDown selects it back before deleting ours.
        m_hOld = SelectObject(m_hdc, m_hbm);
        // The glyph: a 4 x 4 black square in the middle of an 8 x 8 white bitmap.
        m_hGlyphDC = CreateCompatibleDC(nullptr);
        m_hGlyph = CreateDIBSection(m_hGlyphDC, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
        BITMAPINFO small = bmi;
        small.bmiHeader.biWidth = 8;
        small.bmiHeader.biHeight = -8;
        DeleteObject(m_hGlyph);
        m_hGlyph = CreateDIBSection(m_hGlyphDC, &small, DIB_RGB_COLORS, nullptr, nullptr, 0);
        HGDIOBJ hOld = SelectObject(m_hGlyphDC, m_hGlyph);
        // The right and bottom edges of a RECT are not part of it, so 2 to 6 covers pixels 2 to 5,
        // four in each direction.
        RECT all{0, 0, 8, 8}, square{2, 2, 6, 6};
        FillRect(m_hGlyphDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FillRect(m_hGlyphDC, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // A bitmap can be selected into only one memory DC at a time. The glyph is released here
        // so that the painter can select it into a DC of its own.
        SelectObject(m_hGlyphDC, hOld);
    }
    void TearDown() override
    {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hbm);
        DeleteDC(m_hdc);
        DeleteObject(m_hGlyph);
        DeleteDC(m_hGlyphDC);
    }
    // Calls the painter as a button's parent would on WM_DRAWITEM, but with the test's own DC. The
    // bitmap kind needs no window; the text kinds take their text from hButton.
    void Draw(UINT uState, int nKind = kEdtBarButtonBitmap, HWND hButton = nullptr)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemState = uState;
        dis.hwndItem = hButton;
        dis.hDC = m_hdc;
        dis.rcItem = RECT{0, 0, kCx, kCy};
        EdtDrawBarButton(&dis, nKind, m_hGlyph);
    }
    // The button's pixels, row by row.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x)
                v.push_back(At(x, y));
        return v;
    }
    // Draws a text button of that kind and window text; its pixels.
    std::vector<COLORREF> DrawText(int nKind, const char* pszText, UINT uState = 0)
    {
        // The window is never shown. It exists only to give the painter a text, and so must live
        // until Draw has returned.
        HWND hButton = CreateWindowExA(0, "BUTTON", pszText, WS_POPUP, 0, 0, kCx, kCy, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(hButton, nullptr);
        Draw(uState, nKind, hButton);
        DestroyWindow(hButton);
        return Pixels();
    }
    // The mask drops the high byte, and the system colours are masked in the same way before they
    // are compared.
    COLORREF At(int x, int y) const { return GetPixel(m_hdc, x, y) & 0xFFFFFF; }
    static constexpr int kCx = 40, kCy = 24;
    // The glyph's square lands at x 18..21, y 10..13 (centred: (40 - 8) / 2 + 2).
    static constexpr int kGx = 18, kGy = 10;
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
    HDC m_hGlyphDC = nullptr;
    HBITMAP m_hGlyph = nullptr;
};

TEST_F(BarButtonTest, TheGlyphIsCentredShiftedWhenPressedAndEmbossedWhenDisabled)
{
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const COLORREF crText = GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF;
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF;
    const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF;
    // If the theme gave face and text the same colour, the pixel checks below could not tell glyph
    // from background.
    ASSERT_NE(crFace, crText);

    Draw(0);
    EXPECT_EQ(At(kGx, kGy), crText);
    // The last pixel of the square is 3 beyond the first: x 21 and y 13, with y starting at (24 -
    // 8) / 2 + 2 = 10.
    EXPECT_EQ(At(kGx + 3, kGy + 3), crText);
    EXPECT_EQ(At(kGx - 1, kGy), crFace);
    EXPECT_EQ(At(kGx + 4, kGy + 4), crFace);
    EXPECT_EQ(At(1, 1), crHighlight) << "the raised frame's inner light edge";
    EXPECT_EQ(At(kCx - 1, kCy - 1) != crFace, true) << "and its dark outer edge";

    Draw(ODS_SELECTED);
    // The square moves to x 19 to 22 and y 11 to 14, so its old first corner shows the face and
    // (22, 14) the text colour.
    EXPECT_EQ(At(kGx, kGy), crFace) << "pressed: one pixel down and right";
    EXPECT_EQ(At(kGx + 4, kGy + 4), crText);

    Draw(ODS_DISABLED);
    // The shadow square keeps the normal place and the highlight lies one pixel down and right
    // beneath it. Only the highlight's right and bottom edge stay visible: (22, 11) to (22, 14)
    // are light, while (22, 10) is still face.
    EXPECT_EQ(At(kGx, kGy), crShadow);
    EXPECT_EQ(At(kGx + 4, kGy + 4), crHighlight) << "the highlight shows beside the shadow";
    EXPECT_EQ(At(kGx + 4, kGy + 1), crHighlight);
    EXPECT_EQ(At(kGx + 4, kGy), crFace);

    Draw(ODS_FOCUS);
    EXPECT_NE(At(4, 4), crFace) << "the focus rectangle, inset by 4";
    // One pixel further in is plain face again, so the focus mark is an outline and not a filled
    // area.
    EXPECT_EQ(At(5, 5), crFace);
}

TEST_F(BarButtonTest, TextKindsDrawTheWindowTextCentredAndKindZeroDropsItsAmpersand)
{
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    // The plain text is the reference picture; the ampersand variants are compared with it pixel
    // by pixel.
    const std::vector<COLORREF> plain = DrawText(kEdtBarButtonText, "OK");
    EXPECT_EQ(DrawText(kEdtBarButtonText, "&OK"), plain) << "kind 0 shows the ampersand's text without it";
    EXPECT_NE(DrawText(kEdtBarButtonLabel, "&OK"), plain) << "kind 1 underlines the mnemonic";
    EXPECT_EQ(DrawText(kEdtBarButtonLabel, "OK"), plain);
    const auto count = [](const std::vector<COLORREF>& v, COLORREF cr) { return std::count(v.begin(), v.end(), cr); };
    EXPECT_GT(count(plain, GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF), 0);
    const std::vector<COLORREF> grey = DrawText(kEdtBarButtonOther, "OK", ODS_DISABLED);
    EXPECT_GT(count(grey, GetSysColor(COLOR_GRAYTEXT) & 0xFFFFFF), 0) << "disabled text is grey";
    // With not one pixel in the normal text colour, the grey text replaces the black and is not
    // drawn over it.
    EXPECT_EQ(count(grey, GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF), 0);
    // The text sits in the middle: as much face to its left as to its right (within a pixel).
    int xFirst = kCx, xLast = -1;
    // The outer two pixels are skipped on all sides, because the button's frame is drawn there and
    // would count as text.
    for (int x = 2; x < kCx - 2; ++x)
        for (int y = 2; y < kCy - 2; ++y)
            if (plain[size_t(y * kCx + x)] != crFace) {
                xFirst = std::min(xFirst, x);
                xLast = std::max(xLast, x);
            }
    // The starting values 40 and -1 stay as they are when no pixel differs from the face, so this
    // stops a button without text from passing as centred.
    ASSERT_LE(xFirst, xLast);
    // The first value is the left margin and kCx - 1 - xLast the right one. Text from 12 to 27
    // leaves 12 on both sides; text from 12 to 26 leaves 12 and 13, which still passes.
    EXPECT_LE(std::abs(xFirst - (kCx - 1 - xLast)), 1) << xFirst << " to " << xLast;
}

}  // namespace
