// The reveal-codes pane: rows for a height, the walk back to the first row, the display list laid
// out with a fixed-pitch test font (compared byte for byte), and the hit test over that list.
#include "codes/revealpane.h"
#include "codes/codedesc.h"
#include "buildpaths.h"
#include "codes/rvcline.h"
#include "codes/rvctestcodes.h"
#include "codes/rvcruns.h"
#include "format/fonts/screenfonts.h"
#include "platform/win/win32.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "sgml/seams.h"
#include "support/seamcalls.h"
#include "boxes/seams.h"
#include "boxes/families/families.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "commands/graphicslines.h"
#include "codes/seams.h"
#include "graphics/lineeditrec.h"
#include "graphics/lineseams.h"
#include "tables/barstate.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "engine/textdelete.h"
#include "platform/maker/wds/wds.h"
#include "core/availability.h"
#include "core/charrecipient.h"
#include "core/errreport.h"
#include "core/hints.h"
#include "core/settingreaders.h"
#include "core/linkwnd.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr BYTE kRpHRt = 0xCC;     // hard return: a row end that a click selects rather than drags
constexpr int kRpA = 6;           // the pointed end and the cursor block
constexpr int kRpB = 9;           // the diamond

BYTES RpTxt(const char* psz)
{
    return BYTES(psz, psz + std::strlen(psz));
}

class RevealPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedRvc = g_rvc;
        g_rvc = RVCSTATE{};
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(RvcLoadCodeWords());
        m_savedFont = g_dspReveal;
        m_hdc = CreateCompatibleDC(nullptr);
        m_hFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "DejaVu Sans Mono");
        ASSERT_NE(m_hFont, nullptr);
        SelectObject(m_hdc, m_hFont);
        g_dspReveal.hdcMem = m_hdc;
        g_dspReveal.hFont = m_hFont;
        g_dspReveal.rcRowHeight = 20;
        g_dspReveal.rcCodeInset = kRpA;
        g_dspReveal.rcLineHeight = kRpB;
        m_w = Width("a");
        ASSERT_GT(m_w, 0);
        ASSERT_EQ(Width("abcd"), 4 * m_w) << "the test font has a fixed pitch";
    }
    void TearDown() override
    {
        g_dspReveal = m_savedFont;
        DeleteDC(m_hdc);
        DeleteObject(m_hFont);
        g_rvc = m_savedRvc;
        RvcFreeCodeWords();
        WresReset();
    }
    LONG Width(const std::string& s) const
    {
        SIZE size{};
        GetTextExtentPointA(m_hdc, s.c_str(), int(s.size()), &size);
        return size.cx;
    }
    RVCLAYOUTIN In(DWORD dwCursor, LONG width = 2000, int rows = 4) const
    {
        RVCLAYOUTIN in;
        in.width = width;
        in.rowsVisible = rows;
        in.dwCursor = dwCursor;
        in.nInset = kRpA;
        in.nDiamond = kRpB;
        in.pszSelEnd = "Sel";
        return in;
    }
    // The plain description of a one-byte code.
    static std::string Name(BYTE b)
    {
        const BYTES code{b};
        return RvcTestDescribe(code).strText;
    }

    // Builds an expected display list the way the records are defined.
    struct LIST {
        BYTES v;
        void D(DWORD d) { for (int i = 0; i < 4; ++i) v.push_back(BYTE(d >> (8 * i))); }
        void W(LONG w) { v.push_back(BYTE(w)); v.push_back(BYTE(w >> 8)); }
        void Run(LONG x, const std::string& s)
        {
            v.push_back(3);
            v.push_back(0);
            W(x);
            W(LONG(s.size()));
            v.insert(v.end(), s.begin(), s.end());
        }
        void Button(BYTE kind, BYTE shape, LONG left, LONG right)
        {
            v.push_back(kind);
            v.push_back(shape);
            W(left);
            W(right);
        }
        void Piece(BYTE kind, LONG x) { v.push_back(kind); W(x); }
        void RowEnd(DWORD next) { v.push_back(5); D(next); }
    };
    // A code's button at x: the empty run that opens it, the button, its label; the x after it.
    LONG AddButton(LIST& l, LONG x, const std::string& label, BYTE kind = 4, BYTE shape = 0, LONG left = 2,
                   LONG right = 3) const
    {
        l.Run(x, "");
        const LONG xLabel = x + left;
        const LONG xEnd = xLabel + Width(label) + right;
        l.Button(kind, shape, x, xEnd);
        l.Run(xLabel, label);
        return xEnd + 1;
    }

    RVCSTATE m_savedRvc{};
    DSPREVEALFONT m_savedFont{};
    HDC m_hdc = nullptr;
    HFONT m_hFont = nullptr;
    LONG m_w = 0;
};

