// initialcodes_test.cpp: a new document made from a fresh default template. The template keeps the
// regional settings' first codes as its initial codes (its initial-codes style), so the new
// document's text starts empty, with nothing before what the user types, while the first line
// and the page still take the regional margins.
#include "e2etest.h"
#include "bars/featprev/featprev.h"
#include "bars/propbar/outlinepal.h"
#include "bars/propbar/palchoice.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "cmdnumbers.h"

#include "core/nspath.h"
#include "core/startdoc.h"
#include "engine/docslots.h"
#include "files/slotopen.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylepackets.h"
#include "files/docfiles.h"
#include "format/fileload.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "files/apphooks.h"
#include "files/localecodes.h"
#include "files/savecmds.h"
#include "format/fmtstate.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wiodoc.h"
#include "platform/path.h"
#include "support/testhome.h"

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

    // The first line's margins and the top and bottom margins in force, once the current text
    // is laid out: they are the regional ones.
    static void ExpectTheRegionalMargins()
    {
        FormatDocument();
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

    CStartDocWnd m_wnd;
    DOCSTATE* m_hBefore = nullptr;
    DOCSTATE* m_hNew = nullptr;
};

TEST_F(NewFromTemplate, ItsTextHoldsNoCodesAndItsLinesTakeTheRegionalMargins)
{
    EXPECT_EQ(EngTextLength(), 0u) << "nothing before the first typed character";
    EXPECT_NE(EngSystemStyleId(kPfxInitialCodesStyle), 0) << "the template's initial codes came along";
    ASSERT_EQ(Typed("Margins"), 0);
    EXPECT_EQ(VisibleLetters(), "Margins") << "the typed letters alone";
    ExpectTheRegionalMargins();
}

// A paragraph style put on the first paragraph keeps the regional margins: the style's own codes
// start from what the initial codes put in force, not from no margins at all.
TEST_F(NewFromTemplate, AStyledParagraphKeepsTheRegionalMargins)
{
    ASSERT_EQ(Typed("Shopping list today"), 0);
    ASSERT_EQ(CommandWithCells("StyleSystemOn", {{'i', 68}}), 0);   // Heading 1
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    EXPECT_GE(line.innerLeft, kLeft) << "the styled line starts at or past the left margin";
}

// A bullet list chosen from the text bar's palette keeps the regional margins too.
TEST_F(NewFromTemplate, ABulletListChosenKeepsTheRegionalMargins)
{
    ASSERT_EQ(Typed("Shopping list today"), 0);
    CFeaturePreview* pWasPreview = g_pFeaturePreview;
    g_featurePreview = CFeaturePreview{};
    g_pFeaturePreview = &g_featurePreview;
    HWND hPalette = QmidPaletteCreate(nullptr, kCmdPowerBulletMru);
    const auto event = [hPalette](UINT uCode) {
        PALETTENOTIFY n;
        n.hdr = NMHDR{hPalette, kCmdPowerBulletMru, uCode};
        n.lValue = 0;
        return BarPaletteEvent(&n);
    };
    (void)event(kPalEvOpening);
    (void)event(kPalEvChoose);
    (void)BarEndFeaturePreview();
    DestroyWindow(hPalette);
    BarFreeOutlineSamples();
    g_featurePreview = CFeaturePreview{};
    g_pFeaturePreview = pWasPreview;
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    EXPECT_GE(line.innerLeft, kLeft) << "the listed line starts at or past the left margin";
    m_pic->Draw(kVwViewPage);
    const POINT o = m_pic->PageOrigin();
    std::string drawn;
    for (const E2ERUN& r : E2EPagePicture::Runs())
        drawn += "[" + r.text + "@" + std::to_string(r.x - o.x) + "]";
    for (const E2ERUN& r : E2EPagePicture::Runs())
        EXPECT_GE(r.x - o.x, LONG(kLeft)) << r.text << " drawn left of the margin: " << drawn;
}

// Saved and opened again into a blank document, the document keeps its initial codes, so its
// lines keep the margins, and its text still holds nothing before the typed letters.
TEST_F(NewFromTemplate, SavedAndOpenedAgainItKeepsItsMargins)
{
    ASSERT_EQ(Typed("Margins"), 0);
    const std::string strPath = PathJoin(TestHome(), "initialcodes.qmd");
    WFILE* pOut = WioDocCreate(strPath.c_str(), kEngSlotNewProduct, kEngSlotNewKind, kEngSlotNewMajor, 2);
    ASSERT_NE(pOut, nullptr);
    EXPECT_EQ(FilSaveToOpenFile(m_hNew, pOut), 0);
    EXPECT_EQ(updateFileHeader(pOut, wfsize(pOut)), 0);
    (void)wclose(pOut);

    DOCSTATE* hOpened = EngCreateDocument(0);
    ASSERT_NE(hOpened, nullptr);
    WORD wKind = 0;
    WFILE* pIn = SysParseNamespacePath(strPath.c_str(), kEngSlotOpenRead, 0, &wKind);
    ASSERT_NE(pIn, nullptr);
    EXPECT_EQ(FmtLoadFileIntoDocument(pIn, 0), 0);
    (void)wclose(pIn);
    EXPECT_EQ(VisibleLetters(), "Margins");
    EXPECT_NE(EngSystemStyleId(kPfxInitialCodesStyle), 0) << "the file keeps the initial codes";
    ExpectTheRegionalMargins();
    EngReleaseDocument(hOpened);
    (void)EngSelectDocument(m_hNew);
}

// A text box made in the first paragraph of a new document stands at that paragraph's top, as
// one made in a later paragraph stands at its own (before, the box's code went to the paragraph's
// start, ahead of the template's margin codes, and the box stood about two inches lower).
TEST_F(NewFromTemplate, ATextBoxMadeInTheFirstParagraphStandsAtItsTop)
{
    ASSERT_EQ(Typed("Before the box. "), 0);
    MakeTextBox("Inside");
    if (HasFatalFailure())
        return;
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 1);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const auto box = E2ERecord<DSPBOX>(kDspListBoxes, pPage->firstBox);
    EXPECT_EQ(line.topPage, kTop) << "the paragraph starts at the top margin";
    EXPECT_EQ(LONG(box.y), LONG(line.topPage)) << "the box stands at its paragraph's top";
}

// File Save on the untitled new document proposes a name from its first words, not its title
// (before, the template's margin codes at the text's top ended the scan before any word).
TEST_F(NewFromTemplate, ItsSaveProposesANameFromItsFirstWords)
{
    ASSERT_EQ(Typed("Notes on the trip"), 0);
    char sz[kFilDescriptiveMax + 1] = {};
    EXPECT_EQ(FilMakeDescriptiveName(sz, sizeof sz), 17);
    EXPECT_STREQ(sz, "Notes on the trip");
}

}  // namespace initialcodes
