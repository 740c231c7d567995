// charscan_test.cpp: the code stream walked as characters: the visible-character test, the text
// copy, the character window, the word-boundary scan and the typing check.
#include "engine/steptest.h"

#include "commands/proofseams.h"
#include "core/appservices.h"
#include "core/optlibs.h"
#include "engine/charscan.h"
#include "engine/engstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "objects/language.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CharScan : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_saved = g_appProofwell;
        g_lngHooks = LNGHOOKS{};
        g_edtProofSeams = EDTPROOFSEAMS{};
    }
    void TearDown() override
    {
        g_appProofwell = m_saved;
        g_lngHooks = LNGHOOKS{};
        g_edtProofSeams = EDTPROOFSEAMS{};
        StepTest::TearDown();
    }
    // The writing-tools library counts as loaded for the current language.
    void LibraryThere()
    {
        static int s_module = 0;
        const std::string str = SysDocLanguage();
        const WORD wPacked = str.size() < 2 ? 0 : WORD(BYTE(str[0]) | (BYTE(str[1]) << 8));
        g_appProofwell.hModule = reinterpret_cast<HMODULE>(&s_module);
        g_appProofwell.nLanguage = int(AppProofwellLanguage(wPacked));
    }
    void LibraryMissing()
    {
        g_appProofwell.hModule = nullptr;
        for (WORD& w : g_appProofwell.awFailed)
            w = 0;
        g_appProofwell.awFailed[0] = AppProofwellLanguage(0);
    }
    static std::u16string WindowOf(const CHARWINDOW& w) { return std::u16string(w.ach, w.ach + 7); }

private:
    APPPROOFWELL m_saved{};
};

