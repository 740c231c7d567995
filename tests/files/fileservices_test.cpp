// fileservices_test.cpp: the small services other subsystems call: the embedded-part update
// gate, the cursor-history timer, the proofing tools' key names, the saved line limits of a code,
// the one-word holders, the scrapbook's services, a title's mode word, the colour tint, the SGML
// queries, the pop-out palettes' class and the scanner entries.
#include "files/fileservices.h"

#include "bars/barservices.h"
#include "cmdnumbers.h"
#include "commands/history.h"
#include "commands/wintitle.h"
#include "core/app.h"
#include "core/itemstate.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/online.h"
#include "core/token.h"
#include "display/screen/screenops.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "files/holder.h"
#include "format/fmtstate.h"
#include "format/state/savedlimits.h"
#include "graphics/colortint.h"
#include "graphics/seams.h"
#include "platform/win/menu.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"
#include "sgml/sgmlqueries.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- The embedded-part update gate ----

TEST(FileServicesPartUpdate, WaitsWhileFormattingOrWhileSavingIsUnavailable)
{
    // bDepth goes into the formatter's depth counter and dwSaveState is what the save command's
    // state query answers. nExpected is 1 when the update has to wait.
    struct ROW {
        const char* name;
        BYTE bDepth;
        DWORD dwSaveState;
        int nExpected;
    };
    const ROW rows[] = {
        {"idle, save available", 0, 0, 0},
        {"formatting, save available", 1, 0, 1},
        {"idle, save unavailable", 0, kTokStateUnavailable, 1},
        {"other state bits do not count", 0, kTokStateOn, 0},
        {"nested formatting", 3, kTokStateUnavailable, 1},
    };
    // The depth counter is a program-wide global, so the test borrows it and puts the old value
    // back at the end. The checks in the loop do not return early, so the restore is reached even
    // when a row fails.
    const BYTE bSavedDepth = g_fmt.interpDepth;
    std::vector<WORD> asked;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        asked.clear();
        g_fmt.interpDepth = row.bDepth;
        const DWORD dwState = row.dwSaveState;
        g_pfnTokStateSeam = [&asked, dwState](WORD w) {
            asked.push_back(w);
            return dwState;
        };
        // Depth is decided first: at depth 3 with saving unavailable the answer is 1 and the
        // recorded list stays empty. At depth 0 exactly one question, for the save command, is
        // expected.
        EXPECT_EQ(CmdPartUpdateMustWait(), row.nExpected);
        // While the formatter works the command state is not even asked.
        EXPECT_EQ(asked, row.bDepth != 0 ? std::vector<WORD>{} : std::vector<WORD>{kCmdFileSave});
    }
    g_pfnTokStateSeam = nullptr;
    g_fmt.interpDepth = bSavedDepth;
}

// ---- The cursor-history timer ----

