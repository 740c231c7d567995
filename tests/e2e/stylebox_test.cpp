// stylebox_test.cpp: a style chosen from the property bar's style box is turned on at the cursor:
// the box filled as its list opens (the no-style entry, the heading styles, the document's own
// named styles), the choice handed on by the bars' dispatcher, and the style's on code found in
// the text; the box opened again selects the style in force and the bar's refresh names it.
#include "e2etest.h"

#include "bars/bartable.h"
#include "bars/propbar/propbar.h"
#include "cmdnumbers.h"
#include "codes/rvcdesc.h"
#include "commands/celltest.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/namedpackets.h"
#include "engine/styleonoff.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "dialogs/21/stylecombo.h"
#include "platform/win/menu.h"
#include "format/fonts/fontboxes.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr BYTE kStyleCodeGroup = 0xDD;
constexpr DWORD kNamedData = 0xFFFFFFFF;

void CreateStyle(const char16_t* pszName)
{
    CQMToken create(TestCommandNumber("StyleCreate"));
    ASSERT_NE(create.SetParamCount(2), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName)), 0);
    ASSERT_NE(create.SetParamInteger(1, 3), 0);
    ASSERT_EQ(create.Send(), 0);
    ASSERT_NE(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(pszName)), 0);
}

// The packet ids the style codes of the text name, in text order.
std::vector<WORD> StyleIdsInText()
{
    std::vector<WORD> ids;
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(EngTextCursorOffset());
    while (!EngTextCursorAtEnd()) {
        if (LOBYTE(EngCodePeek()) == kStyleCodeGroup) {
            VARCODEVIEW v{};
            if (EngVarCodeAtCursor(&v) && v.nIds > 0)
                ids.push_back(WORD(v.pIds[0] | (v.pIds[1] << 8)));
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return ids;
}

class StyleBox : public EndToEnd {
protected:
    // Whether each line the last drawing wrote (in the order of their baselines' first runs) was
    // drawn bold throughout: a heading's line is laid out in the heading's codes.
    static std::vector<bool> LinesDrawnBold()
    {
        constexpr int kBoldWeight = 600;
        std::vector<LONG> ys;
        std::vector<bool> bold;
        for (const E2ERUN& r : E2EPagePicture::Runs()) {
            const auto it = std::find(ys.begin(), ys.end(), r.y);
            if (it == ys.end()) {
                ys.push_back(r.y);
                bold.push_back(r.weight >= kBoldWeight);
            } else if (r.weight < kBoldWeight) {
                bold[size_t(it - ys.begin())] = false;
            }
        }
        return bold;
    }
    // The text holds one style code, Heading 1's, and it opens the second paragraph: it stands right
    // after the first paragraph's return.
    static void ExpectTheSecondParagraphIsAHeading()
    {
        EXPECT_EQ(StyleIdsInText(), (std::vector<WORD>{EngSystemStyleId(68)}));
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        const auto itReturn = std::find(text.begin(), text.end(), BYTE(0xCC));
        ASSERT_NE(itReturn, text.end());
        ASSERT_NE(itReturn + 1, text.end());
        EXPECT_EQ(*(itReturn + 1), kStyleCodeGroup) << "the paragraph opens with the style's code";
    }
    // "First", a paragraph that wraps over several lines, "Third", laid out; the cursor at the
    // end of the wrapped paragraph.
    static void TypeAWrappedParagraphBetweenTwo()
    {
        std::string para;
        for (int i = 0; i < 40; ++i)
            para += "word ";
        ASSERT_EQ(Typed(("First|" + para + "end|Third").c_str()), 0);
        FormatDocument();
        // Back over "Third" and the return.
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(Command("PosCharPrevious"), 0);
    }
    void SetUp() override
    {
        EndToEnd::SetUp();
        // The box as the bar makes it: a drop-down combo box drawn by its owner.
        m_hBox = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 0, 0, 160, 240, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hBox, nullptr);
        m_control.wCommand = kCmdPowerStyle;
        m_control.wKind = kBarCtlCombo;
        m_control.hWnd = m_hBox;
        m_notify.wCommand = kCmdPowerStyle;
        m_notify.pControl = &m_control;
    }
    void TearDown() override
    {
        DestroyWindow(m_hBox);
        EndToEnd::TearDown();
    }
    LRESULT Notify(UINT uCode)
    {
        m_notify.hdr.code = uCode;
        return BarDispatchNotify(&m_notify, &m_bar, 0);
    }
    // The list as it drops: each item's text and data.
    std::vector<std::pair<std::string, DWORD>> Open()
    {
        EXPECT_EQ(Notify(kBarnComboOpen), 1);
        std::vector<std::pair<std::string, DWORD>> items;
        const LRESULT c = SendMessageA(m_hBox, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < c; ++i)
            items.emplace_back(ItemText(int(i)), DWORD(SendMessageA(m_hBox, CB_GETITEMDATA, WPARAM(i), 0)));
        return items;
    }
    std::string ItemText(int i) const
    {
        const LRESULT cch = SendMessageA(m_hBox, CB_GETLBTEXTLEN, WPARAM(i), 0);
        if (cch < 0)
            return {};
        std::string text(size_t(cch) + 1, '\0');
        (void)SendMessageA(m_hBox, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(size_t(cch));
        return text;
    }
    std::string FieldText() const
    {
        char sz[64] = {};
        GetWindowTextA(m_hBox, sz, sizeof sz);
        return sz;
    }
    std::string Selected() const
    {
        const LRESULT i = SendMessageA(m_hBox, CB_GETCURSEL, 0, 0);
        return i == CB_ERR ? std::string("(none)") : ItemText(int(i));
    }
    // Opens the list and chooses the item of that text; false when it is not listed.
    bool Choose(const std::string& text)
    {
        (void)Open();
        const LRESULT i = SendMessageA(m_hBox, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
        if (i == CB_ERR)
            return false;
        SendMessageA(m_hBox, CB_SETCURSEL, WPARAM(i), 0);
        EXPECT_EQ(Notify(kBarnComboPick), 1);
        return true;
    }

    HWND m_hBox = nullptr;
    BARCONTROL m_control;
    BARINFO m_bar{};
    BARNOTIFY m_notify{};
};

TEST_F(StyleBox, TheListHoldsNoStyleTheHeadingsAndTheDocumentsStylesInNameOrder)
{
    CreateStyle(u"Zed");
    CreateStyle(u"alpha");
    CreateStyle(u"Body");
    const std::vector<std::pair<std::string, DWORD>> want = {
        {"<None>", 0},         {"Heading 1", 68},  {"Heading 2", 69},     {"Heading 3", 70}, {"Heading 4", 71},
        {"Heading 5", 72},     {"alpha", kNamedData}, {"Body", kNamedData}, {"Zed", kNamedData},
    };
    EXPECT_EQ(Open(), want);
    EXPECT_EQ(Selected(), "<None>") << "no style is in force";
    // Filled again at every opening: a style made since is listed, nothing twice.
    CreateStyle(u"Middle");
    const auto items = Open();
    EXPECT_EQ(items.size(), want.size() + 1);
    EXPECT_NE(std::find(items.begin(), items.end(), std::make_pair(std::string("Middle"), kNamedData)), items.end());
}

// The bar's combo boxes are drawn by their owners: the style box's rows are drawn by its own
// procedure, each its style's name, the highlighted row in the selection colour.
TEST_F(StyleBox, TheBoxsProcedureDrawsItsRows)
{
    g_pfnDlgStyleComboFormer = nullptr;
    const auto pfnOld = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DlgStyleComboProc)));
    g_pfnDlgStyleComboFormer = pfnOld;
    (void)Open();
    DibDc dc(160, 40);
    const auto row = [&](UINT i, UINT uState) {
        dc.Fill(0x123456);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = i;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = uState;
        item.hDC = dc.hdc;
        item.rcItem = RECT{0, 0, 160, 20};
        item.hwndItem = m_hBox;
        (void)SendMessageA(m_hBox, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        GdiFlush();
        std::map<uint32_t, long> colours;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 160; ++x)
                ++colours[dc.At(x, y) & 0xFFFFFF];
        EXPECT_EQ(colours.count(0x123456), 0u) << "row " << i << ": the whole row is painted";
        EXPECT_EQ(dc.At(80, 30) & 0xFFFFFF, 0x123456u) << "nothing below the row";
        return colours;
    };
    const std::map<uint32_t, long> plain = row(1, 0), chosen = row(1, ODS_SELECTED);
    EXPECT_GE(plain.size(), 2u) << "a name drawn on the row's ground";
    EXPECT_GE(chosen.size(), 2u);
    const auto ground = [](const std::map<uint32_t, long>& m) {
        return std::max_element(m.begin(), m.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    };
    EXPECT_NE(ground(plain), ground(chosen)) << "the highlighted row on another ground";
    SetWindowLongPtrA(m_hBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
    g_pfnDlgStyleComboFormer = nullptr;
}

// The dropped list is as wide as its longest style name: the name is not cut off.
TEST_F(StyleBox, TheListIsWideEnoughForItsLongestName)
{
    const char szLong[] = "Correspondence";
    CreateStyle(u"Correspondence");
    // A narrow box, as on a crowded bar.
    SetWindowPos(m_hBox, nullptr, 0, 0, 60, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    (void)Open();
    SIZE size{};
    const HDC hdc = GetDC(m_hBox);
    const auto hFont = reinterpret_cast<HFONT>(SendMessageA(m_hBox, WM_GETFONT, 0, 0));
    const HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    ASSERT_TRUE(GetTextExtentPoint32A(hdc, szLong, int(sizeof szLong - 1), &size));
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    ReleaseDC(m_hBox, hdc);
    RECT rc{};
    GetWindowRect(m_hBox, &rc);
    ASSERT_GT(size.cx, rc.right - rc.left) << "the name is wider than the box";
    EXPECT_GT(SendMessageA(m_hBox, CB_GETDROPPEDWIDTH, 0, 0), size.cx + GetSystemMetrics(SM_CXVSCROLL));
}

struct ChosenStyleCase {
    const char* name;
    std::string chosen;       // the item's text
    bool fNamed;              // a style of the document's own, made first
    BYTE bSystem;             // else the system style's number
};

void PrintTo(const ChosenStyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChosenStyle : public StyleBox, public ::testing::WithParamInterface<ChosenStyleCase> {};

TEST_P(ChosenStyle, TurnsTheStyleOnAtTheCursorAndTheBoxShowsIt)
{
    const ChosenStyleCase& c = GetParam();
    if (c.fNamed)
        CreateStyle(u"Quote");
    ASSERT_EQ(Typed("Plain|"), 0);
    ASSERT_TRUE(Choose(c.chosen)) << "listed";
    ASSERT_EQ(Typed("Styled"), 0);
    FormatDocument();
    const WORD wStyle = c.fNamed ? PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Quote")) : EngSystemStyleId(c.bSystem);
    ASSERT_NE(wStyle, 0) << "the chosen style's packet is in the document";
    const std::vector<WORD> ids = StyleIdsInText();
    EXPECT_NE(std::find(ids.begin(), ids.end(), wStyle), ids.end()) << "its code is in the text";
    // The selection is dropped first, so that only the opening can select the style.
    SendMessageA(m_hBox, CB_SETCURSEL, WPARAM(-1), 0);
    const auto items = Open();
    EXPECT_EQ(Selected(), c.chosen) << "the box opened again shows the style in force";
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.first == c.chosen; }), 1)
        << "listed once";
    // The bar's refresh writes the style's name into the field; back in the plain paragraph the
    // field is empty.
    BARCTLINFO info{};
    info.wCommand = kCmdPowerStyle;
    info.wKind = kBarCtlCombo;
    info.hWnd = m_hBox;
    EXPECT_EQ(FntRefreshComboText(&m_bar, 0, &info), kCmdStylesListDlg);
    EXPECT_EQ(FieldText(), c.chosen);
    ASSERT_EQ(Command("PosDocTop"), 0);
    (void)FntRefreshComboText(&m_bar, 0, &info);
    EXPECT_EQ(FieldText(), "");
}

// The no-style entry chosen at the start of the paragraph after a heading: no style code goes in
// (before, a code naming no style did), and the box shows no style there, the heading still in
// the paragraph above.
TEST_F(StyleBox, TheNoStyleEntryLeavesTheNextParagraphPlain)
{
    ASSERT_EQ(Typed("Plain|"), 0);
    ASSERT_TRUE(Choose("Heading 1"));
    ASSERT_EQ(Typed("Head|"), 0);
    ASSERT_TRUE(Choose("<None>"));
    ASSERT_EQ(Typed("After"), 0);
    FormatDocument();
    EXPECT_EQ(StyleIdsInText(), (std::vector<WORD>{EngSystemStyleId(68)}));
    SendMessageA(m_hBox, CB_SETCURSEL, WPARAM(-1), 0);
    (void)Open();
    EXPECT_EQ(Selected(), "<None>");
    ASSERT_EQ(Command("PosLineUp"), 0);
    (void)Open();
    EXPECT_EQ(Selected(), "Heading 1");
}

// A second heading chosen after a heading's text ends the first heading's paragraph with one hard
// return, and the second heading begins after it:
// - at the end of the heading's text, the formatter puts that return in front of the new style
//   code (it put one in over and over, while the first heading stayed open, until its loop guard);
// - in the empty paragraph Enter began, the return typed ends it: no second return goes in front
//   (the new code's undo brackets stood between it and the return), and the text typed next is
//   laid out in the heading's codes, bold at the margin like the first heading's text.
struct HeadingAfterHeadingCase {
    const char* name;
    const char* pszFirst;     // typed before the first heading, then its text
    const char* pszBetween;   // typed after the first heading's text
    const char* pszSecond;    // the second heading
    BYTE bSecond;             // its system style number
    const char* pszPage;
    bool fSameLook;           // both headings' text drawn alike
};

void PrintTo(const HeadingAfterHeadingCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadingAfterHeading : public StyleBox, public ::testing::WithParamInterface<HeadingAfterHeadingCase> {};

TEST_P(HeadingAfterHeading, EndsTheFirstHeadingsParagraphOnce)
{
    const HeadingAfterHeadingCase& c = GetParam();
    ASSERT_EQ(Typed("Plain|"), 0);
    ASSERT_TRUE(Choose("Heading 1"));
    ASSERT_EQ(Typed(c.pszFirst), 0);
    if (*c.pszBetween != 0) {
        ASSERT_EQ(Typed(c.pszBetween), 0);
    }
    ASSERT_TRUE(Choose(c.pszSecond));
    ASSERT_EQ(Typed("Next"), 0);
    FormatDocument();
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(0xCC)), 2) << "one return ends each paragraph above";
    EXPECT_EQ(StyleIdsInText(), (std::vector<WORD>{EngSystemStyleId(68), EngSystemStyleId(c.bSecond)}));
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(E2EPagePicture::Text(), c.pszPage);
    if (c.fSameLook) {
        const std::vector<LONG> starts = E2EPagePicture::LineStarts();
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_EQ(starts[1], starts[0]) << "a heading stands at the margin";
        EXPECT_EQ(starts[2], starts[1]);
        EXPECT_EQ(LinesDrawnBold(), (std::vector<bool>{false, true, true})) << "both headings' text in the heading's codes";
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, HeadingAfterHeading,
                         ::testing::Values(HeadingAfterHeadingCase{"AtTheEndOfItsText", "Head", "", "Heading 2", 69, "Plain\nHead\nNext", false},
                                           HeadingAfterHeadingCase{"AfterEnter", "Head", "|", "Heading 1", 68, "Plain\nHead\nNext", true}),
                         [](const ::testing::TestParamInfo<HeadingAfterHeadingCase>& info) { return std::string(info.param.name); });

// A heading chosen with the cursor in a plain paragraph that has text makes that whole paragraph
// the heading, wherever the cursor stands in it: the style's on code goes to the paragraph's
// start, ahead of its text, the text typed next goes where the cursor was, and the paragraph is
// laid out anew in the heading's codes; the paragraphs around stay plain.
struct PlainParagraphCase {
    const char* name;
    int cBack;                // characters back from the paragraph's end
    const char* pszText;      // the page's text after an X is typed there
};

void PrintTo(const PlainParagraphCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadingOnPlainParagraph : public StyleBox, public ::testing::WithParamInterface<PlainParagraphCase> {};

TEST_P(HeadingOnPlainParagraph, StylesTheWholeParagraph)
{
    const PlainParagraphCase& c = GetParam();
    ASSERT_EQ(Typed("First|Second para|Third"), 0);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosLineEnd"), 0);
    for (int i = 0; i < c.cBack; ++i)
        ASSERT_EQ(Command("PosCharPrevious"), 0);
    ASSERT_TRUE(Choose("Heading 1"));
    ASSERT_EQ(Typed("X"), 0);
    FormatDocument();
    ExpectTheSecondParagraphIsAHeading();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(E2EPagePicture::Text(), c.pszText);
    // The heading's codes are laid out as the paragraph's own: its text is drawn bold, at the
    // margin as the paragraphs around are (the line replayed from its earlier layout was drawn
    // without the codes).
    const std::vector<LONG> starts = E2EPagePicture::LineStarts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_EQ(starts[2], starts[0]);
    EXPECT_EQ(LinesDrawnBold(), (std::vector<bool>{false, true, false}));
    // In the heading's paragraph the box names it, from its start (ahead of its codes) on; in the
    // paragraphs around, no style.
    const std::pair<const char*, const char*> lines[] = {
        {"PosDocTop", "<None>"}, {"PosLineEnd", "<None>"}, {"PosCharNext", "Heading 1"}, {"PosLineEnd", "Heading 1"}, {"PosDocBottom", "<None>"}};
    for (const auto& [pszMove, pszStyle] : lines) {
        ASSERT_EQ(Command(pszMove), 0);
        SendMessageA(m_hBox, CB_SETCURSEL, WPARAM(-1), 0);
        (void)Open();
        EXPECT_EQ(Selected(), pszStyle) << "after " << pszMove;
    }
}

// A heading chosen on a paragraph whose start holds a margin setting (as a new document's first
// paragraph can): the heading's codes go in after the setting, so the setting takes no break in
// front of it and the paragraph stays one line, its text bold at the margin the setting sets.
struct SettingFirstCase {
    const char* name;
    const char* pszBefore;    // typed after the margin, before the heading is chosen
    const char* pszAfter;     // typed after
    const char* pszPage;
};

void PrintTo(const SettingFirstCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadingAfterASetting : public StyleBox, public ::testing::WithParamInterface<SettingFirstCase> {};

TEST_P(HeadingAfterASetting, GoesInAfterTheSettingAndKeepsItsLook)
{
    const SettingFirstCase& c = GetParam();
    CQMToken margin(TestCommandNumber("MarginLeft"));
    FillTokenCells(margin, {{'m', 1800}});
    ASSERT_EQ(margin.Send(), 0);
    ASSERT_EQ(Typed("x"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(E2EPagePicture::LineStarts().size(), 1u);
    const LONG xMargin = E2EPagePicture::LineStarts()[0];
    ASSERT_EQ(Command("PosCharPrevious"), 0);
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    if (*c.pszBefore != 0) {
        ASSERT_EQ(Typed(c.pszBefore), 0);
    }
    ASSERT_TRUE(Choose("Heading 1"));
    if (*c.pszAfter != 0) {
        ASSERT_EQ(Typed(c.pszAfter), 0);
    }
    FormatDocument();
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(0xB9)), 0) << "no break in front of the margin";
    EXPECT_EQ(StyleIdsInText(), (std::vector<WORD>{EngSystemStyleId(68)}));
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(E2EPagePicture::Text(), c.pszPage);
    const std::vector<LONG> starts = E2EPagePicture::LineStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], xMargin) << "at the margin the setting sets";
    EXPECT_EQ(LinesDrawnBold(), std::vector<bool>{true}) << "in the heading's codes";
}

INSTANTIATE_TEST_SUITE_P(Styles, HeadingAfterASetting,
                         ::testing::Values(SettingFirstCase{"OnItsText", "Head", "", "Head"},
                                           SettingFirstCase{"BeforeTyping", "", "Head", "Head"},
                                           SettingFirstCase{"BetweenItsText", "He", "ad", "Head"}),
                         [](const ::testing::TestParamInfo<SettingFirstCase>& info) { return std::string(info.param.name); });

// A paragraph that wraps over several lines: a heading chosen on its last line goes to the
// paragraph's start, not the line's, and the box names it on every line of the paragraph.
TEST_F(StyleBox, AHeadingChosenOnAWrappedParagraphsLastLineGoesToTheParagraphsStart)
{
    TypeAWrappedParagraphBetweenTwo();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Choose("Heading 1"));
    FormatDocument();
    ExpectTheSecondParagraphIsAHeading();
    m_pic->Draw(kVwViewPage);
    const std::string page = E2EPagePicture::Text();
    ASSERT_GE(std::count(page.begin(), page.end(), '\n'), 3) << "the paragraph wraps: " << page;
    EXPECT_EQ(page.rfind("First\nword", 0), 0u) << page;
    // Every line of the paragraph ends between two words: laid out anew in the heading's codes,
    // its first line must not end inside a word, nor keep such a break in later layouts.
    const auto wholeWords = [](const std::string& strPage) {
        std::istringstream lines(strPage);
        std::string line;
        std::getline(lines, line);   // "First"
        // The paragraph ends where the third one ("Third", with what is typed after it) starts.
        while (std::getline(lines, line) && line.rfind("Third", 0) != 0) {
            std::istringstream words(line);
            std::string word;
            while (words >> word)
                if (word != "word" && word != "end")
                    return false;
        }
        return true;
    };
    EXPECT_TRUE(wholeWords(page)) << page;
    // The box names the heading on the paragraph's last line and on its first.
    ASSERT_EQ(Command("PosDocBottom"), 0);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Command("PosCharPrevious"), 0);
    SendMessageA(m_hBox, CB_SETCURSEL, WPARAM(-1), 0);
    (void)Open();
    EXPECT_EQ(Selected(), "Heading 1") << "on the last line";
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("PosLineEnd"), 0);
    ASSERT_EQ(Command("PosCharNext"), 0);
    SendMessageA(m_hBox, CB_SETCURSEL, WPARAM(-1), 0);
    (void)Open();
    EXPECT_EQ(Selected(), "Heading 1") << "on the first line";
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("X"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_TRUE(wholeWords(E2EPagePicture::Text())) << "laid out again: " << E2EPagePicture::Text();
}

