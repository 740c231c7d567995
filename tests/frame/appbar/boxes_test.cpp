// boxes_test.cpp: the status-box classes: their change tests, texts and clicks: lock keys with
// injected keys, the printer's names, the signature states, the table cell text, the position
// in a unit, the insert box's command, the clock boxes with the driven wall clock.
#include "frame/appbar/boxes.h"
#include "frame/appbar/statusbox.h"
#include "core/token.h"
#include "dialogs/21/measuretext.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/signstate.h"
#include "engine/tablectxseams.h"
#include "display/viewstate.h"
#include "engine/fmtsupport.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/draw3d.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"
#include "support/tokhook.h"
#include "engine/keylevels.h"
#include "format/breaks/tblstate.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/numio.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text is copied into a std::string before WresFreeString gets the loaded block, so callers
// own their copy and have nothing to free. A string that fails to load comes back empty rather
// than as a null pointer, and a comparison with it then simply fails.
std::string BoxesString(UINT uId)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    std::string s = psz != nullptr ? psz : "";
    WresFreeString(psz);
    return s;
}

// Label n of a comma-separated string.
std::string BoxesLabel(UINT uId, int n)
{
    // Each pass cuts the text up to and including its first comma: for "a,b,c" and n 1 the rest is
    // "b,c" and the answer "b". When no comma is left, find gives npos, npos + 1 wraps to 0 and
    // the text stays whole, so an n past the end yields the last label, not an error.
    std::string s = BoxesString(uId);
    for (int i = 0; i < n; ++i)
        s = s.substr(s.find(',') + 1);
    return s.substr(0, s.find(','));
}

// Turns the wide text a box hands out into a narrow string for comparing. The limit passed is 399,
// one less than the buffer, which starts out all zero.
std::string BoxesWide(const void* pv)
{
    char sz[400] = "";
    Q6wzToazN(sz, static_cast<LPCWSTR16>(pv), sizeof sz - 1);
    return sz;
}

// The commands the boxes sent: number, origin and first integer parameter (-1 none).
struct BOXESSENT {
    // Plain copies of the token's fields, so a test can look at them after the token itself is
    // gone.
    WORD wNumber;
    DWORD dwOrigin;
    LONG lParam;
};
std::vector<BOXESSENT> g_boxesSent;
// Installed by SetUp as the token hook, so a box's click ends here as a record instead of a
// command carried out. Nothing the command would change does change; a test that needs the new
// state sets it itself.
int BoxesRecordToken(CQMToken* pToken)
{
    // The parameter array is read only when the count says there is one. A real parameter of -1
    // would look the same as none.
    const LONG lParam = pToken->m_cParams > 0 ? pToken->m_pParams[0].GetValue() : -1;
    g_boxesSent.push_back({pToken->m_wNumber, pToken->m_dwOrigin, lParam});
    return 0;
}

// The insertion point's place as the formatter leaves it: the page list's current record (the
// page with index iPage, from absTop in both measures) and the cursor's line record (its top on
// the page in the two measures), for the test's scope.
class BoxesCursorPlace {
public:
    // Binds to the engine's two live lists, copies them whole, then overwrites only the fields
    // named here; the other fields keep their values. The page list's current record becomes this
    // object's own m_page, so the object has to live as long as any code may read the current
    // page.
    BoxesCursorPlace(DWORD iPage, DWORD dwAbsTop, WORD wTopNormal, WORD wTopPage)
        : m_pages(g_eng.doc.aLists[kDspListPages]), m_lines(g_eng.doc.aLists[kDspListLines]), m_savedPages(m_pages),
          m_savedLines(m_lines), m_savedLine(g_fmt.lineRec)
    {
        // Both measures of the page start get the same value; only the line's top can differ
        // between them.
        m_page.absTopNormal = m_page.absTopPage = dwAbsTop;
        m_pages.iCurrent = iPage;
        m_pages.pCurrent = reinterpret_cast<BYTE*>(&m_page);
        m_lines.cPerBlock = 1;
        g_fmt.lineRec.topNormal = wTopNormal;
        g_fmt.lineRec.topPage = wTopPage;
    }
    // Puts back the lists and the line record as whole structures. This also takes the pointer to
    // m_page out of the engine before that member is destroyed.
    ~BoxesCursorPlace()
    {
        m_pages = m_savedPages;
        m_lines = m_savedLines;
        g_fmt.lineRec = m_savedLine;
    }
    // A copy would leave the engine pointing at the first object's m_page and would restore the
    // saved state twice.
    BoxesCursorPlace(const BoxesCursorPlace&) = delete;
    BoxesCursorPlace& operator=(const BoxesCursorPlace&) = delete;
    // Moves the line in both measures at once while the page stays, which is how a test makes the
    // position alone change.
    void SetLineTop(WORD wTop) { g_fmt.lineRec.topNormal = g_fmt.lineRec.topPage = wTop; }

private:
    // The references are declared before the saved copies because members are initialised in this
    // order and the copies are read through the references.
    DAMLIST& m_pages;
    DAMLIST& m_lines;
    DAMLIST m_savedPages, m_savedLines;
    DSPLINE m_savedLine;
    DSPPAGE m_page{};
};