class FileServicesHistoryTimer : public ::testing::Test {
protected:
    // The timer belongs to a window, so a hidden one takes the main window's place for the test.
    // Keys are released first because the timer procedure's answer depends on the keyboard state.
    void SetUp() override
    {
        m_hSavedMain = g_hWndMain;
        m_hWnd = CreateWindowExA(0, "STATIC", "history", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        g_hWndMain = m_hWnd;
        ReleaseKeys();
    }
    void TearDown() override
    {
        // A test that stops early can leave the timer running. It is killed while its window still
        // exists, and the global id is zeroed so that later code does not take it for a live run.
        ReleaseKeys();
        if (g_eng.dwHistoryTimer != 0)
            (void)KillTimer(m_hWnd, g_eng.dwHistoryTimer);
        g_eng.dwHistoryTimer = 0;
        DestroyWindow(m_hWnd);
        g_hWndMain = m_hSavedMain;
    }
    static void ReleaseKeys()
    {
        BYTE abKeys[256] = {};
        SetKeyboardState(abKeys);
    }
    static void Hold(int nKey)
    {
        // SetKeyboardState replaces the whole 256-key table, so holding one key releases the one
        // held before. The high bit, 0x80, marks a key as down.
        BYTE abKeys[256] = {};
        abKeys[nKey] = 0x80;
        SetKeyboardState(abKeys);
    }
    HWND m_hWnd = nullptr;
    HWND m_hSavedMain = nullptr;
};

// The timer procedure is called directly instead of through a message loop, so the result does not
// depend on the 500 ms interval passing.
TEST_F(FileServicesHistoryTimer, AnyMoveKeyHeldKeepsTheRunAndTheFirstFreeTickEndsIt)
{
    g_eng.dwHistoryTimer = DWORD(SetTimer(m_hWnd, kEdtHistoryTimer, 500, EdtHistoryTimerProc));
    ASSERT_NE(g_eng.dwHistoryTimer, 0u);
    // A copy of the id is kept because the procedure zeroes the global when the run ends, and the
    // last check still needs the old id.
    const DWORD dwTimer = g_eng.dwHistoryTimer;
    // Tab is no cursor key, but a run of Tabs counts as one move too.
    for (int nKey : {VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT, VK_NEXT, VK_PRIOR, VK_TAB, VK_END, VK_HOME}) {
        SCOPED_TRACE(nKey);
        Hold(nKey);
        EdtHistoryTimerProc(m_hWnd, WM_TIMER, dwTimer, 0);
        EXPECT_EQ(g_eng.dwHistoryTimer, dwTimer) << "a held key keeps the run going";
    }
    // Shift is used rather than an empty keyboard: a key is down, yet it is no move key, so the
    // run has to end all the same.
    Hold(VK_SHIFT);
    EdtHistoryTimerProc(m_hWnd, WM_TIMER, dwTimer, 0);
    EXPECT_EQ(g_eng.dwHistoryTimer, 0u) << "no move key held: the run ends";
    // KillTimer fails for a timer that no longer exists, which shows that the procedure stopped
    // the real timer and did not merely clear the stored id.
    EXPECT_FALSE(KillTimer(m_hWnd, dwTimer)) << "the timer was killed";
}

// ---- The proofing tools' key names ----

TEST(FileServicesToolKeyName, ReadsBothNumbersFromTheirFixedPlaces)
{
    struct ROW {
        const char* name;
        std::string strKey;
        WORD wFirst;
        WORD wSecond;
    };
    // Builds a name in the expected layout: five characters, four hex digits, a blank, four hex
    // digits. 0xBEEF and 0x00A0 give "Tool BEEF 00A0", with the numbers at offsets 5 and 10.
    auto Made = [](unsigned a, unsigned b) {
        char sz[32];
        std::snprintf(sz, sizeof sz, "Tool %04X %04X", a, b);
        return std::string(sz);
    };
    // Each number is read from its own offset and stops at the first character that is not a hex
    // digit. "Tool 04G9 1x" gives 04 from offset 5 and 1 from offset 10. "Tool 12" ends before
    // offset 10, so its second number is 0.
    const ROW rows[] = {
        {"the usual name", "Tool 0409 0001", 0x0409, 0x0001},
        {"made by the naming", Made(0xBEEF, 0x00A0), 0xBEEF, 0x00A0},
        {"lower-case digits", "Tool abcd ef01", 0xABCD, 0xEF01},
        {"the second from the eleventh character whatever the first was", "Tool 9XYZ 0012", 0x0009, 0x0012},
        {"a number ends at its first non-digit", "Tool 04G9 1x", 0x0004, 0x0001},
        {"a name too short", "Tool 12", 0x0012, 0},
        {"empty", "", 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Both outputs start at 0xFFFF, a value no row expects, so an expected 0 proves that the
        // function wrote it even for an empty name.
        WORD wFirst = 0xFFFF;
        WORD wSecond = 0xFFFF;
        PrfParseToolKeyName(row.strKey.c_str(), &wFirst, &wSecond);
        EXPECT_EQ(wFirst, row.wFirst);
        EXPECT_EQ(wSecond, row.wSecond);
    }
}

// ---- One-word holders ----

TEST(FileServicesHolder, ClearingAHolderWritesZeroAndAnswersItsAddress)
{
    // The outer two words are guards: a clear that wrote more than one DWORD, or wrote at the
    // wrong address, would change one of them.
    DWORD adw[3] = {0x11111111, 0xDEADBEEF, 0x22222222};
    EXPECT_EQ(FilClearHandleSlot(&adw[1]), &adw[1]);
    EXPECT_EQ(adw[0], 0x11111111u);
    EXPECT_EQ(adw[1], 0u);
    EXPECT_EQ(adw[2], 0x22222222u) << "only the one word is written";
    // A null holder is accepted and handed back as null, with nothing written.
    EXPECT_EQ(FilClearHandleSlot(nullptr), nullptr);
}

// ---- The saved line limits of a code ----

// A code laid out as the engine lays it: group, subtype, total size, flags, data size, data, the
// fixed part, optionally the four saved words, total size, group.
struct SLCODE {
    std::vector<BYTE> bytes;
    // The start of the data is kept as an index, not a pointer, so it stays valid when the
    // structure is copied and its vector gets new storage.
    size_t iData = 0;
};
// Builds the bytes front to back. The total size stands at both ends but is known only at the
// finish, so the front copy starts as zero and is patched last. Words are stored low byte first.
SLCODE SlMakeCode(BYTE bSubtype, WORD cbData, WORD cbFixed, const std::vector<WORD>& saved)
{
    SLCODE c;
    std::vector<BYTE>& b = c.bytes;
    b = {0xD1, bSubtype, 0, 0, 0x00};
    b.push_back(BYTE(cbData));
    b.push_back(BYTE(cbData >> 8));
    // The header is 7 bytes long: group, subtype, two size bytes, flags and two data-size bytes.
    // The data therefore starts at index 7.
    c.iData = b.size();
    b.insert(b.end(), cbData, 0x55);
    b.insert(b.end(), cbFixed, 0x66);
    for (WORD w : saved) {
        b.push_back(BYTE(w));
        b.push_back(BYTE(w >> 8));
    }
    // The 3 covers the closing size word and group byte not yet appended. With 4 data bytes, a
    // fixed part of 2 and four saved words the total is 7 + 4 + 2 + 8 + 3 = 24.
    const size_t cb = b.size() + 3;
    b.push_back(BYTE(cb));
    b.push_back(BYTE(cb >> 8));
    b.push_back(0xD1);
    b[2] = BYTE(cb);
    b[3] = BYTE(cb >> 8);
    return c;
}

// The size of the fixed part comes from the subtype's bits, with 0x02 tested ahead of 0x80 and
// 0x40. 0xC2 has all three set and gives 17, not 8.
TEST(FileServicesSavedLimits, TheSlotLiesBehindTheFixedPartOfTheSubtype)
{
    struct ROW {
        const char* name;
        BYTE bSubtype;
        WORD cbFixed;
        bool fSaved;
    };
    const ROW rows[] = {
        {"bit 0x02: 17 bytes", 0x32, 17, true},       {"bit 0x02 wins over 0xC0", 0xC2, 17, true},
        {"bit 0x80: 8 bytes", 0x80, 8, true},         {"bit 0x40: 8 bytes", 0x41, 8, true},
        {"neither: 2 bytes", 0x30, 2, true},          {"no saved limits", 0x38, 2, false},
        {"no saved limits, 17 bytes", 0x3A, 17, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FmtLimitsFixedPart(row.bSubtype), row.cbFixed);
        const SLCODE c = SlMakeCode(row.bSubtype, 4, row.cbFixed,
                                    row.fSaved ? std::vector<WORD>{100, 200, 300, 400} : std::vector<WORD>{});
        // The slot is counted from the end of the data, so the 4 data bytes are skipped here and
        // the fixed part is left to the function.
        const BYTE* pDataEnd = c.bytes.data() + c.iData + 4;
        const BYTE* pSlot = nullptr;
        const WORD w = FmtSavedLimitsSlot(pDataEnd, row.bSubtype, c.bytes.data() + c.bytes.size(), &pSlot);
        EXPECT_EQ(pSlot, pDataEnd + row.cbFixed) << "the slot's address is stored in any case";
        // With saved limits the four words fill the gap between the fixed part and the closing 3
        // bytes, so 8 is answered. Without them the slot falls on the closing bytes and the result
        // is 0.
        EXPECT_EQ(w, row.fSaved ? 8 : 0) << "the code's end less the slot less 3";
    }
    // A code whose closing bytes follow fewer than eight bytes behind the fixed part is damaged:
    // nothing is read from it.
    const SLCODE c = SlMakeCode(0x30, 0, 2, {7, 8});
    // Only two words are saved here, which leaves 4 bytes where 8 are needed, so the answer is 0.
    // The data is empty, so its start is also its end, and the null last argument shows that the
    // slot's address need not be asked for.
    EXPECT_EQ(FmtSavedLimitsSlot(c.bytes.data() + c.iData, 0x30, c.bytes.data() + c.bytes.size(), nullptr), 0);
}

class FileServicesRetreatLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole formatter state is copied because the function under test changes several of
        // its fields. The flags byte lives in another structure and needs its own copy.
        m_saved = g_fmt;
        m_bSavedFlags = g_eng.doc.bFmtFlags;
        Reset();
    }
    // A temporary indent from both sides in force, an alignment pending, five codes on the line.
    static void Reset()
    {
        // The limits in force, their companions, the column limits and the paragraph limits all
        // differ, so a value copied from the wrong place shows up. The base the rows expect is the
        // column pair, 1000 and 9500, not the paragraph pair.
        FMTSTATE& f = g_fmt;
        f.wParaLeft = 1200;
        f.wParaRight = 9000;
        f.wColLeft = 1000;
        f.wColRight = 9500;
        f.wLimitLeft = 2000;
        f.wLimitRight = 8000;
        f.limitLeft2 = 2100;
        f.limitRight2 = 8100;
        f.marginChangeKind = 2;
        f.alignState = 0x80;
        f.lineCodeChars = 5;
        f.hyphZoneWidth = 0;
        f.hyphOverhang = 0;
        f.justifyKind = 0;
        // Cleared so that the moved flag checked later can only have been set by the retreat
        // itself.
        g_eng.doc.bFmtFlags = 0;
    }
    void TearDown() override
    {
        g_fmt = m_saved;
        g_eng.doc.bFmtFlags = m_bSavedFlags;
    }
    FMTSTATE m_saved{};
    BYTE m_bSavedFlags = 0;
};

