// statistics_test.cpp: the document statistics over small texts built from codes: the nine
// counts of each text, the word-delimiter list of the registry, a selection's range with the
// cursor and selection left as they were, the soft-hyphen code's word that never counts below
// nothing, the stop asked by the progress routine, the language module not ready, and the query
// that hands the counts to macros.
#include "commands/seltest.h"

#include "dialogs/24/seams.h"
#include "files/statistics.h"
#include "platform/win/registry.h"
#include "platform/win/win32.h"
#include "support/fakeproofwell.h"

#include <array>
#include <string>
#include <vector>

namespace {

using STATCOUNTS = std::array<DWORD, 9>;

class Statistics : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        g_lngHooks.pfnCharPair = TestSentenceClasses;
        SetDelimiters(nullptr);
        g_dlgRefSeams = DLGREFSEAMS{};
    }
    void TearDown() override
    {
        SetDelimiters(nullptr);
        g_dlgRefSeams = DLGREFSEAMS{};
        Selection::TearDown();
    }
    // Writes the delimiter key's default value; null removes it.
    static void SetDelimiters(const char* psz)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kFilDelimitersKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        if (psz == nullptr)
            (void)RegDeleteValueA(hKey, nullptr);
        else
            ASSERT_EQ(RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(psz), DWORD(strlen(psz) + 1)),
                      ERROR_SUCCESS);
        (void)RegCloseKey(hKey);
    }
    // Counts with pages from 0 and the other counts from the given starts.
    static int Count(STATCOUNTS* p)
    {
        auto& c = *p;
        return FilCountDocumentStatistics(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]);
    }
};

struct STATSROW {
    const char* name;
    std::initializer_list<BYTES> text;
    const char* pszDelimiters;         // null: no list
    STATCOUNTS counts;                 // chars, words, lines, sentences, paragraphs, pages, averages, longest
};

TEST_F(Statistics, EachTextGivesItsNineCounts)
{
    const STATSROW rows[] = {
        {"an empty document", {}, nullptr, {0, 0, 1, 0, 0, 1, 0, 0, 0}},
        {"two words without an end", {Ch("ab cd")}, nullptr, {4, 2, 1, 1, 1, 1, 2, 2, 2}},
        {"a closed sentence and an open one", {Ch("One two. Three")}, nullptr, {12, 3, 1, 2, 1, 1, 4, 2, 2}},
        {"the average word length rounds halves up", {Ch("abc de")}, nullptr, {5, 2, 1, 1, 1, 1, 3, 2, 2}},
        {"a hard return ends a line, a sentence and a paragraph", {Ch("ab"), B(0xCC), Ch("cd")}, nullptr,
         {4, 2, 2, 2, 2, 1, 2, 1, 1}},
        {"the deletable return reads as a paragraph end", {Ch("ab"), B(0xBC), Ch("cd")}, nullptr,
         {4, 2, 2, 2, 2, 1, 2, 1, 1}},
        {"the soft-hyphen code takes one word back", {Ch("ab cd"), B(0x83), Ch("ef")}, nullptr,
         {6, 1, 1, 1, 1, 1, 6, 1, 2}},
        {"the soft-hyphen code at no word leaves the count at nothing", {B(0x83), Ch("ab")}, nullptr,
         {2, 1, 1, 1, 1, 1, 2, 1, 1}},
        {"a listed delimiter before a printable character joins two words", {Ch("ab-cd")}, "-",
         {5, 1, 1, 1, 1, 1, 5, 1, 1}},
        {"a listed delimiter before a space does not", {Ch("ab- cd")}, "-", {5, 2, 1, 1, 1, 1, 3, 2, 2}},
        {"without a list a delimiter ends the word", {Ch("ab-cd")}, nullptr, {5, 2, 1, 1, 1, 1, 3, 2, 2}},
        {"a value longer than four characters is no list", {Ch("ab-cd")}, "-_/+=", {5, 2, 1, 1, 1, 1, 3, 2, 2}},
        {"a list with '\"' joins at the typographic quotes", {Ch("ab"), Ext(0x041F), Ch("cd")}, "\"",
         {5, 1, 1, 1, 1, 1, 5, 1, 1}},
        {"a list without '\"' does not", {Ch("ab"), Ext(0x041F), Ch("cd")}, "-", {5, 2, 1, 1, 1, 1, 3, 2, 2}},
        {"a typographic quote after a delimiter counts as printable", {Ch("ab-"), Ext(0x0420), Ch("c")}, "-",
         {5, 1, 1, 1, 1, 1, 5, 1, 1}},
    };
    for (const STATSROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetDelimiters(row.pszDelimiters);
        Text(row.text, 0);
        STATCOUNTS c{};
        ASSERT_EQ(Count(&c), kFilStatsDone);
        EXPECT_EQ(c, row.counts);
        EXPECT_EQ(Cursor(), 0u) << "the cursor is back";
    }
}