// Gives each test a blank current document, an empty table context and a recorder for commands,
// and takes them back afterwards. Tests restore for themselves the other engine globals they
// touch.
class BoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxesSent.clear();
        TestSetTokenHook(BoxesRecordToken);
        // m_doc is made current by address, so a test changes the engine's current document just
        // by writing to m_doc. The former pointer is kept for TearDown, since m_doc goes away with
        // the fixture.
        m_doc = DOCSTATE{};
        m_pOldDoc = g_eng.pDocCur;
        g_eng.pDocCur = &m_doc;
        g_engTableContextSeam = ENGTABLECONTEXT{};
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        g_eng.pDocCur = m_pOldDoc;
        g_engTableContextSeam = ENGTABLECONTEXT{};
        g_pfnFrmNumLockSetsState = m_pfnNumLock;
        // All 256 key states go back to up and untoggled, so a lock key left on by one test does
        // not show as latched in the next.
        BYTE ab[256] = {};
        SetKeyboardState(ab);
    }
    DOCSTATE m_doc;
    DOCSTATE* m_pOldDoc = nullptr;
    // The initialiser runs when the fixture is constructed, before SetUp and the test body, so it
    // catches the hook as it was before a test replaces it.
    BOOL (*m_pfnNumLock)() = g_pfnFrmNumLockSetsState;
};

// Bit 0 of a key's state byte is its toggle and the high bit says it is held down, so writing 1 or
// 0 also leaves the key up. The whole array is read first because SetKeyboardState replaces all
// keys together.
void BoxesSetToggle(int nVk, bool bOn)
{
    BYTE ab[256];
    GetKeyboardState(ab);
    ab[nVk] = bOn ? 1 : 0;
    SetKeyboardState(ab);
}

TEST_F(BoxesTest, ALockBoxIsLatchedWhileItsKeyIsOnAndRepaintsOnEveryRefresh)
{
    CCapsLockBox caps;
    // The second false repeats the state before it: Refresh must still answer 1, although the key
    // has not moved. The same box serves all three passes, so its frame must also go back from
    // latched to 1.
    for (const bool bOn : {true, false, false}) {
        SCOPED_TRACE(bOn);
        BoxesSetToggle(VK_CAPITAL, bOn);
        EXPECT_EQ(caps.Refresh(), 1) << "a lock box always reports a change";
        EXPECT_EQ(caps.Format(), 1);
        EXPECT_EQ(caps.m_wFrameStyle, bOn ? kFrm3DLatched : 1);
        EXPECT_FALSE(caps.m_bNeedsFormat);
    }
}

// Answering TRUE through the hook selects the way in which a click writes the toggle state itself.
// The test below can therefore check the key directly after Click, with no message loop in
// between.
BOOL BoxesNumLockSetsState()
{
    return TRUE;
}

