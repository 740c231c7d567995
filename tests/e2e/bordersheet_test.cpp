// bordersheet_test.cpp: Format > Paragraph Border/Fill as the user runs it: the sheet opens with
// its Border and Fill pages listing the styles by name, starting from none; a border style and a
// fill chosen there and OK put the paragraph border in, so the paragraph is framed and filled on
// the page, also as more text and another paragraph are typed into it; Cancel puts nothing in,
// and No Border ends the border for the paragraphs after it.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "boxes/styles/records.h"
#include "dialogs/22/borderpages.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "platform/afx/propsheet.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "reference/borderdraw.h"
#include "support/dlgsupport.h"

#include <string>
#include <vector>

namespace {

constexpr WORD kParagraphBorderCode = 0x0FD3;
// The menu bar whose Format pop-up lists the formatting dialogs.
constexpr UINT kSheetMenu = 24;
constexpr LONG kThickBorder = 5;   // the border style list's "Thick Border"
constexpr LONG kTenPercent = 0;    // the fill style list's "10% Fill"

// The paragraph border codes of the text.
int ParagraphBorderCodes()
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    int c = 0;
    while (!EngTextCursorAtEnd()) {
        if (EngCodePeek() == kParagraphBorderCode)
            ++c;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return c;
}

// The paragraph border codes of the text that are in it, not kept for undo between a pair of
// brackets 0xF1/0x00 and 0xF1/0x01.
int LiveParagraphBorderCodes()
{
    constexpr WORD kKeptOpen = 0x00F1, kKeptClose = 0x01F1;
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    int c = 0, nKept = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w == kKeptOpen)
            ++nKept;
        else if (w == kKeptClose && nKept > 0)
            --nKept;
        else if (w == kParagraphBorderCode && nKept == 0)
            ++c;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return c;
}

// The item data of the list's selected entry on the sheet's page iPage (made current); -2 for none.
LONG SelectedStyle(HWND hSheet, int iPage, int nList)
{
    (void)SendMessageA(hSheet, PSM_SETCURSEL, WPARAM(iPage), 0);
    const HWND hPage = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    const HWND hList = GetDlgItem(hPage, nList);
    const LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    return i < 0 ? -2 : LONG(SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0));
}

bool SheetMenuHolds(HMENU h, UINT uCommand)
{
    for (int i = 0, c = GetMenuItemCount(h); i < c; ++i) {
        if (GetMenuItemID(h, i) == uCommand)
            return true;
        if (const HMENU hSub = GetSubMenu(h, i); hSub != nullptr && SheetMenuHolds(hSub, uCommand))
            return true;
    }
    return false;
}

