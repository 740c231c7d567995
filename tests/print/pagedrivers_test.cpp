// pagedrivers_test.cpp: the engine's page drivers over a document built and formatted here, drawn
// through the print view into a job open on the program's print client: the text of each page
// in the job's text records, only the pages asked, a clipped stretch's lines, a page's area, and
// a booklet page placed on its half of the sheet with its record put back.
#include "jobcapture.h"

#include "engine/codelayer.h"
#include "engine/enginetest.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "display/driver/drivers.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/docfonts.h"
#include "format/docsetup.h"
#include "platform/maker/dam/dam.h"
#include "print/printer.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr BYTE kHardReturn = 0xCC;
constexpr WORD kRecPageOrigin = 148;
constexpr WORD kRecText = 169;

// What one page left in the job: the page origin the drawer set and the text of its runs.
struct DRAWNPAGE {
    LONG x = 0;
    LONG y = 0;
    std::string text;
};

class PageDrivers : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_fntSeams = {};
        g_fmtDocSeams = {};
        *PrnCurrentRecord() = PRNRECORD{600, 600, 0};
        m_hDoc = EngCreateDocument(0);
        ASSERT_NE(m_hDoc, nullptr);
        ASSERT_NE(g_eng.doc.pPrinterView, nullptr) << "the document has its print view";
    }
    void TearDown() override
    {
        if (m_pView != nullptr)
            (void)m_pView->ops->EndDraw();
        g_dsp.pView = m_pSavedView;
        if (m_hDoc != nullptr)
            EngReleaseDocument(m_hDoc);
        g_fntSeams = {};
        g_fmtDocSeams = {};
        EngineTest::TearDown();
    }

    // The pages' lines, each line one word; pages end with a hard page break, lines with a hard
    // return. Formatted from the top against the print view, which stays current for drawing,
    // the drawing view as a print run makes it.
    void Build(const std::vector<std::vector<std::string>>& pages)
    {
        std::vector<BYTE> text;
        for (size_t p = 0; p < pages.size(); ++p) {
            for (size_t l = 0; l < pages[p].size(); ++l) {
                text.insert(text.end(), pages[p][l].begin(), pages[p][l].end());
                if (l + 1 < pages[p].size())
                    text.push_back(kHardReturn);
            }
            if (p + 1 < pages.size())
                text.push_back(kEngHardPage);
        }
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        m_pSavedView = g_dsp.pView;
        m_pView = g_eng.doc.pPrinterView;
        g_dsp.pView = m_pView;
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        for (int i = 0; i < 20000 && !EngTextCursorAtEnd(); ++i)
            (void)FmtCodeAdvance();
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out";
        (void)FmtCodeAdvance();
        ASSERT_EQ(EngListLaidOut(Pages()), pages.size()) << "one page laid out for each";
        (void)m_pView->ops->BeginDraw(m_pView);
    }
    static DAMLIST* Pages() { return &g_eng.doc.aLists[kDspListPages]; }
    static DSPPAGE& Page(DWORD i) { return *static_cast<DSPPAGE*>(DAMlock(Pages(), i)); }

    // The pages the job holds since the last look: a page begins where the drawer set its origin.
    std::vector<DRAWNPAGE> Drawn()
    {
        std::vector<DRAWNPAGE> v;
        for (const PRNREADRECORD& r : m_job.Records()) {
            PRNPAYLOAD p(r.payload);
            if (r.wType == kRecPageOrigin) {
                DRAWNPAGE page;
                page.x = LONG(p.U32());
                page.y = LONG(p.U32());
                v.push_back(page);
            } else if (r.wType == kRecText && !v.empty()) {
                // The text, and with encoding 2 an advance for each character after it.
                const BYTE bEnc = p.U8();
                const size_t cch = p.Left() / (bEnc == 2 ? 4 : 2);
                for (size_t i = 0; i < cch; ++i)
                    v.back().text.push_back(char(p.U16()));
            }
        }
        m_job.Open();
        return v;
    }
    static std::vector<std::string> Texts(const std::vector<DRAWNPAGE>& pages)
    {
        std::vector<std::string> v;
        for (const DRAWNPAGE& p : pages)
            v.push_back(p.text);
        return v;
    }

    PRNJOBCAPTURE m_job;
    DOCSTATE* m_hDoc = nullptr;
    VIEWSTATE* m_pView = nullptr;
    VIEWSTATE* m_pSavedView = nullptr;
};

const std::vector<std::vector<std::string>> kFourPages = {
    {"Alpha", "Apple", "Anchor"},
    {"Bravo", "Banjo"},
    {"Charlie", "Cedar", "Candle"},
    {"Delta"},
};

using STRINGS = std::vector<std::string>;

// Whole pages: every line of the pages asked, page by page, and nothing of the others.
TEST_F(PageDrivers, PagesAreDrawnWholeIntoTheJobsTextRecords)
{
    Build(kFourPages);
    const WORD wModeBefore = m_pView->wViewMode;
    struct ROW {
        DWORD dwFirst;
        DWORD dwLast;
        STRINGS texts;
    };
    const ROW rows[] = {
        {0, 3, {"AlphaAppleAnchor", "BravoBanjo", "CharlieCedarCandle", "Delta"}},
        {1, 2, {"BravoBanjo", "CharlieCedarCandle"}},
        {3, 3, {"Delta"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.dwFirst) + "-" + std::to_string(r.dwLast));
        EXPECT_EQ(EngDrawPageRange(r.dwFirst, r.dwLast), 1);
        EXPECT_EQ(Texts(Drawn()), r.texts);
        EXPECT_EQ(m_pView->wViewMode, wModeBefore) << "the print view's own mode comes back";
    }
}