TEST_F(BoxesTest, NumLockOnTheStateFamilyTogglesTheStateAndShowsItAtOnce)
{
    g_pfnFrmNumLockSetsState = BoxesNumLockSetsState;
    CNumLockBox num;
    BoxesSetToggle(VK_NUMLOCK, false);
    num.Refresh();
    num.Format();
    // The first click takes the key from off to on and the second back to off. Neither is followed
    // by a Refresh or Format from the test, so the frame style seen here was set by Click itself.
    num.Click(0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
    EXPECT_EQ(num.m_bLockState, 1) << "the new state is recorded at once";
    EXPECT_EQ(num.m_wFrameStyle, kFrm3DLatched) << "and the box rebuilt";
    num.Click(0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);
    EXPECT_EQ(num.m_wFrameStyle, 1);
}

TEST_F(BoxesTest, LockClicksPressAndReleaseTheKeyForTheFocusWindow)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BoxesKeyTarget";
    RegisterClassA(&wc);
    const HWND hWnd = CreateWindowExA(0, "BoxesKeyTarget", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // Keyboard messages go to the window with the focus. The queue is then emptied, so that
    // messages from creating and showing the window are handled before any key is counted.
    SetFocus(hWnd);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    struct ROW {
        int nKind;
        int nVk;
    } rows[] = {{kStatusBoxCapsLock, VK_CAPITAL}, {kStatusBoxScrollLock, VK_SCROLL}, {kStatusBoxNumLock, VK_NUMLOCK}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nKind);
        std::unique_ptr<CStatusBox> pBox(FrmCreateStatusBox(row.nKind));
        // The cast is unchecked and holds because all three kinds in the rows are lock boxes. A
        // kind of another class must not be added to this table.
        auto* pLock = static_cast<CLockKeyBox*>(pBox.get());
        const int nBefore = GetKeyState(row.nVk) & 1;
        pBox->Click(0);
        // Caps Lock is left out of the check on the recorded state; for it only the key messages
        // and the final key state are tested.
        if (row.nKind != kStatusBoxCapsLock) {
            EXPECT_EQ(pLock->m_bLockState, !nBefore) << "the new state is recorded at once";
        }
        std::vector<UINT> seen;
        // GetKeyState follows the messages the thread has taken from its queue, so the key is
        // checked only after this loop has run dry. Filtering on the row's key keeps other
        // messages out of the list, which must be exactly one press and then one release.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.wParam == WPARAM(row.nVk) && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP))
                seen.push_back(msg.message);
            DispatchMessageA(&msg);
        }
        EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
        // Bit 0 is the toggle, which must have flipped; 0x8000 is the held-down bit, which must be
        // clear after the release.
        EXPECT_EQ(GetKeyState(row.nVk) & 1, !nBefore) << "the press toggled the key";
        EXPECT_EQ(GetKeyState(row.nVk) & 0x8000, 0) << "and it came up again";
    }
    DestroyWindow(hWnd);
}

TEST_F(BoxesTest, ThePrinterBoxShowsTheNameAndDoublesItsBackslashes)
{
    // This points at the engine's own name buffer, which each row overwrites in place. The old
    // name is therefore copied to a string and written back at the end.
    char* pszName = g_eng.fontSel.curPrinterName;
    const std::string strOld = pszName;
    // One box goes through all rows, and the order matters: the row with 70 characters expects the
    // text and short name left by the network name before it.
    CPrinterBox box;
    struct ROW {
        const char* name;
        std::string strPrinter;
        std::string strText;    // "=" : unchanged from before
        std::string strShort;   // "=" : unchanged
    } rows[] = {
        {"no printer", "", BoxesLabel(kIdsPrinterBoxNone, 0), ""},
        {"a network name", "\\\\srv\\p", "\\\\srv\\p", "\\\\\\\\srv\\\\p"},
        {"70 characters keep the last text", std::string(70, 'x'), "\\\\srv\\p", "\\\\\\\\srv\\\\p"},
        {"a local name", "Office Laser", "Office Laser", "Office Laser"},
        // 40 backslashes double to 80: the short name is cut, never overrun.
        {"a doubled form that does not fit", "p" + std::string(40, '\\'), "p" + std::string(40, '\\'),
         "p" + std::string(62, '\\')},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::strcpy(pszName, row.strPrinter.c_str());
        // Whichever answer the new name brings, it has to agree with the box's mark. The mark is
        // then set by hand, so the rest of the row does not depend on this first answer.
        EXPECT_EQ(box.Refresh(), box.m_bNeedsFormat);
        box.m_bNeedsFormat = TRUE;   // marked, as the printer's change marks it
        EXPECT_EQ(box.Refresh(), 1);
        EXPECT_EQ(box.Format(), 1);
        EXPECT_EQ(box.Refresh(), 0) << "unmarked, the box does not change";
        EXPECT_EQ(std::string(box.m_szText), row.strText);
        EXPECT_EQ(std::string(box.m_szShortName), row.strShort);
        EXPECT_LT(std::strlen(box.m_szShortName), size_t(kStatusBoxTextSize));
        // Preset to the opposite of what is expected, so the later check proves that GetText wrote
        // it. The text handed out is the short name with doubled backslashes, not m_szText.
        BOOL fWide = TRUE;
        EXPECT_EQ(std::string(static_cast<const char*>(box.GetText(&fWide))), row.strShort);
        EXPECT_FALSE(fWide);
    }
    std::strcpy(pszName, strOld.c_str());
}

SIGNSTATE g_boxesSign;
SIGNSTATE* g_pBoxesSign = nullptr;
// Takes the place of the frame's lookup of the current signature state. A null answer is the "no
// state" row; otherwise it gives the one record that each row fills anew.
SIGNSTATE* BoxesSignState()
{
    return g_pBoxesSign;
}