TEST_F(FileServicesRetreatLimits, SteppingBackPutsTheSavedLimitsInForce)
{
    struct ROW {
        const char* name;
        BYTE bSubtype;
        std::vector<WORD> saved;
        BYTE bKind;
        // The order is the one in which the four words are saved in the code, so a row's saved and
        // expected values can be compared place by place.
        WORD awLimits[4];   // left, right, left companion, right companion afterwards
    };
    // A saved right limit equal to the column's 9500 means that only the left side was moved. The
    // second row therefore takes 3000 and 3100 and keeps 8000 and 8100. In the third row the base
    // is put in force first, so the right pair becomes 9500 and the saved left pair then goes over
    // it.
    const ROW rows[] = {
        {"the right limit moved: all four and mode 2", 0x40, {3000, 7000, 3100, 7100}, 2, {3000, 7000, 3100, 7100}},
        {"the right limit at its base: the left pair and mode 1", 0x40, {3000, 9500, 3100, 7100}, 1,
         {3000, 8000, 3100, 8100}},
        {"family 0x30: the base first, then the saved left pair", 0x31, {3000, 9500, 3100, 7100}, 1,
         {3000, 9500, 3100, 9500}},
        {"family 0x38 without saved limits: the base alone", 0x38, {}, 0, {1000, 9500, 1000, 9500}},
        {"another code without saved limits: nothing but the flags", 0x40, {}, 2, {2000, 8000, 2100, 8100}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row steps back from the same start; without this, the limits and the code count
        // left by one row would carry into the next.
        Reset();
        // The layout is built with the program's own answer for the fixed part, so the saved words
        // stand where the retreat will look for them.
        const WORD cbFixed = FmtLimitsFixedPart(row.bSubtype);
        const SLCODE c = SlMakeCode(row.bSubtype, 3, cbFixed, row.saved);
        FmtRetreatLimitsCode(c.bytes.data(), row.bSubtype, c.bytes.data() + c.iData);
        const FMTSTATE& f = g_fmt;
        EXPECT_EQ(f.marginChangeKind, row.bKind);
        EXPECT_EQ((std::vector<WORD>{f.wLimitLeft, f.wLimitRight, f.limitLeft2, f.limitRight2}),
                  (std::vector<WORD>{row.awLimits[0], row.awLimits[1], row.awLimits[2], row.awLimits[3]}));
        EXPECT_EQ(f.lineLimit, f.wLimitRight) << "the limits are recomputed";
        EXPECT_EQ(f.alignState, 0);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
        EXPECT_EQ(f.lineCodeChars, 4) << "the line's code count goes down by one";
    }
}

// ---- The scrapbook ----

struct SCRAPSENT {
    std::vector<std::string> files;
    std::vector<std::pair<LONG, LONG>> flags;
    std::vector<DWORD> origins;
};
// The recorder is a plain function and can carry no state of its own, so what it sees is collected
// in a global that each use must reset first.
SCRAPSENT g_scrapSent;

// Takes the place of the insert command and notes the file name, the two flags and the origin of
// each token. The name is copied into a string, so the record does not depend on the token's
// lifetime.
int ScrapRecordInsert(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    // A token with fewer than three parameters is refused before any is read; the failure code
    // then reaches the test instead of a bad access.
    if (t.m_cParams < 3)
        return -96;
    g_scrapSent.files.emplace_back(static_cast<const char*>(t.ParamPointer(0)));
    g_scrapSent.flags.emplace_back(t.GetParamShort(1), t.GetParamShort(2));
    g_scrapSent.origins.push_back(t.m_dwOrigin);
    return 0;
}

TEST(FileServicesScrapbook, DroppedFilesBecomeObjectsShownAsContent)
{
    g_scrapSent = SCRAPSENT{};
    // The handler has to stay in scope for both halves of the test, since the window callback's
    // inserts are recorded through it too.
    CTokTestHandler handler(kCmdOLEInsertObjectFile, ScrapRecordInsert);
    EXPECT_EQ(AppScrapbookInsertFile("/tmp/picture one.png"), 0);
    // This check stops the test on a mismatch, because the next two read element 0 of lists that
    // would otherwise be empty.
    ASSERT_EQ(g_scrapSent.files, (std::vector<std::string>{"/tmp/picture one.png"}));
    EXPECT_EQ(g_scrapSent.flags[0], (std::pair<LONG, LONG>{1, 1}));
    EXPECT_EQ(g_scrapSent.origins[0], DWORD(kTokOriginProgram)) << "the program's own token";

    // Through the scrapbook window's callback: every file of the drop, in order.
    g_scrapSent = SCRAPSENT{};
    HWND hWnd = CreateWindowExA(WS_EX_ACCEPTFILES, "STATIC", "scrapbook", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The drop carries two files so that both the count and the order are tested. The callback is
    // then called directly with the drop handle.
    const HDROP hDrop = PlatDropFiles(hWnd, {"/tmp/a.wav", "/tmp/b.txt"}, POINT{1, 1});
    ASSERT_NE(hDrop, nullptr);
    EXPECT_EQ(FilScrapbookWindowCallback(hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0), 0);
    EXPECT_EQ(g_scrapSent.files, (std::vector<std::string>{"/tmp/a.wav", "/tmp/b.txt"}));
    DragFinish(hDrop);
    MSG msg;
    // Messages still queued for the window are taken out and not dispatched, so the drop cannot be
    // handled a second time.
    while (PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE)) {
    }
    DestroyWindow(hWnd);
}

TEST(FileServicesScrapbook, TheWindowsEndIsForgotten)
{
    // The release sets a known start, with no scrapbook window on record, whatever ran before.
    AppScrapbookRelease();
    EXPECT_EQ(AppScrapbookWindow(), nullptr);
    // Other messages leave the program's knowledge alone; the end forgets the window.
    EXPECT_EQ(FilScrapbookWindowCallback(nullptr, WM_SIZE, 0, 0), 0);
    EXPECT_EQ(FilScrapbookWindowCallback(nullptr, WM_DESTROY, 0, 0), 0);
    EXPECT_EQ(AppScrapbookWindow(), nullptr);
}

// ---- A window title's mode word ----

TEST(FileServicesTitleWord, TheWordGoesWithWhatItLeaves)
{
    struct ROW {
        const char* name;
        std::string strSuffix;
        int nFound;
        std::string strAfter;
    };
    // A word inside the list goes together with one " - " separator, and the remaining words keep
    // their order. Only when nothing would be left do the parentheses and the leading blank go
    // too, which leaves an empty suffix.
    const ROW rows[] = {
        {"alone in parentheses: the parentheses and the blank go", " (Header A)", 1, ""},
        {"first of two", " (Header A - Footer B)", 1, " (Footer B)"},
        {"last of two", " (Footer B - Header A)", 1, " (Footer B)"},
        {"between two", " (Footer B - Header A - Watermark)", 1, " (Footer B - Watermark)"},
        {"not there", " (Footer B)", 0, " (Footer B)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The function edits the string in place, so it works on a copy of the row's text.
        std::string s = row.strSuffix;
        EXPECT_EQ(EdtTitleSuffixRemove(s, "Header A"), row.nFound);
        EXPECT_EQ(s, row.strAfter);
    }
}

// ---- The colour tint ----

TEST(FileServicesTint, TheGraphicsAndTheScreenShareOneFormulaWithTheirOwnEdges)
{
    struct ROW {
        WORD wComponent;
        UINT uPercent;
        WORD wLightened;
    };
    // The component moves towards 255 by the untinted share, rounded down: 200 at 50 percent is
    // 200 + 55 * 50 / 100 = 227. Only the low byte counts, so 0x1234 at 50 is 52 + 101 = 153, or
    // 0x0099. At 0, at 100 and beyond, the word stays as it was, high byte included.
    const ROW rows[] = {
        {0, 50, 127}, {0, 99, 2},   {0, 1, 252},       {200, 50, 227},  {255, 30, 255},
        {0, 0, 0},    {0, 100, 0},  {77, 250, 77},     {0x1234, 50, 0x0099}, {0x1234, 0, 0x1234},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.wComponent) + " at " + std::to_string(row.uPercent));
        WORD w = row.wComponent;
        GfxLightenComponent(&w, row.uPercent);
        EXPECT_EQ(w, row.wLightened);
        // The screen's shade agrees from 1 to 99 percent; at 0 it is a full tint (white).
        if (row.uPercent >= 1 && row.uPercent <= 99) {
            EXPECT_EQ(DspLighten(row.wComponent & 0xFF, row.uPercent), UINT(row.wLightened & 0xFF));
        }
    }
    // The screen's edges differ from the graphics' at one end only: 0 percent turns black into
    // white, while 100 percent leaves the component alone.
    EXPECT_EQ(DspLighten(0, 0), 255u);
    EXPECT_EQ(DspLighten(40, 100), 40u);
}

