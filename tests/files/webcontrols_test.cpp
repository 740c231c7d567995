// webcontrols_test.cpp: web controls drawn where the display meets their codes: which picture
// each element makes, on pixels of an image surface in fixed system colours, which bitmap cell
// is drawn, the default texts of buttons, and the pen moved past the control.
#include "files/webdraw.h"

#include "engine/instest.h"

#include "buildpaths.h"
#include "core/scratchdc.h"
#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "files/formfieldseams.h"
#include "files/htmlelement.h"
#include "files/webcodes.h"
#include "engine/readers.h"
#include "format/fmtstate.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"
#include "support/seamcalls.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kCtlWindow = RGB(250, 250, 240);
constexpr COLORREF kCtlFace = RGB(200, 190, 180);
constexpr COLORREF kCtlHighlight = RGB(0, 0, 160);
constexpr uint32_t kCtlPaper = 0x00123456;   // the surface before drawing (0x00RRGGBB)
constexpr int kCtlWidth = 400;
constexpr int kCtlHeight = 200;

std::unique_ptr<CHTMLData> CtlText(const char* psz)
{
    return std::make_unique<CHTMLDataChar>(kWebTypeAnsi, psz);
}

std::unique_ptr<CHTMLElement> CtlInput(DWORD dwType)
{
    auto p = std::make_unique<CHTMLElement>();
    p->Init(kWebElemInput, 0);
    p->AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
    return p;
}

std::unique_ptr<CHTMLElement> CtlList(DWORD dwRows, std::initializer_list<std::pair<const char*, bool>> options)
{
    auto p = std::make_unique<CHTMLElement>();
    p->Init(kWebElemSelect, 0);
    p->AddValue(kWebAttrSize, std::make_unique<CHTMLDataValue>(kWebTypeNumber, LONG(dwRows)));
    for (const auto& [pszText, bSelected] : options) {
        auto pOption = std::make_unique<CHTMLElement>();
        pOption->Init(kWebElemOption, 0);
        if (bSelected)
            pOption->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagSelected)));
        auto pRun = std::make_unique<CHTMLElement>();
        pRun->Init(kWebElemTextRun, 0);
        pRun->AddValue(kWebAttrRunText, CtlText(pszText));
        pOption->InsertChild(std::move(pRun));
        p->InsertChild(std::move(pOption));
    }
    return p;
}

// The drawing set-up of the fixtures: the program's texts, the scratch contexts start-up makes
// (bitmap cells are drawn through them), fixed system colours, and a view of 10 document units
// a pixel drawing onto the surface.
bool CtlBeginDrawing(const DibDc& dib, VIEWSTATE* pView, VIEWSTATE** ppSavedView, HDC* phdcSaved)
{
    if (!WresUseFile(QM_BINARY_DIR "/quillmark.qrs") || !AppCreateScratchDCs())
        return false;
    PlatSetSysColor(COLOR_WINDOW, kCtlWindow);
    PlatSetSysColor(COLOR_BTNFACE, kCtlFace);
    PlatSetSysColor(COLOR_HIGHLIGHT, kCtlHighlight);
    *ppSavedView = g_dsp.pView;
    pView->scaleH.wDen = 10;
    pView->scaleV.wDen = 10;
    pView->ops = nullptr;   // without view operations the pen is the view's own
    g_dsp.pView = pView;
    *phdcSaved = g_dspScreen.curDC;
    g_dspScreen.curDC = dib.hdc;
    g_fmt.lineDescent = 0;
    return true;
}

void CtlEndDrawing(VIEWSTATE* pSavedView, HDC hdcSaved)
{
    g_dspScreen.curDC = hdcSaved;
    g_dsp.pView = pSavedView;
    WebFreeDrawingObjects();
    AppFreeScratchDCs();
    WresReset();
}

