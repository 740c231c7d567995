// tablefootrow_test.cpp: a table's row typed line by line at a page's foot, as the user types
// it: once the row no longer fits it goes on to the next page (with its table when it is the
// first row), or breaks over the page end when it may span pages. The line and page records the
// typing leaves are those of a layout from the top, every page holds only its own lines, and
// each line of the row is drawn once, on the page its record names.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/screen/viewcmds.h"
#include "engine/brackets.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "display/dspstate.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFiller = 40;     // paragraphs above the table: its first row starts low on page 1
constexpr int kRowLines = 10;   // more than the page's rest holds

class TableFootRow : public EndToEnd {
protected:
    struct LINEAT {
        DWORD textStart, page;
        LONG top, height;
        bool operator==(const LINEAT&) const = default;
    };
    // The laid-out line records, to the last page's last line.
    static std::vector<LINEAT> Lines()
    {
        std::vector<LINEAT> v;
        const DWORD cPages = PageCount();
        const DWORD cLines = cPages == 0 ? 0 : PageRecord(cPages - 1)->firstLine + PageRecord(cPages - 1)->lineCount;
        for (DWORD i = 0; i < cLines; ++i) {
            const auto l = E2ERecord<DSPLINE>(kDspListLines, i);
            v.push_back({l.textStart, l.page, l.topPage, l.heightPage});
        }
        return v;
    }
    static void FormatKeepingPlace(bool fFromTop)
    {
        const BYTE hBack = EngMarkHere();
        if (fFromTop)
            DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
    }
    // The text's pages: each one's lines follow the page before's, and every line in a page's
    // range names that page.
    static void ExpectPagesHoldTheirOwnLines()
    {
        const DWORD cPages = PageCount();
        ASSERT_GE(cPages, 2u);
        DWORD iNext = 0;
        for (DWORD p = 0; p < cPages; ++p) {
            const DSPPAGE page = *PageRecord(p);
            SCOPED_TRACE(testing::Message() << "page " << p);
            EXPECT_EQ(page.firstLine, iNext) << "the page's lines follow the page before's";
            for (DWORD i = page.firstLine; i < page.firstLine + page.lineCount; ++i)
                EXPECT_EQ(E2ERecord<DSPLINE>(kDspListLines, i).page, p) << "line " << i;
            iNext = page.firstLine + page.lineCount;
        }
    }
};

// The table's first row (may not span pages: the table goes on with it; may: it breaks over the
// page end) or its second row (goes on whole), typed a line at a time.
TEST_F(TableFootRow, ARowTypedAtAPagesFootLeavesEachLineOnOnePage)
{
    struct CASE {
        const char* name;
        WORD wRow;
        bool fMaySpan;
        bool fMarked;   // each line's text ends with an edit's bracket marks before its return
        bool fLaidOut;  // the text is laid out to its end after each line, as a window showing it does
    };
    const CASE cases[] = {
        {"first row, whole", 0, false, false, false},
        {"second row, whole", 1, false, false, false},
        {"first row, whole, marked lines", 0, false, true, false},
        {"second row, whole, marked lines", 1, false, true, false},
        {"first row, whole, marked lines laid out as typed", 0, false, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::string filler;
        for (int i = 0; i < kFiller - int(c.wRow); ++i)
            filler += "f" + std::to_string(i) + "|";
        ASSERT_EQ(Typed(filler.c_str()), 0);
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        if (c.wRow == 1) {
            ASSERT_EQ(Typed("top"), 0);
            ASSERT_EQ(Command("TabKey"), 0);
            ASSERT_EQ(Command("TabKey"), 0);
        }
        if (c.fMaySpan) {
            ASSERT_EQ(Command("TableRowCanSpanPages", {1}), 0);
        }
        for (int i = 0; i < kRowLines; ++i) {
            if (i > 0) {
                ASSERT_EQ(Typed("|"), 0);
            }
            ASSERT_EQ(Typed(("a" + std::to_string(i)).c_str()), 0);
            if (c.fMarked) {
                EngWriteBracket(kEngBrMarkOpen);
                EngWriteBracket(kEngBrMarkClose);
            }
            if (c.fLaidOut)
                FormatKeepingPlace(false);
        }
        FormatKeepingPlace(false);

        const DSPROW row = E2ERecord<DSPROW>(kDspListRows, c.wRow);
        ASSERT_EQ(row.page, c.fMaySpan ? 0 : 1) << "the row went on to the next page or starts on the first";
        EXPECT_EQ(PageCount(), 2u) << "the text ends on the second page";
        ExpectPagesHoldTheirOwnLines();
        const std::vector<LINEAT> typed = Lines();

        // Drawn, each of the row's lines once, on the page its record names.
        m_pic->Draw(kVwViewPage);
        std::map<std::string, std::vector<LONG>> y;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            y[run.text].push_back(run.y);
        const LONG lSecond = LONG(PageRecord(1)->absTopPage);
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell);
        ASSERT_EQ(cell.lineCount, DWORD(kRowLines));
        for (DWORD i = 0; i < DWORD(kRowLines); ++i) {
            const std::string text = "a" + std::to_string(i);
            SCOPED_TRACE(text);
            ASSERT_EQ(y[text].size(), 1u) << "drawn once\n" << E2EPagePicture::Text();
            const DWORD iPage = E2ERecord<DSPLINE>(kDspListLines, cell.firstLine + i).page;
            EXPECT_EQ(y[text][0] >= lSecond, iPage == 1) << "on page " << iPage + 1;
        }

        // A layout from the top lays the same lines out on the same pages.
        FormatKeepingPlace(true);
        EXPECT_EQ(typed, Lines());
        ExpectPagesHoldTheirOwnLines();
        TearDown();
        SetUp();
    }
}

}  // namespace