TEST_F(BoxesTest, TheSignatureBoxNamesTheStateAndPicksItsPicture)
{
    SIGNSTATE* (*pfnOld)() = g_pfnFrmCurrentSignState;
    g_pfnFrmCurrentSignState = BoxesSignState;
    const PCCERT_CONTEXT pCert = reinterpret_cast<PCCERT_CONTEXT>(&g_boxesSign);   // never read
    struct ROW {
        const char* name;
        bool bState;
        DWORD valid;
        PCCERT_CONTEXT pSigner;
        DWORD status;
        UINT uText;
        COLORREF crPicture;   // CLR_INVALID: the kind's cell of the strip
    } rows[] = {
        {"no state", false, 0, nullptr, 0, kIdsSignNone, CLR_INVALID},
        {"status 0 with a certificate", true, 1, pCert, 0, kIdsSignGood, RGB(0, 128, 0)},
        {"a certificate only chosen", true, 0, nullptr, 0x80, kIdsSignNone, CLR_INVALID},
        {"untrusted only", true, 1, pCert, 0x480, kIdsSignUntrusted, RGB(200, 120, 0)},
        {"a problem", true, 1, nullptr, 0x80, kIdsSignProblem, RGB(192, 0, 0)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_boxesSign = SIGNSTATE{row.valid, row.pSigner, nullptr, row.status};
        g_pBoxesSign = row.bState ? &g_boxesSign : nullptr;
        // A new box for each row, so its first Refresh has to report a change whatever the row
        // before showed.
        CSignatureBox box;
        EXPECT_EQ(box.Refresh(), 1);
        box.Format();
        EXPECT_EQ(std::string(box.m_szText), BoxesString(row.uText));
        DibDc dib(40, 30);
        dib.Fill(0xC0C0C0);
        box.Place(0, 0, kStatusBoxAutoWidth, 17, dib.hdc);
        box.DrawIcon(dib.hdc, box.Kind());
        // Rows marked CLR_INVALID are checked by their text alone; no pixel is counted for them.
        if (row.crPicture != CLR_INVALID) {
            long n = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    // The bitmap holds red in the high byte of its three colour bytes while a
                    // COLORREF holds it in the low one, so the bytes are repacked before
                    // comparing. RGB(200, 120, 0) is 0xC87800 in the bitmap but 0x0078C8 as a
                    // COLORREF.
                    const uint32_t v = dib.At(x, y);
                    n += RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) == row.crPicture;
                }
            EXPECT_GT(n, 5) << "the picture of the state";
        }
    }
    g_pfnFrmCurrentSignState = pfnOld;
}

TEST_F(BoxesTest, ASignatureBoxIsAsWideAsSeventeenW)
{
    DibDc dib(10, 10);
    CSignatureBox box;
    box.SetMode(kStatusBoxTextMode);
    SIZE size{};
    // Both widths are taken on the same context and so with the same font; the box adds 12 pixels
    // to the bare text.
    GetTextExtentPointA(dib.hdc, "WWWWWWWWWWWWWWWWW", 17, &size);
    EXPECT_EQ(box.Measure(dib.hdc), size.cx + 12);
}