// A view of 10 document units a pixel drawing through the recording table onto a 32-bit
// surface, its pen at (100, 1500) on a line without descent.
class WebControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CtlBeginDrawing(m_dib, &m_view, &m_pSavedView, &m_hdcSaved));
        Reset();
    }
    void TearDown() override { CtlEndDrawing(m_pSavedView, m_hdcSaved); }
    void Reset()
    {
        m_dib.Fill(kCtlPaper);
        m_view.draw.penX = 100;
        m_view.draw.penY = 1500;
        EngSeamCallsClear();
    }
    // Draws the element at its own size; answers that size.
    std::pair<WORD, WORD> Draw(const CHTMLElement& e)
    {
        WORD cx = 0, cy = 0;
        e.GetSize(&cx, &cy);
        e.Draw(cx, cy);
        return {cx, cy};
    }
    long Count(const RECT& rc, COLORREF cr)
    {
        long n = 0;
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x)
                n += ColorAt(x, y) == cr ? 1 : 0;
        return n;
    }
    COLORREF ColorAt(int x, int y)
    {
        const uint32_t v = m_dib.At(x, y);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    std::vector<uint32_t> Pixels() const { return std::vector<uint32_t>(m_dib.bits, m_dib.bits + kCtlWidth * kCtlHeight); }
    // Whether anything but paper was drawn.
    bool Drawn() const
    {
        for (uint32_t v : Pixels())
            if ((v & 0xFFFFFF) != (kCtlPaper & 0xFFFFFF))
                return true;
        return false;
    }
    DibDc m_dib{kCtlWidth, kCtlHeight};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
    HDC m_hdcSaved = nullptr;
};

TEST_F(WebControlsTest, EachControlDrawsItsPictureInItsBoxAndMovesThePenPastIt)
{
    // The box: x from 10 pixels, its bottom on the baseline at 150 pixels.
    {
        const auto [cx, cy] = Draw(*CtlInput(kWebInputText));
        EXPECT_EQ(cx, 2400);
        EXPECT_EQ(cy, 300);
        const RECT rcBox{10, 150 - 30, 10 + 240, 150};
        EXPECT_GT(Count(RECT{rcBox.left + 3, rcBox.top + 3, rcBox.right - 3, rcBox.bottom - 3}, kCtlWindow),
                  (240 - 6) * (30 - 6) - 10) << "a text line: a window-coloured field";
        EXPECT_EQ(Count(RECT{0, 0, kCtlWidth, rcBox.top}, RGB(0x12, 0x34, 0x56)), kCtlWidth * rcBox.top)
            << "nothing above the box";
        EXPECT_EQ(m_view.draw.penX, 100 + 2400);
    }
    Reset();
    {
        auto pHidden = CtlInput(kWebInputHidden);
        Draw(*pHidden);
        EXPECT_TRUE(Drawn()) << "the hidden-field marker's cell";
        EXPECT_EQ(m_view.draw.penX, 100 + 240);
    }
    Reset();
    {
        const std::vector<uint32_t> before = Pixels();
        CtlInput(0)->Draw(0, 0);
        EXPECT_EQ(Pixels(), before) << "an input without input type draws nothing";
    }
}

TEST_F(WebControlsTest, CheckedControlsDrawTheirSecondCell)
{
    struct Row {
        const char* pszName;
        DWORD dwType;
        DWORD dwFlags;
        const char* pszCell;
    };
    const Row rows[] = {
        {"a clear check box", kWebInputCheckBox, 0, "check box clear"},
        {"a checked check box", kWebInputCheckBox, kWebFlagChecked, "check box checked"},
        {"a flag other than checked", kWebInputCheckBox, kWebFlagSelected, "check box clear"},
        {"a clear radio button", kWebInputRadio, 0, "radio clear"},
        {"a checked radio button", kWebInputRadio, kWebFlagChecked, "radio checked"},
    };
    // The picture each row draws, by the cell it should show: rows of one cell draw alike, and
    // every cell draws a picture of its own.
    std::map<std::string, std::vector<uint32_t>> pictures;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Reset();
        auto p = CtlInput(r.dwType);
        if (r.dwFlags != 0)
            p->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(r.dwFlags)));
        Draw(*p);
        EXPECT_TRUE(Drawn());
        const auto [it, fNew] = pictures.emplace(r.pszCell, Pixels());
        if (!fNew) {
            EXPECT_EQ(Pixels(), it->second) << "the same cell as an earlier row";
        }
    }
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_NE(pictures["check box clear"], pictures["check box checked"]);
    EXPECT_NE(pictures["radio clear"], pictures["radio checked"]);
    // A form start and end code: the form marker's two cells.
    Reset();
    CHTMLElement form;
    form.Init(1, 0);
    Draw(form);
    EXPECT_TRUE(Drawn());
    const std::vector<uint32_t> start = Pixels();
    Reset();
    form.Init(2, 1);
    Draw(form);
    EXPECT_TRUE(Drawn());
    EXPECT_NE(Pixels(), start);
}