// The list's texts, in order.
std::vector<std::string> SheetListTexts(HWND hList)
{
    std::vector<std::string> v;
    for (int i = 0, c = int(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < c; ++i) {
        char sz[128] = "";
        (void)SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
        v.emplace_back(sz);
    }
    return v;
}

// Picks the entry whose style id is lId in the list of the sheet's current page, as a click does.
bool PickStyle(HWND hSheet, int nList, LONG lId)
{
    const HWND hPage = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    const HWND hList = GetDlgItem(hPage, nList);
    for (int i = 0, c = int(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < c; ++i) {
        if (LONG(SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0)) != lId)
            continue;
        (void)SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
        (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        return true;
    }
    return false;
}

class BorderSheetEndToEnd : public EndToEnd {
protected:
    // Runs the sheet from the Format menu's command with the steps given.
    void RunSheet(std::vector<DlgTestScript::Step> steps)
    {
        DlgTestScript script;
        script.Set(std::move(steps));
        SetActiveWindow(script.Owner());
        ASSERT_EQ(Command("ParagraphBorderDlg"), 0);
        m_captions = script.Captions();
    }
    // The thick border with the light fill chosen, and OK.
    void ChooseThickWithFill()
    {
        RunSheet({[&](HWND h) {
            m_fBorderPicked = PickStyle(h, kBbpIdStyles, kThickBorder);
            (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
            m_fFillPicked = PickStyle(h, kBfpIdStyles, kTenPercent);
            DlgTestScript::Press(h, IDOK);
        }});
    }
    // The frames the drawn page asks for, and the lines of the first page.
    std::vector<REFBORDERFRAMECALL> Frames()
    {
        FormatDocument();
        RefBorderFrameCalls().clear();
        m_pic->Draw(kVwViewPage);
        return RefBorderFrameCalls();
    }
    std::vector<std::string> m_captions;
    bool m_fBorderPicked = false;
    bool m_fFillPicked = false;
};

TEST_F(BorderSheetEndToEnd, TheFormatMenuOffersTheSheet)
{
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kSheetMenu));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_TRUE(SheetMenuHolds(hMenu, kCmdParagraphBorderDlg));
    DestroyMenu(hMenu);
}

// The pages list the styles by name, from none; the chosen border and fill frame the paragraph
// the cursor is in, with the whole paragraph inside, and the text typed on stays inside.
TEST_F(BorderSheetEndToEnd, TheChosenBorderAndFillFrameTheParagraph)
{
    ASSERT_EQ(Typed("Plain|Framed text"), 0);
    std::vector<std::string> borders, fills;
    RunSheet({[&](HWND h) {
        const HWND hPage = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0));
        borders = SheetListTexts(GetDlgItem(hPage, kBbpIdStyles));
        m_fBorderPicked = PickStyle(h, kBbpIdStyles, kThickBorder);
        (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
        const HWND hFill = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0));
        fills = SheetListTexts(GetDlgItem(hFill, kBfpIdStyles));
        m_fFillPicked = PickStyle(h, kBfpIdStyles, kTenPercent);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(m_captions, std::vector<std::string>{"Paragraph Border/Fill"}) << "the sheet opened";
    ASSERT_FALSE(borders.empty());
    EXPECT_EQ(borders.front(), "<None>") << "the list starts from no border";
    EXPECT_NE(std::find(borders.begin(), borders.end(), "Thick Border"), borders.end());
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), "<None>");
    EXPECT_NE(std::find(fills.begin(), fills.end(), "10% Fill"), fills.end());
    ASSERT_TRUE(m_fBorderPicked);
    ASSERT_TRUE(m_fFillPicked);
    EXPECT_EQ(ParagraphBorderCodes(), 1);

    // The second paragraph is framed whole, though the cursor stood at its end.
    std::vector<REFBORDERFRAMECALL> frames = Frames();
    m_pic->Save("bordersheet-framed");
    const DSPPAGE page = *PageRecord(0);
    ASSERT_EQ(page.lineCount, 2u);
    const DSPLINE plain = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    const DSPLINE framed = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + 1);
    EXPECT_EQ(plain.lineObject, kDspNoObject);
    EXPECT_NE(framed.lineObject, kDspNoObject);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0].topLeft.y, framed.topPage, kUnitsPerPixel);
    EXPECT_NEAR(frames[0].bottomRight.y, LONG(framed.topPage) + framed.heightPage - 1, kUnitsPerPixel);
    // The thick lines: the rows just inside the frame's top are ink across the page.
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    const LONG xFrom = x + page.pageWidth / 3, xTo = x + page.pageWidth * 9 / 10;
    const long nWide = (xTo - xFrom) / kUnitsPerPixel;
    EXPECT_GE(m_pic->Ink(xFrom, y + framed.topPage, xTo, y + framed.topPage + kUnitsPerPixel), nWide * 9 / 10);
    // The fill: light grey, not paper, inside the frame beside the text.
    const uint32_t fill = m_pic->ColourAt(x + page.pageWidth * 8 / 10, y + framed.topPage + framed.heightPage / 2);
    EXPECT_NE(fill, E2EPagePicture::kPaper) << "the paragraph is filled";
    for (int shift : {0, 8, 16})
        EXPECT_GE((fill >> shift) & 0xFF, 0xA0u) << std::hex << fill;

    // More words and another paragraph typed into it stay inside the border.
    ASSERT_EQ(Typed(" and more|Next"), 0);
    frames = Frames();
    m_pic->Save("bordersheet-typed-on");
    const DSPPAGE after = *PageRecord(0);
    ASSERT_EQ(after.lineCount, 3u);
    for (DWORD i = 1; i < 3; ++i)
        EXPECT_NE(E2ERecord<DSPLINE>(kDspListLines, after.firstLine + i).lineObject, kDspNoObject) << "line " << i;
    ASSERT_EQ(frames.size(), 2u) << "each paragraph is framed";
    EXPECT_NE(E2EPagePicture::Text().find("Framed text and more"), std::string::npos) << E2EPagePicture::Text();
}

