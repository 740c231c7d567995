// revealscroll_test.cpp: the started program's reveal-codes pane with "Wrap Lines At Window" off:
// a line longer than the pane is cut at its right edge, and a soft return the formatter put just
// past the edge still ends the pane's row. Before, that row end was lost with the cut: the pane
// skipped the document's next line as well, so with the cursor on it no cursor block was drawn
// at all (or, at the text's end, one alone on an empty row).
#include "e2e/startedpane.h"

#include "core/settingreaders.h"
#include "engine/textstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// Longer than a document line (the formatter ends the first line with a soft return) and, at the
// pane's font, wider than the pane.
constexpr const char* kRevealScrollText =
    "The quick brown fox jumps over the lazy dog and keeps running far away into the distant hills "
    "beyond the river and the long road home again today";

struct ScrollCase {
    const char* name;
    const char* pszAfter;   // the cursor goes just after this word
};

void PrintTo(const ScrollCase& c, std::ostream* os)
{
    *os << c.name;
}

// The row of the pane that holds the cursor block: its texts joined and the block's x.
struct CURSORROW {
    int iRow = -1;
    std::string strText;
    int xCursor = -1;
};

CURSORROW RevealScrollCursorRow(const RCWSTATE* p)
{
    CURSORROW seen;
    const std::vector<RVCROW> rows = RvcListRows(p->pList, p->cbList);
    for (size_t i = 0; i < rows.size() && seen.iRow < 0; ++i) {
        std::string strText;
        int xCursor = -1;
        const RVCROW& r = rows[i];
        for (size_t j = 0; j < r.cb;) {
            const BYTE k = r.p[j];
            if (k == kRvcListRun) {
                const size_t n = size_t(r.p[j + 4] | (r.p[j + 5] << 8));
                strText.append(reinterpret_cast<const char*>(r.p + j + 6), n);
                strText += ' ';
                j += 6 + n;
            } else if (k == kRvcListButton || k == kRvcListSelEnd) {
                j += 6;
            } else {
                if (k == kRvcListCursor)
                    xCursor = r.p[j + 1] | (r.p[j + 2] << 8);
                j += 3;
            }
        }
        if (xCursor >= 0)
            seen = CURSORROW{int(i), strText, xCursor};
    }
    return seen;
}

class RevealScroll : public StartedPane, public ::testing::WithParamInterface<ScrollCase> {
protected:
    void SetUp() override
    {
        m_saved = g_appRevealSettings;
        StartedPane::SetUp();
        g_appRevealSettings.fWrapAtWindow = 0;
        // A window of the common screen's width, so the pane is narrower than the line.
        MoveWindow(g_hWndMain, 0, 0, 1024, 768, TRUE);
        Idle();
    }
    void TearDown() override
    {
        StartedPane::TearDown();
        g_appRevealSettings = m_saved;
    }
    APPREVEALSETTINGS m_saved{};
};

TEST_P(RevealScroll, TheCursorIsShownInTheRowOfTheWordBeforeIt)
{
    const ScrollCase& c = GetParam();
    ASSERT_TRUE(StartedAppType(kRevealScrollText));
    Idle();
    const std::vector<BYTE> raw = StartedAppRawText();
    ASSERT_NE(std::find(raw.begin(), raw.end(), BYTE(0xCF)), raw.end()) << "the line ends with a soft return";
    const std::string strRaw(raw.begin(), raw.end());
    const size_t iWord = strRaw.find(c.pszAfter);
    ASSERT_NE(iWord, std::string::npos);
    ShowCodes();
    ASSERT_EQ(RvcMoveCursorTo(DWORD(iWord + std::strlen(c.pszAfter))), 1);
    Idle();
    RvcRefreshPane();

    const RCWSTATE* p = RvcPaneRecord(m_hFrame);
    ASSERT_NE(p, nullptr);
    const CURSORROW seen = RevealScrollCursorRow(p);
    ASSERT_GE(seen.iRow, 0) << "a cursor block is drawn";
    EXPECT_NE(seen.strText.find(c.pszAfter), std::string::npos) << "in the row of the word before it: " << seen.strText;
    EXPECT_GE(seen.xCursor - p->originX, 0) << "inside the pane";
    EXPECT_LT(seen.xCursor - p->originX, p->width) << "inside the pane";
}

INSTANTIATE_TEST_SUITE_P(Cursors, RevealScroll,
                         ::testing::Values(ScrollCase{"AfterTheSoftReturn", "today"},
                                           ScrollCase{"BeforeTheSoftReturn", "hills"},
                                           ScrollCase{"InTheCutLine", "distant"}),
                         [](const ::testing::TestParamInfo<ScrollCase>& i) { return std::string(i.param.name); });

}  // namespace