TEST_F(WebControlsTest, AButtonWithoutAValueShowsItsKindsText)
{
    struct Row {
        DWORD dwType;
        const char* pszDefault;
    };
    for (const Row& r : {Row{kWebInputSubmit, "Submit"}, Row{kWebInputReset, "Reset"}}) {
        SCOPED_TRACE(r.pszDefault);
        Reset();
        auto pNamed = CtlInput(r.dwType);
        pNamed->AddValue(kWebAttrValue, CtlText(r.pszDefault));
        WORD cx = 0, cy = 0;
        pNamed->GetSize(&cx, &cy);
        pNamed->Draw(720, 350);
        const std::vector<uint32_t> named = Pixels();
        Reset();
        const auto [cxDefault, cyDefault] = Draw(*CtlInput(r.dwType));
        EXPECT_EQ(cxDefault, 720);
        EXPECT_EQ(cyDefault, 350);
        EXPECT_EQ(Pixels(), named) << "the resource text is drawn";
        EXPECT_GT(Count(RECT{12, 116, 80, 149}, kCtlFace), 0) << "on the button's face";
        Reset();
        auto pOther = CtlInput(r.dwType);
        pOther->AddValue(kWebAttrValue, CtlText("Go"));
        pOther->Draw(720, 350);
        EXPECT_NE(Pixels(), named);
    }
}

TEST_F(WebControlsTest, AListOfSeveralRowsIsAListBoxAndOfOneRowADropDown)
{
    // A list box: the selected option's line in the highlight colour, the scroll bar down the
    // whole right edge.
    auto pBox = CtlList(3, {{"one", false}, {"two", true}, {"three", false}});
    const auto [cx, cy] = Draw(*pBox);
    const LONG right = 10 + cx / 10;
    const LONG bottom = 150;
    const LONG top = bottom - cy / 10;
    EXPECT_GT(Count(RECT{10, top, right, bottom}, kCtlHighlight), 20);
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_GT(Count(RECT{right - 2 - cxBar, top + cxBar + 2, right - 2, bottom - cxBar - 2}, GetSysColor(COLOR_BTNHIGHLIGHT)),
              0) << "the scroll bar's track";
    EXPECT_EQ(m_view.draw.penX, 100 + cx);

    // A drop-down: no highlighted line, its button at the right and its selected option shown.
    Reset();
    // The same box for each: a list's width follows its widest option.
    CtlList(1, {{"one", false}, {"two", true}})->Draw(1500, 250);
    const std::vector<uint32_t> withSelected = Pixels();
    EXPECT_EQ(Count(RECT{0, 0, kCtlWidth, kCtlHeight}, kCtlHighlight), 0);
    Reset();
    CtlList(1, {{"two", false}})->Draw(1500, 250);
    EXPECT_EQ(Pixels(), withSelected) << "the selected option is the one shown";
    Reset();
    CtlList(1, {{"two", false}, {"one", false}})->Draw(1500, 250);
    EXPECT_EQ(Pixels(), withSelected) << "without a selected option the first one shows";
}