TEST_F(BoxesTest, TheTableBoxNamesTheCellAndItsValueWithinItsRoom)
{
    struct ROW {
        const char* name;
        BYTE bTableState;
        BYTE bTableFormat;
        WORD wFlagWord;
        BOOL fFormula;
        double dValue;             // the value the cell's record holds
        std::string strExpected;   // with CELL for label 1 of string 5529
    } rows[] = {
        {"a cell with a value", 0x41, 0, 0, FALSE, 12.5, " CELL C4 = 12.5"},
        {"quoted, absolute and marked", 0x41, 0xC0, 0x04, FALSE, 7, " \"CELL [C4]* = 7"},
        {"a cached formula", 0x41, 0, 0, TRUE, 3, " CELL C4 = +SUM(A1:A3) "},
    };
    // The cell at the insertion point (C4 of table 40) holds a compiled formula in its record; the
    // box shows it again as text.
    g_eng.keyIndex = ENGKEYINDEX{};
    // The table, row and column set here must agree with awKey below, or the box would look up
    // another cell than the one written. Row and column count from 0, so row 3 and column 2 are
    // C4.
    g_eng.doc.bTableState |= kEngTableIn;
    g_fmtTbl.packetIds[0] = 40;
    g_fmt.iCellRow = 3;
    g_fmt.iCellColumn = 2;
    g_calcSep = CALCSEPARATORS{};
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, 40, 3, 2};
    std::u16string source = u"SUM(A1:A3) ";
    // The formula's blank is put in as kCsSpace before compiling; the text the box gives back
    // shows it as a plain blank again.
    std::replace(source.begin(), source.end(), u' ', char16_t(kCsSpace));
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(source.data()), DWORD(source.size() * 2));
    std::vector<BYTE> compiled(kCalcFormulaMax);
    // The compiler returns the position after the last byte it wrote, or null on failure. The
    // difference from the start of the buffer is the length, used both for the stream and for the
    // record.
    const BYTE* pEnd = CalcCompileFormula(&s, compiled.data(), nullptr, 3, 2, 0);
    ASSERT_NE(pEnd, nullptr);
    CELLSTREAM bytes{};
    CalcStreamInit(&bytes, kCsMemoryBytes, compiled.data(), DWORD(pEnd - compiled.data()));
    // The formula is written once and stays for all rows; only the value record under the same key
    // is replaced in the loop.
    ASSERT_EQ(CalcWriteSubEntryAt(awKey, kCalcSubFormula, DWORD(pEnd - compiled.data()), &bytes), 0);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_engTableContextSeam = ENGTABLECONTEXT{};
        g_engTableContextSeam.bTableState = row.bTableState;
        g_engTableContextSeam.bTableFormat = row.bTableFormat;
        g_engTableContextSeam.wTableFlagWord = row.wFlagWord;
        // The context counts rows from 1 but columns from 0, unlike the key, where both count from
        // 0.
        g_engTableContextSeam.wCellRow = 4;   // row + 1
        g_engTableContextSeam.wCellColumn = 2;
        // This flag chooses between the two records: the last row has the value 3 stored as well,
        // yet the box shows the formula.
        g_engTableContextSeam.fFormulaCached = row.fFormula;
        BYTE abValue[sizeof row.dValue];
        std::memcpy(abValue, &row.dValue, sizeof abValue);
        CELLSTREAM value{};
        CalcStreamInit(&value, kCsMemoryBytes, abValue, sizeof abValue);
        ASSERT_EQ(CalcWriteSubEntryAt(awKey, kCalcSubValue, sizeof abValue, &value), 0);
        CTableColBox box;
        EXPECT_EQ(box.Refresh(), 1);
        box.Format();
        BOOL fWide = FALSE;
        const void* pv = box.GetText(&fWide);
        EXPECT_TRUE(fWide);
        std::string strExpected = row.strExpected;
        // The label comes from the language module, so the expected text is completed at run time.
        // Every row must contain CELL, since replace throws when find gives npos.
        strExpected.replace(strExpected.find("CELL"), 4, BoxesLabel(kIdsTableBoxCell, 0));
        EXPECT_EQ(BoxesWide(pv), strExpected);
        EXPECT_EQ(box.Refresh(), 0) << "nothing changed since";
    }
    // However long the formula, the text stays within 126 characters.
    std::u16string longSource = u"A1";
    // 2 + 60 * 3 gives 182 characters of source, well over what the box can hold. The compiled
    // form replaces the short formula in the same cell.
    for (int i = 0; i < 60; ++i)
        longSource += u"+A1";
    CELLSTREAM longStream{};
    CalcStreamInit(&longStream, kCsMemoryWide, reinterpret_cast<BYTE*>(longSource.data()), DWORD(longSource.size() * 2));
    const BYTE* pLongEnd = CalcCompileFormula(&longStream, compiled.data(), nullptr, 3, 2, 0);
    ASSERT_NE(pLongEnd, nullptr);
    CELLSTREAM longBytes{};
    CalcStreamInit(&longBytes, kCsMemoryBytes, compiled.data(), DWORD(pLongEnd - compiled.data()));
    ASSERT_EQ(CalcWriteSubEntryAt(awKey, kCalcSubFormula, DWORD(pLongEnd - compiled.data()), &longBytes), 0);
    // The rest of the context is still that of the last row, so the cell is again C4; only the
    // fields this part relies on are set.
    g_engTableContextSeam.fFormulaCached = TRUE;
    g_engTableContextSeam.bTableFormat = 0;
    CTableColBox box;
    box.Refresh();
    box.Format();
    // The length must be exactly the limit, which shows that the room is filled and not merely
    // respected. The last character must come from the formula, being A, 1 or +.
    EXPECT_EQ(wstrlen(box.m_wzText), UINT(kTableBoxTextChars));
    EXPECT_NE(std::u16string(u"A1+").find(char16_t(box.m_wzText[kTableBoxTextChars - 1])), std::u16string::npos)
        << "the formula is cut to fit";
    // These are engine globals that TearDown does not reset. Without this, later tests would still
    // find the insertion point in table 40 and the records written here.
    g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    g_fmtTbl.packetIds[0] = 0;
    EngKeyIndexFreeLevels();
}

