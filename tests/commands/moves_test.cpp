// moves_test.cpp: the character, line-end, word and paragraph moves sent through the product
// command executor over fixture texts, the movement switches and the goal column.
#include "seltest.h"

#include "commands/moves.h"
#include "core/exec.h"
#include "core/settingreaders.h"
#include "engine/seamlog.h"
#include "format/gotoxseams.h"

#include <string>

namespace {

constexpr BYTE kHrt = 0xCC;
constexpr BYTE kSp = 0x80;

class Moves : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        g_appEnvSettings.fOldStyleSelection = 0;
        g_eng.bMoveOptions = 0;
        g_eng.fHorzMoveMemory = 0;
        g_eng.bPairedCodeState = 0;
        g_eng.pView = nullptr;
        g_eng.hDocCurrent = &m_home;   // a current document whose block is g_eng.doc
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = nullptr;
        g_appEnvSettings.fOldStyleSelection = 0;
        g_eng.bMoveOptions = 0;
        g_eng.pView = nullptr;
        Selection::TearDown();
    }
    static int Exec(WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return TokExecProductCommand(&tok);
    }
    static bool SlideBack() { return (g_eng.bSlideFlags & kEngSlideBack) != 0; }
    DOCSTATE m_home{};
};

// "ab cd" HRt "ef gh" HRt HRt "ij": offsets a 0, return 5, e 6, returns 11 and 12, i 13, end 15.
const std::initializer_list<BYTES> kText = {Ch("ab"), B(kSp), Ch("cd"), B(kHrt), Ch("ef"), B(kSp), Ch("gh"),
                                            B(kHrt), B(kHrt), Ch("ij")};

struct MOVEROW {
    const char* pszName;
    DWORD dwStart;
    WORD wCommand;
    DWORD fOldStyle;
    DWORD dwEnd;
    int iSlide;   // 1 set, 0 clear, -1 not checked
};

TEST_F(Moves, MovesOverTheFixtureText)
{
    const MOVEROW rows[] = {
        {"right over a character", 0, 0x32, 0, 1, 1},
        {"right at the end stays", 15, 0x32, 0, 15, 1},
        {"right stops right after a hard return", 5, 0x32, 0, 6, 1},
        {"left over a character", 2, 0x33, 0, 1, 1},
        {"left at the top stays", 0, 0x33, 0, 0, 1},
        {"line start from inside the second line", 9, 0x27, 0, 6, 0},
        {"line end of the second line stops before its return", 7, 0x26, 0, 11, 1},
        {"word next inside a word stops at the next word", 0, 0x34, 0, 3, -1},
        {"word next before a return stops at it", 3, 0x34, 0, 5, -1},
        {"word next started on a return crosses it only", 5, 0x34, 0, 6, -1},
        {"word next on a return, older style", 3, 0x34, 1, 6, -1},
        {"word previous inside a word to its start", 4, 0x35, 0, 3, 1},
        {"word previous at a word start to the previous word", 3, 0x35, 0, 0, 1},
        {"paragraph down on a return passes it only", 5, 0x3E, 0, 6, 0},
        {"paragraph down inside a paragraph to after its return", 7, 0x3E, 0, 12, 0},
        {"paragraph up inside a paragraph to its start", 9, 0x3F, 0, 6, -1},
        {"paragraph up at a paragraph start to the previous one", 6, 0x3F, 0, 0, -1},
        {"paragraph up after an empty paragraph stops before its break", 13, 0x3F, 0, 12, -1},
    };
    for (const MOVEROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text(kText, row.dwStart);
        g_appEnvSettings.fOldStyleSelection = row.fOldStyle;
        g_eng.bSlideFlags = row.iSlide == 1 ? 0 : kEngSlideBack;
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        if (row.iSlide >= 0) {
            EXPECT_EQ(SlideBack(), row.iSlide == 1);
        }
    }
}

}  // namespace