TEST_F(Statistics, TheCountsAddToTheStartsAndTheAveragesAreSet)
{
    Text({Ch("ab cd")}, 3);
    STATCOUNTS c{10, 10, 1, 1, 1, 1, 99, 99, 1};
    ASSERT_EQ(Count(&c), kFilStatsDone);
    // 14 characters in 12 words; 12 words in 2 sentences; the longest sentence stays 2.
    EXPECT_EQ(c, (STATCOUNTS{14, 12, 2, 2, 2, 1, 1, 6, 2}));
    EXPECT_EQ(Cursor(), 3u);
}

TEST_F(Statistics, ASentenceOfMoreThan65535WordsKeepsItsLength)
{
    std::string str;
    for (int i = 0; i < 65537; ++i)
        str += "a ";
    Text({Ch(str)}, 0);
    STATCOUNTS c{};
    ASSERT_EQ(Count(&c), kFilStatsDone);
    EXPECT_EQ(c[1], 65537u);
    EXPECT_EQ(c[3], 1u);
    EXPECT_EQ(c[8], 65537u) << "the longest sentence has every word";
}

TEST_F(Statistics, ASelectionCountsBetweenItsEndsAndStaysAsItWas)
{
    const struct {
        const char* name;
        DWORD dwFrom, dwTo;            // the anchor and the insertion point
    } rows[] = {
        {"anchor first", 4, 13},
        {"insertion point first", 13, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Text({Ch("one two three. four")}, row.dwFrom);
        ASSERT_EQ(Send(0x0378, {0}), 0);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(row.dwTo);
        const WORD wSelection = g_eng.doc.wSelection;
        ASSERT_NE(wSelection, 0);
        STATCOUNTS c{};
        ASSERT_EQ(Count(&c), kFilStatsDone);
        // "two three": the sentence's end lies outside the selection.
        EXPECT_EQ(c, (STATCOUNTS{8, 2, 1, 1, 1, 1, 4, 2, 2}));
        EXPECT_EQ(Cursor(), row.dwTo);
        EXPECT_EQ(AnchorAt(), row.dwFrom);
        EXPECT_EQ(g_eng.doc.wSelection, wSelection);
        ASSERT_EQ(Send(0x0005, {}), 0);
    }
}

TEST_F(Statistics, AStopFromTheProgressDialogEndsTheWalkWithoutClosingOrAverages)
{
    Text({Ch("abcdefghij klmno")}, 2);
    g_dlgRefSeams.hStatsDlg = reinterpret_cast<HWND>(0x1234);
    g_dlgRefSeams.nStatsCalls = 0;   // cancelled
    STATCOUNTS c{};
    ASSERT_EQ(Count(&c), kFilStatsDone);
    // Five characters were counted before the first report; the open word is never closed.
    EXPECT_EQ(c, (STATCOUNTS{5, 0, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Cursor(), 2u);

    // Without a pages count there is no report, so nothing stops the walk.
    Text({Ch("abcdefghij klmno")}, 2);
    c = STATCOUNTS{};
    ASSERT_EQ(FilCountDocumentStatistics(&c[0], &c[1], &c[2], &c[3], &c[4], nullptr, &c[6], &c[7], &c[8]),
              kFilStatsDone);
    EXPECT_EQ(c, (STATCOUNTS{15, 2, 1, 1, 1, 0, 8, 2, 2}));
}

TEST_F(Statistics, WithoutTheLanguageModuleNothingIsCountedAndTheQueryAnswersNoCells)
{
    UseProofwell(false);
    Text({Ch("ab cd")}, 3);
    STATCOUNTS c{};
    EXPECT_EQ(Count(&c), kFilStatsNoLanguage);
    EXPECT_EQ(c, (STATCOUNTS{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Cursor(), 3u);
    int cCells = -1;
    EXPECT_EQ(envDocumentInformation(0x412A, nullptr, 0, &cCells), nullptr);
    EXPECT_EQ(cCells, 0);
}

TEST_F(Statistics, TheQueryAnswersNineFCellsInTableOrder)
{
    Text({Ch("One two. Three")}, 0);
    int cCells = 0;
    TOKENPARAM* p = envDocumentInformation(0x412A, nullptr, 0, &cCells);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(cCells, 9);
    const STATCOUNTS expected{12, 3, 1, 2, 1, 1, 4, 2, 2};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p[i].IsTypeF());
        EXPECT_EQ(DWORD(p[i].GetValue()), expected[size_t(i)]);
    }
    EngParamArrayFree(p);
}

// The progress pump of the count: it writes the counts into the open dialog's items every 501st
// call and turns Esc into the dialog's cancel.
// A window that stands for the statistics dialog: it logs WM_COMMAND and holds the items.
std::vector<WPARAM> g_statsDlgCommands;
LRESULT CALLBACK StatsPumpDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND)
        g_statsDlgCommands.push_back(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
HWND StatsTestPopup()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = StatsPumpDlgProc;
    wc.lpszClassName = "QmStatsTestDlg";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
}

class StatsPumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hDlg = StatsTestPopup();
        ASSERT_NE(m_hDlg, nullptr);
        for (int id = 11; id <= 27; id += 2)
            CreateWindowExA(0, "STATIC", "-", WS_CHILD, 0, 0, 50, 10, m_hDlg,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        g_statsDlgCommands.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_hDlg);
        g_dlgRefSeams.hStatsDlg = nullptr;
        g_dlgRefSeams.nStatsCalls = 0;
    }
    std::string Item(int id)
    {
        char sz[32] = {};
        GetDlgItemTextA(m_hDlg, id, sz, sizeof(sz));
        return sz;
    }
    HWND m_hDlg = nullptr;
};