// Undo right after a heading is chosen takes back the heading alone: the text typed before it
// stays, and no style code is left in the text; Redo brings the heading back. Both placements:
// the code at the cursor (an empty paragraph) and at the start of a paragraph with text.
struct UndoStyleCase {
    const char* name;
    const char* pszTyped;     // typed before the heading is chosen
    const char* pszPage;      // the page's text after Undo
};

void PrintTo(const UndoStyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoChosenStyle : public StyleBox, public ::testing::WithParamInterface<UndoStyleCase> {};

TEST_P(UndoChosenStyle, TakesBackTheStyleAloneAndRedoBringsItBack)
{
    const UndoStyleCase& c = GetParam();
    ASSERT_EQ(Typed(c.pszTyped), 0);
    FormatDocument();
    const std::vector<BYTE> before = Visible(g_eng.hDocCurrent);
    ASSERT_TRUE(Choose("Heading 1"));
    FormatDocument();
    const std::vector<BYTE> with = Visible(g_eng.hDocCurrent);
    ASSERT_NE(with, before);
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), before) << "the typing stays, the style's code goes";
    m_pic->Draw(kVwViewPage);
    const std::string page = E2EPagePicture::Text();
    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), with);
    EXPECT_EQ(page, c.pszPage) << "the page drawn after Undo";
}