// The clipped driver: a unit's lines alone, or a base record's area, which picks its page out of
// the pages asked; a base without limits clips nothing.
TEST_F(PageDrivers, AClippedStretchDrawsOnlyItsLinesOrItsArea)
{
    Build(kFourPages);
    const DSPPAGE& third = Page(2);
    const DWORD iCedar = third.firstLine + 1;
    const DWORD iAnchor = Page(0).firstLine + 2;
    const DWORD iBanjo = Page(1).firstLine + 1;
    // The page's top in the print view's measure and its width and length, as the current
    // page's base record carries them.
    const LONG lTop = LONG(third.absTopPage) - ((third.pageFlags & kDpEdgeTop) != 0 ? third.topOffset : 0);
    const PRNCLIPRANGE none{0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const PRNCLIPRANGE pageArea{0, DWORD(lTop), third.pageWidth, 0, third.paperHeight, 0};
    struct ROW {
        const char* name;
        DWORD dwFirst;
        DWORD dwLast;
        PRNCLIPRANGE unit;
        BOOL fClip;
        const PRNCLIPRANGE* pBase;
        STRINGS texts;
    };
    const ROW rows[] = {
        {"one line", 2, 2, {iCedar, iCedar, 0, 0, 0, 0}, TRUE, &none, {"Cedar"}},
        {"over a page end", 0, 1, {iAnchor, iBanjo, 0, 0, 0, 0}, TRUE, &none, {"Anchor", "BravoBanjo"}},
        {"unit not taken", 2, 2, {iCedar, iCedar, 0, 0, 0, 0}, FALSE, &none, {"CharlieCedarCandle"}},
        {"the third page's area", 0, 3, {}, FALSE, &pageArea, {"CharlieCedarCandle"}},
        {"no base", 1, 1, {}, FALSE, nullptr, {"BravoBanjo"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngDrawPageRangeClipped(r.dwFirst, r.dwLast, &r.unit, r.fClip, r.pBase), 1);
        STRINGS texts = Texts(Drawn());
        // Pages the stretch or the area leaves empty still have their origin set.
        std::erase(texts, std::string());
        EXPECT_EQ(texts, r.texts);
    }
}

// A booklet page: a right-hand page moves right by its paper width for the drawing, a left-hand
// one stays; the record is as it was afterwards, also when the drawing throws.
TEST_F(PageDrivers, ABookletPageIsMovedToItsHalfAndItsRecordPutBack)
{
    Build(kFourPages);
    for (DWORD i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        DSPPAGE& page = Page(i);
        const DSPPAGE before = page;
        const bool fRight = (page.pageFlags2 & kDp2OddPage) != 0;
        EXPECT_EQ(fRight, i % 2 == 0) << "page numbers from 1: even indexes are right-hand pages";

        ASSERT_EQ(EngDrawBookletPage(i, TRUE), 1);
        std::vector<DRAWNPAGE> drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        std::string strPage;
        for (const std::string& line : kFourPages[i])
            strPage += line;
        EXPECT_EQ(drawn[0].text, strPage);
        EXPECT_EQ(drawn[0].x, LONG(before.leftOffset) + (fRight ? LONG(before.paperWidth) : 0));
        EXPECT_EQ(page.leftOffset, before.leftOffset);
        EXPECT_EQ(page.topOffset, before.topOffset);
        EXPECT_EQ(page.pageFlags, before.pageFlags);
        EXPECT_EQ(page.pageFlags2, before.pageFlags2);

        ASSERT_EQ(EngDrawBookletPage(i, FALSE), 1);
        drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, LONG(before.leftOffset)) << "without the booklet placement";
    }
    EXPECT_EQ(EngDrawBookletPage(40, TRUE), 0) << "no such page record";
    EXPECT_TRUE(Drawn().empty());

    // A drawing that throws half-way leaves the record as it was.
    struct HOOKHOLD {
        int (*pfnSaved)(const ENGPRINTPASS&) = g_engHooks.pfnDrawPrintPass;
        ~HOOKHOLD() { g_engHooks.pfnDrawPrintPass = pfnSaved; }
    } hold;
    g_engHooks.pfnDrawPrintPass = [](const ENGPRINTPASS& pass) -> int {
        DSPPAGE& page = *static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], pass.firstPage));
        page.pageFlags = 0xFF;
        page.pageFlags2 = 0xFF;
        page.topOffset = 1;
        throw CQuillmarkException(1);
    };
    const DSPPAGE before = Page(0);
    EXPECT_THROW((void)EngDrawBookletPage(0, TRUE), CQuillmarkException);
    EXPECT_EQ(Page(0).leftOffset, before.leftOffset);
    EXPECT_EQ(Page(0).topOffset, before.topOffset);
    EXPECT_EQ(Page(0).pageFlags, before.pageFlags);
    EXPECT_EQ(Page(0).pageFlags2, before.pageFlags2);
}

}  // namespace