TEST(RevealPaneRows, ARemainderOfTwoThirdsAddsARowAndOfHalfAddsOneShownInPart)
{
    struct ROW {
        const char* name;
        int height;
        int rows;
        BOOL partial;
    } rows[] = {
        {"1.6 rows: two, the second cut off", 16, 2, TRUE},
        {"1.4 rows: one", 14, 1, FALSE},
        {"1.7 rows: two, whole enough", 17, 2, FALSE},
        {"exactly two rows", 20, 2, FALSE},
        {"no height", 0, 0, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOOL fPartial = 2;
        EXPECT_EQ(RvcRowsForHeight(row.height, 10, &fPartial), row.rows);
        EXPECT_EQ(fPartial, row.partial);
    }
}

// A run cut at the row's end is cut between characters: an accented letter's UTF-8 bytes stay
// together on one row.
LONG RevealPaneTenPerByte(BYTE /*bSet*/, const BYTE* /*pBytes*/, UINT n)
{
    return LONG(10 * n);
}

TEST(RevealPaneRows, ARunIsNeverCutInsideACharacter)
{
    const std::string strRun = "ab\xC3\xA9" "cd";   // a, b, e acute, c, d
    const auto* p = reinterpret_cast<const BYTE*>(strRun.data());
    const UINT n = UINT(strRun.size());
    struct ROW { const char* name; LONG lRoom; UINT uFit; } rows[] = {
        {"room for the first byte of the letter: it goes to the next row", 30, 2},
        {"room for the whole letter", 40, 4},
        {"room for two letters", 25, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcLineSplit(nullptr, 0, p, n, row.lRoom, RevealPaneTenPerByte), row.uFit);
    }
}

TEST_F(RevealPaneTest, TheFirstRowStepsBackOverRowEnds)
{
    // "aa" HRt "bb" HRt "cc" HRt "dd": rows start at 0, 3, 6 and 9.
    BYTES text = RvcTestJoin({RpTxt("aa"), {kRpHRt}, RpTxt("bb"), {kRpHRt}, RpTxt("cc"), {kRpHRt}, RpTxt("dd")});
    CRvcTestText doc(text);
    struct ROW {
        const char* name;
        DWORD cursor;
        int n;
        DWORD start;
    } rows[] = {
        {"one row end back from the last row", 10, 1, 9},
        {"two row ends back", 10, 2, 6},
        {"more than the text holds: the top", 10, 5, 0},
        {"a cursor just after a row end starts its row there", 6, 1, 6},
        {"none asked counts as one", 4, 0, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcFindFirstRow(row.cursor, row.n), row.start);
    }
}

// Typing wraps what it types in a bracket pair of its own (kinds 2 and 3), whose text the pane
// shows: its row ends count. A hidden range (kinds 0 and 1) is passed whole.
TEST_F(RevealPaneTest, TheWalkBackCountsTheRowEndsOfTypedTextAndPassesHiddenRanges)
{
    auto Bracket = [](BYTE bKind) { return BYTES{0xF1, bKind, 1, 0, 0xF1}; };
    // "aa" HRt [typed: "bb" HRt "cc" HRt] "dd": rows at 0, 3, 11 and 14.
    const BYTES typed =
        RvcTestJoin({RpTxt("aa"), {kRpHRt}, Bracket(2), RpTxt("bb"), {kRpHRt}, RpTxt("cc"), Bracket(3), {kRpHRt}, RpTxt("dd")});
    {
        CRvcTestText doc(typed);
        ASSERT_EQ(typed.size(), 21u);
        EXPECT_EQ(RvcFindFirstRow(20, 1), 19u);
        EXPECT_EQ(RvcFindFirstRow(20, 2), 11u) << "the row end inside the typed pair counts";
        EXPECT_EQ(RvcFindFirstRow(20, 3), 3u);
    }
    // The same with a hidden range: its row end is not seen.
    const BYTES hidden =
        RvcTestJoin({RpTxt("aa"), {kRpHRt}, Bracket(0), RpTxt("bb"), {kRpHRt}, RpTxt("cc"), Bracket(1), {kRpHRt}, RpTxt("dd")});
    CRvcTestText doc(hidden);
    EXPECT_EQ(RvcFindFirstRow(20, 1), 19u);
    EXPECT_EQ(RvcFindFirstRow(20, 2), 3u) << "the hidden range is passed whole";
}

TEST_F(RevealPaneTest, TheListHoldsRunsTheCursorDiamondsButtonsAndRowEnds)
{
    // "ab cd" HRt "ef", the cursor between a and b.
    BYTES text = RvcTestJoin({RpTxt("ab cd"), {kRpHRt}, RpTxt("ef")});
    CRvcTestText doc(text);
    RVCLAYOUTOUT out;
    RvcBuildDisplayList(In(1), 0, out);

    const std::string hrt = Name(kRpHRt);
    ASSERT_FALSE(hrt.empty());
    LIST l;
    l.D(0);
    LONG x = 0;
    l.Run(x, "a");
    x += m_w;
    l.Piece(6, x);
    x += kRpA + 1;
    l.Run(x, "b");
    x += m_w;
    l.Piece(8, x);
    x += kRpB + 1;
    l.Run(x, "cd");
    x += 2 * m_w;
    (void)AddButton(l, x, hrt);
    l.RowEnd(6);
    l.Run(0, "ef");
    l.RowEnd(8);
    EXPECT_EQ(out.list, l.v);
    EXPECT_EQ(out.rows, 2);
}

TEST_F(RevealPaneTest, SpacesAreDiamondsOnlyWhenAsked)
{
    BYTES text = RpTxt("a b");
    CRvcTestText doc(text);
    RVCLAYOUTIN in = In(3);
    in.fDiamonds = FALSE;
    RVCLAYOUTOUT out;
    RvcBuildDisplayList(in, 0, out);
    LIST l;
    l.D(0);
    l.Run(0, "a b");
    l.Piece(6, Width("a b"));
    l.RowEnd(3);
    EXPECT_EQ(out.list, l.v);
}

TEST_F(RevealPaneTest, TheSelectionMarkerPointsAtTheCursor)
{
    BYTES text = RpTxt("abcd");
    CRvcTestText doc(text);
    struct ROW {
        const char* name;
        DWORD cursor;
        LONG anchor;
        BYTE shape;
    } rows[] = {
        {"the anchor after the cursor: the end shape", 1, 3, 10},
        {"the anchor before the cursor: the start shape", 3, 1, 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RVCLAYOUTIN in = In(row.cursor);
        in.lAnchor = row.anchor;
        RVCLAYOUTOUT out;
        RvcBuildDisplayList(in, 0, out);
        const std::vector<RVCROW> rowsOut = RvcListRows(out.list.data(), out.list.size());
        ASSERT_EQ(rowsOut.size(), 1u);
        const BYTE* p = rowsOut[0].p;
        bool bFound = false;
        for (size_t i = 0; i < rowsOut[0].cb;) {
            if (p[i] == 7) {
                EXPECT_EQ(p[i + 1], row.shape);
                bFound = true;
                break;
            }
            i += p[i] == 3 ? 6 + (p[i + 4] | (p[i + 5] << 8)) : (p[i] == 4 ? 6 : 3);
        }
        EXPECT_TRUE(bFound) << "the selection's far end shows its marker";
    }
}

TEST_F(RevealPaneTest, WrappingCutsARunAndMovesAButtonThatDoesNotFitToTheNextRow)
{
    // A pane a little wider than the hard return's button, more letters than a row holds, then the
    // hard return.
    const std::string hrt = Name(kRpHRt);
    const LONG width = Width(hrt) + 12;
    const int nLetters = int(width / m_w) + 3;
    BYTES text = RvcTestJoin({BYTES(size_t(nLetters), 'q'), {kRpHRt}});
    CRvcTestText doc(text);
    RVCLAYOUTOUT out;
    RvcBuildDisplayList(In(0, width, 6), 0, out);
    const std::vector<RVCROW> rows = RvcListRows(out.list.data(), out.list.size());
    ASSERT_EQ(rows.size(), 4u) << "letters, the rest of them, the button, the empty row after it";
    const int nFirst = int((width - kRpA - 1) / m_w);
    LIST first;
    first.Piece(6, 0);
    first.Run(kRpA + 1, std::string(size_t(nFirst), 'q'));
    EXPECT_EQ(BYTES(rows[0].p, rows[0].p + rows[0].cb), first.v);
    EXPECT_EQ(rows[1].dwStart, DWORD(nFirst)) << "the next row starts at the first letter cut off";
    LIST second;
    second.Run(0, std::string(size_t(nLetters - nFirst), 'q'));
    EXPECT_EQ(BYTES(rows[1].p, rows[1].p + rows[1].cb), second.v) << "the button does not fit after them";
    LIST third;
    (void)AddButton(third, 0, hrt);
    EXPECT_EQ(BYTES(rows[2].p, rows[2].p + rows[2].cb), third.v) << "the button opens its row, whole";
    EXPECT_EQ(rows[2].dwStart, DWORD(nLetters));
    EXPECT_EQ(rows[3].dwStart, DWORD(nLetters + 1));
}

TEST_F(RevealPaneTest, WithoutWrappingTheOriginMovesInFifthsAndShowsTheButtonUnderTheCursor)
{
    // A line of 60 letters and a hard return; the pane is 20 letters wide.
    BYTES text = RvcTestJoin({BYTES(60, 'x'), {kRpHRt}});
    CRvcTestText doc(text);
    const LONG width = 20 * m_w;
    const LONG step = width / 5;
    struct ROW {
        const char* name;
        DWORD cursor;
    } rows[] = {
        {"near the start: origin 0", 2},
        {"far right: stepped until the cursor is in view", 40},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RVCLAYOUTIN in = In(row.cursor, width, 3);
        in.fWrap = FALSE;
        const LONG o = RvcScrollToCursor(in, 0);
        EXPECT_EQ(o % step, 0) << "the origin moves in steps of a fifth of the width";
        EXPECT_LE(o, LONG(row.cursor) * m_w);
        EXPECT_GE(o + width - step, LONG(row.cursor) * m_w) << "the cursor is in view";
        if (row.cursor == 2) {
            EXPECT_EQ(o, 0);
        }
    }
    // The cursor just before the hard return: its button is shown whole.
    RVCLAYOUTIN in = In(60, width, 3);
    in.fWrap = FALSE;
    const LONG o = RvcScrollToCursor(in, 0);
    const LONG xButtonEnd = 60 * m_w + kRpA + 1 + 2 + Width(Name(kRpHRt)) + 3;
    EXPECT_GE(o + width, xButtonEnd);
    EXPECT_LE(o, 60 * m_w);
}

// The hit test over a laid-out list, in a window that holds the pane's record.
class RevealHitTest : public RevealPaneTest {
protected:
    void SetUp() override
    {
        RevealPaneTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmRevealHit";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "QmRevealHit", "", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_rec));
    }
    void TearDown() override
    {
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        RvcClearHitCache();
        RevealPaneTest::TearDown();
    }
    void Lay(DWORD dwCursor)
    {
        RvcBuildDisplayList(In(dwCursor, 400, 4), 0, m_out);
        m_rec = RCWSTATE{};
        m_rec.pList = m_out.list.data();
        m_rec.cbList = DWORD(m_out.list.size());
        m_rec.rowsLaidOut = m_out.rows;
        m_rec.rowsVisible = 4;
        m_rec.width = 400;
        m_rec.bFlags = kRcwFlagUpToDate;
        RvcClearHitCache();
    }
    RVCLAYOUTOUT m_out;
    RCWSTATE m_rec{};
    HWND m_hWnd = nullptr;
};

TEST_F(RevealHitTest, APointGivesThePositionBeforeOrAfterTheItemUnderIt)
{
    // "abc" HRt "de"; the cursor at the end. Row 0: a b c [HRt]; row 1: d e, cursor.
    BYTES text = RvcTestJoin({RpTxt("abc"), {kRpHRt}, RpTxt("de")});
    CRvcTestText doc(text);
    Lay(6);
    const int pitch = 21;
    const LONG xHrt = 3 * m_w;
    struct ROW {
        const char* name;
        int x, y;
        DWORD pos;
        bool code;
    } rows[] = {
        {"left half of b: before it", int(m_w + 1), 5, 1, false},
        {"right half of b: after it", int(2 * m_w - 2), 5, 2, false},
        {"on the hard return's button: before the code", int(xHrt + 6), 5, 3, true},
        {"right of the last item of a row: the next row's start", 390, 5, 4, false},
        {"left half of e on the second row", int(m_w + 1), pitch + 5, 5, false},
        {"below the last row: the end of the text", 10, 3 * pitch + 5, 6, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RvcClearHitCache();
        const DWORD dw = RvcHitTest(m_hWnd, row.x, row.y);
        EXPECT_EQ(RvcHitPosition(), row.pos);
        if (row.code) {
            EXPECT_LT(dw, 0xFFFF0000u) << "a code answers its description";
            EXPECT_NE(dw & kRvcItemRowEnd, 0u) << "the hard return ends its row";
        } else {
            EXPECT_EQ(dw, 0xFFFF0000u);
        }
    }
}

// A style code of a section kind (kind byte 33 to 44) is described in detail whatever the
// setting: its button names the codes and text of its range; another kind's code is described
// in the pane's own mode. Either way the button stands for the range and the text after it
// follows it, and a click after it finds its character.
TEST_F(RevealHitTest, ASectionStyleCodeIsDescribedInDetailWhateverTheSetting)
{
    struct ROW {
        const char* name;
        BYTE bKind;
        bool bDetail;
    } rows[] = {
        {"kind 33: in detail", 33, true},
        {"kind 44: in detail", 44, true},
        {"kind 32: plain", 32, false},
        {"kind 45: plain", 45, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES on = RvcTestVarCode(0xDD, 0x0A, {0, 0, 0, row.bKind});
        const BYTES off = RvcTestVarCode(0xDD, 0x0B, {0, 0, 0, row.bKind});
        BYTES text = RvcTestJoin({on, RpTxt("ab"), off, RpTxt("c")});
        CRvcTestText doc(text);
        const DWORD dwLength = DWORD(text.size());
        // The code's two descriptions, read over the document as the pane reads it.
        char szPlain[kRvcDescBufferSize];
        char szDetail[kRvcDescBufferSize];
        CODEREADER r;
        ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
        (void)RvcFormatCodeText(nullptr, szPlain, &r);
        ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
        (void)RvcFormatCodeTextDetailed(nullptr, szDetail, &r);
        ASSERT_STRNE(szPlain, szDetail) << "the detail names the range's text";

        g_rvc.fDetail = FALSE;
        Lay(dwLength);
        ASSERT_EQ(m_out.rows, 1);
        LIST l;
        l.D(0);
        LONG x = AddButton(l, 0, row.bDetail ? szDetail : szPlain);
        l.Run(x, "c");
        l.Piece(6, x + m_w);
        l.RowEnd(dwLength);
        EXPECT_EQ(m_out.list, l.v);
        EXPECT_FALSE(g_rvc.fDetail) << "the pane's mode is left as it was";
        RvcClearHitCache();
        (void)RvcHitTest(m_hWnd, int(x + 1), 5);
        EXPECT_EQ(RvcHitPosition(), dwLength - 1) << "the left half of c: before it";
    }
}

// The help prompt of a code: its row's name text + 1, with the prompts built from the code.
TEST_F(RevealPaneTest, AHintIsTheRowsNamePlusOneWithItsOwnRulesForSomeCodes)
{
    auto Text = [](UINT n) { return WresLoadText(kWresModuleLanguage, n); };
    auto Row = [](WORD wKey) {
        const int i = RvcFindCodeDesc(wKey);
        EXPECT_GE(i, 0) << std::hex << wKey;
        return i;
    };
    const BYTES spell = RvcTestVarCode(0xD4, 0x56, BYTES{12, 0});
    CRvcTestText doc(RvcTestJoin({spell, RpTxt("x")}));
    const int iHrt = Row(0xFF00 | kRpHRt);
    const int iSoft = Row(0x16D0);
    const int iMerge = Row(0x12DE);
    const WORD wMergeName = RvcCodeDescTable[size_t(iMerge)].wName;
    struct ROW {
        const char* name;
        int iRow;
        DWORD dwHit;
        std::string want;
    } rows[] = {
        {"no row: the unknown code's prompt", -1, 0, Text(6377)},
        {"a plain row: its name + 1", iHrt, 0x0021, Text(RvcCodeDescTable[size_t(iHrt)].wName + 1u)},
        {"a soft return: its own prompt", iSoft, 0x0021, Text(5694)},
        {"a deletable soft return: the next one", iSoft, 0x0001, Text(5695)},
        {"a merge code: the merge prefix and its name", iMerge, 0, Text(6199) + Text(wMergeName).substr(0, Text(wMergeName).find('~'))},
        {"a spelling range: its number follows", Row(0x56D4), 0, Text(6195) + "12"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.want.empty()) << "the prompt text is in the resources";
        EXPECT_EQ(RvcHintText(row.iRow, row.dwHit, 0), row.want);
    }
    EXPECT_NE(Text(5694), Text(5695));
}

// The mouse over a laid-out pane, driven by the messages the window receives: the cursor command
// moves the test text's cursor by its cell (the distance from the end), the other commands are
// recorded.
std::vector<WORD> s_rmSent;
// The first integer cell of the tokens sent, -1 for none.
std::vector<LONG> s_rmFirstCells;
// The engine's refresh hold count while each token ran.
std::vector<int> s_rmHolds;
int RmRecord(CQMToken* pToken)
{
    s_rmSent.push_back(pToken->m_wNumber);
    s_rmHolds.push_back(int(g_eng.cRefreshHold));
    s_rmFirstCells.push_back(pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->IsParamIntType(0) ? pToken->ParamValue(0) : -1);
    return 0;
}
// The selection modes SelectOn was sent with.
std::vector<LONG> s_modes;
int RmSelect(CQMToken* pToken)
{
    s_modes.push_back(pToken->ParamValue(0));
    return 0;
}
bool s_fRmRefuse = false;   // the cursor command leaves the cursor where it is, as protection does
int RmPlace(CQMToken* pToken)
{
    s_rmSent.push_back(pToken->m_wNumber);
    if (!s_fRmRefuse)
        EngTextMoveRawTo(EngTextLength() - DWORD(pToken->ParamValue(0)));
    return 0;
}

class RevealMouseTest : public RevealHitTest {
protected:
    void SetUp() override
    {
        RevealHitTest::SetUp();
        s_rmSent.clear();
        s_modes.clear();
        // Product commands run here whatever their availability would ask of a document window.
        m_place = std::make_unique<CTokTestHandler>(WORD(0x033A), CMDENTRY{RmPlace, 0, 0, nullptr, 0});
        for (WORD w : {WORD(0x0044), kCmdMoveRight})
            m_others.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{RmRecord, 0, 0, nullptr, 0}));
        for (WORD w : {kCmdLabelsDlg, kCmdSubdividePageDlg})
            m_others.push_back(std::make_unique<CTokTestHandler>(w, RmRecord));
    }
    void TearDown() override
    {
        if (m_pArea != nullptr) {
            g_eng.pfx.pArea = m_pSavedArea;
            freePrefixArea(m_pArea);
        }
        // The next test's window may get this one's handle: its first press is a first click.
        RvcMouseForgetWindow(m_hWnd);
        m_others.clear();
        m_place.reset();
        RevealHitTest::TearDown();
    }
    void Message(UINT uMsg, WPARAM wParam, int x, int y)
    {
        LRESULT lr = 0;
        (void)RvcPaneMouseMessage(m_hWnd, uMsg, wParam, MAKELPARAM(x, y), &lr);
    }
    // The left x of the n-th code button of the list.
    LONG ButtonX(int n) const
    {
        for (const RVCROW& row : RvcListRows(m_out.list.data(), m_out.list.size())) {
            for (size_t i = 0; i < row.cb;) {
                const BYTE k = row.p[i];
                if (k == kRvcListButton && n-- == 0)
                    return LONG(row.p[i + 2] | (row.p[i + 3] << 8));
                i += k == kRvcListRun ? 6 + (row.p[i + 4] | (row.p[i + 5] << 8)) : k == kRvcListButton ? 6 : 3;
            }
        }
        ADD_FAILURE() << "no button " << n;
        return 0;
    }
    // A prefix area of the test's own as the document's, given back at the end.
    PFXAREA* UsePrefixArea()
    {
        m_pSavedArea = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        return m_pArea;
    }
    // The box commands are available: the document holds a box (its style packet has the code's
    // use beside its own).
    void HoldABox()
    {
        PFXAREA* pArea = UsePrefixArea();
        ASSERT_NE(pArea, nullptr);
        const DWORD dwStyle = newPrefix(pArea, kBoxAttrPacketType, 0, 2);
        ASSERT_NE(dwStyle, 0u);
        ASSERT_EQ(setPrefixCount(pArea, dwStyle, 2), 0);
    }
    // A press on the n-th button and its release in place: the code the edit route reads.
    void ClickButton(int n)
    {
        const int x = int(ButtonX(n)) + 4;
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        Message(WM_LBUTTONUP, 0, x, 5);
    }
    std::unique_ptr<CTokTestHandler> m_place;
    std::vector<std::unique_ptr<CTokTestHandler>> m_others;
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
};

TEST_F(RevealMouseTest, APressOnTextSelectsAndOnACodeDragsAndADropOutsideDeletesIt)
{
    // "ab", a one-byte code, "cd", the cursor at the end; the code drags, the text selects.
    BYTES text = RvcTestJoin({RpTxt("ab"), {0x92}, RpTxt("cd")});
    CRvcTestText doc(text);
    Lay(5);
    const LONG xCode = ButtonX(0) + 4;

    Message(WM_LBUTTONDOWN, MK_LBUTTON, int(m_w + 1), 5);
    EXPECT_EQ(RvcMouseState(), 2) << "text: selecting";
    EXPECT_EQ(GetCapture(), m_hWnd);
    EXPECT_EQ(EngTextCursorOffset(), 1u) << "the cursor went before b";
    Message(WM_LBUTTONUP, 0, int(m_w + 1), 5);
    EXPECT_EQ(RvcMouseState(), 0);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture is always released";

    struct ROW {
        const char* name;
        int dx, dy;
        bool deleted;
    } rows[] = {
        {"dropped where it was: kept", 0, 0, false},
        {"a little above the pane: kept", 0, -15, false},
        {"well above the pane: deleted", 0, -80, true},
        {"far to the left: deleted", -400, 0, true},
    };
    int k = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_rmSent.clear();
        EngTextMoveRawTo(5);
        Lay(5);
        // Each press a few pixels apart: a new click, not a double click.
        const int x = int(xCode) + 3 * k++;
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        EXPECT_EQ(RvcMouseState(), 1) << "a code: dragging";
        EXPECT_TRUE(s_rmSent.empty()) << "nothing moves before the drop";
        Message(WM_MOUSEMOVE, MK_LBUTTON, x + row.dx, 5 + row.dy);
        Message(WM_LBUTTONUP, 0, x + row.dx, 5 + row.dy);
        EXPECT_EQ(RvcMouseState(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(EngTextCursorOffset(), 2u) << "the cursor stands before the code";
        const std::vector<WORD> want = row.deleted ? std::vector<WORD>{0x033A, 0x0044} : std::vector<WORD>{0x033A};
        EXPECT_EQ(s_rmSent, want);
    }
}

// A double click on a D1/1D code opens the dialog of the page-format code it follows in the
// text: the nearest D1/11 (paper size: labels) or D1/14 (subdivided page) before it, whatever was
// described last; with neither, nothing.
TEST_F(RevealMouseTest, ADoubleClickOnASubdivisionCodeOpensTheDialogOfThePageFormatBeforeIt)
{
    const BYTES paper = RvcTestVarCode(0xD1, 0x11, BYTES(24, 0));
    const BYTES subdivide = RvcTestVarCode(0xD1, 0x14, BYTES{1, 1, 0, 0});
    const BYTES part = RvcTestVarCode(0xD1, 0x1D, BYTES{0, 0, 0, 0});
    struct ROW {
        const char* name;
        std::vector<BYTES> before;   // the codes before the D1/1D code
        std::vector<BYTES> after;    // and after it (described later in the pane, never chosen)
        WORD wDialog;                // 0: none
    } rows[] = {
        {"paper size before: labels", {paper}, {subdivide}, kCmdLabelsDlg},
        {"subdivided page before: subdivide", {subdivide}, {paper}, kCmdSubdividePageDlg},
        {"both: the nearest", {subdivide, paper}, {}, kCmdLabelsDlg},
        {"both, the other way: the nearest", {paper, subdivide}, {}, kCmdSubdividePageDlg},
        {"neither: nothing", {}, {paper}, 0},
    };
    int k = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTES text = RpTxt("x");
        for (const BYTES& c : row.before)
            text.insert(text.end(), c.begin(), c.end());
        const DWORD dwCode = DWORD(text.size());
        text.insert(text.end(), part.begin(), part.end());
        for (const BYTES& c : row.after)
            text.insert(text.end(), c.begin(), c.end());
        CRvcTestText doc(text);
        Lay(0);
        s_rmSent.clear();
        const int x = int(ButtonX(int(row.before.size()))) + 4 + 3 * k++;
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        Message(WM_LBUTTONUP, 0, x, 5);
        EXPECT_EQ(EngTextCursorOffset(), dwCode) << "the click put the cursor before the code";
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        Message(WM_LBUTTONUP, 0, x, 5);
        std::vector<WORD> want{0x033A, kCmdMoveRight, kCmdMoveRight};
        if (row.wDialog != 0)
            want.push_back(row.wDialog);
        EXPECT_EQ(s_rmSent, want);
        EXPECT_EQ(RvcEditCodeByKey(0x1DD1), row.wDialog != 0 ? 0 : -96) << "-96 when nothing was sent";
    }
}

// The help assistant asks about a point: a code answers the help command of its edit half, text
// the pane's topic; the edit halves that share a help command are mapped to it.
TEST_F(RevealMouseTest, AHelpRequestAnswersTheCodesHelpCommandOrThePanesTopic)
{
    const BYTES mark = RvcTestVarCode(0xD3, 0x16, BYTES{0, 0, 0, 2, 0});
    CRvcTestText doc(RvcTestJoin({RpTxt("ab"), {kRpHRt}, mark, RpTxt("c")}));
    Lay(0);
    const UINT uHelp = WutlLinkHelpMessage();
    ASSERT_NE(uHelp, 0u);
    struct ROW {
        const char* name;
        int x, y;
        LRESULT lr;
        DWORD dwCommand, dwContext;
    } rows[] = {
        {"on the hard return: its edit command", int(2 * m_w + 8), 5, 16, 0x80A1, 0},
        {"on text: the pane's topic", int(m_w / 2), 5, 32, 0, 512},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINKHELPREQ req{};
        req.cbSize = sizeof req;
        req.bFlags = 0x10;
        req.ptScreen = POINT{row.x, row.y};
        ClientToScreen(m_hWnd, &req.ptScreen);
        EXPECT_EQ(SendMessageA(m_hWnd, uHelp, 4098, reinterpret_cast<LPARAM>(&req)), 0) << "the test window's own procedure";
        LRESULT lr = -1;
        EXPECT_TRUE(RvcPaneMouseMessage(m_hWnd, uHelp, 4098, reinterpret_cast<LPARAM>(&req), &lr));
        EXPECT_EQ(lr, row.lr);
        EXPECT_EQ(req.dwCommand, row.dwCommand);
        EXPECT_EQ(req.dwContext, row.dwContext);
    }
    LINKHELPREQ req{};
    req.cbSize = sizeof req;
    LRESULT lr = -1;
    EXPECT_TRUE(RvcPaneMouseMessage(m_hWnd, uHelp, 4098, reinterpret_cast<LPARAM>(&req), &lr));
    EXPECT_EQ(lr, 0) << "a request without a context is not answered";
    EXPECT_FALSE(RvcPaneMouseMessage(m_hWnd, uHelp, 4099, reinterpret_cast<LPARAM>(&req), &lr)) << "another request";

    const DWORD dwMark = 3;
    struct MAP {
        WORD wEdit;
        WORD wHelp;
    } maps[] = {
        {0x03DD, kCmdStyleCodes}, {0x0BDD, kCmdStyleCodes}, {0x01DF, kCmdGraphicEditBox},
        {0x03DF, kCmdLineEditDlg}, {0x17D1, kCmdDelayCodes}, {0x16D3, kCmdMarkIndex}, {0x80A1, 0x80A1},
    };
    for (const MAP& m : maps)
        EXPECT_EQ(RvcHelpCommandOf(m.wEdit, dwMark), m.wHelp) << std::hex << m.wEdit;
}

// The context menu: items whose commands are not available now are greyed, the others send their
// command; the help item opens the pane's help topic.
TEST_F(RevealMouseTest, TheContextMenuGreysWhatIsNotAvailableSendsTheItemsCommandAndOpensHelp)
{
    CRvcTestText doc(RpTxt("ab"));
    Lay(2);
    CTokTestHandler toggle(kCmdRevealCodes, RmRecord);
    static UINT s_uChoice = 0;
    static std::vector<std::pair<UINT, UINT>> s_shown;   // item, state
    PlatMenuTrackReset();
    PlatMenuSetChooser([](HMENU hMenu, HWND) {
        s_shown.clear();
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
            const UINT u = GetMenuItemID(hMenu, i);
            s_shown.emplace_back(u, GetMenuState(hMenu, u, MF_BYCOMMAND) & MF_GRAYED);
        }
        return s_uChoice;
    });
    s_uChoice = 111;
    Message(WM_RBUTTONUP, 0, 5, 5);
    EXPECT_EQ(s_rmSent, std::vector<WORD>{kCmdRevealCodes});
    const std::pair<UINT, WORD> items[] = {{100, kCmdEditCut}, {103, kCmdDeleteCharNext}, {106, kCmdQMSpeller},
                                           {110, kCmdPrefRevealCodesDlg}, {111, kCmdRevealCodes}};
    for (const auto& [uItem, wCommand] : items) {
        CQMToken probe(wCommand);
        const bool bAvailable = TokCheckAvailable(&probe) != 0;
        const auto it = std::find_if(s_shown.begin(), s_shown.end(), [&](const auto& p) { return p.first == uItem; });
        ASSERT_NE(it, s_shown.end()) << "item " << uItem;
        EXPECT_EQ(it->second == 0, bAvailable) << "item " << uItem << " is greyed exactly when not available";
    }

    s_rmSent.clear();
    WhlpTestClear();
    s_uChoice = 112;
    Message(WM_RBUTTONUP, 0, 5, 5);
    EXPECT_TRUE(s_rmSent.empty());
    ASSERT_EQ(WhlpTestCalls().size(), 1u);
    EXPECT_EQ(WhlpTestCalls()[0].dwCommand, 0x40001004u);
    EXPECT_EQ(WhlpTestCalls()[0].dwData, 512u);
    PlatMenuSetChooser({});
    PlatMenuTrackReset();
}
// The code-key route by key: the separator line runs its dialog, a reference mark sends its Mark
// and Define commands by byte 10 of the code clicked, a key the route does not know sends nothing
// (-96).
TEST_F(RevealMouseTest, TheCodeKeyRouteRunsTheDialogOrSendsTheCommandsOfTheKey)
{
    const BYTES mark = RvcTestVarCode(0xD3, 0x16, BYTES{0, 0, 0, 1, 0});
    CRvcTestText doc(RvcTestJoin({RpTxt("a"), mark, RpTxt("b")}));
    Lay(0);
    std::vector<std::unique_ptr<CTokTestHandler>> handlers;
    for (WORD w : {kCmdMarkList, kCmdListDefineDlg, kCmdPosCharPrevious, kCmdPosCharNext, kCmdHeaderA, kCmdFooterB,
                   kCmdWatermarkB})
        handlers.push_back(std::make_unique<CTokTestHandler>(w, RmRecord));
    // The line dialog is available: the document holds a graphics line (the document's line
    // packet has the line code's use).
    handlers.push_back(std::make_unique<CTokTestHandler>(kCmdLineEditDlg, RmRecord));
    PFXAREA* pArea = UsePrefixArea();
    ASSERT_NE(pArea, nullptr);
    ASSERT_NE(newPrefix(pArea, kEdtLinePacketType, 0, 2), 0u);
    // A click on the mark makes it the code the route reads.
    ClickButton(0);
    struct ROW {
        const char* name;
        WORD wKey;
        int nResult;
        std::vector<WORD> sent;
        std::vector<std::string> calls;
        std::vector<LONG> cells = {};   // the first cell of each token sent, when the row says
    } rows[] = {
        // A header's, footer's or watermark's code opens it for editing (Action 2) through its own
        // command, which also names it in the window's title and shows its bar.
        {"header A: edited", 0x00CF, 0, {kCmdHeaderA}, {}, {2}},
        {"footer B: edited", 0x00D2, 0, {kCmdFooterB}, {}, {2}},
        {"watermark B: edited", 0x00D4, 0, {kCmdWatermarkB}, {}, {2}},
        {"separator line: its dialog", 0x0ED1, 0, {}, {"CFnoteLineDlg(93)"}},
        {"a list mark: mark, then define", 0x16D3, 0, {kCmdMarkList, kCmdListDefineDlg}, {}},
        {"a graphics line: step before it, its dialog, step back", 0x03DF, 0,
         {kCmdPosCharPrevious, kCmdLineEditDlg, kCmdPosCharNext}, {}},
        {"a key without a route: nothing", 0x7777, -96, {}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_rmSent.clear();
        s_rmFirstCells.clear();
        s_rmHolds.clear();
        EngSeamCallsClear();
        const WORD wHoldBefore = g_eng.cRefreshHold;
        EXPECT_EQ(RvcEditCodeByKey(row.wKey), row.nResult);
        EXPECT_EQ(s_rmSent, row.sent);
        EXPECT_EQ(g_eng.cRefreshHold, wHoldBefore) << "a hold is always released";
        if (row.wKey >= 0x00CF && row.wKey <= 0x00D4) {
            EXPECT_EQ(s_rmHolds, std::vector<int>{wHoldBefore + (row.wKey >= 0x00D3 ? 1 : 0)})
                << "a watermark opens with the refresh held, a header or footer without";
        }
        if (!row.cells.empty()) {
            EXPECT_EQ(s_rmFirstCells, row.cells);
        }
        std::vector<std::string> calls;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == "CFnoteLineDlg")
                calls.push_back(std::string(c.pszName) + "(" + std::to_string(c.lValue) + ")");
        EXPECT_EQ(calls, row.calls);
    }
}

// A box's code: the box edit command names the box the code carries (numbered from 1), and the
// box's dialog follows only when the command left a box open for editing.
WORD s_wRmOpenBox = 0;
int RmEditBox(CQMToken* pToken)
{
    (void)RmRecord(pToken);
    BoxLists().wCurrentBox = s_wRmOpenBox;
    return 0;
}

TEST_F(RevealMouseTest, ABoxCodeSendsTheBoxEditCommandWithItsNumberAndItsDialogWhenTheBoxIsOpen)
{
    const BYTES box = RvcTestVarCode(0xDF, 0x00, BYTES{4, 0, 0, 0});
    CRvcTestText doc(RvcTestJoin({RpTxt("a"), box, RpTxt("b")}));
    Lay(0);
    CTokTestHandler edit(kCmdGraphicEditBox, CMDENTRY{RmEditBox, 0, 0, nullptr, 0});
    CTokTestHandler dialog(kCmdEditBoxDlg, RmRecord);
    const WORD wSavedBox = BoxLists().wCurrentBox;
    HoldABox();
    // A click on the box's button makes it the code the route reads.
    ClickButton(0);
    struct ROW {
        const char* name;
        WORD wOpenBox;
        std::vector<WORD> sent;
    } rows[] = {
        {"the box is opened: its dialog follows", 5, {kCmdGraphicEditBox, kCmdEditBoxDlg}},
        {"nothing is opened: no dialog", 0, {kCmdGraphicEditBox}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_rmSent.clear();
        s_rmFirstCells.clear();
        BoxLists().wCurrentBox = 0;
        s_wRmOpenBox = row.wOpenBox;
        EXPECT_EQ(RvcEditCodeByKey(0x00DF), 0);
        EXPECT_EQ(s_rmSent, row.sent);
        ASSERT_FALSE(s_rmFirstCells.empty());
        EXPECT_EQ(s_rmFirstCells[0], 5) << "box 4 of the code, shown as number 5";
    }
    BoxLists().wCurrentBox = wSavedBox;
}

// The place command finishes the edit in progress first, which may take text away before the
// place (an empty pair of codes left behind): the cursor still arrives, the place counted from the
// end as the command counts it, and the clicked code is still the one the edit route reads.
int RmPlaceAfterDeletingTheFirstByte(CQMToken* pToken)
{
    s_rmSent.push_back(pToken->m_wNumber);
    EngTextMoveRawTo(0);
    EngDeleteBytes(1);
    EngTextMoveRawTo(EngTextLength() - DWORD(pToken->ParamValue(0)));
    return 0;
}

TEST_F(RevealMouseTest, APlaceWhoseCommandChangedTheTextBeforeItStillArrivesAtTheClickedCode)
{
    const BYTES box = RvcTestVarCode(0xDF, 0x00, BYTES{4, 0, 0, 0});
    CRvcTestText doc(RvcTestJoin({RpTxt("za"), box, RpTxt("b")}));
    Lay(0);
    HoldABox();
    CTokTestHandler edit(kCmdGraphicEditBox, RmRecord);
    m_place.reset();   // one test handler for a number at a time
    m_place = std::make_unique<CTokTestHandler>(WORD(0x033A), CMDENTRY{RmPlaceAfterDeletingTheFirstByte, 0, 0, nullptr, 0});
    // A press on the box's button and its release in place: the cursor goes before the code.
    ClickButton(0);
    EXPECT_EQ(EngTextCursorOffset(), 1u) << "before the box code, z gone";
    EXPECT_EQ(RvcMoveRefused(), 0) << "the move was not refused";
    s_rmSent.clear();
    s_rmFirstCells.clear();
    m_place.reset();
    m_place = std::make_unique<CTokTestHandler>(WORD(0x033A), CMDENTRY{RmPlace, 0, 0, nullptr, 0});
    (void)RvcEditCodeByKey(0x00DF);
    EXPECT_EQ(s_rmSent, std::vector<WORD>{kCmdGraphicEditBox});
    EXPECT_EQ(s_rmFirstCells, std::vector<LONG>{5}) << "the route read the clicked box code";
}

// A dragged code's picture follows the mouse: the code's place shows the empty slot, the image
// stands at the moved place, and the release puts back what the image covered.
TEST_F(RevealMouseTest, ADraggedCodesPictureFollowsTheMouseOverItsEmptySlot)
{
    CRvcTestText doc(RvcTestJoin({RpTxt("ab"), {0x92}, RpTxt("cd")}));
    Lay(5);
    ShowWindow(m_hWnd, SW_SHOWNA);
    const COLORREF crCode = RGB(200, 10, 10);
    const COLORREF crPane = RGB(250, 250, 250);
    const LONG xLeft = ButtonX(0);
    HDC hdc = GetDC(m_hWnd);
    ASSERT_NE(hdc, nullptr);
    // The pane as it shows: its background, and the code's button in a colour of its own.
    RECT rcAll{0, 0, 400, 100};
    HBRUSH hbrPane = CreateSolidBrush(crPane);
    FillRect(hdc, &rcAll, hbrPane);
    DeleteObject(hbrPane);
    RECT rcCode{int(xLeft), 1, int(xLeft) + 30, 21};
    HBRUSH hbrCode = CreateSolidBrush(crCode);
    FillRect(hdc, &rcCode, hbrCode);
    DeleteObject(hbrCode);
    const int x = int(xLeft) + 10;
    Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
    ASSERT_EQ(RvcMouseState(), 1);
    const POINT ptInside{int(xLeft) + 10, 11};
    EXPECT_NE(GetPixel(hdc, ptInside.x, ptInside.y), crCode) << "the code's place shows the slot";
    const COLORREF crSlot = GetPixel(hdc, ptInside.x, ptInside.y);

    Message(WM_MOUSEMOVE, MK_LBUTTON, x + 100, 5 + 40);
    EXPECT_EQ(GetPixel(hdc, ptInside.x + 100, ptInside.y + 40), crCode) << "the image stands where the mouse took it";
    EXPECT_EQ(GetPixel(hdc, ptInside.x, ptInside.y), crSlot) << "the slot stays under the image's old place";
    Message(WM_MOUSEMOVE, MK_LBUTTON, x + 150, 5 + 40);
    EXPECT_EQ(GetPixel(hdc, ptInside.x + 100, ptInside.y + 40), crPane) << "the old place is given back";
    EXPECT_EQ(GetPixel(hdc, ptInside.x + 150, ptInside.y + 40), crCode);

    Message(WM_LBUTTONUP, 0, x + 150, 5 + 40);
    EXPECT_EQ(GetPixel(hdc, ptInside.x + 150, ptInside.y + 40), crPane) << "the release takes the image away";
    ReleaseDC(m_hWnd, hdc);
}

// More clicks on text select by word (two) or sentence (three); a click on a hard return puts
// the cursor before it, and a double click there first steps past it, then opens its dialog.
TEST_F(RevealMouseTest, ClicksOnTextSelectAndADoubleClickOnAHardReturnStepsPastItAndOpensItsDialog)
{
    CTokTestHandler select(kCmdSelectOn, CMDENTRY{RmSelect, 0, 0, nullptr, 0});
    CTokTestHandler dialog(kCmdParagraphFormatDlg, RmRecord);
    // 0xB9, a hard return that also ends the page: its row has display flag 0x0020.
    CRvcTestText doc(RvcTestJoin({RpTxt("abc"), {0xB9}, RpTxt("de")}));
    Lay(6);
    const int x = int(m_w + 1);
    for (int i = 0; i < 3; ++i) {
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        Message(WM_LBUTTONUP, 0, x, 5);
    }
    EXPECT_EQ(s_modes, (std::vector<LONG>{2, 4})) << "the second click selects in mode 2, the third in mode 4";

    // The hard return: a click puts the cursor before it, nothing drags.
    s_rmSent.clear();
    const int xHrt = int(3 * m_w + 6);
    Message(WM_LBUTTONDOWN, MK_LBUTTON, xHrt, 5);
    EXPECT_EQ(RvcMouseState(), 3);
    Message(WM_LBUTTONUP, 0, xHrt, 5);
    EXPECT_EQ(EngTextCursorOffset(), 3u);
    EXPECT_EQ(s_rmSent, std::vector<WORD>{0x033A});
    s_rmSent.clear();
    s_rmHolds.clear();
    const WORD wHoldBefore = g_eng.cRefreshHold;
    Message(WM_LBUTTONDOWN, MK_LBUTTON, xHrt, 5);
    Message(WM_LBUTTONUP, 0, xHrt, 5);
    EXPECT_EQ(s_rmSent, (std::vector<WORD>{kCmdMoveRight, kCmdMoveRight, kCmdParagraphFormatDlg}))
        << "past the code first (once more when the first step did not move), then its edit command";
    EXPECT_EQ(s_rmHolds, (std::vector<int>{wHoldBefore + 1, wHoldBefore + 1, wHoldBefore}))
        << "the steps run with the refresh held; the dialog after it is released";
    EXPECT_EQ(g_eng.cRefreshHold, wHoldBefore);
}

// A press in the pane first ends the graphics line or the box being edited (the end command sent
// before the cursor's), and every release, whatever the press did, lets the table bars follow
// the cursor.
GFXLINEREC s_rmLine{};
BOXINST s_rmBox{};
int RmEndLine(CQMToken* pToken)
{
    g_lineEdit.pLine = nullptr;
    return RmRecord(pToken);
}
int RmEndBox(CQMToken* pToken)
{
    BoxLists().pCurrent = nullptr;
    return RmRecord(pToken);
}
int s_nRmTableBarLooks = 0;
HWND RmTableBarWindow()
{
    ++s_nRmTableBarLooks;
    return nullptr;
}

TEST_F(RevealMouseTest, APressEndsTheLineOrBoxBeingEditedAndEachReleaseLetsTheTableBarsFollow)
{
    CTokTestHandler endLine(kCmdGraphicsLineEnd, CMDENTRY{RmEndLine, 0, 0, nullptr, 0});
    CTokTestHandler endBox(kCmdBoxEnd, CMDENTRY{RmEndBox, 0, 0, nullptr, 0});
    HWND (*const savedCurDocWnd)() = g_engHooks.pfnCurDocWnd;
    g_engHooks.pfnCurDocWnd = RmTableBarWindow;
    BYTES text = RvcTestJoin({RpTxt("ab"), {0x92}, RpTxt("cd")});
    CRvcTestText doc(text);
    s_rmBox = BOXINST{};
    s_rmBox.wFlags = kBoxInstFromCode;
    struct ROW {
        const char* name;
        bool bLine, bBox, bOnCode;
        std::vector<WORD> sent;
    } rows[] = {
        {"a line being edited ends first", true, false, false, {kCmdGraphicsLineEnd, 0x033A}},
        {"a box being edited ends first", false, true, false, {kCmdBoxEnd, 0x033A}},
        {"nothing being edited: the cursor alone", false, false, false, {0x033A}},
        {"a code dragged and put back", false, false, true, {0x033A}},
    };
    int k = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_rmSent.clear();
        g_lineEdit.pLine = row.bLine ? &s_rmLine : nullptr;
        BoxLists().pCurrent = row.bBox ? &s_rmBox : nullptr;
        EngTextMoveRawTo(5);
        Lay(5);
        // Each press a few pixels apart: a new click, not a double click.
        const int x = (row.bOnCode ? int(ButtonX(0)) + 4 : int(m_w + 1)) + 3 * k++;
        s_nRmTableBarLooks = 0;
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        EXPECT_EQ(s_nRmTableBarLooks, 0) << "not before the release";
        Message(WM_LBUTTONUP, 0, x, 5);
        EXPECT_EQ(s_nRmTableBarLooks, 1) << "the table bars follow the release";
        EXPECT_EQ(s_rmSent, row.sent);
        EXPECT_EQ(g_lineEdit.pLine, nullptr);
        EXPECT_EQ(BoxLists().pCurrent, nullptr);
    }
    g_lineEdit.pLine = nullptr;
    BoxLists().pCurrent = nullptr;
    g_engHooks.pfnCurDocWnd = savedCurDocWnd;
}

// Dragging over text selects once the mouse has moved more than a small shake; in the styles
// editor's codes every move counts.
TEST_F(RevealMouseTest, ASmallShakeSelectsNothingExceptInTheStylesEditorsCodes)
{
    CRvcTestText doc(RvcTestJoin({RpTxt("abcdefghijkl")}));
    const STYSEAMS saved = g_stySeams;
    struct ROW {
        const char* name;
        BOOL fCodes;
        int dx;
        bool bSelects;
    } rows[] = {
        {"a shake of two pixels: nothing", FALSE, 2, false},
        {"a move of two characters: selects", FALSE, int(2 * m_w), true},
        {"the styles editor's codes: the shake selects too", TRUE, 2, true},
    };
    int k = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_stySeams.fCodesSession = row.fCodes;
        // The cursor at the end: its block stands after the text, not before it.
        EngTextMoveRawTo(12);
        Lay(12);
        // Three characters apart each time: a new click, not a double click; the press lands on
        // the left part of a character, so a shake of two pixels passes its middle.
        const int x = int(m_w) * 3 * k++ + int(m_w) / 2 - 1;
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        const DWORD dwAfterPress = EngTextCursorOffset();
        Message(WM_MOUSEMOVE, MK_LBUTTON, x + row.dx, 5);
        Message(WM_LBUTTONUP, 0, x + row.dx, 5);
        EXPECT_EQ(EngTextCursorOffset() != dwAfterPress, row.bSelects);
    }
    g_stySeams = saved;
}

