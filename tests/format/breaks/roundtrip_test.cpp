// roundtrip_test.cpp: a text formatted from the top, stepped back to the top and formatted again
// gives the same page, column and line records.
#include "linetest.h"

#include "engine/pagefill.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linereset.h"
#include "format/breaks/pagestate.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/state/linewalk.h"
#include "format/state/step.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class RoundTrip : public LineTest {
protected:
    // Every record of list iList up to its current one (bBefore: before it), as bytes.
    static std::vector<BYTES> Records(UINT iList, bool bBefore = false)
    {
        std::vector<BYTES> v;
        DAMLIST* l = List(iList);
        if (l->pCurrent == nullptr)
            return v;
        // Reading a record makes it current: the list goes back to where it stood.
        const DWORD iHere = l->iCurrent;
        const DWORD n = iHere + (bBefore ? 0 : 1);
        const DWORD cb = l->cbRecord;
        for (DWORD i = 0; i < n; ++i) {
            const BYTE* p = static_cast<const BYTE*>(EngListRecord(l, i));
            v.emplace_back(p, p + cb);
        }
        EngListSeek(l, iHere);
        return v;
    }
    static void ToEnd(int nBudget)
    {
        for (int i = 0; i < nBudget && !EngTextCursorAtEnd(); ++i)
            FmtCodeAdvance();
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out";
    }
    static void ToTop(int nBudget)
    {
        for (int i = 0; i < nBudget; ++i) {
            if (FmtRetreatLine() == 0)
                return;
        }
        ADD_FAILURE() << "the step budget ran out going back";
    }
};

TEST_F(RoundTrip, PagesFormattedTwiceFromTheTopComeOutTheSame)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        WORD wBodyBottom;
        size_t cPages;
    };
    const ROW rows[] = {
        {"a hard page break", {Ch("ab"), B(0xCC), Ch("cd"), B(0xC7), Ch("ef"), B(0xCC), Ch("gh")}, 12000, 2},
        {"two hard page breaks and a hard return",
         {Ch("ab"), B(0xC7), Ch("cd"), B(0xCC), Ch("ef"), B(0xC7), Ch("gh")}, 12000, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make(r.text, 0);
        // The first page begun as every later one: set up with the default paper and margins,
        // the formatter reset for the top of a text (limits set, the first line opened and
        // counted), its body limits stored with its first line.
        EngPageSetup(Page(), nullptr, 0, 0);
        FmtResetPageDefaults(0, kFmtBreakPage);
        g_fmt.pageState = kFmtPsPageBegun;
        Page()->bodyBottom = r.wBodyBottom;
        g_fmt.minHeight = 240;   // every line 240 units high
        // The whole text lies in the reformat range: line ends are decided, not replayed.
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
        ToEnd(400);
        // The current line is still open at the end: only the finished lines are compared.
        const auto pages = Records(kDspListPages);
        const auto lines = Records(kDspListLines, /*bBefore=*/true);
        const WORD wPages = g_fmtPg.pageCount;
        ToTop(400);
        EXPECT_EQ(g_fmtPg.pageCount, 0);
        EXPECT_EQ(List(kDspListPages)->iCurrent, 0u);
        ToEnd(400);
        EXPECT_EQ(g_fmtPg.pageCount, wPages);
        EXPECT_EQ(Records(kDspListPages), pages);
        EXPECT_EQ(Records(kDspListLines, true), lines);
        EXPECT_EQ(pages.size(), r.cPages);
    }
}

}  // namespace