TEST_F(BoxesTest, TheTableBoxOutsideACell)
{
    struct ROW {
        const char* name;
        BYTE bStateFlags;
        WORD wModeWord;
        BYTE bTextColumn;
        BYTE cTextColumns;
        std::string strExpected;
    } rows[] = {
        {"two text columns, in column 1", 0, 0, 1, 2, BoxesLabel(kIdsTableBoxCell, 1) + "1"},
        {"one column: the fallback", 0, 0, 0, 1, BoxesLabel(kIdsTableBoxFallback, 0)},
        {"state bit 0: the second fallback", 1, 0, 1, 2, BoxesLabel(kIdsTableBoxFallback, 1)},
        {"mode 0x40: the fifth label", 0, 0x42, 0, 0, BoxesLabel(kIdsTableBoxModes, 4)},
        {"mode 0x10 with 0x01: the third", 0, 0x13, 0, 0, BoxesLabel(kIdsTableBoxModes, 2)},
        {"mode 0x10 alone: the fourth", 0, 0x12, 0, 0, BoxesLabel(kIdsTableBoxModes, 3)},
        {"mode 0x01: the first", 0, 0x03, 0, 0, BoxesLabel(kIdsTableBoxModes, 0)},
        {"mode 0x02 alone: the second", 0, 0x02, 0, 0, BoxesLabel(kIdsTableBoxModes, 1)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset leaves bTableState 0, so the box takes none of these rows for a cell. Its text
        // is then narrow, where a cell's is wide, and the caller must go by fWide before casting
        // the pointer.
        g_engTableContextSeam = ENGTABLECONTEXT{};
        g_engTableContextSeam.bStateFlags = row.bStateFlags;
        g_engTableContextSeam.wModeWord = row.wModeWord;
        g_engTableContextSeam.bTextColumn = row.bTextColumn;
        g_engTableContextSeam.cTextColumns = row.cTextColumns;
        CTableColBox box;
        box.Refresh();
        box.Format();
        BOOL fWide = TRUE;
        EXPECT_EQ(std::string(static_cast<const char*>(box.GetText(&fWide))), row.strExpected);
        EXPECT_FALSE(fWide);
    }
}

TEST_F(BoxesTest, ThePositionBoxShowsThePageAndItsUnitAndChangesOnlyWithThePosition)
{
    const BYTE bOld = g_eng.bStatusUnits;
    g_eng.bStatusUnits = 2;
    // Page index 2 counts from 0, so the box is expected to show 3. The snapshot comes after the
    // place is set, so that it is taken from these values.
    BoxesCursorPlace place(2, 30000, 2400, 2400);   // the third page, the line 2 inches down
    EngSnapshotCursorState(0);
    CCombinedPosBox box;
    EXPECT_EQ(box.Refresh(), 1);
    box.Format();
    const std::string strText = box.m_szText;
    EXPECT_EQ(strText.substr(strText.size() - 2), "cm");
    // A result of 0 means the text begins with the page label, the number and the next label, not
    // just that they occur in it.
    EXPECT_EQ(strText.find(BoxesLabel(kIdsPositionLabels, 0) + "3" + BoxesLabel(kIdsPositionLabels, 1)), 0u) << strText;
    EXPECT_NE(strText.find(DlgFormatMeasure(2400, 2)), std::string::npos) << strText;
    EXPECT_EQ(box.Refresh(), 0) << "same page, same positions";
    // Only the line moves and the page stays the same, so the change reported must come from the
    // position.
    place.SetLineTop(3600);
    EXPECT_EQ(box.Refresh(), 1);
    box.Format();
    EXPECT_NE(std::string(box.m_szText).find(DlgFormatMeasure(3600, 2)), std::string::npos);
    // The width allows the labels, the sample and the suffix twice.
    DibDc dib(10, 10);
    // The sample takes the place of a real position, so the box's width depends on the font and
    // the labels but not on where the cursor stands.
    const std::string strSample = BoxesLabel(kIdsPositionLabels, 0) + BoxesLabel(kIdsPositionLabels, 1) +
                                  BoxesLabel(kIdsPositionLabels, 2) + "88 88.88 8.88cmcm";
    SIZE size{};
    GetTextExtentPointA(dib.hdc, strSample.c_str(), int(strSample.size()), &size);
    EXPECT_EQ(box.Measure(dib.hdc), size.cx + 12);
    g_eng.bStatusUnits = bOld;
}

TEST_F(BoxesTest, TheInsertBoxShowsTheModeAndClicksTheOtherOne)
{
    CInsertBox box;
    struct ROW {
        BYTE bTypeover;
        int nLabel;
        LONG lSent;
        WORD wStyle;
    } rows[] = {{0, 0, 1, 1}, {kEngTypeoverOn, 1, 0, kFrm3DLatched}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.bTypeover);
        m_doc.bTypeover = row.bTypeover;
        EXPECT_EQ(box.Refresh(), 1);
        box.Format();
        EXPECT_EQ(std::string(box.m_szText), BoxesLabel(kIdsInsertBoxModes, row.nLabel));
        EXPECT_EQ(box.m_wFrameStyle, row.wStyle);
        g_boxesSent.clear();
        box.Click(0);
        // A fatal check, because the lines after it index the first record.
        ASSERT_EQ(g_boxesSent.size(), 1u);
        EXPECT_EQ(g_boxesSent[0].wNumber, 0x026F);
        EXPECT_EQ(g_boxesSent[0].lParam, row.lSent);
        EXPECT_EQ(g_boxesSent[0].dwOrigin, DWORD(kTokOriginProgram));
    }
}