TEST_F(WebControlsTest, CodesThatTakeNoRoomLeaveThePenWhereItIs)
{
    for (DWORD dwId : {DWORD(kWebElemOption), DWORD(kWebElemAppletParam)}) {
        CHTMLElement e;
        e.Init(dwId, 0);
        e.Draw(500, 500);
    }
    for (DWORD dwId : {DWORD(kWebElemApplet), DWORD(kWebElemAppletArea), DWORD(kWebElemSelect)}) {
        CHTMLElement e;
        e.Init(dwId, 1);
        e.Draw(500, 500);
    }
    EXPECT_EQ(m_view.draw.penX, 100);
    EXPECT_EQ(Count(RECT{0, 0, kCtlWidth, kCtlHeight}, RGB(0x12, 0x34, 0x56)), kCtlWidth * kCtlHeight);
    // Any other element is a framed box.
    CHTMLElement other;
    other.Init(300, 0);
    other.Draw(200, 100);
    EXPECT_EQ(ColorAt(10, 140), RGB(0, 0, 0));
    EXPECT_EQ(ColorAt(15, 145), kCtlWindow);
    EXPECT_EQ(m_view.draw.penX, 300);
}

TEST_F(WebControlsTest, TextChildrenAreJoinedWithTheSeparator)
{
    auto pArea = std::make_unique<CHTMLElement>();
    for (const char* psz : {"a", "bc"}) {
        auto pRun = std::make_unique<CHTMLElement>();
        pRun->Init(kWebElemTextRun, 0);
        pRun->AddValue(kWebAttrRunText, CtlText(psz));
        pArea->InsertChild(std::move(pRun));
    }
    auto pNoText = std::make_unique<CHTMLElement>();
    pNoText->Init(kWebElemOption, 0);
    pArea->InsertChild(std::move(pNoText));
    char* psz = WebJoinTextChildren(pArea->m_children, "\r\n");
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, "a\r\nbc");
    WebFreeJoinedText(psz);
    EXPECT_EQ(WebJoinTextChildren(pArea->m_children.back()->m_children, " "), nullptr);
}

// A list whose codes stand in a document, drawn where the display meets its start code: the
// display's reader gives the list its options.
class WebControlsInTextTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        ASSERT_TRUE(CtlBeginDrawing(m_dib, &m_view, &m_pSavedView, &m_hdcSaved));
    }
    void TearDown() override
    {
        CtlEndDrawing(m_pSavedView, m_hdcSaved);
        InsTest::TearDown();
    }
    std::vector<uint32_t> Pixels() const { return std::vector<uint32_t>(m_dib.bits, m_dib.bits + kCtlWidth * kCtlHeight); }
    void Reset()
    {
        m_dib.Fill(kCtlPaper);
        m_view.draw.penX = 100;
        m_view.draw.penY = 1500;
    }
    static void SaveTree(CHTMLElement& e)
    {
        e.SaveAttributes();
        for (auto& c : e.m_children)
            SaveTree(*c);
    }
    DibDc m_dib{kCtlWidth, kCtlHeight};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
    HDC m_hdcSaved = nullptr;
};

TEST_F(WebControlsInTextTest, AListDrawnFromItsCodesShowsTheOptionsItsCodesHold)
{
    for (DWORD dwRows : {1u, 3u}) {
        SCOPED_TRACE(dwRows);
        Make({Ch("a"), Ch("b")}, 1);
        auto pList = CtlList(dwRows, {{"one", false}, {"two", true}, {"three", false}});
        SaveTree(*pList);
        WebWriteCodes(*pList);
        // The list's start code, as the display's reader meets it (after its group byte).
        const auto text = Text();
        size_t iList = 0;
        while (iList < text.size() && text[iList] != kWebCodeGroup)
            ++iList;
        ASSERT_LT(iList, text.size());
        WORD cx = 0, cy = 0;
        const auto pBack = WebElementFromCodeBytes(text.data() + iList, text.size() - iList, &cx, &cy);
        ASSERT_NE(pBack, nullptr);
        Reset();
        pList->Draw(cx, cy);
        const std::vector<uint32_t> expected = Pixels();
        Reset();
        CODEREADER r{};
        ASSERT_GE(EngReaderOpenAt(&r, LONG(iList)), 0);
        ASSERT_EQ(EngReaderGetByte(&r), int(kWebCodeGroup));
        FilRegisterFormField(&r);
        EXPECT_EQ(Pixels(), expected) << "drawn with its options, the selected one shown";
        EXPECT_EQ(m_view.draw.penX, 100 + cx);
        // Without its options it would draw otherwise.
        Reset();
        pBack->Draw(cx, cy);
        EXPECT_NE(Pixels(), expected);
    }
}

}  // namespace