TEST_F(CharScan, NextIsVisibleChar)
{
    struct ROW {
        const char* name;
        BYTES text;
        BOOL fAny;
        int iWant;
    } rows[] = {
        {"a soft space reads as a space", B(0x80), FALSE, 0},
        {"0x84 reads as a hyphen", B(0x84), FALSE, 1},
        {"a letter", Ch("a"), FALSE, 1},
        {"a line end is a private character", B(0xCC), FALSE, 0},
        {"any character: the space is visible", B(0x80), TRUE, 1},
        {"the end of the text", BYTES{}, TRUE, 0},
        {"skip codes are passed first", Txt({W(0x5FD4, 0, {2, 0, 0, 0, 0, 1}), Ch("a")}), FALSE, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(row.text, 0);
        EXPECT_EQ(EngNextIsVisibleChar(row.fAny), row.iWant);
    }
}

TEST_F(CharScan, CopyTextAfterStopsAtTheSizeWithoutATerminator)
{
    WCHAR16 buf[80];
    std::fill(std::begin(buf), std::end(buf), WCHAR16(0xFFFF));
    MakeTextWith(Ch("ab"), 2);
    EXPECT_EQ(EngCopyTextAfter(buf, 130), 0u);
    EXPECT_EQ(buf[0], 0);

    std::fill(std::begin(buf), std::end(buf), WCHAR16(0xFFFF));
    MakeTextWith(BYTES(70, 'x'), 0);
    EXPECT_EQ(EngCopyTextAfter(buf, 130), 130u);
    EXPECT_EQ(buf[64], u'x');
    EXPECT_EQ(buf[65], 0xFFFF) << "no 0 character, nothing past the size";
    EXPECT_EQ(Cursor(), 65u);

    // 0xF0 gives its character, other codes are passed; the stop test ends the copy.
    std::fill(std::begin(buf), std::end(buf), WCHAR16(0xFFFF));
    Make({Ext(0x2400), W(0x3CD4), Ch("a"), B(0xCC), Ch("b")}, 0);
    g_edtProofSeams.wCopyStop = 0xCC;
    EXPECT_EQ(EngCopyTextAfter(buf, 130), 4u);
    EXPECT_EQ(std::u16string(buf, buf + 3), (std::u16string{0x2400, u'a', 0}));
}

TEST_F(CharScan, FillCharWindowPreloadsTheOtherSide)
{
    // Forward: c3 to c0 the four characters before the cursor, then c4, c5 and c6 taken.
    MakeTextWith(Ch("abcdefgh"), 4);
    CHARWINDOW w{};
    w.bDirection = kWindowForward;
    w.fFilled = 1;
    BOOL fSaw = FALSE;
    EXPECT_EQ(EngFillCharWindow(&w, &fSaw), 0);
    EXPECT_EQ(WindowOf(w), u"abcdefg");
    EXPECT_EQ(w.cSteps, 3u);
    EXPECT_EQ(Cursor(), 7u);

    // Back: c5 and c6 the two after the cursor, then c4 to c0 taken back; the top ends the fill.
    MakeTextWith(Ch("abcdef"), 4);
    w = CHARWINDOW{};
    w.fFilled = 1;
    EXPECT_EQ(EngFillCharWindow(&w, &fSaw), 1);
    EXPECT_EQ(WindowOf(w), (std::u16string{0, u'a', u'b', u'c', u'd', u'e', u'f'}));
    EXPECT_EQ(Cursor(), 0u);

    // Not prepared: one character into c4; a 0x1CD4 code passed is noted; folding.
    Make({W(0x1CD4, 0, {1, 0}), Ch("Ab")}, 0);
    w = CHARWINDOW{};
    w.bDirection = kWindowForward | kWindowFold;
    fSaw = FALSE;
    EXPECT_EQ(EngFillCharWindow(&w, &fSaw), 0);
    EXPECT_EQ(w.ach[4], u'a');
    EXPECT_TRUE(fSaw);
    EXPECT_EQ(CountCalls("EdtCaseStep"), 1) << "a changed character is stepped over by the case step";
    EXPECT_EQ(Text()[Cursor()], 'b');

    // A column break reads as 0xCB with the reveal-codes display off; with it on, as the line
    // end it is.
    for (BYTE bReveal : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(int(bReveal));
        g_eng.bRevealCodes = bReveal;
        Make({B(0xCD), Ch("c")}, 0);
        w = CHARWINDOW{};
        w.bDirection = kWindowForward;
        EXPECT_EQ(EngFillCharWindow(&w, nullptr), 0);
        EXPECT_EQ(w.ach[4], bReveal == 0 ? WCHAR16(0xCB) : WCHAR16(0xF90D));
    }
    g_eng.bRevealCodes = 0;

    // The end of the text.
    MakeTextWith(Ch("a"), 1);
    w = CHARWINDOW{};
    w.bDirection = kWindowForward;
    EXPECT_EQ(EngFillCharWindow(&w, nullptr), 1);
}

TEST_F(CharScan, WindowReadyNeedsTheLanguageLibrary)
{
    MakeTextWith(Ch("abcdefgh"), 2);
    LibraryMissing();
    CHARWINDOW w{};
    w.bDirection = kWindowForward;
    EXPECT_EQ(EngWindowReady(&w, nullptr), 0);
    EXPECT_EQ(Cursor(), 2u);

    // A prepared window is undone: the characters counted are stepped back over.
    w.fFilled = 1;
    w.cSteps = 2;
    MakeTextWith(Ch("abcdefgh"), 4);
    w.ach[4] = u'c';
    EXPECT_EQ(EngWindowReady(&w, nullptr), 0);
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(w.fFilled, 0u);
    EXPECT_EQ(w.ach[4], 0);

    LibraryThere();
    MakeTextWith(Ch("abcdefgh"), 4);
    w = CHARWINDOW{};
    w.bDirection = kWindowForward;
    EXPECT_EQ(EngWindowReady(&w, nullptr), 1);
    EXPECT_EQ(WindowOf(w), u"abcdefg");
    EXPECT_EQ(EngWindowReady(&w, nullptr), 1) << "a prepared window is ready at once";
    EXPECT_EQ(Cursor(), 7u);
}

BOOL SpaceRuleOn()
{
    return TRUE;
}
BOOL SpaceRuleOff()
{
    return FALSE;
}

// The windows the typing check was handed, newest last.
std::vector<std::u16string>& TypedWindows()
{
    static std::vector<std::u16string> s_windows;
    return s_windows;
}
void WatchTyping(const WCHAR16 ach[7])
{
    TypedWindows().emplace_back(ach, ach + 7);
}

// Classes: 0x40 where a letter meets a space, 0x10 where a space meets a letter, 0x04 between
// two digits, 0 elsewhere.
DWORD ScriptedClasses(const WCHAR16 ach[7])
{
    const auto letter = [](WCHAR16 c) { return c >= u'a' && c <= u'z'; };
    const auto digit = [](WCHAR16 c) { return c >= u'0' && c <= u'9'; };
    if (letter(ach[3]) && ach[4] == u' ')
        return 0x40;
    if (ach[3] == u' ' && letter(ach[4]))
        return 0x10;
    if (digit(ach[3]) && digit(ach[4]))
        return 0x04;
    return 0;
}

TEST_F(CharScan, WordBoundaryForward)
{
    LibraryThere();
    g_lngHooks.pfnBoundaryClass = ScriptedClasses;
    g_lngHooks.pfnSpaceRule = SpaceRuleOn;
    struct ROW {
        const char* name;
        BYTES text;
        DWORD dwCursor;
        BYTE bMode;
        DWORD dwMask;
        DWORD dwWant;
    } rows[] = {
        {"from inside a word, the first boundary meeting 68", Ch("abc def"), 1, 0, 0, 0x40},
        {"the end of the document", Ch("abc"), 1, 0, 0, 0},
        {"a given mask that the classes miss runs to the end", Ch("abc def"), 1, 0, 0x08, 0},
        {"a given mask that meets them", Ch("ab 12"), 0, 0, 0x40, 0x40},
        {"real boundaries: digits join, the space does not", Ch("12 3"), 1, kWordRealBoundary, 0, 0x04},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(row.text, row.dwCursor);
        EXPECT_EQ(EngWordBoundary(1, row.bMode, row.dwMask), row.dwWant);
    }

    // With the space rule off a line end that stops the scan is the answer.
    g_lngHooks.pfnSpaceRule = SpaceRuleOff;
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 0);
    EXPECT_EQ(EngWordBoundary(1, 0, 0), 0xF90Au);

    // Backward the stop mask of an ordinary character is 20 with the space rule on; with it off
    // only a paragraph end ends the scan, so it runs to the top.
    for (BOOL fRule : {TRUE, FALSE}) {
        SCOPED_TRACE(fRule);
        g_lngHooks.pfnSpaceRule = fRule ? SpaceRuleOn : SpaceRuleOff;
        MakeTextWith(Ch("abc def"), 6);
        EXPECT_EQ(EngWordBoundary(0, 0, 0), fRule ? 0x10u : 0u);
    }

    // Without the library the window is never ready.
    LibraryMissing();
    MakeTextWith(Ch("abc def"), 1);
    EXPECT_EQ(EngWordBoundary(1, 0, 0), 0u);
    EXPECT_EQ(Cursor(), 1u);
}