TEST_F(BoxesTest, TheTimeBoxChangesOnceAMinuteAndTheDateBoxOnceADay)
{
    // 90 seconds before a local midnight.
    std::tm tmMidnight{};
    tmMidnight.tm_year = 124;
    tmMidnight.tm_mon = 2;
    tmMidnight.tm_mday = 10;
    // A negative value lets mktime work out whether daylight saving time applies, so that midnight
    // is the local one in any time zone.
    tmMidnight.tm_isdst = -1;
    const std::time_t t0 = std::mktime(&tmMidnight) - 90;
    PlatWallClockSet(t0);
    // With equal keys the date format counts as loaded for the current language. Otherwise the
    // date box would report a change at every poll and the steps below could not show that it
    // waits for midnight.
    g_fmt.dateFormatKey = g_fmt.dateLangKey;
    CTimeBox time;
    CDateBox date;
    EXPECT_EQ(time.Refresh(), 1);
    time.Format();
    EXPECT_EQ(date.Refresh(), 1);
    date.Format();
    struct STEP {
        int nSeconds;
        int nTime;
        int nDate;
    } steps[] = {{10, 0, 0}, {20, 1, 0}, {40, 0, 0}, {50, 1, 1}, {5, 0, 0}};
    std::time_t t = t0;
    for (const STEP& step : steps) {
        t += step.nSeconds;
        SCOPED_TRACE(long(t - t0));
        PlatWallClockSet(t);
        const int nTime = time.Refresh();
        // Format runs only after a reported change, as a poll would do it, so a step without one
        // leaves the box as it was.
        if (nTime)
            time.Format();
        EXPECT_EQ(nTime, step.nTime);
        const int nDate = date.Refresh();
        if (nDate)
            date.Format();
        EXPECT_EQ(nDate, step.nDate);
    }
    // A date format loaded for another language than the current one: a change at every poll.
    g_fmt.dateFormatKey = WORD(g_fmt.dateLangKey + 1);
    EXPECT_EQ(date.Refresh(), 1);
    date.Format();
    EXPECT_EQ(date.Refresh(), 1);
    g_fmt.dateFormatKey = 0xFFFF;
    PlatWallClockSet(0);
}

// The lock boxes, which press keys, and the insert box, which sends a parameter, have tests of
// their own above. Here the box is clicked without a Refresh first, so the command must not depend
// on what it shows.
TEST_F(BoxesTest, EveryOtherBoxSendsItsCommandAsTheProgram)
{
    struct ROW {
        int nKind;
        WORD wCommand;
    } rows[] = {{kStatusBoxFont, 0x8000},   {kStatusBoxSelect, 0x81E7},   {kStatusBoxDate, 0x0265},
                {kStatusBoxAlign, 0x801F},  {kStatusBoxZoom, 0x8007},     {kStatusBoxPrinter, 0x800D},
                {kStatusBoxKeyboard, 0x80F3}, {kStatusBoxPosition, 0x8037}, {kStatusBoxCurrentTag, 0x80F0},
                {kStatusBoxLgcName, 0x80EC}, {kStatusBoxCasper, 34102},   {kStatusBoxLanguage, 0x80D8},
                {kStatusBoxTime, 0x0002}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nKind);
        std::unique_ptr<CStatusBox> pBox(FrmCreateStatusBox(row.nKind));
        // Cleared in each pass, so the count of 1 is for this box's click alone.
        g_boxesSent.clear();
        pBox->Click(0);
        ASSERT_EQ(g_boxesSent.size(), 1u);
        EXPECT_EQ(g_boxesSent[0].wNumber, row.wCommand);
        EXPECT_EQ(g_boxesSent[0].dwOrigin, DWORD(kTokOriginProgram));
    }
}

}  // namespace