TEST_F(BorderSheetEndToEnd, CancelPutsNothingIn)
{
    ASSERT_EQ(Typed("Text"), 0);
    RunSheet({[&](HWND h) {
        m_fBorderPicked = PickStyle(h, kBbpIdStyles, kThickBorder);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    ASSERT_EQ(m_captions.size(), 1u);
    EXPECT_TRUE(m_fBorderPicked);
    EXPECT_EQ(ParagraphBorderCodes(), 0);
    EXPECT_TRUE(Frames().empty());
}

// The sheet opened in a bordered paragraph shows its border and fill chosen; a new border chosen
// there and OK change that border (one code in force, the paragraph framed with the new style and
// its fill kept, its lines re-laid for the thinner sides); opened again it shows the new style;
// No Border then ends the paragraph's border, and its lines take the margins' width again.
TEST_F(BorderSheetEndToEnd, TheSheetShowsTheParagraphsBorderAndApplyChangesIt)
{
    constexpr LONG kMargin = 1200;
    constexpr LONG kSingleBorder = 1;   // the border style list's entry of predefined style 1
    SideMargins(kMargin);
    ASSERT_EQ(Typed("Framed paragraph"), 0);
    ChooseThickWithFill();
    ASSERT_EQ(LiveParagraphBorderCodes(), 1);
    FormatDocument();
    const DSPLINE thick = E2ERecord<DSPLINE>(kDspListLines, PageRecord(0)->firstLine);
    ASSERT_NE(thick.lineObject, kDspNoObject);
    ASSERT_GT(LONG(thick.innerLeft), kMargin) << "the thick sides push the text in";

    LONG lShownBorder = -2, lShownFill = -2;
    bool fPicked = false;
    RunSheet({[&](HWND h) {
        lShownFill = SelectedStyle(h, 1, kBfpIdStyles);
        lShownBorder = SelectedStyle(h, 0, kBbpIdStyles);
        fPicked = PickStyle(h, kBbpIdStyles, kSingleBorder);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(m_captions.size(), 1u);
    EXPECT_EQ(lShownBorder, kThickBorder) << "the paragraph's border is chosen";
    EXPECT_EQ(lShownFill, kTenPercent) << "and its fill";
    ASSERT_TRUE(fPicked);
    EXPECT_EQ(LiveParagraphBorderCodes(), 1) << "the border changed, not a second one added";
    EXPECT_EQ(g_eng.pBorderEdit, nullptr) << "no edit left open";
    EXPECT_EQ(g_eng.pFillEdit, nullptr);

    const std::vector<REFBORDERFRAMECALL> frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_NE(frames[0].ref, nullptr);
    ASSERT_NE(frames[0].ref->style, nullptr);
    ASSERT_NE(frames[0].ref->style->edit.pData, nullptr);
    EXPECT_EQ(frames[0].ref->style->edit.pData->name.nLength, -kSingleBorder) << "framed with the new style";
    ASSERT_NE(frames[0].ref->fill, nullptr) << "the fill is kept";
    const DSPLINE single = E2ERecord<DSPLINE>(kDspListLines, PageRecord(0)->firstLine);
    EXPECT_GT(LONG(single.innerLeft), kMargin);
    EXPECT_LT(single.innerLeft, thick.innerLeft) << "the thinner sides give the text room back";
    EXPECT_GT(single.innerRight, thick.innerRight);

    RunSheet({[&](HWND h) {
        lShownBorder = SelectedStyle(h, 0, kBbpIdStyles);
        const HWND hPage = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0));
        (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(kBbpIdNoBorder, BN_CLICKED), 0);
    }});
    EXPECT_EQ(lShownBorder, kSingleBorder);
    EXPECT_EQ(LiveParagraphBorderCodes(), 1) << "one code, ending the border";
    EXPECT_TRUE(Frames().empty());
    const DSPLINE plain = E2ERecord<DSPLINE>(kDspListLines, PageRecord(0)->firstLine);
    EXPECT_EQ(plain.lineObject, kDspNoObject);
    EXPECT_EQ(LONG(plain.innerLeft), kMargin);
    EXPECT_EQ(LONG(plain.innerRight), LONG(PageRecord(0)->pageWidth) - kMargin);
}

// No Border in a bordered paragraph: the paragraphs typed after it have no border, the bordered
// one before keeps its own.
TEST_F(BorderSheetEndToEnd, NoBorderEndsTheBorder)
{
    ASSERT_EQ(Typed("Framed"), 0);
    ChooseThickWithFill();
    ASSERT_EQ(ParagraphBorderCodes(), 1);
    ASSERT_EQ(Typed("|Plain"), 0);
    RunSheet({[&](HWND h) {
        const HWND hPage = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0));
        (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(kBbpIdNoBorder, BN_CLICKED), 0);
    }});
    ASSERT_EQ(m_captions.size(), 1u);
    EXPECT_EQ(ParagraphBorderCodes(), 2) << "a code that ends the border";
    const std::vector<REFBORDERFRAMECALL> frames = Frames();
    const DSPPAGE page = *PageRecord(0);
    ASSERT_EQ(page.lineCount, 2u);
    EXPECT_NE(E2ERecord<DSPLINE>(kDspListLines, page.firstLine).lineObject, kDspNoObject);
    EXPECT_EQ(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + 1).lineObject, kDspNoObject);
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