// On protected text the cursor does not move; a double click then reports error 20588 (class 4)
// and edits nothing.
TEST_F(RevealMouseTest, ADoubleClickWhereProtectionRefusedTheMoveReportsTheErrorAndEditsNothing)
{
    CTokTestHandler select(kCmdSelectOn, CMDENTRY{RmSelect, 0, 0, nullptr, 0});
    ERRORREPORT* pSaved = g_pAppErrorReport;
    g_pAppErrorReport = AppErrorReportCreate();
    AppErrorReportInit(g_pAppErrorReport);
    CRvcTestText doc(RpTxt("abcdef"));
    Lay(6);
    const WORD wProtect = g_eng.doc.wProtect;
    g_eng.doc.wProtect |= 0x80;
    s_fRmRefuse = true;
    const int x = int(2 * m_w + 1);
    Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
    Message(WM_LBUTTONUP, 0, x, 5);
    EXPECT_EQ(EngTextCursorOffset(), 6u) << "the cursor stayed";
    EXPECT_EQ(RvcMoveRefused() & kRvcRefusedProtected, kRvcRefusedProtected);
    PlatMsgBoxReset();
    Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
    Message(WM_LBUTTONUP, 0, x, 5);
    EXPECT_TRUE(s_modes.empty()) << "nothing is selected";
    // Class 4 is shown at once: the message box says it.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    ASSERT_FALSE(WresLoadText(kWresModuleLanguage, 20588).empty());
    EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find(WresLoadText(kWresModuleLanguage, 20588)), std::string::npos);
    PlatMsgBoxReset();
    s_fRmRefuse = false;
    g_eng.doc.wProtect = wProtect;
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = pSaved;
}