namespace {

// Rows of a painted font box holding at least cMin pixels that pred accepts.
template <class F>
std::vector<int> BoxesRowsWhere(DibDc& dib, int cMin, F pred)
{
    // Rows are collected from the top down, so the caller can subtract neighbours to get the
    // distance between two lines. The predicate gets the raw pixel value and has to mask off the
    // top byte itself if it matters.
    std::vector<int> rows;
    for (int y = 0; y < dib.cy; ++y) {
        int n = 0;
        for (int x = 0; x < dib.cx; ++x)
            n += pred(dib.At(x, y)) ? 1 : 0;
        if (n >= cMin)
            rows.push_back(y);
    }
    return rows;
}

TEST_F(BoxesTest, TheFontBoxDrawsRedAndUnderlinedAsItsAttributesSay)
{
    // The current font is engine state outside the fixture, so it is copied whole here and put
    // back at the end.
    const ENGCURFONT oldFont = g_eng.curFont;
    struct ROW {
        const char* name;
        WORD wAttrs;
        bool bRed;
        size_t cLines;   // long rows of text colour: the underlines
    } rows[] = {
        {"plain", 0, false, 0},
        {"red", 0x0400, true, 0},
        {"underlined", 0x4000, false, 1},
        {"double underlined in red", 0x0800 | 0x0400, true, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.curFont.iEntry = 0xFFFF;
        g_eng.curFont.wSize = 600;   // 12 points
        g_eng.curFont.wAttrs = row.wAttrs;
        CFontBox box;
        DibDc dib(120, 24);
        dib.Fill(0xFFFFFF);
        box.Place(0, 0, 120, 24, dib.hdc);
        EXPECT_EQ(box.Refresh(), 1);
        box.Format();
        EXPECT_NE(std::string(box.m_szText).find(BoxesString(kIdsFontBoxPoints)), std::string::npos) << box.m_szText;
        box.Paint(dib.hdc, nullptr);
        // The limits leave room for smoothed letter edges, which are not pure red; one such pixel
        // in a row is enough.
        const auto isRed = [](uint32_t v) { return ((v >> 16) & 0xFF) > 200 && ((v >> 8) & 0xFF) < 80 && (v & 0xFF) < 80; };
        EXPECT_EQ(!BoxesRowsWhere(dib, 1, isRed).empty(), row.bRed);
        const uint32_t vLine = row.bRed ? 0xFF0000 : 0x000000;
        const auto isLine = [vLine](uint32_t v) { return (v & 0xFFFFFF) == vLine; };
        // An underline is told from letters by its length: at least 20 pixels of the exact text
        // colour in one row of the 120 wide box. The plain and red rows expect none, which shows
        // that the letters alone do not reach that.
        const std::vector<int> lines = BoxesRowsWhere(dib, 20, isLine);
        EXPECT_EQ(lines.size(), row.cLines);
        // A wrong count does not end the test, so the two entries are read only when both exist.
        if (lines.size() == 2) {
            EXPECT_EQ(lines[1] - lines[0], 2) << "the second line two pixels lower";
        }
    }
    g_eng.curFont = oldFont;
}

}  // namespace

namespace {

TEST_F(BoxesTest, TheInsertionPointStandsOnItsPageInBothViews)
{
    VIEWSTATE view{};
    DOCWNDINFO info{};
    // Both the window record and the display state point at the same local view. These are
    // addresses on the stack, so the former pointers must be put back before the test returns.
    info.view = &view;
    DOCWNDINFO* pOldInfo = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    VIEWSTATE* pOldView = g_dsp.pView;
    g_dsp.pView = &view;
    // Read before the page and line are replaced; the rows then expect that same x in each view,
    // with no page offset added.
    const LONG xCursor = FmtCursorX();
    // The fourth page starts 40000 units down the document; the line stands 500 units below its
    // top in draft view, 700 in page view (the page view's header room).
    BoxesCursorPlace place(3, 40000, 500, 700);
    struct ROW {
        const char* name;
        WORD wViewMode;
        BOOL fPageView;
        WORD wEditState;
        LONG yExpected;
    } rows[] = {
        {"draft view", 0, TRUE, 0, 500},
        {"page view", kVwViewPage, TRUE, 0, 700},
        {"page view in editing state 10: from the top of the document", kVwViewPage, TRUE, 10, 40000 + 700},
        {"page view not asked for", kVwViewPage, FALSE, 0, 700},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        view.wViewMode = row.wViewMode;
        m_doc.wEditState = row.wEditState;
        // Neither -1 is an expected answer, so a coordinate that the call leaves unwritten shows
        // up as a failure.
        LONG x = -1, y = -1;
        FrmGetInsertionPosition(&x, &y, row.fPageView);
        EXPECT_EQ(x, xCursor) << "the cursor's x runs from the page's left edge already";
        EXPECT_EQ(y, row.yExpected);
    }
    g_dsp.pView = pOldView;
    FrmSetCurDocWndInfo(pOldInfo);
}

}  // namespace