// ---- The SGML queries ----

TEST(FileServicesSgmlQueries, ActiveAnswersOneCellAndTheOthersNeedAnSgmlDocument)
{
    // The seams are globals shared with other tests, so the whole set is saved before the recorder
    // and the document flag change it.
    const SGCSEAMS saved = g_sgcSeams;
    SeamRecorderInstall();
    for (BOOL fSgml : {FALSE, TRUE}) {
        SCOPED_TRACE(fSgml ? "SGML document" : "ordinary document");
        g_sgcSeams.fSgmlDocument = fSgml;
        // A count of -1 cannot be a real answer, so the check shows that the query stored its
        // count.
        int nCount = -1;
        TOKENPARAM* pCells = TokEnvEntry(0x41FE)->pfnValue(0x41FE, nullptr, 0, &nCount);
        ASSERT_NE(pCells, nullptr);
        EXPECT_EQ(nCount, 1);
        EXPECT_EQ(pCells[0].dwType, DWORD(kTpEnum));
        EXPECT_EQ(pCells[0].GetValue(), fSgml ? 1 : 0);
        // The returned cells belong to the caller and have to be freed on each pass.
        EngParamArrayFree(pCells);

        // 0x41FE is left out of this list because it answers for itself; the others share one
        // forwarding function, which is checked before the call.
        for (WORD w : {0x41FB, 0x41FC, 0x41FD, 0x41FF, 0x4200, 0x4201, 0x4202, 0x4203, 0x4204, 0x4245}) {
            SCOPED_TRACE(w);
            const ENVENTRY* pEntry = TokEnvEntry(w);
            ASSERT_NE(pEntry, nullptr);
            ASSERT_EQ(pEntry->pfnValue, &SgcForwardSgmlQuery);
            // The record is emptied before each query, so a call noted for the previous number
            // cannot pass for this one. A last value of -1 then means that the layer was not
            // called.
            EngSeamCallsClear();
            nCount = -1;
            EXPECT_EQ(pEntry->pfnValue(w, nullptr, 0, &nCount), nullptr);
            EXPECT_EQ(nCount, 0);
            EXPECT_EQ(EngSeamLastValue("SgcAnswerSgmlQuery"), fSgml ? LONG(w) : -1)
                << "only an SGML document asks the SGML layer";
        }
    }
    g_sgcSeams = saved;
}