// A heading chosen on the last line of a paragraph that wraps, from the style box or by the
// heading shortcut, then Undo and Redo: Undo leaves no style code and lays the paragraph out as
// it was (the heading's tab, kept for Redo in the run Undo hid, took its room and kept the first
// line short); Redo lays it out in the heading's codes again (the replay of a style's codes lays
// out the lines after them anew, as for a setting: replayed, they kept the plain layout).
struct UndoWrappedCase {
    const char* name;
    bool fShortcut;           // the heading shortcut command, else the style box
};

void PrintTo(const UndoWrappedCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoWrappedHeading : public StyleBox, public ::testing::WithParamInterface<UndoWrappedCase> {};

TEST_P(UndoWrappedHeading, LaysTheParagraphOutAsItWasAndRedoInTheHeadingAgain)
{
    constexpr WORD kCmdHeading1Shortcut = 0x86AD;
    TypeAWrappedParagraphBetweenTwo();
    if (HasFatalFailure())
        return;
    m_pic->Draw(kVwViewPage);
    const std::string plain = E2EPagePicture::Text();
    const std::vector<LONG> plainStarts = E2EPagePicture::LineStarts();
    ASSERT_GE(std::count(plain.begin(), plain.end(), '\n'), 3) << "the paragraph wraps: " << plain;
    if (GetParam().fShortcut) {
        CQMToken heading(kCmdHeading1Shortcut);
        ASSERT_EQ(heading.Send(), 0);
    } else {
        ASSERT_TRUE(Choose("Heading 1"));
    }
    FormatDocument();
    ExpectTheSecondParagraphIsAHeading();
    // The reveal-codes pane names the heading's code by the style's name.
    {
        const DWORD dwHere = EngTextCursorOffset();
        DWORD dwCode = 0;
        for (EngTextMoveRawTo(0); !EngTextCursorAtEnd() && dwCode == 0; (void)EngTextSkipCode()) {
            if (EngCodePeek() == kEngStyleOnCode)
                dwCode = EngTextCursorOffset();
        }
        EngTextMoveRawTo(dwHere);
        ASSERT_NE(dwCode, 0u);
        const std::string desc = RvcDescribeTextCode(LONG(dwCode));
        EXPECT_NE(desc.find("Heading 1"), std::string::npos) << desc;
    }
    m_pic->Draw(kVwViewPage);
    const std::string heading = E2EPagePicture::Text();
    ASSERT_NE(heading, plain) << "the heading's larger text moves the first line's end";
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    EXPECT_EQ(std::count(text.begin(), text.end(), kStyleCodeGroup), 0) << "no style code left";
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(E2EPagePicture::Text(), plain) << "after Undo: the first line ends where it ended";
    EXPECT_EQ(E2EPagePicture::LineStarts(), plainStarts) << "every line at the margin again";
    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    ExpectTheSecondParagraphIsAHeading();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(E2EPagePicture::Text(), heading) << "after Redo";
}

INSTANTIATE_TEST_SUITE_P(Styles, UndoWrappedHeading,
                         ::testing::Values(UndoWrappedCase{"FromTheStyleBox", false}, UndoWrappedCase{"ByTheShortcut", true}),
                         [](const ::testing::TestParamInfo<UndoWrappedCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Styles, UndoChosenStyle,
                         ::testing::Values(UndoStyleCase{"InAnEmptyParagraph", "Plain|", "Plain"},
                                           UndoStyleCase{"OnAParagraphWithText", "Plain|Head", "Plain\nHead"}),
                         [](const ::testing::TestParamInfo<UndoStyleCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Styles, HeadingOnPlainParagraph,
                         ::testing::Values(PlainParagraphCase{"InsideTheText", 4, "First\nSecond Xpara\nThird"},
                                           PlainParagraphCase{"AtItsStart", 11, "First\nXSecond para\nThird"},
                                           PlainParagraphCase{"AtItsEnd", 0, "First\nSecond paraX\nThird"}),
                         [](const ::testing::TestParamInfo<PlainParagraphCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Styles, ChosenStyle,
                         ::testing::Values(ChosenStyleCase{"Heading1", "Heading 1", false, 68},
                                           ChosenStyleCase{"Heading4", "Heading 4", false, 71},
                                           ChosenStyleCase{"NamedStyle", "Quote", true, 0}),
                         [](const ::testing::TestParamInfo<ChosenStyleCase>& info) { return std::string(info.param.name); });

}  // namespace