// The routes that read the clicked code: a tab code's subgroup chooses its dialog; SGML markup
// opens its dialog or the attribute editing only in an SGML document.
TEST_F(RevealMouseTest, TheTabAndMarkupRoutesReadTheClickedCode)
{
    std::vector<std::unique_ptr<CTokTestHandler>> handlers;
    for (WORD w : {kCmdTabSetDlg, kCmdInsertOtherCodesDlg, kCmdQMCharactersDlg})
        handlers.push_back(std::make_unique<CTokTestHandler>(w, RmRecord));
    const SGCSEAMS saved = g_sgcSeams;
    struct ROW {
        const char* name;
        BYTES code;
        WORD wKey;
        BOOL fSgml;
        int nResult;
        std::vector<WORD> sent;
        LONG lAttributes;   // the packet handed to the attribute editing, -1 none
    } rows[] = {
        {"a tab whose subgroup has bit 0x01: tab settings", RvcTestVarCode(0xE0, 0x09, {0, 0}), 0x801F, FALSE, 0, {kCmdTabSetDlg}, -1},
        {"a tab of kind 0x30: tab settings", RvcTestVarCode(0xE0, 0x30, {0, 0}), 0x801F, FALSE, 0, {kCmdTabSetDlg}, -1},
        {"a tab of kind 0x40: nothing", RvcTestVarCode(0xE0, 0x40, {0, 0}), 0x801F, FALSE, -96, {}, -1},
        {"a tab of kind 0x10: the other codes", RvcTestVarCode(0xE0, 0x10, {0, 0}), 0x801F, FALSE, 0, {kCmdInsertOtherCodesDlg}, -1},
        {"markup in an SGML document: characters", RvcTestVarCode(0xE1, 0x24, {0, 0}), 0x24E1, TRUE, 0, {kCmdQMCharactersDlg}, -1},
        {"markup elsewhere: nothing", RvcTestVarCode(0xE1, 0x24, {0, 0}), 0x24E1, FALSE, -96, {}, -1},
        {"an element with attributes: their editing", RvcTestVarCode(0xE1, 0x26, {}, 0, {0x1234}), 0x26E1, TRUE, 0, {}, 0x1234},
        {"an element outside SGML: nothing", RvcTestVarCode(0xE1, 0x26, {}, 0, {0x1234}), 0x26E1, FALSE, -96, {}, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES text = RvcTestJoin({RpTxt("a"), row.code, RpTxt("b")});
        CRvcTestText doc(text);
        // The route reads the code the last press found: the press is on the code's button.
        Lay(DWORD(text.size()));
        const int x = int(ButtonX(0)) + 2;
        RvcMouseForgetWindow(m_hWnd);   // each row's press is a first click
        Message(WM_LBUTTONDOWN, MK_LBUTTON, x, 5);
        Message(WM_LBUTTONUP, 0, x, 5);
        g_sgcSeams.fSgmlDocument = row.fSgml;
        s_rmSent.clear();
        EngSeamCallsClear();
        EXPECT_EQ(RvcEditCodeByKey(row.wKey), row.nResult);
        EXPECT_EQ(s_rmSent, row.sent);
        LONG lAttributes = -1;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == "SgcEditElementAttributes")
                lAttributes = c.lValue;
        EXPECT_EQ(lAttributes, row.lAttributes);
    }
    g_sgcSeams = saved;
}