// ---- The pop-out palettes' class and the scanner entries ----

TEST(FileServicesBars, ThePopoutClassIsRegisteredOnce)
{
    EXPECT_TRUE(BarRegisterPopoutClass(nullptr));
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, kBarPopoutClass, &wc));
    EXPECT_EQ(wc.style, UINT(CS_GLOBALCLASS | CS_SAVEBITS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.cbWndExtra, 4);
    EXPECT_TRUE(BarRegisterPopoutClass(nullptr)) << "a second call finds it registered";
    // Creating a window proves that the registered class can really be used, beyond its name being
    // known.
    HWND hWnd = CreateWindowExA(0, kBarPopoutClass, "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(hWnd, nullptr);
    DestroyWindow(hWnd);
}

// A menu with the scanner's entries: File (Open, TwainAcquire, the TwainMenu pop-up holding
// TwainSelectSourceDlg), then Edit (Copy).
HMENU ScanMakeMenu()
{
    HMENU hMenu = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    HMENU hTwain = CreatePopupMenu();
    AppendMenuA(hTwain, MF_STRING, kCmdTwainSelectSourceDlg, "Source");
    AppendMenuA(hFile, MF_STRING, 100, "Open");
    AppendMenuA(hFile, MF_STRING, kCmdTwainAcquire, "Acquire");
    // AppendMenuA with MF_POPUP uses its id argument for the sub-menu's handle, so it cannot give
    // a pop-up an id as well. The scanner pop-up needs both, hence the item structure. It goes in
    // by position, behind Open at 0 and Acquire at 1.
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.wID = kCmdTwainMenu;
    mii.hSubMenu = hTwain;
    mii.dwTypeData = const_cast<LPSTR>("Scanner");
    InsertMenuItemA(hFile, 2, TRUE, &mii);
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "File");
    HMENU hEdit = CreatePopupMenu();
    AppendMenuA(hEdit, MF_STRING, 200, "Copy");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "Edit");
    return hMenu;
}

