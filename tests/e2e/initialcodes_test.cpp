// initialcodes_test.cpp: a new document made from a fresh default template. The template keeps the
// regional settings' first codes as its initial codes (its initial-codes style), so the new
// document's text starts empty, with nothing before what the user types, while the first line
// and the page still take the regional margins.
#include "e2etest.h"

#include "core/startdoc.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "files/apphooks.h"
#include "files/localecodes.h"
#include "format/fmtstate.h"

#include <cstdio>
#include <map>
#include <string>

namespace initialcodes {

// Margins of four different sizes, so that a margin taken for another stands out: left 1.5",
// right 0.75", top 1", bottom 0.5" (in inches: setting 267 is "1").
constexpr WORD kLeft = 1800;
constexpr WORD kRight = 900;
constexpr WORD kTop = 1200;
constexpr WORD kBottom = 600;

void RegionalMargins(int nItem, LPSTR pszOut, int cbOut)
{
    static const std::map<int, std::string> s = {
        {kFilLocaleMeasurement, "1"}, {233, "1.5"}, {234, "0.75"}, {231, "1"}, {232, "0.5"}};
    const auto it = s.find(nItem);
    std::snprintf(pszOut, size_t(cbOut), "%s", it != s.end() ? it->second.c_str() : "");
}

class NewFromTemplate : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        // A fresh machine: the default template is made now, from the regional settings.
        const auto pfnSaved = g_filAppHooks.pfnLocaleSetting;
        g_filAppHooks.pfnLocaleSetting = RegionalMargins;
        StartTestCloseSlots();
        StartTestRemoveTemplates();
        const int nLoaded = AppLoadDefaultTemplates();
        g_filAppHooks.pfnLocaleSetting = pfnSaved;
        ASSERT_EQ(nLoaded, 0);
        m_wnd.Attach();
        m_hBefore = g_eng.hDocCurrent;
        ASSERT_EQ(AppNewStartupDocument(), 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hBefore);
        m_hNew = g_eng.hDocCurrent;
    }
    void TearDown() override
    {
        if (m_hNew != nullptr)
            EngReleaseDocument(m_hNew);
        if (m_hBefore != nullptr)
            (void)EngSelectDocument(m_hBefore);
        m_wnd.Detach();
        StartTestRemoveTemplates();
        EndToEnd::TearDown();
    }

    CStartDocWnd m_wnd;
    DOCSTATE* m_hBefore = nullptr;
    DOCSTATE* m_hNew = nullptr;
};

TEST_F(NewFromTemplate, ItsTextHoldsNoCodesAndItsLinesTakeTheRegionalMargins)
{
    EXPECT_EQ(EngTextLength(), 0u) << "nothing before the first typed character";
    ASSERT_EQ(Typed("Margins"), 0);
    FormatDocument();
    EXPECT_EQ(VisibleLetters(), "Margins") << "the typed letters alone";

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    EXPECT_EQ(line.innerLeft, kLeft) << "the first line starts at the left margin";
    EXPECT_EQ(line.innerRight, page.pageWidth - kRight) << "and ends at the right margin";
    EXPECT_EQ(line.topPage, kTop) << "the first line stands at the top margin";
    EXPECT_EQ(g_fmt.settings.wMarginTop, kTop);
    EXPECT_EQ(g_fmt.settings.wMarginBottom, kBottom);
}

}  // namespace initialcodes