// A pane with a focus window (the styles editor's) shows a caret while it has the focus and tells
// its frame of each change; a document's pane (no focus window) ignores both.
TEST_F(RevealMouseTest, APaneWithAFocusWindowHasACaretAndTellsItsFrameOfTheFocus)
{
    CRvcTestText doc(RpTxt("ab"));
    Lay(2);
    const HWND hFrame = CreateWindowExA(0, "QmRevealHit", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hFrame, nullptr);
    m_rec.hFrame = hFrame;
    auto Told = [&] {
        int n = 0;
        MSG msg{};
        while (PeekMessageA(&msg, hFrame, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            n += msg.wParam == 0x01004071 ? 1 : 0;
        return n;
    };
    Message(WM_SETFOCUS, 0, 0, 0);
    Message(WM_KILLFOCUS, 0, 0, 0);
    EXPECT_EQ(Told(), 0) << "a document's pane keeps no caret and tells nothing";

    const QMCHARRECIPIENT before = QMCharRecipient();
    QMCharSetRecipient(nullptr, 0);
    m_rec.hFocusWnd = m_hWnd;
    Message(WM_SETFOCUS, 0, 0, 0);
    EXPECT_EQ(QMCharRecipient().hWnd, m_hWnd) << "characters from the character map come to the pane";
    EXPECT_EQ(QMCharRecipient().uMsg, RegisterWindowMessageA("QM_CHAR"));
    POINT pt{};
    EXPECT_TRUE(GetCaretPos(&pt));
    EXPECT_EQ(pt.y, 8 - 20) << "the caret waits above the pane until a drawing places it";
    EXPECT_EQ(Told(), 1);
    Message(WM_KILLFOCUS, 0, 0, 0);
    EXPECT_EQ(Told(), 1);
    DestroyWindow(hFrame);
    QMCharSetRecipient(before.hWnd, before.uMsg);
}

// Over a code the arrow shows; over text the window keeps its own cursor; the characters the
// character map sends and the input method's composition are the pane's to pass on.
TEST_F(RevealMouseTest, TheArrowShowsOverACodeAndTheCharacterMessagesAreTaken)
{
    CRvcTestText doc(RvcTestJoin({RpTxt("ab"), {0x92}, RpTxt("cd")}));
    Lay(5);
    const HCURSOR hBeam = LoadCursorA(nullptr, IDC_IBEAM);
    const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(hBeam, hArrow);
    struct ROW {
        const char* name;
        int x;
        WORD wHit;
        bool arrow;
    } rows[] = {
        {"over the code", int(ButtonX(0)) + 4, HTCLIENT, true},
        {"over text", int(m_w + 1), HTCLIENT, false},
        {"over the code but outside the client area", int(ButtonX(0)) + 4, HTBORDER, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RvcClearHitCache();
        POINT pt{row.x, 5};
        ClientToScreen(m_hWnd, &pt);
        SetCursorPos(pt.x, pt.y);
        SetCursor(hBeam);
        LRESULT lr = 0;
        const BOOL fTaken = RvcPaneMouseMessage(m_hWnd, WM_SETCURSOR, WPARAM(m_hWnd), MAKELPARAM(row.wHit, WM_MOUSEMOVE), &lr);
        EXPECT_EQ(fTaken != FALSE, row.arrow);
        EXPECT_EQ(GetCursor(), row.arrow ? hArrow : hBeam);
    }
    LRESULT lr = 0;
    for (UINT uMsg : {RegisterWindowMessageA("QM_CHAR"), UINT(WM_IME_COMPOSITION), UINT(WM_IME_ENDCOMPOSITION)})
        EXPECT_TRUE(RvcPaneMouseMessage(m_hWnd, uMsg, 'x', 0, &lr)) << uMsg;
    EXPECT_FALSE(RvcPaneMouseMessage(m_hWnd, RegisterWindowMessageA("QM_OTHER"), 'x', 0, &lr));
}


// Resting on a code: the prompt waits for its delay and shows on a tick of the pane's timer,
// without another move of the mouse; over text no prompt waits.
TEST_F(RevealMouseTest, APromptShowsWhileTheMouseRestsOnACode)
{
    CRvcTestText doc(RvcTestJoin({RpTxt("ab"), {0x92}, RpTxt("cd")}));
    Lay(5);
    const DWORD fSavedPrompts = g_appRevealSettings.fHelpPrompts;
    g_appRevealSettings.fHelpPrompts = 1;
    AppHideHint();
    g_appHint.dwMark = 0;
    const int x = int(ButtonX(0)) + 4;
    POINT pt{x, 5};
    ClientToScreen(m_hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    RvcClearHitCache();
    Message(WM_MOUSEMOVE, 0, x, 5);
    ASSERT_EQ(g_appHint.nState, kAppHintPending) << "the prompt waits for its delay";
    // The delay has passed; the mouse has not moved.
    g_appHint.dwMark = GetTickCount() - 2 * kAppHintDelay;
    LRESULT lr = 0;
    EXPECT_TRUE(RvcPaneMouseMessage(m_hWnd, WM_TIMER, kRvcHintTimer, 0, &lr));
    EXPECT_EQ(g_appHint.nState, kAppHintShown);
    EXPECT_FALSE(RvcPaneMouseMessage(m_hWnd, WM_TIMER, kRvcHintTimer + 1, 0, &lr)) << "another timer";
    AppHideHint();

    // Over text: nothing waits, and a tick shows nothing.
    g_appHint.dwMark = 0;
    const int xText = int(m_w + 1);
    pt = POINT{xText, 5};
    ClientToScreen(m_hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    RvcClearHitCache();
    Message(WM_MOUSEMOVE, 0, xText, 5);
    EXPECT_NE(g_appHint.nState, kAppHintPending);
    (void)RvcPaneMouseMessage(m_hWnd, WM_TIMER, kRvcHintTimer, 0, &lr);
    EXPECT_NE(g_appHint.nState, kAppHintShown);
    g_appRevealSettings.fHelpPrompts = fSavedPrompts;
}

}  // namespace