TEST_F(CharScan, TypingCheckHandsTheWindowOver)
{
    LibraryThere();
    TypedWindows().clear();
    g_lngHooks.pfnTypingWatch = WatchTyping;
    MakeTextWith(Ch("abcdefgh"), 4);
    g_edtProofSeams.fAutoCorrect = TRUE;
    EngTypingCheck();
    ASSERT_EQ(TypedWindows().size(), 1u);
    EXPECT_EQ(TypedWindows()[0], u"abcdefg");
    EXPECT_EQ(std::u16string(g_edtProofSeams.achCorrected, g_edtProofSeams.achCorrected + 4), u"abcd");
    EXPECT_EQ(Cursor(), 4u);

    struct ROW {
        const char* name;
        BYTE* pByte;
    } rows[] = {
        {"modal", &g_eng.bTypingModal},
        {"macro", &g_eng.bTypingMacro},
        {"format state 0x04", &g_eng.bTypingFormat},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Calls();
        *row.pByte = 0x04;
        EngTypingCheck();
        EXPECT_EQ(TypedWindows().size(), 1u);
        *row.pByte = 0;
    }
    g_eng.doc.wEditState = 12;
    Calls();
    EngTypingCheck();
    EXPECT_EQ(TypedWindows().size(), 1u);
    g_eng.doc.wEditState = 0;
    LibraryMissing();
    EngTypingCheck();
    EXPECT_EQ(TypedWindows().size(), 1u);
    EXPECT_EQ(CountCalls("EdtAutoCorrect"), 0);
}