TEST_F(StatsPumpTest, ThePumpCountsShowsAndCancels)
{
    const DWORD counts[6] = {120, 20, 0, 3, 2, 1};
    g_dlgRefSeams.nStatsCalls = 1;
    EXPECT_EQ(VwStatsPump(counts), 0) << "without the dialog open nothing happens";
    EXPECT_EQ(g_dlgRefSeams.nStatsCalls, 1);

    g_dlgRefSeams.hStatsDlg = m_hDlg;
    EXPECT_EQ(VwStatsPump(counts), 0);
    EXPECT_EQ(g_dlgRefSeams.nStatsCalls, 2);
    EXPECT_EQ(Item(11), "-") << "nothing written before the 501st call";

    g_dlgRefSeams.nStatsCalls = 500;
    EXPECT_EQ(VwStatisticsProgress(counts), 0);
    EXPECT_EQ(g_dlgRefSeams.nStatsCalls, 1);
    EXPECT_EQ(Item(11), "120");
    EXPECT_EQ(Item(13), "20");
    EXPECT_EQ(Item(15), "-") << "a count of 0 is not written";
    EXPECT_EQ(Item(17), "3");
    EXPECT_EQ(Item(21), "1");
    EXPECT_EQ(Item(23), "-") << "the averages are not the pump's";

    // Esc typed while counting asks the dialog to cancel.
    PostMessageA(m_hDlg, WM_CHAR, VK_ESCAPE, 0);
    PostMessageA(m_hDlg, WM_CHAR, 'x', 0);
    EXPECT_EQ(VwStatsPump(counts), 0);
    EXPECT_EQ(g_statsDlgCommands, (std::vector<WPARAM>{IDCANCEL}));

    g_dlgRefSeams.nStatsCalls = 0;
    EXPECT_EQ(VwStatsPump(counts), 1) << "a counter of 0: cancelled";
}

} // namespace