// Lists the ids of the first menu's items in order. GetMenuItemInfoA is used because GetMenuItemID
// answers -1 for an item that opens a sub-menu, which would hide the scanner pop-up's id.
std::vector<UINT> ScanFileItems(HMENU hMenu)
{
    std::vector<UINT> ids;
    HMENU hFile = GetSubMenu(hMenu, 0);
    for (int i = 0; i < GetMenuItemCount(hFile); ++i) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID;
        GetMenuItemInfoA(hFile, UINT(i), TRUE, &mii);
        ids.push_back(mii.wID);
    }
    return ids;
}

TEST(FileServicesBars, WithoutAScannerItsEntriesGo)
{
    const GFXSEAMS saved = g_gfxSeams;
    for (BOOL fScanner : {TRUE, FALSE}) {
        SCOPED_TRACE(fScanner ? "a scanner source" : "no scanner source");
        g_gfxSeams.fScannerLoaded = fScanner;
        g_gfxSeams.fScanRuns = FALSE;
        // Set to 1 on each pass, so that a 0 afterwards shows the removal cleared it and a 1 shows
        // it was left alone.
        g_wBarScannerState = 1;
        HMENU hMenu = ScanMakeMenu();
        // The pop-up's handle is fetched before the removal, because afterwards the menu no longer
        // leads to it.
        HMENU hTwain = GetSubMenu(GetSubMenu(hMenu, 0), 2);
        BarRemoveScannerItems(hMenu);
        if (fScanner) {
            EXPECT_EQ(ScanFileItems(hMenu), (std::vector<UINT>{100, kCmdTwainAcquire, kCmdTwainMenu}));
            EXPECT_EQ(g_wBarScannerState, 1);
        } else {
            EXPECT_EQ(ScanFileItems(hMenu), (std::vector<UINT>{100}));
            // Detaching the item alone would leave the sub-menu alive as a leaked handle; IsMenu
            // tells the two cases apart.
            EXPECT_FALSE(IsMenu(hTwain)) << "the pop-up went with its sub-menu";
            EXPECT_EQ(g_wBarScannerState, 0);
        }
        EXPECT_EQ(GetMenuItemID(GetSubMenu(hMenu, 1), 0), 200u) << "other menus stay";
        // DestroyMenu also destroys the sub-menus still attached, so the one call frees what the
        // pass built.
        DestroyMenu(hMenu);
    }
    g_gfxSeams = saved;
}

}  // namespace