TEST_F(CharScan, FindDoubleByteBack)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;
        BYTE bReveal;
        size_t iWant;   // the piece the cursor ends before
    } rows[] = {
        {"just after the nearest double-byte character", {Ch("a"), Ext(0x2401), Ch("b"), Ch("c")}, 4, 0, 2},
        {"a character of set 11", {Ch("a"), Ext(0x0B41), Ch("b")}, 3, 0, 2},
        {"the next character is double-byte", {Ch("a"), Ext(0x2401), Ch("b"), Ext(0x2402)}, 3, 0, 3},
        {"no word character before the cursor", {Ch("a"), B(0x80)}, 2, 0, 2},
        {"in front of the first code that is no word character", {Ch("a"), B(0x80), Ch("b"), Ch("c")}, 4, 0, 2},
        {"a hidden hard break: after the first mapped character", {Ch("a"), Ext(0x2401), Ch("b"), B(0xCC)}, 4, 0, 3},
        {"a shown hard break is no word character", {Ch("a"), Ext(0x2401), Ch("b"), B(0xCC)}, 4, 0x03, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        g_eng.bRevealCodes = row.bReveal;
        EngFindDoubleByteBack();
        EXPECT_EQ(Cursor(), At(row.parts, row.iWant));
    }
    g_eng.bRevealCodes = 0;
}

TEST_F(CharScan, CollectPositionsBackAndMidPoint)
{
    // The running positions that stepping back over the characters gives; the plain x is tested
    // for double-byte without a character map.
    const std::initializer_list<BYTES> parts = {Ch("q"), Ext(0x2401), Ch("x"), Ext(0x2402), Ch("y"), Ch("z")};
    Make(parts, 6);
    g_fmt.lineWidth = 5000;
    std::vector<LONG> widths;
    for (int i = 0; i < 4; ++i) {
        (void)FmtCodeRetreat();
        widths.push_back(g_fmt.lineWidth);
    }
    // widths: after z, after y, after 0x2402, after x.

    Make(parts, 6);
    g_fmt.lineWidth = 5000;
    g_eng.wLineValid = 1;
    LONG al[3] = {};
    EXPECT_EQ(EngCollectPositionsBack(3, al), 1);
    EXPECT_EQ(al[0], widths[0]);
    EXPECT_EQ(al[2], widths[2]);

    Make({Ch("a"), B(0xCC), Ch("b")}, 3);
    EXPECT_EQ(EngCollectPositionsBack(3, nullptr), 0) << "a line end stops the walk";
    EXPECT_EQ(Cursor(), 2u);

    Make(parts, 6);
    g_eng.bSecondMode = 1;
    EXPECT_EQ(EngCollectPositionsBack(1, al), 0);
    EXPECT_EQ(EngMidPointBack(), 0);
    g_eng.bSecondMode = 0;
    g_eng.wLineValid = 0;
    EXPECT_EQ(EngMidPointBack(), 0) << "no valid line";

    // Back to after 0x2402, then the positions after 0x2402 and after x: their middle.
    Make(parts, 6);
    g_fmt.lineWidth = 5000;
    g_eng.wLineValid = 1;
    g_fmt.lRightLimit = 100000;
    EXPECT_EQ(EngMidPointBack(), (widths[2] - widths[3]) / 2 + widths[3]);
    Make(parts, 6);
    g_fmt.lineWidth = 5000;
    g_fmt.lRightLimit = 1;
    EXPECT_EQ(EngMidPointBack(), std::min<LONG>(1, (widths[2] - widths[3]) / 2 + widths[3]))
        << "x is limited to the right bound";
}

TEST_F(CharScan, PushWordAnswersTheCountBefore)
{
    EXPECT_EQ(EngPushWord(7), 0);
    EXPECT_EQ(EngPushWord(9), 1);
    EXPECT_EQ(g_eng.awWordList[1], 9);
    EXPECT_EQ(g_eng.cWordList, 2);
}

}  // namespace
